// A program killed in the middle of saving must leave a sound file that holds every entry it
// had reported as saved. A second process saves entries through the data store and is
// killed at random moments, many times over.
//
// JAGAWISMA_CRASH_KILLS sets how many kills (200 by default); JAGAWISMA_CRASH_SEED replays
// the moments of a failed run.
#include "support/faults.h"
#include "support/fixture.h"

#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>
#include <QtTest>

#include <signal.h>
#include <sqlite3.h>

namespace {

int fromEnvironment(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

// The codes in the table, read without the program's own code.
QSet<QString> storedCodes(const QString& path) {
    QSet<QString> codes;
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT KodePos FROM TBL_PETUGAS", -1, &statement, nullptr) ==
            SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW)
            codes.insert(QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))));
    } else {
        qFatal("cannot read the codes: %s", sqlite3_errmsg(db));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return codes;
}

} // namespace

class TestCrash : public QObject {
    Q_OBJECT

private slots:
    void killedWhileSavingLosesNothing();
};

void TestCrash::killedWhileSavingLosesNothing() {
    DatabaseFixture fixture;
    QVERIFY(fixture.ok());
    const int kills = fromEnvironment("JAGAWISMA_CRASH_KILLS", 200);
    const quint32 seed = quint32(
        fromEnvironment("JAGAWISMA_CRASH_SEED", int(QRandomGenerator::global()->bounded(1 << 30))));
    qInfo("seed %u (replay with JAGAWISMA_CRASH_SEED=%u)", seed, seed);
    QRandomGenerator random(seed);

    QSet<QString> reported;
    qint64 next = 0;
    int midSave = 0; // kills after which the file held a save not yet reported
    // Kills that left saves in the write-ahead log beside the file, which the next opening
    // had to read back in.
    int logsLeft = 0;
    for (int kill = 0; kill < kills; ++kill) {
        QProcess child;
        child.start(helperProgram(), {QStringLiteral("save"), fixture.directory(),
                                      QString::number(next), QString::number(seed + kill)});
        QVERIFY2(child.waitForStarted(10000), qPrintable(helperProgram()));
        // A moment after the saving has begun: mostly within a few saves, at times later.
        QVERIFY2(child.waitForReadyRead(30000), child.readAllStandardError().constData());
        QThread::usleep(random.bounded(random.bounded(4) == 0 ? 200000u : 30000u));
        ::kill(pid_t(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished(30000));
        QVERIFY2(child.exitStatus() == QProcess::CrashExit,
                 qPrintable(QStringLiteral("the saver stopped by itself: ") +
                            QString::fromLocal8Bit(child.readAllStandardError())));

        // Only whole lines count: a code cut off by the kill was never reported.
        const QList<QByteArray> lines = child.readAllStandardOutput().split('\n');
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            reported.insert(QString::fromUtf8(lines[i]));

        logsLeft += int(QFileInfo(fixture.path() + QStringLiteral("-wal")).size() > 0);
        const QString check = integrityCheck(fixture.path());
        QVERIFY2(check == QStringLiteral("ok"),
                 qPrintable(
                     QStringLiteral("after kill %1 (seed %2): %3").arg(kill).arg(seed).arg(check)));
        const QSet<QString> stored = storedCodes(fixture.path());
        const QSet<QString> lost = reported - stored;
        QVERIFY2(lost.isEmpty(), qPrintable(QStringLiteral("after kill %1 (seed %2) lost: %3")
                                                .arg(kill)
                                                .arg(seed)
                                                .arg(QStringList(lost.values()).join(' '))));
        // The journal holds one entry for every stored save, no more, and its chain is whole.
        const Journal::VerifyResult journal = verifyJournal(fixture.path());
        QVERIFY2(journal.ok(),
                 qPrintable(QStringLiteral("after kill %1 (seed %2): %3 %4")
                                .arg(kill)
                                .arg(seed)
                                .arg(journal.brokenReason, journal.differences.join(' '))));
        QCOMPARE(journal.entries, qint64(stored.size()));
        midSave += int(stored.size() > reported.size());
        reported = stored; // a save done but cut off before its report is kept from now on
        for (const QString& code : stored)
            next = std::max(next, code.mid(1).toLongLong() + 1);
    }
    qInfo("%d kills survived, %lld saves reported, none lost; %d kills left saves in the log, "
          "%d after a commit and before its report",
          kills, next, logsLeft, midSave);
    // The saver ran in write-ahead mode, so the recovery of its log is what was tried.
    QVERIFY(logsLeft > 0);
}

QTEST_GUILESS_MAIN(TestCrash)
#include "tst_crash.moc"
