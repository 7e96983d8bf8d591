// The journal: every change, sign-in and logout is an entry in the same transaction; the
// hash chain and the replay find any change made to the file behind the program's back.
#include "support/databasetest.h"
#include "support/fixture.h"
#include "support/forms.h"

#include "app/formmenuutama.h"
#include "data/journal.h"
#include "data/module1.h"
#include "data/password.h"
#include "data/session.h"
#include "data/statements.h"
#include "data/store.h"
#include "records/messages.h"
#include "signin/formlogin.h"

#include <QAction>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlDatabase>
#include <QtTest>

#include <sqlite3.h>

namespace {

// The outcome of one run of the admin tool: its exit status and both output streams, which the
// tests search for the messages they expect.
struct Run {
    int status;
    QString out, err;
};

// Starts the admin tool from the directory in the JAGAWISMA_BIN_DIR environment variable, hands it
// the given input on standard input and waits for it to end. Both output streams are decoded with
// the local 8-bit encoding. Calls that pass no input still close standard input, so a tool that
// reads a password line sees end of input at once.
Run runAdmin(const QStringList& args, const QByteArray& input = {}) {
    QProcess process;
    process.start(qEnvironmentVariable("JAGAWISMA_BIN_DIR") + QStringLiteral("/jagawisma-admin"),
                  args);
    process.write(input);
    // Closing the write channel is what tells the tool that no more input comes; without it a tool
    // reading standard input would wait until the 60-second limit below.
    process.closeWriteChannel();
    // A tool still running after 60 000 ms aborts the whole test program rather than failing one
    // case, since its exit status would then mean nothing.
    if (!process.waitForFinished(60000))
        qFatal("jagawisma-admin did not finish");
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

// Statements run on the file with the sqlite3 library itself, as someone with another tool
// would. The journal's guards against mistakes go first, as such a person would drop them.
constexpr Sql DropGuards{"DROP TRIGGER TBL_JURNAL_TETAP; DROP TRIGGER TBL_JURNAL_ADA"};
// Changes the text of entry 4, the edit of P2, but leaves its stored hash, so the hash computed
// again for entry 4 no longer matches; the test expects the break to be reported at entry 4.
constexpr Sql ChangeEntryValue{
    "UPDATE TBL_JURNAL SET Sesudah = replace(Sesudah, 'Tamu P2', 'Tamu lain') WHERE Urutan = 4"};
// Takes out entry 5, leaving a gap between 4 and 6 that the test expects the tool to name as entry
// 5 missing.
constexpr Sql DeleteEntry{"DELETE FROM TBL_JURNAL WHERE Urutan = 5"};
// Entries from 5 on move up by one; a made-up entry takes number 5, with the hash the real
// one had.
constexpr Sql InsertEntry{
    "UPDATE TBL_JURNAL SET Urutan = -(Urutan + 1) WHERE Urutan >= 5;"
    "UPDATE TBL_JURNAL SET Urutan = -Urutan WHERE Urutan < 0;"
    "INSERT INTO TBL_JURNAL SELECT 5, Waktu, Stasiun, 'S99', Aksi, Tabel, Kunci, Sebelum, "
    "Sesudah, Hash FROM TBL_JURNAL WHERE Urutan = 6"};
// Takes out the highest entry, 7 (P4 added): the row P4 then has no entry, while SQLite's
// AUTOINCREMENT counter in sqlite_sequence still says 7.
constexpr Sql RemoveLastEntry{
    "DELETE FROM TBL_JURNAL WHERE Urutan = (SELECT max(Urutan) FROM TBL_JURNAL)"};
// Sets the AUTOINCREMENT counter back to the highest number left, 6, so nothing in the numbering
// shows that entry 7 was ever there; the test then expects only the row check to find the row P4.
constexpr Sql MendSequence{"UPDATE sqlite_sequence SET seq = (SELECT max(Urutan) FROM TBL_JURNAL) "
                           "WHERE name = 'TBL_JURNAL'"};
// This and the next three change data rows only, with no journal entry for the change; the journal
// stays as it was, so no guard is dropped first and the chain itself stays whole.
constexpr Sql EditVisitor{"UPDATE TBL_PETUGAS SET NamaTamu = 'orang lain' WHERE KodePos = 'P1'"};
constexpr Sql DeleteVisitor{"DELETE FROM TBL_PETUGAS WHERE KodePos = 'P1'"};
// A row Z9 with the eight values a TBL_POS2 row takes.
constexpr Sql AddRow{"INSERT INTO TBL_POS2 VALUES ('Z9','a','b','c','d','e','f','g')"};
// Overwrites the stored password of S01 directly; the test expects the tool to name the row S01 as
// differing from what the journal says.
constexpr Sql ReplacePassword{
    "UPDATE TBL_SATPAM SET PasswordSatpam = "
    "'$argon2id$v=19$m=65536,t=2,p=1$AAAAAAAAAAAAAAAAAAAAAA$"
    "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA' WHERE KodeSatpam = 'S01'"};
// Every column but the hash, in chain order, so rewriteChain can compute each hash again from the
// entry's own fields.
constexpr Sql ReadEntries{"SELECT Urutan, Waktu, Stasiun, Satpam, Aksi, Tabel, Kunci, Sebelum, "
                          "Sesudah FROM TBL_JURNAL ORDER BY Urutan"};
// Three parameters, bound in rewriteChain: the new after text, the new hash and the entry number.
constexpr Sql RewriteEntry{"UPDATE TBL_JURNAL SET Sesudah = ?, Hash = ? WHERE Urutan = ?"};
// Makes the P1 row agree with the forged entry 2, so the row check finds nothing wrong either.
constexpr Sql RewriteVisitor{"UPDATE TBL_PETUGAS SET NamaTamu = 'Tamu palsu' WHERE KodePos = 'P1'"};

// Runs statements on the file through the sqlite3 C library, outside the program's own Qt
// connection. Each text goes to sqlite3_exec, which runs every statement in it, so DropGuards
// drops both triggers in one call. The first failing statement aborts the test program with
// SQLite's message, since a case whose tampering did not happen would prove nothing.
void onFile(const QString& path, std::initializer_list<Sql> statements) {
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK)
        qFatal("cannot open %s", qPrintable(path));
    for (const Sql& statement : statements) {
        char* message = nullptr;
        if (sqlite3_exec(db, statement.text(), nullptr, nullptr, &message) != SQLITE_OK)
            qFatal("tampering failed: %s", message);
    }
    sqlite3_close(db);
}

// Someone who knows how the chain is made changes what entry 2 says (the visitor P1 is
// someone else) and the row to match, and makes every hash from there on again.
void rewriteChain(const QString& path) {
    // The guards are dropped and the row is changed first, on a connection of their own, before
    // the chain is read.
    onFile(path, {DropGuards, RewriteVisitor});
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    QList<Journal::Entry> entries;
    sqlite3_stmt* read = nullptr;
    sqlite3_prepare_v2(db, ReadEntries.text(), -1, &read, nullptr);
    // Reads a text column of the row the statement stands on, decoding it from UTF-8.
    auto text = [read](int column) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(read, column)));
    };
    while (sqlite3_step(read) == SQLITE_ROW) {
        Journal::Entry e;
        // Every field of the entry but its hash, which is computed afresh below from these fields.
        e.seq = sqlite3_column_int64(read, 0);
        e.time = text(1), e.host = text(2), e.guard = text(3), e.action = text(4);
        e.table = text(5), e.key = text(6), e.before = text(7), e.after = text(8);
        entries << e;
    }
    sqlite3_finalize(read);
    // Each hash is made from its entry and the hash before it, with zeroHash standing before entry
    // 1; changing entry 2 therefore changes the hash of every entry from 2 on, and every entry is
    // written back.
    QString previous = Journal::zeroHash();
    // One transaction for all the rewrites, so the file never holds a half-rewritten chain.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (Journal::Entry& e : entries) {
        // Only entry 2, the adding of P1, gets new text; "Tamu P1" is the name visitor("P1")
        // stores.
        if (e.seq == 2)
            e.after.replace(QStringLiteral("Tamu P1"), QStringLiteral("Tamu palsu"));
        e.hash = Journal::entryHash(e, previous);
        previous = e.hash;
        sqlite3_stmt* write = nullptr;
        // A statement is prepared, bound, stepped and finalized for each entry.
        sqlite3_prepare_v2(db, RewriteEntry.text(), -1, &write, nullptr);
        const QByteArray after = e.after.toUtf8(), hash = e.hash.toUtf8();
        // SQLITE_TRANSIENT has SQLite copy the bytes when they are bound, so they need not outlive
        // the QByteArrays.
        sqlite3_bind_text(write, 1, after.constData(), int(after.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(write, 2, hash.constData(), int(hash.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(write, 3, e.seq);
        if (sqlite3_step(write) != SQLITE_DONE)
            qFatal("rewrite failed: %s", sqlite3_errmsg(db));
        sqlite3_finalize(write);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// A change saved the way the record forms save it.
void change(const TableStatements& table, Sql statement, const QStringList& values,
            const QString& key) {
    // BukaKoneksi and the other calls here report success as an invalid QSqlError, hence the
    // negations.
    QVERIFY(!Module1::BukaKoneksi().isValid());
    // The change is tied to the table, the row key and the guard S01; begin comes before the
    // statement and commit after it, so the row and its journal entry are stored together.
    Journal::Change c(Module1::Koneksi(), QString::fromUtf8(table.table), key,
                      QStringLiteral("S01"));
    QVERIFY(!c.begin().isValid());
    QVERIFY(Store::execute(Module1::Koneksi(), statement, values).ok());
    QVERIFY(!c.commit().isValid());
}

// The eight values of a visitor row, key first; the name is "Tamu" and the key, which is the text
// the tampering statements look for in the entries.
QStringList visitor(const QString& key) {
    return {key, QStringLiteral("Tamu ") + key, "Jl. Mawar", "Gudang", "-", "08:00", "1", "MERAH"};
}

// Reads every journal entry of the file through a separate connection named "check", leaving the
// program's own connection as it is. The inner block ends every use of that connection before
// removeDatabase is called; a failure to open or to read aborts the test program.
QList<Journal::Entry> journalOf(const QString& path) {
    QList<Journal::Entry> found;
    {
        if (Module1::openConnection(QStringLiteral("check"), path).isValid())
            qFatal("cannot open %s", qPrintable(path));
        const QSqlError error = Journal::entries(QSqlDatabase::database(QStringLiteral("check")),
                                                 QString(), {}, {}, QString(), found);
        if (error.isValid())
            qFatal("cannot read the journal: %s", qPrintable(error.text()));
    }
    // Removing the named connection lets the next call add one under the same name.
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
    return found;
}

// Joins the fields of each entry that hold row text and codes: before, after, key and guard. Time,
// station, action, table and hash are left out.
QString digestFree(const QList<Journal::Entry>& entries) {
    QString all;
    for (const Journal::Entry& e : entries)
        all += e.before + e.after + e.key + e.guard;
    return all;
}

} // namespace

// The tests here each build their own DatabaseFixture.
class TestJournal : public DatabaseTest {
    Q_OBJECT

public:
    TestJournal() : DatabaseTest(Database::None) {}

private slots:
    // Signing out after each test keeps a guard signed in by one test (G7, G1, G2 or S01) out of
    // the entries of the next.
    void cleanup() {
        DatabaseTest::cleanup();
        Session::signOut();
    }

    void tamperingIsFound_data();
    void tamperingIsFound();
    void formsJournalEveryChange_data();
    void formsJournalEveryChange();
    void guardPasswordOnlyAsDigest();
    void signInAndLogoutAreEntries();
    void journalFailureStoresNothing();
    void fileWithoutJournalIsRefusedUntilUpgrade();
    void logFilters_data();
    void logFilters();
    void entriesOfDayAndWholeHead_data();
    void entriesOfDayAndWholeHead();
};

// The history every tampering case starts from:
//   1 S01 added by the admin tool   2 P1 added   3 P2 added   4 P2 edited
//   5 P3 added   6 P3 deleted       7 P4 added
void TestJournal::tamperingIsFound_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("claimEarlierHead");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("says");
    // These values are the case labels of the switch in tamperingIsFound, None 0 up to Chain 10;
    // the two must keep the same order.
    enum {
        None,
        Value,
        Delete,
        Insert,
        Last,
        LastMended,
        Edit,
        RowGone,
        RowAdded,
        Password,
        Chain
    };
    // With nothing changed the tool reports seven entries and head 7, followed by the hash it
    // prints.
    QTest::newRow("untouched") << int(None) << false << 0 << QStringList{"ok: 7 entries, head 7 "};
    // The head written down after entry 3 still lies on the untouched chain, so it is accepted.
    QTest::newRow("untouched, earlier head")
        << int(None) << true << 0 << QStringList{"ok: 7 entries", "termasuk dalam rantai"};
    QTest::newRow("entry value changed")
        << int(Value) << false << 1 << QStringList{"rantai putus pada entri 4:"};
    QTest::newRow("entry deleted") << int(Delete) << false << 1
                                   << QStringList{"rantai putus pada entri 5: entry 5 is missing"};
    QTest::newRow("entry inserted")
        << int(Insert) << false << 1 << QStringList{"rantai putus pada entri 5:"};
    QTest::newRow("last entry removed")
        << int(Last) << false << 1
        << QStringList{"rantai putus pada entri 7:", "TBL_PETUGAS row 'P4' is not in the journal"};
    QTest::newRow("last entry removed, sequence mended")
        << int(LastMended) << false << 1
        << QStringList{"TBL_PETUGAS row 'P4' is not in the journal"};
    QTest::newRow("visitor row edited")
        << int(Edit) << false << 1 << QStringList{"TBL_PETUGAS row 'P1' differs"};
    QTest::newRow("visitor row deleted")
        << int(RowGone) << false << 1 << QStringList{"TBL_PETUGAS row 'P1' is missing"};
    QTest::newRow("row added") << int(RowAdded) << false << 1
                               << QStringList{"TBL_POS2 row 'Z9' is not in the journal"};
    QTest::newRow("password replaced")
        << int(Password) << false << 1 << QStringList{"TBL_SATPAM row 'S01' differs"};
    // A chain made again entry by entry agrees with itself and with the rows; without a head noted
    // earlier the test expects it to pass.
    QTest::newRow("chain rewritten, no head given")
        << int(Chain) << false << 0 << QStringList{"ok: 7 entries"};
    // The head noted after entry 3 holds entry 3's old hash, which the rewritten chain no longer
    // has, so the test expects failure.
    QTest::newRow("chain rewritten, earlier head")
        << int(Chain) << true << 1 << QStringList{"tidak termasuk dalam rantai", "GAGAL"};
}

// Builds the history above, notes the head printed after entry 3, changes the file in one way or
// not at all, and runs verify on it, with or without that head.
void TestJournal::tamperingIsFound() {
    QFETCH(int, kind);
    QFETCH(bool, claimEarlierHead);
    QFETCH(int, status);
    QFETCH(QStringList, says);
    DatabaseFixture fixture;
    QVERIFY(fixture.ok());
    // Entry 1: a guard added as the admin tool adds one.
    fixture.addGuard("S01", "Budi", "ADMIN", "rahasia");
    const auto& t = Statements::Petugas;
    change(t, t.insert, visitor("P1"), "P1");
    change(t, t.insert, visitor("P2"), "P2");
    // Run after entry 3, before any later change.
    const Run early = runAdmin({"verify", "--db", fixture.path()});
    QCOMPARE(early.status, 0);
    // The head as a guard would copy it into the logbook: "3 <20 hex digits>".
    const QStringList written = early.out.trimmed().section(QStringLiteral("head "), 1).split(' ');
    QCOMPARE(written.size(), 2);
    QCOMPARE(written[0], QStringLiteral("3"));
    QCOMPARE(written[1].size(), 20);
    // The update statement takes the key last, so the key moves from the front to the end, and
    // index 0 is then the name to change.
    QStringList edited = visitor("P2");
    edited.append(edited.takeFirst());
    edited[0] = QStringLiteral("Tamu P2 diubah");
    change(t, t.update, edited, "P2");
    change(t, t.insert, visitor("P3"), "P3");
    change(t, t.remove, {"P3"}, "P3");
    change(t, t.insert, visitor("P4"), "P4");
    // The program's connection is let go, so that onFile and the tool each open the file
    // themselves.
    Module1::release();

    // Kind 0, nothing changed, falls through to the default case.
    switch (kind) {
    case 1:
        onFile(fixture.path(), {DropGuards, ChangeEntryValue});
        break;
    case 2:
        onFile(fixture.path(), {DropGuards, DeleteEntry});
        break;
    case 3:
        onFile(fixture.path(), {DropGuards, InsertEntry});
        break;
    case 4:
        onFile(fixture.path(), {DropGuards, RemoveLastEntry});
        break;
    case 5:
        onFile(fixture.path(), {DropGuards, RemoveLastEntry, MendSequence});
        break;
    case 6:
        onFile(fixture.path(), {EditVisitor});
        break;
    case 7:
        onFile(fixture.path(), {DeleteVisitor});
        break;
    case 8:
        onFile(fixture.path(), {AddRow});
        break;
    case 9:
        onFile(fixture.path(), {ReplacePassword});
        break;
    case 10:
        rewriteChain(fixture.path());
        break;
    default:
        break;
    }
    QStringList args{"verify", "--db", fixture.path()};
    // written holds the two parts, "3" and the 20 digits, which follow --head.
    if (claimEarlierHead)
        args << "--head" << written;
    const Run run = runAdmin(args);
    // The messages are looked for in both streams together.
    const QString all = run.out + run.err;
    QVERIFY2(run.status == status, qPrintable(all));
    for (const QString& text : says)
        QVERIFY2(all.contains(text),
                 qPrintable(QStringLiteral("no \"%1\" in:\n%2").arg(text, all)));
    // A row changed behind the program's back is named, and no other.
    if (kind >= 6 && kind <= 9)
        QVERIFY2(all.count(QStringLiteral(" row '")) == 1 && !all.contains("rantai putus"),
                 qPrintable(all));
}

// One case per record form.
void TestJournal::formsJournalEveryChange_data() {
    QTest::addColumn<QString>("form");
    for (const FormInfo& info : recordForms())
        QTest::newRow(qPrintable(info.name)) << info.name;
}

// Drives one record form through adding, editing, a failed edit and deleting the row K1, then
// checks that exactly three journal entries were added, in that order, each with the row's text
// before and after.
void TestJournal::formsJournalEveryChange() {
    QFETCH(QString, form);
    DatabaseFixture fixture;
    QVERIFY(fixture.ok());
    const FormInfo& info = formInfo(form);
    // The guard signed in, whom every new entry must name.
    Session::signIn(QStringLiteral("G7"));
    // The entries already in the fixture's file; the new ones are expected to take the numbers
    // that follow.
    const qsizetype before = journalOf(fixture.path()).size();
    {
        FormDriver d(info);
        // Button 1 starts adding and, pressed again, saves the filled fields.
        d.press(1);
        d.fill("K1");
        d.press(1);
        QCOMPARE(recorder->take(), Messages::TambahBerhasil);
        // The values fill gives K1 by default, with the first one changed so the edit shows in the
        // entry.
        QStringList changed = d.defaultValues("K1");
        changed[0] = QStringLiteral("diubah");
        d.press(2);
        d.fill("K1", changed);
        d.press(2);
        QCOMPARE(recorder->take(), Messages::UpdateBerhasil);
        // An edit of a code no row holds changes nothing and journals nothing.
        d.press(2);
        d.fill("TIDAKADA");
        d.press(2);
        QCOMPARE(recorder->take(), Messages::TidakDitemukan);
        d.press(4);
        d.press(3);
        d.fill("K1");
        d.press(3);
        QCOMPARE(recorder->take(), Messages::HapusBerhasil);
    }
    const QList<Journal::Entry> all = journalOf(fixture.path());
    const QList<Journal::Entry> mine = all.mid(before);
    // Add, edit and delete: the failed edit adds none.
    QCOMPARE(mine.size(), 3);
    const QStringList actions{"tambah", "ubah", "hapus"};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(mine[i].action, actions[i]);
        QCOMPARE(mine[i].table, info.table);
        QCOMPARE(mine[i].key, QStringLiteral("K1"));
        QCOMPARE(mine[i].guard, QStringLiteral("G7"));
        // Numbers follow on without a gap: with three entries before, the new ones are 4, 5 and 6.
        QCOMPARE(mine[i].seq, before + 1 + i);
        QVERIFY(mine[i].time.endsWith('Z'));
        // A UTC time with milliseconds, ending in Z, is 24 characters long.
        QCOMPARE(mine[i].time.size(), 24); // yyyy-MM-ddTHH:mm:ss.zzzZ
    }
    // The entries chain the row's states: nothing before the add, each before equal to the
    // previous after, and nothing after the delete.
    QVERIFY(mine[0].before.isEmpty());
    QVERIFY(mine[0].after.contains("K1"));
    QCOMPARE(mine[1].before, mine[0].after);
    QVERIFY(mine[1].after.contains("diubah"));
    QCOMPARE(mine[2].before, mine[1].after);
    QVERIFY(mine[2].after.isEmpty());
    // The journal the forms wrote passes the tool's own check.
    const Run run = runAdmin({"verify", "--db", fixture.path()});
    QVERIFY2(run.status == 0, qPrintable(run.out + run.err));
}

// Adds the guard G1 through its form and edits it twice, once keeping and once changing the
// password. Neither typed password nor the stored password text may appear in any entry, yet each
// entry still tells whether the password changed.
void TestJournal::guardPasswordOnlyAsDigest() {
    DatabaseFixture fixture;
    QVERIFY(fixture.ok());
    const FormInfo& info = formInfo(QStringLiteral("FormMasterSatpam"));
    {
        FormDriver d(info);
        d.press(1);
        d.fill("G1", {"Ani", "sandi pertama", "USER"});
        d.press(1);
        QCOMPARE(recorder->take(), Messages::TambahBerhasil);
        d.press(2);
        d.fill("G1", {"Ani Baru", "", "USER"}); // no new password: the stored one stays
        d.press(2);
        QCOMPARE(recorder->take(), Messages::UpdateBerhasil);
        d.press(2);
        d.fill("G1", {"Ani Baru", "sandi kedua", "USER"});
        d.press(2);
        QCOMPARE(recorder->take(), Messages::UpdateBerhasil);
    }
    // Column 2 of the guard's row holds the stored password text.
    const QString stored = fixture.rows("TBL_SATPAM").first()[2];
    QVERIFY(Password::check(stored, "sandi kedua"));
    const QList<Journal::Entry> entries = journalOf(fixture.path());
    const QString text = digestFree(entries);
    // Both typed passwords, the stored text, its part after the last '$' and the word argon2 are
    // each searched for.
    for (const QString& secret : {QStringLiteral("sandi pertama"), QStringLiteral("sandi kedua"),
                                  stored, stored.section('$', -1), QStringLiteral("argon2")})
        QVERIFY2(!text.contains(secret), qPrintable(secret));
    // No guard is added by the fixture here, so the three entries are the add and the two edits.
    QCOMPARE(entries.size(), 3);
    // The add sets a password and the second edit changes it; the first edit, with the field left
    // empty, does not.
    QVERIFY(Journal::passwordChanged(entries[0]));
    QVERIFY(!Journal::passwordChanged(entries[1]));
    QVERIFY(Journal::passwordChanged(entries[2]));

    const Run log = runAdmin({"log", "--table", "TBL_SATPAM", "--db", fixture.path()});
    QCOMPARE(log.status, 0);
    // The log prints one line per entry telling whether the password changed: two yes and one no.
    QCOMPARE(log.out.count(QStringLiteral("Password diganti: ya")), 2);
    QCOMPARE(log.out.count(QStringLiteral("Password diganti: tidak")), 1);
    QVERIFY(!log.out.contains("blake2b") && !log.out.contains(stored));
}

// Tries to sign in three times, the last with the right code and password, then logs out; each try
// and the logout must be an entry naming the code typed.
void TestJournal::signInAndLogoutAreEntries() {
    DatabaseFixture fixture;
    QVERIFY(fixture.ok());
    fixture.addGuard("S01", "Budi", "USER", "rahasia");
    FormMenuUtama w;
    // A code and password to type, and whether signing in with them should succeed.
    struct Try {
        QString code, password;
        bool lets;
    };
    for (const Try& t :
         {Try{"S01", "salah", false}, Try{"S02", "rahasia", false}, Try{"S01", "rahasia", true}}) {
        auto* dialog = w.newSignIn();
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
        typeInto(child<QLineEdit>(dialog, "Text1"), t.code);
        typeInto(child<QLineEdit>(dialog, "Text2"), t.password);
        click(child<QPushButton>(dialog, "Command1"));
        // The messages menu entry is enabled only once a sign-in has succeeded.
        QCOMPARE(child<QAction>(&w, "MnPesan")->isEnabled(), t.lets);
        if (!t.lets)
            dialog->close();
    }
    QCOMPARE(Session::guard(), QStringLiteral("S01"));
    child<QAction>(&w, "MnLogout")->trigger();
    QCOMPARE(Session::guard(), QString());
    QVERIFY(!child<QAction>(&w, "MnPesan")->isEnabled());

    // Entry 1 is the adding of S01 and is left out.
    const QList<Journal::Entry> entries = journalOf(fixture.path()).mid(1); // after add-guard
    QStringList seen;
    for (const Journal::Entry& e : entries)
        seen << e.action + ':' + e.guard + ':' + e.key + ':' + e.table;
    // Each sign-in entry names the typed code as guard and key, and no table; the failed try with
    // S02 names a code no guard holds.
    QCOMPARE(seen, (QStringList{"masuk-gagal:S01:S01:", "masuk-gagal:S02:S02:", "masuk:S01:S01:",
                                "keluar:S01:S01:"}));
    for (const Journal::Entry& e : entries)
        QVERIFY(!e.before.contains("rahasia") && !e.after.contains("salah"));

    // Filtered by the code S02, the log holds just that failed try.
    const Run byGuard = runAdmin({"log", "--guard", "S02", "--db", fixture.path()});
    QCOMPARE(byGuard.status, 0);
    QVERIFY2(byGuard.out.contains("masuk-gagal") && byGuard.out.contains("1 entri"),
             qPrintable(byGuard.out));
    QCOMPARE(runAdmin({"verify", "--db", fixture.path()}).status, 0);
}

// A trigger on the file refuses every new journal entry; saving a row must then fail as a whole,
// store nothing, and leave the form as it was so the user can try again.
void TestJournal::journalFailureStoresNothing() {
    DatabaseFixture fixture;
    QVERIFY(fixture.ok());
    constexpr Sql Refuse{"CREATE TRIGGER NO_ENTRY BEFORE INSERT ON TBL_JURNAL BEGIN "
                         "SELECT RAISE(ABORT, 'jurnal penuh'); END"};
    onFile(fixture.path(), {Refuse});
    FormDriver d(formInfo(QStringLiteral("FormMasterPetugasPos1")));
    d.press(1);
    d.fill("K1");
    d.press(1);
    const QString said = recorder->take();
    // The message starts with the failure text and carries SQLite's error raised by the trigger.
    QVERIFY2(said.startsWith(Messages::GagalSimpan + " (galat ") && said.contains("jurnal penuh"),
             qPrintable(said));
    // The captions show the form still in its adding state.
    QCOMPARE(d.captions(), QStringLiteral("Simpan,Edit,Hapus,Batal"));
    // No row in the table: the row and its entry were refused together.
    QCOMPARE(fixture.count("TBL_PETUGAS"), 0);
    // The typed key is still in the field.
    QVERIFY(!d.text(1)->text().isEmpty());
}

// A file whose journal has been taken away is refused by the forms and by add-guard until the
// upgrade command builds a journal of starting entries, one per existing row; a second upgrade
// changes not one byte.
void TestJournal::fileWithoutJournalIsRefusedUntilUpgrade() {
    DatabaseFixture fixture;
    QVERIFY(fixture.ok());
    fixture.addGuard("S01", "Budi", "USER", "rahasia");
    {
        FormDriver d(formInfo(QStringLiteral("FormMasterPetugasPos2")));
        d.press(1);
        d.fill("LAMA");
        d.press(1);
        QCOMPARE(recorder->take(), Messages::TambahBerhasil);
    }
    // Let go of before the file is changed underneath it.
    Module1::release();
    // The file as it was before the journal existed.
    constexpr Sql Older{"DROP TABLE TBL_JURNAL; DELETE FROM sqlite_sequence"};
    onFile(fixture.path(), {Older});

    FormDriver d(formInfo(QStringLiteral("FormMasterPetugasPos2")));
    d.press(1);
    d.fill("BARU");
    d.press(1);
    const QString said = recorder->take();
    QVERIFY2(said.startsWith(Messages::GagalSimpan) && said.contains("jagawisma-admin upgrade") &&
                 said.contains("jurnal"),
             qPrintable(said));
    // Only the row LAMA: the save of BARU was refused.
    QCOMPARE(fixture.count("TBL_POS2"), 1);
    // The password goes in on standard input; the tool is expected to refuse with status 1 and
    // point to the upgrade.
    const Run refused = runAdmin(
        {"add-guard", "--code", "S02", "--name", "N", "--level", "USER", "--db", fixture.path()},
        "pw\n");
    QCOMPARE(refused.status, 1);
    QVERIFY2(refused.err.contains("jagawisma-admin upgrade"), qPrintable(refused.err));
    QCOMPARE(fixture.count("TBL_SATPAM"), 1);
    // verify also fails on a file with no journal.
    QCOMPARE(runAdmin({"verify", "--db", fixture.path()}).status, 1);

    // The form's attempt opened the connection again, so it is let go before the tool changes the
    // file.
    Module1::release();
    const Run upgraded = runAdmin({"upgrade", "--db", fixture.path()});
    QVERIFY2(upgraded.status == 0, qPrintable(upgraded.err));
    // Two rows existed, the guard S01 and the row LAMA, so two starting entries and head 2.
    QVERIFY2(upgraded.out.contains("2 entri awal, kepala 2 "), qPrintable(upgraded.out));
    const QList<Journal::Entry> start = journalOf(fixture.path());
    QCOMPARE(start.size(), 2);
    for (const Journal::Entry& e : start) {
        QCOMPARE(e.action, QStringLiteral("awal"));
        // The guard field holds "admin:", six characters, followed by something more.
        QVERIFY(e.guard.startsWith("admin:") && e.guard.size() > 6);
    }
    // The guard table's row comes first, then the row of post 2.
    QCOMPARE(start[0].key, QStringLiteral("S01"));
    QCOMPARE(start[1].key, QStringLiteral("LAMA"));
    QCOMPARE(runAdmin({"verify", "--db", fixture.path()}).status, 0);

    // The file's bytes before the second upgrade, kept to show that it writes nothing.
    const QByteArray was = [&] {
        QFile f(fixture.path());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    const Run again = runAdmin({"upgrade", "--db", fixture.path()});
    QCOMPARE(again.status, 0);
    QVERIFY2(again.out.contains("tidak ada yang diubah"), qPrintable(again.out));
    QFile f(fixture.path());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), was);

    // The form still holds BARU in its adding state from the refused save, so pressing button 1
    // once now saves it.
    d.press(1);
    QCOMPARE(recorder->take(), Messages::TambahBerhasil);
    QCOMPARE(fixture.count("TBL_POS2"), 2);
    QCOMPARE(runAdmin({"verify", "--db", fixture.path()}).status, 0);
}

// The history logged in every case: the guard S01 added, then K1 added by G1 and deleted by G2,
// three entries made today.
void TestJournal::logFilters_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("entries");
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const QString yesterday = QDate::currentDate().addDays(-1).toString(Qt::ISODate);
    const QString tomorrow = QDate::currentDate().addDays(1).toString(Qt::ISODate);
    QTest::newRow("all") << QStringList{} << 3;
    QTest::newRow("one table") << QStringList{"--table", "TBL_POS3"} << 2;
    QTest::newRow("guards table") << QStringList{"--table", "TBL_SATPAM"} << 1;
    // From and to both today take in all three entries; dates are given in ISO form.
    QTest::newRow("today, both ends") << QStringList{"--from", today, "--to", today} << 3;
    QTest::newRow("up to yesterday") << QStringList{"--to", yesterday} << 0;
    QTest::newRow("from tomorrow") << QStringList{"--from", tomorrow} << 0;
    QTest::newRow("guard") << QStringList{"--guard", "G2"} << 1;
    // A guard code that made no entry gives an empty log with status 0, not an error.
    QTest::newRow("admin") << QStringList{"--guard", "nobody"} << 0;
}

void TestJournal::logFilters() {
    QFETCH(QStringList, options);
    QFETCH(int, entries);
    DatabaseFixture fixture;
    QVERIFY(fixture.ok());
    fixture.addGuard("S01", "Budi", "USER", "rahasia");
    Session::signIn(QStringLiteral("G1"));
    FormDriver d(formInfo(QStringLiteral("FormMasterPetugasPos3")));
    d.press(1);
    d.fill("K1");
    d.press(1);
    QCOMPARE(recorder->take(), Messages::TambahBerhasil);
    Session::signIn(QStringLiteral("G2"));
    d.press(3);
    d.fill("K1");
    d.press(3);
    QCOMPARE(recorder->take(), Messages::HapusBerhasil);
    // The case's options follow the fixed ones.
    const Run run = runAdmin(QStringList{"log", "--db", fixture.path()} + options);
    QVERIFY2(run.status == 0, qPrintable(run.err));
    // Every log starts with this tab-separated header line and ends with the count of entries.
    QVERIFY(run.out.startsWith("Urutan\tWaktu (lokal)\tStasiun\tSatpam\tAksi\tTabel\tKunci\n"));
    QVERIFY2(run.out.endsWith(QStringLiteral("%1 entri\n").arg(entries)), qPrintable(run.out));
    // A date not in ISO form is expected to stop the tool with status 2, kept apart from status 1
    // for a failed check.
    const Run bad = runAdmin(QStringList{"log", "--from", "01-02-2024", "--db", fixture.path()});
    QCOMPARE(bad.status, 2);
}

// The history: A1 and A2 added to post 1, B1 to post 2, then A1 deleted; only today's entries of
// the table asked for are expected, in journal order.
void TestJournal::entriesOfDayAndWholeHead_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("dayOffset");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("post 1 today") << "TBL_PETUGAS" << 0 << QStringList{"A1", "A2", "A1"};
    QTest::newRow("post 2 today") << "TBL_POS2" << 0 << QStringList{"B1"};
    QTest::newRow("post 3 today") << "TBL_POS3" << 0 << QStringList{};
    QTest::newRow("post 1 yesterday") << "TBL_PETUGAS" << -1 << QStringList{};
    QTest::newRow("post 1 tomorrow") << "TBL_PETUGAS" << 1 << QStringList{};
}

void TestJournal::entriesOfDayAndWholeHead() {
    QFETCH(QString, table);
    QFETCH(int, dayOffset);
    QFETCH(QStringList, keys);
    DatabaseFixture fixture;
    QVERIFY(fixture.ok());
    const auto& p1 = Statements::Petugas;
    change(p1, p1.insert, visitor("A1"), "A1");
    change(p1, p1.insert, visitor("A2"), "A2");
    // Post 2 rows take the same eight values as post 1 rows.
    change(Statements::Pos2, Statements::Pos2.insert, visitor("B1"), "B1");
    change(p1, p1.remove, {"A1"}, "A1");
    QList<Journal::Entry> found;
    // Asks the program's connection for one table's entries of one day.
    QVERIFY(!Journal::entriesOfDay(Module1::Koneksi(), table,
                                   QDate::currentDate().addDays(dayOffset), found)
                 .isValid());
    QStringList seen;
    for (const Journal::Entry& e : found) {
        seen << e.key;
        QCOMPARE(e.guard, QStringLiteral("S01"));
        QCOMPARE(e.table, table);
    }
    QCOMPARE(seen, keys);
    // The delete of A1 comes last.
    if (table == QLatin1String("TBL_PETUGAS") && !found.isEmpty())
        QCOMPARE(found.last().action, QStringLiteral("hapus"));

    // The whole hash proves the head as well as its first 20 digits; one digit off does not.
    const QList<Journal::Entry> all = journalOf(fixture.path());
    QCOMPARE(all.size(), 4);
    // The hash of entry 2, the adding of A2, in full; index 63 is its last digit.
    const QString whole = all[1].hash;
    QCOMPARE(runAdmin({"verify", "--db", fixture.path(), "--head", "2", whole}).status, 0);
    QString off = whole;
    // The last digit becomes '1' if it was '0' and '0' otherwise, so it always differs.
    off[63] = off[63] == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
    QCOMPARE(runAdmin({"verify", "--db", fixture.path(), "--head", "2", off}).status, 1);
    // The right 20 digits, but under entry 9, which a chain of four entries does not have.
    QCOMPARE(runAdmin({"verify", "--db", fixture.path(), "--head", "9", whole.left(20)}).status, 1);
    // A head that is not hex is expected to be refused as bad input, with status 2.
    QCOMPARE(runAdmin({"verify", "--db", fixture.path(), "--head", "2", "xyz"}).status, 2);
}

QTEST_MAIN(TestJournal)
#include "tst_journal.moc"
