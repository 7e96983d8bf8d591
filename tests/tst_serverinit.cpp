// `jagawisma-admin init --server` against a throwaway PostgreSQL cluster, the roles it makes,
// and jagawisma.ini as the tool reads it.
#include "support/adminrun.h"
#include "support/servercluster.h"

#include "data/statements.h"
#include "data/tables.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Every Session uses this one connection name, so Sessions must be used one at a time. A second
// addDatabase with the same name replaces the first.
const QString Login = QStringLiteral("Login");

// A connection as login on the scratch database, for one test function.
class Session {
public:
    Session(const ServerCluster::Scratch& scratch, const QString& login) {
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), Login);
        // When the host is a folder path, libpq connects through the Unix socket in that folder.
        // No password is set. A failed open is not reported here, so callers check db().isOpen().
        db_.setHostName(ServerCluster::socketFolder());
        db_.setDatabaseName(scratch.name);
        db_.setUserName(login);
        db_.open();
    }
    ~Session() {
        db_.close();
        // The handle is cleared before removeDatabase; Qt warns when a connection is removed while
        // a QSqlDatabase still refers to it.
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(Login);
    }
    QSqlDatabase& db() { return db_; }
    // The SQLSTATE of the statement's failure, empty when it ran.
    QString run(const QString& statement, const QStringList& values = {}) {
        QSqlQuery query(db_);
        query.prepare(statement);
        for (const QString& v : values)
            query.addBindValue(v);
        // Values bind to the ? placeholders in order. On failure the SQLSTATE is returned, or the
        // error text when the driver gives no SQLSTATE, so a failure never comes back empty. For
        // example, a refused privilege in PostgreSQL gives "42501".
        if (query.exec())
            return {};
        return query.lastError().nativeErrorCode().isEmpty() ? query.lastError().text()
                                                             : query.lastError().nativeErrorCode();
    }
    QString one(const QString& statement) {
        QSqlQuery query(db_);
        // Returns the first column of the first row, or an empty string when the statement fails
        // or finds no row. A failure and an empty result therefore look the same.
        return query.exec(statement) && query.next() ? query.value(0).toString() : QString();
    }

private:
    QSqlDatabase db_;
};

QStringList tableColumns(Session& s, const QString& table) {
    QSqlQuery query(s.db());
    query.prepare(QStringLiteral("SELECT column_name FROM information_schema.columns WHERE "
                                 "table_name = ? ORDER BY ordinal_position"));
    // PostgreSQL folds unquoted names to lower case, and information_schema holds the folded
    // names, so the table name is lowered to match.
    query.addBindValue(table.toLower());
    query.exec();
    QStringList names;
    while (query.next())
        names << query.value(0).toString();
    return names;
}

} // namespace

// Every test function shares dir, and ini files written there may be overwritten by later tests.
class TestServerInit : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // A scratch database with the schema made by the admin tool; the owner's ini in dir.
    bool prepared(ServerCluster::Scratch& scratch) {
        // prepared returns false rather than failing, so that the caller's QVERIFY reports the
        // failure. The reason is logged first, because the QVERIFY shows only the expression.
        if (!scratch.ok()) {
            qWarning("%s", qPrintable(scratch.failure));
            return false;
        }
        const QString ini = scratch.writeIni(dir.path(), ServerCluster::superuser());
        const AdminRun made = runAdmin({"init", "--server", "--ini", ini});
        if (made.status != 0)
            qWarning("%s", qPrintable(made.err));
        return made.status == 0;
    }

private slots:
    void initMakesTheSchemaOnceAndThenTouchesNothing() {
        ServerCluster::Scratch scratch;
        QVERIFY2(scratch.ok(), qPrintable(scratch.failure));
        const QString ini = scratch.writeIni(dir.path(), ServerCluster::superuser());
        const AdminRun made = runAdmin({"init", "--server", "--ini", ini});
        QCOMPARE(made.status, 0);
        // The tool's output must name the database and both roles.
        QVERIFY2(made.out.contains(scratch.name) && made.out.contains("jagawisma_pos") &&
                     made.out.contains("jagawisma_admin"),
                 qPrintable(made.out));

        {
            Session owner(scratch, ServerCluster::superuser());
            QVERIFY(owner.db().isOpen());
            // The file's columns, in the file's order, then the two hidden ones.
            for (const Tables::Facts& facts : Tables::All) {
                QStringList expected;
                for (const Tables::Column& column : facts.columns)
                    expected << QString::fromLatin1(column.name).toLower();
                expected << "urutantampil"
                         << "versibaris";
                QCOMPARE(tableColumns(owner, facts.table), expected);
                QCOMPARE(owner.one(QStringLiteral(
                                       "SELECT a.attname FROM pg_index i JOIN pg_attribute a ON "
                                       "a.attrelid = i.indrelid AND a.attnum = ANY(i.indkey) "
                                       "WHERE i.indisprimary AND i.indrelid = '%1'::regclass")
                                       .arg(QString::fromLatin1(facts.table).toLower())),
                         QString::fromLatin1(facts.key()).toLower());
            }
            QCOMPARE(owner.one("SELECT count(*) FROM TBL_JUMLAH"), QString("5"));
            // An insert through the application's own statement must succeed. Its row P1 is used
            // below to show that a second init leaves data in place.
            QCOMPARE(owner.run(QString::fromUtf8(Statements::Pesan.insert.text()),
                               {"P1", "Budi", "Gerbang ditutup", "0812", "baru"}),
                     QString());
        }

        // A second init on a schema that already exists exits with status 1 and a message, and row
        // P1 is still there afterwards.
        const AdminRun again = runAdmin({"init", "--server", "--ini", ini});
        QCOMPARE(again.status, 1);
        QVERIFY2(again.err.contains("tidak ada yang diubah"), qPrintable(again.err));
        Session owner(scratch, ServerCluster::superuser());
        QCOMPARE(owner.one("SELECT NamaPetugas FROM TBL_PESAN WHERE KodePesan = 'P1'"),
                 QString("Budi"));
    }

    void rolesLimitWhatEachMayDo_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<bool>("allowed");
        // Both roles get the same cases and the same expectations. Visitor rows and journal
        // entries can be added. Journal entries cannot be changed, deleted or emptied. Counts
        // cannot be set by hand, and tables cannot be dropped. Row names read like "jagawisma_pos:
        // insert visitor".
        for (const char* role : {"jagawisma_pos", "jagawisma_admin"}) {
            // The lambda returns the new row so that the remaining columns can be streamed on
            // after the role.
            auto row = [role](const char* what) -> QTestData& {
                return QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(role, what)))
                       << QString::fromLatin1(role);
            };
            const QStringList visitor{"T1",    "Ani",   "Jl. Mawar", "Gudang",
                                      "Kirim", "08:00", "1",         "Z1"};
            // The update and delete rows act on key T0, which the test inserts as owner before
            // logging in, so those statements have a row to act on.
            row("insert visitor") << QString::fromUtf8(Statements::Pos2.insert.text()) << visitor
                                  << true;
            row("update visitor") << QString::fromUtf8(Statements::Pos2.update.text())
                                  << QStringList{"Ana",   "Jl. Mawar", "Gudang", "Kirim",
                                                 "08:00", "1",         "Z1",     "T0"}
                                  << true;
            row("delete visitor") << QString::fromUtf8(Statements::Pos2.remove.text())
                                  << QStringList{"T0"} << true;
            row("read guards") << QString::fromUtf8(Statements::SignIn.text())
                               << QStringList{"S001"} << true;
            row("add journal entry")
                << "INSERT INTO TBL_JURNAL (Urutan, Waktu, Aksi, Hash) VALUES (?, ?, ?, ?)"
                << QStringList{"900", "2026-01-01T00:00:00.000Z", "masuk", "00"} << true;
            row("change journal entry") << "UPDATE TBL_JURNAL SET Aksi = ? WHERE Urutan = ?"
                                        << QStringList{"hapus", "1"} << false;
            row("delete journal entry")
                << "DELETE FROM TBL_JURNAL WHERE Urutan = ?" << QStringList{"1"} << false;
            row("empty journal") << "TRUNCATE TBL_JURNAL" << QStringList{} << false;
            row("set a count") << "UPDATE TBL_JUMLAH SET JumlahBaris = ?" << QStringList{"7"}
                               << false;
            row("drop a table") << "DROP TABLE TBL_POS3" << QStringList{} << false;
            // Setting a row version by hand is allowed, unlike setting a count.
            row("set a row version") << "UPDATE TBL_POS2 SET VersiBaris = ? WHERE KodePos = ?"
                                     << QStringList{"1", "T0"} << true;
        }
    }

    void rolesLimitWhatEachMayDo() {
        QFETCH(QString, role);
        QFETCH(QString, statement);
        QFETCH(QStringList, values);
        QFETCH(bool, allowed);
        ServerCluster::Scratch scratch;
        QVERIFY(prepared(scratch));
        // asOwner returns an empty string when every statement ran. It seeds visitor T0 and
        // journal entry 1 for the statements to act on.
        QCOMPARE(scratch.asOwner({"INSERT INTO TBL_POS2 (KodePos, NamaTamu) VALUES ('T0', 'x')",
                                  "INSERT INTO TBL_JURNAL (Urutan, Waktu, Aksi, Hash) VALUES "
                                  "(1, '2026-01-01T00:00:00.000Z', 'masuk', '00')"}),
                 QString());
        // Each role is tested through its own login, which addLogin creates with that role.
        const QString login = role == "jagawisma_pos" ? "pos_uji" : "admin_uji";
        QCOMPARE(scratch.addLogin(login, role), QString());
        Session session(scratch, login);
        QVERIFY2(session.db().isOpen(), qPrintable(session.db().lastError().text()));
        // Any failure at all counts as refusal for a disallowed statement; the exact SQLSTATE is
        // not checked.
        const QString failed = session.run(statement, values);
        if (allowed)
            QCOMPARE(failed, QString());
        else
            QVERIFY2(!failed.isEmpty(), "the statement ran");
    }

    // The test never writes TBL_JUMLAH or VersiBaris, so any change to them must come from the
    // server as rows are saved.
    void countsAndVersionsAreKeptByTheServer() {
        ServerCluster::Scratch scratch;
        QVERIFY(prepared(scratch));
        QCOMPARE(scratch.addLogin("pos_uji", "jagawisma_pos"), QString());
        Session post(scratch, "pos_uji");
        const auto count = [&post] {
            return post.one("SELECT JumlahBaris FROM TBL_JUMLAH WHERE NamaTabel = 'TBL_PETUGAS'");
        };
        const QString insert = QString::fromUtf8(Statements::Petugas.insert.text());
        for (const char* key : {"A1", "A2", "A3"})
            QCOMPARE(post.run(insert, {key, "Tamu", "Jl", "Kantor", "Rapat", "09:00", "2", "Z"}),
                     QString());
        // Three inserts bring the count for TBL_PETUGAS to 3, and deleting A2 brings it back to 2.
        QCOMPARE(count(), QString("3"));
        QCOMPARE(post.run(QString::fromUtf8(Statements::Petugas.remove.text()), {"A2"}), QString());
        QCOMPARE(count(), QString("2"));
        QCOMPARE(post.one("SELECT VersiBaris FROM TBL_PETUGAS WHERE KodePos = 'A1'"), QString("1"));
        for (int i = 0; i < 2; ++i)
            QCOMPARE(post.run(QString::fromUtf8(Statements::Petugas.update.text()),
                              {"Tamu lain", "Jl", "Kantor", "Rapat", "09:00", "2", "Z", "A1"}),
                     QString());
        // A new row starts at version 1, and each of the two updates adds one, giving 3. After A2
        // is deleted, the display order follows insertion: A1, then A3.
        QCOMPARE(post.one("SELECT VersiBaris FROM TBL_PETUGAS WHERE KodePos = 'A1'"), QString("3"));
        // The order the grid shows follows the order of saving.
        QCOMPARE(post.one("SELECT string_agg(KodePos, ',' ORDER BY UrutanTampil) FROM TBL_PETUGAS"),
                 QString("A1,A3"));
    }

    void iniIsRefusedWithItsReason_data() {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("reason");
        // base is a valid ini. Each row adds one fault and gives the part of the tool's message
        // that must name it.
        const QString base = "[database]\ndriver=postgresql\nhost=/tmp\ndbname=jgws\n";
        QTest::newRow("password in the file") << base + "password=rahasia\n"
                                              << "kata sandi tidak boleh ditulis";
        // The capitalised key is refused as well, with a message that mentions ~/.pgpass.
        QTest::newRow("password in capitals") << base + "Password=rahasia\n"
                                              << "~/.pgpass";
        QTest::newRow("unknown driver") << "[database]\ndriver=mysql\ndbname=x\n"
                                        << "driver=mysql tidak dikenal";
        QTest::newRow("no database name") << "[database]\ndriver=postgresql\nhost=/tmp\n"
                                          << "dbname belum diisi";
        QTest::newRow("port not a number") << base + "port=lima\n"
                                           << "port=lima bukan nomor port";
        QTest::newRow("port out of range") << base + "port=70000\n"
                                           << "port=70000";
        QTest::newRow("unknown key") << base + "hots=db.lokal\n"
                                     << "hots tidak dikenal";
        QTest::newRow("unknown sslmode") << base + "sslmode=always\n"
                                         << "sslmode=always tidak dikenal";
        QTest::newRow("no server named") << "[database]\ndriver=sqlite\n"
                                         << "tidak menyebut server";
    }

    void iniIsRefusedWithItsReason() {
        QFETCH(QString, content);
        QFETCH(QString, reason);
        const QString ini = dir.filePath("salah.ini");
        QFile file(ini);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content.toUtf8());
        file.close();
        const AdminRun run = runAdmin({"init", "--server", "--ini", ini});
        // Every bad ini must end with status 1 and its reason on standard error.
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains(reason), qPrintable(run.err));
    }

    void aServerThatCannotBeReachedIsSaidSoQuickly_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no such database") << "database"
                                          << "tidak_ada_db";
        QTest::newRow("no server in the folder") << "socket"
                                                 << "galat 08001";
        QTest::newRow("login refused") << "login"
                                       << "no password supplied";
        QTest::newRow("address that never answers") << "address"
                                                    << "galat 08001";
    }

    // Four ways of pointing at a server that cannot be used. Each must fail with status 1, the
    // connect message and its specific cause, all within 4 seconds.
    void aServerThatCannotBeReachedIsSaidSoQuickly() {
        QFETCH(QString, what);
        QFETCH(QString, expected);
        QString why;
        // An empty result means no test cluster is available, and why holds the reason.
        const QString socket = ServerCluster::socketFolder(&why);
        QVERIFY2(!socket.isEmpty(), qPrintable(why));
        QString host = socket, database = "postgres", user = ServerCluster::superuser();
        // Each case changes one setting from a working connection. The socket case uses the test's
        // temporary folder, where no server listens.
        if (what == "database")
            database = "tidak_ada_db";
        else if (what == "socket")
            host = dir.path();
        else if (what == "login")
            user = "tak_dikenal";
        else
            host = "10.255.255.1"; // a private address nothing answers on
        const QString ini = dir.filePath("jauh.ini");
        QFile file(ini);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QStringLiteral("[database]\ndriver=postgresql\nhost=%1\ndbname=%2\nuser=%3\n")
                       .arg(host, database, user)
                       .toUtf8());
        file.close();
        // The timer measures only the tool's run, not the writing of the ini.
        QElapsedTimer clock;
        clock.start();
        const AdminRun run = runAdmin({"init", "--server", "--ini", ini});
        const qint64 took = clock.elapsed();
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains("tidak dapat tersambung") && run.err.contains(expected),
                 qPrintable(run.err));
        // The 4000 ms limit means the tool must give up on an address that never answers rather
        // than wait out a long connect timeout.
        QVERIFY2(took < 4000, qPrintable(QString::number(took)));
    }
};

// No widgets are used here, so no GUI application is created.
QTEST_GUILESS_MAIN(TestServerInit)
#include "tst_serverinit.moc"
