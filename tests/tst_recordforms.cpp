// The record-form workflow, run over all five forms through their widgets.
#include "support/databasetest.h"
#include "support/fixture.h"
#include "support/forms.h"

#include "data/module1.h"
#include "records/datagrid.h"
#include "records/messages.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTableView>
#include <QtTest>

namespace {

// Captions of Command1 to Command4, joined by commas as d.captions() gives them, in the opening
// state; the next three are the captions while a new entry, an edit or a delete waits for its
// save.
const QString Initial = QStringLiteral("Input,Edit,Hapus,Tutup");
const QString Adding = QStringLiteral("Simpan,Edit,Hapus,Batal");
const QString Editing = QStringLiteral("Input,Simpan,Hapus,Batal");
const QString Deleting = QStringLiteral("Input,Edit,Delete,Batal");

// The captions and the enabled flags one named state must show; each flag character stands for one
// Command button in order, '1' when it is enabled.
struct StateCase {
    QString captions;
    QString enabled;
};

// Keyed by the state names that lookupInEveryState_data writes, so a lookup can be checked to
// leave the captions and flags of its state unchanged; in Adding, for example, only Command1 and
// Command4 are enabled ("1001").
const QMap<QString, StateCase> States{{"Initial", {Initial, "1111"}},
                                      {"Adding", {Adding, "1001"}},
                                      {"Editing", {Editing, "0101"}},
                                      {"Deleting", {Deleting, "0011"}}};

// The button that leads from Initial into a pending state.
int buttonInto(const QString& state) {
    // Initial gives 0, which the caller's if takes as pressing nothing, so the lookup then runs in
    // the opening state.
    return state == "Adding" ? 1 : state == "Editing" ? 2 : state == "Deleting" ? 3 : 0;
}

// The guard form stores a hash; every other form stores the fields as typed.
QStringList storedRow(const FormDriver& d, const QList<QStringList>& rows, int index = 0) {
    // rows.value gives an empty list for an index out of range, so a missing row compares as empty
    // and fails the check instead of crashing; only a four-column guard row gets the placeholder,
    // so a short row is compared as it is.
    QStringList row = rows.value(index);
    if (d.info.table == "TBL_SATPAM" && row.size() == 4)
        row[2] = QStringLiteral("<hash>");
    return row;
}

// Puts the same placeholder where storedRow puts it, so an expected guard row and a stored one
// compare equal whatever hash the password was stored as.
QStringList asStored(const FormDriver& d, QStringList fields) {
    if (d.info.table == "TBL_SATPAM")
        fields[2] = QStringLiteral("<hash>");
    return fields;
}

// The key first, then the other fields in the order fieldTexts and the table rows use.
QStringList withKey(const QString& key, const QStringList& values) {
    return QStringList{key} + values;
}

// One data row per record form, named after it, for every test whose only column is the form.
void addFormRows() {
    QTest::addColumn<QString>("form");
    for (const FormInfo& info : recordForms())
        QTest::newRow(qPrintable(info.name)) << info.name;
}

} // namespace

// The fixture and recorder members used by every test below come from DatabaseTest.
class TestRecordForms : public DatabaseTest {
    Q_OBJECT

private slots:
    void opening_data() { addFormRows(); }
    void opening();
    void transitions_data();
    void transitions();
    void lookupInEveryState_data();
    void lookupInEveryState();
    void unmatchedEditAndDeleteSayNotFound_data() { addFormRows(); }
    void unmatchedEditAndDeleteSayNotFound();
    void takenCodeRefused_data() { addFormRows(); }
    void takenCodeRefused();
    void typedValuesKeptExactly_data();
    void typedValuesKeptExactly();
    void databaseFailureKeepsState_data() { addFormRows(); }
    void databaseFailureKeepsState();
    void tablesAreSeparate();
    void gridListsEveryRow_data() { addFormRows(); }
    void gridListsEveryRow();
    void gridOnScreenAfterEachOperation_data() { addFormRows(); }
    void gridOnScreenAfterEachOperation();
    void dataControlMovesGridOnly();
};

void TestRecordForms::opening() {
    QFETCH(QString, form);
    const FormInfo& info = formInfo(form);
    FormDriver d(info);
    // The window must be exposed before focusWidget and visibility are asked for, or the focus
    // checks would see a form that is not yet shown.
    QVERIFY(QTest::qWaitForWindowExposed(d.form()));
    QCOMPARE(d.captions(), Initial);
    QCOMPARE(d.enabledFlags(), QStringLiteral("1111"));
    for (const QString& text : d.fieldTexts())
        QCOMPARE(text, QString());
    QCOMPARE(d.comboItems(), info.choices);
    QVERIFY(d.combo()->isEditable());
    QCOMPARE(d.form()->focusWidget()->objectName(), info.firstFocus);
    QStringList chain;
    // Walks the focus chain from the first named widget, one stop per expected name, and compares
    // the names met with focusOrder.
    QWidget* w = child<QWidget>(d.form(), info.focusOrder.first());
    for (int i = 0; i < info.focusOrder.size(); ++i) {
        chain << w->objectName();
        // Steps on past widgets that take no focus, are hidden, have no name or sit inside the
        // combo, so only the named widgets the user tabs through are counted.
        do {
            w = w->nextInFocusChain();
        } while (w->focusPolicy() == Qt::NoFocus || !w->isVisibleTo(d.form()) ||
                 w->objectName().isEmpty() || w->parentWidget() == d.combo());
    }
    QCOMPARE(chain, info.focusOrder);
    // The data control's label shows its own object name as its caption.
    QCOMPARE(child<QWidget>(d.form(), "Adodc1")->findChild<QLabel*>()->text(),
             QStringLiteral("Adodc1"));
    // Opening a form says nothing.
    QVERIFY(recorder->messages.isEmpty());
}

void TestRecordForms::transitions_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QString>("captions");
    QTest::addColumn<QString>("enabled");
    QTest::addColumn<QString>("message");
    // A refused save stays in its pending state with its flags; a save that succeeds and every
    // cancel return to the opening state.
    for (const FormInfo& info : recordForms()) {
        auto row = [&](const char* scenario, const QString& captions, const char* enabled,
                       const QString& message) {
            QTest::addRow("%s %s", qPrintable(info.name), scenario)
                << info.name << QString::fromLatin1(scenario) << captions
                << QString::fromLatin1(enabled) << message;
        };
        row("insert", Initial, "1111", Messages::TambahBerhasil);
        row("insert, a text field empty", Adding, "1001", Messages::IsiData);
        row("insert, choice empty", Adding, "1001", Messages::IsiData);
        // A field holding a single space counts as filled, so this save goes through.
        row("insert, lone space is filled", Initial, "1111", Messages::TambahBerhasil);
        row("edit", Initial, "1111", Messages::UpdateBerhasil);
        row("edit, choice empty", Editing, "0101", Messages::IsiData);
        row("delete after lookup", Initial, "1111", Messages::HapusBerhasil);
        row("delete, only the key typed", Deleting, "0011", Messages::IsiData);
        // A cancel says nothing, hence the empty message.
        row("cancel adding", Initial, "1111", QString());
        row("cancel editing", Initial, "1111", QString());
        row("cancel deleting", Initial, "1111", QString());
    }
}

// Each scenario starts with one stored record "A1" and ends with the captions, the enabled
// flags, the message and the table checked.
void TestRecordForms::transitions() {
    QFETCH(QString, form);
    QFETCH(QString, scenario);
    QFETCH(QString, captions);
    QFETCH(QString, enabled);
    QFETCH(QString, message);
    const FormInfo& info = formInfo(form);
    FormDriver d(info);
    // The one stored record A1 is made through the form itself, so the grid already lists one row
    // before each scenario.
    d.press(1);
    d.fill("A1");
    d.press(1);
    QCOMPARE(recorder->take(), Messages::TambahBerhasil);
    const QList<QStringList> before = fixture->rows(info.table);
    QCOMPARE(before.size(), 1);
    const int gridBefore = d.gridRows();
    QCOMPARE(gridBefore, 1);

    QList<QStringList> expectedRows = before;
    // Used only when clears is false, that is when a refused save must keep what was typed.
    QStringList fieldsAfter; // empty: every field cleared
    bool clears = true;
    if (scenario == "insert") {
        d.press(1);
        QCOMPARE(d.captions(), Adding);
        d.fill("B2");
        d.press(1);
        // The row fill("B2") is expected to have stored with its default values.
        expectedRows.append(withKey("B2", d.defaultValues("B2")));
    } else if (scenario == "insert, a text field empty" || scenario == "insert, choice empty") {
        d.press(1);
        d.fill("B2");
        // After a full fill one field is emptied again, the last text field or the choice, and the
        // fields are taken so the refusal can be shown to keep them.
        if (scenario == "insert, choice empty")
            typeInto(d.combo(), QString());
        else
            typeInto(d.text(info.texts), QString());
        fieldsAfter = d.fieldTexts();
        clears = false;
        d.press(1);
    } else if (scenario == "insert, lone space is filled") {
        d.press(1);
        QStringList values = d.defaultValues("B2");
        values[0] = " ";
        d.fill("B2", values);
        d.press(1);
        expectedRows.append(withKey("B2", values));
    } else if (scenario == "edit") {
        d.press(2);
        // The values come from another key's defaults so every field differs from the stored row,
        // and the choice is free text outside the list; the key stays A1 so the row is found.
        QStringList values = d.defaultValues("A1-baru");
        values.last() = "ditulis sendiri";
        d.fill("A1", values);
        d.press(2);
        expectedRows[0] = withKey("A1", values);
    } else if (scenario == "edit, choice empty") {
        // The lookup fills the fields from the stored row before the edit is chosen, so only the
        // emptied choice stands in the way of the save.
        typeInto(d.text(1), "A1");
        d.enter();
        d.press(2);
        typeInto(d.combo(), QString());
        fieldsAfter = d.fieldTexts();
        clears = false;
        d.press(2);
    } else if (scenario == "delete after lookup") {
        typeInto(d.text(1), "A1");
        d.enter();
        d.press(3);
        QCOMPARE(d.captions(), Deleting);
        d.press(3);
        expectedRows.clear();
    } else if (scenario == "delete, only the key typed") {
        // Only the key is typed; the other fields stay empty, which refuses the delete with
        // IsiData.
        d.press(3);
        typeInto(d.text(1), "A1");
        fieldsAfter = d.fieldTexts();
        clears = false;
        d.press(3);
    } else if (scenario.startsWith("cancel")) {
        // The button that leads into the state this cancel leaves; Command4 then cancels it.
        const int into = scenario == "cancel adding" ? 1 : scenario == "cancel editing" ? 2 : 3;
        d.press(into);
        d.fill("C3");
        d.press(4);
    }

    QCOMPARE(d.captions(), captions);
    QCOMPARE(d.enabledFlags(), enabled);
    QCOMPARE(recorder->take(), message);
    const QList<QStringList> after = fixture->rows(info.table);
    QCOMPARE(after.size(), expectedRows.size());
    // Row by row through the hash placeholder, so guard rows compare without their stored hash.
    for (int i = 0; i < after.size(); ++i)
        QCOMPARE(storedRow(d, after, i), asStored(d, expectedRows[i]));
    if (clears) {
        for (const QString& text : d.fieldTexts())
            QCOMPARE(text, QString());
        // The choice list holds exactly its items again, however often it was reset.
        QCOMPARE(d.comboItems(), info.choices);
    } else {
        QCOMPARE(d.fieldTexts(), fieldsAfter);
    }
    // A save reloads the grid; a cancel does not, and neither does a refused save.
    const bool saved = message == Messages::TambahBerhasil || message == Messages::UpdateBerhasil ||
                       message == Messages::HapusBerhasil;
    if (saved)
        QCOMPARE(d.gridRows(), int(expectedRows.size()));
    else
        QCOMPARE(d.gridRows(), gridBefore);
}

void TestRecordForms::lookupInEveryState_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("state");
    for (const FormInfo& info : recordForms()) {
        for (const char* state : {"Initial", "Adding", "Editing", "Deleting"})
            QTest::addRow("%s %s", qPrintable(info.name), state) << info.name << state;
    }
}

void TestRecordForms::lookupInEveryState() {
    QFETCH(QString, form);
    QFETCH(QString, state);
    const FormInfo& info = formInfo(form);
    FormDriver d(info);
    d.press(1);
    QStringList values = d.defaultValues("K7");
    // A choice outside the list, to show that the typed text survives the save and comes back on
    // lookup.
    values.last() = "bukan pilihan";
    d.fill("K7", values);
    d.press(1);
    // Drops the save's message so the checks below see only what the lookup said.
    recorder->take();

    if (const int b = buttonInto(state))
        d.press(b);
    typeInto(d.text(1), "K7");
    d.enter();
    QVERIFY(recorder->messages.isEmpty());
    QStringList expected = withKey("K7", values);
    // The lookup leaves the password field empty.
    if (info.table == "TBL_SATPAM")
        expected[2] = QString(); // a stored password cannot be shown
    QCOMPARE(d.fieldTexts(), expected);
    QCOMPARE(d.captions(), States[state].captions);
    QCOMPARE(d.enabledFlags(), States[state].enabled);

    // Not found: said, and the fields keep what an earlier lookup put there.
    typeInto(d.text(1), "K8");
    // K8 is not stored, so the lookup must fail.
    d.enter();
    QCOMPARE(recorder->take(), Messages::TidakDitemukan);
    // Only the key changed; the other fields still hold K7's values.
    expected[0] = "K8";
    QCOMPARE(d.fieldTexts(), expected);
    QCOMPARE(d.captions(), States[state].captions);
    // Enter reached the field too and changed nothing in it.
    QCOMPARE(d.text(1)->text(), QStringLiteral("K8"));
}

void TestRecordForms::unmatchedEditAndDeleteSayNotFound() {
    QFETCH(QString, form);
    const FormInfo& info = formInfo(form);
    FormDriver d(info);
    d.press(1);
    d.fill("ADA");
    d.press(1);
    recorder->take();
    const QList<QStringList> before = fixture->rows(info.table);

    // An unknown key for an edit (2) and then a delete (3), each refused with the state, the typed
    // fields and the table kept.
    for (int button : {2, 3}) {
        d.press(button);
        d.fill("TIDAK-ADA");
        const QStringList typed = d.fieldTexts();
        const QString pending = d.captions();
        d.press(button);
        QCOMPARE(recorder->take(), Messages::TidakDitemukan);
        QCOMPARE(d.captions(), pending);
        QCOMPARE(d.fieldTexts(), typed);
        QCOMPARE(fixture->rows(info.table), before);
        // Back to the opening state so the next button can be pressed from there.
        d.press(4); // Batal
    }
}

void TestRecordForms::takenCodeRefused() {
    QFETCH(QString, form);
    const FormInfo& info = formInfo(form);
    FormDriver d(info);
    d.press(1);
    d.fill("SAMA");
    d.press(1);
    recorder->take();
    const QList<QStringList> before = fixture->rows(info.table);

    d.press(1);
    // The same key as the stored row with other values, so only the taken key can refuse it.
    d.fill("SAMA", d.defaultValues("LAIN"));
    const QStringList typed = d.fieldTexts();
    d.press(1);
    const QString said = recorder->take();
    QVERIFY2(said.startsWith(Messages::KodeDipakai), qPrintable(said));
    // The message must carry the text "galat 1555" and the table's name as well as the leading
    // KodeDipakai text.
    QVERIFY2(said.contains("galat 1555") && said.contains(info.table), qPrintable(said));
    QCOMPARE(d.captions(), Adding);
    QCOMPARE(d.fieldTexts(), typed);
    QCOMPARE(fixture->rows(info.table), before);
}

void TestRecordForms::typedValuesKeptExactly_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("value");
    for (const FormInfo& info : recordForms()) {
        QTest::addRow("%s quotes", qPrintable(info.name)) << info.name << "Jl. O'Neil \"B\" 5";
        QTest::addRow("%s injection", qPrintable(info.name))
            << info.name << "'; DROP TABLE TBL_SATPAM; --";
        QTest::addRow("%s indonesian", qPrintable(info.name))
            << info.name << "Ibu Sri Wahyuni — Kec. Cibeunying, Kota Bandung";
        QTest::addRow("%s non-ascii", qPrintable(info.name)) << info.name << "Đặng 東京 Ñandú";
    }
}

void TestRecordForms::typedValuesKeptExactly() {
    QFETCH(QString, form);
    QFETCH(QString, value);
    const FormInfo& info = formInfo(form);
    FormDriver d(info);
    QStringList values;
    // The other fields get the value with their position appended, from 2 to texts+1, so each
    // stored column differs; with three texts they are value2, value3 and value4.
    for (int i = 2; i <= info.texts + 1; ++i)
        values << value + QString::number(i);
    // The key carries the same awkward value, so it is also what the lookup below must match
    // exactly.
    const QString key = value + "#1";
    d.press(1);
    d.fill(key, values);
    d.press(1);
    QCOMPARE(recorder->take(), Messages::TambahBerhasil);
    QCOMPARE(storedRow(d, fixture->rows(info.table)), asStored(d, withKey(key, values)));
    typeInto(d.text(1), key);
    d.enter();
    QStringList expected = withKey(key, values);
    if (info.table == "TBL_SATPAM")
        expected[2] = QString();
    QCOMPARE(d.fieldTexts(), expected);
    // All five tables are still there, and only this form's table gained a row.
    for (const FormInfo& other : recordForms())
        QCOMPARE(fixture->count(other.table), other.table == info.table ? 1 : 0);
}

void TestRecordForms::databaseFailureKeepsState() {
    QFETCH(QString, form);
    const FormInfo& info = formInfo(form);
    FormDriver d(info);
    // The database file is renamed away so that every save and lookup fails; it is renamed back
    // before the final save.
    const QString saved = fixture->path() + ".saved";
    QVERIFY(QFile::rename(fixture->path(), saved));

    struct Step {
        int into; // 0: a lookup
        QString failure;
    };
    // Each pending state with its button, then a lookup (into 0), each with the message its
    // failure must start with.
    for (const Step& step : {Step{1, Messages::GagalSimpan}, Step{2, Messages::GagalUpdate},
                             Step{3, Messages::GagalHapus}, Step{0, Messages::GagalCari}}) {
        if (step.into)
            d.press(step.into);
        d.fill("X1");
        const QStringList typed = d.fieldTexts();
        const QString captions = d.captions();
        if (step.into)
            d.press(step.into);
        else
            d.enter();
        const QString said = recorder->take();
        // Beside the failure text the message must contain "galat 14".
        QVERIFY2(said.startsWith(step.failure) && said.contains("galat 14"), qPrintable(said));
        QCOMPARE(d.captions(), captions);
        QCOMPARE(d.fieldTexts(), typed);
        // A failed operation must not create the database file anew.
        QVERIFY(!QFile::exists(fixture->path()));
        // Only a button left a pending state to cancel; the lookup stayed in the opening state.
        if (step.into)
            d.press(4);
    }
    // Once the file is back the same save goes through.
    QVERIFY(QFile::rename(saved, fixture->path()));
    // With the file back the same save of X1 succeeds, and the grid then lists just that row.
    d.press(1);
    d.fill("X1");
    d.press(1);
    QCOMPARE(recorder->take(), Messages::TambahBerhasil);
    QCOMPARE(fixture->count(info.table), 1);
    QCOMPARE(d.gridRows(), 1);
}

// An entry saved at one post is found by that post only.
void TestRecordForms::tablesAreSeparate() {
    FormDriver pos1(formInfo("FormMasterPetugasPos1"));
    FormDriver pos2(formInfo("FormMasterPetugasPos2"));
    FormDriver pos3(formInfo("FormMasterPetugasPos3"));
    pos1.press(1);
    pos1.fill("TAMU-1");
    pos1.press(1);
    QCOMPARE(recorder->take(), Messages::TambahBerhasil);
    for (FormDriver* other : {&pos2, &pos3}) {
        typeInto(other->text(1), "TAMU-1");
        other->enter();
        QCOMPARE(recorder->take(), Messages::TidakDitemukan);
        // MunculData reloads the grid, which must still be empty for the other posts.
        other->form()->MunculData();
        QCOMPARE(other->gridRows(), 0);
    }
    typeInto(pos1.text(1), "TAMU-1");
    pos1.enter();
    QVERIFY(recorder->messages.isEmpty());
    // The lookup at the post that saved the entry fills Text2 with its first default value.
    QCOMPARE(pos1.text(2)->text(), pos1.defaultValues("TAMU-1").first());
    // The first post's entries are stored in TBL_PETUGAS, the others' in TBL_POS2 and TBL_POS3.
    QCOMPARE(fixture->count("TBL_PETUGAS"), 1);
    QCOMPARE(fixture->count("TBL_POS2") + fixture->count("TBL_POS3"), 0);
}

void TestRecordForms::gridListsEveryRow() {
    QFETCH(QString, form);
    const FormInfo& info = formInfo(form);
    FormDriver d(info);
    // Keys saved out of order, so a sorted grid would show R1 first and fail the order check
    // below.
    for (const char* key : {"R3", "R1", "R2"}) {
        d.press(1);
        d.fill(key);
        d.press(1);
    }
    QStringList columns;
    // The expected grid headers per table; the guard grid leaves out the password column.
    if (info.table == "TBL_SATPAM")
        columns = {"KodeSatpam", "NamaSatpam", "LevelSatpam"}; // never the password
    else if (info.table == "TBL_PESAN")
        columns = {"KodePesan", "NamaPetugas", "Pesan", "NoTelp", "Status"};
    else
        columns = {"KodePos",    "NamaTamu", "Alamat",     "Tujuan",
                   "Keterangan", "Waktu",    "JumlahTamu", "Zona"};
    QCOMPARE(d.gridHeaders(), columns);
    QCOMPARE(d.gridRows(), 3);
    QAbstractItemModel* model = d.grid()->sourceModel();
    QStringList keys;
    for (int r = 0; r < 3; ++r)
        keys << model->index(r, 0).data().toString();
    QCOMPARE(keys, (QStringList{"R3", "R1", "R2"})); // table order, not sorted
    // Row 1 is R1, and column 1 holds its first default value.
    QCOMPARE(model->index(1, 1).data().toString(), d.defaultValues("R1").first());
    // The last column of the last row is expected to hold the last item of the choice list.
    QCOMPARE(model->index(2, columns.size() - 1).data().toString(), info.choices.last());
}

// After a save the grid is drawn again only where its lines changed: what the screen then
// shows of the grid must be what drawing the whole grid afresh shows.
void TestRecordForms::gridOnScreenAfterEachOperation() {
    QFETCH(QString, form);
    FormDriver d(formInfo(form));
    QVERIFY(QTest::qWaitForWindowExposed(d.form()));
    // Takes the screen's pixels over the grid area and compares them with a fresh paint of the
    // same area from QWidget::grab.
    const auto check = [&](const char* after) {
        // 50 ms for the form to be drawn again before its pixels are taken.
        QTest::qWait(50); // the form drawn again
        const QRect area = d.grid()->geometry();
        const QImage onScreen =
            d.form()
                ->screen()
                ->grabWindow(d.form()->winId(), area.x(), area.y(), area.width(), area.height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        // Both images are converted to one format so the comparison looks at pixels and not at
        // formats.
        const QImage afresh = d.form()->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY2(!onScreen.isNull() && onScreen == afresh, after);
    };
    for (const char* key : {"R1", "R2", "R3"}) {
        d.press(1);
        d.fill(key);
        d.press(1);
        check("a save");
    }
    // R2's first value gets " ubah" appended, so the update changes a visible cell.
    QStringList changed = d.defaultValues("R2");
    changed.first() += QStringLiteral(" ubah");
    d.press(2);
    d.fill("R2", changed);
    d.press(2);
    check("an update");
    // Delete chosen, R1 typed, delete pressed again: R1 goes, leaving R2 and R3.
    d.press(3);
    d.fill("R1");
    d.press(3);
    check("a delete");
    // After R1's delete the first grid row is R2, showing its changed value.
    QCOMPARE(d.grid()->sourceModel()->index(0, 1).data().toString(), changed.first());
}

void TestRecordForms::dataControlMovesGridOnly() {
    FormDriver d(formInfo("FormPesan"));
    for (const char* key : {"N1", "N2", "N3"}) {
        d.press(1);
        d.fill(key);
        d.press(1);
    }
    // Typed text the navigation must leave alone; only the grid's current row may move.
    typeInto(d.text(1), "ketikan");
    const QStringList typed = d.fieldTexts();
    auto* adodc = child<QWidget>(d.form(), "Adodc1");
    // Last goes to row 2 of the three saved rows, Previous to 1, First to 0 and Next back to 1.
    click(child<QAbstractButton>(adodc, "Adodc1Last"));
    QCOMPARE(d.grid()->currentRow(), 2);
    click(child<QAbstractButton>(adodc, "Adodc1Previous"));
    QCOMPARE(d.grid()->currentRow(), 1);
    click(child<QAbstractButton>(adodc, "Adodc1First"));
    QCOMPARE(d.grid()->currentRow(), 0);
    click(child<QAbstractButton>(adodc, "Adodc1Next"));
    QCOMPARE(d.grid()->currentRow(), 1);
    // After all the moves the fields and the opening captions are unchanged.
    QCOMPARE(d.fieldTexts(), typed);
    QCOMPARE(d.captions(), Initial);
}

// QTEST_MAIN builds the application object that the widget tests need and runs every private slot.
QTEST_MAIN(TestRecordForms)
#include "tst_recordforms.moc"
