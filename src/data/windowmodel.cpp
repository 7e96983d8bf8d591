#include "windowmodel.h"

#include "tablemodel.h"

#include <algorithm>

WindowModel::WindowModel(QObject* parent) : QAbstractTableModel(parent) {}

void WindowModel::setSourceModel(QAbstractItemModel* source) {
    if (source == source_)
        return;
    emit aboutToMove();
    beginResetModel();
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    top_ = 0;
    refit();
    endResetModel();
    emit moved();
    if (!source_)
        return;

    // A source reset is passed on as one; during it the view asks nothing.
    connect(source_, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        emit aboutToMove();
        beginResetModel();
    });
    connect(source_, &QAbstractItemModel::modelReset, this, [this] {
        refit();
        endResetModel();
        emit moved();
    });
    // Any other change of shape: the window is refilled. It holds a screenful of rows, so
    // working out which of them moved would cost more than reading them again.
    for (auto change : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved,
                        &QAbstractItemModel::columnsInserted, &QAbstractItemModel::columnsRemoved})
        connect(source_, change, this, &WindowModel::follow);
    connect(source_, &QAbstractItemModel::rowsMoved, this, &WindowModel::follow);
    connect(source_, &QAbstractItemModel::columnsMoved, this, &WindowModel::follow);
    connect(source_, &QAbstractItemModel::layoutChanged, this, &WindowModel::follow);
    connect(source_, &QAbstractItemModel::dataChanged, this, &WindowModel::forwardData);
    connect(source_, &QAbstractItemModel::headerDataChanged, this,
            [this](Qt::Orientation orientation, int first, int last) {
                if (orientation == Qt::Horizontal) {
                    emit headerDataChanged(orientation, first, last);
                    return;
                }
                first = std::max(first, top_) - top_;
                last = std::min(last, top_ + rows_ - 1) - top_;
                if (first <= last)
                    emit headerDataChanged(orientation, first, last);
            });
}

void WindowModel::setWindow(int top, int visibleRows) {
    visibleRows_ = std::max(1, visibleRows);
    show(top, false);
}

int WindowModel::maxTop() const {
    return std::max(0, sourceRowCount() - visibleRows_);
}

int WindowModel::sourceRowCount() const {
    return source_ ? source_->rowCount() : 0;
}

void WindowModel::follow() {
    const int columns = source_ ? source_->columnCount() : 0;
    if (columns == columns_) {
        show(top_, true);
        return;
    }
    emit aboutToMove();
    beginResetModel();
    refit();
    endResetModel();
    emit moved();
}

void WindowModel::refit() {
    columns_ = source_ ? source_->columnCount() : 0;
    top_ = std::clamp(top_, 0, maxTop());
    rows_ = linesFrom(top_);
    // Read when the view is next told of a change, not here: a view being reset reads
    // nothing yet.
    shown_.clear();
}

int WindowModel::linesFrom(int top) const {
    return std::clamp(sourceRowCount() - top, 0, visibleRows_ + 1);
}

void WindowModel::show(int top, bool contentChanged) {
    top = std::clamp(top, 0, maxTop());
    const int rows = linesFrom(top);
    if (top == top_ && rows == rows_ && !contentChanged)
        return;
    emit aboutToMove();
    // Lines come and go at the bottom only, and the lines that stay are refilled in a
    // separate step, so that a view never sees a line change while others are added.
    if (rows < rows_) {
        beginRemoveRows({}, rows, rows_ - 1);
        rows_ = rows;
        endRemoveRows();
    }
    const bool shifted = top != top_;
    // The user moved on to rows that may not have been read: a read stopped by a lock is
    // tried again, as the lock may be gone by now.
    if (shifted || rows > rows_) {
        if (auto* table = qobject_cast<TableModel*>(source_.data()))
            table->resumeReads();
    }
    top_ = top;
    if (shifted && rows_ > 0) {
        if (columns_ > 0)
            emit dataChanged(index(0, 0), index(rows_ - 1, columns_ - 1));
        emit headerDataChanged(Qt::Vertical, 0, rows_ - 1);
    } else if (contentChanged && rows_ > 0) {
        // The same rows of the table on the same lines: their numbers stay, and only the
        // lines whose text changed are drawn again.
        tellChangedLines(0, rows_ - 1);
    }
    if (rows > rows_) {
        beginInsertRows({}, rows_, rows - 1);
        rows_ = rows;
        endInsertRows();
    }
    rememberShown();
    emit moved();
}

QString WindowModel::sourceText(int line, int column) const {
    return source_->index(top_ + line, column).data(Qt::DisplayRole).toString();
}

void WindowModel::rememberShown() {
    shown_.assign(std::size_t(rows_) * std::size_t(columns_), QString());
    for (int line = 0; line < rows_; ++line) {
        for (int column = 0; column < columns_; ++column)
            shown_[std::size_t(line * columns_ + column)] = sourceText(line, column);
    }
}

void WindowModel::tellChangedLines(int first, int last, const QList<int>& roles) {
    if (!source_ || columns_ == 0)
        return;
    // Lines go and come at the bottom only: what a line was told stays at its place.
    const bool known = shown_.size() >= std::size_t(last + 1) * std::size_t(columns_);
    int from = -1, to = -1;
    for (int line = first; line <= last; ++line) {
        for (int column = 0; column < columns_; ++column) {
            QString text = sourceText(line, column);
            QString* before = known ? &shown_[std::size_t(line * columns_ + column)] : nullptr;
            if (!before || *before != text) {
                if (from < 0)
                    from = line;
                to = line;
                if (before)
                    *before = std::move(text);
            }
        }
    }
    if (from >= 0)
        emit dataChanged(index(from, 0), index(to, columns_ - 1), roles);
    if (!known)
        rememberShown();
}

void WindowModel::forwardData(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                              const QList<int>& roles) {
    const int first = std::max(topLeft.row(), top_) - top_;
    const int last = std::min(bottomRight.row(), top_ + rows_ - 1) - top_;
    const int left = topLeft.column();
    const int right = std::min(bottomRight.column(), columns_ - 1);
    if (first <= last && left <= right)
        tellChangedLines(first, last, roles);
}

int WindowModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int WindowModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns_;
}

QVariant WindowModel::data(const QModelIndex& index, int role) const {
    if (!source_ || !index.isValid())
        return {};
    return source_->index(top_ + index.row(), index.column()).data(role);
}

QVariant WindowModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (!source_)
        return {};
    return source_->headerData(orientation == Qt::Vertical ? top_ + section : section, orientation,
                               role);
}

Qt::ItemFlags WindowModel::flags(const QModelIndex& index) const {
    if (!source_ || !index.isValid())
        return QAbstractTableModel::flags(index);
    return source_->index(top_ + index.row(), index.column()).flags();
}
