/*
 * Shows a record navigation strip: four arrow buttons around a caption, over a TableModel the
 * control owns. bind hands that model to a grid, and the arrows then move the grid's current row.
 * refresh points the model at a table and reloads it, and read failures are passed on through
 * readFailed.
 */
#include "datacontrol.h"

#include "datagrid.h"

#include "data/tablemodel.h"
#include "shell/look.h"

#include <QLabel>
#include <QToolButton>

#include <algorithm>

DataControl::DataControl(const QString& connectionName, QWidget* parent)
    : QFrame(parent), model_(new TableModel(connectionName, this)) {
    setObjectName(QStringLiteral("Adodc1"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setAutoFillBackground(true);

    // Builds one arrow button wired to a move handler; with no focus policy, clicking an arrow
    // leaves keyboard focus where it was.
    auto arrow = [this](const char* name, Qt::ArrowType type, bool toEnd,
                        void (DataControl::*handler)()) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromUtf8(name));
        button->setIcon(Look::navigationIcon(type, toEnd));
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRaise(false);
        connect(button, &QToolButton::clicked, this, handler);
        return button;
    };
    first_ = arrow("Adodc1First", Qt::LeftArrow, true, &DataControl::moveFirst);
    first_->setText(QStringLiteral("|<"));
    previous_ = arrow("Adodc1Previous", Qt::LeftArrow, false, &DataControl::movePrevious);
    next_ = arrow("Adodc1Next", Qt::RightArrow, false, &DataControl::moveNext);
    last_ = arrow("Adodc1Last", Qt::RightArrow, true, &DataControl::moveLast);
    last_->setText(QStringLiteral(">|"));

    caption_ = new QLabel(QStringLiteral("Adodc1"), this);
    caption_->setObjectName(QStringLiteral("Adodc1Caption"));
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setFont(Look::standardFont());
    QPalette strip = palette();
    strip.setColor(QPalette::Window, Look::buttonFace());
    setPalette(strip);

    connect(model_, &TableModel::readFailed, this, &DataControl::readFailed);
}

// With contents 200 × 20, each arrow is 16 wide: first at 0, previous at 16, next at 168, last at
// 184, and the caption runs from 32 with a width of 136.
void DataControl::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    const QRect area = contentsRect();
    const int side = area.height();
    // Narrow arrows, as on the desktop's data control: the caption needs the room between.
    const int arrow = std::min(side, 16);
    first_->setGeometry(area.left(), area.top(), arrow, side);
    previous_->setGeometry(area.left() + arrow, area.top(), arrow, side);
    next_->setGeometry(area.right() + 1 - 2 * arrow, area.top(), arrow, side);
    last_->setGeometry(area.right() + 1 - arrow, area.top(), arrow, side);
    caption_->setGeometry(area.left() + 2 * arrow, area.top(), area.width() - 4 * arrow, side);
}

// When the table cannot be set, its error is returned and no reload takes place.
QSqlError DataControl::refresh(const QString& table) {
    if (QSqlError error = model_->setTable(table); error.isValid())
        return error;
    return model_->refresh();
}

// Binding the same grid again does not set its source model a second time.
void DataControl::bind(DataGrid* grid) {
    if (grid_ != grid) {
        grid_ = grid;
        grid_->setSourceModel(model_);
    }
}

// Without a bound grid every move does nothing; the range of row is left to goToRow.
void DataControl::moveTo(int row) {
    if (grid_)
        grid_->goToRow(row);
}

void DataControl::moveFirst() {
    moveTo(0);
}
// From row 0 the grid is asked for row -1.
void DataControl::movePrevious() {
    moveTo(grid_ ? grid_->currentRow() - 1 : 0);
}
void DataControl::moveNext() {
    moveTo(grid_ ? grid_->currentRow() + 1 : 0);
}
// The last row comes from the control's own model; with an empty table this asks for row -1.
void DataControl::moveLast() {
    moveTo(model_->rowCount() - 1);
}
