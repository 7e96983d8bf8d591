// The record grid over long tables: a window of rows under a scroll bar that spans the
// table, keys and the data control that walk the whole table, and a window that follows
// the reloads after saves and deletes.
#include "support/databasetest.h"
#include "support/faults.h"
#include "support/fixture.h"
#include "support/forms.h"

#include "data/module1.h"
#include "data/tablemodel.h"
#include "data/windowmodel.h"
#include "records/datagrid.h"
#include "records/messages.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

namespace {

constexpr int Rows = 500;

// Rows K00000 .. K(n-1) in one statement, so that the file is filled in one commit.
const QString FillPetugas = QStringLiteral(
    "WITH RECURSIVE n(i) AS (SELECT CAST(? AS INTEGER) UNION ALL SELECT i + 1 FROM n "
    "WHERE i + 1 < CAST(? AS INTEGER)) "
    "INSERT INTO TBL_PETUGAS SELECT printf('K%05d', i), 'Tamu ' || i, 'Jl. Industri', "
    "'Gudang', 'Ket', '08:00', '1', 'ZONA BIRU' FROM n");

QString key(int row) {
    return QStringLiteral("K%1").arg(row, 5, 10, QLatin1Char('0'));
}

// The keys on the grid's lines, top to bottom, and the row numbers in its header.
QStringList shownKeys(const QTableView* grid) {
    QStringList keys;
    const QAbstractItemModel* lines = grid->model();
    for (int line = 0; line < lines->rowCount(); ++line)
        keys << lines->index(line, 0).data().toString();
    return keys;
}

QStringList expectedKeys(int top, int count) {
    QStringList keys;
    for (int row = top; row < top + count; ++row)
        keys << key(row);
    return keys;
}

// The visitor table's model and a window onto it, which Qt's model tester watches.
struct WindowOnTable {
    TableModel table{QStringLiteral("window-test")};
    WindowModel window;
    QAbstractItemModelTester tester{&window,
                                    QAbstractItemModelTester::FailureReportingMode::QtTest};

    bool load() {
        if (table.setTable(QStringLiteral("TBL_PETUGAS")).isValid() || table.refresh().isValid())
            return false;
        window.setSourceModel(&table);
        return true;
    }
};

} // namespace

class TestDataGrid : public DatabaseTest {
    Q_OBJECT

    void fill(int from, int to) const {
        fixture->exec(FillPetugas, {QString::number(from), QString::number(to)});
    }

private slots:
    void init() {
        DatabaseTest::init();
        fill(0, Rows);
    }

    void cleanup() {
        const QStringList told = recorder ? recorder->messages : QStringList();
        Module1::setBusyTimeoutForTesting(3000);
        Module1::release();
        DatabaseTest::cleanup();
        QVERIFY2(told.isEmpty(), qPrintable(told.join(u'|')));
    }

    // The window model alone, over the real table model: wherever it is asked to start,
    // it shows a run of consecutive rows of the table, as full as the table allows, with
    // the table's row numbers in its header. Qt's tester watches every move.
    void windowShowsRunOfTable_data() {
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("visible");
        QTest::addColumn<int>("shownTop");
        QTest::addColumn<int>("shownLines");
        QTest::addRow("first screen") << 0 << 10 << 0 << 11;
        QTest::addRow("middle") << 250 << 10 << 250 << 11;
        QTest::addRow("last whole line") << Rows - 10 << 10 << Rows - 10 << 10;
        QTest::addRow("past the end") << Rows + 40 << 10 << Rows - 10 << 10;
        QTest::addRow("before the start") << -7 << 10 << 0 << 11;
        QTest::addRow("taller than the table") << 3 << Rows + 5 << 0 << Rows;
        QTest::addRow("no room") << 100 << 0 << 100 << 2;
    }
    void windowShowsRunOfTable() {
        QFETCH(int, top);
        QFETCH(int, visible);
        QFETCH(int, shownTop);
        QFETCH(int, shownLines);
        WindowOnTable w;
        QVERIFY(w.load());
        TableModel& table = w.table;
        WindowModel& window = w.window;
        window.setWindow(120, 10);
        QSignalSpy moved(&window, &WindowModel::moved);
        window.setWindow(top, visible);

        QCOMPARE(window.top(), shownTop);
        QCOMPARE(window.rowCount(), shownLines);
        QCOMPARE(window.columnCount(), table.columnCount());
        for (int line : {0, shownLines - 1}) {
            for (int column : {0, 7})
                QCOMPARE(window.index(line, column).data(),
                         table.index(shownTop + line, column).data());
            QCOMPARE(window.headerData(line, Qt::Vertical).toInt(), shownTop + line + 1);
        }
        QCOMPARE(window.headerData(3, Qt::Horizontal), table.headerData(3, Qt::Horizontal));
        QCOMPARE(moved.size(), shownTop == 120 && shownLines == 11 ? 0 : 1);
    }

    // When the table changes under it (the reload after a save or delete), the window stays
    // on the same rows, or moves up just enough to stay full; a table with other columns
    // starts it afresh.
    void windowFollowsTableChanges() {
        WindowOnTable w;
        QVERIFY(w.load());
        TableModel& table = w.table;
        WindowModel& window = w.window;
        window.setWindow(Rows - 10, 10);

        fixture->exec(QStringLiteral("DELETE FROM TBL_PETUGAS WHERE KodePos >= ?"), {key(495)});
        QVERIFY(!table.refresh().isValid());
        QCOMPARE(window.top(), 485);
        QCOMPARE(window.rowCount(), 10);
        QCOMPARE(window.index(9, 0).data().toString(), key(494));

        fill(Rows, Rows + 50);
        QVERIFY(!table.refresh().isValid());
        QCOMPARE(window.top(), 485);
        QCOMPARE(window.rowCount(), 11);
        QCOMPARE(window.index(10, 0).data().toString(), key(Rows));

        fixture->exec(QStringLiteral("DELETE FROM TBL_PETUGAS"));
        QVERIFY(!table.refresh().isValid());
        QCOMPARE(window.top(), 0);
        QCOMPARE(window.rowCount(), 0);

        fixture->exec(QStringLiteral("INSERT INTO TBL_PESAN VALUES (?, 'Budi', 'Pesan', '1', "
                                     "'TERVERIFIKASI')"),
                      {QStringLiteral("M1")});
        QVERIFY(!table.setTable(QStringLiteral("TBL_PESAN")).isValid());
        QVERIFY(!table.refresh().isValid());
        QCOMPARE(window.columnCount(), 5);
        QCOMPARE(window.rowCount(), 1);
        QCOMPARE(window.index(0, 0).data().toString(), QStringLiteral("M1"));
    }

    // The view only ever holds a screenful of rows, while its scroll bar spans the table:
    // dragged to the end it puts the last row on the last whole line.
    void scrollBarSpansTable() {
        FormDriver d(formInfo(QStringLiteral("FormMasterPetugasPos1")));
        DataGrid* grid = d.grid();
        QScrollBar* bar = grid->verticalScrollBar();
        const int visible = bar->pageStep();
        QVERIFY(visible >= 3);
        QCOMPARE(bar->maximum(), Rows - visible);
        QVERIFY(bar->isVisible());
        QCOMPARE(grid->verticalHeader()->count(), visible + 1);
        QCOMPARE(shownKeys(grid), expectedKeys(0, visible + 1));

        bar->setValue(bar->maximum());
        QCOMPARE(shownKeys(grid), expectedKeys(Rows - visible, visible));
        const int bottomLine = grid->rowAt(visible * grid->rowHeight(0) - 1);
        QCOMPARE(grid->sourceRow(bottomLine), Rows - 1);
        QCOMPARE(grid->model()->headerData(bottomLine, Qt::Vertical).toInt(), Rows);
        QVERIFY(grid->verticalHeader()->count() <= visible + 1);

        bar->setValue(200);
        QCOMPARE(grid->topRow(), 200);
        QCOMPARE(shownKeys(grid).first(), key(200));
        // Coming back to the window gives the grid the focus; that does not scroll it.
        QApplication::setActiveWindow(nullptr);
        QApplication::setActiveWindow(d.form());
        grid->setFocus();
        QCOMPARE(grid->topRow(), 200);
        // The mouse wheel moves the same bar.
        QWheelEvent wheel(QPointF(20, 20), grid->viewport()->mapToGlobal(QPointF(20, 20)), QPoint(),
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid->viewport(), &wheel);
        QVERIFY(grid->topRow() > 200);
        QCOMPARE(bar->value(), grid->topRow());
        QCOMPARE(shownKeys(grid).first(), key(grid->topRow()));
    }

    // A table that fits shows every row and no scroll bar.
    void shortTableHasNoScrollBar() {
        fixture->exec(QStringLiteral("DELETE FROM TBL_PETUGAS WHERE KodePos >= ?"), {key(3)});
        FormDriver d(formInfo(QStringLiteral("FormMasterPetugasPos1")));
        DataGrid* grid = d.grid();
        QCOMPARE(shownKeys(grid), expectedKeys(0, 3));
        QVERIFY(!grid->verticalScrollBar()->isVisible());
    }

    // The keys that move the current cell move it over the whole table, and the window
    // follows it; the current cell is always on screen afterwards.
    void keysWalkTheTable_data() {
        QTest::addColumn<int>("start"); // -1: the last whole line of the first screen
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("expected"); // -1: one line below the first screen, -2: a
                                           // screenful below the start
        QTest::addRow("ctrl+end") << 3 << int(Qt::Key_End) << int(Qt::ControlModifier) << Rows - 1;
        QTest::addRow("ctrl+home") << 400 << int(Qt::Key_Home) << int(Qt::ControlModifier) << 0;
        QTest::addRow("down past the screen") << -1 << int(Qt::Key_Down) << 0 << -1;
        QTest::addRow("up past the screen") << 300 << int(Qt::Key_Up) << 0 << 299;
        QTest::addRow("down at the end") << Rows - 1 << int(Qt::Key_Down) << 0 << Rows - 1;
        QTest::addRow("page down") << 10 << int(Qt::Key_PageDown) << 0 << -2;
        QTest::addRow("page down at the end") << Rows - 2 << int(Qt::Key_PageDown) << 0 << Rows - 1;
    }
    void keysWalkTheTable() {
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, expected);
        FormDriver d(formInfo(QStringLiteral("FormMasterPetugasPos1")));
        DataGrid* grid = d.grid();
        QScrollBar* bar = grid->verticalScrollBar();
        const int visible = bar->pageStep();
        const int top = start < 0 ? 0 : start;
        start = start < 0 ? visible - 1 : start;
        expected = expected == -1 ? visible : expected == -2 ? start + visible : expected;
        grid->goToRow(start);
        bar->setValue(top);
        QCOMPARE(grid->currentRow(), start);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

        QCOMPARE(grid->currentRow(), expected);
        const QModelIndex current = grid->currentIndex();
        QVERIFY(current.isValid());
        QVERIFY(current.row() < visible); // on a whole line
        QCOMPARE(grid->sourceRow(current.row()), expected);
        QCOMPARE(current.siblingAtColumn(0).data().toString(), ::key(expected));
        QVERIFY(grid->selectionModel()->isSelected(current));
        QCOMPARE(bar->value(), grid->topRow());
    }

    // The current cell belongs to its row of the table: scrolled out of sight it is not
    // drawn on another row, and it comes back with its row.
    void currentCellStaysOnItsRow() {
        FormDriver d(formInfo(QStringLiteral("FormMasterPetugasPos1")));
        DataGrid* grid = d.grid();
        QScrollBar* bar = grid->verticalScrollBar();
        const QRect cell = grid->visualRect(grid->model()->index(2, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(grid->currentRow(), 2);

        bar->setValue(300);
        QCOMPARE(grid->currentRow(), 2);
        QVERIFY(!grid->currentIndex().isValid());
        QVERIFY(grid->selectionModel()->selectedIndexes().isEmpty());

        bar->setValue(1);
        QCOMPARE(grid->currentIndex().row(), 1);
        QCOMPARE(grid->currentIndex().column(), 1);
        QCOMPARE(grid->currentIndex().data().toString(), QStringLiteral("Tamu 2"));
        QVERIFY(grid->selectionModel()->isSelected(grid->currentIndex()));

        // The data control's arrows step from the row, wherever the window is.
        bar->setValue(400);
        click(child<QAbstractButton>(d.form(), QStringLiteral("Adodc1Next")));
        QCOMPARE(grid->currentRow(), 3);
        QCOMPARE(grid->currentIndex().data().toString(), QStringLiteral("Tamu 3"));
    }

    // A delete at the end of the table, with the grid showing its end: after the reload the
    // new last row sits on the last line and the scroll bar is at its new end.
    void deleteAtTheEndKeepsWindowFull() {
        FormDriver d(formInfo(QStringLiteral("FormMasterPetugasPos1")));
        DataGrid* grid = d.grid();
        QScrollBar* bar = grid->verticalScrollBar();
        const int visible = bar->pageStep();
        click(child<QAbstractButton>(d.form(), QStringLiteral("Adodc1Last")));
        QCOMPARE(grid->currentRow(), Rows - 1);

        typeInto(d.text(1), key(Rows - 1));
        d.enter();
        d.press(3);
        d.press(3);
        QCOMPARE(recorder->take(), Messages::HapusBerhasil);
        QCOMPARE(bar->maximum(), Rows - 1 - visible);
        QCOMPARE(bar->value(), bar->maximum());
        QCOMPARE(shownKeys(grid), expectedKeys(Rows - 1 - visible, visible));
        QCOMPARE(grid->currentRow(), -1);
        QVERIFY(!grid->currentIndex().isValid());

        // A new entry goes to the end of the table, below the lines on screen.
        d.press(1);
        d.fill(QStringLiteral("BARU"));
        d.press(1);
        QCOMPARE(recorder->take(), Messages::TambahBerhasil);
        QCOMPARE(bar->maximum(), Rows - visible);
        QCOMPARE(grid->topRow(), Rows - 1 - visible);
        QCOMPARE(shownKeys(grid).last(), QStringLiteral("BARU"));
    }

    // A taller grid holds more lines; at the end of the table it keeps the last row on the
    // last line rather than leaving empty lines below it.
    void resizeKeepsWindowFull() {
        FormDriver d(formInfo(QStringLiteral("FormMasterPetugasPos1")));
        DataGrid* grid = d.grid();
        QScrollBar* bar = grid->verticalScrollBar();
        const int visible = bar->pageStep();
        bar->setValue(bar->maximum());
        grid->resize(grid->width(), grid->height() + 4 * grid->rowHeight(0));
        QTRY_COMPARE(bar->pageStep(), visible + 4);
        QCOMPARE(bar->maximum(), Rows - visible - 4);
        QCOMPARE(shownKeys(grid), expectedKeys(Rows - visible - 4, visible + 4));
    }

    // A table made by another tool may have columns of its own, anywhere, and names in
    // another case (SQLite's names ignore case): each header still sits over its own cells,
    // and the guards' password column never reaches the grid. Every cell holds "isi " and
    // the lower-case name of its column, so a header over another column's cells shows.
    void headersOverTheirOwnCells_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QStringList>("required");
        const QStringList guards{"kodesatpam", "namasatpam", "levelsatpam"};
        const QStringList notices{"kodepesan", "namapetugas", "pesan", "notelp", "status"};
        QTest::newRow("guards, extra column last")
            << "FormMasterSatpam"
            << "TBL_SATPAM"
            << QStringList{"KodeSatpam", "NamaSatpam", "PasswordSatpam", "LevelSatpam", "Catatan"}
            << guards;
        QTest::newRow("guards, extra column first")
            << "FormMasterSatpam"
            << "TBL_SATPAM"
            << QStringList{"Catatan", "KodeSatpam", "NamaSatpam", "PasswordSatpam", "LevelSatpam"}
            << guards;
        QTest::newRow("guards, password column in lower case")
            << "FormMasterSatpam"
            << "TBL_SATPAM"
            << QStringList{"KodeSatpam", "NamaSatpam", "passwordsatpam", "LevelSatpam"} << guards;
        QTest::newRow("guards, every name in upper case")
            << "FormMasterSatpam"
            << "TBL_SATPAM"
            << QStringList{"KODESATPAM", "NAMASATPAM", "PASSWORDSATPAM", "LEVELSATPAM"} << guards;
        QTest::newRow("notices, extra column in the middle")
            << "FormPesan"
            << "TBL_PESAN"
            << QStringList{"KodePesan", "NamaPetugas", "Tambahan", "Pesan", "NoTelp", "Status"}
            << notices;
        QTest::newRow("notices, names in lower case")
            << "FormPesan"
            << "TBL_PESAN" << QStringList{"kodepesan", "namapetugas", "pesan", "notelp", "status"}
            << notices;
    }
    void headersOverTheirOwnCells() {
        QFETCH(QString, form);
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, required);
        // The table's name and columns are the test's own fixed text.
        fixture->exec(QStringLiteral("DROP TABLE %1").arg(table));
        fixture->exec(
            QStringLiteral("CREATE TABLE %1 (%2 TEXT)").arg(table, columns.join(" TEXT, ")));
        QStringList values;
        for (const QString& column : columns)
            values << QStringLiteral("isi ") + column.toLower();
        const QString marks = QStringList(columns.size(), QStringLiteral("?")).join(u',');
        fixture->exec(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(table, marks), values);

        FormDriver d(formInfo(form));
        DataGrid* grid = d.grid();
        const QAbstractItemModel* shown = grid->model();
        QCOMPARE(shown->rowCount(), 1);
        QStringList headers;
        for (int c = 0; c < shown->columnCount(); ++c) {
            if (grid->isColumnHidden(c))
                continue;
            const QString header = shown->headerData(c, Qt::Horizontal).toString();
            headers << header.toLower();
            QCOMPARE(shown->index(0, c).data().toString(),
                     QStringLiteral("isi ") + header.toLower());
        }
        for (const QString& name : required)
            QVERIFY2(headers.contains(name), qPrintable(headers.join(u',')));
        QVERIFY(!headers.contains(QStringLiteral("passwordsatpam")));
    }

    // A lock held while the guard scrolls to rows not yet read: the rows show empty and the
    // failure is told once; once the lock is gone, the next scroll reads them.
    void scrollAfterFailedReadReadsRows() {
        FormDriver d(formInfo(QStringLiteral("FormMasterPetugasPos1")));
        DataGrid* grid = d.grid();
        QScrollBar* bar = grid->verticalScrollBar();
        const int visible = bar->pageStep();
        QCOMPARE(shownKeys(grid), expectedKeys(0, visible + 1));

        {
            // The pages that hold the rows from 300 on fail to read, as a failing disk's do
            // (another program's lock no longer stops a read in write-ahead mode).
            const QList<qint64> leaves = tablePages(fixture->path(), "TBL_PETUGAS");
            const auto leafOf = [&leaves](int row) {
                return qsizetype(row) * leaves.size() / Rows;
            };
            const qsizetype first = leafOf(300), last = leafOf(300 + visible);
            QVERIFY2(first > leafOf(visible), qPrintable(QString::number(leaves.size())));
            DamagedPages damaged(fixture->path(), leaves.mid(first, last - first + 1));
            bar->setValue(300);
            QCOMPARE(shownKeys(grid), QStringList(visible + 1, QString()));
            QTRY_COMPARE(recorder->messages.size(), 1);
            const QString said = recorder->take();
            QVERIFY2(said.startsWith(Messages::GagalMuat), qPrintable(said));
        }

        // SQLite keeps the pages it read, bad ones too, until the file changes: another
        // program's save (here to another table) makes every connection read them again.
        {
            QSqlDatabase other =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            other.setDatabaseName(fixture->path());
            QVERIFY(other.open());
            QSqlQuery save(other);
            QVERIFY(save.exec(QStringLiteral(
                "INSERT INTO TBL_PESAN (KodePesan, NamaPetugas) VALUES ('X', 'Y')")));
            QVERIFY(save.exec(QStringLiteral("DELETE FROM TBL_PESAN WHERE KodePesan = 'X'")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other"));

        // The same rows come back on the next scroll, and rows further on are read too.
        bar->setValue(301);
        QCOMPARE(shownKeys(grid), expectedKeys(301, visible + 1));
        bar->setValue(420);
        QCOMPARE(shownKeys(grid), expectedKeys(420, visible + 1));
        QTest::qWait(20);
        QVERIFY(recorder->messages.isEmpty());
    }
};

QTEST_MAIN(TestDataGrid)
#include "tst_datagrid.moc"
