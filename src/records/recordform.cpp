/*
 * Shared record form that builds its controls from twips rectangles and runs the
 * Input/Edit/Hapus/Tutup workflow over one table. Form_Load resets the fields and reads the grid.
 * A first press of one of the first three buttons switches it to a pending caption and disables
 * the other two. A second press checks the fields and calls save(), which runs the statement and
 * its journal entry as one transaction, then resets and reloads the grid. Enter in Text1 looks up
 * a row by its code. Subclasses override which fields must be filled, how rows are inserted,
 * updated and filled, and ownAddition.
 */
#include "recordform.h"

#include "datacontrol.h"
#include "datagrid.h"
#include "shell/messages.h"

#include "data/journal.h"
#include "data/module1.h"
#include "data/schema.h"
#include "data/session.h"
#include "shell/look.h"
#include "shell/picturebutton.h"
#include "shell/toolkit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <limits>

namespace {

// These captions double as the form's state: each click handler compares a button's text with them
// to tell a first press from a confirming one. Changing a caption here changes both.
const QString Input = QStringLiteral("Input");
const QString Edit = QStringLiteral("Edit");
const QString Hapus = QStringLiteral("Hapus");
const QString Tutup = QStringLiteral("Tutup");
const QString Simpan = QStringLiteral("Simpan");
const QString Delete = QStringLiteral("Delete");
const QString Batal = QStringLiteral("Batal");

// The height of a field label's row; a taller text field keeps its text on it.
constexpr int LabelRowTwips = 375;

} // namespace

RecordForm::RecordForm(const Setup& setup, QWidget* parent)
    : QDialog(parent), setup(setup), tableName(QString::fromUtf8(setup.statements.table)) {
    Look::ensureReady();
    setObjectName(QString::fromUtf8(setup.objectName));
    setWindowTitle(QString::fromUtf8(setup.caption));
    setFixedSize(Toolkit::px(setup.clientWidthTwips), Toolkit::px(setup.clientHeightTwips));
    // The client size is fixed from the setup's twips before the look is applied.
    Look::makeBorderless(this, setup.look.centredOn);
    Look::setWindow(this, setup.look.back());
    // Made before any control, so it lies beneath them all.
    Look::addBackground(this, QString::fromUtf8(setup.look.picture));
}

const QString& RecordForm::table() const {
    return tableName;
}

// --- building the screen -------------------------------------------------------------

QLabel* RecordForm::makeLabel(const char* name, const QString& caption, QRect twips,
                              QWidget* parent) {
    // A null parent puts the label on the form itself; a frame may be given to hold it instead.
    auto* label = new QLabel(caption, parent ? parent : this);
    label->setObjectName(QString::fromUtf8(name));
    label->setGeometry(Toolkit::twips(twips.x(), twips.y(), twips.width(), twips.height()));
    // Plain text, so a caption holding markup characters is shown as written.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel* RecordForm::addLabel(const char* name, const QString& caption, QRect twips,
                             QWidget* parent) {
    QLabel* label = makeLabel(name, caption, twips, parent);
    Look::styleFieldLabel(label);
    return label;
}

QLabel* RecordForm::addTitle(const QString& caption, QRect twips, qreal pointSize) {
    // Every title gets the object name Label9.
    QLabel* title = makeLabel("Label9", caption, twips, nullptr);
    Look::styleTitle(title, pointSize);
    return title;
}

QLineEdit* RecordForm::addText(int number, QRect twips) {
    auto* text = new QLineEdit(this);
    text->setObjectName(QStringLiteral("Text%1").arg(number));
    text->setGeometry(Toolkit::twips(twips.x(), twips.y(), twips.width(), twips.height()));
    // Values are kept as typed, whatever their length.
    text->setMaxLength(std::numeric_limits<int>::max());
    Look::styleTextField(text, Toolkit::px(LabelRowTwips));
    // Numbers are 1-based, and missing slots are padded with null. KondisiAwal() and fieldValues()
    // use every slot, so each number from 1 to the highest must be added.
    while (texts.size() < number)
        texts.append(nullptr);
    texts[number - 1] = text;
    // Only Text1 is watched, for the Enter lookup in eventFilter().
    if (number == 1)
        text->installEventFilter(this);
    return text;
}

QComboBox* RecordForm::addCombo(QRect twips) {
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    // A typed value is a value, not a new item of the list.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    // Same unlimited length as addText().
    Combo1->lineEdit()->setMaxLength(std::numeric_limits<int>::max());
    Combo1->setGeometry(Toolkit::twips(twips.x(), twips.y(), twips.width(), twips.height()));
    return Combo1;
}

PictureButton* RecordForm::addButton(int number, QRect twips, QWidget* parent) {
    auto* button = new PictureButton(parent ? parent : this);
    button->setObjectName(QStringLiteral("Command%1").arg(number));
    button->setGeometry(Toolkit::twips(twips.x(), twips.y(), twips.width(), twips.height()));
    // The number picks both the member and the handler, so it must be 1 to 4. For example, 2
    // stores the button in Command2 and connects Command2_Click.
    PictureButton** targets[] = {&Command1, &Command2, &Command3, &Command4};
    void (RecordForm::*handlers[])() = {&RecordForm::Command1_Click, &RecordForm::Command2_Click,
                                        &RecordForm::Command3_Click, &RecordForm::Command4_Click};
    *targets[number - 1] = button;
    connect(button, &QToolButton::clicked, this, handlers[number - 1]);
    // The icon and caption size are looked up by the same number.
    Look::stylePictureButton(button, setup.look.icon(number), setup.look.captionPoints(number));
    return button;
}

QGroupBox* RecordForm::addFrame(QRect twips) {
    auto* frame = new QGroupBox(QStringLiteral("Frame1"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(Toolkit::twips(twips.x(), twips.y(), twips.width(), twips.height()));
    // A frame is never a tab stop.
    frame->setFocusPolicy(Qt::NoFocus);
    Look::styleFrame(frame, setup.look.frameBack());
    return frame;
}

void RecordForm::addGrid(QRect twips) {
    DataGrid1 = new DataGrid(this);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    DataGrid1->setGeometry(Toolkit::twips(twips.x(), twips.y(), twips.width(), twips.height()));
    DataGrid1->setFocusPolicy(Qt::StrongFocus);
    Look::styleGrid(DataGrid1, setup.look.gridBack());
}

void RecordForm::addDataControl(QRect twips) {
    // The connection name includes the form's object name, so the data controls of differently
    // named forms do not share one name.
    Adodc1 = new DataControl(QStringLiteral("Adodc1_") + objectName(), this);
    Adodc1->setGeometry(Toolkit::twips(twips.x(), twips.y(), twips.width(), twips.height()));
    // A grid read that fails after the table was loaded is told once, like any failure.
    connect(Adodc1, &DataControl::readFailed, this, [this](const QSqlError& error) {
        Toolkit::pesanGalat(this, Messages::GagalMuat, error);
    });
}

void RecordForm::setFocusOrder(const QList<QWidget*>& order) {
    // An empty list leaves firstFocus null. Each neighbouring pair is chained, so the tab order
    // follows the list.
    firstFocus = order.value(0);
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// --- the workflow --------------------------------------------------------------------

void RecordForm::Form_Load() {
    // Fields are reset before the grid is read.
    KondisiAwal();
    MunculData();
}

void RecordForm::KondisiAwal() {
    for (QLineEdit* text : texts)
        text->clear();
    Combo1->clear();
    Combo1->addItems(setup.choiceItems);
    // Adding to an empty list selects its first item; the field starts empty all the same.
    Combo1->setCurrentIndex(-1);
    Combo1->clearEditText();
    // Runs after the fields are cleared, so a subclass can set them up again.
    ownAddition();
    Command1->setText(Input);
    Command2->setText(Edit);
    Command3->setText(Hapus);
    Command4->setText(Tutup);
    // Undoes enterPending(), which disabled the other buttons.
    Command1->setEnabled(true);
    Command2->setEnabled(true);
    Command3->setEnabled(true);
    Command4->setEnabled(true);
}

void RecordForm::MunculData() {
    if (QSqlError error = Module1::BukaKoneksi(); error.isValid()) {
        // With no connection the grid is still bound to the data control's model, which has not
        // been refreshed.
        Adodc1->bind(DataGrid1);
        Toolkit::pesanGalat(this, Messages::GagalMuat, error);
        return;
    }
    reloadGrid();
}

void RecordForm::reloadGrid() {
    // Refresh comes before bind; a failed refresh leaves the grid empty and the error is still
    // reported.
    const QSqlError error = Adodc1->refresh(tableName);
    Adodc1->bind(DataGrid1);
    if (error.isValid())
        Toolkit::pesanGalat(this, Messages::GagalMuat, error);
}

void RecordForm::enterPending(PictureButton* pressed, const QString& caption) {
    pressed->setText(caption);
    // Command4 is never disabled here. It becomes Batal, and pressing it runs KondisiAwal(), which
    // restores every caption.
    for (PictureButton* other : {Command1, Command2, Command3}) {
        if (other != pressed)
            other->setEnabled(false);
    }
    Command4->setText(Batal);
}

// For example, the first press turns Input into Simpan, disables Edit and Hapus, and turns Tutup
// into Batal. The second press saves.
void RecordForm::Command1_Click() {
    if (Command1->text() == Input)
        enterPending(Command1, Simpan);
    else
        save(Action::Insert);
}

void RecordForm::Command2_Click() {
    if (Command2->text() == Edit)
        enterPending(Command2, Simpan);
    else
        save(Action::Update);
}

// The pending caption for a delete is Delete, not Simpan.
void RecordForm::Command3_Click() {
    if (Command3->text() == Hapus)
        enterPending(Command3, Delete);
    else
        save(Action::Delete);
}

void RecordForm::Command4_Click() {
    if (Command4->text() == Tutup)
        hide();
    else
        KondisiAwal();
}

QStringList RecordForm::fieldValues() const {
    // Text fields in number order, then the combo. The guard form gives four values: code, name,
    // password, level.
    QStringList values;
    for (const QLineEdit* text : texts)
        values.append(text->text());
    values.append(Combo1->currentText());
    return values;
}

QStringList RecordForm::mustBeFilled(Action) const {
    return fieldValues();
}

bool RecordForm::anyEmpty(Action action) const {
    const QStringList values = mustBeFilled(action);
    // One empty value among those the subclass requires blocks the save.
    return std::any_of(values.begin(), values.end(), [](const QString& v) { return v.isEmpty(); });
}

Store::Outcome RecordForm::insertRow() {
    return Store::execute(Module1::Koneksi(), setup.statements.insert, fieldValues());
}

Store::Outcome RecordForm::updateRow() {
    QStringList values = fieldValues();
    // For example, [code, name, password, level] becomes [name, password, level, code].
    values.append(values.takeFirst()); // the key goes last, in the where clause
    return Store::execute(Module1::Koneksi(), setup.statements.update, values);
}

void RecordForm::save(Action action) {
    if (anyEmpty(action)) {
        Toolkit::pesan(this, Messages::IsiData);
        return;
    }
    // Chosen once, so every failure below reports the same action.
    const QString& failure = action == Action::Insert   ? Messages::GagalSimpan
                             : action == Action::Update ? Messages::GagalUpdate
                                                        : Messages::GagalHapus;
    if (QSqlError error = Module1::BukaKoneksi(); error.isValid()) {
        Toolkit::pesanGalat(this, failure, error);
        return;
    }
    // The change and its journal entry are one transaction: both are stored or neither.
    Journal::Change change(Module1::Koneksi(), tableName, texts[0]->text(), Session::guard());
    if (QSqlError error = change.begin(); error.isValid()) {
        Toolkit::pesanGalat(this, failure, error);
        return;
    }
    Store::Outcome outcome;
    switch (action) {
    case Action::Insert:
        outcome = insertRow();
        break;
    case Action::Update:
        outcome = updateRow();
        break;
    case Action::Delete:
        // A delete binds only the code.
        outcome = Store::execute(Module1::Koneksi(), setup.statements.remove, {texts[0]->text()});
        break;
    }
    if (!outcome.ok()) {
        // The used-code message applies only to an insert hitting a duplicate key. The error is
        // passed through Schema::explain before it is shown.
        const bool taken = action == Action::Insert && Store::isDuplicateKey(outcome.error);
        Toolkit::pesanGalat(this, taken ? Messages::KodeDipakai : failure,
                            Schema::explain(Module1::Koneksi(), tableName, outcome.error));
        // Returns before commit() and without a reset, so the form stays pending and the user can
        // correct the fields and press again.
        return;
    }
    // An edit or delete of a code that no row holds changed nothing: saying it succeeded
    // would be false, so the form says so and stays where it was.
    if (action != Action::Insert && outcome.rowsAffected == 0) {
        Toolkit::pesan(this, Messages::TidakDitemukan);
        return;
    }
    // A failed commit is reported as the action's failure.
    if (QSqlError error = change.commit(); error.isValid()) {
        Toolkit::pesanGalat(this, failure, error);
        return;
    }
    Toolkit::pesan(this, action == Action::Insert   ? Messages::TambahBerhasil
                         : action == Action::Update ? Messages::UpdateBerhasil
                                                    : Messages::HapusBerhasil);
    // The reset comes before the reload, so the grid reloads with the buttons already back to
    // their first captions.
    KondisiAwal();
    // This operation opened the file afresh a moment ago; the grid reads through a
    // connection of its own, so opening Koneksi once more would only read the schema again.
    reloadGrid();
}

void RecordForm::Text1_KeyPress(int keyAscii) {
    // 13 is the carriage-return code that eventFilter() passes for Return or Enter.
    if (keyAscii != 13)
        return;
    if (QSqlError error = Module1::BukaKoneksi(); error.isValid()) {
        Toolkit::pesanGalat(this, Messages::GagalCari, error);
        return;
    }
    // The query object named by the form's Setup; the guard form passes Module1::RsSatpam.
    QSqlQuery& rs = setup.lookup();
    if (QSqlError error = Store::open(rs, setup.statements.lookup, {texts[0]->text()});
        error.isValid()) {
        Toolkit::pesanGalat(this, Messages::GagalCari,
                            Schema::explain(Module1::Koneksi(), tableName, error));
        return;
    }
    // No row can mean a read error or a missing code; the two are reported differently.
    if (!rs.next()) {
        if (rs.lastError().isValid())
            Toolkit::pesanGalat(this, Messages::GagalCari, rs.lastError());
        else
            Toolkit::pesan(this, Messages::TidakDitemukan);
        return;
    }
    fillFromRow(rs);
    // A lookup left open keeps a read lock on the file: no other program could save until
    // this form's next operation.
    rs.finish();
}

void RecordForm::fillFromRow(const QSqlQuery& row) {
    // Field i gets column i of the table and the combo gets the last column. Text1 is skipped and
    // keeps the code that was typed.
    const QStringList columns = Schema::columns(tableName);
    for (qsizetype i = 1; i < texts.size(); ++i)
        texts[i]->setText(row.value(columns[i]).toString());
    Combo1->setEditText(row.value(columns.last()).toString());
}

// --- events --------------------------------------------------------------------------

bool RecordForm::eventFilter(QObject* watched, QEvent* event) {
    // texts.value(0) gives null when no field exists, so nothing matches then.
    if (watched == texts.value(0) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            Text1_KeyPress(13);
    }
    // The key always goes on to the field.
    return QDialog::eventFilter(watched, event);
}

void RecordForm::keyPressEvent(QKeyEvent* event) {
    // The form has no default or cancel button: Enter and Escape press nothing.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return ||
        event->key() == Qt::Key_Enter) {
        // Ignored rather than passed to QDialog, whose handler would reject the dialog on Escape
        // or press a default button on Enter.
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void RecordForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Applies only when no child has focus yet, so a form shown again keeps the control that last
    // had focus.
    if (!focusWidget() && firstFocus)
        firstFocus->setFocus();
}
