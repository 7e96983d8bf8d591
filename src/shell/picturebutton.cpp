/*
 * Gives every record-form button its caption-under-icon look and keyboard focus.
 */
#include "picturebutton.h"

PictureButton::PictureButton(QWidget* parent) : QToolButton(parent) {
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setFocusPolicy(Qt::StrongFocus);
    setIconSize(QSize(50, 50));
}
