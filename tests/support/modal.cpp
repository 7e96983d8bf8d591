#include "modal.h"

#include <QApplication>
#include <QDialog>

ClosesModalOnExit::ClosesModalOnExit() : modal_(QApplication::activeModalWidget()) {}

ClosesModalOnExit::~ClosesModalOnExit() {
    if (!modal_ || !modal_->isVisible())
        return;
    // A dialog is rejected so that its exec() returns; any other modal window is closed.
    if (auto* dialog = qobject_cast<QDialog*>(modal_.data()))
        dialog->reject();
    else
        modal_->close();
}
