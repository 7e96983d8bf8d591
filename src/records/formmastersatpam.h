#pragma once

#include "recordform.h"

// The list of guards who may sign in. Passwords are stored only as hashes, so a lookup
// cannot show one: the password field is left empty, an edit keeps the stored password
// unless a new one is typed, and the grid leaves the password column out.
class FormMasterSatpam : public RecordForm {
    Q_OBJECT

public:
    explicit FormMasterSatpam(QWidget* parent);

protected:
    QStringList mustBeFilled(Action action) const override;
    Store::Outcome insertRow() override;
    Store::Outcome updateRow() override;
    void fillFromRow(const QSqlQuery& row) override;
    void ownAddition() override;
};
