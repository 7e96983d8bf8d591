// The admin tool: creating the database and adding guards.
#include "support/fixture.h"

#include "admin.h"
#include "data/password.h"

#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <sys/stat.h>

namespace {

// The tool is looked up through JAGAWISMA_BIN_DIR; if that variable is unset the path becomes
// "/jagawisma-admin", the start fails, waitForFinished returns false and runAdmin stops the whole
// test binary with qFatal.
QString adminProgram() {
    return qEnvironmentVariable("JAGAWISMA_BIN_DIR") + QStringLiteral("/jagawisma-admin");
}

// Exit code plus everything the tool wrote to standard output and standard error, each decoded
// with the local 8-bit codec.
struct Run {
    int status;
    QString out, err;
};

// The environment with only the given locale variables set: the tool's language follows them.
QProcessEnvironment localeEnvironment(const QStringList& settings) {
    // Starts from the test's own environment and then drops the four variables that choose a
    // language, so the locale of whoever runs the tests cannot change the messages compared below.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        env.remove(QString::fromLatin1(name));
    // Each setting is "NAME=value"; section(…, 1) keeps everything after the first '=', so a value
    // that itself holds '=' stays whole. Example: "LANG=en_US.UTF-8" sets LANG to en_US.UTF-8.
    for (const QString& setting : settings)
        env.insert(setting.section('=', 0, 0), setting.section('=', 1));
    return env;
}

Run runAdmin(const QStringList& args, const QByteArray& input = {},
             const QStringList& locale = {}) {
    QProcess process;
    process.setProcessEnvironment(localeEnvironment(locale));
    process.start(adminProgram(), args);
    // The input is written and the channel closed before waiting, so the tool reads its password
    // line and then end of input instead of blocking; an empty input reaches the tool as no line
    // at all.
    process.write(input);
    process.closeWriteChannel();
    // A hang past 30 seconds aborts the whole binary through qFatal instead of failing just one
    // case.
    if (!process.waitForFinished(30000))
        qFatal("jagawisma-admin did not finish");
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

} // namespace

class TestAdmin : public QObject {
    Q_OBJECT

private slots:
    void initCreatesTablesPrivately();
    void initRefusesExistingFile();
    void addGuardStoresHash();
    void failuresExitNonZero_data();
    void failuresExitNonZero();
    void helpDocumentsCommands();
};

void TestAdmin::initCreatesTablesPrivately() {
    QTemporaryDir dir;
    const QString path = dir.filePath("DBJgws.mdb");
    const Run run = runAdmin({"init", "--db", path});
    QCOMPARE(run.status, 0);
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
    // Masking with 0777 keeps only the permission bits, so 0600 means the owner may read and write
    // and neither group nor others have any access.
    QCOMPARE(info.st_mode & 0777, 0600u);

    // Column names in declaration order for each table; TBL_PETUGAS, TBL_POS2 and TBL_POS3 share
    // one layout.
    const QMap<QString, QStringList> expected{
        {"TBL_SATPAM", {"KodeSatpam", "NamaSatpam", "PasswordSatpam", "LevelSatpam"}},
        {"TBL_PETUGAS",
         {"KodePos", "NamaTamu", "Alamat", "Tujuan", "Keterangan", "Waktu", "JumlahTamu", "Zona"}},
        {"TBL_POS2",
         {"KodePos", "NamaTamu", "Alamat", "Tujuan", "Keterangan", "Waktu", "JumlahTamu", "Zona"}},
        {"TBL_POS3",
         {"KodePos", "NamaTamu", "Alamat", "Tujuan", "Keterangan", "Waktu", "JumlahTamu", "Zona"}},
        {"TBL_PESAN", {"KodePesan", "NamaPetugas", "Pesan", "NoTelp", "Status"}},
    };
    {
        // A named connection keeps the default connection untouched; removeDatabase comes after
        // the block so that no QSqlDatabase copy is still alive when the connection is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "check");
        db.setDatabaseName(path);
        QVERIFY(db.open());
        // The five tables, the row counts the engine keeps for them and the journal, nothing
        // else.
        QStringList tables = db.tables();
        // Both lists are sorted, so the comparison does not depend on the order in which
        // db.tables() reports them.
        tables.sort();
        QStringList wanted = expected.keys();
        wanted << "TBL_JUMLAH"
               << "TBL_JURNAL"
               << "sqlite_sequence";
        wanted.sort();
        QCOMPARE(tables, wanted);
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(it.key())));
            QStringList columns;
            while (q.next()) {
                columns << q.value("name").toString();
                QCOMPARE(q.value("type").toString(), QStringLiteral("TEXT"));
                // pk is 1 for the first key column and 0 for columns outside the key; columns has
                // just been appended to, so size() == 1 marks the first column, which alone must
                // be the key (KodeSatpam for TBL_SATPAM).
                QCOMPARE(q.value("pk").toInt(), columns.size() == 1 ? 1 : 0);
            }
            QCOMPARE(columns, it.value());
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("check");
}

// The file exists beforehand with known bytes; init must exit with status 1 and leave those bytes
// exactly as they were, checked by reading them back.
void TestAdmin::initRefusesExistingFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath("DBJgws.mdb");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("keep me");
    file.close();
    const Run run = runAdmin({"init", "--db", path});
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains("sudah ada"), qPrintable(run.err));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("keep me"));
}

void TestAdmin::addGuardStoresHash() {
    DatabaseFixture fixture;
    const Run run = runAdmin({"add-guard", "--code", "S01", "--name", "Budi Santoso", "--level",
                              "ADMIN", "--db", fixture.path()},
                             "rahasia 123\n");
    QCOMPARE(run.status, 0);
    // Neither output stream may echo the password.
    QVERIFY(!run.out.contains("rahasia") && !run.err.contains("rahasia"));
    const QList<QStringList> rows = fixture.rows("TBL_SATPAM");
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0][0], QStringLiteral("S01"));
    QCOMPARE(rows[0][1], QStringLiteral("Budi Santoso"));
    QCOMPARE(rows[0][3], QStringLiteral("ADMIN"));
    // Column 2 holds something Password::check accepts for the exact text: the changed digit is
    // refused and so is the text with "\n", which shows that only the line end was stripped while
    // the inner space was kept.
    QVERIFY(!rows[0][2].contains("rahasia"));
    QVERIFY(Password::check(rows[0][2], "rahasia 123"));
    QVERIFY(!Password::check(rows[0][2], "rahasia 124"));
    QVERIFY(!Password::check(rows[0][2], "rahasia 123\n"));
}

// Each row gives arguments, standard input, the expected exit status and a fragment of standard
// error. Here status 1 goes with what the tool finds while acting (code taken, no or empty
// password, empty name) and status 2 with wrong use of the command line.
void TestAdmin::failuresExitNonZero_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("says");
    const QStringList guard{"add-guard", "--code", "S01", "--name", "Budi", "--level", "USER"};
    QTest::newRow("code taken") << guard << QByteArray("pw\n") << 1 << "sudah dipakai";
    QTest::newRow("empty password") << guard << QByteArray("\n") << 1 << "kata sandi";
    // An empty QByteArray closes standard input with nothing written, unlike the row above, which
    // sends an empty line.
    QTest::newRow("no password") << guard << QByteArray() << 1 << "kata sandi";
    QTest::newRow("empty name") << QStringList{"add-guard", "--code",  "S02", "--name",
                                               "",          "--level", "USER"}
                                << QByteArray("pw\n") << 1 << "kosong";
    QTest::newRow("missing level") << QStringList{"add-guard", "--code", "S02", "--name", "B"}
                                   << QByteArray("pw\n") << 2 << "--level";
    QTest::newRow("unknown command")
        << QStringList{"frobnicate"} << QByteArray() << 2 << "perintah tidak dikenal";
    QTest::newRow("unknown option")
        << QStringList{"init", "--force", "x"} << QByteArray() << 2 << "opsi tidak dikenal";
}

void TestAdmin::failuresExitNonZero() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(int, status);
    QFETCH(QString, says);
    DatabaseFixture fixture;
    // S01 is taken beforehand, so the "code taken" row collides with it, and the count of 1 at the
    // end shows that no row added a guard.
    fixture.addGuard("S01", "Ani", "ADMIN", "pw");
    // --db is appended after the row's arguments, so every row, even the unknown command, names
    // the fixture's file.
    const Run run = runAdmin(args + QStringList{"--db", fixture.path()}, input);
    QCOMPARE(run.status, status);
    QVERIFY2(run.err.contains(says), qPrintable(run.err));
    QCOMPARE(fixture.count("TBL_SATPAM"), 1);

    // Without the file nothing is added and nothing is created.
    QTemporaryDir dir;
    const QString missing = dir.filePath("DBJgws.mdb");
    // Independent of the row: a path in a fresh empty folder, which add-guard must report as
    // missing with status 1 and must not create.
    const Run none = runAdmin(
        {"add-guard", "--code", "S9", "--name", "N", "--level", "USER", "--db", missing}, "pw\n");
    QCOMPARE(none.status, 1);
    QVERIFY2(none.err.contains("tidak ada"), qPrintable(none.err));
    QVERIFY(!QFileInfo::exists(missing));
}

void TestAdmin::helpDocumentsCommands() {
    const Run run = runAdmin({"--help"});
    QCOMPARE(run.status, 0);
    for (const char* word : {"init", "add-guard"})
        QVERIFY2(run.out.contains(QStringLiteral("\n  %1 ").arg(word)), word);
    for (const char* word : {"--code", "--name", "--level", "--db"}) {
        // add-guard's help is fetched once per option, four runs in all, and each run must list
        // that option in the same indented form.
        const Run help = runAdmin({"add-guard", "--help"});
        QCOMPARE(help.status, 0);
        QVERIFY2(help.out.contains(QStringLiteral("\n  %1 ").arg(word)), word);
    }
}

QTEST_GUILESS_MAIN(TestAdmin)
#include "tst_admin.moc"
