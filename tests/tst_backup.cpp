// Copies of the database: backup while another program saves, check on damaged files,
// restore (also under a running program), the daily copy at sign-in, and full disks.
#include "support/faults.h"
#include "support/fixture.h"
#include "support/modal.h"

#include "admin.h"
#include "app/formmenuutama.h"
#include "backupcommands.h"
#include "data/backup.h"
#include "data/integritycheck.h"
#include "data/journal.h"
#include "data/module1.h"
#include "data/password.h"
#include "data/statements.h"
#include "data/store.h"
#include "shell/dailybackup.h"
#include "signin/formlogin.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QtTest>

#include <pty.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Builds the path of the admin tool from the JAGAWISMA_BIN_DIR environment variable. If the
// variable is unset, the path is just "/jagawisma-admin".
QString adminProgram() {
    return qEnvironmentVariable("JAGAWISMA_BIN_DIR") + QStringLiteral("/jagawisma-admin");
}

// Outcome of one run of the admin tool: the exit status and everything it printed on each stream.
struct Run {
    // The process's exit code when it ended normally, or -1 when it crashed or was killed, so a
    // crash never compares equal to 0 or 1.
    int status;
    QString out, err;
};

// Starts the admin tool with the given arguments, waits for it and collects its status and both
// output streams.
Run runAdmin(const QStringList& args) {
    QProcess process;
    process.start(adminProgram(), args);
    // Closing its input at once means any read of standard input by the tool sees end of input
    // instead of waiting for a person.
    process.closeWriteChannel();
    // After two minutes without an end the whole test program stops, because qFatal aborts rather
    // than failing one test.
    if (!process.waitForFinished(120000))
        qFatal("jagawisma-admin did not finish");
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

// SHA-256 of a file's whole content, used to prove a file was not touched. A file that cannot be
// opened yields the fixed text "missing", so two missing files compare equal and a missing file
// never equals a real one.
QByteArray digest(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "missing";
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Only the permission bits of a file. For example, a regular file with st_mode 0100600 gives 0600.
// Returns 0 when stat fails, which never equals 0600.
unsigned mode(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode & 0777;
}

// One visitor row of eight fields: the key, a name of "Tamu " plus the key, and a note of noteSize
// copies of 'x'. With key "V3" and noteSize 10 the name is "Tamu V3" and the note is "xxxxxxxxxx".
QStringList visitor(const QString& key, int noteSize = 40) {
    return {key,      QStringLiteral("Tamu ") + key,  QStringLiteral("Alamat"),
            "Tujuan", QString(noteSize, QChar(u'x')), QStringLiteral("08:00"),
            "1",      QStringLiteral("ZONA MERAH")};
}

// Rows written as the program writes them: each with its journal entry, all in one
// transaction, so that the file is whole and its journal agrees with its tables.
void insertJournaled(const DatabaseFixture& fixture, const QString& table, Sql insert,
                     const QList<QStringList>& rows) {
    {
        // openConnection reports failure as a valid QSqlError, so an invalid one means the named
        // connection "fill" is open.
        QVERIFY(!Module1::openConnection("fill", fixture.path()).isValid());
        QSqlDatabase db = QSqlDatabase::database("fill", false);
        // Every insert and its journal entry go between BeginWrite and CommitWrite. A later check
        // then sees the tables and the journal change together.
        QVERIFY(Store::execute(db, Journal::BeginWrite, {}).ok());
        Journal::Appender journal(db);
        // The journal head is read before any entry is appended, as the appender is used here.
        QVERIFY(!journal.readHead().isValid());
        for (const QStringList& row : rows) {
            const Store::Outcome outcome = Store::execute(db, insert, row);
            QVERIFY2(outcome.ok(), qPrintable(outcome.error.text()));
            Journal::Entry entry;
            entry.guard = QStringLiteral("S01");
            entry.action = Journal::Action::Insert;
            entry.table = table;
            entry.key = row.first();
            // Fills the entry's after-state from the row as it now stands in the table, so the
            // journal records exactly what was stored.
            QVERIFY(!Journal::rowState(db, table, entry.key, entry.after).isValid());
            QVERIFY(!journal.append(entry).isValid());
        }
        QVERIFY(Store::execute(db, Journal::CommitWrite, {}).ok());
        // The inner block ends here so that the QSqlDatabase handle is gone before removeDatabase.
        // Qt warns and keeps the connection if a handle to it still exists.
        db.close();
    }
    QSqlDatabase::removeDatabase("fill");
}

// Rows enough to span many pages, so that damage lands on data.
void fillVisitors(const DatabaseFixture& fixture, int rows, int noteSize) {
    // Keys run V0, V1, … up to rows-1. With 300 rows and notes of 300 characters the file grows
    // past 20 pages of 4096 bytes, which checkFindsDamage relies on.
    QList<QStringList> visitors;
    for (int i = 0; i < rows; ++i)
        visitors << visitor(QStringLiteral("V%1").arg(i), noteSize);
    insertJournaled(fixture, QStringLiteral("TBL_PETUGAS"), Statements::Petugas.insert, visitors);
}

// First field of each row, in row order. An empty row gives an empty key rather than failing.
QStringList keysOf(const QList<QStringList>& rows) {
    QStringList keys;
    for (const QStringList& row : rows)
        keys << row.value(0);
    return keys;
}

// Everything a check reports, as one text.
QString findings(const IntegrityCheck::Report& report) {
    // Faults come first and warnings after, one per line, so a single contains() can look for a
    // finding of either kind.
    return (report.faults + report.warnings).join('\n');
}

// Signs in through the real dialog, as the guard does.
void signIn(FormMenuUtama& w, const QString& code, const QString& password) {
    // The dialog opened by the login action is modal, so the typing must run from inside its event
    // loop. The zero-delay timer queued before the trigger does that.
    bool ran = false;
    QTimer::singleShot(0, &w, [&] {
        const ClosesModalOnExit closesDialog;
        auto* dialog = w.findChild<FormLogin*>();
        QVERIFY(dialog);
        typeInto(child<QLineEdit>(dialog, "Text1"), code);
        typeInto(child<QLineEdit>(dialog, "Text2"), password);
        click(child<QPushButton>(dialog, "Command1"));
        ran = true;
    });
    // trigger() blocks until the modal dialog is closed, so by the next line the lambda has run if
    // the dialog appeared at all.
    child<QAction>(&w, "MnLogin")->trigger();
    QVERIFY(ran);
    // A disabled login action is the sign that the sign-in succeeded.
    QVERIFY(!child<QAction>(&w, "MnLogin")->isEnabled());
    // Signing out again leaves the login action enabled, so the next call can trigger it. On a
    // disabled action trigger() does nothing and `ran` would stay false.
    child<QAction>(&w, "MnLogout")->trigger();
}

// Only the dated daily copies, sorted by name. Because the date is written year-month-day, name
// order is date order. Pre-restore copies and any other files are left out.
QStringList dailyFiles(const QString& folder) {
    return QDir(folder)
        .entryList(QDir::Files, QDir::Name)
        .filter(QRegularExpression(QStringLiteral("^DBJgws-\\d{4}-\\d\\d-\\d\\d\\.mdb$")));
}

} // namespace

class TestBackup : public QObject {
    Q_OBJECT

private slots:
    void backupDuringConcurrentSaves();
    void backupRefusesWhatItCannotDo_data();
    void backupRefusesWhatItCannotDo();
    void checkFindsDamage_data();
    void checkFindsDamage();
    void restoreRoundTripWhileProgramOpen();
    void restoreLeavesNoStaleLog();
    void restoreNeedsConfirmation_data();
    void restoreNeedsConfirmation();
    void fullDiskLeavesNothingBehind_data();
    void fullDiskLeavesNothingBehind();
    void dailyBackupOncePerDayKeepsThirty();
    void dailyBackupFailureToldOnce();
    void dailyBackupKeepsAnotherToolsTables();
};

// A helper process keeps saving rows while the admin tool copies the database. Each copy must be
// whole and must hold every save acknowledged before it began.
void TestBackup::backupDuringConcurrentSaves() {
    DatabaseFixture fixture;
    QVERIFY(fixture.ok());
    QProcess saver;
    // The helper prints one line per save it has made. Those lines are collected as the
    // acknowledged keys.
    saver.start(helperProgram(), {QStringLiteral("save"), fixture.directory(), "1", "7"});
    QVERIFY(saver.waitForStarted(10000));
    QStringList acknowledged;
    auto readAcknowledged = [&] {
        while (saver.canReadLine())
            acknowledged << QString::fromLatin1(saver.readLine().trimmed());
    };
    // Four copies are taken, each after at least 15 further acknowledgements.
    for (int round = 0; round < 4; ++round) {
        // Some saves acknowledged before each copy begins.
        const qsizetype wanted = acknowledged.size() + 15;
        while (acknowledged.size() < wanted) {
            // A helper that ended early would otherwise leave this loop waiting forever. Its error
            // output is shown as the reason.
            QVERIFY2(saver.state() == QProcess::Running, saver.readAllStandardError().constData());
            // Waits up to two seconds for more lines. The loop then checks again that the helper
            // still runs.
            saver.waitForReadyRead(2000);
            readAcknowledged();
        }
        // Only saves acknowledged before the copy starts are required in it. Later ones may or may
        // not be there.
        const QStringList before = acknowledged;
        const QString dest = fixture.directory() + QStringLiteral("/copy%1.mdb").arg(round);
        const Run run = runAdmin({"backup", "--db", fixture.path(), dest});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QVERIFY(run.out.contains(QStringLiteral("TBL_PETUGAS: ")));
        QCOMPARE(integrityCheck(dest), QStringLiteral("ok"));
        // The copy is readable by its owner only.
        QCOMPARE(mode(dest), 0600u);
        const IntegrityCheck::Report report = IntegrityCheck::check(dest);
        QVERIFY2(report.allWell(), qPrintable(findings(report)));
        // Every row whole: the note is one letter repeated, the name matches the key.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "copy");
        db.setDatabaseName(dest);
        QVERIFY(db.open());
        QSet<QString> keys;
        {
            QSqlQuery query(db);
            QVERIFY(query.exec("SELECT KodePos, NamaTamu, Keterangan FROM TBL_PETUGAS"));
            while (query.next()) {
                const QString key = query.value(0).toString();
                keys.insert(key);
                // A name that does not match its key would show a row mixed from two saves.
                QCOMPARE(query.value(1).toString(), QStringLiteral("Tamu ") + key.mid(1));
                const QString note = query.value(2).toString();
                QVERIFY(!note.isEmpty());
                // A note is whole only if every character equals the first. A row copied in the
                // middle of a write would mix characters.
                QCOMPARE(note, QString(note.size(), note.at(0)));
            }
        }
        db.close();
        // The handle is cleared before removeDatabase so that Qt can drop the connection without
        // warning.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase("copy");
        // Each acknowledged key must appear in the copy.
        for (const QString& key : before)
            QVERIFY2(keys.contains(key), qPrintable(key + " acknowledged before the copy"));
        // The copy printed the number of rows it holds.
        QVERIFY2(run.out.contains(QStringLiteral("TBL_PETUGAS: %1 baris").arg(keys.size())),
                 qPrintable(run.out));
    }
    saver.kill();
    saver.waitForFinished();
}

void TestBackup::backupRefusesWhatItCannotDo_data() {
    // An empty source means the fixture's own database. Otherwise the name is taken inside the
    // fixture's folder; "hilang.mdb" is never created there.
    QTest::addColumn<QString>("source"); // relative to the fixture's folder; "" the database
    QTest::addColumn<QString>("dest");
    QTest::addColumn<QString>("reason");
    QTest::newRow("existing file") << ""
                                   << "DBJgws.mdb"
                                   << "sudah ada";
    QTest::newRow("folder missing") << ""
                                    << "tidak/ada/copy.mdb"
                                    << "tidak dapat menulis";
    QTest::newRow("no source") << "hilang.mdb"
                               << "copy.mdb"
                               << "tidak ada";
    QTest::newRow("source not a database") << "teks.txt"
                                           << "copy.mdb"
                                           << "bukan basis data";
}

// Each refused backup exits with 1, names its reason on the error stream, leaves the database
// unchanged and adds or removes no file.
void TestBackup::backupRefusesWhatItCannotDo() {
    QFETCH(QString, source);
    QFETCH(QString, dest);
    QFETCH(QString, reason);
    DatabaseFixture fixture;
    fillVisitors(fixture, 10, 10);
    // An 8 KiB text file of 'k' bytes that exists but is not a database, for the "source not a
    // database" row.
    QFile text(fixture.directory() + "/teks.txt");
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(8192, 'k'));
    text.close();
    const QString from = source.isEmpty() ? fixture.path() : fixture.directory() + '/' + source;
    const QByteArray original = digest(fixture.path());
    // Hidden files are listed too, so a temporary file left by a failed copy would show up in the
    // comparison.
    const QStringList filesBefore = QDir(fixture.directory()).entryList(QDir::Files | QDir::Hidden);
    const Run run = runAdmin({"backup", "--db", from, fixture.directory() + '/' + dest});
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains(reason), qPrintable(run.err));
    QCOMPARE(digest(fixture.path()), original);
    QCOMPARE(QDir(fixture.directory()).entryList(QDir::Files | QDir::Hidden), filesBefore);
}

void TestBackup::checkFindsDamage_data() {
    // Either a keyword handled in checkFindsDamage, "none", or SQL statements separated by "; "
    // that are run in order.
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("finding"); // empty: all well
    // Expected value of report.sound(). Only the undamaged row is sound, including the rows whose
    // findings are only in the journal.
    QTest::addColumn<bool>("sound");      // may be restored
    QTest::newRow("sound") << "none"
                           << "" << true;
    QTest::newRow("truncated") << "truncate"
                               << "keutuhan" << false;
    QTest::newRow("page of junk") << "junk"
                                  << "keutuhan" << false;
    QTest::newRow("trigger dropped") << "DROP TRIGGER TBL_POS2_KURANG"
                                     << "pemicu TBL_POS2_KURANG" << false;
    // 300 is the row count that fillVisitors puts into TBL_PETUGAS in checkFindsDamage.
    QTest::newRow("row count wrong")
        << "UPDATE TBL_JUMLAH SET JumlahBaris = 7 WHERE NamaTabel = 'TBL_PETUGAS'"
        << "TBL_JUMLAH mencatat 7 baris untuk TBL_PETUGAS, tabel berisi 300" << false;
    QTest::newRow("column missing") << "ALTER TABLE TBL_PESAN DROP COLUMN NoTelp"
                                    << "tabel TBL_PESAN: kolom NoTelp tidak ada" << false;
    QTest::newRow("columns swapped")
        << "ALTER TABLE TBL_SATPAM RENAME COLUMN NamaSatpam TO Tmp; "
           "ALTER TABLE TBL_SATPAM RENAME COLUMN PasswordSatpam TO NamaSatpam; "
           "ALTER TABLE TBL_SATPAM RENAME COLUMN Tmp TO PasswordSatpam"
        << "tabel TBL_SATPAM: kolom ke-2 seharusnya NamaSatpam, ternyata PasswordSatpam" << false;
    QTest::newRow("table missing") << "DROP TABLE TBL_POS3"
                                   << "tabel TBL_POS3 tidak ada" << false;
    QTest::newRow("not a database") << "text"
                                    << "bukan basis data SQLite" << false;
    QTest::newRow("empty file") << "empty"
                                << "kosong" << false;
    QTest::newRow("another program's file") << "other"
                                            << "tabel TBL_SATPAM tidak ada" << false;
    // A password put in the clear from outside the program: nobody can sign in with it, and
    // the journal says the stored password is not the one it recorded.
    QTest::newRow("plain password")
        << "UPDATE TBL_SATPAM SET PasswordSatpam = 'rahasia' WHERE KodeSatpam = 'S02'"
        << "jurnal: TBL_SATPAM row 'S02' differs" << false;
    QTest::newRow("visitor edited outside the program")
        << "UPDATE TBL_PETUGAS SET NamaTamu = 'Orang lain' WHERE KodePos = 'V7'"
        << "jurnal: TBL_PETUGAS row 'V7'" << false;
    QTest::newRow("journal entry changed")
        << "DROP TRIGGER TBL_JURNAL_TETAP; "
           "UPDATE TBL_JURNAL SET Satpam = 'S99' WHERE Urutan = 3"
        << "jurnal: rantai putus pada entri 3" << false;
}

// The same damaged file goes through the check in-process, the check command and a refused or
// accepted restore.
void TestBackup::checkFindsDamage() {
    QFETCH(QString, damage);
    QFETCH(QString, finding);
    QFETCH(bool, sound);
    DatabaseFixture fixture;
    fixture.addGuard("S01", "Andi", "ADMIN", "rahasia");
    fixture.addGuard("S02", "Wati", "USER", "rahasia");
    // 300 rows with 300-character notes make the file larger than 20 pages, as the next check
    // asserts.
    fillVisitors(fixture, 300, 300);
    const QString path = fixture.path();
    const qint64 size = QFileInfo(path).size();
    // A file this large means the half-size truncation and the junk page at offset 8 × 4096 =
    // 32768 both fall inside the data.
    QVERIFY(size > 20 * 4096);
    if (damage == "truncate") {
        // Cuts the file to half its size, so the later pages it refers to are gone.
        QVERIFY(QFile::resize(path, size / 2));
    } else if (damage == "junk") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(8 * 4096));
        QByteArray junk(4096, '\0');
        for (int i = 0; i < junk.size(); ++i)
            junk[i] = char((i * 131 + 7) & 0xff);
        file.write(junk);
    } else if (damage == "text" || damage == "empty") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        if (damage == "text")
            file.write("KodeSatpam;NamaSatpam\nS01;Andi\n");
    } else if (damage == "other") {
        // Replaces the database with a valid SQLite file that has only an unrelated table, so none
        // of the program's tables are present.
        QFile::remove(path);
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "other");
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery(db).exec("CREATE TABLE pelanggan (id INTEGER PRIMARY KEY, nama TEXT)");
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase("other");
    } else if (damage != "none") {
        // Statements run one by one in order. The column swap needs its three renames in sequence
        // through the Tmp name.
        for (const QString& statement : damage.split(QStringLiteral("; ")))
            fixture.exec(statement);
    }

    const IntegrityCheck::Report report = IntegrityCheck::check(path);
    // sound() decides whether a restore may use the file. allWell() further down also requires no
    // warnings.
    QCOMPARE(report.sound(), sound);
    // Whoever put a password in the clear is told why that guard cannot sign in.
    if (damage.contains("PasswordSatpam = 'rahasia'"))
        QVERIFY2(report.warnings.join("\n").contains(
                     "penjaga S02: kata sandi tersimpan bukan hash argon2id"),
                 qPrintable(findings(report)));
    // An empty finding means neither faults nor warnings. Otherwise the expected text must appear
    // among them.
    if (finding.isEmpty())
        QVERIFY2(report.allWell(), qPrintable(findings(report)));
    else
        QVERIFY2(findings(report).contains(finding), qPrintable(findings(report)));

    // The admin tool says the same, one line each, and fails unless all is well.
    const QByteArray before = digest(path);
    const Run check = runAdmin({"check", "--db", path});
    // The check command exits 0 only when nothing is found, so every damaged row expects 1.
    QCOMPARE(check.status, finding.isEmpty() ? 0 : 1);
    // For the sound row the expected text is empty, and contains("") is always true.
    QVERIFY2(check.out.contains(finding), qPrintable(check.out));
    QCOMPARE(digest(path), before); // the check changes nothing

    // Restoring from it is refused unless it is sound; the target stays as it was.
    QTemporaryDir other;
    // A separate database holding only guard T01, so an accepted restore shows up as S01 and S02
    // replacing T01.
    DatabaseFixture target;
    target.addGuard("T01", "Tono", "ADMIN", "lain");
    const QByteArray targetBefore = digest(target.path());
    const Run restore = runAdmin({"restore", path, "--db", target.path(), "--yes"});
    QCOMPARE(restore.status, sound ? 0 : 1);
    if (!sound) {
        QVERIFY2(restore.err.contains(finding), qPrintable(restore.err));
        QCOMPARE(digest(target.path()), targetBefore);
        // A refused restore leaves no folder of copies beside the target, so it kept no
        // pre-restore file either.
        QVERIFY(!QFileInfo::exists(Backup::folderBeside(target.path())));
    } else {
        QCOMPARE(keysOf(target.rows("TBL_SATPAM")), QStringList({"S01", "S02"}));
    }
}

// A damaged file whose write-ahead log still lies beside it, held there by a program that
// has the file open: the engine cannot read the file, so the restore puts a whole new file
// in its place. The old log must not stay beside it: the next opening would read the old
// file's changes into the restored one and ruin it. The log is kept with the old file.
void TestBackup::restoreLeavesNoStaleLog() {
    // A raw SQLite connection keeps changes only in the write-ahead log. The file is then
    // overwritten while that connection stays open.
    DatabaseFixture fixture;
    fillVisitors(fixture, 5, 20);
    const QString copy = fixture.directory() + "/salinan.mdb";
    // The copy is taken before the log-only changes, so the restored rows must equal
    // visitorsAtCopy.
    const Backup::Result made = Backup::copy(fixture.path(), copy);
    QVERIFY2(made.ok(), qPrintable(made.error));
    const QList<QStringList> visitorsAtCopy = fixture.rows("TBL_PETUGAS");

    // Saves that are only in the log, which a connection of the program holds open.
    sqlite3* db = nullptr;
    {
        QCOMPARE(sqlite3_open_v2(QFile::encodeName(fixture.path()).constData(), &db,
                                 SQLITE_OPEN_READWRITE, nullptr),
                 SQLITE_OK);
        // Without this, closing the connection would checkpoint the log into the file and the log
        // would disappear.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        QCOMPARE(sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr),
                 SQLITE_OK);
        // Both changes live only in the -wal file until a checkpoint. The restore must not let
        // them reach the restored file.
        for (const char* statement : {"UPDATE TBL_PETUGAS SET NamaTamu = 'DARI LOG LAMA'",
                                      "DELETE FROM TBL_PETUGAS WHERE rowid = 1"})
            QCOMPARE(sqlite3_exec(db, statement, nullptr, nullptr, nullptr), SQLITE_OK);
    }
    // Closes the raw connection when the test ends, also when a QVERIFY returns early.
    struct Closer {
        sqlite3* db;
        ~Closer() { sqlite3_close(db); }
    } closer{db};
    // The log holds data at this point, so a stale log would be there to be replayed.
    QVERIFY(QFileInfo(fixture.path() + "-wal").size() > 0);
    // Then the file itself is overwritten with something else, by another process: a close
    // of the file in this one would drop the locks the open connection holds on it.
    QCOMPARE(QProcess::execute("sh", {"-c",
                                      "yes 'bukan basis data' | head -c $(stat -c %s \"$0\") "
                                      "| dd of=\"$0\" conv=notrunc status=none",
                                      fixture.path()}),
             0);
    // integrityCheck on the overwritten file must report it as not a database, so the restore has
    // to replace the file rather than read it.
    QCOMPARE(integrityCheck(fixture.path()).contains("not a database"), true);

    const Run run = runAdmin({"restore", copy, "--db", fixture.path(), "--yes"});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    // Neither the log nor the shared-memory index is left beside the restored file.
    QVERIFY(!QFile::exists(fixture.path() + "-wal"));
    QVERIFY(!QFile::exists(fixture.path() + "-shm"));
    QCOMPARE(fixture.rows("TBL_PETUGAS"), visitorsAtCopy);
    QCOMPARE(integrityCheck(fixture.path()), QStringLiteral("ok"));
    // The old log is kept beside the pre-restore copy under the same name plus "-wal". Exactly one
    // such file exists.
    const QStringList kept = QDir(Backup::folderBeside(fixture.path()))
                                 .entryList(QDir::Files)
                                 .filter(QRegularExpression("^DBJgws-sebelum-pulih-.*\\.mdb-wal$"));
    QCOMPARE(kept.size(), 1);
}

// The program's own connections stay open across a restore from the admin tool and must see the
// restored data without reopening.
void TestBackup::restoreRoundTripWhileProgramOpen() {
    DatabaseFixture fixture;
    fixture.addGuard("S01", "Andi", "ADMIN", "rahasia");
    fillVisitors(fixture, 5, 20);
    insertJournaled(fixture, QStringLiteral("TBL_PESAN"), Statements::Pesan.insert,
                    {{"P1", "Andi", "Pagar timur rusak", "0812", "BARU"}});
    const QString copy = fixture.directory() + "/salinan.mdb";
    const Backup::Result made = Backup::copy(fixture.path(), copy);
    QVERIFY2(made.ok(), qPrintable(made.error));
    const QList<QStringList> visitorsAtCopy = fixture.rows("TBL_PETUGAS");
    const QList<QStringList> noticesAtCopy = fixture.rows("TBL_PESAN");

    // The program is running: its connection is open and has read the table.
    QVERIFY(!Module1::BukaKoneksi().isValid());
    QVERIFY(!Module1::openConnection("grid").isValid());
    {
        QSqlQuery grid(QSqlDatabase::database("grid", false));
        QVERIFY(grid.exec("SELECT count(*) FROM TBL_PETUGAS"));
        QVERIFY(grid.next());
        QCOMPARE(grid.value(0).toInt(), 5);
    }
    // Changes after the copy, through the program's own store.
    QVERIFY(Store::execute(Module1::Koneksi(), Statements::Petugas.insert, visitor("BARU")).ok());
    fixture.exec("DELETE FROM TBL_PETUGAS WHERE KodePos = 'V2'");
    fixture.exec("DELETE FROM TBL_PESAN");
    const QList<QStringList> visitorsChanged = fixture.rows("TBL_PETUGAS");
    QVERIFY(visitorsChanged != visitorsAtCopy);

    // The restore runs in another process while both connections here are still open.
    const Run run = runAdmin({"restore", copy, "--db", fixture.path(), "--yes"});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    QCOMPARE(fixture.rows("TBL_PETUGAS"), visitorsAtCopy);
    QCOMPARE(fixture.rows("TBL_PESAN"), noticesAtCopy);
    QCOMPARE(mode(fixture.path()), 0600u);
    QVERIFY(IntegrityCheck::check(fixture.path()).allWell());

    // The connection the program kept open sees the restored data at its next statement.
    {
        // The grid connection was never reopened, yet its next query returns the copy's keys in
        // the copy's row order.
        QSqlQuery grid(QSqlDatabase::database("grid", false));
        QVERIFY(grid.exec("SELECT KodePos FROM TBL_PETUGAS ORDER BY rowid"));
        QStringList keys;
        while (grid.next())
            keys << grid.value(0).toString();
        QCOMPARE(keys, keysOf(visitorsAtCopy));
    }
    QSqlDatabase::database("grid", false).close();
    QSqlDatabase::removeDatabase("grid");
    // The main connection is opened again and its notice query reads the restored notice P1.
    QVERIFY(!Module1::BukaKoneksi().isValid());
    QSqlQuery& rs = Module1::RsPesan();
    QVERIFY(rs.exec("SELECT Pesan FROM TBL_PESAN"));
    QVERIFY(rs.next());
    QCOMPARE(rs.value(0).toString(), QStringLiteral("Pagar timur rusak"));
    // finish() releases the query's read so the connection does not keep the file busy.
    rs.finish();

    // The file as it was before the restore is kept, private, with the changes in it.
    const QStringList kept =
        QDir(Backup::folderBeside(fixture.path()))
            .entryList(QDir::Files)
            .filter(QRegularExpression("^DBJgws-sebelum-pulih-\\d{8}-\\d{6}\\.mdb$"));
    QCOMPARE(kept.size(), 1);
    const QString keptPath = Backup::folderBeside(fixture.path()) + '/' + kept.first();
    // The tool prints where it put the old file.
    QVERIFY2(run.out.contains(keptPath), qPrintable(run.out));
    QCOMPARE(mode(keptPath), 0600u);
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "kept");
    db.setDatabaseName(keptPath);
    QVERIFY(db.open());
    {
        QSqlQuery query(db);
        QVERIFY(query.exec("SELECT KodePos FROM TBL_PETUGAS ORDER BY rowid"));
        QStringList keys;
        while (query.next())
            keys << query.value(0).toString();
        // The kept file holds the changed state: BARU added and V2 gone, in that row order.
        QCOMPARE(keys, keysOf(visitorsChanged));
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("kept");
}

// A restore without --yes is done only when a terminal gives the confirming word. Piped input is
// refused even with that word.
void TestBackup::restoreNeedsConfirmation_data() {
    QTest::addColumn<bool>("terminal");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QByteArray>("typed");
    QTest::addColumn<bool>("restored");
    // The word is in the input, but without a terminal it is not accepted.
    QTest::newRow("no terminal, no --yes") << false << false << QByteArray("PULIHKAN\n") << false;
    QTest::newRow("no terminal, --yes") << false << true << QByteArray() << true;
    QTest::newRow("terminal, word typed") << true << false << QByteArray("PULIHKAN\n") << true;
    QTest::newRow("terminal, other answer") << true << false << QByteArray("ya\n") << false;
    // Nothing typed: the master side is closed below, so the read sees a hang-up.
    QTest::newRow("terminal, nothing typed") << true << false << QByteArray() << false;
}

// Calls the restore command in-process with its own input, output and error streams, so it can be
// given a real terminal or a plain file as input.
void TestBackup::restoreNeedsConfirmation() {
    QFETCH(bool, terminal);
    QFETCH(bool, yes);
    QFETCH(QByteArray, typed);
    QFETCH(bool, restored);
    DatabaseFixture fixture;
    fixture.addGuard("S01", "Andi", "ADMIN", "rahasia");
    const QString copy = fixture.directory() + "/salinan.mdb";
    // The copy holds only S01. S02 is added afterwards, so a done restore is seen as S02
    // disappearing.
    QVERIFY(Backup::copy(fixture.path(), copy).ok());
    fixture.addGuard("S02", "Wati", "USER", "rahasia");
    const QByteArray before = digest(fixture.path());

    std::FILE* in = nullptr;
    int master = -1, slave = -1;
    if (terminal) {
        // Bytes written to the master side arrive as typed input on the slave side, which the
        // restore reads as a terminal.
        QCOMPARE(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
        if (!typed.isEmpty())
            QCOMPARE(::write(master, typed.constData(), size_t(typed.size())), typed.size());
        else
            ::close(master), master = -1; // the terminal hangs up
        in = ::fdopen(slave, "r");
    } else {
        in = std::tmpfile();
        std::fwrite(typed.constData(), 1, size_t(typed.size()), in);
        // The temporary file is rewound so the restore reads from its start.
        std::rewind(in);
    }
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const int status = BackupCommands::restore(copy, fixture.path(), yes, in, out, err);
    // Closing the FILE also closes the slave descriptor it was made from.
    std::fclose(in);
    if (master >= 0)
        ::close(master);
    std::rewind(err);
    // Zero-filled and read with one byte to spare, so the error text is always NUL-terminated for
    // the message below.
    char text[4096] = {};
    std::fread(text, 1, sizeof text - 1, err);
    std::fclose(out);
    std::fclose(err);

    // Exit status 0 exactly when the table shows the copy's single guard.
    QCOMPARE(status == 0, restored);
    QCOMPARE(keysOf(fixture.rows("TBL_SATPAM")),
             restored ? QStringList{"S01"} : QStringList({"S01", "S02"}));
    if (!restored) {
        QCOMPARE(digest(fixture.path()), before);
        QVERIFY(!QFileInfo::exists(Backup::folderBeside(fixture.path())));
        // A refused restore says on its error stream that nothing was replaced.
        QVERIFY2(QString::fromLocal8Bit(text).contains("tidak ada yang diganti"), text);
    }
}

void TestBackup::fullDiskLeavesNothingBehind_data() {
    QTest::addColumn<bool>("restoring"); // else backing up onto the full disk
    QTest::newRow("backup onto a full disk") << false;
    QTest::newRow("restore on a full disk") << true;
}

// Backup and restore onto a filesystem too small for the database: the failure leaves no partial
// file and the existing files unchanged.
void TestBackup::fullDiskLeavesNothingBehind() {
    QFETCH(bool, restoring);
    DatabaseFixture fixture;
    fixture.addGuard("S01", "Andi", "ADMIN", "rahasia");
    fillVisitors(fixture, 200, 2000); // well over the small disk's 512 KiB
    QTemporaryDir place;
    // A separate filesystem mounted on the temporary folder. Where it cannot be mounted the test
    // is skipped with the reason.
    SmallFilesystem small(place.path(), 512);
    if (!small.mounted())
        QSKIP(qPrintable(small.why()));

    if (!restoring) {
        const QByteArray before = digest(fixture.path());
        const Backup::Result result = Backup::copy(fixture.path(), place.filePath("copy.mdb"));
        QVERIFY(!result.ok());
        // Either message is accepted as the report of the full disk.
        QVERIFY2(result.error.contains("galat 13") || result.error.contains("No space"),
                 qPrintable(result.error));
        // Hidden entries count too, so neither the copy nor a temporary file may remain.
        QCOMPARE(
            QDir(place.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList());
        QCOMPARE(digest(fixture.path()), before);
        return;
    }
    // A small database on the small disk, restored from a large copy: no room for it.
    const QString big = fixture.directory() + "/besar.mdb";
    // The large copy is made on the ordinary disk. Only the target lies on the small one.
    QVERIFY(Backup::copy(fixture.path(), big).ok());
    const QString target = place.filePath("DBJgws.mdb");
    // An empty string means the call succeeded.
    QCOMPARE(Admin::initDatabase(target), QString());
    QCOMPARE(Admin::addGuard(target, "T01", "Tono", "ADMIN", "lain"), QString());
    const QByteArray before = digest(target);
    const Run run = runAdmin({"restore", big, "--db", target, "--yes"});
    QCOMPARE(run.status, 1);
    // The failed restore leaves the target byte for byte as before, and it still passes the check.
    QCOMPARE(digest(target), before);
    QCOMPARE(IntegrityCheck::check(target).allWell(), true);
    // Only the file kept from before may be left beside it, and it is whole.
    const QStringList left =
        QDir(place.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // The lookahead drops DBJgws.mdb and cadangan, so any other entry left in the folder makes the
    // list non-empty.
    QCOMPARE(left.filter(QRegularExpression("^(?!DBJgws\\.mdb$|cadangan$)")), QStringList());
    for (const QString& kept :
         QDir(place.filePath("cadangan")).entryList(QDir::Files | QDir::Hidden)) {
        // Anything in the folder of copies must be a pre-restore file and must pass the check in
        // full.
        QVERIFY2(kept.startsWith("DBJgws-sebelum-pulih-"), qPrintable(kept));
        QVERIFY(IntegrityCheck::check(place.filePath("cadangan/" + kept)).allWell());
    }
}

// One sign-in on each of 35 days with a faked date. Each day gets one copy, and old copies are
// removed.
void TestBackup::dailyBackupOncePerDayKeepsThirty() {
    DatabaseFixture fixture;
    MessageRecorder messages;
    fixture.addGuard("S01", "Andi", "ADMIN", "rahasia");
    const QString folder = Backup::folderBeside(fixture.path());
    FormMenuUtama w;
    w.show();
    // Day 0 is 2024-01-01, so day 34 is 2024-02-04.
    const QDate first(2024, 1, 1);
    for (int day = 0; day < 35; ++day) {
        const QDate today = first.addDays(day);
        DailyBackup::setTodayForTesting(today);
        signIn(w, "S01", "rahasia");
        // The daily copy runs in the background. Waits up to a minute for it to finish before the
        // file is looked at.
        QVERIFY(DailyBackup::waitForTesting(60000));
        const QString name = QStringLiteral("DBJgws-%1.mdb").arg(today.toString("yyyy-MM-dd"));
        QVERIFY2(QFileInfo::exists(folder + '/' + name), qPrintable(name));
        QCOMPARE(mode(folder + '/' + name), 0600u);
        // Day 3 is 2024-01-04. A second guard signs in that day after being added.
        if (day == 3) {
            // A later sign-in the same day makes no second copy: the guard added meanwhile
            // is not in today's file.
            fixture.addGuard("S09", "Baru", "USER", "rahasia");
            signIn(w, "S09", "rahasia");
            QVERIFY(DailyBackup::waitForTesting(60000));
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "daily");
            db.setDatabaseName(folder + '/' + name);
            QVERIFY(db.open());
            {
                QSqlQuery query(db);
                QVERIFY(query.exec("SELECT count(*) FROM TBL_SATPAM"));
                QVERIFY(query.next());
                // Only S01 is in the day's copy, so the second sign-in did not copy again.
                QCOMPARE(query.value(0).toInt(), 1);
            }
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase("daily");
        }
    }
    // Clears the faked date so later tests use the real one.
    DailyBackup::setTodayForTesting({});
    const QStringList files = dailyFiles(folder);
    // Copies from 2024-01-06 to 2024-02-04 are 26 + 4 = 30 days. The five oldest, 1 to 5 January,
    // have been removed.
    QCOMPARE(files.size(), DailyBackup::Kept);
    QCOMPARE(files.first(), QStringLiteral("DBJgws-2024-01-06.mdb"));
    QCOMPARE(files.last(), QStringLiteral("DBJgws-2024-02-04.mdb"));
    // The whole run showed no message to the user.
    QCOMPARE(messages.messages, QStringList());
    // No temporary file is left behind.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), DailyBackup::Kept);
}

// A daily copy that cannot be made is told once per day, however often guards sign in.
void TestBackup::dailyBackupFailureToldOnce() {
    DatabaseFixture fixture;
    MessageRecorder messages;
    fixture.addGuard("S01", "Andi", "ADMIN", "rahasia");
    // Where the folder of copies should be there is a file: no copy can be made.
    QFile blocker(Backup::folderBeside(fixture.path()));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    FormMenuUtama w;
    w.show();
    DailyBackup::setTodayForTesting(QDate(2024, 3, 1));
    // Three sign-ins on the same faked day. Each must still succeed, which signIn asserts.
    for (int i = 0; i < 3; ++i) {
        signIn(w, "S01", "rahasia"); // signs in all the same
        QVERIFY(DailyBackup::waitForTesting(60000));
    }
    DailyBackup::setTodayForTesting({});
    // One message for the three failed attempts.
    QCOMPARE(messages.messages.size(), 1);
    // The message must name the folder of copies so the guard can see where the trouble lies.
    QVERIFY2(messages.last().startsWith("Cadangan harian basis data tidak dapat dibuat: ") &&
                 messages.last().contains("cadangan"),
             qPrintable(messages.last()));
}

// A guard table made by another tool (no key, so no count triggers) is still the site's
// data: the daily copy keeps it and tells nothing, though check would report it.
void TestBackup::dailyBackupKeepsAnotherToolsTables() {
    DatabaseFixture fixture;
    MessageRecorder messages;
    // The table is made again without a key, and one guard with a real password hash is inserted
    // so sign-in works.
    fixture.exec("DROP TABLE TBL_SATPAM");
    fixture.exec("CREATE TABLE TBL_SATPAM (KodeSatpam TEXT, NamaSatpam TEXT, PasswordSatpam "
                 "TEXT, LevelSatpam TEXT)");
    fixture.exec("INSERT INTO TBL_SATPAM VALUES (?,?,?,?)",
                 {"S01", "Andi", Password::hash("rahasia"), "ADMIN"});
    // The check counts this table as unsound, yet the daily copy below still runs.
    QVERIFY(!IntegrityCheck::check(fixture.path()).sound());
    FormMenuUtama w;
    w.show();
    DailyBackup::setTodayForTesting(QDate(2024, 4, 1));
    signIn(w, "S01", "rahasia");
    QVERIFY(DailyBackup::waitForTesting(60000));
    DailyBackup::setTodayForTesting({});
    // No message shown, and exactly one dated copy for 2024-04-01.
    QCOMPARE(messages.messages, QStringList());
    QCOMPARE(dailyFiles(Backup::folderBeside(fixture.path())),
             QStringList{"DBJgws-2024-04-01.mdb"});
}

QTEST_MAIN(TestBackup)
#include "tst_backup.moc"
