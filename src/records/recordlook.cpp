#include "recordlook.h"

#include "datacontrol.h"
#include "recordform.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QTableView>

namespace {

QColor orDefault(const QColor& colour, QColor (*fallback)()) {
    return colour.isValid() ? colour : fallback();
}

} // namespace

void applyRecordLook(RecordForm* form, const RecordLook& look) {
    Look::makeBorderless(form, look.centredOn);
    Look::setWindow(form, orDefault(look.backColour, &Look::buttonFace));
    Look::addBackground(form, QString::fromUtf8(look.picture));

    for (QLabel* label : form->findChildren<QLabel*>()) {
        const QString name = label->objectName();
        if (name == QLatin1String("Label9"))
            Look::styleTitle(label, label->property("titlePointSize").toReal());
        else if (name.startsWith(QLatin1String("Label")))
            Look::styleFieldLabel(label);
    }

    const char* const icons[] = {look.inputIcon, "edit.jpg", "hapus.jpg", "tutup.jpg"};
    for (int number = 1; number <= 4; ++number) {
        auto* button = form->findChild<QAbstractButton*>(QStringLiteral("Command%1").arg(number));
        if (button)
            Look::stylePictureButton(button, QString::fromUtf8(icons[number - 1]),
                                     number == 3 ? look.deleteCaptionPoints : 9.75);
    }

    if (auto* frame = form->findChild<QGroupBox*>(QStringLiteral("Frame1")))
        Look::styleFrame(frame, orDefault(look.frameColour, &Look::lightGrey));
    if (auto* grid = form->findChild<QTableView*>(QStringLiteral("DataGrid1")))
        Look::styleGrid(grid, orDefault(look.gridColour, &Look::windowBackground));
}
