// Awkward values through each form's real widgets: pasted into every field, saved, looked
// up, edited and deleted, and read back unchanged every time.
#include "support/badinput.h"
#include "support/databasetest.h"
#include "support/fixture.h"
#include "support/forms.h"

#include "data/password.h"
#include "records/datagrid.h"
#include "records/messages.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

namespace {

bool isGuards(const FormDriver& d) {
    return d.info.table == QLatin1String("TBL_SATPAM");
}

// Every field of the form pasted in: the key, then one value per field.
void pasteAll(FormDriver& d, const QString& key, const QStringList& values) {
    pasteInto(d.text(1), key);
    for (int i = 2; i <= d.info.texts; ++i)
        pasteInto(d.text(i), values[i - 2]);
    pasteInto(d.combo(), values.last());
}

// The value in every field; a very long one goes into the first value field only, which
// is where a long text is written in practice, and keeps the test quick.
QStringList valuesFor(const FormDriver& d, const QString& value, const QString& mark) {
    const bool large = value.size() > 100000;
    QStringList values;
    for (int i = 2; i <= d.info.texts + 1; ++i)
        values << (large && i > 2 ? mark + QStringLiteral("pendek") : mark + value);
    return values;
}

// A row with a guard's password column left out: the stored hash is checked on its own.
QStringList withoutPassword(const FormDriver& d, QStringList row) {
    if (isGuards(d))
        row.removeAt(2);
    return row;
}

} // namespace

class TestBadInput : public DatabaseTest {
    Q_OBJECT

private slots:
    void pastedLineBreaksAreKept();
    void roundTrip_data();
    void roundTrip();
    void trailingBlankIsAnotherCode_data();
    void trailingBlankIsAnotherCode();
};

// A one-line field that is given several lines by a paste keeps them as they were: tabs,
// line feeds and carriage returns alike. The user pasted them, so they are stored; nothing
// is joined, cut at the first line or turned into blanks.
void TestBadInput::pastedLineBreaksAreKept() {
    FormDriver d(formInfo("FormPesan"));
    const QString pasted = QStringLiteral("a\tb\nc\r\nd\re");
    pasteInto(d.text(3), pasted);
    QCOMPARE(d.text(3)->text(), pasted);
    pasteInto(d.combo(), pasted);
    QCOMPARE(d.combo()->currentText(), pasted);
    // Typing it key by key is different: Enter and Tab are keys, not characters of the field.
    d.text(2)->clear();
    QTest::keyClicks(d.text(2), QStringLiteral("x"));
    QTest::keyClick(d.text(2), Qt::Key_Return);
    QCOMPARE(d.text(2)->text(), QStringLiteral("x"));
}

void TestBadInput::roundTrip_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("value");
    for (const FormInfo& info : recordForms()) {
        for (const BadInput& input : badInputs())
            QTest::addRow("%s %s", qPrintable(info.name), input.name) << info.name << input.value;
    }
}

void TestBadInput::roundTrip() {
    QFETCH(QString, form);
    QFETCH(QString, value);
    FormDriver d(formInfo(form));
    const QString key = value.size() > 100000 ? QStringLiteral("BESAR") : value;
    const QStringList values = valuesFor(d, value, QString());

    // Saved exactly as pasted.
    d.press(1);
    pasteAll(d, key, values);
    QCOMPARE(d.fieldTexts(), QStringList{key} + values);
    d.press(1);
    QCOMPARE(recorder->take(), Messages::TambahBerhasil);
    QList<QStringList> rows = fixture->rows(d.info.table);
    QCOMPARE(rows.size(), 1);
    QString storedHash;
    if (isGuards(d)) {
        storedHash = rows[0][2];
        QVERIFY(Password::check(storedHash, values[1])); // Text3, the password
    }
    QCOMPARE(withoutPassword(d, rows[0]), withoutPassword(d, QStringList{key} + values));
    QCOMPARE(d.gridRows(), 1);
    QCOMPARE(d.grid()->sourceModel()->index(0, 0).data().toString(), key);

    // Looked up by the same code, into fields that held something else.
    pasteAll(d, key, valuesFor(d, QStringLiteral("lain"), QString()));
    d.enter();
    QVERIFY2(recorder->messages.isEmpty(), qPrintable(recorder->last().left(200)));
    QStringList shown = QStringList{key} + values;
    if (isGuards(d))
        shown[2] = QString(); // a stored password is never shown
    QCOMPARE(d.fieldTexts(), shown);

    // Edited: every value replaced by another awkward one; a guard's password kept.
    const QStringList changed = valuesFor(d, value, QStringLiteral("ubah "));
    d.press(2);
    pasteAll(d, key, changed);
    if (isGuards(d))
        pasteInto(d.text(3), QString());
    d.press(2);
    QCOMPARE(recorder->take(), Messages::UpdateBerhasil);
    rows = fixture->rows(d.info.table);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(withoutPassword(d, rows[0]), withoutPassword(d, QStringList{key} + changed));
    if (isGuards(d)) {
        // The very hash stored by the save, still for the first password.
        QCOMPARE(rows[0][2], storedHash);
        QVERIFY(Password::check(rows[0][2], values[1]));
    }

    // Deleted by its code, after a lookup as the user does it.
    d.press(3);
    pasteInto(d.text(1), key);
    d.enter();
    d.press(3);
    QCOMPARE(recorder->take(), Messages::HapusBerhasil);
    QCOMPARE(fixture->count(d.info.table), 0);
    // Every table is still there and empty: nothing in the value ran as a statement.
    for (const FormInfo& other : recordForms())
        QCOMPARE(fixture->count(other.table), 0);
}

void TestBadInput::trailingBlankIsAnotherCode_data() {
    QTest::addColumn<QString>("form");
    for (const FormInfo& info : recordForms())
        QTest::newRow(qPrintable(info.name)) << info.name;
}

void TestBadInput::trailingBlankIsAnotherCode() {
    QFETCH(QString, form);
    FormDriver d(formInfo(form));
    for (const QString& key :
         {QStringLiteral("A1"), QStringLiteral("A1 "), QStringLiteral(" A1")}) {
        d.press(1);
        d.fill(key, d.defaultValues(QStringLiteral("[%1]").arg(key)));
        d.press(1);
        QCOMPARE(recorder->take(), Messages::TambahBerhasil);
    }
    QCOMPARE(fixture->count(d.info.table), 3);
    for (const QString& key :
         {QStringLiteral("A1 "), QStringLiteral("A1"), QStringLiteral(" A1")}) {
        typeInto(d.text(1), key);
        d.enter();
        QCOMPARE(d.text(2)->text(), d.defaultValues(QStringLiteral("[%1]").arg(key)).first());
    }
    d.press(3);
    d.fill(QStringLiteral("A1 "));
    d.press(3);
    QCOMPARE(recorder->take(), Messages::HapusBerhasil);
    QStringList left;
    for (const QStringList& row : fixture->rows(d.info.table))
        left << row.first();
    QCOMPARE(left, (QStringList{"A1", " A1"}));
}

QTEST_MAIN(TestBadInput)
#include "tst_badinput.moc"
