#pragma once

#include "records/recordform.h"

// The visitor logs of the three guard posts: the same fields and workflow over three
// tables of the same shape; only their screens differ.
class PostForm : public RecordForm {
    Q_OBJECT

protected:
    // Where a post places its field column, in twips.
    struct FieldColumn {
        int labelLeft;
        int labelWidth;
        int fieldLeft;
        int fieldWidth;
        int keyWidth;
        int firstRowTop;
    };

    PostForm(const TableStatements& statements, QSqlQuery& (*lookup)(), const char* objectName,
             const char* caption, int widthTwips, int heightTwips, const RecordLook& look,
             QWidget* parent);

    // Lays out the eight labelled fields, rows 360 twips apart.
    void addFields(const FieldColumn& column);
    QLabel* fieldLabel(int row) const { return labels[row - 1]; }

    // Tab order of posts 2 and 3: the key, the value fields from the last one up, the
    // zone box, then the buttons and the grid, the input button last.
    QList<QWidget*> keyFirstFocusOrder() const;

private:
    QList<QLabel*> labels;
};

class FormMasterPetugasPos1 : public PostForm {
    Q_OBJECT
public:
    explicit FormMasterPetugasPos1(QWidget* parent);
};

class FormMasterPetugasPos2 : public PostForm {
    Q_OBJECT
public:
    explicit FormMasterPetugasPos2(QWidget* parent);
};

class FormMasterPetugasPos3 : public PostForm {
    Q_OBJECT
public:
    explicit FormMasterPetugasPos3(QWidget* parent);
};
