// The Debian package, made with cpack from this build and checked without installing it:
// its files, its control data and scripts, the desktop entry, lintian, and the program
// started from the unpacked tree against a database made by the unpacked admin tool.
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QtTest>

#include <sys/stat.h>

namespace {

// status is the exit code, or -1 when the program timed out or did not exit normally.
struct Result {
    int status;
    QByteArray out, err;
};

Result run(const QString& program, const QStringList& args, const QByteArray& input = {},
           const QString& workingDirectory = {}, int timeoutMs = 240000) {
    // Input is written and the write channel closed before waiting, so a program that reads stdin
    // gets its data and then end-of-file instead of blocking.
    QProcess process;
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    process.start(program, args);
    process.write(input);
    process.closeWriteChannel();
    // On a timeout, the process is killed and reaped before returning, so the QProcess is not
    // destroyed while its child still runs. A program that fails to start also ends here, with -1.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return {-1, process.readAllStandardOutput(), process.readAllStandardError()};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

} // namespace

// initTestCase builds the .deb only once; every other slot reads m_deb, m_root or m_listing, so
// they all depend on it having run first.
class TestPackage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void files_data();
    void files();
    void shipsNothingElse();
    void controlData_data();
    void controlData();
    void scriptsLeaveTheDatabase();
    void desktopEntry();
    void lintianFindsNoError();
    void programStartsFromUnpackedTree();

private:
    // This temporary folder holds cpack's output, the unpacked tree and the extracted control
    // files; they are removed when the test object is destroyed.
    QTemporaryDir m_work;
    QString m_deb;
    QString m_root;                   // the package unpacked
    // Directories are left out of the listing; paths start with "/" once the leading "." is
    // removed.
    QMap<QString, QString> m_listing; // path -> "mode owner" or "-> target" for a link
};

void TestPackage::initTestCase() {
    QVERIFY(m_work.isValid());
    // The build tree is taken as the parent of the folder named in JAGAWISMA_BIN_DIR, where
    // CPackConfig.cmake is expected.
    const QString build = qEnvironmentVariable("JAGAWISMA_BIN_DIR") + "/..";
    const Result made = run("cpack", {"-G", "DEB", "--config", build + "/CPackConfig.cmake", "-B",
                                      m_work.filePath("out")});
    QVERIFY2(made.status == 0, (made.out + made.err).constData());
    const QStringList debs = QDir(m_work.filePath("out")).entryList({"*.deb"}, QDir::Files);
    // Exactly one .deb is required, so m_deb is unambiguous.
    QCOMPARE(debs.size(), 1);
    m_deb = m_work.filePath("out/" + debs.first());

    const Result listing = run("dpkg-deb", {"--contents", m_deb});
    QCOMPARE(listing.status, 0);
    // "-rwxr-xr-x root/root 12345 2024-06-03 08:00 ./usr/lib/jagawisma/jagawisma"
    for (const QByteArray& line : listing.out.split('\n')) {
        // simplified() merges the runs of spaces that align the listing's columns. The fields are
        // mode, owner, size, date, time and path, and for a link also "->" and the target, which
        // is field 7.
        const QList<QByteArray> fields = line.simplified().split(' ');
        // This skips lines with fewer than six fields, such as the empty line after the last
        // newline, and lines for directories (mode starting with 'd').
        if (fields.size() < 6 || fields[0].startsWith('d'))
            continue;
        // mid(1) drops the leading dot, so "./usr/lib/jagawisma/jagawisma" becomes
        // "/usr/lib/jagawisma/jagawisma", the form used in files_data.
        const QString path = QString::fromUtf8(fields[5]).mid(1);
        m_listing[path] = fields[0].startsWith('l')
                              ? "-> " + QString::fromUtf8(fields.value(7))
                              : QString::fromUtf8(fields[0] + ' ' + fields[1]);
    }
    m_root = m_work.filePath("root");
    // The package is unpacked without installing it; the tests that read files or run programs
    // work under m_root.
    QCOMPARE(run("dpkg-deb", {"-x", m_deb, m_root}).status, 0);
}

void TestPackage::files_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("entry");
    QTest::newRow("program") << "/usr/lib/jagawisma/jagawisma"
                             << "-rwxr-xr-x root/root";
    QTest::newRow("admin tool") << "/usr/lib/jagawisma/jagawisma-admin"
                                << "-rwxr-xr-x root/root";
    QTest::newRow("database link") << "/usr/lib/jagawisma/DBJgws.mdb"
                                   << "-> /var/lib/jagawisma/DBJgws.mdb";
    QTest::newRow("admin tool on the PATH") << "/usr/bin/jagawisma-admin"
                                            << "-> ../lib/jagawisma/jagawisma-admin";
    QTest::newRow("program on the PATH") << "/usr/bin/jagawisma"
                                         << "-> ../lib/jagawisma/jagawisma";
    QTest::newRow("desktop entry") << "/usr/share/applications/jagawisma.desktop"
                                   << "-rw-r--r-- root/root";
    QTest::newRow("icon") << "/usr/share/icons/hicolor/64x64/apps/jagawisma.png"
                          << "-rw-r--r-- root/root";
    QTest::newRow("copyright") << "/usr/share/doc/jagawisma/copyright"
                               << "-rw-r--r-- root/root";
    QTest::newRow("changelog") << "/usr/share/doc/jagawisma/changelog.gz"
                               << "-rw-r--r-- root/root";
}

void TestPackage::files() {
    QFETCH(QString, path);
    QFETCH(QString, entry);
    // When the path is missing, the failure message lists every path that was found.
    QVERIFY2(m_listing.contains(path), qPrintable(QStringList(m_listing.keys()).join('\n')));
    QCOMPARE(m_listing.value(path), entry);
}

// In particular no database: installing must never put a file where the site's data is.
void TestPackage::shipsNothingElse() {
    QStringList listed = m_listing.keys();
    listed.sort();
    QStringList expected{"/usr/bin/jagawisma",
                         "/usr/bin/jagawisma-admin",
                         "/usr/lib/jagawisma/DBJgws.mdb",
                         "/usr/lib/jagawisma/jagawisma",
                         "/usr/lib/jagawisma/jagawisma-admin",
                         "/usr/share/applications/jagawisma.desktop",
                         "/usr/share/doc/jagawisma/changelog.gz",
                         "/usr/share/doc/jagawisma/copyright",
                         "/usr/share/icons/hicolor/64x64/apps/jagawisma.png"};
    // The comparison uses the whole sorted list, so any extra file, including a database, makes it
    // fail.
    QCOMPARE(listed, expected);
    // The icon is the program's emblem on a clear background.
    const QImage icon(m_root + "/usr/share/icons/hicolor/64x64/apps/jagawisma.png");
    QCOMPARE(icon.size(), QSize(64, 64));
    QVERIFY(icon.hasAlphaChannel());
    // The corner pixel must be fully transparent and the centre fully opaque.
    QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(icon.pixel(32, 32)), 255);
}

void TestPackage::controlData_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("contains");
    QTest::newRow("Package") << "Package" << QStringList{"jagawisma"};
    QTest::newRow("Section") << "Section" << QStringList{"misc"};
    // Computed from the binaries, and what they load at run time.
    QTest::newRow("Depends") << "Depends"
                             << QStringList{
                                    "libqt6widgets6",    "libqt6sql6 ",     "libsodium23", "libc6",
                                    "libqt6sql6-sqlite", "qt6-qpa-plugins", "adduser"};
}

void TestPackage::controlData() {
    QFETCH(QString, field);
    QFETCH(QStringList, contains);
    const Result value = run("dpkg-deb", {"--field", m_deb, field});
    QCOMPARE(value.status, 0);
    // A space is appended so that a package name at the very end of the field is still followed by
    // a space for the match.
    const QString text = QString::fromUtf8(value.out).trimmed() + ' ';
    for (const QString& part : contains)
        QVERIFY2(text.contains(part), qPrintable(field + ": " + text));
}

// The scripts make the group and the folder; none of them writes or removes the database.
void TestPackage::scriptsLeaveTheDatabase() {
    const QString control = m_work.filePath("control");
    QCOMPARE(run("dpkg-deb", {"--control", m_deb, control}).status, 0);
    // With name filters, entryList returns only the scripts that exist, so the package must have
    // postinst and none of the other three.
    QStringList scripts = QDir(control).entryList({"preinst", "postinst", "prerm", "postrm"});
    QCOMPARE(scripts, QStringList{"postinst"});
    QFile postinst(control + "/postinst");
    QVERIFY(postinst.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(postinst.readAll());
    QVERIFY(text.contains("addgroup --system"));
    // Mode 2770 sets the setgid bit on the folder, so files created in it take its group, and
    // members of that group can read and write there.
    QVERIFY(text.contains("chmod 2770 /var/lib/jagawisma"));
    QVERIFY(text.contains("root:jagawisma"));
    QVERIFY(!text.contains("DBJgws"));
    // The word boundaries match rm only as a whole word; for example, "prerm" does not match,
    // because 'e' comes right before "rm".
    QVERIFY(!text.contains(QRegularExpression("\\brm\\b")));
    QVERIFY(QFileInfo(control + "/postinst").isExecutable());
    // sh -n parses the script without running it, so this checks only its syntax.
    QCOMPARE(run("sh", {"-n", control + "/postinst"}).status, 0);
}

void TestPackage::desktopEntry() {
    const QString entry = m_root + "/usr/share/applications/jagawisma.desktop";
    const Result valid = run("desktop-file-validate", {entry});
    // The validator must exit 0 and also print nothing on stdout, so output that does not fail the
    // run still fails this test.
    QVERIFY2(valid.status == 0 && valid.out.isEmpty(), (valid.out + valid.err).constData());
    // Keys of the [Desktop Entry] group, read as the format has them (QSettings would split
    // a value at its commas).
    QFile file(entry);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(lines.value(0), QByteArray("[Desktop Entry]"));
    QMap<QString, QString> desktop;
    // The split happens at the first '=', so a value may contain further '='. Lines without one,
    // such as the group header, are skipped, and a later duplicate key replaces an earlier one.
    for (const QByteArray& line : lines)
        if (const qsizetype equals = line.indexOf('='); equals > 0)
            desktop[QString::fromUtf8(line.left(equals))] = QString::fromUtf8(line.mid(equals + 1));
    QCOMPARE(desktop.value("Type"), QStringLiteral("Application"));
    QCOMPARE(desktop.value("Name"), QStringLiteral("Jagawisma"));
    QCOMPARE(desktop.value("Comment"),
             QStringLiteral("Buku tamu pos jaga, daftar satpam dan pesan keamanan"));
    QCOMPARE(desktop.value("Icon"), QStringLiteral("jagawisma"));
    QCOMPARE(desktop.value("Categories"), QStringLiteral("Office;"));
    // The program it starts is in the package, on the PATH.
    const QString exec = desktop.value("Exec");
    // Exec is joined directly to /usr/bin/, so it must be a bare program name with no arguments.
    QVERIFY(QFileInfo(m_root + "/usr/bin/" + exec).isExecutable());
}

void TestPackage::lintianFindsNoError() {
    // Besides the exit status, the output is scanned for "E:" lines, so an error that lintian
    // reports is caught by either check.
    const Result lint = run("lintian", {"--fail-on", "error", "--tag-display-limit", "0", m_deb});
    QVERIFY2(lint.status == 0, (lint.out + lint.err).constData());
    for (const QByteArray& line : lint.out.split('\n'))
        QVERIFY2(!line.startsWith("E:"), line.constData());
}

void TestPackage::programStartsFromUnpackedTree() {
    // The package's link names the machine's /var/lib/jagawisma; here the file goes beside
    // the unpacked program instead, which is where the tool puts it when there is no link.
    const QString folder = m_root + "/usr/lib/jagawisma";
    // QFile::remove deletes the link itself, not a target, so the admin tool must create the
    // database beside the unpacked program.
    QVERIFY(QFile::remove(folder + "/DBJgws.mdb"));
    QTemporaryDir elsewhere;
    const QString admin = m_root + "/usr/bin/jagawisma-admin";
    // The tool is run from another folder, so the check that follows shows that the file goes
    // beside the program rather than into the working directory.
    const Result init = run(admin, {"init"}, {}, elsewhere.path(), 30000);
    QVERIFY2(init.status == 0, init.err.constData());
    QVERIFY(QFileInfo::exists(folder + "/DBJgws.mdb"));
    const Result add =
        run(admin, {"add-guard", "--code", "S01", "--name", "Budi", "--level", "ADMIN"},
            "rahasia\n", elsewhere.path(), 30000);
    QVERIFY2(add.status == 0, add.err.constData());

    QProcess program;
    program.setWorkingDirectory(elsewhere.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the window open without a display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(env);
    program.start(m_root + "/usr/bin/jagawisma", {});
    QVERIFY(program.waitForStarted(10000));
    // Up and showing its window for a few seconds: no missing library, plugin or picture.
    QVERIFY2(!program.waitForFinished(4000), program.readAllStandardError().constData());
    QCOMPARE(program.state(), QProcess::Running);
    // terminate() asks the program to quit; its error output is then checked for phrases that
    // report a missing library, plugin, file or database problem.
    program.terminate();
    QVERIFY(program.waitForFinished(10000));
    const QByteArray errors = program.readAllStandardError();
    for (const char* fault : {"Cannot load", "not loaded", "Could not", "failed", "QSqlDatabase"})
        QVERIFY2(!errors.contains(fault), errors.constData());
}

// This creates a QCoreApplication only; the test loads an image and runs processes but needs no
// widgets.
QTEST_GUILESS_MAIN(TestPackage)
#include "tst_package.moc"
