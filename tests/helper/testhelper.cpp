// A second program on the database file, started by the tests as a separate process:
//   jagawisma-testhelper save DIR FIRST SEED
//       saves entries K<FIRST>, K<FIRST+1>, ... to TBL_PETUGAS of DIR/DBJgws.mdb through the
//       program's data store, one operation each, and writes each code to standard output
//       only once the save has been reported done. Runs until it is killed.
//   jagawisma-testhelper saves DIR FIRST COUNT
//       the same, COUNT saves, then ends as the program does (its end routines run).
//   jagawisma-testhelper lock PATH HOLD_MS
//       holds a write transaction on PATH (an exclusive lock, so readers wait too), writes
//       "locked", and releases it after HOLD_MS milliseconds, or when standard input ends if
//       HOLD_MS is 0.
#include "data/journal.h"
#include "data/module1.h"
#include "data/statements.h"
#include "data/store.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QThread>

#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

void say(const QByteArray& line) {
    const QByteArray bytes = line + '\n';
    // Straight to the descriptor: nothing may wait in a buffer when the kill comes.
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(1, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0)
            return;
        done += n;
    }
}

int save(const QString& directory, qint64 first, quint32 seed, qint64 count = -1) {
    Module1::setDirectoryForTesting(directory);
    QRandomGenerator random(seed);
    for (qint64 n = first; count < 0 || n < first + count; ++n) {
        const QString key = QStringLiteral("K%1").arg(n);
        // Some entries span many pages, so a kill often lands inside a multi-page commit.
        const int size = random.bounded(8) == 0 ? int(random.bounded(60000)) : 40;
        const QString note(size, QChar(u'a' + int(n % 26)));
        if (QSqlError error = Module1::BukaKoneksi(); error.isValid()) {
            std::fprintf(stderr, "open failed: %s\n", qPrintable(error.text()));
            return 1;
        }
        // As a record form saves: the row and its journal entry in one transaction.
        Journal::Change change(Module1::Koneksi(), QStringLiteral("TBL_PETUGAS"), key,
                               QStringLiteral("HELPER"));
        Store::Outcome outcome;
        outcome.error = change.begin();
        if (outcome.ok())
            outcome =
                Store::execute(Module1::Koneksi(), Statements::Petugas.insert,
                               {key, QStringLiteral("Tamu %1").arg(n), QStringLiteral("Alamat"),
                                QStringLiteral("Tujuan"), note, QStringLiteral("08:00"),
                                QStringLiteral("1"), QStringLiteral("ZONA MERAH")});
        if (outcome.ok())
            outcome.error = change.commit();
        if (!outcome.ok()) {
            std::fprintf(stderr, "save failed: %s\n", qPrintable(outcome.error.text()));
            return 1;
        }
        say(key.toUtf8());
    }
    return 0;
}

int lock(const QByteArray& path, int holdMs) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return 1;
    sqlite3_busy_timeout(db, 5000);
    if (sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, "DELETE FROM TBL_PESAN", nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "lock failed: %s\n", sqlite3_errmsg(db));
        sqlite3_close(db);
        return 1;
    }
    say("locked");
    if (holdMs > 0) {
        QThread::msleep(holdMs);
    } else {
        char buffer[64];
        while (::read(0, buffer, sizeof buffer) > 0) {
        }
    }
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    say("released");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 5 && std::strcmp(argv[1], "save") == 0)
        return save(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toLongLong(),
                    QByteArray(argv[4]).toUInt());
    if (argc == 5 && std::strcmp(argv[1], "saves") == 0)
        return save(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toLongLong(), 1,
                    QByteArray(argv[4]).toLongLong());
    if (argc == 4 && std::strcmp(argv[1], "lock") == 0)
        return lock(argv[2], QByteArray(argv[3]).toInt());
    std::fprintf(stderr,
                 "usage: %s save DIR FIRST SEED | saves DIR FIRST COUNT | lock PATH HOLD_MS\n",
                 argv[0]);
    return 2;
}
