// jagawisma-bench: the figures that decide whether the program stays instant for a busy gate
// with years of visitor entries. It makes its own database in a temporary directory, drives
// the real windows offscreen, measures every baseline in the same run on the same file and
// prints one table. Each figure is the median of repeated runs. Nothing here asserts a time:
// the run fails only when the program does something wrong (a save not reported as done, a
// grid that does not show the row it should).

#include "firstpaint.h"
#include "formopening.h"
#include "idle.h"
#include "lite.h"
#include "memory.h"
#include "startup.h"
#include "windowpaints.h"

#include "admin.h"
#include "app/formmenuutama.h"
#include "data/csvexport.h"
#include "data/module1.h"
#include "data/password.h"
#include "data/statements.h"
#include "data/tablemodel.h"
#include "posts/formmasterpetugaspos.h"
#include "records/datagrid.h"
#include "records/messages.h"
#include "shell/dailybackup.h"
#include "shell/toolkit.h"
#include "signin/formlogin.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

namespace {

constexpr Sql BulkNoSync{"PRAGMA synchronous = OFF"};
constexpr Sql BulkCache{"PRAGMA cache_size = -262144"};
constexpr Sql DurableWrites{"PRAGMA synchronous = FULL"};
constexpr Sql Begin{"BEGIN"};
constexpr Sql Commit{"COMMIT"};
constexpr Sql InsertVisitor{"INSERT INTO TBL_PETUGAS VALUES (?,?,?,?,?,?,?,?)"};
constexpr Sql FirstScreen{"SELECT rowid, * FROM TBL_PETUGAS ORDER BY rowid LIMIT ?"};
constexpr Sql LastScreen{"SELECT rowid, * FROM TBL_PETUGAS ORDER BY rowid DESC LIMIT ?"};
constexpr Sql GuardHash{"SELECT PasswordSatpam FROM TBL_SATPAM WHERE KodeSatpam = ?"};

// At namespace scope, so that the database goes with it even when a failure ends the run.
std::optional<QTemporaryDir> workDirectory;

const QString GuardCode = QStringLiteral("S001");
const QString GuardPassword = QStringLiteral("jaga-malam-2024");

double msSince(long long startNs) {
    return double(FirstPaint::monotonicNs() - startNs) / 1e6;
}

using Memory::heapMb;

double median(std::vector<double> samples) {
    if (samples.empty())
        return std::nan("");
    std::sort(samples.begin(), samples.end());
    const std::size_t mid = samples.size() / 2;
    return samples.size() % 2 ? samples[mid] : (samples[mid - 1] + samples[mid]) / 2;
}

// --- the data ------------------------------------------------------------------------

// Keys sort in insertion order, as a gate's running numbers do.
QByteArray visitorKey(long long i) {
    return "P" + QByteArray::number(i).rightJustified(9, '0');
}

// Visitor rows [from, to) in one transaction; durability does not matter while loading.
void addVisitors(const QString& path, long long from, long long to) {
    static const char* const Destinations[] = {"Gudang A", "Kantor Utama", "Bengkel",
                                               "Laboratorium", "Pos Bongkar"};
    static const char* const Zones[] = {"ZONA MERAH", "ZONA KUNING", "ZONA BIRU", "ZONA HIJAU"};
    LiteConnection db(path);
    db.exec(BulkNoSync);
    db.exec(BulkCache);
    db.exec(Begin);
    LiteStatement insert(db.handle(), InsertVisitor);
    std::array<QByteArray, 8> cells;
    for (long long i = from; i < to; ++i) {
        cells[0] = visitorKey(i);
        cells[1] = "Tamu " + QByteArray::number(i);
        cells[2] = "Jl. Industri Raya No. " + QByteArray::number(i % 997 + 1);
        cells[3] = Destinations[i % 5];
        cells[4] = i % 11 ? QByteArray("Kunjungan kerja") : QByteArray("Antar barang");
        char when[32];
        std::snprintf(when, sizeof when, "2024-%02lld-%02lld %02lld:%02lld", i % 12 + 1, i % 28 + 1,
                      i % 24, i % 60);
        cells[5] = when;
        cells[6] = QByteArray::number(i % 5 + 1);
        cells[7] = Zones[i % 4];
        for (int c = 0; c < 8; ++c)
            insert.bind(c + 1, cells[c].constData(), int(cells[c].size()));
        insert.step();
        insert.reset();
    }
    db.exec(Commit);
}

// A connection as the program opens one: full sync on commit, the default rollback journal
// and the same busy timeout.
class BaselineConnection : public LiteConnection {
public:
    explicit BaselineConnection(const QString& path) : LiteConnection(path) { exec(DurableWrites); }
};

// Reads rows as a grid shows them: every column of each row turned into text.
int readScreen(sqlite3* db, Sql statement, int rows) {
    LiteStatement screen(db, statement);
    screen.bind(1, rows);
    int read = 0;
    std::size_t bytes = 0;
    while (screen.step()) {
        for (int c = 0; c < screen.columns(); ++c) {
            const unsigned char* text = screen.text(c);
            bytes += text ? QString::fromUtf8(reinterpret_cast<const char*>(text)).size() : 0;
        }
        ++read;
    }
    return bytes > 0 ? read : 0;
}

// --- driving windows -----------------------------------------------------------------

class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

// Runs the event loop until the widget has been painted once more.
template <typename Counter>
void waitForPaint(const Counter& counter, int before, const char* what) {
    QElapsedTimer waited;
    waited.start();
    while (counter.count == before) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (waited.elapsed() > 60'000)
            benchFailure(QStringLiteral("never painted: %1").arg(QString::fromUtf8(what)));
    }
}

void settle() {
    QTest::qWait(20);
}

template <typename T> T* named(QWidget* parent, const char* name) {
    T* found = parent->findChild<T*>(QString::fromUtf8(name));
    if (!found)
        benchFailure(QStringLiteral("no widget %1").arg(QString::fromUtf8(name)));
    return found;
}

void expectMessage(QStringList& messages, const QString& expected) {
    if (messages.size() != 1 || messages.first() != expected)
        benchFailure(QStringLiteral("expected \"%1\", was told \"%2\"")
                         .arg(expected, messages.join(QStringLiteral(" | "))));
    messages.clear();
}

// When the message handler was last given a message (the confirmation of a save).
long long confirmationShownNs = 0;

// The post 1 form, made, loaded and shown as the menu does, with the figures' probes.
struct PostOne {
    FormMasterPetugasPos1* form;
    DataGrid* grid;
    PaintCounter* gridPaints;
    WindowPaints* formPaints;
    const QStringList* recorded = nullptr;
    // From the press of a save until its confirmation is shown: what the guard waits for.
    std::vector<double>* confirmations = nullptr;

    PostOne()
        : form(new FormMasterPetugasPos1(nullptr)), grid(named<DataGrid>(form, "DataGrid1")),
          gridPaints(new PaintCounter(grid->viewport())), formPaints(new WindowPaints(form)) {}
    ~PostOne() { delete form; }

    void open() {
        form->Form_Load();
        const int before = paints();
        form->show();
        waitForPaint(*gridPaints, before, "post 1 grid");
    }
    int paints() const { return gridPaints->count; }
    QLineEdit* text(int number) const {
        return named<QLineEdit>(form, QStringLiteral("Text%1").arg(number).toUtf8().constData());
    }
    QAbstractButton* button(int number) const {
        return named<QAbstractButton>(form,
                                      QStringLiteral("Command%1").arg(number).toUtf8().constData());
    }
    int screenRows() const {
        return grid->viewport()->height() / grid->verticalHeader()->defaultSectionSize() + 1;
    }
    void fill(const QString& key, const QString& name) {
        text(1)->setText(key);
        text(2)->setText(name);
        text(3)->setText(QStringLiteral("Jl. Pelabuhan 9"));
        text(4)->setText(QStringLiteral("Kantor Utama"));
        text(5)->setText(QStringLiteral("Rapat"));
        text(6)->setText(QStringLiteral("2024-06-01 09:30"));
        text(7)->setText(QStringLiteral("3"));
        named<QComboBox>(form, "Combo1")->setEditText(QStringLiteral("ZONA BIRU"));
    }
    // Clicks a save and takes two times: until the handler is done and the grid has handed
    // over every cell of its first screen (what the baseline reads), and from there until
    // the form has been drawn again.
    std::pair<double, double> save(int number) {
        const int before = formPaints->count;
        QAbstractButton* pressed = button(number);
        const long long start = FirstPaint::monotonicNs();
        confirmationShownNs = 0;
        pressed->click();
        if (confirmations && confirmationShownNs > start)
            confirmations->push_back(double(confirmationShownNs - start) / 1e6);
        readFirstScreen();
        const double data = msSince(start);
        if (!recorded->isEmpty() && !recorded->first().endsWith(QLatin1String("Berhasil")))
            benchFailure(QStringLiteral("the save was refused: ") + recorded->join(u'|'));
        const long long drawStart = FirstPaint::monotonicNs();
        waitForPaint(*formPaints, before, "form after a save");
        return {data, msSince(drawStart)};
    }
    void readFirstScreen() const {
        const QAbstractItemModel* model = grid->model();
        const int rows = std::min(screenRows(), model->rowCount());
        std::size_t characters = 0;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < model->columnCount(); ++c)
                characters += std::size_t(model->index(r, c).data().toString().size());
        }
        if (rows > 0 && characters == 0)
            benchFailure(QStringLiteral("the grid shows no rows after the reload"));
    }
    // Enter in Text1, timed until the handler is done, then until the name field is drawn. The
    // fields are found before the clock starts: finding them is the benchmark's work.
    std::pair<double, double> lookUp() {
        auto* shownName = new PaintCounter(text(2));
        const int before = shownName->count;
        QLineEdit* key = text(1);
        const long long start = FirstPaint::monotonicNs();
        enter(key);
        const double data = msSince(start);
        const long long drawStart = FirstPaint::monotonicNs();
        waitForPaint(*shownName, before, "fields after a lookup");
        delete shownName;
        return {data, msSince(drawStart)};
    }
    void enter() { enter(text(1)); }
    void enter(QLineEdit* key) {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(key, &enter);
    }
    QString lastKeyShown() const {
        const int last = grid->model()->rowCount() - 1;
        return grid->model()->index(last, 0).data().toString();
    }
};

// --- the table -----------------------------------------------------------------------

struct Figure {
    QString name;
    QString unit;
    double ours;
    double oursMin, oursMax;
    std::optional<double> baseline;
    QString goal;
    std::optional<bool> met;
};

// A figure that could not be measured (NaN: a heap counter under a sanitizer) is never a goal
// met or missed.
bool measured(const std::vector<double>& samples) {
    return !samples.empty() &&
           std::none_of(samples.begin(), samples.end(), [](double v) { return std::isnan(v); });
}

QString shown(double value, const QString& unit) {
    return std::isnan(value) ? QStringLiteral("n/a")
                             : QString::number(value, 'f', 2) + QLatin1Char(' ') + unit;
}

std::vector<Figure> figures;

void add(const QString& name, const QString& unit, const std::vector<double>& ours,
         std::optional<std::vector<double>> baseline, const QString& goal = QStringLiteral("-"),
         std::optional<bool> met = std::nullopt) {
    const bool known = measured(ours) && (!baseline || measured(*baseline));
    Figure f{name,
             unit,
             measured(ours) ? median(ours) : std::nan(""),
             measured(ours) ? *std::min_element(ours.begin(), ours.end()) : std::nan(""),
             measured(ours) ? *std::max_element(ours.begin(), ours.end()) : std::nan(""),
             std::nullopt,
             goal,
             known ? met : std::nullopt};
    if (baseline)
        f.baseline = measured(*baseline) ? median(*baseline) : std::nan("");
    figures.push_back(f);
    std::fprintf(stderr, "  %s: %s\n", qPrintable(name), qPrintable(shown(f.ours, unit)));
}

// A memory figure as two rows, heap and resident size, each against the same side of the
// baseline; a goal in MB holds for both.
void addMemory(const QString& name, const Memory::Samples& ours,
               std::optional<Memory::Samples> baseline, std::optional<double> goalMb = {}) {
    const auto row = [&](const char* kind, const std::vector<double>& o,
                         std::optional<std::vector<double>> b) {
        add(QStringLiteral("%1 (%2)").arg(name, QLatin1String(kind)), QStringLiteral("MB"), o, b,
            goalMb ? QStringLiteral("<= %1 MB").arg(*goalMb) : QStringLiteral("-"),
            goalMb ? std::optional<bool>(median(o) <= *goalMb) : std::nullopt);
    };
    row("heap", ours.heap, baseline ? std::optional(baseline->heap) : std::nullopt);
    row("RSS", ours.resident, baseline ? std::optional(baseline->resident) : std::nullopt);
}

std::optional<double> ratio(const Figure& f) {
    if (!f.baseline || std::isnan(*f.baseline) || std::isnan(f.ours) || *f.baseline < 0.05)
        return std::nullopt;
    return f.ours / *f.baseline;
}

// The disk's flush: 4 KB written and fdatasync'd in the benchmark's folder, the cost a
// durable save cannot avoid. A ratio against a baseline swings with it, the overhead in
// milliseconds much less.
std::vector<double> flushTimes(const QString& folder, int runs) {
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(QStringLiteral("flush.bin")));
    std::vector<double> ms;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return ms;
    const QByteArray page(4096, 'j');
    for (int i = 0; i < std::max(runs, 5); ++i) {
        const long long start = FirstPaint::monotonicNs();
        if (::pwrite(fd, page.constData(), size_t(page.size()), off_t(i) * page.size()) !=
                page.size() ||
            ::fdatasync(fd) != 0) {
            ms.clear();
            break;
        }
        ms.push_back(msSince(start));
    }
    ::close(fd);
    ::unlink(path.constData());
    return ms;
}

void printTable(const QString& heading) {
    std::printf("\n%s\n", qPrintable(heading));
    std::printf("%-58s %11s %19s %11s %8s %10s  %-16s %s\n", "figure", "median", "min..max",
                "baseline", "ratio", "over base", "goal", "met");
    std::printf("%s\n", QByteArray(150, '-').constData());
    for (const Figure& f : figures) {
        const QString base = f.baseline ? shown(*f.baseline, f.unit) : QStringLiteral("-");
        const QString range =
            std::isnan(f.oursMin)
                ? QStringLiteral("n/a")
                : QStringLiteral("%1..%2").arg(QString::number(f.oursMin, 'f', 2),
                                               QString::number(f.oursMax, 'f', 2));
        const std::optional<double> r = ratio(f);
        const QString shownRatio =
            r ? QString::number(*r, 'f', 2) + QLatin1Char('x') : QStringLiteral("-");
        // What the program adds over its baseline, in the figure's own unit.
        const QString over = r ? QStringLiteral("%1%2 %3")
                                     .arg(f.ours >= *f.baseline ? "+" : "")
                                     .arg(f.ours - *f.baseline, 0, 'f', 2)
                                     .arg(f.unit)
                               : QStringLiteral("-");
        const char* met = f.met ? (*f.met ? "yes" : "NO") : (f.goal != "-" ? "n/a" : "");
        std::printf("%-58s %11s %19s %11s %8s %10s  %-16s %s\n", qPrintable(f.name),
                    qPrintable(shown(f.ours, f.unit)), qPrintable(range), qPrintable(base),
                    qPrintable(shownRatio), qPrintable(over), qPrintable(f.goal), met);
    }
    std::fflush(stdout);
}

// --- the stages ----------------------------------------------------------------------

void startUp(const QString& display, int runs) {
    for (const StartUp::Times& times : StartUp::measure(display, runs)) {
        std::fprintf(stderr, "start-up, %s\n", qPrintable(times.platform));
        const double ratio = median(times.ours) / median(times.bare);
        add(QStringLiteral("start-up to painted main window, %1 (vs bare window)")
                .arg(times.platform),
            QStringLiteral("ms"), times.ours, times.bare, QStringLiteral("<= 1.1x"), ratio <= 1.1);
    }
}

// The signed-in main window left alone, against a bare main window with a status bar; a clock
// that ticks once a second costs one tick's work each second and nothing in between.
void idle(int seconds) {
    std::fprintf(stderr, "idle, %d s\n", seconds);
    const Idle::CpuTimes cpu = Idle::measure(GuardCode, GuardPassword, seconds);
    // Each second's CPU time as a rate per 10 s: the median is the steady cost, the maximum
    // shows the seconds the machine charged more.
    const auto per10s = [](std::vector<double> samples) {
        for (double& s : samples)
            s *= 10;
        return samples;
    };
    const std::vector<double> ours = per10s(cpu.ours), bare = per10s(cpu.bare);
    add(QStringLiteral("idle CPU per 10 s, signed-in main window, %1 one-second samples (vs bare "
                       "window)")
            .arg(seconds),
        QStringLiteral("ms"), ours, bare, QStringLiteral("<= 10 ms"), median(ours) <= 10);
    double total = 0, bareTotal = 0;
    for (double s : cpu.ours)
        total += s;
    for (double s : cpu.bare)
        bareTotal += s;
    add(QStringLiteral("idle CPU, the whole %1 s (vs bare window)").arg(seconds),
        QStringLiteral("ms"), {total}, std::vector<double>{bareTotal});
}

void signIn(const QString& path, int runs) {
    std::fprintf(stderr, "sign-in\n");
    FormMenuUtama window;
    auto* panelPaints = new PaintCounter(named<QLabel>(&window, "Panel2"));
    window.show();
    settle();
    QMenu* master = named<QMenu>(&window, "MnMaster");

    QString stored;
    {
        LiteConnection db(path);
        LiteStatement hash(db.handle(), GuardHash);
        const QByteArray code = GuardCode.toUtf8();
        hash.bind(1, code.constData(), int(code.size()));
        if (!hash.step())
            benchFailure(QStringLiteral("the guard is missing"));
        stored = QString::fromUtf8(reinterpret_cast<const char*>(hash.text(0)));
    }

    std::vector<double> signInMs, checkMs;
    for (int r = 0; r < runs; ++r) {
        window.Terkunci();
        auto* login = window.newSignIn();
        login->show();
        settle();
        named<QLineEdit>(login, "Text1")->setText(GuardCode);
        named<QLineEdit>(login, "Text2")->setText(GuardPassword);
        const int before = panelPaints->count;
        const long long start = FirstPaint::monotonicNs();
        named<QAbstractButton>(login, "Command1")->click();
        waitForPaint(*panelPaints, before, "status bar after sign-in");
        signInMs.push_back(msSince(start));
        if (!master->menuAction()->isEnabled() || window.panelText(2) != GuardCode)
            benchFailure(QStringLiteral("sign-in did not unlock the menus"));
        delete login;

        const long long checkStart = FirstPaint::monotonicNs();
        if (!Password::check(stored, GuardPassword))
            benchFailure(QStringLiteral("the stored hash refuses the password"));
        checkMs.push_back(msSince(checkStart));
    }
    add(QStringLiteral("sign-in: Login to unlocked menus (vs Password::check)"),
        QStringLiteral("ms"), signInMs, checkMs);
}

enum class Operation { Save, Lookup, Update, Delete };

// The times of one side of the four record operations.
struct OperationTimes {
    std::vector<double> save, lookup, update, remove;
    std::vector<double>& of(Operation operation) {
        switch (operation) {
        case Operation::Save:
            return save;
        case Operation::Lookup:
            return lookup;
        case Operation::Update:
            return update;
        case Operation::Delete:
            break;
        }
        return remove;
    }
};

// A guard's round through the post 1 form on one key: save a new entry, look it up, change
// it, look it up again and delete it. Before each of the four measured points, `before` runs
// with that operation; `times` takes the form's own times, when it is given.
void formRound(PostOne& post, QStringList& messages, const QString& key, const QString& name,
               const std::function<void(Operation)>& before, OperationTimes* times,
               std::vector<double>* drawMs) {
    auto record = [&](Operation operation, std::pair<double, double> measured) {
        if (times)
            times->of(operation).push_back(measured.first);
        if (drawMs)
            drawMs->push_back(measured.second);
    };
    post.button(1)->click();
    post.fill(key, name);
    before(Operation::Save);
    record(Operation::Save, post.save(1));
    expectMessage(messages, Messages::TambahBerhasil);

    post.text(1)->setText(key);
    before(Operation::Lookup);
    record(Operation::Lookup, post.lookUp());
    if (post.text(2)->text() != name || !messages.isEmpty())
        benchFailure(QStringLiteral("lookup did not find %1").arg(key));

    post.button(2)->click();
    post.fill(key, name + QStringLiteral(" (ubah)"));
    before(Operation::Update);
    record(Operation::Update, post.save(2));
    expectMessage(messages, Messages::UpdateBerhasil);

    // A delete asks for the whole entry on screen, so the guard looks it up first.
    post.button(3)->click();
    post.text(1)->setText(key);
    post.enter();
    before(Operation::Delete);
    record(Operation::Delete, post.save(3));
    expectMessage(messages, Messages::HapusBerhasil);
}

void recordOperations(const QString& path, long long rows, int runs) {
    std::fprintf(stderr, "record operations at %lld rows\n", rows);
    QStringList messages;
    std::vector<double> confirmMs;
    const Toolkit::MessageHandler previous =
        Toolkit::setMessageHandler([&messages](QWidget*, const QString& text) {
            messages.append(text);
            confirmationShownNs = FirstPaint::monotonicNs();
        });

    PostOne post;
    post.recorded = &messages;
    post.confirmations = &confirmMs;
    post.open();
    const int screenRows = post.screenRows();

    OperationTimes ours, base;
    std::vector<double> drawMs;
    for (int r = 0; r < runs; ++r) {
        const QString number = QStringLiteral("%1").arg(r, 4, 10, QLatin1Char('0'));
        const QString name = QStringLiteral("Tamu uji %1").arg(r);

        // The program's own round, measured.
        formRound(
            post, messages, QStringLiteral("BENCH") + number, name, [](Operation) {}, &ours,
            &drawMs);

        // The baselines: the same statements through the sqlite3 C API on a freshly opened
        // connection, then the first screen. Each one runs at the same point of the same round
        // as the form's operation it is measured against, right after the same work of the
        // form and the same drawing: the first engine work after a save and a redraw costs
        // more than the same work right after another, and a baseline measured in a quieter
        // place would set a lower bar than the program's own operation ever meets.
        const QByteArray baseKey = QByteArray("BASE") + number.toUtf8();
        std::array<QByteArray, 8> values{
            baseKey, name.toUtf8(), "Jl. Pelabuhan 9", "Kantor Utama", "Rapat", "2024-06-01 09:30",
            "3",     "ZONA BIRU"};
        // Each operation of the program opens the file once and closes it once (the close of
        // the connection the operation before left open), so the baseline's close counts.
        auto timed = [&](Operation operation) {
            struct Step {
                Sql statement;
                bool keyOnly;
                bool keyLast;
                bool changes;
            };
            // In the order of Operation.
            static constexpr Step Steps[] = {
                {Statements::Petugas.insert, false, false, true},
                {Statements::Petugas.lookup, true, false, false},
                {Statements::Petugas.update, false, true, true},
                {Statements::Petugas.remove, true, false, true},
            };
            const Step& step = Steps[int(operation)];
            // A changed value, as in the form: an update that writes identical bytes is not
            // written at all, and would leave the baseline without its commit.
            values[1] =
                (operation == Operation::Update ? name + QStringLiteral(" (ubah)") : name).toUtf8();
            const long long start = FirstPaint::monotonicNs();
            bool row = false;
            int changed = 0;
            {
                BaselineConnection db(path);
                LiteStatement run(db.handle(), step.statement);
                if (step.keyOnly) {
                    run.bind(1, baseKey.constData(), int(baseKey.size()));
                } else {
                    const std::size_t shift = step.keyLast ? 1 : 0;
                    for (std::size_t c = 0; c < values.size(); ++c) {
                        const QByteArray& v = values[(c + shift) % values.size()];
                        run.bind(int(c) + 1, v.constData(), int(v.size()));
                    }
                }
                row = run.step();
                changed = db.changes();
                if (step.changes && readScreen(db.handle(), FirstScreen, screenRows) == 0)
                    benchFailure(QStringLiteral("baseline read no rows"));
            }
            base.of(operation).push_back(msSince(start));
            if (step.changes ? changed != 1 : !row)
                benchFailure(QStringLiteral("baseline: %1 did nothing")
                                 .arg(QString::fromUtf8(step.statement.text())));
        };
        // The form goes round once more on a key of its own, unmeasured, so that every
        // baseline finds the program in the state its own operation found it.
        formRound(post, messages, QStringLiteral("BENCHB") + number, name, timed, nullptr, nullptr);
    }
    const auto within = [](const std::vector<double>& o, const std::vector<double>& b) {
        return median(o) <= 2 * median(b);
    };
    const QString at = QStringLiteral(" at %1 rows").arg(rows);
    const QString goal = QStringLiteral("<= 2x");
    const std::pair<Operation, const char*> rowsShown[] = {
        {Operation::Save, "save new entry + journal + reset + grid reload"},
        {Operation::Lookup, "lookup by Enter in Text1"},
        {Operation::Update, "update + journal + reset + grid reload"},
        {Operation::Delete, "delete + journal + reset + grid reload"}};
    for (const auto& [operation, title] : rowsShown)
        add(QString::fromUtf8(title) + at, QStringLiteral("ms"), ours.of(operation),
            base.of(operation), goal, within(ours.of(operation), base.of(operation)));
    add(QStringLiteral("drawing the form after any of these four"), QStringLiteral("ms"), drawMs,
        std::nullopt);
    // Against the disk's flush: a durable save cannot take less than one.
    const std::vector<double> flushMs = flushTimes(QFileInfo(path).absolutePath(), runs);
    add(QStringLiteral("save/update/delete: press to confirmation (vs one disk flush)") + at,
        QStringLiteral("ms"), confirmMs, flushMs, QStringLiteral("<= flush + 1 ms"),
        measured(confirmMs) && measured(flushMs) && median(confirmMs) <= median(flushMs) + 1);
    Toolkit::setMessageHandler(previous);
}

void grid(const QString& path, long long rows, int runs) {
    std::fprintf(stderr, "grid at %lld rows\n", rows);
    const QString lastKey = QString::fromLatin1(visitorKey(rows - 1));
    std::vector<double> openMs, arrowMs, dragMs, firstBase, lastBase;
    Memory::Samples openMb, arrowMb, dragMb, firstBaseMb, lastBaseMb;
    int screenRows = 0;
    for (int r = 0; r < runs; ++r) {
        {
            // Opened from no open connection, as the baseline's is: the one the sign-in or an
            // earlier figure left open would not count as the form's.
            Module1::release();
            std::optional<Memory::Mark> mark(std::in_place);
            const long long start = FirstPaint::monotonicNs();
            PostOne post;
            post.open();
            openMs.push_back(msSince(start));
            mark->addGrowthTo(openMb);
            screenRows = post.screenRows();
            if (post.grid->sourceModel()->rowCount() != rows)
                benchFailure(QStringLiteral("the grid counts %1 rows, not %2")
                                 .arg(post.grid->sourceModel()->rowCount())
                                 .arg(rows));

            mark.emplace();
            const int before = post.paints();
            const long long arrowStart = FirstPaint::monotonicNs();
            named<QAbstractButton>(post.form, "Adodc1Last")->click();
            waitForPaint(*post.gridPaints, before, "grid after the last arrow");
            arrowMs.push_back(msSince(arrowStart));
            mark->addGrowthTo(arrowMb);
            if (post.grid->currentRow() != rows - 1 ||
                post.grid->currentIndex().data().toString().isEmpty() ||
                post.lastKeyShown() != lastKey)
                benchFailure(QStringLiteral("the last arrow did not show the last row"));
        }
        {
            PostOne post;
            post.open();
            QScrollBar* bar = post.grid->verticalScrollBar();
            const Memory::Mark mark;
            const int before = post.paints();
            const long long start = FirstPaint::monotonicNs();
            bar->setValue(bar->maximum());
            waitForPaint(*post.gridPaints, before, "grid after the scroll bar");
            dragMs.push_back(msSince(start));
            mark.addGrowthTo(dragMb);
            // The lowest line with a row on it, as a row of the table.
            const int bottom = post.grid->rowAt(post.grid->viewport()->height() - 1);
            const int shownLast =
                post.grid->sourceRow(bottom < 0 ? post.grid->model()->rowCount() - 1 : bottom);
            if (shownLast != rows - 1 || post.lastKeyShown() != lastKey)
                benchFailure(
                    QStringLiteral("the scroll bar at its end does not show the last row"));
        }
        // The sqlite3 C API on a fresh connection reading the same screens.
        for (auto [statement, ms, mb] :
             {std::tuple{FirstScreen, &firstBase, &firstBaseMb},
              std::tuple{LastScreen, &lastBase, static_cast<Memory::Samples*>(nullptr)}}) {
            const Memory::Mark mark;
            const long long start = FirstPaint::monotonicNs();
            {
                BaselineConnection db(path);
                if (readScreen(db.handle(), statement, screenRows) == 0)
                    benchFailure(QStringLiteral("baseline read no rows"));
                ms->push_back(msSince(start));
                if (mb)
                    mark.addGrowthTo(*mb);
            }
        }
        // The last screen's memory from where the form's last arrow and scroll bar start: a
        // connection already open that has read the first screen.
        {
            BaselineConnection db(path);
            if (readScreen(db.handle(), FirstScreen, screenRows) == 0)
                benchFailure(QStringLiteral("baseline read no rows"));
            const Memory::Mark mark;
            if (readScreen(db.handle(), LastScreen, screenRows) == 0)
                benchFailure(QStringLiteral("baseline read no rows"));
            mark.addGrowthTo(lastBaseMb);
        }
    }
    const QString at = QStringLiteral(" at %1 rows").arg(rows);
    const auto fast = [](const std::vector<double>& ms) { return median(ms) <= 50; };
    add(QStringLiteral("grid: open form to first paint") + at, QStringLiteral("ms"), openMs,
        firstBase);
    addMemory(QStringLiteral("grid: memory growth opening the form") + at, openMb, firstBaseMb);
    add(QStringLiteral("grid: last row by the last arrow") + at, QStringLiteral("ms"), arrowMs,
        lastBase, QStringLiteral("<= 50 ms"), fast(arrowMs));
    addMemory(QStringLiteral("grid: memory growth, last arrow") + at, arrowMb, lastBaseMb, 32);
    add(QStringLiteral("grid: last row by dragging the scroll bar") + at, QStringLiteral("ms"),
        dragMs, lastBase, QStringLiteral("<= 50 ms"), fast(dragMs));
    addMemory(QStringLiteral("grid: memory growth, scroll bar") + at, dragMb, lastBaseMb, 32);
}

// The whole visitor table written as CSV by the program's export, against the sqlite3
// command-line shell writing the same columns with -csv, on the same file in the same run.
void exportCsv(const QString& path, long long rows, int runs) {
    std::fprintf(stderr, "CSV export at %lld rows\n", rows);
    const QString ours = QDir(workDirectory->path()).filePath(QStringLiteral("ekspor.csv"));
    const QString theirs = QDir(workDirectory->path()).filePath(QStringLiteral("sqlite3.csv"));
    std::vector<double> oursMs, baseMs;
    Memory::Samples oursMb;
    const QString connection = QStringLiteral("bench-export");
    for (int r = 0; r < runs; ++r) {
        {
            if (QSqlError error = Module1::openConnection(connection, path); error.isValid())
                benchFailure(error.text());
            // The highest point of both while the export runs.
            Memory::releaseFreePages();
            const double heapBefore = heapMb(), residentBefore = Memory::residentMb();
            double heapPeak = heapBefore, residentPeak = residentBefore;
            const auto sample = [&] {
                heapPeak = std::max(heapPeak, heapMb());
                residentPeak = std::max(residentPeak, Memory::residentMb());
            };
            const long long start = FirstPaint::monotonicNs();
            const CsvExport::Result result =
                CsvExport::run(QSqlDatabase::database(connection, false),
                               {QStringLiteral("TBL_PETUGAS"), QDate(), QLatin1Char(';'), ours},
                               [&sample](qint64, qint64) {
                                   sample();
                                   return true;
                               });
            oursMs.push_back(msSince(start));
            sample();
            oursMb.heap.push_back(heapPeak - heapBefore);
            oursMb.resident.push_back(residentPeak - residentBefore);
            if (result.status != CsvExport::Status::Done || result.rows != rows)
                benchFailure(
                    QStringLiteral("the export wrote %1 rows, not %2").arg(result.rows).arg(rows));
            QSqlDatabase::database(connection, false).close();
        }
        QSqlDatabase::removeDatabase(connection);
        QProcess sqlite;
        sqlite.setStandardOutputFile(theirs);
        const long long start = FirstPaint::monotonicNs();
        sqlite.start(QStringLiteral("sqlite3"),
                     {QStringLiteral("-csv"), QStringLiteral("-header"), path,
                      QStringLiteral("SELECT KodePos, NamaTamu, Alamat, Tujuan, Keterangan, "
                                     "Waktu, JumlahTamu, Zona FROM TBL_PETUGAS ORDER BY rowid")});
        if (!sqlite.waitForFinished(-1) || sqlite.exitCode() != 0)
            benchFailure(QStringLiteral("sqlite3 -csv failed (is the sqlite3 package installed?)"));
        baseMs.push_back(msSince(start));
        QFile::remove(ours);
        QFile::remove(theirs);
    }
    const QString at = QStringLiteral(" at %1 rows").arg(rows);
    const double ratioGoal = median(oursMs) / std::max(median(baseMs), 0.001);
    add(QStringLiteral("export: whole table to CSV (baseline sqlite3 -csv)") + at,
        QStringLiteral("ms"), oursMs, baseMs, QStringLiteral("<= 2x baseline"), ratioGoal <= 2);
    addMemory(QStringLiteral("export: memory growth") + at, oursMb, std::nullopt, 32);
}

} // namespace

int main(int argc, char** argv) {
    // The windows are drawn offscreen, like the start-up programs this one starts.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The first sign-in of the day starts a copy of the whole database on a thread of its
    // own; here it would copy the benchmark's millions of rows while later figures are timed.
    DailyBackup::setEnabledForTesting(false);
    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("Jagawisma benchmark"));
    options.addHelpOption();
    const QCommandLineOption rowsOption(QStringLiteral("rows"),
                                        QStringLiteral("Visitor rows in TBL_PETUGAS (1000000)."),
                                        QStringLiteral("n"), QStringLiteral("1000000"));
    const QCommandLineOption bigOption(
        QStringLiteral("big-rows"),
        QStringLiteral("Rows for the grid's second size; 0 leaves it out (10000000)."),
        QStringLiteral("n"), QStringLiteral("10000000"));
    const QCommandLineOption runsOption(QStringLiteral("runs"),
                                        QStringLiteral("Repeated runs per figure (7)."),
                                        QStringLiteral("n"), QStringLiteral("7"));
    const QCommandLineOption dirOption(
        QStringLiteral("dir"), QStringLiteral("Where the temporary database goes (the system's)."),
        QStringLiteral("path"));
    const QCommandLineOption xvfbOption(
        QStringLiteral("xvfb"),
        QStringLiteral("Start-up on an X display too, on an Xvfb of its own (without it: on "
                       "DISPLAY, when that is set)."));
    const QCommandLineOption idleOption(
        QStringLiteral("idle-seconds"),
        QStringLiteral("How long the windows idle for the idle CPU figure (10)."),
        QStringLiteral("s"), QStringLiteral("10"));
    options.addOptions({rowsOption, bigOption, runsOption, dirOption, xvfbOption, idleOption});
    options.process(app);
    const long long rows = options.value(rowsOption).toLongLong();
    const long long bigRows = options.value(bigOption).toLongLong();
    const int runs = std::max(1, options.value(runsOption).toInt());
    if (rows < 1 || (bigRows != 0 && bigRows <= rows))
        benchFailure(QStringLiteral("--rows must be positive and --big-rows above it, or 0"));

    const QTemporaryDir& dir = workDirectory.emplace(
        QDir(options.isSet(dirOption) ? options.value(dirOption) : QDir::tempPath())
            .filePath(QStringLiteral("jagawisma-bench-XXXXXX")));
    if (!dir.isValid())
        benchFailure(QStringLiteral("no temporary directory"));
    Module1::setDirectoryForTesting(dir.path());
    const QString path = Module1::databasePath();
    if (const QString failure = Admin::initDatabase(path); !failure.isEmpty())
        benchFailure(failure);
    if (const QString failure = Admin::addGuard(path, GuardCode, QStringLiteral("Budi Santoso"),
                                                QStringLiteral("Admin"), GuardPassword);
        !failure.isEmpty())
        benchFailure(failure);

    QElapsedTimer loading;
    loading.start();
    addVisitors(path, 0, rows);
    std::fprintf(stderr, "made %lld rows in %.1f s\n", rows, double(loading.elapsed()) / 1000);

    const std::vector<double> flushMs = flushTimes(dir.path(), runs);
    add(QStringLiteral("disk flush: 4 KB write + fdatasync (this run)"), QStringLiteral("ms"),
        flushMs, std::nullopt);

    {
        // The benchmark's own windows stay offscreen; only the start-up programs go to X.
        std::optional<StartUp::XServer> xvfb;
        if (options.isSet(xvfbOption))
            xvfb.emplace();
        startUp(xvfb ? xvfb->display() : qEnvironmentVariable("DISPLAY"), runs);
    }
    signIn(path, runs);
    for (const FormOpening::Figure& f : FormOpening::measure(dir.path(), runs))
        add(f.name, f.unit, f.samples, f.baseline, f.goal, f.met);
    idle(std::max(1, options.value(idleOption).toInt()));
    recordOperations(path, rows, runs);
    grid(path, rows, runs);
    exportCsv(path, rows, runs);
    if (bigRows > 0) {
        loading.restart();
        addVisitors(path, rows, bigRows);
        std::fprintf(stderr, "made %lld rows in %.1f s\n", bigRows,
                     double(loading.elapsed()) / 1000);
        grid(path, bigRows, runs);
    }
    Module1::release();

    printTable(QStringLiteral("Jagawisma benchmark: %1 rows%2, median of %3 runs; disk flush "
                              "(4 KB write + fdatasync) %4 ms in this run")
                   .arg(rows)
                   .arg(bigRows > 0 ? QStringLiteral(" and %1 rows").arg(bigRows) : QString())
                   .arg(runs)
                   .arg(measured(flushMs) ? QString::number(median(flushMs), 'f', 2)
                                          : QStringLiteral("n/a")));
    return 0;
}
