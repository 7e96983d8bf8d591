// Faults of the database file under the real forms. For every fault and every operation the
// user is told what failed with the engine's error number and text, the form keeps its state
// and every field, nothing is written, and the same operation goes through once the fault is
// gone.
#include "support/databasetest.h"
#include "support/faults.h"
#include "support/fixture.h"
#include "support/forms.h"

#include "app/formmenuutama.h"
#include "data/module1.h"
#include "records/datagrid.h"
#include "records/messages.h"
#include "shell/dailybackup.h"
#include "shell/toolkit.h"
#include "signin/formlogin.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

enum class Fault {
    Missing,      // gone before the form opens
    Deleted,      // removed while the form is open
    NotADatabase, // replaced while open by a file of something else
    Emptied,      // replaced while open by an empty file, as a failed copy leaves
    Locked,       // another process holds a write transaction
    ReadOnlyFile, // the file may be read but not written
    ReadOnlyDir,  // the file is writable, its folder is not (made so while the program runs)
    DiskFull,     // no free byte left on the filesystem
};

const char* faultName(Fault f) {
    switch (f) {
    case Fault::Missing:
        return "missing";
    case Fault::Deleted:
        return "deleted while open";
    case Fault::NotADatabase:
        return "replaced by not a database";
    case Fault::Emptied:
        return "replaced by an empty file";
    case Fault::Locked:
        return "locked by another process";
    case Fault::ReadOnlyFile:
        return "read-only file";
    case Fault::ReadOnlyDir:
        return "read-only directory";
    case Fault::DiskFull:
        return "disk full";
    }
    return "";
}

const QList<Fault> AllFaults{Fault::Missing,     Fault::Deleted, Fault::NotADatabase,
                             Fault::Emptied,     Fault::Locked,  Fault::ReadOnlyFile,
                             Fault::ReadOnlyDir, Fault::DiskFull};

enum class Op { Save, Lookup, Edit, Delete, Reload, SignIn };

// The engine's error number each operation must report under a fault; empty where the
// operation only reads and a fault that only stops writes lets it through.
QString expectedCode(Fault f, Op op) {
    // A sign-in writes too: its journal entry.
    const bool writes = op == Op::Save || op == Op::Edit || op == Op::Delete || op == Op::SignIn;
    switch (f) {
    case Fault::Missing:
    case Fault::Deleted:
        return QStringLiteral("14");
    case Fault::NotADatabase:
        return QStringLiteral("26");
    case Fault::Emptied:
        return QStringLiteral("1"); // no such table
    case Fault::Locked:
        // The file is in write-ahead mode while the program runs: another program's write
        // transaction no longer keeps readers out, so a lookup or a reload goes through
        // (it used to fail with 5); a write still waits for the lock and is refused.
        return writes ? QStringLiteral("5") : QString();
    case Fault::ReadOnlyFile:
        return writes ? QStringLiteral("8") : QString();
    case Fault::ReadOnlyDir:
        // The write-ahead log and its index were made in the folder when the program began;
        // a save needs nothing new there and goes through, flushed like any other (it used
        // to fail with 1544, no room for a rollback journal). A folder that is read-only
        // when the program begins keeps the rollback journal and its 1544:
        // readOnlyFolderFromTheStart.
        return QString();
    case Fault::DiskFull:
        return writes ? QStringLiteral("13") : QString();
    }
    return {};
}

bool needsUnprivileged(Fault f) {
    return f == Fault::ReadOnlyFile || f == Fault::ReadOnlyDir;
}

void setMode(const QString& path, QFileDevice::Permissions p) {
    if (!QFile::setPermissions(path, p))
        qFatal("cannot change the mode of %s", qPrintable(path));
}

constexpr QFileDevice::Permissions ReadWrite = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions FolderOpen =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// Puts one fault on the fixture's file and takes it away again.
class Injector {
public:
    Injector(Fault fault, const DatabaseFixture& fixture) : fault_(fault), fixture_(fixture) {}

    // Everything that must be in place before the form opens.
    bool prepare(QString& why) {
        if (fault_ == Fault::DiskFull) {
            // The file moves onto a small filesystem mounted over the fixture's folder.
            const QString saved = fixture_.directory() + QStringLiteral(".db");
            QFile::remove(saved);
            if (!QFile::copy(fixture_.path(), saved))
                qFatal("cannot copy the file aside");
            small_ = std::make_unique<SmallFilesystem>(fixture_.directory(), 512);
            if (!small_->mounted()) {
                why = small_->why();
                QFile::remove(saved);
                return false;
            }
            if (!QFile::copy(saved, fixture_.path()))
                qFatal("cannot copy the file onto the small filesystem");
            QFile::remove(saved);
            setMode(fixture_.path(), ReadWrite);
        }
        return true;
    }

    void apply() {
        const QString path = fixture_.path();
        switch (fault_) {
        case Fault::Missing:
        case Fault::Deleted:
            moveAside();
            break;
        case Fault::NotADatabase:
            moveAside();
            write(path, QByteArray("Laporan jaga malam, bukan basis data.\n").repeated(200));
            break;
        case Fault::Emptied:
            moveAside();
            write(path, QByteArray());
            break;
        case Fault::Locked:
            lock_ = std::make_unique<LockHolder>(path);
            break;
        case Fault::ReadOnlyFile:
            setMode(path, QFileDevice::ReadOwner);
            break;
        case Fault::ReadOnlyDir:
            setMode(fixture_.directory(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            break;
        case Fault::DiskFull:
            if (!small_->fill())
                qFatal("cannot fill the small filesystem");
            break;
        }
    }

    // Checks nothing was written to what stood in for the file, then takes the fault away.
    void remove() {
        const QString path = fixture_.path();
        switch (fault_) {
        case Fault::Missing:
        case Fault::Deleted:
            QVERIFY2(!QFile::exists(path), "a missing file must never be created");
            moveBack();
            break;
        case Fault::NotADatabase:
        case Fault::Emptied:
            QCOMPARE(QFileInfo(path).size(), fault_ == Fault::Emptied ? 0 : 7600);
            QVERIFY(QFile::remove(path));
            moveBack();
            break;
        case Fault::Locked:
            lock_.reset();
            break;
        case Fault::ReadOnlyFile:
            setMode(path, ReadWrite);
            break;
        case Fault::ReadOnlyDir:
            setMode(fixture_.directory(), FolderOpen);
            break;
        case Fault::DiskFull:
            small_->drain();
            break;
        }
        QVERIFY2(!QFile::exists(path + QStringLiteral("-journal")), "a journal was left behind");
        QCOMPARE(integrityCheck(path), QStringLiteral("ok"));
    }

private:
    void moveAside() {
        if (!QFile::rename(fixture_.path(), aside()))
            qFatal("cannot move the file aside");
    }
    void moveBack() {
        if (!QFile::rename(aside(), fixture_.path()))
            qFatal("cannot move the file back");
    }
    QString aside() const { return fixture_.directory() + QStringLiteral("/aside.mdb"); }
    static void write(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
    }

    Fault fault_;
    const DatabaseFixture& fixture_;
    std::unique_ptr<LockHolder> lock_;
    std::unique_ptr<SmallFilesystem> small_;
};

// What the form shows, all of which a failure must leave as it was.
struct FormState {
    QString captions, enabled;
    QStringList fields;
    bool operator==(const FormState&) const = default;
};

// How QCOMPARE prints a state that differs.
char* toString(const FormState& state) {
    return QTest::toString(
        QStringLiteral("%1 %2 [%3]").arg(state.captions, state.enabled, state.fields.join('|')));
}

FormState stateOf(const FormDriver& d) {
    return {d.captions(), d.enabledFlags(), d.fieldTexts()};
}

// "<action> (galat <code>: <engine text>)", the engine text not empty.
void checkFailure(const QString& said, const QString& action, const QString& code) {
    const QString head = QStringLiteral("%1 (galat %2: ").arg(action, code);
    QVERIFY2(said.startsWith(head) && said.endsWith(')') && said.size() > head.size() + 1,
             qPrintable(QStringLiteral("expected \"%1...)\", was told \"%2\"").arg(head, said)));
}

QString kindOf(Op op) {
    switch (op) {
    case Op::Save:
        return QStringLiteral("save");
    case Op::Lookup:
        return QStringLiteral("lookup");
    case Op::Edit:
        return QStringLiteral("edit");
    case Op::Delete:
        return QStringLiteral("delete");
    case Op::Reload:
        return QStringLiteral("grid reload");
    case Op::SignIn:
        return QStringLiteral("sign-in");
    }
    return {};
}

// Root ignores file modes, so a read-only fault is tried by a copy of this program run as
// the unprivileged user; here is left false when that run stood in for this one.
void runUnprivilegedIfRoot(Fault fault, bool& here) {
    here = true;
    if (!needsUnprivileged(fault))
        return;
    const Unprivileged u = unprivilegedRun();
    if (!u.asRoot)
        return;
    here = false;
    if (!u.cannot.isEmpty())
        QSKIP(qPrintable(u.cannot));
    QString log;
    const int status = runSelfUnprivileged(QString::fromUtf8(QTest::currentTestFunction()),
                                           QString::fromUtf8(QTest::currentDataTag()), log);
    QVERIFY2(status == 0, qPrintable(log));
    QVERIFY2(log.contains(QStringLiteral("PASS   : ")) && !log.contains(QStringLiteral("SKIP")),
             qPrintable(log));
}

} // namespace

class TestFaults : public DatabaseTest {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The daily copy made at a sign-in runs on after the test and would meet the next
        // injected fault; it has tests of its own (tst_backup).
        DailyBackup::setEnabledForTesting(false);
    }
    void init() {
        DatabaseTest::init();
        // Short enough to try every operation against a lock, long enough to be a real wait.
        Module1::setBusyTimeoutForTesting(LockWaitMs);
    }
    void cleanup() {
        Module1::setBusyTimeoutForTesting(3000);
        if (fixture)
            QFile::setPermissions(fixture->directory(), FolderOpen);
        DatabaseTest::cleanup();
    }

    void recordForms_data();
    void recordForms();
    void signIn_data();
    void signIn();
    void lockWaitsForTheBusyTimeout();
    void lockReleasedWithinTimeoutLetsTheSaveThrough();
    void gridReadFailsAfterLoad();
    void readOnlyFolderFromTheStart();
    void lookupsLeaveNoLockBehind_data();
    void lookupsLeaveNoLockBehind();

private:
    static constexpr int LockWaitMs = 400;
};

void TestFaults::recordForms_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("fault");
    for (Fault f : AllFaults) {
        for (const FormInfo& info : ::recordForms())
            QTest::addRow("%s %s", qPrintable(info.name), faultName(f)) << info.name << int(f);
    }
}

void TestFaults::recordForms() {
    QFETCH(QString, form);
    QFETCH(int, fault);
    const Fault f = Fault(fault);
    bool here = true;
    runUnprivilegedIfRoot(f, here);
    if (!here || QTest::currentTestFailed())
        return;
    const FormInfo& info = formInfo(form);
    Injector injector(f, *fixture);
    QString why;
    if (!injector.prepare(why))
        QSKIP(qPrintable(why));

    // One stored record to edit and delete.
    {
        FormDriver seed(info);
        seed.press(1);
        seed.fill("ADA");
        seed.press(1);
        QCOMPARE(recorder->take(), Messages::TambahBerhasil);
    }

    if (f == Fault::Missing)
        injector.apply();
    FormDriver d(info);
    if (f == Fault::Missing) {
        checkFailure(recorder->take(), Messages::GagalMuat, expectedCode(f, Op::Reload));
        QCOMPARE(d.gridRows(), 0);
        injector.remove();
    } else {
        QVERIFY(recorder->messages.isEmpty());
    }

    QStringList changed = d.defaultValues("UBAH");
    changed[0] = QStringLiteral("nama diubah");
    struct Step {
        Op op;
        QString failure, success;
    };
    const QList<Step> steps{{Op::Save, Messages::GagalSimpan, Messages::TambahBerhasil},
                            {Op::Lookup, Messages::GagalCari, QString()},
                            {Op::Edit, Messages::GagalUpdate, Messages::UpdateBerhasil},
                            {Op::Delete, Messages::GagalHapus, Messages::HapusBerhasil},
                            {Op::Reload, Messages::GagalMuat, QString()}};
    for (const Step& step : steps) {
        const QByteArray where = kindOf(step.op).toUtf8();
        // Bring the form to where the user would be before the operation.
        switch (step.op) {
        case Op::Save:
            d.press(1);
            // The value is large enough to need new pages of the file.
            d.fill("BARU", [&] {
                QStringList v = d.defaultValues("BARU");
                v[1] = QString(20000, QChar(u'x'));
                return v;
            }());
            break;
        case Op::Lookup:
            typeInto(d.text(1), "BARU");
            for (int i = 2; i <= info.texts; ++i)
                typeInto(d.text(i), "ketikan");
            break;
        case Op::Edit:
            d.press(2);
            d.fill("ADA", changed);
            break;
        case Op::Delete:
            d.press(3);
            d.fill("ADA");
            break;
        default:
            break;
        }
        const QList<QStringList> rowsBefore = fixture->rows(info.table);
        const FormState before = stateOf(d);
        auto act = [&] {
            switch (step.op) {
            case Op::Save:
                d.press(1);
                break;
            case Op::Lookup:
                d.enter();
                break;
            case Op::Edit:
                d.press(2);
                break;
            case Op::Delete:
                d.press(3);
                break;
            default:
                d.form()->MunculData();
                break;
            }
        };

        injector.apply();
        QElapsedTimer waited;
        waited.start();
        act();
        const qint64 elapsed = waited.elapsed();
        const QString said = recorder->take();
        const QString code = expectedCode(f, step.op);
        bool failed = !code.isEmpty();
        if (failed) {
            checkFailure(said, step.failure, code);
            QVERIFY2(stateOf(d) == before, where.constData());
            if (f == Fault::Locked)
                QVERIFY2(elapsed >= LockWaitMs - 50, "the operation must wait for the lock");
        }
        injector.remove();
        if (QTest::currentTestFailed())
            return;
        if (failed) {
            // Nothing of the refused operation reached the file.
            QCOMPARE(fixture->rows(info.table), rowsBefore);
            act(); // the user tries again, now that the fault is gone
        }
        const QString saidAfter = failed ? recorder->take() : said;
        QVERIFY2(saidAfter == step.success,
                 qPrintable(QStringLiteral("%1 after the fault: %2").arg(where, saidAfter)));
        if (step.op == Op::Lookup) {
            QCOMPARE(d.text(2)->text(), d.defaultValues("BARU").first());
        } else {
            QCOMPARE(d.captions(), QStringLiteral("Input,Edit,Hapus,Tutup"));
            QCOMPARE(d.gridRows(), fixture->count(info.table));
        }
    }
    QCOMPARE(fixture->count(info.table), 1); // BARU is in, ADA was edited and deleted
    QCOMPARE(fixture->rows(info.table).first().first(), QStringLiteral("BARU"));
    // Every refused operation left no entry, every done one left its own.
    const Journal::VerifyResult journal = verifyJournal(fixture->path());
    QVERIFY2(journal.ok(), qPrintable(journal.differences.join('\n') + journal.brokenReason));
    QCOMPARE(journal.entries, 4); // ADA, BARU, the edit and the delete
}

void TestFaults::signIn_data() {
    QTest::addColumn<int>("fault");
    for (Fault f : AllFaults)
        QTest::addRow("%s", faultName(f)) << int(f);
}

void TestFaults::signIn() {
    QFETCH(int, fault);
    const Fault f = Fault(fault);
    bool here = true;
    runUnprivilegedIfRoot(f, here);
    if (!here || QTest::currentTestFailed())
        return;
    Injector injector(f, *fixture);
    QString why;
    if (!injector.prepare(why))
        QSKIP(qPrintable(why));
    fixture->addGuard("S01", "Budi", "USER", "rahasia");

    FormMenuUtama w;
    auto* dialog = w.newSignIn();
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    typeInto(child<QLineEdit>(dialog, "Text1"), "S01");
    typeInto(child<QLineEdit>(dialog, "Text2"), "rahasia");
    auto* login = child<QPushButton>(dialog, "Command1");
    QVERIFY(!child<QAction>(&w, "MnPesan")->isEnabled());

    injector.apply();
    click(login);
    // The sign-in is the program's first use of the file here: a folder read-only by then
    // leaves no room for the write-ahead log, and the sign-in's entry is refused as before.
    const QString code =
        f == Fault::ReadOnlyDir ? QStringLiteral("1544") : expectedCode(f, Op::SignIn);
    if (!code.isEmpty()) {
        checkFailure(recorder->take(), QStringLiteral("Gagal memeriksa Kode Satpam"), code);
        QVERIFY(dialog->isVisible());
        QCOMPARE(child<QLineEdit>(dialog, "Text1")->text(), QStringLiteral("S01"));
        QCOMPARE(child<QLineEdit>(dialog, "Text2")->text(), QStringLiteral("rahasia"));
        QVERIFY(!child<QAction>(&w, "MnPesan")->isEnabled());
    }
    injector.remove();
    if (!code.isEmpty())
        click(login);
    QVERIFY(recorder->messages.isEmpty());
    QVERIFY(child<QAction>(&w, "MnPesan")->isEnabled());
    QCOMPARE(w.panelText(2), QStringLiteral("S01"));
    // The guard added, and the one sign-in that was let in; the refused try left nothing.
    const Journal::VerifyResult journal = verifyJournal(fixture->path());
    QVERIFY2(journal.ok(), qPrintable(journal.differences.join('\n') + journal.brokenReason));
    QCOMPARE(journal.entries, 2);
}

// The program's own busy timeout, not the short one of the table above.
void TestFaults::lockWaitsForTheBusyTimeout() {
    Module1::setBusyTimeoutForTesting(3000);
    FormDriver d(formInfo("FormPesan"));
    d.press(1);
    d.fill("P1");
    const FormState before = stateOf(d);
    LockHolder lock(fixture->path());
    QElapsedTimer waited;
    waited.start();
    d.press(1);
    const qint64 elapsed = waited.elapsed();
    checkFailure(recorder->take(), Messages::GagalSimpan, "5");
    QVERIFY2(elapsed >= 2900 && elapsed < 10000, qPrintable(QString::number(elapsed)));
    QCOMPARE(stateOf(d), before);
    lock.release();
    d.press(1);
    QCOMPARE(recorder->take(), Messages::TambahBerhasil);
}

void TestFaults::lockReleasedWithinTimeoutLetsTheSaveThrough() {
    Module1::setBusyTimeoutForTesting(3000);
    FormDriver d(formInfo("FormMasterPetugasPos2"));
    d.press(1);
    d.fill("T1");
    LockHolder lock(fixture->path(), 1000);
    QElapsedTimer waited;
    waited.start();
    d.press(1);
    const qint64 elapsed = waited.elapsed();
    QCOMPARE(recorder->take(), Messages::TambahBerhasil);
    QVERIFY2(elapsed >= 700, qPrintable(QString::number(elapsed)));
    QCOMPARE(fixture->rows("TBL_POS2").first().first(), QStringLiteral("T1"));
}

// The grid reads its pages later, as the user scrolls: a read that fails then is told once,
// with the engine's error, and the next reload after the fault shows every row again. The
// fault is a stretch of the table that the disk gives back damaged: another program's lock
// no longer stops a read now that the file is in write-ahead mode while the program runs.
void TestFaults::gridReadFailsAfterLoad() {
    // Rows long enough that the table spans a few dozen pages of the file.
    for (int i = 0; i < 600; ++i)
        fixture->exec("INSERT INTO TBL_PETUGAS VALUES (?,'n','a','t',?,'w','1','ZONA BIRU')",
                      {QStringLiteral("G%1").arg(i), QString(200, QChar(u'k'))});
    FormDriver d(formInfo("FormMasterPetugasPos1"));
    QCOMPARE(d.gridRows(), 600);
    {
        // The table's pages in the order of its rows: those of the last quarter but the
        // very last page (which the grid read to learn the last row) are not read yet.
        const QList<qint64> leaves = tablePages(fixture->path(), "TBL_PETUGAS");
        QVERIFY2(leaves.size() > 20, qPrintable(QString::number(leaves.size())));
        DamagedPages damaged(
            fixture->path(),
            leaves.mid(leaves.size() * 3 / 4).first(leaves.size() - leaves.size() * 3 / 4 - 1));
        d.grid()->scrollToBottom();
        d.grid()->sourceModel()->index(599, 0).data(); // a page not read yet
        QTRY_VERIFY_WITH_TIMEOUT(!recorder->messages.isEmpty(), 5000);
        QCoreApplication::processEvents();
        QCOMPARE(recorder->messages.size(), 1);
        checkFailure(recorder->take(), Messages::GagalMuat, "11");
        QCOMPARE(d.captions(), QStringLiteral("Input,Edit,Hapus,Tutup"));
    }
    d.form()->MunculData();
    QVERIFY(recorder->messages.isEmpty());
    QCOMPARE(d.grid()->sourceModel()->index(599, 0).data().toString(), QStringLiteral("G599"));
}

// A folder that is read-only when the program opens its file (installed where the guard may
// not write, say) leaves no room for a write-ahead log: the file stays in rollback mode as
// before. Every read works, a save is refused with the same 1544 as ever, nothing is left
// in the folder, and the save goes through once the folder may be written again.
void TestFaults::readOnlyFolderFromTheStart() {
    bool here = true;
    runUnprivilegedIfRoot(Fault::ReadOnlyDir, here);
    if (!here || QTest::currentTestFailed())
        return;
    const FormInfo& info = formInfo("FormPesan");
    {
        FormDriver seed(info);
        seed.press(1);
        seed.fill("ADA");
        seed.press(1);
        QCOMPARE(recorder->take(), Messages::TambahBerhasil);
    }
    Module1::release(); // the program ends
    const QString path = fixture->path();
    const QStringList beside{QStringLiteral("-wal"), QStringLiteral("-shm"),
                             QStringLiteral("-journal")};
    setMode(fixture->directory(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);

    FormDriver d(info); // and begins again
    QVERIFY(recorder->messages.isEmpty());
    QCOMPARE(d.gridRows(), 1);
    typeInto(d.text(1), "ADA");
    d.enter();
    QVERIFY(recorder->messages.isEmpty());
    QCOMPARE(d.text(2)->text(), d.defaultValues("ADA").first());
    d.press(1);
    d.fill("BARU");
    const FormState before = stateOf(d);
    d.press(1);
    checkFailure(recorder->take(), Messages::GagalSimpan, QStringLiteral("1544"));
    QCOMPARE(stateOf(d), before);
    for (const QString& suffix : beside)
        QVERIFY2(!QFile::exists(path + suffix), qPrintable(suffix));

    setMode(fixture->directory(), FolderOpen);
    d.press(1);
    QCOMPARE(recorder->take(), Messages::TambahBerhasil);
    QCOMPARE(fixture->count(info.table), 2);
}

void TestFaults::lookupsLeaveNoLockBehind_data() {
    QTest::addColumn<QString>("form");
    for (const FormInfo& info : ::recordForms())
        QTest::newRow(qPrintable(info.name)) << info.name;
    QTest::newRow("sign-in") << QString();
}

// A form sits idle for hours after a lookup or a sign-in; meanwhile the other programs on
// the file (the admin tool, another desk) must still be able to save.
void TestFaults::lookupsLeaveNoLockBehind() {
    QFETCH(QString, form);
    if (form.isEmpty()) {
        fixture->addGuard("S01", "Budi", "USER", "rahasia");
        FormMenuUtama w;
        auto* dialog = w.newSignIn();
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
        typeInto(child<QLineEdit>(dialog, "Text1"), "S01");
        typeInto(child<QLineEdit>(dialog, "Text2"), "rahasia");
        click(child<QPushButton>(dialog, "Command1"));
        QCOMPARE(w.panelText(2), QStringLiteral("S01"));
        QVERIFY(anotherProcessCanWrite(fixture->path()));
        return;
    }
    FormDriver d(formInfo(form));
    d.press(1);
    d.fill("L1");
    d.press(1);
    QCOMPARE(recorder->take(), Messages::TambahBerhasil);
    typeInto(d.text(1), "L1");
    d.enter();
    QCOMPARE(d.text(2)->text(), d.defaultValues("L1").first());
    QVERIFY(anotherProcessCanWrite(fixture->path()));
}

QTEST_MAIN(TestFaults)
#include "tst_faults.moc"
