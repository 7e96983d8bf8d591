#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;

// Writes a table, or one day's entries of a post or of the notices, to a CSV file, with a
// progress dialog that can stop it. A stopped or failed export leaves no file behind.
class FormEksporCsv : public QDialog {
    Q_OBJECT

public:
    explicit FormEksporCsv(QWidget* parent = nullptr);

private:
    void CmdPilih_Click();
    void CmdEkspor_Click();
    void refreshDay();

    QComboBox* CboTabel = nullptr;
    QCheckBox* ChkTanggal = nullptr;
    QDateEdit* TanggalEkspor = nullptr;
    QComboBox* CboPemisah = nullptr;
    QLineEdit* TxtBerkas = nullptr;
};
