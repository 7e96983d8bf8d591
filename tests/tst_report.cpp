// The daily logbook on paper and the CSV export: what the day's page says, read back from the
// PDF with pdftotext; every value of a table through a CSV file and back through an
// independent reader (python3's csv module); the "Laporan" menu and its dialogs driven by
// their widgets; bad dates, unwritable and full targets.
#include "support/badinput.h"
#include "support/faults.h"
#include "support/fixture.h"
#include "support/modal.h"

#include "app/formmenuutama.h"
#include "data/csvexport.h"
#include "data/dailyreport.h"
#include "data/journal.h"
#include "data/module1.h"
#include "data/schema.h"
#include "data/statements.h"
#include "data/store.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QtTest>

namespace {

struct Run {
    int status;
    QString out, err;
};

// Starts the program, waits up to 120000 ms (two minutes) and returns its exit code and output. A
// program that does not finish in time ends the whole test run through qFatal, not only the
// current test. A program that cannot start also fails the wait and takes the same path.
Run runProgram(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(120000))
        qFatal("%s did not finish", qPrintable(program));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// The admin tool is looked up in the directory named by JAGAWISMA_BIN_DIR, so these calls run the
// built executable as a separate process.
Run runAdmin(const QStringList& args) {
    return runProgram(
        qEnvironmentVariable("JAGAWISMA_BIN_DIR") + QStringLiteral("/jagawisma-admin"), args);
}

// The text of a PDF's pages first to last (or of one page), as pdftotext lays it out, every
// run of white space made one space (the layout puts as many as the glyphs' places need).
QString pdfText(const QString& path, int page = 0) {
    // With page above 0, -f and -l are both set to that page so only it is extracted: page 2 gives
    // -f 2 -l 2. Page 0 leaves them out and the whole file is read. -layout keeps the columns of
    // one row on one line.
    QStringList args{QStringLiteral("-layout")};
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
             << QString::number(page);
    // The output file "-" makes pdftotext write the text to standard output, which runProgram
    // captures.
    const Run run = runProgram(QStringLiteral("pdftotext"), args << path << QStringLiteral("-"));
    if (run.status != 0)
        qFatal("pdftotext failed: %s", qPrintable(run.err));
    // simplified() also turns line breaks into single spaces, so a phrase that wraps onto a new
    // line can still be found with contains().
    return run.out.simplified();
}

// Page count from the "Pages:" line of pdfinfo; MultilineOption lets ^ and $ match at each line of
// its output. Returns -1 when no such line is found, and no expected count equals -1, so the
// comparing test fails. The exit status of pdfinfo is not checked here.
int pdfPages(const QString& path) {
    const Run run = runProgram(QStringLiteral("pdfinfo"), {path});
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"),
                                                         QRegularExpression::MultilineOption)
                                          .match(run.out);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Reads a CSV file with python3's csv module, which shares nothing with our writer. It checks
// the byte order mark and the CRLF ends itself and takes off the apostrophe the writer puts
// in front of a value a spreadsheet would run as a formula (the rule in the README).
const char* const Reader = R"PY(
import csv, io, json, re, sys
path, sep = sys.argv[1], sys.argv[2]
csv.field_size_limit(sys.maxsize)
raw = open(path, 'rb').read()
if not raw.startswith(b'\xef\xbb\xbf'):
    sys.exit('no byte order mark')
if not raw.endswith(b'\r\n'):
    sys.exit('last record does not end in CRLF')
text = raw[3:].decode('utf-8')
rows = list(csv.reader(io.StringIO(text, newline=''), delimiter=sep, strict=True))
guarded = re.compile(r"^'+[=+\-@\t\r]", re.S)
out = [[v[1:] if guarded.match(v) else v for v in row] for row in rows]
print(json.dumps(out))
)PY";

// The script is passed through -c, so the path and separator arrive as sys.argv[1] and
// sys.argv[2]. A refusal (no byte order mark, no final CRLF, or a malformed record under strict
// parsing) ends the run through qFatal. The reader takes one apostrophe off only where one or more
// apostrophes come before =, +, -, @, tab or CR: "'=1+2" reads as "=1+2" and "''@x" as "'@x".
QList<QStringList> readCsv(const QString& path, QChar separator) {
    const Run run = runProgram(QStringLiteral("python3"),
                               {QStringLiteral("-c"), QString::fromUtf8(Reader), path, separator});
    if (run.status != 0)
        qFatal("the CSV reader refused the file: %s", qPrintable(run.err));
    QList<QStringList> rows;
    // Output that is not a JSON array yields an empty list, which the callers' size checks then
    // reject. Each record becomes one QStringList, the header record included.
    for (const QJsonValue& row : QJsonDocument::fromJson(run.out.toUtf8()).array()) {
        QStringList values;
        for (const QJsonValue& value : row.toArray())
            values << value.toString();
        rows << values;
    }
    return rows;
}

// One change with its journal entry, as the forms make it.
void journaled(const QString& table, const QString& key, const QString& guard, Sql statement,
               const QStringList& values) {
    // Opens the connection, starts a journal change for the table, key and guard, runs the
    // statement and commits. begin comes before the statement and commit after it. A failed
    // QVERIFY2 returns from this helper only; the calling test records the failure and goes on.
    QSqlError error = Module1::BukaKoneksi();
    QVERIFY2(!error.isValid(), qPrintable(error.text()));
    Journal::Change change(Module1::Koneksi(), table, key, guard);
    error = change.begin();
    QVERIFY2(!error.isValid(), qPrintable(error.text()));
    const Store::Outcome outcome = Store::execute(Module1::Koneksi(), statement, values);
    QVERIFY2(outcome.ok(), qPrintable(outcome.error.text()));
    error = change.commit();
    QVERIFY2(!error.isValid(), qPrintable(error.text()));
}

// The eight TBL_PETUGAS values in the order of the export header, KodePos to Zona. Index 1
// (NamaTamu) is "Tamu <key>", which the PDF checks search for; index 6 (JumlahTamu) is the count.
QStringList visitor(const QString& key, const QString& count) {
    return {key,
            QStringLiteral("Tamu ") + key,
            QStringLiteral("Jl. Mawar 1"),
            "Gudang",
            "Antar barang",
            "08:00",
            count,
            "ZONA MERAH"};
}

// Picks the statement set by table name: any name other than TBL_PETUGAS or TBL_POS2 gets the Pos3
// statements. The journal key is the row's first value.
void addVisitor(const QString& table, const QStringList& row, const QString& guard) {
    const TableStatements& s = table == QLatin1String("TBL_PETUGAS") ? Statements::Petugas
                               : table == QLatin1String("TBL_POS2")  ? Statements::Pos2
                                                                     : Statements::Pos3;
    journaled(table, row.first(), guard, s.insert, row);
}

// Records the action with the guard's code in both journal arguments. The default is a successful
// sign-in; recordTheDay passes SignInFailed for S07, which the report must leave out.
void signIn(const QString& guard, const QString& action = Journal::Action::SignIn) {
    QVERIFY(!Module1::BukaKoneksi().isValid());
    QVERIFY(!Journal::record(Module1::Koneksi(), action, guard, guard).isValid());
}

// A journal entry of another day, written by hand (the report does not check the chain;
// verify would).
void entryOnAnotherDay(const DatabaseFixture& db, const QString& action, const QString& key,
                       QDate day) {
    // Noon local time of the given day, converted to UTC and written with milliseconds and a
    // trailing Z.
    const QString time =
        QDateTime(day, QTime(12, 0)).toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
    // The station, guard, the '{}' in Sesudah and the hash "x" are fixed; only the time, action
    // and key vary from call to call.
    db.exec(QStringLiteral("INSERT INTO TBL_JURNAL (Waktu, Stasiun, Satpam, Aksi, Tabel, Kunci, "
                           "Sesudah, Hash) VALUES (?, 'lain', 'S09', ?, 'TBL_PETUGAS', ?, "
                           "'{}', 'x')"),
            {time, action, key});
}

// A row that was put in on another day: the row and its insert entry.
void addedOnAnotherDay(const DatabaseFixture& db, const QStringList& row, QDate day) {
    // The row goes straight into TBL_PETUGAS without a journal change, so the only record of when
    // it was put in is the entry written next.
    db.exec(QStringLiteral("INSERT INTO TBL_PETUGAS VALUES (?,?,?,?,?,?,?,?)"), row);
    entryOnAnotherDay(db, Journal::Action::Insert, row.first(), day);
}

// The journal head that verifyJournal computes for the database file, to compare with the head the
// report prints.
QString head(const QString& path) {
    const Journal::VerifyResult result = verifyJournal(path);
    return result.head();
}

// The day the tests record on: a visitor log of one post with every kind of change.
//   P3 (4 visitors), P1 ("dua"), P2 (3), P5 (" 2 "), P4 deleted, P2 edited to 5 visitors,
//   P6 deleted and put in again with "" visitors. Recorded order: P3 P1 P2 P5 P6.
void recordTheDay(DatabaseFixture& db) {
    // S07, which signs in below with SignInFailed, is not added as a guard here.
    db.addGuard(QStringLiteral("S01"), QStringLiteral("Andi Saputra"), QStringLiteral("Admin"),
                QStringLiteral("rahasia-1"));
    db.addGuard(QStringLiteral("S02"), QStringLiteral("Wati Lestari"), QStringLiteral("User"),
                QStringLiteral("rahasia-2"));
    signIn(QStringLiteral("S01"));
    signIn(QStringLiteral("S07"), Journal::Action::SignInFailed);
    const QString t = QStringLiteral("TBL_PETUGAS");
    addVisitor(t, visitor("P3", "4"), "S01");
    addVisitor(t, visitor("P1", "dua"), "S01");
    addVisitor(t, visitor("P2", "3"), "S01");
    addVisitor(t, visitor("P4", "9"), "S01");
    // S01 signs in a second time after S02; dayOfAPost still expects each guard once in the
    // sign-in list.
    signIn(QStringLiteral("S02"));
    signIn(QStringLiteral("S01"));
    addVisitor(t, visitor("P5", " 2 "), "S02");
    addVisitor(t, visitor("P6", "7"), "S02");
    // P4 is removed after being added today: it counts in no total and appears only among the
    // changes, with its old count of 9.
    journaled(t, "P4", "S02", Statements::Petugas.remove, {"P4"});
    QStringList edited = visitor("P2", "5");
    edited[1] = QStringLiteral("Tamu Diganti");
    // The update takes the seven non-key values first and the key last: mid(1) drops "P2" from the
    // front and << appends it, eight values in all. Only NamaTamu and JumlahTamu differ from the
    // stored row, so only they appear in the change's before and after.
    journaled(t, "P2", "S02", Statements::Petugas.update, edited.mid(1) << "P2");
    journaled(t, "P6", "S02", Statements::Petugas.remove, {"P6"});
    // P6 is put in again by S01 with an empty count: the report shows it once, last, under S01,
    // counts it as a row without a number, and still lists the deletion among the changes.
    addVisitor(t, visitor("P6", ""), "S01");
    // Another post's entry is no part of post 1's day.
    addVisitor(QStringLiteral("TBL_POS2"), visitor("Q1", "40"), "S01");
}

} // namespace

// Each private slot is one test; a slot ending in _data supplies the rows QtTest runs its namesake
// with.
class TestReport : public QObject {
    Q_OBJECT

private slots:
    void visitorCount_data();
    void visitorCount();
    void dayOfAPost();
    void otherDaysStayOut();
    void reportPdf();
    void manyPagesAreNumbered();
    void emptyDay();
    void badCommandLines_data();
    void badCommandLines();
    void csvRoundTrip_data();
    void csvRoundTrip();
    void dayExport();
    void cancelledExportLeavesNoFile();
    void unwritableTarget_data();
    void unwritableTarget();
    void fullTarget();
    void menuFollowsTheLock();
    void dailyReportThroughTheMenu();
    void dateDialogCancel();
    void exportThroughTheMenu();
    void exportCancelledThroughTheMenu();
};

// Accepted are plain decimal digits, with or without surrounding spaces. Rejected are the empty
// value, words, a trailing unit, a sign, a decimal comma, and a 22-digit value beyond qint64,
// whose largest value has 19 digits.
void TestReport::visitorCount_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<qint64>("count"); // -1: not a number
    QTest::newRow("digits") << "12" << qint64(12);
    QTest::newRow("spaces around") << " 3 " << qint64(3);
    QTest::newRow("zero") << "0" << qint64(0);
    QTest::newRow("empty") << "" << qint64(-1);
    QTest::newRow("words") << "dua" << qint64(-1);
    QTest::newRow("with unit") << "3 orang" << qint64(-1);
    QTest::newRow("negative") << "-2" << qint64(-1);
    QTest::newRow("decimal comma") << "1,5" << qint64(-1);
    QTest::newRow("too long to add") << "9999999999999999999999" << qint64(-1);
}

void TestReport::visitorCount() {
    QFETCH(QString, value);
    QFETCH(qint64, count);
    // A rejected value comes back as std::nullopt and is compared as -1; since "-2" is itself
    // rejected, -1 cannot also be a real count.
    const std::optional<qint64> got = DailyReport::visitorCount(value);
    QCOMPARE(got.value_or(-1), count);
}

// Builds the post 1 content for today from the day recordTheDay writes and checks its rows,
// totals, changes, sign-ins and journal head.
void TestReport::dayOfAPost() {
    DatabaseFixture db;
    QVERIFY(db.ok());
    recordTheDay(db);
    DailyReport::Content content;
    QVERIFY(!Module1::BukaKoneksi().isValid());
    const QSqlError error = DailyReport::build(Module1::Koneksi(), DailyReport::Book::Pos1,
                                               QDate::currentDate(), content);
    QVERIFY2(!error.isValid(), qPrintable(error.text()));

    QStringList keys, guards;
    for (const DailyReport::Recorded& row : content.rows)
        keys << row.key, guards << row.guard;
    // Rows follow the order of first recording: the edit does not move P2, and P6, deleted and put
    // in again, comes last.
    QCOMPARE(keys, (QStringList{"P3", "P1", "P2", "P5", "P6"}));
    // P6's guard is S01, who put it in again, not S02, who added it first.
    QCOMPARE(guards, (QStringList{"S01", "S01", "S01", "S02", "S01"}));
    // The edited row as it is now.
    QCOMPARE(content.rows[2].values, (QStringList{"P2", "Tamu Diganti", "Jl. Mawar 1", "Gudang",
                                                  "Antar barang", "08:00", "5", "ZONA MERAH"}));
    // Each recording time must lie within 600 seconds of now, either side, which leaves room for a
    // slow run.
    for (const DailyReport::Recorded& row : content.rows)
        QVERIFY(qAbs(row.recorded.secsTo(QDateTime::currentDateTime())) < 600);
    // 4 + 5 + 2; "dua" and "" have no number; the deleted P4 (9) counts nowhere.
    QCOMPARE(content.visitors, qint64(11));
    QCOMPARE(content.withoutNumber, qint64(2));

    // The changes come in the order they happened: the P4 deletion, the P2 edit, then the P6
    // deletion.
    QCOMPARE(content.changes.size(), 3);
    QCOMPARE(content.changes[0].key, QStringLiteral("P4"));
    QVERIFY(content.changes[0].deleted);
    QVERIFY(content.changes[0].before.contains(QStringLiteral("JumlahTamu: 9")));
    QCOMPARE(content.changes[1].key, QStringLiteral("P2"));
    QVERIFY(!content.changes[1].deleted);
    // Before and after name only the columns that differ, each as "Column: value", joined with ";
    // ".
    QCOMPARE(content.changes[1].before, QStringLiteral("NamaTamu: Tamu P2; JumlahTamu: 3"));
    QCOMPARE(content.changes[1].after, QStringLiteral("NamaTamu: Tamu Diganti; JumlahTamu: 5"));
    QCOMPARE(content.changes[2].key, QStringLiteral("P6"));

    QStringList signIns;
    for (const DailyReport::SignIn& s : content.signIns)
        signIns << s.guard + QLatin1Char(' ') + s.name;
    // S07's failed sign-in is absent, and S01, who signed in twice, appears once.
    QCOMPARE(signIns, (QStringList{"S01 Andi Saputra", "S02 Wati Lestari"}));
    // The head kept in the content must equal the head computed after every write of the day.
    QCOMPARE(content.journalHead, head(db.path()));
    QCOMPARE(content.site, QStringLiteral("PT WIRANDAKA"));
}

// Checks that a day's report takes only rows whose insert entry falls on that day, using
// hand-dated entries for the earlier days.
void TestReport::otherDaysStayOut() {
    DatabaseFixture db;
    QVERIFY(db.ok());
    db.addGuard(QStringLiteral("S01"), QStringLiteral("Andi"), QStringLiteral("Admin"),
                QStringLiteral("rahasia-1"));
    const QDate today = QDate::currentDate(), yesterday = today.addDays(-1);
    // K1 is in the table with a single insert entry, dated yesterday.
    addedOnAnotherDay(db, visitor("K1", "6"), yesterday);
    // K2 was recorded two days ago and deleted yesterday; the K2 recorded today is another
    // entry, which belongs to today only.
    entryOnAnotherDay(db, Journal::Action::Insert, QStringLiteral("K2"), today.addDays(-2));
    entryOnAnotherDay(db, Journal::Action::Delete, QStringLiteral("K2"), yesterday);
    addVisitor(QStringLiteral("TBL_PETUGAS"), visitor("T1", "1"), "S01");
    addVisitor(QStringLiteral("TBL_PETUGAS"), visitor("K2", "2"), "S01");
    struct Case {
        QDate day;
        QStringList keys;
        qint64 visitors;
    };
    // Today: T1 and K2, 1 + 2 = 3 visitors. Yesterday: only K1 with 6; K2's deletion that day adds
    // no row. Two days ago: nothing, although an insert entry for K2 is dated then, since that K2
    // was deleted before today's K2 was recorded.
    for (const Case& c : {Case{today, QStringList{"T1", "K2"}, 3},
                          Case{yesterday, QStringList{"K1"}, 6}, Case{today.addDays(-2), {}, 0}}) {
        DailyReport::Content content;
        QVERIFY(!Module1::BukaKoneksi().isValid());
        QVERIFY(!DailyReport::build(Module1::Koneksi(), DailyReport::Book::Pos1, c.day, content)
                     .isValid());
        QStringList keys;
        for (const DailyReport::Recorded& row : content.rows)
            keys << row.key;
        // On a mismatch the message gives the day and the keys found.
        QVERIFY2(keys == c.keys, qPrintable(c.day.toString(Qt::ISODate) + QLatin1Char(' ') +
                                            keys.join(QLatin1Char(','))));
        QCOMPARE(content.visitors, c.visitors);
    }
}

// Runs the admin tool's report command for post 1 and reads the PDF back as text.
void TestReport::reportPdf() {
    DatabaseFixture db;
    QVERIFY(db.ok());
    recordTheDay(db);
    const QString pdf = db.directory() + QStringLiteral("/pos1.pdf");
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const Run run =
        runAdmin({"report", "--post", "1", "--date", today, "--out", pdf, "--db", db.path()});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    const QString text = pdfText(pdf);
    QVERIFY2(text.contains(QStringLiteral("PT WIRANDAKA")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("LAPORAN HARIAN POS 1")));
    // Five rows, 4 + 5 + 2 = 11 visitors and two rows without a number, as in dayOfAPost; the
    // whole day fits on one page.
    QVERIFY(text.contains(QStringLiteral("Jumlah entri: 5")));
    QVERIFY(text.contains(QStringLiteral("Jumlah tamu: 11 (entri tanpa angka jumlah tamu: 2)")));
    QVERIFY(text.contains(QStringLiteral("Halaman 1 dari 1")));
    QVERIFY2(text.contains(QStringLiteral("Kepala jurnal saat dicetak: ") + head(db.path())),
             qPrintable(text.right(400) + QStringLiteral(" / ") + head(db.path())));
    QVERIFY(text.contains(QStringLiteral("Petugas Jaga")));
    QVERIFY(text.contains(QStringLiteral("Komandan Regu")));
    QVERIFY(text.contains(QStringLiteral("S01 Andi Saputra")));
    QVERIFY(text.contains(QStringLiteral("S02 Wati Lestari")));
    // Neither S07's failed sign-in nor post 2's Q1 may reach the page.
    QVERIFY(!text.contains(QStringLiteral("S07")));
    QVERIFY(!text.contains(QStringLiteral("Q1")));
    // The entries in recorded order, all before the changes; the deleted P4 only among those.
    const qsizetype changes = text.indexOf(QStringLiteral("Entri yang diubah atau dihapus"));
    QVERIFY(changes > 0);
    // last starts at 0, so the first name must come after the very start; each next one must come
    // after the previous and before the changes heading.
    qsizetype last = 0;
    for (const char* name : {"Tamu P3", "Tamu P1", "Tamu Diganti", "Tamu P5", "Tamu P6"}) {
        const qsizetype at = text.indexOf(QString::fromLatin1(name));
        QVERIFY2(at > last && at < changes, name);
        last = at;
    }
    // indexOf gives the first occurrence, so "Tamu P4" and "Dihapus" must not occur anywhere
    // before the changes heading.
    QVERIFY(text.indexOf(QStringLiteral("Tamu P4")) > changes);
    QVERIFY(text.indexOf(QStringLiteral("Dihapus")) > changes);
    QVERIFY(text.contains(QStringLiteral("NamaTamu: Tamu P2; JumlahTamu: 3")));

    // The notice register's day: nothing recorded there.
    const QString notices = db.directory() + QStringLiteral("/pesan.pdf");
    // The notice register has no rows for the day, since recordTheDay writes only TBL_PETUGAS and
    // TBL_POS2, and its report carries no visitor total.
    QCOMPARE(runAdmin({"report", "--post", "pesan", "--date", today, "--out", notices, "--db",
                       db.path()})
                 .status,
             0);
    const QString noticeText = pdfText(notices);
    QVERIFY(noticeText.contains(QStringLiteral("LAPORAN PESAN KEAMANAN")));
    QVERIFY(noticeText.contains(QStringLiteral("Tidak ada entri yang dicatat")));
    QVERIFY(!noticeText.contains(QStringLiteral("Jumlah tamu")));
}

// 120 rows for post 3 must spread over several pages, each numbered "Halaman n dari N" with the
// same N.
void TestReport::manyPagesAreNumbered() {
    DatabaseFixture db;
    QVERIFY(db.ok());
    db.addGuard(QStringLiteral("S01"), QStringLiteral("Andi"), QStringLiteral("Admin"),
                QStringLiteral("rahasia-1"));
    qint64 sum = 0;
    for (int i = 1; i <= 120; ++i) {
        // Keys are zero-padded to three digits, R001 to R120, and the counts cycle 1, 2, 3, 0.
        // Each block of four adds 6, so 30 blocks give a sum of 180. Zero is a number, so no row
        // lacks one.
        addVisitor(
            QStringLiteral("TBL_POS3"),
            visitor(QStringLiteral("R%1").arg(i, 3, 10, QLatin1Char('0')), QString::number(i % 4)),
            "S01");
        sum += i % 4;
    }
    const QString pdf = db.directory() + QStringLiteral("/pos3.pdf");
    QCOMPARE(runAdmin({"report", "--post", "3", "--date",
                       QDate::currentDate().toString(Qt::ISODate), "--out", pdf, "--db", db.path()})
                 .status,
             0);
    const int pages = pdfPages(pdf);
    // At least three pages; the exact number depends on the layout.
    QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
    // Every page, read alone, carries its own number and the total taken from pdfinfo.
    for (int page = 1; page <= pages; ++page)
        QVERIFY2(
            pdfText(pdf, page).contains(QStringLiteral("Halaman %1 dari %2").arg(page).arg(pages)),
            qPrintable(QString::number(page)));
    const QString text = pdfText(pdf);
    for (int i = 1; i <= 120; ++i)
        QVERIFY(text.contains(QStringLiteral("Tamu R%1").arg(i, 3, 10, QLatin1Char('0'))));
    QVERIFY(text.contains(
        QStringLiteral("Jumlah tamu: %1 (entri tanpa angka jumlah tamu: 0)").arg(sum)));
    // The signature block comes at the end, on the last page.
    QVERIFY(pdfText(pdf, pages).contains(QStringLiteral("Komandan Regu")));
}

// An empty database still gives a one-page report for a past day, with the date written out in
// words, zero visitors and the line for no entries.
void TestReport::emptyDay() {
    DatabaseFixture db;
    QVERIFY(db.ok());
    const QString pdf = db.directory() + QStringLiteral("/kosong.pdf");
    QCOMPARE(
        runAdmin({"report", "--post", "2", "--date", "2021-03-04", "--out", pdf, "--db", db.path()})
            .status,
        0);
    QCOMPARE(pdfPages(pdf), 1);
    const QString text = pdfText(pdf);
    QVERIFY(text.contains(QStringLiteral("Tidak ada entri yang dicatat, diubah atau dihapus")));
    QVERIFY(text.contains(QStringLiteral("Kamis, 4 Maret 2021")));
    QVERIFY(text.contains(QStringLiteral("Jumlah tamu: 0")));
    QVERIFY(text.contains(QStringLiteral("Halaman 1 dari 1")));
}

// OUT stands for the target path and is replaced in badCommandLines. Status 2 marks a command line
// the tool refuses; status 1 marks the missing database file. The date rows cover a word, February
// 29 of a common year and a day-first form. The rest cover a post that does not exist, a missing
// --date or --out, the journal table, a --date on the guards table and a tab as separator.
void TestReport::badCommandLines_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    const QStringList out{"--out", "OUT"};
    QTest::newRow("not a date") << (QStringList{"report", "--post", "1", "--date", "kemarin"} + out)
                                << 2 << "'kemarin' bukan tanggal";
    QTest::newRow("no such day") << (QStringList{"report", "--post", "1", "--date", "2023-02-29"} +
                                     out)
                                 << 2 << "'2023-02-29' bukan tanggal";
    QTest::newRow("day first")
        << (QStringList{"export", "--table", "TBL_POS2", "--date", "04-03-2021"} + out) << 2
        << "'04-03-2021' bukan tanggal";
    QTest::newRow("no post 4") << (QStringList{"report", "--post", "4", "--date", "2021-03-04"} +
                                   out)
                               << 2 << "--post harus 1, 2, 3 atau pesan";
    QTest::newRow("no date") << (QStringList{"report", "--post", "1"} + out) << 2
                             << "opsi --date wajib diberikan";
    QTest::newRow("no such table") << (QStringList{"export", "--table", "TBL_JURNAL"} + out) << 2
                                   << "Tabel TBL_JURNAL tidak dikenal";
    QTest::newRow("guards have no day")
        << (QStringList{"export", "--table", "TBL_SATPAM", "--date", "2021-03-04"} + out) << 2
        << "tidak mencatat entri harian";
    QTest::newRow("tab separator")
        << (QStringList{"export", "--table", "TBL_POS2", "--separator", "\t"} + out) << 2
        << "--separator harus";
    QTest::newRow("no out") << QStringList{"export", "--table", "TBL_POS2"} << 2
                            << "opsi --out wajib diberikan";
    QTest::newRow("missing database")
        << (QStringList{"export", "--table", "TBL_POS2", "--db", "/nonexistent/DBJgws.mdb"} + out)
        << 1 << "/nonexistent/DBJgws.mdb tidak ada";
}

// Each row runs against a fresh fixture database, added with --db unless the row names its own.
void TestReport::badCommandLines() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, message);
    DatabaseFixture db;
    QVERIFY(db.ok());
    const QString target = db.directory() + QStringLiteral("/hasil");
    args.replaceInStrings(QStringLiteral("OUT"), target);
    if (!args.contains(QStringLiteral("--db")))
        args << QStringLiteral("--db") << db.path();
    const Run run = runAdmin(args);
    QCOMPARE(run.status, status);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    // A refused command leaves no output file and no other file beside the database.
    QVERIFY(!QFile::exists(target));
    // Beside the file, only its write-ahead log and the log's index while the program runs.
    QStringList left = QDir(db.directory()).entryList(QDir::Files);
    // removeAll does nothing when a file is absent, so the comparison holds whether or not those
    // files exist at this moment.
    left.removeAll(QStringLiteral("DBJgws.mdb-wal"));
    left.removeAll(QStringLiteral("DBJgws.mdb-shm"));
    QCOMPARE(left, QStringList{"DBJgws.mdb"});
}

// Three tables, each exported through the library with both separators and through the admin tool
// with ";": nine rows in all.
void TestReport::csvRoundTrip_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<bool>("throughTheTool");
    for (const char* table : {"TBL_PETUGAS", "TBL_PESAN", "TBL_SATPAM"}) {
        for (const char* separator : {";", ","}) {
            QTest::addRow("%s %s", table, separator) << table << separator << false;
        }
        QTest::addRow("%s by the admin tool", table) << table << ";" << true;
    }
}

// Writes every awkward value into every non-key column of the table, exports it, and reads the
// file back with the Python reader to compare with the database.
void TestReport::csvRoundTrip() {
    QFETCH(QString, table);
    QFETCH(QString, separator);
    QFETCH(bool, throughTheTool);
    DatabaseFixture db;
    QVERIFY(db.ok());
    // Every awkward value, each in every column, plus what a formula guard must undo exactly.
    QList<BadInput> inputs = badInputs(true);
    // The extras test the formula guard and quoting. "'=already", "''@x", a lone "-" and a lone
    // "'" must read back unchanged, and so must separators, quotes, tabs, line breaks and
    // non-Latin text.
    for (const char* extra : {"=1+2", "'=already", "''@x", "-", "'", "a;b,c", "\"", "\t\ttab",
                              "\r\nline", "Łódź, 日本; \"kutip\""})
        inputs.append({extra, QString::fromUtf8(extra)});
    // Column counts per table: 5 for TBL_PESAN, 4 for TBL_SATPAM and 8 otherwise. The key is
    // column 0 and gets K0, K1 and so on in input order.
    const int columns = table == QLatin1String("TBL_PESAN")    ? 5
                        : table == QLatin1String("TBL_SATPAM") ? 4
                                                               : 8;
    int n = 0;
    for (const BadInput& input : inputs) {
        QStringList row{QStringLiteral("K%1").arg(n++)};
        for (int c = 1; c < columns; ++c)
            row << input.value;
        db.exec(table == QLatin1String("TBL_PESAN") ? "INSERT INTO TBL_PESAN VALUES (?,?,?,?,?)"
                : table == QLatin1String("TBL_SATPAM")
                    ? "INSERT INTO TBL_SATPAM VALUES (?,?,?,?)"
                    : "INSERT INTO TBL_PETUGAS VALUES (?,?,?,?,?,?,?,?)",
                row);
    }
    const QString target = db.directory() + QStringLiteral("/keluar.csv");
    if (throughTheTool) {
        // The table name is given in lower case here, so the tool must accept it in either case.
        const Run run = runAdmin({"export", "--table", table.toLower(), "--separator", separator,
                                  "--out", target, "--db", db.path()});
        QVERIFY2(run.status == 0, qPrintable(run.err));
    } else {
        QVERIFY(!Module1::BukaKoneksi().isValid());
        const CsvExport::Result result =
            CsvExport::run(Module1::Koneksi(), {table, QDate(), separator.front(), target});
        QCOMPARE(int(result.status), int(CsvExport::Status::Done));
        // rows counts data records only, one per input; the header is not counted.
        QCOMPARE(result.rows, qint64(inputs.size()));
    }
    // The file's records must come in the same order as db.rows returns them.
    QList<QStringList> expected = db.rows(table);
    QStringList header = Schema::columns(table);
    // The TBL_SATPAM export leaves out the column at index 2, both its header and its values. The
    // byte check below requires that PasswordSatpam appears nowhere in the file.
    if (table == QLatin1String("TBL_SATPAM")) {
        header.removeAt(2);
        for (QStringList& row : expected)
            row.removeAt(2);
    }
    expected.prepend(header);
    const QList<QStringList> got = readCsv(target, separator.front());
    // Sizes are compared first, so a missing or extra record fails plainly. Then each record is
    // compared, and the message names its index, with 0 for the header.
    QCOMPARE(got.size(), expected.size());
    for (qsizetype i = 0; i < got.size(); ++i)
        QVERIFY2(got[i] == expected[i], qPrintable(QStringLiteral("row %1").arg(i)));
    // No password, nor anything of one, leaves the program.
    if (table == QLatin1String("TBL_SATPAM")) {
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("PasswordSatpam"));
    }
}

// With --date, the day's export of TBL_PETUGAS gets two extra columns, DicatatPada and
// DicatatOleh, after the table's eight.
void TestReport::dayExport() {
    DatabaseFixture db;
    QVERIFY(db.ok());
    recordTheDay(db);
    const QString target = db.directory() + QStringLiteral("/hari.csv");
    const Run run = runAdmin({"export", "--table", "TBL_PETUGAS", "--date",
                              QDate::currentDate().toString(Qt::ISODate), "--separator", ",",
                              "--out", target, "--db", db.path()});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    const QList<QStringList> rows = readCsv(target, QLatin1Char(','));
    // The header plus the five rows of the day; the deleted P4 and post 2's Q1 are left out.
    QCOMPARE(rows.size(), 6);
    QCOMPARE(rows[0], (QStringList{"KodePos", "NamaTamu", "Alamat", "Tujuan", "Keterangan", "Waktu",
                                   "JumlahTamu", "Zona", "DicatatPada", "DicatatOleh"}));
    QStringList keys, guards;
    for (const QStringList& row : rows.mid(1)) {
        keys << row[0], guards << row[9];
        // DicatatPada is local time to the second; it must parse in this form and lie within 600
        // seconds of now.
        const QDateTime when = QDateTime::fromString(row[8], QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        QVERIFY2(when.isValid() && qAbs(when.secsTo(QDateTime::currentDateTime())) < 600,
                 qPrintable(row[8]));
    }
    QCOMPARE(keys, (QStringList{"P3", "P1", "P2", "P5", "P6"}));
    QCOMPARE(guards, (QStringList{"S01", "S01", "S01", "S02", "S01"}));
    // Row 3 is P2 (row 0 is the header), with the name it was edited to.
    QCOMPARE(rows[3][1], QStringLiteral("Tamu Diganti"));
}

// A 5000-row export cancelled from its progress callback must end as Cancelled and leave nothing
// behind.
void TestReport::cancelledExportLeavesNoFile() {
    DatabaseFixture db;
    QVERIFY(db.ok());
    db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                           "i < 5000) INSERT INTO TBL_POS2 SELECT i, 'a', 'b', 'c', 'd', 'e', '1', "
                           "'f' FROM n"));
    const QString target = db.directory() + QStringLiteral("/batal.csv");
    QVERIFY(!Module1::BukaKoneksi().isValid());
    qint64 heardTotal = 0;
    int calls = 0;
    // The callback gets the rows done and the total, and returns true to go on. The first call
    // returns true (1 < 2); the second returns false, which cancels.
    const CsvExport::Result result = CsvExport::run(
        Module1::Koneksi(), {QStringLiteral("TBL_POS2"), QDate(), QLatin1Char(';'), target},
        [&](qint64, qint64 total) {
            heardTotal = total;
            return ++calls < 2;
        });
    QCOMPARE(int(result.status), int(CsvExport::Status::Cancelled));
    // The total reported to the callback is the full row count, 5000.
    QCOMPARE(heardTotal, qint64(5000));
    QVERIFY(!QFile::exists(target));
    // Beside the file, only its write-ahead log and the log's index while the program runs.
    QStringList left = QDir(db.directory()).entryList(QDir::Files);
    left.removeAll(QStringLiteral("DBJgws.mdb-wal"));
    left.removeAll(QStringLiteral("DBJgws.mdb-shm"));
    QCOMPARE(left, QStringList{"DBJgws.mdb"});
}

void TestReport::unwritableTarget_data() {
    QTest::addColumn<QString>("target"); // relative to the fixture's folder
    QTest::addColumn<bool>("pdf");
    QTest::newRow("csv in a missing folder") << "tidak-ada/keluar.csv" << false;
    QTest::newRow("csv onto a folder") << "folder" << false;
    QTest::newRow("pdf in a missing folder") << "tidak-ada/keluar.pdf" << true;
    QTest::newRow("pdf onto a folder") << "folder" << true;
}

// Both commands must fail with status 1 and name the path in the message. They must leave no file
// behind: no target, no partial file beside the database, and nothing inside folder.
void TestReport::unwritableTarget() {
    QFETCH(QString, target);
    QFETCH(bool, pdf);
    DatabaseFixture db;
    QVERIFY(db.ok());
    QVERIFY(QDir(db.directory()).mkdir(QStringLiteral("folder")));
    const QString path = db.directory() + QLatin1Char('/') + target;
    // The report's day has no rows, so the failure comes from the target alone. "folder" is the
    // directory made above, and "tidak-ada" is never created.
    const Run run =
        pdf ? runAdmin({"report", "--post", "1", "--date", "2024-01-02", "--out", path, "--db",
                        db.path()})
            : runAdmin({"export", "--table", "TBL_PESAN", "--out", path, "--db", db.path()});
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains(path + QStringLiteral(" tidak dapat ditulis")), qPrintable(run.err));
    // Unlike the other directory checks, this list is compared as it is, without removing the
    // write-ahead log files.
    QCOMPARE(QDir(db.directory()).entryList(QDir::Files), QStringList{"DBJgws.mdb"});
    QVERIFY(QDir(db.directory() + QStringLiteral("/folder")).isEmpty());
}

// An export that runs out of room on a small mounted filesystem must fail with status 1 and leave
// no file there.
void TestReport::fullTarget() {
    DatabaseFixture db;
    QVERIFY(db.ok());
    // 3000 rows, each with a 200-character name, give at least 600,000 bytes of names alone.
    db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                           "i < 3000) INSERT INTO TBL_POS3 SELECT i, ?, 'b', 'c', 'd', 'e', '1', "
                           "'f' FROM n"),
            {QString(200, QLatin1Char('x'))});
    const QString small = db.directory() + QStringLiteral("/kecil");
    QVERIFY(QDir().mkpath(small));
    // When the filesystem cannot be mounted here, the test is skipped with the reason
    // SmallFilesystem gives.
    SmallFilesystem filesystem(small, 256);
    if (!filesystem.mounted())
        QSKIP(qPrintable(filesystem.why()));
    const QString target = small + QStringLiteral("/penuh.csv");
    const Run run = runAdmin({"export", "--table", "TBL_POS3", "--out", target, "--db", db.path()});
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains(target + QStringLiteral(" tidak dapat ditulis")),
             qPrintable(run.err));
    // The small folder is left empty: no partial file.
    QVERIFY(QDir(small).isEmpty());
}

// Checks the menu bar's captions and the Laporan menu's items in order. It also checks that
// Laporan is enabled exactly when Master is, across Terbuka and Terkunci.
void TestReport::menuFollowsTheLock() {
    DatabaseFixture db;
    QVERIFY(db.ok());
    FormMenuUtama w;
    const QList<QAction*> top = w.menuBar()->actions();
    QStringList captions;
    for (QAction* a : top)
        captions << a->text();
    QCOMPARE(captions, (QStringList{"File", "Master", "Pesan", "Laporan"}));
    QMenu* menu = child<QMenu>(&w, QStringLiteral("MnLaporan"));
    QStringList items;
    for (QAction* a : menu->actions())
        items << a->text();
    QCOMPARE(items,
             (QStringList{"Laporan Harian Pos 1", "Laporan Harian Pos 2", "Laporan Harian Pos 3",
                          "Laporan Pesan Keamanan", QStringLiteral("Ekspor CSV…")}));
    // The positions follow the captions checked above: index 1 is Master and index 3 is Laporan.
    QAction* master = top[1];
    QAction* laporan = top[3];
    QVERIFY(!laporan->isEnabled());
    QCOMPARE(laporan->isEnabled(), master->isEnabled());
    w.Terbuka();
    QVERIFY(laporan->isEnabled());
    QCOMPARE(laporan->isEnabled(), master->isEnabled());
    w.Terkunci();
    QVERIFY(!laporan->isEnabled());
}

// Drives the post 1 report from the menu: first the date dialog, then the print preview, each
// handled by a timer that fires inside that dialog's own event loop.
void TestReport::dailyReportThroughTheMenu() {
    DatabaseFixture db;
    QVERIFY(db.ok());
    recordTheDay(db);
    FormMenuUtama w;
    w.Terbuka();
    QDate shownDate;
    int previewPages = -1;
    QString previewTitle;
    // trigger() below opens the date dialog modally, so this zero-delay timer runs once its loop
    // is spinning. The inner timer is queued before CmdTampil is clicked, so it fires inside the
    // preview's loop that the click opens. If a dialog is not the one expected, the lambda returns
    // early, and the checks after trigger() fail on the untouched values.
    QTimer::singleShot(0, &w, [&] {
        const ClosesModalOnExit closesDialog;
        auto* ask = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!ask || ask->objectName() != QLatin1String("FormTanggalLaporan"))
            return;
        shownDate = child<QDateEdit>(ask, QStringLiteral("TanggalLaporan"))->date();
        QTimer::singleShot(0, &w, [&] {
            const ClosesModalOnExit closesDialog;
            auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            if (!preview)
                return;
            QCOMPARE(preview->objectName(), QStringLiteral("PratinjauLaporan"));
            previewTitle = preview->windowTitle();
            auto* pages = preview->findChild<QPrintPreviewWidget*>();
            // updatePreview lays the pages out so that pageCount reflects the report. The preview
            // is then rejected, which hands control back.
            pages->updatePreview();
            previewPages = pages->pageCount();
            preview->reject();
        });
        click(child<QPushButton>(ask, QStringLiteral("CmdTampil")));
    });
    child<QAction>(&w, QStringLiteral("MnLaporanPos1"))->trigger();
    // The date dialog starts at today.
    QCOMPARE(shownDate, QDate::currentDate());
    QCOMPARE(previewPages, 1);
    QVERIFY2(previewTitle.startsWith(QStringLiteral("Laporan Harian Pos 1")),
             qPrintable(previewTitle));
}

// Cancelling the date dialog of the notice register's report must open no preview and record no
// message.
void TestReport::dateDialogCancel() {
    DatabaseFixture db;
    QVERIFY(db.ok());
    MessageRecorder messages;
    FormMenuUtama w;
    w.Terbuka();
    bool previewShown = false;
    QTimer::singleShot(0, &w, [&] {
        const ClosesModalOnExit closesDialog;
        QWidget* ask = QApplication::activeModalWidget();
        QVERIFY(ask);
        QCOMPARE(ask->objectName(), QStringLiteral("FormTanggalLaporan"));
        // This timer is queued before CmdBatal is clicked. previewShown stays false unless a
        // preview is the active modal widget when the timer fires.
        QTimer::singleShot(0, &w, [&] {
            const ClosesModalOnExit closesDialog;
            if (auto* preview =
                    qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) {
                previewShown = true;
                preview->reject();
            }
        });
        click(child<QPushButton>(ask, QStringLiteral("CmdBatal")));
    });
    child<QAction>(&w, QStringLiteral("MnLaporanPesan"))->trigger();
    QVERIFY(!previewShown);
    QVERIFY(messages.messages.isEmpty());
}

// Drives the CSV export form from the menu. The date box follows the chosen table, an empty file
// name is refused with a message, and a named file is written.
void TestReport::exportThroughTheMenu() {
    DatabaseFixture db;
    QVERIFY(db.ok());
    recordTheDay(db);
    MessageRecorder messages;
    FormMenuUtama w;
    w.Terbuka();
    const QString target = db.directory() + QStringLiteral("/pos1-hari.csv");
    QTimer::singleShot(0, &w, [&] {
        const ClosesModalOnExit closesDialog;
        QWidget* form = QApplication::activeModalWidget();
        QVERIFY(form);
        QCOMPARE(form->objectName(), QStringLiteral("FormEksporCsv"));
        auto* table = child<QComboBox>(form, QStringLiteral("CboTabel"));
        table->setCurrentText(QStringLiteral("TBL_SATPAM"));
        // For TBL_SATPAM the date box is disabled, matching the command line's refusal of a day on
        // the guards table.
        QVERIFY(!child<QCheckBox>(form, QStringLiteral("ChkTanggal"))->isEnabled());
        table->setCurrentText(QStringLiteral("TBL_PETUGAS"));
        child<QCheckBox>(form, QStringLiteral("ChkTanggal"))->setChecked(true);
        QVERIFY(child<QDateEdit>(form, QStringLiteral("TanggalEkspor"))->isEnabled());
        // Index 1 must be the comma, since the file is read back with ',' below.
        child<QComboBox>(form, QStringLiteral("CboPemisah"))->setCurrentIndex(1);
        click(child<QPushButton>(form, QStringLiteral("CmdEkspor")));
        // Nothing named yet: told so, and the form stays.
        QCOMPARE(messages.take(), QStringLiteral("Nama berkas tujuan belum diisi."));
        QVERIFY(form->isVisible());
        typeInto(child<QLineEdit>(form, QStringLiteral("TxtBerkas")), target);
        click(child<QPushButton>(form, QStringLiteral("CmdEkspor")));
    });
    child<QAction>(&w, QStringLiteral("MnEksporCsv"))->trigger();
    // The export writes five rows, the day's post 1 entries, so the date edit must start at today.
    QCOMPARE(messages.last(), QStringLiteral("Ekspor selesai: 5 baris ditulis ke %1.").arg(target));
    const QList<QStringList> rows = readCsv(target, QLatin1Char(','));
    QCOMPARE(rows.size(), 6);
    // The first data row is P3, and column 9, DicatatOleh, holds S01, which shows the day columns
    // were added.
    QCOMPARE(rows[1][0], QStringLiteral("P3"));
    QCOMPARE(rows[1][9], QStringLiteral("S01"));
}

// Cancels a 30000-row export with the progress dialog's own button. It then checks the texts
// shown, the message and that no file remains.
void TestReport::exportCancelledThroughTheMenu() {
    DatabaseFixture db;
    QVERIFY(db.ok());
    db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                           "i < 30000) INSERT INTO TBL_PESAN SELECT 'M' || i, 'Nama', 'Pesan', "
                           "'0812', 'Baru' FROM n"));
    MessageRecorder messages;
    FormMenuUtama w;
    w.Terbuka();
    const QString target = db.directory() + QStringLiteral("/pesan.csv");
    QString label, button;
    QTimer::singleShot(0, &w, [&] {
        const ClosesModalOnExit closesDialog;
        QWidget* form = QApplication::activeModalWidget();
        QVERIFY(form);
        QCOMPARE(form->objectName(), QStringLiteral("FormEksporCsv"));
        child<QComboBox>(form, QStringLiteral("CboTabel"))
            ->setCurrentText(QStringLiteral("TBL_PESAN"));
        typeInto(child<QLineEdit>(form, QStringLiteral("TxtBerkas")), target);
        // "Batal" pressed while the export runs, the first time it lets events through.
        QTimer::singleShot(0, form, [&, form] {
            auto* progress = form->findChild<QProgressDialog*>(QStringLiteral("ProgressEkspor"));
            QVERIFY(progress);
            label = progress->labelText();
            auto* cancel = progress->findChild<QPushButton*>();
            button = cancel->text();
            click(cancel);
        });
        click(child<QPushButton>(form, QStringLiteral("CmdEkspor")));
        // After the cancel the form is still open, so CmdBatal is clicked to close it.
        QVERIFY(form->isVisible());
        click(child<QPushButton>(form, QStringLiteral("CmdBatal")));
    });
    child<QAction>(&w, QStringLiteral("MnEksporCsv"))->trigger();
    QCOMPARE(label, QStringLiteral("Mengekspor…"));
    QCOMPARE(button, QStringLiteral("Batal"));
    QCOMPARE(messages.last(), QStringLiteral("Ekspor dibatalkan; tidak ada berkas yang ditulis."));
    QVERIFY(!QFile::exists(target));
    // Beside the file, only its write-ahead log and the log's index while the program runs.
    QStringList left = QDir(db.directory()).entryList(QDir::Files);
    left.removeAll(QStringLiteral("DBJgws.mdb-wal"));
    left.removeAll(QStringLiteral("DBJgws.mdb-shm"));
    QCOMPARE(left, QStringList{"DBJgws.mdb"});
}

// QTEST_MAIN builds the application and runs every test slot. The moc include supplies the
// Q_OBJECT code for a class declared in this .cpp file.
QTEST_MAIN(TestReport)
#include "tst_report.moc"
