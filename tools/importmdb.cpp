/*
 * Imports the five tables of an Access (Jet) file into an existing database, all or nothing. run
 * reads each table through JetFile, and arrange puts its values into the schema's column order.
 * importInto then opens the target, takes the write lock and lets importAll insert the rows,
 * hashing passwords and journaling each inserted row. Rows refused for a duplicate key are
 * collected per table and written to a CSV file beside the target, which is committed before the
 * database; any failure rolls the database back and cancels the file. The outcomes are built in
 * the order of Targets, and importAll relies on that order to pair each outcome with its
 * statements.
 */
#include "importmdb.h"
#include "openedfile.h"

#include "admincommand.h"

#include "jetfile.h"
#include "journalcommands.h"

#include "data/csvwriter.h"
#include "data/journal.h"
#include "data/module1.h"
#include "data/password.h"
#include "data/schema.h"
#include "data/statements.h"
#include "data/store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

const QString ImportConnection = QStringLiteral("jagawisma-import");

struct Target {
    const TableStatements& statements;
    Sql anyRow; // one row or none: whether the table holds rows already
};

// The order here is the order of the outcomes: run appends one outcome per entry and importAll
// reads Targets[t] for outcome t, so the two must stay aligned.
const Target Targets[] = {
    {Statements::Satpam, "SELECT 1 FROM TBL_SATPAM LIMIT 1"},
    {Statements::Petugas, "SELECT 1 FROM TBL_PETUGAS LIMIT 1"},
    {Statements::Pos2, "SELECT 1 FROM TBL_POS2 LIMIT 1"},
    {Statements::Pos3, "SELECT 1 FROM TBL_POS3 LIMIT 1"},
    {Statements::Pesan, "SELECT 1 FROM TBL_PESAN LIMIT 1"},
};

// Matched exactly, case included, against the schema's column names to find the value that is
// hashed on import and left out of the refused file.
const QString PasswordColumn = QStringLiteral("PasswordSatpam");

// What became of one table of the file.
struct Outcome {
    QString table;
    bool found = false;
    QStringList extraColumns, missingColumns;
    QList<QStringList> rows; // in this table's column order
    int imported = 0;
    // Holds the rows as arranged, before hashing, so they still contain clear passwords;
    // writeRefused removes that column.
    QList<QStringList> refused;
};

using Admin::engineText;
using Admin::Text;
using Admin::write;

// Puts the file's columns into this table's order; a column the file lacks reads as empty.
Outcome arrange(const QString& table, const JetFile::Table& read) {
    Outcome outcome;
    outcome.table = table;
    outcome.found = read.found;
    const QStringList wanted = Schema::columns(table);
    QList<qsizetype> from;
    for (const QString& column : wanted) {
        // The comparison ignores case and the loop does not stop at a match, so of two file
        // columns differing only in case the later one wins. For wanted columns A, B, C and file
        // columns c, a, from becomes 1, -1, 0, and the file row x, y is arranged as y, empty, x.
        qsizetype at = -1;
        for (qsizetype i = 0; i < read.columns.size(); ++i)
            if (read.columns[i].compare(column, Qt::CaseInsensitive) == 0)
                at = i;
        from << at;
        // A table absent from the file lists no missing columns; summary reports the whole table
        // as absent instead.
        if (at < 0 && read.found)
            outcome.missingColumns << column;
    }
    for (const QString& column : read.columns)
        if (!wanted.contains(column, Qt::CaseInsensitive))
            outcome.extraColumns << column;
    for (const QStringList& row : read.rows) {
        QStringList values;
        for (qsizetype at : from)
            values << (at < 0 ? QString() : row.value(at));
        outcome.rows << values;
    }
    return outcome;
}

// Every imported row is written here and nowhere else.
QSqlError writeRow(const QSqlDatabase& db, const TableStatements& statements, QStringList values) {
    // A value the file left out is stored as empty text, never NULL: the program's forms and
    // grids only ever write text.
    for (QString& value : values)
        if (value.isNull())
            value = QLatin1String("");
    return Store::execute(db, statements.insert, values).error;
}

// A guard's password as it is stored: its hash. A guard without one keeps an empty value,
// which no typed password matches.
QString storedPassword(const QString& clear, QString& failure) {
    // The null string returned here becomes empty text in writeRow.
    if (clear.isEmpty())
        return {};
    QString hashed = Password::hash(clear);
    // An empty hash sets failure, and importAll then abandons the whole import.
    if (hashed.isEmpty())
        failure = Text::tr("kata sandi tidak dapat di-hash");
    return hashed;
}

QString journalRow(const QSqlDatabase& db, Journal::Appender& journal, const QString& guard,
                   const QString& table, const QString& key) {
    Journal::Entry entry;
    entry.guard = guard;
    entry.action = Journal::Action::Import;
    entry.table = table;
    entry.key = key;
    // The entry's after state is read back from the database once the row is inserted, and the
    // entry is appended only when that read succeeds.
    QSqlError error = Journal::rowState(db, table, key, entry.after);
    if (!error.isValid())
        error = journal.append(entry);
    if (error.isValid())
        return Text::tr("jurnal tabel %1 tidak dapat ditulis (%2)").arg(table, engineText(error));
    return {};
}

// Writes every table, or fails with nothing of it kept in the database. Every imported row
// gets its journal entry in the same transaction.
QString importAll(const QSqlDatabase& db, bool merge, QList<Outcome>& outcomes) {
    QSqlError error;
    // A read error and a journal that is not there give different messages; either one stops the
    // import before any row is written.
    if (!Journal::exists(db, error))
        return error.isValid() ? Text::tr("jurnal tidak dapat dibaca (%1)").arg(engineText(error))
                               : Journal::missingError().databaseText();
    Journal::Appender journal(db);
    // Reading the head first lets every entry appended below follow it.
    if (QSqlError error = journal.readHead(); error.isValid())
        return Text::tr("jurnal tidak dapat dibaca (%1)").arg(engineText(error));
    const QString guard = JournalCommands::adminGuard();
    // Without merge, the first target table that holds any row stops the import before anything is
    // inserted.
    if (!merge) {
        for (const Target& target : Targets) {
            QSqlQuery rs(db);
            if (QSqlError error = Store::open(rs, target.anyRow, {}); error.isValid())
                return Text::tr("tabel %1 tidak dapat dibaca (%2)")
                    .arg(QString::fromLatin1(target.statements.table), engineText(error));
            if (rs.next())
                return Text::tr("tabel %1 di basis data tujuan sudah berisi baris; pakai "
                                "--merge untuk menambahkan ke isinya")
                    .arg(QString::fromLatin1(target.statements.table));
        }
    }
    for (qsizetype t = 0; t < outcomes.size(); ++t) {
        Outcome& outcome = outcomes[t];
        const TableStatements& statements = Targets[t].statements;
        // Tables without the password column give -1, and their values are written as read.
        const qsizetype passwordAt = Schema::columns(outcome.table).indexOf(PasswordColumn);
        for (const QStringList& row : outcome.rows) {
            QStringList values = row;
            if (passwordAt >= 0) {
                QString failure;
                values[passwordAt] = storedPassword(row[passwordAt], failure);
                if (!failure.isEmpty())
                    return failure;
            }
            const QSqlError error = writeRow(db, statements, values);
            // A duplicate key refuses only that row and the loop goes on; any other engine error
            // ends the import.
            if (Store::isDuplicateKey(error))
                outcome.refused << row;
            else if (error.isValid())
                return Text::tr("baris tabel %1 tidak dapat ditulis (%2)")
                    .arg(outcome.table, engineText(error));
            else if (QString failure = journalRow(db, journal, guard, outcome.table, values[0]);
                     !failure.isEmpty())
                return failure;
            else
                ++outcome.imported;
        }
    }
    // Success here commits nothing; importInto decides that.
    return {};
}

// The refused rows, each after its table's name, under a line naming the columns of that
// table; a password is never written.
bool writeRefused(CsvWriter& csv, const QList<Outcome>& outcomes) {
    // Each table with refused rows gets its own header line. Because Tabel is prepended, the
    // header drops the password at passwordAt + 1, while a row drops it at passwordAt before its
    // prepend. For columns A, B, PasswordSatpam the header loses its fourth item and each row
    // loses its third.
    if (!csv.open())
        return false;
    for (const Outcome& outcome : outcomes) {
        if (outcome.refused.isEmpty())
            continue;
        const QStringList columns = Schema::columns(outcome.table);
        const qsizetype passwordAt = columns.indexOf(PasswordColumn);
        QStringList header{QStringLiteral("Tabel")};
        header << columns;
        if (passwordAt >= 0)
            header.removeAt(passwordAt + 1);
        if (!csv.writeRecord(header))
            return false;
        for (QStringList row : outcome.refused) {
            if (passwordAt >= 0)
                row.removeAt(passwordAt);
            row.prepend(outcome.table);
            if (!csv.writeRecord(row))
                return false;
        }
    }
    return true;
}

QString summary(const Outcome& outcome) {
    // Read counts every arranged row, so after a successful import read equals imported plus
    // refused: for example, 10 read, 8 imported, 2 refused.
    QString line = Text::tr("%1: %2 dibaca, %3 diimpor, %4 ditolak")
                       .arg(outcome.table)
                       .arg(outcome.rows.size())
                       .arg(outcome.imported)
                       .arg(outcome.refused.size());
    if (!outcome.found)
        line += Text::tr("; tabel tidak ada di berkas, diimpor kosong");
    if (!outcome.extraColumns.isEmpty())
        line += Text::tr("; kolom lain diabaikan: %1")
                    .arg(outcome.extraColumns.join(QStringLiteral(", ")));
    if (!outcome.missingColumns.isEmpty())
        line += Text::tr("; kolom tidak ada di berkas, diisi kosong: %1")
                    .arg(outcome.missingColumns.join(QStringLiteral(", ")));
    return line + QLatin1Char('\n');
}

void closeConnection() {
    // Passing false keeps database() from opening the connection only to close it; removing it
    // frees the name for a later use.
    if (QSqlDatabase::contains(ImportConnection)) {
        QSqlDatabase::database(ImportConnection, false).close();
        QSqlDatabase::removeDatabase(ImportConnection);
    }
}

QString importInto(const QString& target, bool merge, QList<Outcome>& outcomes,
                   bool& wroteRefused) {
    // A failure to open returns before any transaction is begun.
    if (QSqlError error = Module1::openConnection(ImportConnection, target); error.isValid())
        return Text::tr("%1 tidak dapat dibuka (%2)").arg(target, engineText(error));
    QSqlDatabase db = QSqlDatabase::database(ImportConnection, false);
    // The write lock is taken at once, so that the journal's head read first is the one the
    // imported rows' entries follow, whatever the program saves meanwhile.
    if (QSqlError error = Store::execute(db, Journal::BeginWrite, {}).error; error.isValid())
        return Text::tr("impor tidak dapat dimulai (%1)").arg(engineText(error));
    QString failure = importAll(db, merge, outcomes);

    bool anyRefused = false;
    for (const Outcome& outcome : outcomes)
        anyRefused = anyRefused || !outcome.refused.isEmpty();
    // The refused file always sits in the target's directory; run rebuilds the same path for its
    // message.
    const QString refusedPath =
        QFileInfo(target).absoluteDir().filePath(QString::fromLatin1(ImportMdb::RefusedFileName));
    CsvWriter csv(refusedPath);
    if (failure.isEmpty() && anyRefused && !writeRefused(csv, outcomes))
        failure = Text::tr("%1 tidak dapat ditulis (%2)").arg(refusedPath, csv.errorString());
    // The list of refused rows is put in place first: should that fail, nothing is imported.
    if (failure.isEmpty() && anyRefused && !csv.commit())
        failure = Text::tr("%1 tidak dapat ditulis (%2)").arg(refusedPath, csv.errorString());
    // The order is: begin, insert, write and commit the refused file, then commit the database. If
    // the database commit fails after the file is in place, the file is removed so that no list of
    // refused rows remains for an import that did not happen.
    if (QSqlError error; failure.isEmpty() &&
                         (error = Store::execute(db, Journal::CommitWrite, {}).error).isValid()) {
        failure = Text::tr("impor tidak dapat disimpan (%1)").arg(engineText(error));
        if (anyRefused)
            QFile::remove(refusedPath);
    }
    // Every failure ends here: the transaction is rolled back and the file is cancelled.
    // wroteRefused is set only on success.
    if (!failure.isEmpty()) {
        Store::execute(db, Journal::RollbackWrite, {});
        csv.cancel();
        return failure;
    }
    wroteRefused = anyRefused;
    return {};
}

} // namespace

namespace ImportMdb {

int run(const QString& source, const QString& target, bool merge, std::FILE* out, std::FILE* err) {
    const auto fail = [err](const QString& reason) {
        write(err, QStringLiteral("jagawisma-admin: %1\n").arg(reason));
        return 1;
    };
    // The target must already exist; this command never creates it.
    if (!QFileInfo::exists(target))
        return fail(Text::tr("%1 tidak ada; buat dulu dengan 'jagawisma-admin init'").arg(target));
    QList<Outcome> outcomes;
    {
        // The end of this block ends the JetFile's life, closing the Access file before the target
        // is opened.
        JetFile jet;
        if (QString failure = jet.open(source); !failure.isEmpty())
            return fail(failure);
        // Inside this loop, target names the Targets entry, not the target parameter.
        for (const Target& target : Targets) {
            const QString table = QString::fromLatin1(target.statements.table);
            JetFile::Table read;
            if (QString failure = jet.read(table, read); !failure.isEmpty())
                return fail(failure);
            outcomes << arrange(table, read);
        }
    }
    bool wroteRefused = false;
    const QString failure = importInto(target, merge, outcomes, wroteRefused);
    // Runs whether importInto succeeded or not, since it may have opened the connection before
    // failing.
    closeConnection();
    if (!failure.isEmpty())
        return fail(failure + Text::tr("; tidak ada yang diimpor"));
    for (const Outcome& outcome : outcomes)
        write(out, summary(outcome));
    if (wroteRefused)
        write(out, Text::tr("Baris yang ditolak (kode kembar atau sudah ada) ditulis ke %1")
                           .arg(QFileInfo(target).absoluteDir().filePath(
                               QString::fromLatin1(RefusedFileName))) +
                       QLatin1Char('\n'));
    return 0;
}

} // namespace ImportMdb
