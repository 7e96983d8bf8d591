/*
 * Gathers an export request from the dialog's controls (table, optional day, separator, target
 * path) and passes it to CsvExport::run on a connection opened for that one export, with a
 * progress dialog driven from run's callback. refreshDay keeps the day controls matched to whether
 * the chosen table keeps daily entries. CmdEkspor_Click checks the path, runs the export, closes
 * and removes the connection, then shows one message for each outcome status. The dialog closes
 * only after a finished export.
 */
#include "formeksporcsv.h"

#include "data/csvexport.h"
#include "data/dailyreport.h"
#include "data/module1.h"
#include "shell/toolkit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSqlDatabase>
#include <QVBoxLayout>

namespace {

// A named connection of the dialog's own, opened before and removed after each export.
const QString Connection = QStringLiteral("jagawisma-ekspor");

} // namespace

FormEksporCsv::FormEksporCsv(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormEksporCsv"));
    setWindowTitle(QStringLiteral("Ekspor CSV"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;

    CboTabel = new QComboBox(this);
    CboTabel->setObjectName(QStringLiteral("CboTabel"));
    CboTabel->addItems(CsvExport::tables());
    form->addRow(QStringLiteral("Tabel:"), CboTabel);

    ChkTanggal = new QCheckBox(QStringLiteral("Hanya entri yang dicatat pada tanggal"), this);
    ChkTanggal->setObjectName(QStringLiteral("ChkTanggal"));
    TanggalEkspor = new QDateEdit(QDate::currentDate(), this);
    TanggalEkspor->setObjectName(QStringLiteral("TanggalEkspor"));
    TanggalEkspor->setCalendarPopup(true);
    TanggalEkspor->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    auto* day = new QHBoxLayout;
    day->addWidget(ChkTanggal);
    day->addWidget(TanggalEkspor);
    // An empty label places the checkbox and date on one row under the table.
    form->addRow(QString(), day);

    CboPemisah = new QComboBox(this);
    CboPemisah->setObjectName(QStringLiteral("CboPemisah"));
    // Each item carries its separator as item data; CmdEkspor_Click takes that string's first
    // character.
    CboPemisah->addItem(QStringLiteral("Titik koma ( ; )"), QStringLiteral(";"));
    CboPemisah->addItem(QStringLiteral("Koma ( , )"), QStringLiteral(","));
    form->addRow(QStringLiteral("Pemisah:"), CboPemisah);

    TxtBerkas = new QLineEdit(this);
    TxtBerkas->setObjectName(QStringLiteral("TxtBerkas"));
    auto* choose = new QPushButton(QStringLiteral("Pilih…"), this);
    choose->setObjectName(QStringLiteral("CmdPilih"));
    auto* file = new QHBoxLayout;
    file->addWidget(TxtBerkas, 1);
    file->addWidget(choose);
    form->addRow(QStringLiteral("Berkas:"), file);
    layout->addLayout(form);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* run = new QPushButton(QStringLiteral("Ekspor"), this);
    run->setObjectName(QStringLiteral("CmdEkspor"));
    auto* cancel = new QPushButton(QStringLiteral("Batal"), this);
    cancel->setObjectName(QStringLiteral("CmdBatal"));
    buttons->addWidget(run);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(CboTabel, &QComboBox::currentIndexChanged, this, &FormEksporCsv::refreshDay);
    connect(ChkTanggal, &QCheckBox::toggled, this, &FormEksporCsv::refreshDay);
    connect(choose, &QPushButton::clicked, this, &FormEksporCsv::CmdPilih_Click);
    connect(run, &QPushButton::clicked, this, &FormEksporCsv::CmdEkspor_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Sets the day controls for the first table before the dialog is shown.
    refreshDay();
}

// Only the posts and the notices keep entries by day.
void FormEksporCsv::refreshDay() {
    // A table counts as daily when DailyReport maps it to a book.
    const bool daily = DailyReport::bookOfTable(CboTabel->currentText()).has_value();
    ChkTanggal->setEnabled(daily);
    // Unchecking here emits toggled, which runs refreshDay once more; both runs end with the date
    // edit disabled.
    if (!daily)
        ChkTanggal->setChecked(false);
    // The date can be edited only while the box is enabled and checked.
    TanggalEkspor->setEnabled(daily && ChkTanggal->isChecked());
}

void FormEksporCsv::CmdPilih_Click() {
    const QString chosen =
        QFileDialog::getSaveFileName(this, QStringLiteral("Simpan CSV"), TxtBerkas->text(),
                                     QStringLiteral("Berkas CSV (*.csv)"));
    // A cancelled file dialog returns an empty string, so the typed path is kept.
    if (!chosen.isEmpty())
        TxtBerkas->setText(chosen);
}

void FormEksporCsv::CmdEkspor_Click() {
    CsvExport::Request request;
    request.table = CboTabel->currentText();
    // Without the check, request.date keeps the value Request starts with.
    if (ChkTanggal->isChecked())
        request.date = TanggalEkspor->date();
    // Both items' data is one character, so this is ';' or ','.
    request.separator = CboPemisah->currentData().toString().front();
    // Trimming makes a path of spaces only count as empty.
    request.path = TxtBerkas->text().trimmed();
    if (request.path.isEmpty()) {
        Toolkit::pesan(this, QStringLiteral("Nama berkas tujuan belum diisi."));
        TxtBerkas->setFocus();
        return;
    }

    // A range of 0 to 0 shows a busy indicator until the callback sets a real maximum; a total of
    // 0 keeps it busy.
    QProgressDialog progress(QStringLiteral("Mengekspor…"), QStringLiteral("Batal"), 0, 0, this);
    progress.setObjectName(QStringLiteral("ProgressEkspor"));
    progress.setWindowTitle(QStringLiteral("Ekspor CSV"));
    progress.setWindowModality(Qt::WindowModal);
    // The dialog appears only if the export runs past 300 ms; with auto reset and close off,
    // reaching the maximum neither resets nor hides it before run returns.
    progress.setMinimumDuration(300);
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    progress.setValue(0);

    CsvExport::Result result;
    {
        QSqlError error = Module1::openConnection(Connection);
        if (!error.isValid()) {
            // run calls the lambda with rows done and the total; the lambda's false return asks it
            // to stop.
            result = CsvExport::run(QSqlDatabase::database(Connection, false), request,
                                    [&progress](qint64 done, qint64 total) {
                                        // Counts above what an int holds are shown scaled.
                                        const int scale = total > 1'000'000'000 ? 1000 : 1;
                                        // Example: a total of 3,000,000,000 does not fit an int,
                                        // so it is shown as 3,000,000 and a done count of
                                        // 1,500,000,000 as 1,500,000.
                                        progress.setMaximum(int(total / scale));
                                        // done is capped at total so the value never passes the
                                        // maximum.
                                        progress.setValue(int(std::min(done, total) / scale));
                                        // Lets the dialog repaint and notice Batal while run holds
                                        // the thread.
                                        QCoreApplication::processEvents();
                                        return !progress.wasCanceled();
                                    });
        } else {
            result.status = CsvExport::Status::DatabaseFailed;
            result.error = error;
        }
        // Runs whether or not opening succeeded.
        QSqlDatabase::database(Connection, false).close();
    }
    // Done after the block, when no QSqlDatabase handle made inside it is left; Qt warns about
    // removing a connection that is still referenced.
    QSqlDatabase::removeDatabase(Connection);
    // Closed before any message box is shown.
    progress.close();

    switch (result.status) {
    case CsvExport::Status::Done:
        Toolkit::pesan(this, QStringLiteral("Ekspor selesai: %1 baris ditulis ke %2.")
                                 .arg(result.rows)
                                 .arg(request.path));
        // Only a finished export accepts; every other status returns with the dialog still open
        // for another try.
        accept();
        return;
    case CsvExport::Status::Cancelled:
        Toolkit::pesan(this, QStringLiteral("Ekspor dibatalkan; tidak ada berkas yang ditulis."));
        return;
    case CsvExport::Status::Refused:
        Toolkit::pesan(this, result.problem);
        return;
    case CsvExport::Status::DatabaseFailed:
        // The database error is passed on for display with the table name.
        Toolkit::pesanGalat(this, QStringLiteral("Gagal mengekspor %1").arg(request.table),
                            result.error);
        return;
    case CsvExport::Status::FileFailed:
        Toolkit::pesan(this, QStringLiteral("Berkas %1 tidak dapat ditulis (%2); tidak ada "
                                            "berkas yang ditulis.")
                                 .arg(request.path, result.problem));
        return;
    }
}
