/*
 * Builds the notice register screen on the shared record form. The constructor hands RecordForm
 * the notice statements, the RsPesan lookup, the two status choices for the combo box, the
 * window's object name, caption, size in twips and frame colour. It then places the title, the
 * labelled fields, the data control, the button frame, the four buttons and the grid, and sets the
 * tab order last.
 */
#include "formpesan.h"

#include "data/module1.h"
#include "data/tables.h"
#include "records/datagrid.h"
#include "records/recordlook.h"
#include "shell/picturebutton.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

namespace {

// Labels come from the Pesan table description by column index, so label(0) is the first column's
// label; label(4) sits beside the combo box on the same line (top 2760).
QString label(int column) {
    return QString::fromUtf8(Tables::Pesan.columns[column].label);
}

} // namespace

FormPesan::FormPesan(QWidget* parent)
    : RecordForm({Statements::Pesan,
                  &Module1::RsPesan,
                  {QStringLiteral("TERVERIFIKASI"), QStringLiteral("GAGAL")},
                  "FormPesan",
                  "Form Pemberitahuan",
                  12810,
                  7890,
                  {.frameColour = Look::lightGrey()}},
                 parent) {
    addTitle(QStringLiteral("FORM PESAN KEAMANAN PT WIRANDAKA"), {0, 120, 12495, 735}, 22.5);
    addLabel("Label1", label(0), {5160, 1320, 2415, 375});
    addLabel("Label2", label(1), {5160, 1680, 2295, 375});
    addLabel("Label3", label(2), {5160, 2040, 2295, 375});
    addLabel("Label4", label(3), {5160, 2400, 2295, 375});
    addLabel("Label8", label(4), {5160, 2760, 2295, 375});
    QLineEdit* text1 = addText(1, {7440, 1320, 2775, 405});
    QLineEdit* text2 = addText(2, {7440, 1680, 4935, 495});
    QLineEdit* text3 = addText(3, {7440, 2040, 4935, 375});
    QLineEdit* text4 = addText(4, {7440, 2400, 4935, 375});
    addCombo({7440, 2760, 4935, 315});
    addDataControl({10200, 1320, 2160, 375});
    QGroupBox* frame = addFrame({120, 1080, 4695, 2775});
    // Only the first button goes inside the frame, so its position is relative to the frame's
    // corner and not to the form's.
    addButton(1, {240, 240, 1935, 1095}, frame);
    addButton(2, {360, 2520, 1935, 1095});
    addButton(3, {2520, 1320, 2055, 1095});
    addButton(4, {2520, 2520, 2055, 1095});
    addGrid({0, 3960, 12615, 2775});
    // Tab order starts at the fourth text field and ends at Command1; the call comes after every
    // widget in the list has been placed.
    setFocusOrder(
        {text4, text1, text2, text3, Combo1, Command2, Command3, Command4, DataGrid1, Command1});
}
