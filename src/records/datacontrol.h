#pragma once

#include <QFrame>
#include <QSqlError>

class QLabel;
class QToolButton;
class DataGrid;
class TableModel;

// The data source of a record form's grid: a strip with first / previous / next / last
// arrows and the caption "Adodc1". It reads the form's table through a connection of its
// own; its arrows move the grid's current row and nothing else.
class DataControl : public QFrame {
    Q_OBJECT

public:
    DataControl(const QString& connectionName, QWidget* parent);

    // Reads the table afresh; on failure the grid is empty and the error is returned.
    QSqlError refresh(const QString& table);
    void bind(DataGrid* grid);
    TableModel* model() const { return model_; }

    void moveFirst();
    void movePrevious();
    void moveNext();
    void moveLast();

signals:
    // A later read of the grid failed (for instance the file was removed meanwhile).
    void readFailed(const QSqlError& error);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void moveTo(int row);

    TableModel* model_;
    DataGrid* grid_ = nullptr;
    QToolButton* first_;
    QToolButton* previous_;
    QToolButton* next_;
    QToolButton* last_;
    QLabel* caption_;
};
