/*
 * Describes each record form under test: its table, its number of text fields, its combo choices,
 * the widget focused on opening, its Tab order and a factory that makes it. FormDriver wraps one
 * form, either made and owned here or borrowed and looked up by its object name. Widgets are
 * reached by the names Text<n>, Combo1, Command<n> and DataGrid1 through child<>, which aborts
 * when one is missing. fill and defaultValues lay out values the same way fieldTexts reads them
 * back.
 */
#include "forms.h"

#include "fixture.h"

#include "notices/formpesan.h"
#include "posts/formmasterpetugaspos.h"
#include "records/datagrid.h"
#include "records/formmastersatpam.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>

namespace {

// Choices shared by the three post forms.
const QStringList Zones{"ZONA MERAH", "ZONA KUNING", "ZONA BIRU", "ZONA HIJAU"};
// The Tab order shared by FormMasterPetugasPos2 and FormMasterPetugasPos3, running from Text1 to
// Text7 and then down to Text2.
const QStringList KeyFirst{"Text1",    "Text7",     "Text6",   "Text5",    "Text4",
                           "Text2",    "Text3",     "Combo1",  "Command2", "Command3",
                           "Command4", "DataGrid1", "Command1"};

} // namespace

const QList<FormInfo>& recordForms() {
    // Built once on the first call, so the references handed out stay valid for the whole run.
    static const QList<FormInfo> forms{
        {"FormMasterSatpam",
         "TBL_SATPAM",
         3,
         {"ADMIN", "USER"},
         "Text1",
         {"Text1", "Text2", "Text3", "Combo1", "Command2", "Command3", "Command4", "DataGrid1",
          "Command1"},
         [](QWidget* p) { return new FormMasterSatpam(p); }},
        {"FormMasterPetugasPos1",
         "TBL_PETUGAS",
         7,
         Zones,
         "DataGrid1",
         {"DataGrid1", "Command4", "Command3", "Command2", "Combo1", "Text3", "Text2", "Text4",
          "Text5", "Text6", "Text7", "Text1", "Command1"},
         [](QWidget* p) { return new FormMasterPetugasPos1(p); }},
        {"FormMasterPetugasPos2", "TBL_POS2", 7, Zones, "Text1", KeyFirst,
         [](QWidget* p) { return new FormMasterPetugasPos2(p); }},
        {"FormMasterPetugasPos3", "TBL_POS3", 7, Zones, "Text1", KeyFirst,
         [](QWidget* p) { return new FormMasterPetugasPos3(p); }},
        {"FormPesan",
         "TBL_PESAN",
         4,
         {"TERVERIFIKASI", "GAGAL"},
         "Text4",
         {"Text4", "Text1", "Text2", "Text3", "Combo1", "Command2", "Command3", "Command4",
          "DataGrid1", "Command1"},
         [](QWidget* p) { return new FormPesan(p); }},
    };
    return forms;
}

// A linear search by name; a name not in the table aborts the run.
const FormInfo& formInfo(const QString& name) {
    for (const FormInfo& info : recordForms()) {
        if (info.name == name)
            return info;
    }
    qFatal("no form %s", qPrintable(name));
}

// Form_Load runs before show(); the driver deletes this form when it goes.
FormDriver::FormDriver(const FormInfo& info, QWidget* parent)
    : info(info), form_(info.make(parent)), owned_(true) {
    form_->Form_Load();
    form_->show();
}

// The form's objectName must match a FormInfo name, or formInfo aborts; a borrowed form is never
// deleted here.
FormDriver::FormDriver(RecordForm* existing)
    : info(formInfo(existing->objectName())), form_(existing), owned_(false) {}

FormDriver::~FormDriver() {
    if (owned_)
        delete form_;
}

QLineEdit* FormDriver::text(int number) const {
    return child<QLineEdit>(form_, QStringLiteral("Text%1").arg(number));
}
QComboBox* FormDriver::combo() const {
    return child<QComboBox>(form_, "Combo1");
}
QAbstractButton* FormDriver::button(int number) const {
    return child<QAbstractButton>(form_, QStringLiteral("Command%1").arg(number));
}
DataGrid* FormDriver::grid() const {
    return child<DataGrid>(form_, "DataGrid1");
}

// One value per field Text2..TextN, then the last choice: for FormMasterSatpam with key "S1" this
// gives "S1 nilai 2", "S1 nilai 3", "USER".
QStringList FormDriver::defaultValues(const QString& key) const {
    QStringList values;
    for (int i = 2; i <= info.texts; ++i)
        values << QStringLiteral("%1 nilai %2").arg(key).arg(i);
    values << info.choices.last();
    return values;
}

// v[0] goes to Text2 and so on, so caller values need at least texts-1 entries; the combo always
// takes v's last entry.
void FormDriver::fill(const QString& key, const QStringList& values) {
    const QStringList v = values.isEmpty() ? defaultValues(key) : values;
    typeInto(text(1), key);
    for (int i = 2; i <= info.texts; ++i)
        typeInto(text(i), v[i - 2]);
    typeInto(combo(), v.last());
}

// Same layout as fill, with Text1 in front.
QStringList FormDriver::fieldTexts() const {
    QStringList texts;
    for (int i = 1; i <= info.texts; ++i)
        texts << text(i)->text();
    texts << combo()->currentText();
    return texts;
}

void FormDriver::press(int number) {
    click(button(number));
}
void FormDriver::enter() {
    pressEnter(text(1));
}

// Only buttons Command1 to Command4 are read, each of which must exist.
QString FormDriver::captions() const {
    QStringList list;
    for (int i = 1; i <= 4; ++i)
        list << button(i)->text();
    return list.join(',');
}

QString FormDriver::enabledFlags() const {
    QString flags;
    for (int i = 1; i <= 4; ++i)
        flags += button(i)->isEnabled() ? '1' : '0';
    return flags;
}

QStringList FormDriver::comboItems() const {
    QStringList items;
    for (int i = 0; i < combo()->count(); ++i)
        items << combo()->itemText(i);
    return items;
}

// Zero while the grid has no model yet.
int FormDriver::gridRows() const {
    return grid()->sourceModel() ? grid()->sourceModel()->rowCount() : 0;
}

// Hidden columns are skipped, so a header's position in the result need not match its model
// column.
QStringList FormDriver::gridHeaders() const {
    QStringList headers;
    QAbstractItemModel* model = grid()->sourceModel();
    for (int c = 0; model && c < model->columnCount(); ++c) {
        if (!grid()->isColumnHidden(c))
            headers << model->headerData(c, Qt::Horizontal).toString();
    }
    return headers;
}
