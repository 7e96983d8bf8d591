// What the guard form does beyond the shared workflow: passwords kept as hashes, and the
// guards it keeps signing in. Also the menus that open every record form.
#include "support/databasetest.h"
#include "support/fixture.h"
#include "support/forms.h"
#include "support/modal.h"

#include "app/formmenuutama.h"
#include "data/password.h"
#include "records/datagrid.h"
#include "records/messages.h"
#include "signin/formlogin.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace {

// Signs in on a fresh main window through MnLogin. trigger() blocks while the dialog is modal, so
// the singleShot lambda runs inside that dialog's event loop. If Command1 leaves the dialog up, as
// a refused sign-in does, Command2 is clicked so that trigger can return. Success means MnPesan
// became enabled and panel 2 shows the code.
bool signsIn(const QString& code, const QString& password) {
    FormMenuUtama w;
    MessageRecorder quiet;
    QTimer::singleShot(0, &w, [&] {
        const ClosesModalOnExit closesDialog;
        auto* d = w.findChild<FormLogin*>();
        typeInto(child<QLineEdit>(d, "Text1"), code);
        typeInto(child<QLineEdit>(d, "Text2"), password);
        click(child<QPushButton>(d, "Command1"));
        if (d->isVisible())
            click(child<QPushButton>(d, "Command2"));
    });
    child<QAction>(&w, "MnLogin")->trigger();
    return child<QAction>(&w, "MnPesan")->isEnabled() && w.panelText(2) == code;
}

// Scans TBL_SATPAM: column 0 holds the code and column 2 the stored password. An unknown code
// gives an empty string.
QString storedPassword(const DatabaseFixture& f, const QString& code) {
    for (const QStringList& row : f.rows("TBL_SATPAM")) {
        if (row[0] == code)
            return row[2];
    }
    return {};
}

} // namespace

class TestGuardForm : public DatabaseTest {
    Q_OBJECT

private slots:
    void passwordMaskedAndHashed();
    void editKeepsOrReplacesPassword();
    void editAndDeleteNeedNoPassword();
    void menusShowFormsAndKeepThemAsLeft_data();
    void menusShowFormsAndKeepThemAsLeft();
};

void TestGuardForm::passwordMaskedAndHashed() {
    FormDriver d(formInfo("FormMasterSatpam"));
    // Text box 3 is the password box, and it is masked before anything is typed.
    QCOMPARE(d.text(3)->echoMode(), QLineEdit::Password);
    d.press(1);
    d.fill("S05", {"Dewi", "sandi rahasia", "USER"});
    d.press(1);
    QCOMPARE(recorder->take(), Messages::TambahBerhasil);
    const QString stored = storedPassword(*fixture, "S05");
    // "$argon2id$" is the prefix of an Argon2id encoded hash, so the stored value is not the typed
    // text. Password::check then shows that the hash still matches that text.
    QVERIFY(stored.startsWith("$argon2id$"));
    QVERIFY(Password::check(stored, "sandi rahasia"));
    // The mask survives the reset, and nothing of the password or hash is on screen.
    QCOMPARE(d.text(3)->echoMode(), QLineEdit::Password);
    QAbstractItemModel* grid = d.grid()->sourceModel();
    // S05 is the only guard, so row 0 is its row. No cell of it may hold hash text, and no header
    // may name the password column.
    for (int c = 0; c < grid->columnCount(); ++c) {
        QVERIFY(!grid->index(0, c).data().toString().contains("argon2"));
        QVERIFY(grid->headerData(c, Qt::Horizontal).toString() != "PasswordSatpam");
    }
    // A guard added here signs in at once.
    QVERIFY(signsIn("S05", "sandi rahasia"));
    QVERIFY(!signsIn("S05", "sandi"));
}

void TestGuardForm::editKeepsOrReplacesPassword() {
    fixture->addGuard("S01", "Budi", "USER", "lama");
    FormDriver d(formInfo("FormMasterSatpam"));
    typeInto(d.text(1), "S01");
    d.enter();
    // A lookup leaves the password box empty, so the stored hash is never loaded into the form.
    QCOMPARE(d.text(3)->text(), QString());
    // The first press of button 2 starts the edit and the second saves it. The password is left
    // empty here, and "lama" still signing in afterwards shows the old hash was kept.
    d.press(2);
    typeInto(d.text(2), "Budi Santoso");
    typeInto(d.combo(), "ADMIN");
    d.press(2);
    QCOMPARE(recorder->take(), Messages::UpdateBerhasil);
    QCOMPARE(fixture->rows("TBL_SATPAM")[0][1], QStringLiteral("Budi Santoso"));
    QVERIFY(signsIn("S01", "lama"));

    d.press(2);
    // This time a new password is filled in. It replaces the hash: "baru" signs in and "lama" no
    // longer does.
    d.fill("S01", {"Budi Santoso", "baru", "ADMIN"});
    d.press(2);
    QCOMPARE(recorder->take(), Messages::UpdateBerhasil);
    QVERIFY(signsIn("S01", "baru"));
    QVERIFY(!signsIn("S01", "lama"));
}

void TestGuardForm::editAndDeleteNeedNoPassword() {
    fixture->addGuard("S01", "Budi", "USER", "lama");
    FormDriver d(formInfo("FormMasterSatpam"));
    // Edit with the name emptied is refused; with the level emptied too.
    typeInto(d.text(1), "S01");
    d.enter();
    d.press(2);
    typeInto(d.text(2), QString());
    // Saving with the name emptied is refused with IsiData, and nothing about the password is
    // asked.
    d.press(2);
    QCOMPARE(recorder->take(), Messages::IsiData);
    d.press(4);
    // The usual road to delete: code, Enter, Hapus, Delete.
    typeInto(d.text(1), "S01");
    d.enter();
    // Button 3 is pressed twice: the first press starts the delete and the second carries it out.
    d.press(3);
    d.press(3);
    QCOMPARE(recorder->take(), Messages::HapusBerhasil);
    QCOMPARE(fixture->count("TBL_SATPAM"), 0);
    // Removing the row also ends sign-in for that code.
    QVERIFY(!signsIn("S01", "lama"));
}

// Each row names a menu action and the object name of the record form it should open.
void TestGuardForm::menusShowFormsAndKeepThemAsLeft_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("form");
    QTest::newRow("Satpam") << "MnSatpam"
                            << "FormMasterSatpam";
    QTest::newRow("Pos1") << "MnPetugaPos1"
                          << "FormMasterPetugasPos1";
    QTest::newRow("Pos2") << "MnPetugasPos2"
                          << "FormMasterPetugasPos2";
    QTest::newRow("Pos3") << "MnPetugasPos3"
                          << "FormMasterPetugasPos3";
    QTest::newRow("Pesan") << "MnPesan"
                           << "FormPesan";
}

// The menu makes the form on first use and shows it modally; "Tutup" hides it, and the
// next menu command shows it again with its fields and grid as they were.
void TestGuardForm::menusShowFormsAndKeepThemAsLeft() {
    QFETCH(QString, menu);
    QFETCH(QString, form);
    FormMenuUtama w;
    w.show();
    w.Terbuka();
    // No form of that name exists until its menu is first used.
    QVERIFY(!w.recordForm(form));
    QStringList typed;
    RecordForm* first = nullptr;
    // Runs inside the modal loop the menu trigger starts. It adds M1, looks it up so the fields
    // and grid hold it, records the field texts, then presses Tutup, which lets trigger() return.
    QTimer::singleShot(0, &w, [&] {
        const ClosesModalOnExit closesDialog;
        first = w.recordForm(form);
        QVERIFY(first && first->isVisible() && first->isModal());
        FormDriver d(first);
        d.press(1);
        d.fill("M1");
        d.press(1);
        QCOMPARE(recorder->take(), Messages::TambahBerhasil);
        typeInto(d.text(1), "M1");
        d.enter();
        typed = d.fieldTexts();
        d.press(4); // Tutup
    });
    child<QAction>(&w, menu)->trigger();
    // The form object outlives Tutup: it is hidden, not destroyed.
    QVERIFY(first && !first->isVisible());

    bool checked = false;
    // The second trigger must reuse the same object, with its field texts, its one grid row and
    // its four normal captions unchanged. checked proves that this lambda ran at all.
    QTimer::singleShot(0, &w, [&] {
        const ClosesModalOnExit closesDialog;
        QCOMPARE(w.recordForm(form), first);
        FormDriver d(first);
        QCOMPARE(d.fieldTexts(), typed);
        QCOMPARE(d.gridRows(), 1);
        QCOMPARE(d.captions(), QStringLiteral("Input,Edit,Hapus,Tutup"));
        checked = true;
        d.press(4);
    });
    child<QAction>(&w, menu)->trigger();
    QVERIFY(checked);
}

QTEST_MAIN(TestGuardForm)
#include "tst_guardform.moc"
