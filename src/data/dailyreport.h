#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>

#include <optional>

// What a day's logbook page holds: the entries recorded at one post (or in the notice
// register) on one day of the local calendar and still there, the changes and deletions of
// that day, who signed in and the totals. Times and guards come from the journal. Nothing
// here draws anything; see paper/reportpainter.h.
namespace DailyReport {

enum class Book { Pos1, Pos2, Pos3, Pesan };

// "1", "2", "3" or "pesan", as the admin tool takes it.
std::optional<Book> bookNamed(const QString& name);
QString tableOf(Book book);
// "Laporan Harian Pos 1" ... "Laporan Pesan Keamanan".
QString titleOf(Book book);
// The book a table is kept in, if it is one of the four.
std::optional<Book> bookOfTable(const QString& table);

// A row recorded that day, as it is now, with when (local time) and by whom.
struct Recorded {
    QString key;
    QStringList values; // in the table's column order
    QDateTime recorded; // local time
    QString guard;
};

// An edit or a deletion of that day. before and after name only the columns that changed
// (for a deletion: every column of the row that went).
struct Change {
    QDateTime time; // local time
    QString guard;
    bool deleted = false;
    QString key;
    QString before;
    QString after;
};

struct SignIn {
    QDateTime time; // local time of the first sign-in that day
    QString guard;
    QString name;
};

struct Content {
    QString site;
    QString title;
    Book book = Book::Pos1;
    QDate date;
    QStringList columns;
    QList<Recorded> rows;
    QList<Change> changes;
    QList<SignIn> signIns;
    bool countsVisitors = false; // the posts count visitors; the notice register does not
    qint64 visitors = 0;         // sum of JumlahTamu where it is a whole number
    qint64 withoutNumber = 0;    // rows whose JumlahTamu is not one
    QString journalHead;         // "<seq> <first 20 hex digits>" at the time it was read
    QDateTime madeAt;            // local time
    bool nothingRecorded() const { return rows.isEmpty() && changes.isEmpty(); }
};

// The rows recorded in table on date (local calendar) and still there, in the order they
// were recorded. A key inserted more than once that day counts from its latest insert.
QSqlError recordedOn(const QSqlDatabase& db, const QString& table, QDate date,
                     QList<Recorded>& rows);

// Reads everything of the day in one read transaction, so the journal head printed is the
// one the entries were read under.
QSqlError build(const QSqlDatabase& db, Book book, QDate date, Content& content);

// The value of JumlahTamu as a count of visitors, if it is a whole number.
std::optional<qint64> visitorCount(const QString& value);

} // namespace DailyReport
