// Tables that other programs made or changed: columns in another order or missing, and
// statements that throw rows out without a delete trigger seeing it.
#include "support/databasetest.h"
#include "support/fixture.h"
#include "support/forms.h"

#include "app/formmenuutama.h"
#include "data/module1.h"
#include "data/password.h"
#include "data/tablemodel.h"
#include "records/datagrid.h"
#include "records/messages.h"
#include "signin/formlogin.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <sqlite3.h>

namespace {

// Another program on the file, through the engine's own library.
void runElsewhere(const QString& path, const QByteArray& statements) {
    // Opens a new engine handle of its own on the fixture's file, so the statements reach the
    // table the way a separate program's would.
    sqlite3* db = nullptr;
    // A failed `QCOMPARE` here returns from this helper only; the calling test records the failure
    // and goes on.
    QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    char* failure = nullptr;
    // `sqlite3_exec` runs the semicolon-separated statements in order and stops at the first that
    // fails, leaving an engine-allocated message in `failure`.
    const int rc = sqlite3_exec(db, statements.constData(), nullptr, nullptr, &failure);
    // The message is copied before `sqlite3_free` releases it, so `why` stays valid for the check
    // below.
    const QString why = QString::fromUtf8(failure ? failure : "");
    sqlite3_free(failure);
    // The handle is closed before the check, because a failing `QVERIFY2` returns at once and
    // would otherwise leave it open.
    sqlite3_close(db);
    QVERIFY2(rc == SQLITE_OK, qPrintable(why));
}

qint64 countElsewhere(const QString& path, const QByteArray& statement) {
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_stmt* query = nullptr;
    // -1 stays when preparing fails or no row comes back, so it cannot be mistaken for a real
    // count, which is never below 0.
    qint64 value = -1;
    if (sqlite3_prepare_v2(db, statement.constData(), -1, &query, nullptr) == SQLITE_OK &&
        sqlite3_step(query) == SQLITE_ROW)
        value = sqlite3_column_int64(query, 0);
    sqlite3_finalize(query);
    sqlite3_close(db);
    return value;
}

// A value of the named column of the only row holding the key; the test's own table names.
QString stored(const DatabaseFixture& f, const QByteArray& table, const QByteArray& column,
               const QByteArray& keyColumn, const QByteArray& key) {
    sqlite3* db = nullptr;
    sqlite3_open(f.path().toUtf8().constData(), &db);
    sqlite3_stmt* query = nullptr;
    QString value;
    // For example ("TBL_SATPAM", "NamaSatpam", "KodeSatpam") gives "SELECT NamaSatpam FROM
    // TBL_SATPAM WHERE KodeSatpam = ?". The key itself goes in as a bound parameter.
    const QByteArray text = "SELECT " + column + " FROM " + table + " WHERE " + keyColumn + " = ?";
    if (sqlite3_prepare_v2(db, text.constData(), -1, &query, nullptr) == SQLITE_OK) {
        // `SQLITE_TRANSIENT` makes the engine copy the key bytes, so the binding does not depend
        // on the lifetime of `key`'s buffer.
        sqlite3_bind_text(query, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
        // Only the first matching row is read; no match leaves the empty string.
        if (sqlite3_step(query) == SQLITE_ROW)
            value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
    return value;
}

// Headers first, then every cell row by row as text, so one search covers everything the grid
// shows.
QStringList gridTexts(const FormDriver& d) {
    QStringList texts = d.gridHeaders();
    const QAbstractItemModel* model = d.grid()->model();
    for (int r = 0; r < model->rowCount(); ++r)
        for (int c = 0; c < model->columnCount(); ++c)
            texts << model->index(r, c).data().toString();
    return texts;
}

} // namespace

class TestTableShape : public DatabaseTest {
    Q_OBJECT

private slots:
    void guardTableInAnotherOrder();
    void postTableInAnotherOrder();
    void missingColumnIsNamed_data();
    void missingColumnIsNamed();
    void countSurvivesOtherStatements_data();
    void countSurvivesOtherStatements();
};

// Made by another tool: code, password, name, level. The hash goes into the password column
// and nowhere else, the grid never shows it, and the new guard can sign in.
void TestTableShape::guardTableInAnotherOrder() {
    // The form fills name, password, level, but this table puts the password before the name, so
    // any write by position would swap them.
    runElsewhere(fixture->path(), "DROP TABLE TBL_SATPAM; CREATE TABLE TBL_SATPAM (KodeSatpam TEXT "
                                  "PRIMARY KEY, PasswordSatpam TEXT, NamaSatpam TEXT, LevelSatpam "
                                  "TEXT);");
    // The main window outlives the inner block, so the sign-in below runs after the form driver is
    // gone.
    FormMenuUtama w;
    {
        FormDriver d(formInfo(QStringLiteral("FormMasterSatpam")));
        // Button 1 is pressed once before filling and once after; the second press is the one
        // answered with `TambahBerhasil`.
        d.press(1);
        d.fill(QStringLiteral("S09"),
               {QStringLiteral("Budi"), QStringLiteral("rahasia"), QStringLiteral("USER")});
        d.press(1);
        QCOMPARE(recorder->take(), Messages::TambahBerhasil);
        QCOMPARE(stored(*fixture, "TBL_SATPAM", "NamaSatpam", "KodeSatpam", "S09"),
                 QStringLiteral("Budi"));
        QCOMPARE(stored(*fixture, "TBL_SATPAM", "LevelSatpam", "KodeSatpam", "S09"),
                 QStringLiteral("USER"));
        // The password column holds a hash, so it is verified with `Password::check` rather than
        // compared with the plain text.
        QVERIFY(
            Password::check(stored(*fixture, "TBL_SATPAM", "PasswordSatpam", "KodeSatpam", "S09"),
                            QStringLiteral("rahasia")));
        const QStringList shown = gridTexts(d);
        QVERIFY(shown.contains(QStringLiteral("Budi")));
        // Every header and cell is scanned for the hash's marker text, so a hash shown in any
        // column fails here and names the offending text.
        for (const QString& text : shown)
            QVERIFY2(!text.contains(QLatin1String("$argon2")), qPrintable(text));

        // Looking the guard up by code fills field 2 with the name, while field 3, the password
        // field in fill order, must come back empty rather than holding the hash.
        typeInto(d.text(1), QStringLiteral("S09"));
        d.enter();
        QCOMPARE(d.text(2)->text(), QStringLiteral("Budi"));
        QCOMPARE(d.text(3)->text(), QString());
    }
    FormLogin* dialog = w.newSignIn();
    // With `WA_DeleteOnClose` the dialog frees itself when it closes, so no owner has to delete
    // it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    typeInto(child<QLineEdit>(dialog, QStringLiteral("Text1")), QStringLiteral("S09"));
    typeInto(child<QLineEdit>(dialog, QStringLiteral("Text2")), QStringLiteral("rahasia"));
    click(child<QPushButton>(dialog, QStringLiteral("Command1")));
    // No recorded message means the sign-in raised none; panels 4 and 6 then show the guard's name
    // and level.
    QCOMPARE(recorder->messages, QStringList());
    QCOMPARE(w.panelText(4), QStringLiteral("Budi"));
    QCOMPARE(w.panelText(6), QStringLiteral("USER"));
}

// A visitor log made backwards: each value still lands in its own column, and the grid
// shows each header over its own values.
void TestTableShape::postTableInAnotherOrder() {
    // The columns are exactly reversed, with the key `KodePos` last.
    runElsewhere(fixture->path(),
                 "DROP TABLE TBL_POS2; CREATE TABLE TBL_POS2 (Zona TEXT, JumlahTamu TEXT, Waktu "
                 "TEXT, Keterangan TEXT, Tujuan TEXT, Alamat TEXT, NamaTamu TEXT, KodePos TEXT "
                 "PRIMARY KEY);");
    FormDriver d(formInfo(QStringLiteral("FormMasterPetugasPos2")));
    // `values[i]` belongs to `columns[i]` below, so each value can be checked by column name.
    const QStringList values{"nama", "alamat", "tujuan", "ket", "waktu", "3", "ZONA BIRU"};
    d.press(1);
    d.fill(QStringLiteral("P1"), values);
    d.press(1);
    QCOMPARE(recorder->take(), Messages::TambahBerhasil);
    const QByteArray columns[] = {"NamaTamu", "Alamat",     "Tujuan", "Keterangan",
                                  "Waktu",    "JumlahTamu", "Zona"};
    // Each value is read back by column name, so only its column matters, not its position in the
    // table.
    for (int i = 0; i < 7; ++i)
        QCOMPARE(stored(*fixture, "TBL_POS2", columns[i], "KodePos", "P1"), values[i]);
    const QAbstractItemModel* model = d.grid()->model();
    QCOMPARE(model->rowCount(), 1);
    for (int c = 0; c < model->columnCount(); ++c) {
        const QString header = model->headerData(c, Qt::Horizontal).toString();
        const QString cell = model->index(0, c).data().toString();
        // The expected cell is found through the header. For example, header "Waktu" is at index 4
        // of `columns`, giving "waktu"; the key column has no entry there and expects "P1".
        const QString expected =
            header == QLatin1String("KodePos")
                ? QStringLiteral("P1")
                : values[int(std::find(std::begin(columns), std::end(columns), header.toUtf8()) -
                             std::begin(columns))];
        QCOMPARE(cell, expected);
    }
}

// Each row drops one column the named form needs, keeping the rest of that table.
void TestTableShape::missingColumnIsNamed_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QByteArray>("create");
    QTest::addColumn<QString>("column");
    QTest::newRow("guards without a level")
        << "FormMasterSatpam"
        << QByteArray("DROP TABLE TBL_SATPAM; CREATE TABLE TBL_SATPAM (KodeSatpam TEXT PRIMARY "
                      "KEY, NamaSatpam TEXT, PasswordSatpam TEXT);")
        << "LevelSatpam";
    QTest::newRow("post 3 without a zone")
        << "FormMasterPetugasPos3"
        << QByteArray("DROP TABLE TBL_POS3; CREATE TABLE TBL_POS3 (KodePos TEXT PRIMARY KEY, "
                      "NamaTamu TEXT, Alamat TEXT, Tujuan TEXT, Keterangan TEXT, Waktu TEXT, "
                      "JumlahTamu TEXT);")
        << "Zona";
    QTest::newRow("notices without a phone")
        << "FormPesan"
        << QByteArray("DROP TABLE TBL_PESAN; CREATE TABLE TBL_PESAN (KodePesan TEXT PRIMARY KEY, "
                      "NamaPetugas TEXT, Pesan TEXT, Status TEXT);")
        << "NoTelp";
}

// A table lacking a column the program needs is refused, naming the table and the column,
// and nothing is written.
void TestTableShape::missingColumnIsNamed() {
    QFETCH(QString, form);
    QFETCH(QByteArray, create);
    QFETCH(QString, column);
    runElsewhere(fixture->path(), create);
    const FormInfo& info = formInfo(form);
    FormDriver d(info);
    // Earlier messages are cleared so that `last()` and `take()` below see only what this save
    // produces.
    recorder->messages.clear();
    // For the first row this gives "Tabel TBL_SATPAM tidak punya kolom LevelSatpam", using the
    // form's own table name.
    const QString named = QStringLiteral("Tabel %1 tidak punya kolom %2").arg(info.table, column);
    d.press(1);
    d.fill(QStringLiteral("K1"));
    d.press(1);
    QVERIFY2(recorder->last().startsWith(Messages::GagalSimpan), qPrintable(recorder->last()));
    QVERIFY2(recorder->take().contains(named), qPrintable(named));
    // No row was written, and button 1 still reads "Simpan", so the form stays in its entry state
    // after the refusal.
    QCOMPARE(fixture->count(info.table), 0);
    QCOMPARE(d.button(1)->text(), QStringLiteral("Simpan"));

    // A lookup by code after pressing button 4 must report the same missing column, so reading is
    // refused too, not only writing.
    d.press(4);
    typeInto(d.text(1), QStringLiteral("K1"));
    d.enter();
    QVERIFY2(recorder->take().contains(named), qPrintable(named));
}

// Each count is what the table holds after the test's own rows A, B and C and then the row's
// statements. Most cases remove rows through REPLACE conflict handling, which fires delete
// triggers only with `recursive_triggers` on.
void TestTableShape::countSurvivesOtherStatements_data() {
    QTest::addColumn<QByteArray>("statements");
    QTest::addColumn<qint64>("rows");
    QTest::newRow("insert or replace on a taken code")
        << QByteArray("INSERT OR REPLACE INTO TBL_POS2 (KodePos, NamaTamu) VALUES ('B', 'baru');")
        << qint64(3);
    QTest::newRow("replace, twice")
        << QByteArray("REPLACE INTO TBL_POS2 (KodePos, NamaTamu) VALUES ('A', 'x'); REPLACE INTO "
                      "TBL_POS2 (KodePos, NamaTamu) VALUES ('C', 'y');")
        << qint64(3);
    QTest::newRow("replace with recursive triggers on")
        << QByteArray("PRAGMA recursive_triggers = ON; INSERT OR REPLACE INTO TBL_POS2 (KodePos) "
                      "VALUES ('A');")
        << qint64(3);
    QTest::newRow("replace of a taken rowid")
        << QByteArray("INSERT OR REPLACE INTO TBL_POS2 (rowid, KodePos) VALUES (1, 'D');")
        << qint64(3);
    QTest::newRow("insert or ignore on a taken code")
        << QByteArray("INSERT OR IGNORE INTO TBL_POS2 (KodePos) VALUES ('A');") << qint64(3);
    // C takes code A, and the old A row is removed to make room, so 3 rows become 2.
    QTest::newRow("update or replace onto a taken code")
        << QByteArray("UPDATE OR REPLACE TBL_POS2 SET KodePos = 'A' WHERE KodePos = 'C';")
        << qint64(2);
    QTest::newRow("update or replace onto a taken rowid")
        << QByteArray("UPDATE OR REPLACE TBL_POS2 SET rowid = 1 WHERE KodePos = 'C';") << qint64(2);
    // The insert makes 4 rows and the plain delete brings them back to 3.
    QTest::newRow("a new code, then a delete")
        << QByteArray("INSERT INTO TBL_POS2 (KodePos) VALUES ('E'); DELETE FROM TBL_POS2 WHERE "
                      "KodePos = 'A';")
        << qint64(3);
}

// Whatever another program runs, the grid lists as many rows as the table holds, none of them
// blank, and the kept count is right again afterwards, so later reloads need not count.
void TestTableShape::countSurvivesOtherStatements() {
    QFETCH(QByteArray, statements);
    QFETCH(qint64, rows);
    runElsewhere(fixture->path(), "INSERT INTO TBL_POS2 (KodePos, NamaTamu) VALUES ('A', 'a'), "
                                  "('B', 'b'), ('C', 'c');");
    runElsewhere(fixture->path(), statements);
    // The real count is confirmed straight from the engine before any model is built, so a wrong
    // count below is the model's.
    QCOMPARE(countElsewhere(fixture->path(), "SELECT count(*) FROM TBL_POS2"), rows);

    // Two passes: the first reload must correct whatever count was kept, and the second must still
    // agree once the kept count is right.
    for (int reload = 0; reload < 2; ++reload) {
        TableModel model(QStringLiteral("tableshape"));
        // `setTable` and `refresh` return an error object, and an invalid one means success.
        QVERIFY(!model.setTable(QStringLiteral("TBL_POS2")).isValid());
        QVERIFY(!model.refresh().isValid());
        QCOMPARE(qint64(model.rowCount()), rows);
        // A row listed beyond the real ones would come back blank, so an empty first cell names
        // its row number.
        for (int r = 0; r < model.rowCount(); ++r)
            QVERIFY2(!model.index(r, 0).data().toString().isEmpty(),
                     qPrintable(QString::number(r)));
        // The kept count for `TBL_POS2` in `TBL_JUMLAH` must equal the real count after each pass.
        QCOMPARE(countElsewhere(fixture->path(),
                                "SELECT JumlahBaris FROM TBL_JUMLAH WHERE NamaTabel = 'TBL_POS2'"),
                 rows);
    }
}

QTEST_MAIN(TestTableShape)
#include "tst_tableshape.moc"
