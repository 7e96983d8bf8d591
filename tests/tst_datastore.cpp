// The data store: the connection routine, the statements of the five tables, and errors.
#include "support/fixture.h"

#include "data/module1.h"
#include "data/password.h"
#include "data/statements.h"
#include "data/store.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <sqlite3.h>

namespace {

// Repeats one phrase until the text reaches at least 102400 characters, so the round trip also
// covers a value far larger than a usual field. The loop stops at the first repeat that reaches
// the size, so the result can run a little past it.
QString hundredKb() {
    QString text;
    while (text.size() < 100 * 1024)
        text += QStringLiteral("Gerbang utama, tamu rombongan; ");
    return text;
}

// Finds the statement set whose table field equals the name. It returns null for any other name,
// and valuesRoundTrip dereferences the result without a check, so the _data rows must only name
// these five tables.
const TableStatements* statementsFor(const QString& table) {
    for (const TableStatements* s : {&Statements::Satpam, &Statements::Petugas, &Statements::Pos2,
                                     &Statements::Pos3, &Statements::Pesan}) {
        if (table == QLatin1String(s->table))
            return s;
    }
    return nullptr;
}

int columnCount(const QString& table) {
    // TBL_SATPAM has 4 columns, TBL_PESAN 5, and every other name 8. rowOf and the read-back loop
    // depend on these matching the real tables.
    return table == QLatin1String("TBL_SATPAM") ? 4 : table == QLatin1String("TBL_PESAN") ? 5 : 8;
}

// A row whose every column holds the value, with the key made unique by a prefix.
QStringList rowOf(const QString& key, const QString& value, int columns) {
    // The key comes first: rowOf("K-x", "x", 4) gives ["K-x", "x", "x", "x"]. With columns of 1 or
    // less only the key remains.
    QStringList row{key};
    for (int i = 1; i < columns; ++i)
        row.append(value);
    return row;
}

} // namespace

class TestDataStore : public QObject {
    Q_OBJECT

private slots:
    // Every test function, and every data row of valuesRoundTrip, starts from a new fixture, so
    // rows and file changes from one case never reach the next. A fixture that fails to set up
    // stops the case here.
    void init() {
        fixture = std::make_unique<DatabaseFixture>();
        QVERIFY(fixture->ok());
    }
    void cleanup() { fixture.reset(); }

    void valuesRoundTrip_data();
    void valuesRoundTrip();
    void duplicateKeyRefused();
    void updateAndDeleteCountRows();
    void trailingBlankIsAnotherCode();
    void missingFileReportedNotCreated();
    void notADatabaseReported();
    void lockedFileReportedAfterTimeout();
    void bukaKoneksiReplacesEverything();
    void everyConnectionSyncsInFull();
    void twoLookupsInARow();
    void passwordHashes();

private:
    std::unique_ptr<DatabaseFixture> fixture;
};

// Crosses the five tables with the seven values to make 35 rows, each named "<table> <value
// name>", such as "TBL_POS2 injection".
void TestDataStore::valuesRoundTrip_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("value");
    const QList<QPair<const char*, QString>> values{
        {"single quote", QStringLiteral("O'Brien")},
        {"injection", QStringLiteral("' or '1'='1")},
        {"drop table", QStringLiteral("'; DROP TABLE TBL_SATPAM; --")},
        {"indonesian", QStringLiteral("Pak Budi — Jl. Merdeka No. 5, Kec. Cibeunying")},
        {"non-ascii", QStringLiteral("Ñandú 東京 Ελλάδα")},
        {"blanks", QStringLiteral("  dua spasi di depan dan belakang  ")},
        {"100 KB", hundredKb()},
    };
    for (const char* table : {"TBL_SATPAM", "TBL_PETUGAS", "TBL_POS2", "TBL_POS3", "TBL_PESAN"}) {
        for (const auto& [name, value] : values)
            QTest::addRow("%s %s", table, name) << QString::fromLatin1(table) << value;
    }
}

// Every value is stored and read back byte for byte through insert, lookup, update and
// delete: bound values never change the statement.
void TestDataStore::valuesRoundTrip() {
    QFETCH(QString, table);
    QFETCH(QString, value);
    const TableStatements& s = *statementsFor(table);
    const int columns = columnCount(table);
    // The prefix gives the key the same quotes, blanks and non-ASCII text as the other columns, so
    // the key is bound and matched like any other value.
    const QString key = QStringLiteral("K-") + value;

    // BukaKoneksi returns an invalid error on success. It is called again before each of insert,
    // lookup, update and delete, so each step starts from the state a fresh open leaves.
    QVERIFY(!Module1::BukaKoneksi().isValid());
    QStringList row = rowOf(key, value, columns);
    Store::Outcome outcome = Store::execute(Module1::Koneksi(), s.insert, row);
    QVERIFY2(outcome.ok(), qPrintable(outcome.error.text()));
    // The table holds exactly this one row, so the value was not split, trimmed or doubled on the
    // way in.
    QCOMPARE(fixture->rows(table), QList<QStringList>{row});

    QVERIFY(!Module1::BukaKoneksi().isValid());
    QSqlQuery& rs = Module1::RsPos1();
    // An invalid error means success. rs then sits before its first row, which is why next() must
    // succeed before any value is read.
    QVERIFY(!Store::open(rs, s.lookup, {key}).isValid());
    QVERIFY(rs.next());
    for (int i = 0; i < columns; ++i)
        QCOMPARE(rs.value(i).toString(), row[i]);

    QVERIFY(!Module1::BukaKoneksi().isValid());
    // Every non-key column gets a trailing "!", so the later comparison proves the row was
    // rewritten and not left as it was inserted.
    QStringList update = rowOf(key, value + QStringLiteral("!"), columns);
    // The update binds the non-key values first and the key last. For TBL_SATPAM that is [v!, v!,
    // v!, key].
    QStringList bound = update.mid(1);
    bound.append(key);
    outcome = Store::execute(Module1::Koneksi(), s.update, bound);
    QVERIFY(outcome.ok());
    QCOMPARE(outcome.rowsAffected, 1);
    QCOMPARE(fixture->rows(table), QList<QStringList>{update});

    QVERIFY(!Module1::BukaKoneksi().isValid());
    outcome = Store::execute(Module1::Koneksi(), s.remove, {key});
    QCOMPARE(outcome.rowsAffected, 1);
    QCOMPARE(fixture->count(table), 0);
    // The other tables were never touched.
    QCOMPARE(fixture->count(QStringLiteral("TBL_SATPAM")) +
                 fixture->count(QStringLiteral("TBL_PETUGAS")) +
                 fixture->count(QStringLiteral("TBL_POS2")) +
                 fixture->count(QStringLiteral("TBL_POS3")) +
                 fixture->count(QStringLiteral("TBL_PESAN")),
             0);
}

void TestDataStore::duplicateKeyRefused() {
    QVERIFY(!Module1::BukaKoneksi().isValid());
    // Eight values fit both TBL_PETUGAS and TBL_POS2, which both have eight columns in
    // columnCount.
    const QStringList row = rowOf(QStringLiteral("P1"), QStringLiteral("x"), 8);
    QVERIFY(Store::execute(Module1::Koneksi(), Statements::Petugas.insert, row).ok());
    const Store::Outcome again =
        Store::execute(Module1::Koneksi(), Statements::Petugas.insert, row);
    QVERIFY(!again.ok());
    QVERIFY2(Store::isDuplicateKey(again.error),
             qPrintable(again.error.nativeErrorCode() + " " + again.error.databaseText()));
    // 1555 is SQLite's extended code for a failed primary key. It shows the refusal came from the
    // key and not from some other constraint.
    QCOMPARE(again.error.nativeErrorCode(), QStringLiteral("1555"));
    // The refused insert left the first row in place and added nothing.
    QCOMPARE(fixture->count(QStringLiteral("TBL_PETUGAS")), 1);
    // The same code in another table is another record.
    QVERIFY(Store::execute(Module1::Koneksi(), Statements::Pos2.insert, row).ok());
}

void TestDataStore::updateAndDeleteCountRows() {
    QVERIFY(!Module1::BukaKoneksi().isValid());
    // Four column values for TBL_PESAN, then the key "nobody", which matches no row.
    const Store::Outcome update =
        Store::execute(Module1::Koneksi(), Statements::Pesan.update,
                       {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                        QStringLiteral("d"), QStringLiteral("nobody")});
    QVERIFY(update.ok());
    // A statement that matches nothing still succeeds. Only rowsAffected of 0 tells the caller
    // that no record changed.
    QCOMPARE(update.rowsAffected, 0);
    const Store::Outcome remove =
        Store::execute(Module1::Koneksi(), Statements::Pesan.remove, {QStringLiteral("nobody")});
    QVERIFY(remove.ok());
    QCOMPARE(remove.rowsAffected, 0);
}

void TestDataStore::trailingBlankIsAnotherCode() {
    QVERIFY(!Module1::BukaKoneksi().isValid());
    QVERIFY(Store::execute(Module1::Koneksi(), Statements::Pos3.insert,
                           rowOf(QStringLiteral("A1"), QStringLiteral("v"), 8))
                .ok());
    // The second insert succeeds, so "A1 " is not treated as a duplicate of "A1".
    QVERIFY(Store::execute(Module1::Koneksi(), Statements::Pos3.insert,
                           rowOf(QStringLiteral("A1 "), QStringLiteral("w"), 8))
                .ok());
    QSqlQuery& rs = Module1::RsPos3();
    QVERIFY(!Store::open(rs, Statements::Pos3.lookup, {QStringLiteral("A1 ")}).isValid());
    QVERIFY(rs.next());
    QCOMPARE(rs.value(QStringLiteral("NamaTamu")).toString(), QStringLiteral("w"));
    // Exactly one row matched, so the lookup compares the key with its trailing blank included.
    QVERIFY(!rs.next());
}

void TestDataStore::missingFileReportedNotCreated() {
    // With the file gone, BukaKoneksi must report the engine's cannot-open code 14 instead of
    // creating an empty database at the path.
    QVERIFY(QFile::remove(fixture->path()));
    const QSqlError error = Module1::BukaKoneksi();
    QVERIFY(error.isValid());
    QCOMPARE(error.nativeErrorCode(), QStringLiteral("14"));
    QVERIFY(!error.databaseText().isEmpty());
    QVERIFY(!QFile::exists(fixture->path()));
    // The statement after a failed open is refused too, and still nothing is created.
    QVERIFY(
        !Store::execute(Module1::Koneksi(), Statements::Pesan.remove, {QStringLiteral("x")}).ok());
    QVERIFY(!QFile::exists(fixture->path()));
}

void TestDataStore::notADatabaseReported() {
    QFile file(fixture->path());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // 4096 bytes of 'x' carry no SQLite header, so the open must fail with code 26.
    file.write(QByteArray(4096, 'x'));
    file.close();
    const QSqlError error = Module1::BukaKoneksi();
    QVERIFY(error.isValid());
    QCOMPARE(error.nativeErrorCode(), QStringLiteral("26"));
    QVERIFY(error.databaseText().contains(QStringLiteral("not a database")));
}

void TestDataStore::lockedFileReportedAfterTimeout() {
    // A second, raw SQLite handle on the same file holds an exclusive transaction, so the
    // program's open cannot get the lock.
    sqlite3* holder = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(fixture->path()).constData(), &holder), SQLITE_OK);
    QCOMPARE(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The busy timeout is cut to 300 ms only around this one open. It is set back to 3000, and the
    // lock released, before any check can fail and leave the test early.
    Module1::setBusyTimeoutForTesting(300);
    QElapsedTimer timer;
    timer.start();
    const QSqlError error = Module1::BukaKoneksi();
    const qint64 waited = timer.elapsed();
    Module1::setBusyTimeoutForTesting(3000);
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    QVERIFY(error.isValid());
    QCOMPARE(error.nativeErrorCode(), QStringLiteral("5"));
    QVERIFY(error.databaseText().contains(QStringLiteral("locked")));
    // The bound is below the 300 ms timeout. A quicker failure would mean the open gave up without
    // waiting.
    QVERIFY2(waited >= 250, "the open must wait for the lock before giving up");
    // Once the lock is gone the file opens again.
    QVERIFY(!Module1::BukaKoneksi().isValid());
}

void TestDataStore::bukaKoneksiReplacesEverything() {
    QVERIFY(!Module1::BukaKoneksi().isValid());
    // rs is left active with a lookup, so the second BukaKoneksi can be shown to reset it.
    QSqlQuery& rs = Module1::RsSatpam();
    QVERIFY(!Store::open(rs, Statements::Satpam.lookup, {QStringLiteral("x")}).isValid());
    QVERIFY(rs.isActive());
    QVERIFY(!Module1::BukaKoneksi().isValid());
    QVERIFY(Module1::Koneksi().isOpen());
    // Reopening keeps a single connection registered as "Koneksi" instead of adding another under
    // the same name.
    QCOMPARE(QSqlDatabase::connectionNames().count(QStringLiteral("Koneksi")), 1);
    // All five shared queries, not only the one used above, come back inactive with no statement
    // text.
    for (QSqlQuery* q : {&Module1::RsSatpam(), &Module1::RsPesan(), &Module1::RsPos1(),
                         &Module1::RsPos2(), &Module1::RsPos3()}) {
        QVERIFY(!q->isActive());
        QVERIFY(q->lastQuery().isEmpty());
    }
}

// A save is reported only once it is on disk: every connection the routine opens, the
// program's own and the further ones, commits with a full sync.
void TestDataStore::everyConnectionSyncsInFull() {
    const QString further = QStringLiteral("further");
    auto synchronous = [](const QSqlDatabase& db) {
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("PRAGMA synchronous")) || !query.next())
            return -1;
        return query.value(0).toInt();
    };
    constexpr int Full = 2;
    // The check runs on two opens in a row, so the setting also holds after a reopen.
    for (int i = 0; i < 2; ++i) {
        QVERIFY(!Module1::BukaKoneksi().isValid());
        QCOMPARE(synchronous(Module1::Koneksi()), Full);
    }
    // The further connection is opened, checked, then closed and removed, so its name is free
    // again for later tests.
    QVERIFY(!Module1::openConnection(further).isValid());
    QCOMPARE(synchronous(QSqlDatabase::database(further, false)), Full);
    QSqlDatabase::database(further, false).close();
    QSqlDatabase::removeDatabase(further);
}

void TestDataStore::twoLookupsInARow() {
    // The row is written through the fixture and not through Store, so the lookups read data they
    // did not write themselves.
    fixture->exec(QStringLiteral("INSERT INTO TBL_PESAN VALUES ('N1','a','b','c','GAGAL')"));
    // The second round reopens, which resets the shared query, and the same lookup must still find
    // the row.
    for (int i = 0; i < 2; ++i) {
        QVERIFY(!Module1::BukaKoneksi().isValid());
        QSqlQuery& rs = Module1::RsPesan();
        QVERIFY(!Store::open(rs, Statements::Pesan.lookup, {QStringLiteral("N1")}).isValid());
        QVERIFY(rs.next());
        QCOMPARE(rs.value(QStringLiteral("Status")).toString(), QStringLiteral("GAGAL"));
    }
}

void TestDataStore::passwordHashes() {
    const QString hash = Password::hash(QStringLiteral("rahasia ñ"));
    // The stored string is in argon2id's encoded form and holds no trace of the password's text.
    QVERIFY(hash.startsWith(QStringLiteral("$argon2id$")));
    QVERIFY(!hash.contains(QStringLiteral("rahasia")));
    QVERIFY(Password::check(hash, QStringLiteral("rahasia ñ")));
    // These differ only in ñ against n, so the check compares the exact characters.
    QVERIFY(!Password::check(hash, QStringLiteral("rahasia n")));
    QVERIFY(!Password::check(hash, QString()));
    // A value that is not a hash (a password kept in the clear by another program) never
    // matches, not even itself.
    QVERIFY(!Password::check(QStringLiteral("rahasia"), QStringLiteral("rahasia")));
    QVERIFY(!Password::check(QString(), QString()));
    // The same password hashed twice gives two different strings. A stored value therefore cannot
    // be matched by hashing again and comparing; only check() can verify it.
    QVERIFY(Password::hash(QStringLiteral("a")) != Password::hash(QStringLiteral("a")));
}

QTEST_GUILESS_MAIN(TestDataStore)
#include "tst_datastore.moc"
