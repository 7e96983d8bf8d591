/*
 * Gives the three guard post forms a common base. PostForm passes the zone list to RecordForm as
 * the combo box choices and lays out the eight labelled fields from one column description. Each
 * post's constructor picks its own geometry, adjusts single labels through fieldLabel, then places
 * its data control, buttons and grid, and sets its tab order. fieldLabel only works after
 * addFields has filled the label list.
 */
#include "formmasterpetugaspos.h"

#include "data/module1.h"
#include "data/tables.h"
#include "records/datagrid.h"
#include "records/recordlook.h"
#include "shell/picturebutton.h"
#include "shell/toolkit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// The choices of the combo box on each post form, handed to RecordForm.
const QStringList Zones{QStringLiteral("ZONA MERAH"), QStringLiteral("ZONA KUNING"),
                        QStringLiteral("ZONA BIRU"), QStringLiteral("ZONA HIJAU")};

// Object names of the eight field labels, indexed by row minus one.
const char* const LabelNames[] = {"Label1", "Label2", "Label3", "Label4",
                                  "Label5", "Label6", "Label7", "Label8"};

// In twips: the field rows are this far apart.
constexpr int RowStep = 360;

} // namespace

PostForm::PostForm(const TableStatements& statements, QSqlQuery& (*lookup)(),
                   const char* objectName, const char* caption, int widthTwips, int heightTwips,
                   const RecordLook& look, QWidget* parent)
    : RecordForm({statements, lookup, Zones, objectName, caption, widthTwips, heightTwips, look},
                 parent) {}

// Labels take the Petugas column labels in row order and are appended to labels, so
// fieldLabel(row) returns the label of that row. Row 1 gets a taller field with its own key width,
// rows 2 to 7 get text fields and row 8 gets the combo box. With firstRowTop 1200, row 8 sits at
// 1200 + 360 × 7 = 3720 twips.
void PostForm::addFields(const FieldColumn& column) {
    for (int row = 1; row <= 8; ++row) {
        const int top = column.firstRowTop + RowStep * (row - 1);
        labels.append(addLabel(LabelNames[row - 1],
                               QString::fromUtf8(Tables::Petugas.columns[row - 1].label),
                               {column.labelLeft, top, column.labelWidth, 375}));
        if (row == 1)
            addText(1, {column.fieldLeft, top, column.keyWidth, 405});
        else if (row < 8)
            addText(row, {column.fieldLeft, top, column.fieldWidth, 375});
        else
            addCombo({column.fieldLeft, top, column.fieldWidth, 315});
    }
}

QList<QWidget*> PostForm::keyFirstFocusOrder() const {
    // The fields are listed in reverse from texts[6] down to texts[3], then texts[1] and texts[2].
    return {texts[0], texts[6], texts[5], texts[4], texts[3],  texts[1], texts[2],
            Combo1,   Command2, Command3, Command4, DataGrid1, Command1};
}

FormMasterPetugasPos1::FormMasterPetugasPos1(QWidget* parent)
    : PostForm(Statements::Petugas, &Module1::RsPos1, "FormMasterPetugasPos1", "POS KEAMANAN 1",
               14100, 8400,
               {.picture = "kawasan_1995x1000.jpg", .gridColour = QColor(128, 128, 128)}, parent) {
    addTitle(QStringLiteral("FORM POS KEAMANAN 1 PT WIRANDAKA"), {240, 240, 12615, 735}, 22.5);
    // In order: label left 3480, label width 3495, field left 6960, field width 5535, key width
    // 3255, first row top 1200.
    addFields({3480, 3495, 6960, 5535, 3255, 1200});
    // Label 7 stays on its row (1200 + 360 × 6 = 3360) but is widened to 3615.
    fieldLabel(7)->setGeometry(Toolkit::twips(3480, 1200 + RowStep * 6, 3615, 375));
    addDataControl({10200, 1200, 2280, 495});
    addButton(1, {120, 1200, 1215, 1095});
    addButton(2, {120, 3120, 1215, 1095});
    addButton(3, {1680, 1200, 1335, 1095});
    addButton(4, {1680, 3120, 1335, 1095});
    addGrid({120, 4440, 12615, 3255});
    // Post 1 runs its tab order backwards, from the grid through the buttons and fields, ending at
    // the input button.
    setFocusOrder({DataGrid1, Command4, Command3, Command2, Combo1, texts[2], texts[1], texts[3],
                   texts[4], texts[5], texts[6], texts[0], Command1});
}

FormMasterPetugasPos2::FormMasterPetugasPos2(QWidget* parent)
    : PostForm(Statements::Pos2, &Module1::RsPos2, "FormMasterPetugasPos2", "POS 2", 12945, 8025,
               {.backColour = QColor(255, 255, 255), .deleteCaptionPoints = 8.25}, parent) {
    addTitle(QStringLiteral("FORM POS KEAMANAN 2 PT WIRANDAKA"), {0, 240, 12495, 735}, 22.5);
    addFields({240, 1455, 1680, 4335, 2295, 1200});
    // Label 4 stays on its row (1200 + 360 × 3 = 2280) but is narrowed to 1575.
    fieldLabel(4)->setGeometry(Toolkit::twips(240, 1200 + RowStep * 3, 1575, 375));
    addDataControl({3840, 1200, 2160, 375});
    addButton(1, {6240, 1200, 1215, 1215});
    addButton(2, {7680, 1200, 1335, 1215});
    addButton(3, {9240, 1200, 1335, 1215});
    addButton(4, {10800, 1200, 1215, 1215});
    addGrid({240, 4320, 12615, 3015});
    setFocusOrder(keyFirstFocusOrder());
}

FormMasterPetugasPos3::FormMasterPetugasPos3(QWidget* parent)
    : PostForm(Statements::Pos3, &Module1::RsPos3, "FormMasterPetugasPos3", "POS 3", 13995, 7620,
               {.frameColour = QColor(224, 224, 224),
                .inputIcon = "input_hijau.jpg",
                .centredOn = Look::Centre::Owner},
               parent) {
    addTitle(QStringLiteral("FORM POS KEAMANAN 3 PT WIRANDAKA"), {600, 120, 12495, 735}, 22.5);
    addFields({240, 2775, 3000, 5055, 3135, 1080});
    // Label 1 stays on the first row (1080) but is widened to 2895.
    fieldLabel(1)->setGeometry(Toolkit::twips(240, 1080, 2895, 375));
    // Label 8 stays on its row (1080 + 360 × 7 = 3600) but is given a height of 255.
    fieldLabel(8)->setGeometry(Toolkit::twips(240, 1080 + RowStep * 7, 2775, 255));
    addDataControl({6120, 1080, 1920, 375});
    QGroupBox* frame = addFrame({8280, 1080, 5295, 2895});
    addButton(1, {360, 240, 2295, 1095}, frame);
    addButton(2, {8640, 2640, 2295, 1095});
    addButton(3, {11280, 2640, 1935, 1095});
    addButton(4, {11280, 1320, 1935, 1095});
    addGrid({120, 4080, 13335, 3135});
    setFocusOrder(keyFirstFocusOrder());
}
