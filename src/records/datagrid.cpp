#include "datagrid.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>

namespace {

// Draws and measures a cell by its cut display text, never by its whole value.
class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QString displayText(const QVariant& value, const QLocale& locale) const override {
        if (value.typeId() == QMetaType::QString)
            return DataGrid::displayText(value.toString());
        return QStyledItemDelegate::displayText(value, locale);
    }
};

} // namespace

QString DataGrid::displayText(const QString& value) {
    QString shown = value.size() > ShownCharacters
                        ? value.left(ShownCharacters) + QChar(0x2026) // …
                        : value;
    // A line break in a value would make its row two lines high.
    for (QChar& c : shown) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    return shown;
}

QString DataGrid::tipText(const QString& value) {
    const bool cut = value.size() > TipCharacters;
    const QString shown = cut ? value.left(TipCharacters) : value;
    QString tip;
    tip.reserve(shown.size() + shown.size() / TipLine + 2);
    for (qsizetype at = 0; at < shown.size(); at += TipLine) {
        if (at > 0)
            tip += QLatin1Char('\n');
        tip += QStringView(shown).mid(at, TipLine);
    }
    if (cut)
        tip += QChar(0x2026);
    return tip;
}

DataGrid::DataGrid(QWidget* parent) : QTableView(parent), window_(new WindowModel(this)) {
    // One current cell on one row of the table: a selection that spans rows would have to be
    // kept for rows that are not in the window.
    setSelectionMode(SingleSelection);
    setVerticalScrollMode(ScrollPerItem);
    // Every line the same height, so that the window's size follows from the view's.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The bar is shown or hidden here, from the table's length rather than the window's.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setItemDelegate(new CellDelegate(this));
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    // One stop of the form's tab order, like any other control.
    setTabKeyNavigation(false);
    horizontalHeader()->setStretchLastSection(true);
    fitLinesToFont();
    QTableView::setModel(window_);
    connect(window_, &WindowModel::aboutToMove, this, [this] { moving_ = true; });
    connect(window_, &WindowModel::moved, this, &DataGrid::windowMoved);
}

void DataGrid::setModel(QAbstractItemModel* model) {
    setSourceModel(model);
}

void DataGrid::setSourceModel(QAbstractItemModel* table) {
    currentRow_ = -1;
    currentColumn_ = 0;
    window_->setSourceModel(table);
}

void DataGrid::goToRow(int row) {
    const int rows = window_->sourceRowCount();
    const int columns = window_->columnCount();
    if (rows == 0 || columns == 0)
        return;
    row = std::clamp(row, 0, rows - 1);
    currentRow_ = row;
    ensureVisible(row, EnsureVisible);
    setCurrentIndex(
        window_->index(row - window_->top(), std::clamp(currentColumn_, 0, columns - 1)));
}

int DataGrid::fittingRows() const {
    const int line = std::max(1, verticalHeader()->defaultSectionSize());
    return std::max(1, viewport()->height() / line);
}

void DataGrid::showFrom(int top) {
    window_->setWindow(top, window_->visibleRows());
}

void DataGrid::ensureVisible(int row, ScrollHint hint) {
    const int fits = window_->visibleRows();
    int top = window_->top();
    switch (hint) {
    case PositionAtTop:
        top = row;
        break;
    case PositionAtBottom:
        top = row - fits + 1;
        break;
    case PositionAtCenter:
        top = row - fits / 2;
        break;
    case EnsureVisible:
        if (row < top)
            top = row;
        else if (row >= top + fits)
            top = row - fits + 1;
        break;
    }
    showFrom(top);
}

void DataGrid::windowMoved() {
    syncScrollBar();
    fitColumns();
    // The current cell goes back to its own row, wherever the window put that row.
    if (currentRow_ >= window_->sourceRowCount())
        currentRow_ = -1;
    const int line = currentRow_ - window_->top();
    const int columns = window_->columnCount();
    const QModelIndex target =
        currentRow_ >= 0 && line >= 0 && line < window_->rowCount() && columns > 0
            ? window_->index(line, std::clamp(currentColumn_, 0, columns - 1))
            : QModelIndex();
    QItemSelectionModel* selection = selectionModel();
    if (target != selection->currentIndex() || (target.isValid() && !selection->isSelected(target)))
        selection->setCurrentIndex(target, target.isValid() ? QItemSelectionModel::ClearAndSelect
                                                            : QItemSelectionModel::Clear);
    moving_ = false;
}

void DataGrid::syncScrollBar() {
    QScrollBar* bar = verticalScrollBar();
    {
        const QScopedValueRollback adjusting(adjusting_, true);
        bar->setRange(0, window_->maxTop());
        bar->setPageStep(window_->visibleRows());
        bar->setSingleStep(1);
        bar->setValue(window_->top());
    }
    const Qt::ScrollBarPolicy policy =
        window_->maxTop() > 0 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (verticalScrollBarPolicy() != policy)
        setVerticalScrollBarPolicy(policy);
}

void DataGrid::fitRowHeaderTo(int rows) {
    // Wide enough for the highest row number, so that the columns do not shift sideways as
    // the numbers grow while scrolling down.
    QHeaderView* header = verticalHeader();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const QString widest(QString::number(std::max(rows, 1)).size(), QLatin1Char('0'));
    const int width = header->fontMetrics().horizontalAdvance(widest) + 2 * margin + 2;
    if (header->minimumWidth() != width)
        header->setMinimumWidth(width);
}

void DataGrid::updateGeometries() {
    if (adjusting_) {
        QTableView::updateGeometries();
        return;
    }
    fitRowHeaderTo(window_->sourceRowCount());
    const int fits = fittingRows();
    if (fits != window_->visibleRows())
        window_->setWindow(window_->top(), fits);
    // The table view sets the bar for the window's few rows; it is set back for the table's.
    {
        const QScopedValueRollback adjusting(adjusting_, true);
        QTableView::updateGeometries();
    }
    syncScrollBar();
}

void DataGrid::scrollContentsBy(int dx, int dy) {
    // Down, the window moves and the view stays put; across, the view scrolls as usual.
    if (dy != 0 && !adjusting_)
        showFrom(verticalScrollBar()->value());
    if (dx != 0)
        QTableView::scrollContentsBy(dx, 0);
}

void DataGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
    // While the window moves, the current cell is put back on its row: that must not move
    // the window again.
    if (moving_ || !index.isValid() || index.model() != window_)
        return;
    const int row = sourceRow(index.row());
    ensureVisible(row, hint);
    QScrollBar* bar = verticalScrollBar();
    const int value = bar->value();
    const QScopedValueRollback adjusting(adjusting_, true);
    QTableView::scrollTo(window_->index(row - window_->top(), index.column()), hint);
    bar->setValue(value);
}

QModelIndex DataGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const int rows = window_->sourceRowCount();
    const int columns = window_->columnCount();
    if (rows == 0 || columns == 0)
        return QTableView::moveCursor(action, modifiers);
    const bool control = modifiers & Qt::ControlModifier;
    // Without a current cell the table view asks for the first cell on screen (on focus,
    // for one). A current cell scrolled out of sight stays where it is until a key moves it.
    if (currentRow_ < 0)
        return window_->index(0, 0);
    if (focusing_)
        return {};
    const int lastColumn = columns - 1;
    int row = currentRow_;
    int column = std::clamp(currentColumn_, 0, lastColumn);
    switch (action) {
    case MoveUp:
        --row;
        break;
    case MoveDown:
        ++row;
        break;
    case MovePageUp:
        row -= window_->visibleRows();
        break;
    case MovePageDown:
        row += window_->visibleRows();
        break;
    case MoveHome:
        column = 0;
        row = control ? 0 : row;
        break;
    case MoveEnd:
        column = lastColumn;
        row = control ? rows - 1 : row;
        break;
    case MoveNext:
        if (column < lastColumn) {
            ++column;
        } else if (row < rows - 1) {
            ++row;
            column = 0;
        }
        break;
    case MovePrevious:
        if (column > 0) {
            --column;
        } else if (row > 0) {
            --row;
            column = lastColumn;
        }
        break;
    case MoveLeft:
        column = std::max(0, column - 1);
        break;
    case MoveRight:
        column = std::min(lastColumn, column + 1);
        break;
    }
    row = std::clamp(row, 0, rows - 1);
    // The row is the user's choice even when the window moves it onto the line the current
    // cell already has, where the view would see no change.
    currentRow_ = row;
    currentColumn_ = column;
    ensureVisible(row, EnsureVisible);
    return window_->index(row - window_->top(), column);
}

void DataGrid::focusInEvent(QFocusEvent* event) {
    const QScopedValueRollback focusing(focusing_, true);
    QTableView::focusInEvent(event);
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    if (!moving_) {
        currentRow_ = current.isValid() ? sourceRow(current.row()) : -1;
        if (current.isValid())
            currentColumn_ = current.column();
    }
    QTableView::currentChanged(current, previous);
}

void DataGrid::fitLinesToFont() {
    // One line of text and the delegate's margins above and below it.
    const int line = fontMetrics().height() + 4;
    QHeaderView* rows = verticalHeader();
    rows->setMinimumSectionSize(line);
    rows->setDefaultSectionSize(line);
    horizontalHeader()->setMinimumSectionSize(std::min(line, 20));
}

void DataGrid::fitColumns() {
    const int columns = window_->columnCount();
    QStringList headers;
    for (int c = 0; c < columns; ++c)
        headers.append(window_->headerData(c, Qt::Horizontal).toString());
    const bool fresh = headers != fittedHeaders_;
    QHeaderView* header = horizontalHeader();
    if (fresh || headerWidths_.size() != columns) {
        fittedHeaders_ = headers;
        headerWidths_.clear();
        for (int c = 0; c < columns; ++c)
            headerWidths_.append(header->sectionSizeHint(c));
    }
    // A long value is cut rather than pushing the other columns out of sight.
    const int widest = std::max(80, viewport()->width() / 2);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    for (int c = 0; c < columns; ++c) {
        int width = headerWidths_[c];
        for (int r = 0; r < window_->rowCount(); ++r)
            width = std::max(width, std::min(widest, cellWidth(option, window_->index(r, c)) +
                                                         (showGrid() ? 1 : 0)));
        if (fresh || width > header->sectionSize(c))
            header->resizeSection(c, width);
    }
}

int DataGrid::cellWidth(const QStyleOptionViewItem& option, const QModelIndex& index) {
    const QString text = index.data(Qt::DisplayRole).toString();
    if (const auto found = cellWidths_.constFind(text); found != cellWidths_.cend())
        return *found;
    // Bounded: a long scroll through a big table meets millions of texts.
    if (cellWidths_.size() >= 4096)
        cellWidths_.clear();
    const int width = itemDelegateForIndex(index)->sizeHint(option, index).width();
    cellWidths_.insert(text, width);
    return width;
}

bool DataGrid::isCut(const QModelIndex& index) const {
    if (!index.isValid())
        return false;
    const QString value = index.data(Qt::DisplayRole).toString();
    if (value.size() > ShownCharacters)
        return true;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int needed = itemDelegateForIndex(index)->sizeHint(option, index).width();
    return needed > visualRect(index).width() || displayText(value) != value;
}

bool DataGrid::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        // Only a cut cell has more to show than the grid already does.
        if (isCut(index))
            QToolTip::showText(help->globalPos(), tipText(index.data(Qt::DisplayRole).toString()),
                               viewport(), visualRect(index));
        else
            QToolTip::hideText();
        return true;
    }
    return QTableView::viewportEvent(event);
}

void DataGrid::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        fitLinesToFont();
        fittedHeaders_.clear();
        cellWidths_.clear();
        fitColumns();
    }
}
