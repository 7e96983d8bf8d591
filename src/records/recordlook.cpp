/*
 * Resolves one record form's look: each colour the form leaves invalid falls back to the shared
 * Look colour, and buttons 1 to 4 map to an icon and a caption size.
 */
#include "recordlook.h"

namespace {

QColor orDefault(const QColor& colour, QColor (*fallback)()) {
    return colour.isValid() ? colour : fallback();
}

} // namespace

QColor RecordLook::back() const {
    return orDefault(backColour, &Look::buttonFace);
}

QColor RecordLook::gridBack() const {
    return orDefault(gridColour, &Look::windowBackground);
}

QColor RecordLook::frameBack() const {
    return orDefault(frameColour, &Look::lightGrey);
}

// Valid for buttons 1 to 4 only; of the four icons, only Command1's comes from the form.
QString RecordLook::icon(int button) const {
    const char* const icons[] = {inputIcon, "edit.jpg", "hapus.jpg", "tutup.jpg"};
    return QString::fromUtf8(icons[button - 1]);
}

qreal RecordLook::captionPoints(int button) const {
    return button == 3 ? deleteCaptionPoints : 9.75;
}
