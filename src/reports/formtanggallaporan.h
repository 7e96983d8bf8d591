#pragma once

#include <QDate>
#include <QDialog>

class QDateEdit;

// Asks which day a daily report is for; today unless the guard picks another.
class FormTanggalLaporan : public QDialog {
    Q_OBJECT

public:
    FormTanggalLaporan(const QString& title, QWidget* parent = nullptr);
    QDate date() const;

private:
    QDateEdit* TanggalLaporan = nullptr;
};
