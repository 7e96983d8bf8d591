/*
 * Builds the guard form's screen and changes the parts of RecordForm's save and lookup that touch
 * the password. The password is hashed before an insert or update. An update with an empty
 * password field runs its own statement that leaves the stored hash as it is. A lookup empties the
 * password field rather than filling it, and an edit or delete checks every field except the
 * password.
 */
#include "formmastersatpam.h"

#include "datagrid.h"
#include "recordlook.h"

#include "data/module1.h"
#include "data/password.h"
#include "data/tables.h"
#include "shell/messages.h"
#include "shell/picturebutton.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// Field captions come from the Satpam table's column list, so column 0's label sits beside Text1,
// column 1's beside Text2, and so on.
QString label(int column) {
    return QString::fromUtf8(Tables::Satpam.columns[column].label);
}

// Used when Password::hash returns an empty string. The password message fills both texts of the
// error, and no statement runs, so save() takes the failed outcome's path and never reaches
// commit().
Store::Outcome hashFailed() {
    Store::Outcome outcome;
    outcome.error = QSqlError(Messages::PasswordGagalDiolah, Messages::PasswordGagalDiolah,
                              QSqlError::UnknownError);
    return outcome;
}

} // namespace

FormMasterSatpam::FormMasterSatpam(QWidget* parent)
    : RecordForm({Statements::Satpam,
                  &Module1::RsSatpam,
                  {QStringLiteral("ADMIN"), QStringLiteral("USER")},
                  "FormMasterSatpam",
                  "Form Satpam",
                  12855,
                  7530,
                  {}},
                 parent) {
    addTitle(QStringLiteral("FORM PETUGAS KEAMANAN PT WIRANDAKA"), {120, 480, 12615, 615}, 17.25);
    addLabel("Label1", label(0), {120, 1440, 1095, 375});
    QLineEdit* text1 = addText(1, {1200, 1440, 3855, 405});
    addLabel("Label2", label(1), {120, 1800, 1095, 375});
    QLineEdit* text2 = addText(2, {1200, 1800, 3855, 375});
    addLabel("Label3", label(2), {120, 2160, 1095, 375});
    QLineEdit* text3 = addText(3, {1200, 2160, 3855, 375});
    // Only the look is set here; the echo mode is set in ownAddition(), which runs on every reset.
    Look::stylePasswordField(text3);
    addLabel("Label4", label(3), {120, 2520, 1095, 375});
    addCombo({1200, 2520, 1815, 315});
    addDataControl({3000, 2520, 2040, 450});
    addGrid({5400, 1440, 6615, 1455});
    addButton(1, {240, 3480, 2655, 1215});
    addButton(2, {3120, 3480, 2895, 1215});
    addButton(3, {6240, 3480, 2775, 1215});
    addButton(4, {9240, 3480, 2655, 1215});
    // Text1 is first, so it takes focus when the form is shown. Command1 comes after the grid.
    setFocusOrder({text1, text2, text3, Combo1, Command2, Command3, Command4, DataGrid1, Command1});
}

void FormMasterSatpam::ownAddition() {
    // KondisiAwal() calls this after clearing the fields on every reset, so the password field is
    // masked from the first load on.
    texts[2]->setEchoMode(QLineEdit::Password);
}

QStringList FormMasterSatpam::mustBeFilled(Action action) const {
    const QStringList values = fieldValues();
    // Values are Text1, Text2, Text3, then the combo. An edit or delete therefore checks indices
    // 0, 1 and 3: code, name and level.
    if (action == Action::Insert)
        return values;
    // An edit or delete does not need the password: it cannot be shown after a lookup.
    return {values[0], values[1], values[3]};
}

Store::Outcome FormMasterSatpam::insertRow() {
    QStringList values = fieldValues();
    // An empty result means the hash failed. Storing it would leave a row nobody can sign in with.
    values[2] = Password::hash(values[2]);
    if (values[2].isEmpty())
        return hashFailed();
    return Store::execute(Module1::Koneksi(), Statements::Satpam.insert, values);
}

Store::Outcome FormMasterSatpam::updateRow() {
    const QStringList values = fieldValues();
    // An empty password field on an edit keeps the stored hash. The key goes last for the where
    // clause: name, level, code.
    if (values[2].isEmpty())
        return Store::execute(Module1::Koneksi(), Statements::SatpamUpdateKeepPassword,
                              {values[1], values[3], values[0]});
    const QString hashed = Password::hash(values[2]);
    if (hashed.isEmpty())
        return hashFailed();
    // Same order as the insert's row minus the code, with the code last: name, hash, level, code.
    return Store::execute(Module1::Koneksi(), Statements::Satpam.update,
                          {values[1], hashed, values[3], values[0]});
}

void FormMasterSatpam::fillFromRow(const QSqlQuery& row) {
    texts[1]->setText(row.value(QStringLiteral("NamaSatpam")).toString());
    // Only a hash is stored, so the field is emptied. Text1 is left alone and keeps the code that
    // was looked up.
    texts[2]->clear();
    Combo1->setEditText(row.value(QStringLiteral("LevelSatpam")).toString());
}
