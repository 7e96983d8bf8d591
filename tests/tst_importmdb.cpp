// Bringing records across from an Access (Jet) file: jagawisma-admin import-mdb, a guard
// signing in afterwards, and the program telling a person who put the Access file beside it.
#include "support/databasetest.h"
#include "support/fixture.h"
#include "support/forms.h"
#include "support/modal.h"

#include "data/module1.h"
#include "data/password.h"
#include "data/schema.h"
#include "app/formmenuutama.h"
#include "shell/messages.h"
#include "signin/formlogin.h"

#include <QAction>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <QUuid>
#include <QtTest>

// Declared before the Jet files below: moc does not read the raw strings that hold them.
class TestImportMdb : public DatabaseTest {
    Q_OBJECT

public:
    // Passes Database::None; each test below builds its own DatabaseFixture.
    TestImportMdb() : DatabaseTest(Database::None) {}

private slots:
    void jetFiles_data();
    void jetFiles();
    void notAJetFileWritesNothing();
    void importedGuardSignsIn();
    void accessFileBesideProgramIsNamed_data();
    void accessFileBesideProgramIsNamed();
};

namespace {

using TableRows = QMap<QString, QList<QStringList>>;

// The tables checked row by row after every run. The admin summary reports a line for each of
// them.
const QStringList FiveTables{"TBL_SATPAM", "TBL_PETUGAS", "TBL_POS2", "TBL_POS3", "TBL_PESAN"};
// The UTF-8 byte order mark, which the refused-rows CSV must begin with.
const QByteArray Bom("\xEF\xBB\xBF");
// Every password in the files below starts so: none may ever be printed or written out.
const QString PasswordMark = QStringLiteral("Rhs");

struct Run {
    int status;
    QString out, err;
};

// Runs a program to completion. The input is written to stdin and the channel is then closed, so a
// program reading "-" sees end of input. It waits at most 60 seconds and calls qFatal after that.
// A crash reports status -1, so it never matches an expected exit code.
Run runProgram(const QString& program, const QStringList& args, const QByteArray& input = {}) {
    QProcess process;
    process.start(program, args);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000))
        qFatal("%s did not finish: %s", qPrintable(program), qPrintable(process.errorString()));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

Run runAdmin(const QStringList& args) {
    // The directory comes from JAGAWISMA_BIN_DIR. If that variable is unset, the path becomes
    // "/jagawisma-admin".
    return runProgram(qEnvironmentVariable("JAGAWISMA_BIN_DIR") + "/jagawisma-admin", args);
}

// Writes a Jet 4 file from the tables of a JSON description, in the given text encoding.
QString makeJet(const QString& path, const QByteArray& tables, const QString& encoding) {
    // Returns an empty string on success and a message otherwise, so callers can pass it straight
    // to QVERIFY2. The encoding is added to the JSON object before the object goes to make-jet4 on
    // stdin.
    QJsonParseError parsed{};
    QJsonObject description = QJsonDocument::fromJson(tables, &parsed).object();
    if (parsed.error != QJsonParseError::NoError)
        return QStringLiteral("bad test JSON: ") + parsed.errorString();
    description.insert("encoding", encoding);
    const Run run = runProgram(QStringLiteral(JAGAWISMA_MAKE_JET4), {"-o", path, "-"},
                               QJsonDocument(description).toJson());
    return run.status == 0 ? QString() : QStringLiteral("make-jet4: ") + run.err;
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// How many values of the table are NULL: an import stores empty text instead.
int nullValues(const QString& path, const QString& table) {
    // A UUID connection name keeps repeated calls from clashing. The inner block destroys the db
    // handle before removeDatabase runs, because Qt warns when a connection is removed while still
    // in use. The result stays -1 if opening or the query fails, so a comparison with 0 then
    // fails.
    const QString name = QUuid::createUuid().toString();
    int nulls = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            // For columns A and B this builds "A IS NULL OR B IS NULL", which counts the rows
            // holding any NULL.
            const QString where = Schema::columns(table).join(" IS NULL OR ") + " IS NULL";
            if (q.exec(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(table, where)) &&
                q.next())
                nulls = q.value(0).toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return nulls;
}

// Opens the sign-in dialog from the menu and signs in.
void signIn(FormMenuUtama& w, const QString& code, const QString& password) {
    // ran shows that the lambda ran. After Command1 the dialog may already be gone, so Command2 is
    // clicked only if it still exists and is visible.
    bool ran = false;
    QTimer::singleShot(0, &w, [&] {
        const ClosesModalOnExit closesDialog;
        auto* d = w.findChild<FormLogin*>();
        QVERIFY(d);
        typeInto(child<QLineEdit>(d, "Text1"), code);
        typeInto(child<QLineEdit>(d, "Text2"), password);
        click(child<QPushButton>(d, "Command1"));
        ran = true;
        if (w.findChild<FormLogin*>() && d->isVisible())
            click(child<QPushButton>(d, "Command2"));
    });
    child<QAction>(&w, "MnLogin")->trigger();
    QVERIFY(ran);
    // Flushes objects queued with deleteLater, so a closed dialog is gone before the next
    // findChild looks for one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Unlocked means MnLogin is disabled and MnLogout is enabled.
bool unlocked(FormMenuUtama& w) {
    return !child<QAction>(&w, "MnLogin")->isEnabled() &&
           child<QAction>(&w, "MnLogout")->isEnabled();
}

// Five rows: S01 appears twice, S03 has a NULL password and S04 an empty one.
const char* const GuardTable = R"({"tables": [{"name": "TBL_SATPAM",
    "columns": ["KodeSatpam", "NamaSatpam", "PasswordSatpam", "LevelSatpam"],
    "rows": [["S01", "Andi", "Rhs-andi", "ADMIN"],
             ["S02", "Wati", "Rhs kunci'1 é", "USER"],
             ["S01", "Andi Kedua", "Rhs-lain", "USER"],
             ["S03", "Tanpa Sandi", null, "USER"],
             ["S04", "Sandi Kosong", "", "USER"]]}]})";

} // namespace

void TestImportMdb::jetFiles_data() {
    QTest::addColumn<QByteArray>("tables");  // the Jet file, as make-jet4 takes it
    QTest::addColumn<QString>("encoding");   // of its text
    QTest::addColumn<QStringList>("before"); // statements run on the new database first
    QTest::addColumn<bool>("merge");
    QTest::addColumn<int>("status");
    QTest::addColumn<TableRows>("expected");    // table -> rows; passwords in the clear
    QTest::addColumn<QStringList>("report"); // lines of the summary, or parts of the error
    QTest::addColumn<QByteArray>("refused"); // impor-ditolak.csv after the BOM; "" none

    // The summary line for a table the Jet file does not hold at all.
    const QString quiet = QStringLiteral(": 0 dibaca, 0 diimpor, 0 ditolak; tabel tidak ada di "
                                         "berkas, diimpor kosong");

    // Five rows are read. The second S01 is refused, and it goes to the CSV without its password
    // column. The NULL and empty passwords are both stored as empty text.
    QTest::newRow("repeated codes, empty and missing passwords")
        << QByteArray(GuardTable) << "compressed" << QStringList{} << false << 0
        << TableRows{{"TBL_SATPAM",
                   {{"S01", "Andi", "Rhs-andi", "ADMIN"},
                    {"S02", "Wati", "Rhs kunci'1 é", "USER"},
                    {"S03", "Tanpa Sandi", "", "USER"},
                    {"S04", "Sandi Kosong", "", "USER"}}}}
        << QStringList{"TBL_SATPAM: 5 dibaca, 4 diimpor, 1 ditolak",
                       "TBL_PETUGAS" + quiet,
                       "TBL_POS2" + quiet,
                       "TBL_POS3" + quiet,
                       "TBL_PESAN" + quiet,
                       "impor-ditolak.csv"}
        << QByteArray("Tabel;KodeSatpam;NamaSatpam;LevelSatpam\r\n"
                      "TBL_SATPAM;S01;Andi Kedua;USER\r\n");

    // The third row repeats P1, so it is refused. Its formula-like values show how the CSV quotes
    // them.
    const QByteArray awkward = R"({"tables": [{"name": "TBL_PETUGAS",
        "columns": ["KodePos", "NamaTamu", "Alamat", "Tujuan", "Keterangan", "Waktu",
                    "JumlahTamu", "Zona"],
        "rows": [["P1", "Bu \"Sri\"", "Jl. Mawar; No. 1\r\nRT 02", "Gudang\nBelakang",
                  "café Łódź — 日本", "08:00", "2", "ZONA MERAH"],
                 ["P2", null, "", null, "", null, "", "ZONA BIRU"],
                 ["P1", "=HYPERLINK(\"x\";1)+1", "-1", "+62 812", "@x", "\tt", "3", "a;b"]]},
        {"name": "TBL_POS3", "columns": ["KodePos", "NamaTamu", "Alamat", "Tujuan",
                    "Keterangan", "Waktu", "JumlahTamu", "Zona"], "rows": []}]})";
    const TableRows awkwardRows{{"TBL_PETUGAS",
                              {{"P1", "Bu \"Sri\"", "Jl. Mawar; No. 1\r\nRT 02", "Gudang\nBelakang",
                                "café Łódź — 日本", "08:00", "2", "ZONA MERAH"},
                               {"P2", "", "", "", "", "", "", "ZONA BIRU"}}}};
    // Fields holding ";" or a quote are quoted, with their inner quotes doubled. Fields starting
    // with =, -, +, @ or a tab get a leading apostrophe.
    const QByteArray awkwardRefused =
        "Tabel;KodePos;NamaTamu;Alamat;Tujuan;Keterangan;Waktu;JumlahTamu;Zona\r\n"
        "TBL_PETUGAS;P1;\"'=HYPERLINK(\"\"x\"\";1)+1\";'-1;'+62 812;'@x;'\tt;3;\"a;b\"\r\n";
    // TBL_POS3 is in the file but empty, so its line carries no suffix. The "\n" makes the match
    // end right there.
    const QStringList awkwardReport{"TBL_PETUGAS: 3 dibaca, 2 diimpor, 1 ditolak",
                                    "TBL_POS3: 0 dibaca, 0 diimpor, 0 ditolak\n"};
    // The same data is run once in each text encoding.
    for (const char* encoding : {"ucs2", "compressed"})
        QTest::addRow("quotes, line breaks, non-ASCII, NULL and empty, %s", encoding)
            << awkward << QString::fromLatin1(encoding) << QStringList{} << false << 0
            << awkwardRows << awkwardReport << awkwardRefused;

    // The table name is matched regardless of case, and columns are matched by name in any order.
    // Extra columns are listed as ignored.
    QTest::newRow("extra columns, other order and case")
        << QByteArray(R"({"tables": [{"name": "tbl_pesan",
            "columns": ["Catatan", "status", "KodePesan", "Pesan", "NamaPetugas", "NoTelp",
                        "Lampiran"],
            "rows": [["abaikan", "GAGAL", "M1", "Pagar rusak", "Budi", "0812", "x"]]}]})")
        << "ucs2" << QStringList{} << false << 0
        << TableRows{{"TBL_PESAN", {{"M1", "Budi", "Pagar rusak", "0812", "GAGAL"}}}}
        << QStringList{"TBL_PESAN: 1 dibaca, 1 diimpor, 0 ditolak; kolom lain diabaikan: "
                       "Catatan, Lampiran\n"}
        << QByteArray();

    // A column missing from the file is filled with empty text and named in the summary.
    QTest::newRow("a column missing from the file")
        << QByteArray(R"({"tables": [{"name": "TBL_POS2",
            "columns": ["KodePos", "NamaTamu", "Alamat", "Tujuan", "Keterangan", "Waktu", "Zona"],
            "rows": [["K1", "Ani", "Jl. A", "Kantor", "-", "09:00", "ZONA HIJAU"]]}]})")
        << "compressed" << QStringList{} << false << 0
        << TableRows{{"TBL_POS2", {{"K1", "Ani", "Jl. A", "Kantor", "-", "09:00", "", "ZONA HIJAU"}}}}
        << QStringList{"TBL_POS2: 1 dibaca, 1 diimpor, 0 ditolak; kolom tidak ada di berkas, "
                       "diisi kosong: JumlahTamu\n"}
        << QByteArray();

    const QString presetNotice =
        QStringLiteral("INSERT INTO TBL_PESAN VALUES ('M1', 'Lama', 'Sudah ada', '1', 'GAGAL')");
    // Splices in GuardTable from its first table object onward. The result is a single "tables"
    // array holding TBL_PESAN followed by TBL_SATPAM.
    const QByteArray notices = R"({"tables": [{"name": "TBL_PESAN",
        "columns": ["KodePesan", "NamaPetugas", "Pesan", "NoTelp", "Status"],
        "rows": [["M1", "Baru", "Datang lagi", "2", "TERVERIFIKASI"],
                 ["M2", "Dua", "Pesan dua", "3", "GAGAL"]]}, )" +
                               QByteArray(GuardTable).mid(QByteArray(GuardTable).indexOf('{', 1));
    // Without --merge, a target table that already holds rows stops the run with exit 1. Only the
    // preset row remains, and TBL_SATPAM stays empty.
    QTest::newRow("target holds rows, no --merge")
        << notices << "ucs2" << QStringList{presetNotice} << false << 1
        << TableRows{{"TBL_PESAN", {{"M1", "Lama", "Sudah ada", "1", "GAGAL"}}}}
        << QStringList{"TBL_PESAN", "--merge", "tidak ada yang diimpor"} << QByteArray();

    // With --merge, the taken code M1 keeps its existing row, and the incoming M1 is refused. Each
    // table's block of refused rows gets its own header line.
    QTest::newRow("--merge with a taken code")
        << notices << "compressed" << QStringList{presetNotice} << true << 0
        << TableRows{{"TBL_PESAN",
                   {{"M1", "Lama", "Sudah ada", "1", "GAGAL"},
                    {"M2", "Dua", "Pesan dua", "3", "GAGAL"}}},
                  {"TBL_SATPAM",
                   {{"S01", "Andi", "Rhs-andi", "ADMIN"},
                    {"S02", "Wati", "Rhs kunci'1 é", "USER"},
                    {"S03", "Tanpa Sandi", "", "USER"},
                    {"S04", "Sandi Kosong", "", "USER"}}}}
        << QStringList{"TBL_PESAN: 2 dibaca, 1 diimpor, 1 ditolak\n",
                       "TBL_SATPAM: 5 dibaca, 4 diimpor, 1 ditolak\n"}
        << QByteArray("Tabel;KodeSatpam;NamaSatpam;LevelSatpam\r\n"
                      "TBL_SATPAM;S01;Andi Kedua;USER\r\n"
                      "Tabel;KodePesan;NamaPetugas;Pesan;NoTelp;Status\r\n"
                      "TBL_PESAN;M1;Baru;Datang lagi;2;TERVERIFIKASI\r\n");

    // The notices are written last: when they fail, the guards written before are gone too.
    QTest::newRow("a failure midway writes nothing")
        << notices << "ucs2"
        << QStringList{"CREATE TRIGGER berhenti BEFORE INSERT ON TBL_PESAN "
                       "BEGIN SELECT RAISE(ABORT, 'ditolak pemicu'); END"}
        << false << 1 << TableRows{}
        << QStringList{"TBL_PESAN", "ditolak pemicu", "tidak ada yang diimpor"} << QByteArray();
}

void TestImportMdb::jetFiles() {
    QFETCH(QByteArray, tables);
    QFETCH(QString, encoding);
    QFETCH(QStringList, before);
    QFETCH(bool, merge);
    QFETCH(int, status);
    QFETCH(TableRows, expected);
    QFETCH(QStringList, report);
    QFETCH(QByteArray, refused);

    DatabaseFixture fixture;
    QVERIFY(fixture.ok());
    for (const QString& statement : before)
        fixture.exec(statement);
    QTemporaryDir source;
    const QString jet = source.filePath("lama.mdb");
    const QString made = makeJet(jet, tables, encoding);
    QVERIFY2(made.isEmpty(), qPrintable(made));

    QStringList args{"import-mdb", jet, "--db", fixture.path()};
    if (merge)
        args << "--merge";
    const Run run = runAdmin(args);
    QVERIFY2(run.status == status, qPrintable(run.out + run.err));
    // A successful run reports on stdout; a failed run reports on stderr.
    const QString said = status == 0 ? run.out : run.err;
    for (const QString& part : report)
        QVERIFY2(said.contains(part),
                 qPrintable(QStringLiteral("no \"%1\" in:\n%2").arg(part, said)));
    // No password text may appear in any output.
    QVERIFY2(!run.out.contains(PasswordMark) && !run.err.contains(PasswordMark),
             qPrintable(run.out + run.err));

    // A table missing from expected must come out empty, and rows are compared in stored order.
    for (const QString& table : FiveTables) {
        const QList<QStringList> rows = fixture.rows(table);
        const QList<QStringList> wanted = expected.value(table);
        QCOMPARE(rows.size(), wanted.size());
        for (qsizetype r = 0; r < rows.size(); ++r) {
            QStringList row = rows[r], want = wanted[r];
            if (table == QLatin1String("TBL_SATPAM")) {
                // Stored as a hash that takes the password it had in the Jet file, or empty.
                const QString stored = row.takeAt(2), clear = want.takeAt(2);
                if (clear.isEmpty()) {
                    QCOMPARE(stored, QString());
                } else {
                    QVERIFY2(Password::looksLikeHash(stored), qPrintable(stored));
                    QVERIFY(Password::check(stored, clear));
                    QVERIFY(!Password::check(stored, clear + "x"));
                }
            }
            QCOMPARE(row, want);
        }
        QCOMPARE(nullValues(fixture.path(), table), 0);
    }

    // Every imported row has its journal entry: replayed, the journal gives the tables. (Rows
    // a case put there first went round the journal, so verify names them instead.)
    int imported = 0;
    for (const QString& table : FiveTables)
        imported += status == 0 ? int(expected.value(table).size()) : 0;
    for (const QString& statement : before)
        imported -= statement.startsWith("INSERT", Qt::CaseInsensitive) ? 1 : 0;
    QCOMPARE(fixture.rows("TBL_JURNAL").size(), qsizetype(std::max(imported, 0)));
    // The journal is replayed only when nothing was put in outside it.
    if (before.isEmpty()) {
        const Run verified = runAdmin({"verify", "--db", fixture.path()});
        QVERIFY2(verified.status == 0, qPrintable(verified.out + verified.err));
    }

    const QString refusedPath = QDir(fixture.directory()).filePath("impor-ditolak.csv");
    if (refused.isEmpty()) {
        QVERIFY(!QFile::exists(refusedPath));
    } else {
        const QByteArray csv = readAll(refusedPath);
        QCOMPARE(csv, Bom + refused);
        QVERIFY(!csv.contains(PasswordMark.toUtf8()));
    }
    // No temporary file is left beside the database.
    QStringList left = QDir(fixture.directory()).entryList(QDir::Files);
    left.removeAll("DBJgws.mdb");
    left.removeAll("impor-ditolak.csv");
    QCOMPARE(left, QStringList{});
}

// Three failing runs: 8192 'x' bytes that are not a Jet file, a missing source and a missing
// target. Each exits with 1, prints to stderr only and writes nothing.
void TestImportMdb::notAJetFileWritesNothing() {
    DatabaseFixture fixture;
    QTemporaryDir source;
    const QString path = source.filePath("bukan.mdb");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(8192, 'x'));
    file.close();
    for (const QStringList& args :
         {QStringList{"import-mdb", path, "--db", fixture.path()},
          QStringList{"import-mdb", source.filePath("tidak-ada.mdb"), "--db", fixture.path()},
          QStringList{"import-mdb", path, "--db", source.filePath("tidak-ada-juga.mdb")}}) {
        const Run run = runAdmin(args);
        QCOMPARE(run.status, 1);
        QVERIFY(!run.err.isEmpty());
        QCOMPARE(run.out, QString());
    }
    for (const QString& table : FiveTables)
        QCOMPARE(fixture.count(table), 0);
    // A missing target database is not created.
    QVERIFY(!QFile::exists(source.filePath("tidak-ada-juga.mdb")));
    // Leaving out the source path exits with 2 rather than 1.
    QCOMPARE(runAdmin({"import-mdb", "--db", fixture.path()}).status, 2);
}

void TestImportMdb::importedGuardSignsIn() {
    DatabaseFixture fixture;
    QTemporaryDir source;
    const QString jet = source.filePath("lama.mdb");
    const QString made = makeJet(jet, GuardTable, "compressed");
    QVERIFY2(made.isEmpty(), qPrintable(made));
    QCOMPARE(runAdmin({"import-mdb", jet, "--db", fixture.path()}).status, 0);

    // A repeated S01 keeps the first row's password. An empty password never signs in, and "é"
    // written as "e" does not match.
    struct Try {
        QString code, password;
        bool in;
    };
    for (const Try& t : {Try{"S02", "Rhs kunci'1 é", true}, Try{"S01", "Rhs-andi", true},
                         Try{"S01", "Rhs-lain", false}, Try{"S03", "", false},
                         Try{"S04", "", false}, Try{"S02", "Rhs kunci'1 e", false}}) {
        FormMenuUtama w;
        signIn(w, t.code, t.password);
        QVERIFY2(unlocked(w) == t.in, qPrintable(t.code + " " + t.password));
        // A successful sign-in raises no message at all.
        if (t.in)
            QVERIFY(recorder->messages.isEmpty());
        else
            QCOMPARE(recorder->take(), QStringLiteral("Kode Satpam atau Password Satpam Salah!"));
    }
}

void TestImportMdb::accessFileBesideProgramIsNamed_data() {
    // "Standard ACE DB" is 15 bytes, so it covers exactly bytes 4 to 18.
    QTest::addColumn<QByteArray>("header"); // written over bytes 4..18 of a Jet file; "" keeps it
    QTest::addColumn<bool>("named");
    QTest::newRow("Jet") << QByteArray() << true;
    QTest::newRow("ACE") << QByteArray("Standard ACE DB") << true;
    QTest::newRow("neither") << QByteArray("Standard XYZ DB") << false;
}

void TestImportMdb::accessFileBesideProgramIsNamed() {
    QFETCH(QByteArray, header);
    QFETCH(bool, named);
    DatabaseFixture fixture;
    // The fixture database is replaced by a Jet file at the same path, so the program finds an
    // Access file where its database should be.
    QVERIFY(QFile::remove(fixture.path()));
    const QString made = makeJet(fixture.path(), GuardTable, "ucs2");
    QVERIFY2(made.isEmpty(), qPrintable(made));
    if (!header.isEmpty()) {
        QFile file(fixture.path());
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(4));
        QCOMPARE(file.write(header), header.size());
    }
    const QByteArray before = readAll(fixture.path());

    // Every case must mention "galat 26". A Jet or ACE header also names the file as Access and
    // points to import-mdb; any other header gives BukanBerkasData instead.
    const auto check = [&](const QString& said) {
        QVERIFY2(said.contains("galat 26"), qPrintable(said));
        QCOMPARE(said.contains("DBJgws.mdb adalah berkas Access"), named);
        QCOMPARE(said.contains("jagawisma-admin import-mdb"), named);
        QCOMPARE(said.contains(Messages::Mesin::BukanBerkasData), !named);
    };
    {
        FormMenuUtama w;
        // A valid imported guard still cannot sign in, because the database is not one the program
        // can read.
        signIn(w, "S01", "Rhs-andi");
        QVERIFY(!unlocked(w));
        check(recorder->take());
    }
    // A record form says the same on its first lookup.
    FormDriver d(formInfo("FormPesan"));
    recorder->messages.clear();
    d.fill("M1");
    d.enter();
    // The first lookup must raise a message before it is checked.
    QVERIFY(!recorder->messages.isEmpty());
    check(recorder->take());
    // The Access file itself is left as it was.
    QCOMPARE(readAll(fixture.path()), before);
}

QTEST_MAIN(TestImportMdb)
#include "tst_importmdb.moc"
