// The redraw of the post 1 form after a save, alone, for a profiler: each round saves a new
// entry with the form's own buttons and then runs the event loop until the form has been
// drawn again. Only the drawing is counted: under callgrind with --collect-atstart=no the
// instructions of the redraws alone are collected; otherwise their median time is printed.
//   jagawisma-bench-redraw [ROUNDS] [--grab FILE.png]
#include "firstpaint.h"
#include "lite.h"
#include "windowpaints.h"

#include "admin.h"
#include "data/module1.h"
#include "posts/formmasterpetugaspos.h"
#include "records/datagrid.h"
#include "shell/toolkit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QTemporaryDir>

#include <valgrind/callgrind.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Eight placeholders, one for each column; the loop below binds the cells to them by position, 1
// to 8.
constexpr Sql InsertVisitor{"INSERT INTO TBL_PETUGAS VALUES (?,?,?,?,?,?,?,?)"};
// Begin and Commit wrap the 200 inserts below, so they are committed together rather than one
// statement at a time.
constexpr Sql Begin{"BEGIN"};
constexpr Sql Commit{"COMMIT"};

// Counts the paint events of one widget through an event filter. Being parented to that widget,
// the counter goes away with it.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    // Returns false, so every paint still reaches the widget; the filter only counts.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// Runs the event loop until counter.count moves away from `before`, then runs one more pass. It
// gives up after 10 seconds without saying so, so a round that waited the whole time records about
// 10000 ms.
template <typename Counter> void drainUntilPainted(const Counter& counter, int before) {
    QElapsedTimer waited;
    waited.start();
    // For example, with before = 0, the first paint raises the count to 1 and the loop ends.
    while (counter.count == before && waited.elapsed() < 10'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Whatever else was left to draw in the same pass.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace

int main(int argc, char** argv) {
    // The offscreen platform is used unless the caller chose one, so the benchmark needs no
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // The first argument gives the number of rounds, 5 by default. Anything toInt cannot read
    // gives 0, and max raises it to 1; so `--grab F.png` given first means one round.
    const int rounds = std::max(1, args.value(1, QStringLiteral("5")).toInt());
    // This is -1 when there is no --grab. Index 0 is the program itself, hence the test grabAt > 0
    // further down.
    const qsizetype grabAt = args.indexOf(QStringLiteral("--grab"));

    // The database lives in this temporary folder for the whole run and is removed with it.
    QTemporaryDir dir;
    Module1::setDirectoryForTesting(dir.path());
    // A non-empty string is the failure message.
    if (const QString failure = Admin::initDatabase(Module1::databasePath()); !failure.isEmpty())
        benchFailure(failure);
    {
        // The connection and the statement are scoped to this block, so they are gone before the
        // form opens the same database.
        LiteConnection db(Module1::databasePath());
        db.exec(Begin);
        LiteStatement insert(db.handle(), InsertVisitor);
        for (int i = 0; i < 200; ++i) {
            // The first cell is "P" and the row number padded to nine digits, so i = 7 gives
            // "P000000007" and every row differs. The seventh cell cycles through 1 to 5.
            const QByteArray cells[8] = {"P" + QByteArray::number(i).rightJustified(9, '0'),
                                         "Tamu " + QByteArray::number(i),
                                         "Jl. Industri Raya No. " + QByteArray::number(i + 1),
                                         "Gudang A",
                                         "Kunjungan kerja",
                                         "2024-06-01 09:30",
                                         QByteArray::number(i % 5 + 1),
                                         "ZONA BIRU"};
            for (int c = 0; c < 8; ++c)
                insert.bind(c + 1, cells[c].constData(), int(cells[c].size()));
            insert.step();
            // Resets the statement so it can be stepped again with the next row's bindings.
            insert.reset();
        }
        db.exec(Commit);
    }
    // Drops every message the toolkit would show, so no message waits for an answer during the
    // rounds.
    Toolkit::setMessageHandler([](QWidget*, const QString&) {});

    FormMasterPetugasPos1 form(nullptr);
    auto* grid = form.findChild<DataGrid*>(QStringLiteral("DataGrid1"));
    // The counter watches the grid's viewport. It serves only to wait for the first drawing after
    // show.
    PaintCounter paints(grid->viewport());
    form.Form_Load();
    form.show();
    // Waits for that first paint, so the drawing at start-up is not counted in the first round.
    drainUntilPainted(paints, 0);

    // Made only after the first drawing. Its filter sits on the application, so it sees the paints
    // of every widget of the form.
    WindowPaints formPaints(&form);
    auto* save = form.findChild<QAbstractButton*>(QStringLiteral("Command1"));
    std::vector<double> ms;
    for (int r = 0; r < rounds; ++r) {
        save->click(); // Input: the fields open for a new entry
        const QStringList values{QStringLiteral("BARU%1").arg(r, 5, 10, QLatin1Char('0')),
                                 QStringLiteral("Tamu uji %1").arg(r),
                                 QStringLiteral("Jl. Pelabuhan 9"),
                                 QStringLiteral("Kantor Utama"),
                                 QStringLiteral("Rapat"),
                                 QStringLiteral("2024-06-01 09:30"),
                                 QStringLiteral("3")};
        // Fills Text1 to Text7 in order with the seven values.
        for (int t = 0; t < values.size(); ++t)
            form.findChild<QLineEdit*>(QStringLiteral("Text%1").arg(t + 1))->setText(values[t]);
        form.findChild<QComboBox*>(QStringLiteral("Combo1"))
            ->setEditText(QStringLiteral("ZONA BIRU"));
        // Lets the repaints caused by the typing happen now, so they are not counted as the redraw
        // after the save.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        const int before = formPaints.count;
        save->click(); // Simpan: saved, the form reset and the grid read again
        // The clock starts only once click() has returned. The save itself is outside both this
        // time and the callgrind collection; only the wait for the redraw is inside.
        const long long start = FirstPaint::monotonicNs();
        // Turns collection on for the drain and off after it. When the program is not run under
        // valgrind, the toggles do nothing.
        CALLGRIND_TOGGLE_COLLECT;
        drainUntilPainted(formPaints, before);
        CALLGRIND_TOGGLE_COLLECT;
        ms.push_back(double(FirstPaint::monotonicNs() - start) / 1e6);
    }
    // The median is the middle of the sorted times. With 5 rounds it is ms[2]; with 4 it is also
    // ms[2], the upper of the two middle values.
    std::sort(ms.begin(), ms.end());
    std::printf("redraw after a save: median %.2f ms (min %.2f, max %.2f) over %d rounds\n",
                ms[ms.size() / 2], ms.front(), ms.back(), rounds);
    // If --grab is the last argument, args.value gives an empty file name and the picture is not
    // written.
    if (grabAt > 0)
        form.grab().save(args.value(grabAt + 1));
    return 0;
}
