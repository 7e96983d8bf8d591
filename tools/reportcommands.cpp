#include "reportcommands.h"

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

namespace {

const QString Connection = QStringLiteral("jagawisma-admin-report");

void write(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

int fail(std::FILE* err, const QString& text) {
    write(err, QStringLiteral("jagawisma-admin: %1\n").arg(text));
    return 1;
}

int usageError(std::FILE* err, const QString& text) {
    write(err, QStringLiteral("jagawisma-admin: %1\n").arg(text));
    return 2;
}

QString engineText(const QSqlError& error) {
    return QStringLiteral("error %1: %2")
        .arg(error.nativeErrorCode().isEmpty() ? QStringLiteral("-") : error.nativeErrorCode(),
             error.databaseText().isEmpty() ? error.driverText() : error.databaseText());
}

// The connection for one command, closed when the command ends.
class Opened {
public:
    explicit Opened(const QString& path) {
        if (!QFile::exists(path))
            failure = QStringLiteral("%1 does not exist").arg(path);
        else if (QSqlError error = Module1::openConnection(Connection, path); error.isValid())
            failure = QStringLiteral("cannot open %1 (%2)").arg(path, engineText(error));
    }
    ~Opened() {
        if (QSqlDatabase::contains(Connection)) {
            QSqlDatabase::database(Connection, false).close();
            QSqlDatabase::removeDatabase(Connection);
        }
    }
    QSqlDatabase db() const { return QSqlDatabase::database(Connection, false); }
    QString failure;
};

} // namespace

namespace ReportCommands {

const char* const Usage =
    "  jagawisma-admin report --post 1|2|3|pesan --date YYYY-MM-DD --out FILE.pdf [--db PATH]\n"
    "      Draws the day's logbook of a post, or of the security notices, into a PDF file\n"
    "      (A4 landscape): the entries recorded that day with when and by whom, the changes\n"
    "      and deletions, who signed in, the totals and the journal head.\n"
    "  jagawisma-admin export --table T [--date YYYY-MM-DD] [--separator ';'|','] --out FILE.csv\n"
    "                         [--db PATH]\n"
    "      Writes a table as CSV (UTF-8 with a byte order mark, ';' unless told ',', CRLF).\n"
    "      With --date, only the entries recorded that day at a post (or in TBL_PESAN), with\n"
    "      when and by whom. TBL_SATPAM is written without its passwords.\n";

QDate parseDate(const QString& text) {
    static const QRegularExpression shape(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    if (!shape.match(text).hasMatch())
        return {};
    return QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
}

int report(const QString& path, const QString& book, QDate date, const QString& outPath,
           std::FILE* out, std::FILE* err) {
    const std::optional<DailyReport::Book> which = DailyReport::bookNamed(book);
    if (!which)
        return usageError(err,
                          QStringLiteral("--post must be 1, 2, 3 or pesan, not '%1'").arg(book));
    if (!date.isValid())
        return usageError(err, QStringLiteral("--date must be a date written YYYY-MM-DD"));
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return fail(err, QStringLiteral("report needs a QGuiApplication"));
    Opened opened(path);
    if (!opened.failure.isEmpty())
        return fail(err, opened.failure);
    DailyReport::Content content;
    if (QSqlError error = DailyReport::build(opened.db(), *which, date, content); error.isValid())
        return fail(err,
                    QStringLiteral("cannot read the day's entries (%1)").arg(engineText(error)));

    // Drawn under a temporary name and put in place only when complete.
    QSaveFile file(outPath);
    if (!file.open(QIODevice::WriteOnly))
        return fail(err, QStringLiteral("cannot write %1: %2").arg(outPath, file.errorString()));
    int pages = 0;
    {
        QPdfWriter pdf(&file);
        pdf.setTitle(QStringLiteral("%1 %2").arg(content.title, date.toString(Qt::ISODate)));
        pdf.setCreator(QStringLiteral("Jagawisma"));
        pdf.setResolution(300);
        ReportPainter::preparePage(pdf);
        pages = ReportPainter::paint(content, pdf);
    }
    if (pages == 0) {
        file.cancelWriting();
        file.commit();
        return fail(err, QStringLiteral("cannot draw the report into %1").arg(outPath));
    }
    if (!file.commit())
        return fail(err, QStringLiteral("cannot write %1: %2").arg(outPath, file.errorString()));
    write(out, QStringLiteral("%1, %2: %3 entries, %4 changes, %5 page(s) in %6\n")
                   .arg(content.title, date.toString(Qt::ISODate))
                   .arg(content.rows.size())
                   .arg(content.changes.size())
                   .arg(pages)
                   .arg(outPath));
    return 0;
}

int exportCsv(const QString& path, const QString& table, QDate date, QChar separator,
              const QString& outPath, std::FILE* out, std::FILE* err) {
    CsvExport::Request request{table, date, separator, outPath};
    if (const QString problem = CsvExport::refusal(request); !problem.isEmpty())
        return usageError(err, problem);
    Opened opened(path);
    if (!opened.failure.isEmpty())
        return fail(err, opened.failure);
    const CsvExport::Result result = CsvExport::run(opened.db(), request);
    switch (result.status) {
    case CsvExport::Status::Done:
        write(out,
              QStringLiteral("%1 rows of %2 written to %3\n").arg(result.rows).arg(table, outPath));
        return 0;
    case CsvExport::Status::Refused:
        return usageError(err, result.problem);
    case CsvExport::Status::DatabaseFailed:
        return fail(err, QStringLiteral("cannot read %1 (%2); no file written")
                             .arg(table, engineText(result.error)));
    case CsvExport::Status::FileFailed:
        return fail(
            err,
            QStringLiteral("cannot write %1: %2; no file written").arg(outPath, result.problem));
    case CsvExport::Status::Cancelled:
        break;
    }
    return fail(err, QStringLiteral("export stopped; no file written"));
}

bool handles(const QString& command) {
    return command == QLatin1String("report") || command == QLatin1String("export");
}

bool needsGui(const QStringList& args) {
    return !args.isEmpty() && args.first() == QLatin1String("report");
}

int run(const QStringList& args, const QString& defaultPath, std::FILE* out, std::FILE* err) {
    const QString command = args.value(0);
    QString path = defaultPath, post, table, dateText, outPath;
    QString separator = QStringLiteral(";");
    bool haveDate = false;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& option = args[i];
        if (i + 1 >= args.size())
            return usageError(err, QStringLiteral("%1 needs a value").arg(option));
        const QString value = args[++i];
        if (option == QLatin1String("--db"))
            path = value;
        else if (option == QLatin1String("--out"))
            outPath = value;
        else if (option == QLatin1String("--date"))
            dateText = value, haveDate = true;
        else if (command == QLatin1String("report") && option == QLatin1String("--post"))
            post = value;
        else if (command == QLatin1String("export") && option == QLatin1String("--table"))
            table = value;
        else if (command == QLatin1String("export") && option == QLatin1String("--separator"))
            separator = value;
        else
            return usageError(err, QStringLiteral("unknown option %1 for %2").arg(option, command));
    }
    if (outPath.isEmpty())
        return usageError(err, QStringLiteral("%1 needs --out FILE").arg(command));
    QDate date;
    if (haveDate) {
        date = parseDate(dateText);
        if (!date.isValid())
            return usageError(
                err, QStringLiteral("'%1' is not a date written YYYY-MM-DD").arg(dateText));
    }
    if (command == QLatin1String("report")) {
        if (post.isEmpty() || !haveDate)
            return usageError(err, QStringLiteral("report needs --post and --date"));
        return report(path, post, date, outPath, out, err);
    }
    if (table.isEmpty())
        return usageError(err, QStringLiteral("export needs --table"));
    if (separator != QLatin1String(";") && separator != QLatin1String(","))
        return usageError(err, QStringLiteral("--separator must be ';' or ','"));
    return exportCsv(path, table.toUpper(), date, separator.front(), outPath, out, err);
}

} // namespace ReportCommands
