/*
 * A modal date prompt: the caller execs it and, on Accepted, reads date(), which starts at today.
 * Tampilkan accepts and Batal rejects; the date is not checked.
 */
#include "formtanggallaporan.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

FormTanggalLaporan::FormTanggalLaporan(const QString& title, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormTanggalLaporan"));
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    TanggalLaporan = new QDateEdit(QDate::currentDate(), this);
    TanggalLaporan->setObjectName(QStringLiteral("TanggalLaporan"));
    TanggalLaporan->setCalendarPopup(true);
    TanggalLaporan->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    form->addRow(QStringLiteral("Tanggal:"), TanggalLaporan);
    layout->addLayout(form);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* show = new QPushButton(QStringLiteral("Tampilkan"), this);
    show->setObjectName(QStringLiteral("CmdTampil"));
    // As the default button, Enter accepts the dialog.
    show->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Batal"), this);
    cancel->setObjectName(QStringLiteral("CmdBatal"));
    buttons->addWidget(show);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(show, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Readable after exec returns, while the dialog object still exists.
QDate FormTanggalLaporan::date() const {
    return TanggalLaporan->date();
}
