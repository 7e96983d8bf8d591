#include "tablemodel.h"

#include "gridstatements.h"
#include "module1.h"

#include <QMetaObject>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <iterator>
#include <limits>
#include <optional>
#include <utility>

namespace {

// Enough remembered positions to jump back to any page seen lately without stepping, yet
// a fixed amount of memory however long the user scrolls.
constexpr std::size_t MaxAnchors = 4096;

const GridStatements* statementsFor(const QString& table) {
    for (const GridStatements* set : Grid::All) {
        if (table == QLatin1String(set->table))
            return set;
    }
    return nullptr;
}

QSqlQuery prepared(const QSqlDatabase& db, const Sql& statement) {
    QSqlQuery query(db);
    // Forward-only keeps the driver from caching the rows it has already handed over.
    query.setForwardOnly(true);
    query.prepare(QString::fromUtf8(statement.text()));
    return query;
}

// A statement that did not prepare (its table gone, say) keeps the engine's reason; running
// it anyway would replace that with a bare "No query".
bool run(QSqlQuery& query) {
    return !query.lastError().isValid() && query.exec();
}

// The row count the engine keeps, if this file keeps one for the table.
std::optional<qint64> storedCount(const QSqlDatabase& db, const GridStatements& statements) {
    QSqlQuery query = prepared(db, statements.storedCount);
    if (!run(query) || !query.next() || query.value(0).isNull())
        return std::nullopt;
    return query.value(0).toLongLong();
}

} // namespace

TableModel::TableModel(QString connectionName, QObject* parent)
    : QAbstractTableModel(parent), connectionName_(std::move(connectionName)) {
    pages_.reserve(CachedPages);
}

TableModel::~TableModel() {
    db_ = QSqlDatabase();
    if (QSqlDatabase::contains(connectionName_)) {
        QSqlDatabase::database(connectionName_, false).close();
        QSqlDatabase::removeDatabase(connectionName_);
    }
}

QSqlError TableModel::setTable(const QString& table) {
    const GridStatements* statements = statementsFor(table);
    if (statements == statements_ && statements)
        return {};
    beginResetModel();
    clear();
    statements_ = statements;
    endResetModel();
    if (!statements)
        return QSqlError(QString(), QStringLiteral("Tabel tidak dikenal: %1").arg(table),
                         QSqlError::StatementError);
    return {};
}

QString TableModel::table() const {
    return statements_ ? QString::fromLatin1(statements_->table) : QString();
}

QSqlError TableModel::refresh() {
    Shape shape;
    const QSqlError error = load(shape);
    const int rows = int(std::min<qint64>(shape.count, std::numeric_limits<int>::max()));
    if (error.isValid() || shape.headers != headers_ || rowCount_ == 0 || rows == 0) {
        beginResetModel();
        clear();
        if (!error.isValid())
            apply(shape);
        endResetModel();
        return error;
    }
    // Same columns, rows before and after: say how many rows came or went at the end and
    // that every row may have changed. A reset would make a view forget its current cell and
    // scroll position on every save.
    forgetRows();
    // Before the rows change: a view may read rows while it is told of them.
    anchorTo(shape);
    if (rows < rowCount_) {
        beginRemoveRows({}, rows, rowCount_ - 1);
        rowCount_ = rows;
        endRemoveRows();
    } else if (rows > rowCount_) {
        beginInsertRows({}, rowCount_, rows - 1);
        rowCount_ = rows;
        endInsertRows();
    }
    emit dataChanged(index(0, 0), index(rowCount_ - 1, columnCount() - 1));
    return {};
}

void TableModel::clear() {
    forgetRows();
    headers_.clear();
    rowCount_ = 0;
}

void TableModel::forgetRows() {
    ++generation_;
    pages_.clear();
    anchors_.clear();
    readsStopped_ = false;
    failurePending_ = false;
}

void TableModel::apply(const Shape& shape) {
    headers_ = shape.headers;
    rowCount_ = int(std::min<qint64>(shape.count, std::numeric_limits<int>::max()));
    anchorTo(shape);
}

void TableModel::anchorTo(const Shape& shape) {
    anchors_.clear();
    if (shape.count > 0) {
        anchors_[0] = shape.firstRowid;
        anchors_[shape.count - 1] = shape.lastRowid;
    }
}

QSqlError TableModel::load(Shape& shape) {
    if (!statements_)
        return QSqlError(QString(), QStringLiteral("Belum ada tabel yang dipilih"),
                         QSqlError::StatementError);
    // The old handle must be gone before the connection is replaced under the same name.
    db_ = QSqlDatabase();
    const bool reopen = std::exchange(reopen_, true);
    if (QSqlError error = reopen ? Module1::openConnection(connectionName_)
                                 : Module1::reuseConnection(connectionName_);
        error.isValid())
        return error;
    db_ = QSqlDatabase::database(connectionName_, false);

    // Count and bounds from one snapshot, so the last row's position matches its rowid
    // even while someone else is adding rows.
    if (!db_.transaction())
        return db_.lastError();
    QSqlError error;
    qint64 count = 0, firstRowid = 0, lastRowid = 0;
    QStringList headers;
    {
        // The headers are the names of what the page statement reads, taken from that very
        // statement (run for no rows): each header sits over its own cells whatever other
        // columns the table has, in whatever order and case another tool wrote their names.
        QSqlQuery columns = prepared(db_, statements_->pageAfter);
        columns.addBindValue(qint64(0));
        columns.addBindValue(0);
        columns.addBindValue(qint64(0));
        QSqlQuery bounds = prepared(db_, statements_->bounds);
        if (!run(columns)) {
            error = columns.lastError();
        } else {
            const QSqlRecord names = columns.record();
            // The first column is the rowid the pages are read by.
            for (int c = 1; c < names.count(); ++c)
                headers << names.fieldName(c);
            columns.finish();
            if (!run(bounds) || !bounds.next())
                error = bounds.lastError();
        }
        if (!error.isValid()) {
            const bool empty = bounds.value(0).isNull();
            firstRowid = bounds.value(0).toLongLong();
            lastRowid = bounds.value(1).toLongLong();
            std::optional<qint64> stored = storedCount(db_, *statements_);
            // A count that cannot be right for these bounds (the counting table was edited
            // by hand, say) is not trusted.
            if (stored &&
                (*stored < 0 || (*stored == 0) != empty || *stored > lastRowid - firstRowid + 1))
                stored.reset();
            if (stored) {
                count = *stored;
            } else {
                QSqlQuery counter = prepared(db_, statements_->count);
                if (!run(counter) || !counter.next()) {
                    error = counter.lastError();
                } else {
                    count = counter.value(0).toLongLong();
                    counter.finish();
                    // Counted in this transaction, so the count is right to keep. Where the
                    // file keeps no counts, or cannot be written now, the next reload simply
                    // counts again.
                    QSqlQuery restore = prepared(db_, statements_->restoreCount);
                    restore.addBindValue(count);
                    run(restore);
                }
            }
        }
    }
    if (error.isValid()) {
        db_.rollback();
        return error;
    }
    db_.commit();

    reopen_ = false;
    shape = {headers, count, firstRowid, lastRowid};
    return {};
}

int TableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rowCount_;
}

int TableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(headers_.size());
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Page* p = page(index.row());
    if (!p || index.row() - p->first >= p->rows)
        return {};
    const std::size_t columns = std::size_t(headers_.size());
    // NULL is held as a null QString, which shows as an empty cell.
    return p->cells[std::size_t(index.row() - p->first) * columns + std::size_t(index.column())];
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal) {
        if (role == Qt::DisplayRole && section >= 0 && section < headers_.size())
            return headers_.at(section);
        return {};
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

void TableModel::resumeReads() {
    if (!failurePending_)
        readsStopped_ = false;
}

int TableModel::cachedRowCount() const {
    int rows = 0;
    for (const Page& p : pages_)
        rows += p.rows;
    return rows;
}

const TableModel::Page* TableModel::page(int row) const {
    const int first = row - row % PageRows;
    // Rows past the table's last known row are not read: while a refresh tells the grid
    // that rows went away at the end, the old count still stands for a moment.
    const int lastKnown = anchors_.empty() ? -1 : int(anchors_.rbegin()->first);
    const int wanted = std::min({PageRows, rowCount_ - first, lastKnown - first + 1});
    if (wanted <= 0)
        return nullptr;
    for (Page& p : pages_) {
        if (p.first == first && p.rows == wanted) {
            p.lastUse = ++useClock_;
            return &p;
        }
    }
    if (readsStopped_)
        return nullptr;

    Page fresh;
    fresh.first = first;
    fresh.rows = wanted;
    if (!readPage(fresh.first, fresh.rows, fresh))
        return nullptr;
    fresh.lastUse = ++useClock_;
    if (int(pages_.size()) < CachedPages) {
        pages_.push_back(std::move(fresh));
        return &pages_.back();
    }
    auto oldest = std::min_element(pages_.begin(), pages_.end(), [](const Page& a, const Page& b) {
        return a.lastUse < b.lastUse;
    });
    *oldest = std::move(fresh);
    return &*oldest;
}

bool TableModel::readPage(int first, int rows, Page& out) const {
    const std::int64_t last = std::int64_t(first) + rows - 1;

    // Rowids only grow with the position, so between two known rows whose rowids differ by
    // exactly their distance every rowid in between is taken: the wanted row's rowid is
    // known without stepping. Tables nobody deleted from are one such run end to end.
    auto exactRowid = [](auto lower, auto upper, std::int64_t position) {
        return upper->second - lower->second == upper->first - lower->first
                   ? std::optional<std::int64_t>(lower->second + (position - lower->first))
                   : std::nullopt;
    };

    // Forward from the nearest known row at or above the page.
    auto below = std::prev(anchors_.upper_bound(first));
    std::int64_t forwardRowid = below->second;
    std::int64_t forwardSteps = first - below->first;
    if (forwardSteps > 0) {
        if (auto exact = exactRowid(below, std::next(below), first)) {
            forwardRowid = *exact;
            forwardSteps = 0;
        }
    }
    // Backward from the nearest known row at or below the page's last row.
    auto above = anchors_.lower_bound(last);
    std::int64_t backwardRowid = above->second;
    std::int64_t backwardSteps = above->first - last;
    if (backwardSteps > 0) {
        if (auto exact = exactRowid(std::prev(above), above, last)) {
            backwardRowid = *exact;
            backwardSteps = 0;
        }
    }

    const bool forward = forwardSteps <= backwardSteps;
    QSqlQuery query = prepared(db_, forward ? statements_->pageAfter : statements_->pageBefore);
    query.addBindValue(qint64(forward ? forwardRowid : backwardRowid));
    query.addBindValue(rows);
    query.addBindValue(qint64(forward ? forwardSteps : backwardSteps));
    if (!run(query)) {
        reportReadFailure(query.lastError());
        return false;
    }

    const std::size_t columns = std::size_t(headers_.size());
    out.cells.assign(std::size_t(rows) * columns, QString());
    int read = 0;
    std::int64_t firstRowid = 0, lastRowid = 0;
    while (read < rows && query.next()) {
        const int offset = forward ? read : rows - 1 - read;
        const std::int64_t rowid = query.value(0).toLongLong();
        if (read == 0)
            firstRowid = rowid;
        lastRowid = rowid;
        QString* cell = &out.cells[std::size_t(offset) * columns];
        for (std::size_t c = 0; c < columns; ++c)
            cell[c] = query.value(int(c) + 1).toString();
        ++read;
    }
    if (query.lastError().isValid()) {
        reportReadFailure(query.lastError());
        return false;
    }
    // Fewer rows than counted means others deleted rows since the refresh; what was read
    // stays, the rest shows empty until the next refresh.
    if (read > 0) {
        const std::int64_t start = forward ? first : last;
        const std::int64_t end = forward ? start + read - 1 : start - read + 1;
        rememberAnchor(start, firstRowid);
        rememberAnchor(end, lastRowid);
    }
    return true;
}

void TableModel::rememberAnchor(std::int64_t position, std::int64_t rowid) const {
    anchors_[position] = rowid;
    if (anchors_.size() <= MaxAnchors)
        return;
    // Thin out evenly, keeping the first and last row of the table.
    auto it = std::next(anchors_.begin());
    while (it != anchors_.end() && std::next(it) != anchors_.end()) {
        it = anchors_.erase(it);
        if (it != anchors_.end() && std::next(it) != anchors_.end())
            ++it;
    }
}

void TableModel::reportReadFailure(const QSqlError& error) const {
    readsStopped_ = true;
    failurePending_ = true;
    reopen_ = true;
    auto* self = const_cast<TableModel*>(this);
    const std::uint64_t generation = generation_;
    QMetaObject::invokeMethod(
        self,
        [self, generation, error] {
            if (self->generation_ != generation)
                return;
            // Cleared only once the receiver is done (its message box closed): scrolling
            // behind an open message tries nothing.
            emit self->readFailed(error);
            if (self->generation_ == generation)
                self->failurePending_ = false;
        },
        Qt::QueuedConnection);
}
