#pragma once

#include <QAbstractTableModel>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <vector>

struct GridStatements;

// A read-only view of one whole table, in rowid order, for the record grids. The row count
// is the real one, so the scroll bar spans the whole table, but only a few pages of rows
// around what was last asked for are held in memory: a page is read on demand, starting
// from the nearest row whose rowid is already known, so showing the bottom of a table of
// millions of rows reads one page and never the rows above it.
//
// The model reads through its own named connection to the database file and removes that
// connection when it is destroyed. Errors are returned or signalled, never shown.
class TableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // A page is a little more than the tallest grid shows, so that the reload after every
    // save reads about one screen of rows; the cache still holds a thousand rows.
    static constexpr int PageRows = 32;
    static constexpr int CachedPages = 32;

    explicit TableModel(QString connectionName, QObject* parent = nullptr);
    ~TableModel() override;

    // Chooses one of the five tables; reads nothing until refresh(). An unknown name is
    // refused with an error and leaves the model empty.
    QSqlError setTable(const QString& table);
    QString table() const;

    // Reopens the connection (the file may have been replaced), reads the columns and the
    // row count afresh and forgets every row read before. On failure the model is empty
    // (no rows, no columns) and the engine's error is returned.
    QSqlError refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // Rows currently held in memory.
    int cachedRowCount() const;

    // After a failed read, lets rows not yet read be tried again: the user moved to other
    // rows, so the lock that stopped the read may be gone. Does nothing while the failure
    // has not yet been told, so that a burst of scrolling behind one message does not wait
    // out the busy timeout and stack up messages once per step.
    void resumeReads();

signals:
    // A page could not be read after a successful refresh (file locked, removed or
    // damaged). Sent once per failed read, from the event loop rather than from inside
    // data(), so a receiver may open a dialog without doing so in the middle of a paint.
    // Until the next refresh or resumeReads() no further reads are tried and unread rows
    // show empty: each try would wait out the busy timeout.
    void readFailed(const QSqlError& error);

private:
    struct Page {
        int first = 0;
        int rows = 0;
        std::uint64_t lastUse = 0;
        std::vector<QString> cells; // rows * columns, row by row; NULL is a null QString
    };

    // What one read of the table's shape gives: its columns, its row count and the rowids of
    // its first and last rows.
    struct Shape {
        QStringList headers;
        qint64 count = 0;
        qint64 firstRowid = 0;
        qint64 lastRowid = 0;
    };

    void clear();
    void forgetRows();
    void apply(const Shape& shape);
    // Reads of rows start from the shape's first and last rows.
    void anchorTo(const Shape& shape);
    QSqlError load(Shape& shape);
    const Page* page(int row) const;
    bool readPage(int first, int rows, Page& out) const;
    void rememberAnchor(std::int64_t position, std::int64_t rowid) const;
    void reportReadFailure(const QSqlError& error) const;

    QString connectionName_;
    const GridStatements* statements_ = nullptr;
    QSqlDatabase db_;
    QStringList headers_;
    int rowCount_ = 0;
    std::uint64_t generation_ = 0;

    mutable std::vector<Page> pages_;
    mutable std::uint64_t useClock_ = 0;
    // Position -> rowid of rows already seen, plus the first and last row of the table.
    mutable std::map<std::int64_t, std::int64_t> anchors_;
    mutable bool readsStopped_ = false;
    // A failure is on its way to readFailed and has not been told yet.
    mutable bool failurePending_ = false;
    // A read failed since the connection was opened: SQLite keeps the pages it read, a bad
    // one too, so the next load opens the file afresh rather than using the connection again.
    mutable bool reopen_ = true;
};
