#pragma once

#include "records/recordform.h"

#include <QStringList>

#include <functional>
#include <memory>

class DataGrid;
class QAbstractButton;
class QComboBox;
class QLineEdit;

// What a test needs to know of each record form to drive it by its widgets.
struct FormInfo {
    QString name;
    QString table;
    int texts;              // Text1 .. TextN
    QStringList choices;    // items of Combo1
    QString firstFocus;     // the widget that has the focus when the form opens
    QStringList focusOrder; // the Tab order, by name
    std::function<RecordForm*(QWidget*)> make;
};

const QList<FormInfo>& recordForms();
const FormInfo& formInfo(const QString& name);

// Drives one record form through its widgets.
class FormDriver {
public:
    FormDriver(const FormInfo& info, QWidget* parent = nullptr); // makes, loads and shows it
    explicit FormDriver(RecordForm* existing);                   // drives a form made elsewhere
    ~FormDriver();

    RecordForm* form() const { return form_; }
    QLineEdit* text(int number) const;
    QComboBox* combo() const;
    QAbstractButton* button(int number) const;
    DataGrid* grid() const;

    // Fills every field: Text1 with key, the other fields with values (one per value field
    // and the choice), or with a default made from the key.
    void fill(const QString& key, const QStringList& values = {});
    QStringList fieldTexts() const; // Text1..TextN, then Combo1's text
    QStringList defaultValues(const QString& key) const;

    void press(int number);
    void enter();                 // Enter in Text1
    QString captions() const;     // "Input,Edit,Hapus,Tutup"
    QString enabledFlags() const; // "1111"
    QStringList comboItems() const;
    int gridRows() const;
    QStringList gridHeaders() const; // visible columns only

    const FormInfo& info;

private:
    RecordForm* form_;
    bool owned_;
};
