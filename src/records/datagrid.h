#pragma once

#include "data/windowmodel.h"

#include <QHash>
#include <QTableView>

// A record form's grid. It lists every row of its table, but the view itself only ever holds
// the screenful of rows it shows (a WindowModel over the table): Qt's headers keep a few
// bytes for every row of their model, which at millions of visitor entries would be tens of
// megabytes and a walk over every row on each reload. The vertical scroll bar spans the
// whole table; scrolling, the arrow keys and the data control's arrows move the window.
//
// The current cell belongs to a row of the table, not to a line of the screen: it stays on
// its row while the window moves and is shown again when its row comes back into view.
//
// Every row is one line of the grid's font. The columns fit their header and the rows on
// screen, never the whole table; the last one reaches the grid's right edge. A cell shows at
// most ShownCharacters of its value (a pasted value of millions of characters would make
// every redraw lay all of them out); its tool tip and the form's field hold the whole value.
// Tab and Shift+Tab leave the grid at once; the arrow keys move between cells.
class DataGrid : public QTableView {
    Q_OBJECT

public:
    explicit DataGrid(QWidget* parent = nullptr);

    static constexpr int ShownCharacters = 300;
    // A tool tip lays out all of its text before it shows: a value of millions of characters
    // would hold the form for seconds. The tip shows this many, in lines of TipLine; the
    // field the lookup fills holds the whole value.
    static constexpr int TipCharacters = 6000;
    static constexpr int TipLine = 120;
    static QString tipText(const QString& value);
    // What a cell shows for a value: one line, cut after ShownCharacters.
    static QString displayText(const QString& value);
    // Whether a cell of the window shows less than its whole value.
    bool isCut(const QModelIndex& index) const;

    // The whole table; the view's own model() is the window onto it.
    void setSourceModel(QAbstractItemModel* table);
    // The same as setSourceModel(): whatever model the grid is given is its table.
    void setModel(QAbstractItemModel* model) override;
    QAbstractItemModel* sourceModel() const { return window_->sourceModel(); }

    // The table row shown on a line of the view (as from rowAt()), and the current row of
    // the table (-1 for none).
    int sourceRow(int viewRow) const { return window_->top() + viewRow; }
    int currentRow() const { return currentRow_; }
    int topRow() const { return window_->top(); }

    // Makes a table row the current one and scrolls it into view, keeping the column.
    void goToRow(int row);

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int fittingRows() const;
    void showFrom(int top);
    void ensureVisible(int row, ScrollHint hint);
    void windowMoved();
    void syncScrollBar();
    void fitRowHeaderTo(int rows);
    void fitLinesToFont();
    // Widens the columns to their header and the rows on screen; from scratch when the
    // table's columns changed, otherwise only wider, so columns do not jump while scrolling.
    void fitColumns();

    WindowModel* window_;
    int currentRow_ = -1;
    int currentColumn_ = 0;
    // Set while the window moves or the view lays itself out: the scroll bar and the
    // current index then change for reasons of the view's own, not the user's.
    // adjusting_ and focusing_ are set for the length of one call and put back as they were
    // found (QScopedValueRollback), because the calls nest: updateGeometries() calls
    // syncScrollBar(), whose setValue() comes back through scrollContentsBy(); scrollTo()
    // runs inside focusInEvent() and inside the window's moves; a layout may run inside
    // scrollTo(). An inner call must not clear a flag an outer call still relies on.
    bool moving_ = false;
    bool adjusting_ = false;
    bool focusing_ = false;
    QStringList fittedHeaders_;
    // The width each text needs in a cell, as the delegate measured it in the grid's font:
    // a reload after a save shows mostly the texts it showed before, and measuring them
    // again was the largest part of the reload. Emptied when the font or style changes.
    QHash<QString, int> cellWidths_;
    QList<int> headerWidths_;
    int cellWidth(const QStyleOptionViewItem& option, const QModelIndex& index);
};
