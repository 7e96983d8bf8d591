// Where `jagawisma-admin init` creates the database, and that it writes only that file.
#include "support/adminrun.h"
#include "support/rawprocess.h"

#include "data/password.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <grp.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A copy of the admin tool in the folder, so that the folder is "beside the program".
QByteArray placeAdmin(const QByteArray& folder) {
    // The program is copied rather than linked, so its own real path lies inside folder; callers
    // add a link themselves where a case needs one. Mode 0755 makes the copy executable.
    const QByteArray copy = folder + "/jagawisma-admin";
    QFile source(adminProgram());
    if (!source.open(QIODevice::ReadOnly))
        qFatal("cannot read the admin tool");
    const QByteArray program = source.readAll();
    FILE* out = std::fopen(copy.constData(), "wb");
    if (!out ||
        std::fwrite(program.constData(), 1, size_t(program.size()), out) != size_t(program.size()))
        qFatal("cannot copy the admin tool");
    std::fclose(out);
    ::chmod(copy.constData(), 0755);
    return copy;
}

bool exists(const QByteArray& path) {
    struct stat info {};
    // lstat checks the name itself, so a symbolic link counts as existing even when its target
    // does not.
    return ::lstat(path.constData(), &info) == 0;
}

// The guard codes stored in the file, read with SQLite's own path handling (bytes).
QStringList guardCodes(const QByteArray& path) {
    QStringList codes;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "codes");
        // A URI filename: the path is percent-encoded except for '/', so any bytes reach SQLite
        // unchanged, and mode=ro keeps this check from creating the file. A file that fails to
        // open gives an empty list.
        db.setDatabaseName("file:" + QString::fromLatin1(path.toPercentEncoding("/")) + "?mode=ro");
        db.setConnectOptions("QSQLITE_OPEN_URI");
        if (db.open()) {
            QSqlQuery q(db);
            q.exec("SELECT KodeSatpam FROM TBL_SATPAM ORDER BY KodeSatpam");
            while (q.next())
                codes << q.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase("codes");
    return codes;
}

mode_t modeOf(const QByteArray& path) {
    struct stat info {};
    // Keeps the setuid, setgid and sticky bits along with the permissions; 0 when stat fails.
    return ::stat(path.constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// The C locale gives the tool's Indonesian texts (see language_data), which the messages expected
// in this file rely on.
const QList<QByteArray> Indonesian{"LC_ALL=C.UTF-8"};

} // namespace

class TestAdminInit : public QObject {
    Q_OBJECT

private slots:
    void writesOnlyTheFileItCreated();
    void besideTheRealProgram_data();
    void besideTheRealProgram();
    void dbTakesAnyBytes();
    void followsOnlyThePackageLink_data();
    void followsOnlyThePackageLink();
    void sharedFolderGivesGroupAccess_data();
    void sharedFolderGivesGroupAccess();
};

// Another user who may write to the folder swaps the new file for a link to a file of the
// administrator's the moment it appears; init must never write through that link.
void TestAdminInit::writesOnlyTheFileItCreated() {
    QTemporaryDir victimDir;
    const QByteArray victim = QFile::encodeName(victimDir.filePath("root-owned.db"));
    QVERIFY(QFile(victimDir.filePath("root-owned.db")).open(QIODevice::WriteOnly));
    // The swap races the tool, so the case is repeated twenty times to give the tool many chances
    // to write through the link.
    for (int attempt = 0; attempt < 20; ++attempt) {
        QTemporaryDir dir;
        const QByteArray folder = QFile::encodeName(dir.path());
        const QByteArray path = folder + "/DBJgws.mdb";
        const QByteArray bait = folder + "/bait";
        // The link to the victim is made before the tool starts, so the swap needs only a single
        // rename.
        QCOMPARE(::symlink(victim.constData(), bait.constData()), 0);
        const int watch = ::inotify_init1(IN_CLOEXEC);
        QVERIFY(watch >= 0);
        QVERIFY(::inotify_add_watch(watch, folder.constData(), IN_CREATE) >= 0);

        QProcess process;
        process.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        process.start(adminProgram(), {"init", "--db", dir.filePath("DBJgws.mdb")});
        // alignas lets the buffer be read as inotify_event records without misaligned access.
        alignas(inotify_event) char buffer[4096];
        bool swapped = false;
        while (!swapped) {
            const ssize_t n = ::read(watch, buffer, sizeof buffer);
            QVERIFY(n > 0);
            // Events vary in length: each is the fixed header followed by len bytes of name, so p
            // advances by both.
            for (char* p = buffer; p < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(p);
                // len is 0 when an event carries no name; only the creation of DBJgws.mdb triggers
                // the swap.
                if (event->len && qstrcmp(event->name, "DBJgws.mdb") == 0)
                    swapped = ::rename(bait.constData(), path.constData()) == 0;
                p += sizeof(inotify_event) + event->len;
            }
        }
        ::close(watch);
        QVERIFY(process.waitForFinished(30000));
        // The victim file is still empty, so nothing was written through the link.
        QCOMPARE(QFileInfo(victimDir.filePath("root-owned.db")).size(), 0);
        // What the other user left there is left as it is.
        QVERIFY(QFileInfo(dir.filePath("DBJgws.mdb")).isSymLink());
    }
}

void TestAdminInit::besideTheRealProgram_data() {
    QTest::addColumn<QByteArray>("folderName");
    QTest::addColumn<bool>("throughLink"); // started by a link from elsewhere
    // folderName is the name of the folder the program is copied into; the two "not UTF-8" rows
    // use bytes that are not valid UTF-8, and throughLink starts the program through a link placed
    // in another folder.
    QTest::newRow("plain name") << QByteArray("werkzeug") << false;
    QTest::newRow("not UTF-8") << QByteArray("alat-\xff\xfe-\xc3") << false;
    QTest::newRow("not UTF-8, started by a link") << QByteArray("alat-\xff\xfe-\xc3") << true;
}

// Without --db, init and add-guard use DBJgws.mdb beside the program, by its real path,
// whatever the working directory and whatever name the folder has.
void TestAdminInit::besideTheRealProgram() {
    QFETCH(QByteArray, folderName);
    QFETCH(bool, throughLink);
    QTemporaryDir root, elsewhere;
    const QByteArray folder = QFile::encodeName(root.path()) + '/' + folderName;
    QCOMPARE(::mkdir(folder.constData(), 0755), 0);
    QByteArray program = placeAdmin(folder);
    if (throughLink) {
        const QByteArray link = QFile::encodeName(root.path()) + "/admin-link";
        QCOMPARE(::symlink(program.constData(), link.constData()), 0);
        program = link;
    }
    const QByteArray cwd = QFile::encodeName(elsewhere.path());

    // The working directory is a different folder, so only the program's real location can lead to
    // the database.
    const RawRun init = runRaw({program, "init"}, cwd, {}, Indonesian);
    QVERIFY2(init.status == 0, init.err.constData());
    const QByteArray database = folder + "/DBJgws.mdb";
    QVERIFY(exists(database));
    QVERIFY(!exists(cwd + "/DBJgws.mdb"));
    // root holds the link in the linked row, so this shows that the link was resolved to the real
    // program.
    QVERIFY(!exists(QFile::encodeName(root.path()) + "/DBJgws.mdb"));

    // Without --db, add-guard must find the same file that init created.
    const RawRun add =
        runRaw({program, "add-guard", "--code", "S01", "--name", "Budi", "--level", "ADMIN"}, cwd,
               "rahasia\n", Indonesian);
    QVERIFY2(add.status == 0, add.err.constData());
    QCOMPARE(guardCodes(database), QStringList{"S01"});
}

// --db takes the path's bytes as they are, for init and for add-guard.
void TestAdminInit::dbTakesAnyBytes() {
    QTemporaryDir root;
    const QByteArray folder = QFile::encodeName(root.path()) + "/data-\xff\xfe";
    QCOMPARE(::mkdir(folder.constData(), 0755), 0);
    const QByteArray database = folder + "/basis-\xe9.mdb";
    const QByteArray program = QFile::encodeName(adminProgram());
    // The working directory is "/", so the database is found only through the bytes of --db.
    const RawRun init = runRaw({program, "init", "--db", database}, "/", {}, Indonesian);
    QVERIFY2(init.status == 0, init.err.constData());
    QVERIFY(exists(database));
    const RawRun add = runRaw({program, "add-guard", "--code", "S07", "--name", "Ani", "--level",
                               "USER", "--db", database},
                              "/", "kunci\n", Indonesian);
    QVERIFY2(add.status == 0, add.err.constData());
    QCOMPARE(guardCodes(database), QStringList{"S07"});
}

void TestAdminInit::followsOnlyThePackageLink_data() {
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<bool>("follows");
    // The link is followed only when the folder is writable by its owner alone; group or world
    // write access makes init refuse with status 1 and leave the target uncreated.
    QTest::newRow("folder only root may change") << 0755 << true;
    QTest::newRow("folder the group may change") << 0775 << false;
    QTest::newRow("folder anyone may change") << 0777 << false;
}

// The package puts DBJgws.mdb beside the program as a link to the real file; init without
// --db creates the file the link names, but only when nobody but root could have made the
// link. The link itself stays a link.
void TestAdminInit::followsOnlyThePackageLink() {
    QFETCH(int, folderMode);
    QFETCH(bool, follows);
    // The folder must belong to root for the link to count, so the case needs root.
    if (::geteuid() != 0)
        QSKIP("the package's folder belongs to root; this case runs as root");
    QTemporaryDir programDir, dataDir;
    const QByteArray folder = QFile::encodeName(programDir.path());
    const QByteArray program = placeAdmin(folder);
    const QByteArray target = QFile::encodeName(dataDir.path()) + "/DBJgws.mdb";
    const QByteArray link = folder + "/DBJgws.mdb";
    QCOMPARE(::symlink(target.constData(), link.constData()), 0);
    QCOMPARE(::chmod(folder.constData(), mode_t(folderMode)), 0);

    const RawRun init = runRaw({program, "init"}, "/", {}, Indonesian);
    QCOMPARE(init.status, follows ? 0 : 1);
    QCOMPARE(exists(target), follows);
    struct stat info {};
    QCOMPARE(::lstat(link.constData(), &info), 0);
    QVERIFY(S_ISLNK(info.st_mode));
    if (follows) {
        // The message names the link's target, not the link, and the new file's guard table is
        // empty.
        QCOMPARE(init.out, target + " dibuat\n");
        QCOMPARE(guardCodes(target), QStringList{});
        // A second init finds the file and leaves it.
        const RawRun again = runRaw({program, "init"}, "/", {}, Indonesian);
        QCOMPARE(again.status, 1);
        QVERIFY2(again.err.contains("sudah ada"), again.err.constData());
    }
}

// The new file gets group read and write (0660) only when the folder is setgid and belongs to the
// group jagawisma; in every other row it stays 0600.
void TestAdminInit::sharedFolderGivesGroupAccess_data() {
    QTest::addColumn<bool>("setgid");
    QTest::addColumn<bool>("jagawismaGroup");
    QTest::addColumn<int>("mode");
    QTest::newRow("plain folder") << false << false << 0600;
    QTest::newRow("setgid folder of another group") << true << false << 0600;
    QTest::newRow("folder of the group, not setgid") << false << true << 0600;
    QTest::newRow("setgid folder of the group") << true << true << 0660;
}

void TestAdminInit::sharedFolderGivesGroupAccess() {
    QFETCH(bool, setgid);
    QFETCH(bool, jagawismaGroup);
    QFETCH(int, mode);
    // getgrnam returns null when the group does not exist; the skip makes sure shared is
    // dereferenced below only when the group exists and the test runs as root.
    const group* shared = ::getgrnam("jagawisma");
    if (jagawismaGroup && (!shared || ::geteuid() != 0))
        QSKIP("needs the group jagawisma (the package adds it) and root");
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path());
    const gid_t gid = jagawismaGroup ? shared->gr_gid : ::getegid();
    // uid_t(-1) leaves the owner as it is and changes only the group.
    QCOMPARE(::chown(folder.constData(), uid_t(-1), gid), 0);
    // 02770 adds the setgid bit to an otherwise group-shared folder.
    QCOMPARE(::chmod(folder.constData(), setgid ? 02770 : 0770), 0);
    const QByteArray database = folder + "/DBJgws.mdb";
    const RawRun init =
        runRaw({QFile::encodeName(adminProgram()), "init", "--db", database}, "/", {}, Indonesian);
    QVERIFY2(init.status == 0, init.err.constData());
    QCOMPARE(int(modeOf(database)), mode);
    struct stat info {};
    QCOMPARE(::stat(database.constData(), &info), 0);
    // In every row the new file must carry the group the folder was given.
    QCOMPARE(info.st_gid, gid);
}

QTEST_GUILESS_MAIN(TestAdminInit)
#include "tst_admininit.moc"
