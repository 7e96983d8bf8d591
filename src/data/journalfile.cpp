/*
 * Reads the journal of a database file named by path on a connection of its own, whose UUID-based
 * name clashes with no other connection and which is removed before the call returns. verify runs
 * the full chain check only once the file is known to hold the journal, and puts the connection,
 * existence or verification error into Reading.error. head reads only the last entry, without
 * verifying anything, and gives an empty string on any error.
 */
#include "journalfile.h"

#include "module1.h"

#include <QUuid>

namespace {

// Runs work on a fresh connection to path and removes the connection afterwards.
template <typename Work> QSqlError withConnection(const QString& path, Work work) {
    const QString name = QStringLiteral("jurnal-berkas-") + QUuid::createUuid().toString();
    QSqlError error = Module1::openConnection(name, path);
    if (!error.isValid()) {
        // The handle lives only in this block, so no copy of the connection remains when it is
        // removed below.
        QSqlDatabase db = QSqlDatabase::database(name, false);
        error = work(db);
        db.close();
    }
    // Runs even when opening failed, because openConnection adds the connection under the name
    // before it opens it.
    QSqlDatabase::removeDatabase(name);
    return error;
}

} // namespace

namespace JournalFile {

Reading verify(const QString& path) {
    Reading reading;
    reading.error = withConnection(path, [&reading](QSqlDatabase& db) {
        QSqlError error;
        reading.exists = Journal::exists(db, error);
        if (!error.isValid() && reading.exists) {
            reading.verified = Journal::verify(db);
            error = reading.verified.error;
        }
        return error;
    });
    return reading;
}

QString head(const QString& path) {
    QString printed;
    withConnection(path, [&printed](QSqlDatabase& db) {
        QSqlError error;
        if (!Journal::exists(db, error) || error.isValid())
            return error;
        Journal::Appender appender(db);
        error = appender.readHead();
        // A journal with no entries has head seq 0 and prints nothing, like a file without the
        // journal.
        if (!error.isValid() && appender.headSeq() > 0)
            printed = Journal::formatHead(appender.headSeq(), appender.headHash());
        return error;
    });
    return printed;
}

} // namespace JournalFile
