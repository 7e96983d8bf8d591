#pragma once

#include "data/journal.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

// Tools to break the database file in the ways the real world does, for the fault tests.

// "ok" when SQLite finds the file sound, else what it found.
QString integrityCheck(const QString& path);

// The helper program started as a second process (tests/helper).
QString helperProgram();

// Another process holding a write transaction on the file, with an exclusive lock, so every
// reader and writer of the program has to wait for it.
class LockHolder {
public:
    // Holds the lock until release(), or for holdMs milliseconds if that is not 0.
    explicit LockHolder(const QString& path, int holdMs = 0);
    ~LockHolder();
    void release();

private:
    QProcess process_;
};

// A filesystem of a few hundred kilobytes mounted over a directory, to be filled up. Needs
// the right to mount (root); otherwise mounted() is false and why() says so.
class SmallFilesystem {
public:
    SmallFilesystem(const QString& directory, int kilobytes);
    ~SmallFilesystem();
    bool mounted() const { return mounted_; }
    QString why() const { return why_; }
    // Takes every free byte with a filler file / gives it back.
    bool fill();
    void drain();

private:
    QString directory_;
    bool mounted_ = false;
    QString why_;
};

// Whether this process can start a copy of itself as the unprivileged user 65534; if not,
// the reason. Root ignores file modes, so read-only faults are tried as that user.
struct Unprivileged {
    bool asRoot = false; // this process is root: read-only faults must run in a child
    QString cannot;      // non-empty: no way to run as an unprivileged user
};
Unprivileged unprivilegedRun();

// Runs this test program again as user 65534 for one test function and data tag. Returns
// the exit status; the output is put in log.
int runSelfUnprivileged(const QString& function, const QString& tag, QString& log);

// Whether another process can take a write lock on the file right now (waiting at most a
// few seconds for it).
bool anotherProcessCanWrite(const QString& path);

// The numbers of the leaf pages of a table of the file, in the order of its rows.
QList<qint64> tablePages(const QString& path, const char* table);

// Pages of the file overwritten with bytes no database page has, as a failing disk gives
// them back; put back as they were when it goes.
class DamagedPages {
public:
    DamagedPages(const QString& path, const QList<qint64>& pages);
    ~DamagedPages();

private:
    QString path_;
    QList<std::pair<qint64, QByteArray>> kept_;
};

// The journal of the file checked and replayed, on a connection of its own.
Journal::VerifyResult verifyJournal(const QString& path);
