#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QString>

#include <vector>

// The rows of a table that a grid has on screen: rows [top, top + visible rows + 1) of a
// source model, the last of them possibly cut off at the bottom edge. A view over this model
// keeps per-row state (its row header, its selection) for a screenful of rows only, however
// long the table is; the grid moves the window as the user scrolls.
//
// The window is always as full as the table allows: its top is kept between the first row
// and the row that puts the table's last row on the last whole line. When the source changes
// the window follows it, and says so with moved() after its own row and data signals.
class WindowModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit WindowModel(QObject* parent = nullptr);

    void setSourceModel(QAbstractItemModel* source);
    QAbstractItemModel* sourceModel() const { return source_; }

    // Shows the rows from top on, visibleRows of them whole (at least one).
    void setWindow(int top, int visibleRows);
    int top() const { return top_; }
    int visibleRows() const { return visibleRows_; }
    // The highest top the window can take: the last row on the last whole line.
    int maxTop() const;
    int sourceRowCount() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // Sent before and after every change of what the window shows, whoever made it, so that
    // a view can tell its own moves from the window's.
    void aboutToMove();
    void moved();

private:
    void follow();
    // After a reset: the columns read again and the window put back inside the table.
    void refit();
    // How many lines the window holds when it starts at top.
    int linesFrom(int top) const;
    void show(int top, bool contentChanged);
    void forwardData(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles);
    // Tells the view of the lines in [first, last] whose text is not what it was last told,
    // and remembers what every line of the window now shows.
    void tellChangedLines(int first, int last, const QList<int>& roles = {});
    void rememberShown();
    QString sourceText(int line, int column) const;

    QPointer<QAbstractItemModel> source_;
    int top_ = 0;
    int visibleRows_ = 1;
    int rows_ = 0;
    int columns_ = 0;
    // The text of every cell of the window as the view was last told of it, line by line: a
    // reload after every save changes nothing on screen most of the time, and a view told
    // that every line changed would draw them all again.
    std::vector<QString> shown_;
};
