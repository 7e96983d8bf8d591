/*
 * Runs the admin tool's report and CSV export commands against a database file opened by its bytes
 * through OpenedFile, and turns each outcome into a line on out or err plus an exit status. report
 * builds the day's content with DailyReport and paints it through ReportPainter into a PDF written
 * via QSaveFile. exportCsv hands the request to CsvExport::run and maps each status to a message.
 * Both commands open their file under the same connection name.
 */
#include "reportcommands.h"
#include "openedfile.h"

#include "admincommand.h"

#include "data/csvexport.h"
#include "data/dailyreport.h"
#include "data/module1.h"
#include "paper/reportpainter.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlDatabase>

#include <unistd.h>

namespace {

const QString Connection = QStringLiteral("jagawisma-admin-report");

using Admin::engineText;
using Admin::shown;
using Admin::Text;
using Admin::write;

// Prefixes the tool's name and returns 1, so a caller can return its result directly as the exit
// status.
int fail(std::FILE* err, const QString& text) {
    write(err, QStringLiteral("jagawisma-admin: %1\n").arg(text));
    return 1;
}

} // namespace

namespace ReportCommands {

QDate parseDate(const QString& text) {
    // The shape test requires exactly four, two and two digits, so a sign, spaces or extra
    // characters give an invalid date; fromString then rejects impossible values such as month 13.
    static const QRegularExpression shape(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    if (!shape.match(text).hasMatch())
        return {};
    return QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
}

int report(const QByteArray& path, DailyReport::Book which, QDate date, const QString& outPath,
           std::FILE* out, std::FILE* err) {
    // Checked before the database is opened, because drawing the PDF needs fonts, which a plain
    // QCoreApplication does not provide.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return fail(err, Text::tr("laporan memerlukan QGuiApplication"));
    Admin::OpenedFile opened(Connection, path);
    if (!opened.failure.isEmpty())
        return fail(err, opened.failure);
    DailyReport::Content content;
    if (QSqlError error = DailyReport::build(opened.db(), which, date, content); error.isValid())
        return fail(err, Text::tr("entri hari itu tidak dapat dibaca (%1)").arg(engineText(error)));

    // Drawn under a temporary name and put in place only when complete.
    QSaveFile file(outPath);
    if (!file.open(QIODevice::WriteOnly))
        return fail(err, Text::tr("%1 tidak dapat ditulis: %2").arg(outPath, file.errorString()));
    int pages = 0;
    {
        // The writer is scoped so it finishes the document into file before pages is checked and
        // commit runs.
        QPdfWriter pdf(&file);
        pdf.setTitle(QStringLiteral("%1 %2").arg(content.title, date.toString(Qt::ISODate)));
        pdf.setCreator(QStringLiteral("Jagawisma"));
        pdf.setResolution(300);
        ReportPainter::preparePage(pdf);
        pages = ReportPainter::paint(content, pdf);
    }
    if (pages == 0) {
        // cancelWriting makes the following commit discard the temporary file, so an existing
        // outPath stays as it was.
        file.cancelWriting();
        file.commit();
        return fail(err, Text::tr("laporan tidak dapat digambar ke %1").arg(outPath));
    }
    if (!file.commit())
        return fail(err, Text::tr("%1 tidak dapat ditulis: %2").arg(outPath, file.errorString()));
    write(out, Text::tr("%1, %2: %3 entri, %4 perubahan, %5 halaman di %6")
                       .arg(content.title, date.toString(Qt::ISODate))
                       .arg(content.rows.size())
                       .arg(content.changes.size())
                       .arg(pages)
                       .arg(outPath) +
                   QLatin1Char('\n'));
    return 0;
}

int exportCsv(const QByteArray& path, const CsvExport::Request& request, std::FILE* out,
              std::FILE* err) {
    const QString& table = request.table;
    const QString& outPath = request.path;
    Admin::OpenedFile opened(Connection, path);
    if (!opened.failure.isEmpty())
        return fail(err, opened.failure);
    const CsvExport::Result result = CsvExport::run(opened.db(), request);
    switch (result.status) {
    case CsvExport::Status::Done:
        write(out, Text::tr("%1 baris %2 ditulis ke %3").arg(result.rows).arg(table, outPath) +
                       QLatin1Char('\n'));
        return 0;
    // A refusal exits with 2 rather than 1; fail is called here only for its message.
    case CsvExport::Status::Refused:
        fail(err, result.problem);
        return 2;
    case CsvExport::Status::DatabaseFailed:
        return fail(err, Text::tr("%1 tidak dapat dibaca (%2); tidak ada berkas yang ditulis")
                             .arg(table, engineText(result.error)));
    case CsvExport::Status::FileFailed:
        return fail(err, Text::tr("%1 tidak dapat ditulis: %2; tidak ada berkas yang ditulis")
                             .arg(outPath, result.problem));
    // Cancelled falls through to the generic stop message below.
    case CsvExport::Status::Cancelled:
        break;
    }
    return fail(err, Text::tr("ekspor berhenti; tidak ada berkas yang ditulis"));
}

bool needsGui(const QList<QByteArray>& args) {
    // Only the first word is checked, so only "report" asks for a GUI application.
    return !args.isEmpty() && args.first() == "report";
}

} // namespace ReportCommands
