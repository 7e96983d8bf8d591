// What a save costs the disk, and what the file is once the program has ended. A second
// process (tests/helper) saves through the program's data store, as a record form does, one
// operation each; the system calls it makes are read with strace.
#include "support/faults.h"
#include "support/fixture.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

namespace {

// Every line of sqlite3's answer joined, or the error.
QString ask(const QString& path, const char* statement) {
    sqlite3* db = nullptr;
    sqlite3_stmt* prepared = nullptr;
    QStringList values;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK &&
        sqlite3_prepare_v2(db, statement, -1, &prepared, nullptr) == SQLITE_OK) {
        while (sqlite3_step(prepared) == SQLITE_ROW)
            values << QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(prepared, 0)));
    } else {
        values << QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(db));
    }
    sqlite3_finalize(prepared);
    sqlite3_close(db);
    return values.join(u'|');
}

bool runSaves(const QStringList& prefix, const QString& directory, int count, QString& output) {
    QProcess saver;
    QStringList arguments = prefix;
    arguments << helperProgram() << QStringLiteral("saves") << directory << QStringLiteral("0")
              << QString::number(count);
    const QString program = arguments.takeFirst();
    // LeakSanitizer cannot run under a tracer and stops the program at its end; what this
    // counts is the file system calls, not leaks (the other tests look for those).
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
    asan += QLatin1String(asan.isEmpty() ? "detect_leaks=0" : ":detect_leaks=0");
    environment.insert(QStringLiteral("ASAN_OPTIONS"), asan);
    saver.setProcessEnvironment(environment);
    saver.start(program, arguments);
    const bool done = saver.waitForFinished(120000);
    output = QString::fromLocal8Bit(saver.readAllStandardOutput() + saver.readAllStandardError());
    return done && saver.exitStatus() == QProcess::NormalExit && saver.exitCode() == 0;
}

} // namespace

class TestFileFlushes : public QObject {
    Q_OBJECT

private slots:
    void oneFlushAndOneOpenPerSave();
    void fileAloneHoldsEverythingAfterTheEnd();
};

// Each save: one flush to disk (of the write-ahead log) and one file opened (the log; the
// operation's connection to DBJgws.mdb itself gets the descriptor SQLite keeps for the file
// while the program's keeper connection is open). In rollback mode a save cost four flushes
// and three opens (the file, its journal, the folder).
void TestFileFlushes::oneFlushAndOneOpenPerSave() {
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (strace.isEmpty())
        QFAIL("strace is not installed (scripts/deps.sh installs it)");
    DatabaseFixture fixture;
    QVERIFY(fixture.ok());
    QTemporaryDir traceDir;
    const QString trace = traceDir.filePath(QStringLiteral("trace"));
    constexpr int Saves = 12;
    QString output;
    QVERIFY2(
        runSaves({strace, QStringLiteral("-f"), QStringLiteral("-o"), trace, QStringLiteral("-e"),
                  QStringLiteral("trace=open,openat,creat,fsync,fdatasync,sync_file_range,"
                                 "msync,write")},
                 fixture.directory(), Saves, output),
        qPrintable(output));

    QFile file(trace);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLocal8Bit(file.readAll()).split(u'\n');
    static const QRegularExpression reported(QStringLiteral("write\\(1, \"K(\\d+)\\\\n\""));
    static const QRegularExpression opened(
        QStringLiteral("\\b(?:open|openat|creat)\\(.*?\"([^\"]*)\""));
    static const QRegularExpression flushed(
        QStringLiteral("\\b(?:fsync|fdatasync|sync_file_range|msync)\\("));
    const QString folder = fixture.directory();
    // From one save's report to the next: everything the next save did. The first save of
    // the run also writes the log's header and is left out.
    QList<int> opens, flushes;
    QStringList openedFiles;
    int counting = -1;
    for (const QString& line : lines) {
        if (const QRegularExpressionMatch m = reported.match(line); m.hasMatch()) {
            counting = m.captured(1).toInt();
            if (counting + 1 < Saves) {
                opens.append(0);
                flushes.append(0);
            }
            continue;
        }
        if (counting < 0 || counting + 1 >= Saves)
            continue;
        if (const QRegularExpressionMatch m = opened.match(line); m.hasMatch()) {
            const QString name = m.captured(1);
            if (name.startsWith(fixture.path()) || name == folder ||
                name == folder + QLatin1Char('/')) {
                ++opens.last();
                openedFiles << name.mid(folder.size() + 1);
            }
        } else if (flushed.match(line).hasMatch()) {
            ++flushes.last();
        }
    }
    QCOMPARE(opens.size(), Saves - 1);
    QCOMPARE(opens, QList<int>(Saves - 1, 1));
    QCOMPARE(flushes, QList<int>(Saves - 1, 1));
    QCOMPARE(openedFiles, QStringList(Saves - 1, QStringLiteral("DBJgws.mdb-wal")));
}

// When the program ends, DBJgws.mdb alone holds every save, in rollback mode: no log, no
// index, no journal beside it, and a copy of the file by itself opens with every row.
void TestFileFlushes::fileAloneHoldsEverythingAfterTheEnd() {
    DatabaseFixture fixture;
    QVERIFY(fixture.ok());
    constexpr int Saves = 20;
    QString output;
    QVERIFY2(runSaves({}, fixture.directory(), Saves, output), qPrintable(output));
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        QVERIFY2(!QFile::exists(fixture.path() + QLatin1String(suffix)), suffix);

    QFile file(fixture.path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray header = file.read(100);
    // The file format's own mark of rollback mode (2 for write-ahead).
    QCOMPARE(int(header.at(18)), 1);
    QCOMPARE(int(header.at(19)), 1);

    QTemporaryDir elsewhere;
    const QString alone = elsewhere.filePath(QStringLiteral("DBJgws.mdb"));
    QVERIFY(QFile::copy(fixture.path(), alone));
    QCOMPARE(ask(alone, "PRAGMA journal_mode"), QStringLiteral("delete"));
    QCOMPARE(ask(alone, "SELECT count(*) FROM TBL_PETUGAS"), QString::number(Saves));
    QCOMPARE(ask(alone, "PRAGMA integrity_check"), QStringLiteral("ok"));
    const Journal::VerifyResult journal = verifyJournal(alone);
    QVERIFY2(journal.ok(), qPrintable(journal.brokenReason + journal.differences.join(' ')));
    QCOMPARE(journal.entries, qint64(Saves));
}

QTEST_GUILESS_MAIN(TestFileFlushes)
#include "tst_fileflushes.moc"
