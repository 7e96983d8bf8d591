#pragma once

#include "data/statements.h"
#include "data/store.h"
#include "recordlook.h"

#include <QDialog>
#include <QList>
#include <QSqlQuery>
#include <QStringList>

class DataControl;
class DataGrid;
class PictureButton;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

// The workflow every record form follows. The form keeps no state variable: its state is
// the captions and enabled flags of its four buttons, and each button's handler acts on
// its own caption. A form supplies its table, fields, choice items and screen.
class RecordForm : public QDialog {
    Q_OBJECT

public:
    struct Setup {
        const TableStatements& statements;
        QSqlQuery& (*lookup)();  // the form's lookup slot in Module1
        QStringList choiceItems; // offered by Combo1, in this order
        const char* objectName;
        const char* caption;
        int clientWidthTwips;
        int clientHeightTwips;
        RecordLook look = {};
    };

    // Runs once, when the form is made: the initial state and a loaded grid.
    void Form_Load();
    void KondisiAwal();
    void MunculData();

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Text1_KeyPress(int keyAscii);

    const QString& table() const;

protected:
    RecordForm(const Setup& setup, QWidget* parent);

    enum class Action { Insert, Update, Delete };

    // The values that must not be empty before the action is carried out.
    virtual QStringList mustBeFilled(Action action) const;
    // The grid read again, without opening Koneksi.
    void reloadGrid();
    virtual Store::Outcome insertRow();
    virtual Store::Outcome updateRow();
    // Fills the value fields from the current row of a lookup.
    virtual void fillFromRow(const QSqlQuery& row);
    // The form's own step of KondisiAwal, after the fields and list are reset.
    virtual void ownAddition() {}

    // Building blocks for a form's screen. Positions are in twips, relative to the parent.
    // Each gives the widget it makes the form's look as it makes it.
    QLabel* addLabel(const char* name, const QString& caption, QRect twips,
                     QWidget* parent = nullptr);
    QLabel* addTitle(const QString& caption, QRect twips, qreal pointSize);
    QLineEdit* addText(int number, QRect twips);
    QComboBox* addCombo(QRect twips);
    PictureButton* addButton(int number, QRect twips, QWidget* parent = nullptr);
    QGroupBox* addFrame(QRect twips);
    void addGrid(QRect twips);
    void addDataControl(QRect twips);
    // The order the Tab key follows; the first widget has the focus when the form opens.
    void setFocusOrder(const QList<QWidget*>& order);

    // Values in table order: the text fields from Text1, then Combo1.
    QStringList fieldValues() const;

    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    const Setup setup;
    QString tableName;
    QList<QLineEdit*> texts; // Text1, Text2, ... in number order
    QComboBox* Combo1 = nullptr;
    PictureButton* Command1 = nullptr;
    PictureButton* Command2 = nullptr;
    PictureButton* Command3 = nullptr;
    PictureButton* Command4 = nullptr;
    DataGrid* DataGrid1 = nullptr;
    DataControl* Adodc1 = nullptr;

private:
    QLabel* makeLabel(const char* name, const QString& caption, QRect twips, QWidget* parent);
    bool anyEmpty(Action action) const;
    void save(Action action);
    void enterPending(PictureButton* pressed, const QString& caption);
    QWidget* firstFocus = nullptr;
};
