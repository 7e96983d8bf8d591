/*
 * Builds the report menu: one action per daily book and one for the CSV export. A daily action
 * asks for a date, reads that book's content through a short-lived named connection, then shows it
 * in a print preview painted by ReportPainter. The connection is gone before the preview opens, so
 * painting works only from the Content already read.
 */
#include "reportmenu.h"

#include "formeksporcsv.h"
#include "formtanggallaporan.h"

#include "data/dailyreport.h"
#include "data/module1.h"
#include "paper/reportpainter.h"
#include "shell/toolkit.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

const QString Connection = QStringLiteral("jagawisma-laporan");

// A connection of its own for the reading, gone when the report has been read.
class ReportConnection {
public:
    // A failed open is kept in error instead of stopping construction; callers check error before
    // using db().
    ReportConnection() { error = Module1::openConnection(Connection); }
    ~ReportConnection() {
        // Does nothing when no connection of that name exists.
        if (QSqlDatabase::contains(Connection)) {
            QSqlDatabase::database(Connection, false).close();
            QSqlDatabase::removeDatabase(Connection);
        }
    }
    QSqlDatabase db() const { return QSqlDatabase::database(Connection, false); }
    QSqlError error;
};

void showDailyReport(QWidget* parent, DailyReport::Book book) {
    FormTanggalLaporan ask(DailyReport::titleOf(book), parent);
    if (ask.exec() != QDialog::Accepted)
        return;
    DailyReport::Content content;
    {
        // Scoped so the connection is closed and removed before the preview opens.
        ReportConnection connection;
        QSqlError error = connection.error;
        // build is tried only when the connection opened; either error ends up in error.
        if (!error.isValid())
            error = DailyReport::build(connection.db(), book, ask.date(), content);
        if (error.isValid()) {
            Toolkit::pesanGalat(parent, QStringLiteral("Gagal membaca %1").arg(content.title),
                                error);
            return;
        }
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(
        QStringLiteral("%1 %2").arg(content.title, content.date.toString(Qt::ISODate)));
    ReportPainter::preparePage(printer);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setObjectName(QStringLiteral("PratinjauLaporan"));
    preview.setWindowTitle(QStringLiteral("%1 - %2").arg(
        content.title, content.date.toString(QStringLiteral("dd-MM-yyyy"))));
    // The lambda holds content by reference, which stays valid because preview.exec() returns
    // before content leaves scope; paintRequested can come more than once, and each time content
    // is painted again.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&content](QPrinter* target) { ReportPainter::paint(content, *target); });
    preview.exec();
}

void showExport(QWidget* parent) {
    FormEksporCsv form(parent);
    form.exec();
}

} // namespace

namespace ReportMenu {

QMenu* add(QMainWindow* window) {
    QMenu* menu = window->menuBar()->addMenu(QStringLiteral("Laporan"));
    menu->setObjectName(QStringLiteral("MnLaporan"));
    menu->menuAction()->setObjectName(QStringLiteral("MnLaporan"));
    // Pairs each action's object name with its book.
    struct Item {
        const char* name;
        DailyReport::Book book;
    };
    for (const Item& item : {Item{"MnLaporanPos1", DailyReport::Book::Pos1},
                             Item{"MnLaporanPos2", DailyReport::Book::Pos2},
                             Item{"MnLaporanPos3", DailyReport::Book::Pos3},
                             Item{"MnLaporanPesan", DailyReport::Book::Pesan}}) {
        QAction* action = menu->addAction(DailyReport::titleOf(item.book));
        action->setObjectName(QString::fromLatin1(item.name));
        // Copied so the lambda captures the book itself, not the loop's reference to a list
        // element.
        const DailyReport::Book book = item.book;
        // With window as context, the connection ends when the window is destroyed.
        QObject::connect(action, &QAction::triggered, window,
                         [window, book] { showDailyReport(window, book); });
    }
    QAction* exportAction = menu->addAction(QStringLiteral("Ekspor CSV…"));
    exportAction->setObjectName(QStringLiteral("MnEksporCsv"));
    QObject::connect(exportAction, &QAction::triggered, window, [window] { showExport(window); });
    return menu;
}

} // namespace ReportMenu
