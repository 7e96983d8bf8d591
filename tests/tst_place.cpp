// The program reads DBJgws.mdb beside its own file, found by its real path, and no other:
// not one in the working directory, also when the folder's name is not valid UTF-8 and the
// program is started through a link from elsewhere. These tests copy the built program into
// such a folder and run it there, signing in through its dialog by a driver loaded into it.
#include "support/fixture.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const QString WrongPair = QStringLiteral("Kode Satpam atau Password Satpam Salah!");

QString binDir() {
    const QString dir = qEnvironmentVariable("JAGAWISMA_BIN_DIR");
    return dir.isEmpty() ? QCoreApplication::applicationDirPath() : dir;
}

fs::path bytesPath(const QByteArray& bytes) {
    return fs::path(std::string(bytes.constData(), size_t(bytes.size())));
}

} // namespace

class TestPlace : public QObject {
    Q_OBJECT

private slots:
    void fileBesideTheProgram_data();
    void fileBesideTheProgram();
};

void TestPlace::fileBesideTheProgram_data() {
    QTest::addColumn<QByteArray>("folder");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("besideExists");
    QTest::addColumn<QString>("told");  // the start of the one message, or empty for none
    QTest::addColumn<QString>("state"); // terbuka (signed in) or terkunci
    // Bytes that are no UTF-8 at all, and a name with the characters a file URI treats
    // specially.
    const QList<std::pair<const char*, QByteArray>> folders{
        {"not UTF-8", QByteArray("jaga\xff\xfe-wisma\xc3")},
        {"URI characters", QByteArray("jaga wisma #1 ?x=%41&y")}};
    for (const auto& [label, folder] : folders) {
        QTest::addRow("%s: a guard of the file beside the program", label)
            << folder << "P01"
            << "program" << true << QString() << "terbuka";
        QTest::addRow("%s: a guard only in the working directory", label)
            << folder << "W01"
            << "kerja" << true << WrongPair << "terkunci";
        QTest::addRow("%s: no file beside the program", label)
            << folder << "W01"
            << "kerja" << false << "Gagal memeriksa Kode Satpam (galat 14"
            << "terkunci";
    }
}

void TestPlace::fileBesideTheProgram() {
    QFETCH(QByteArray, folder);
    QFETCH(QString, code);
    QFETCH(QString, password);
    QFETCH(bool, besideExists);
    QFETCH(QString, told);
    QFETCH(QString, state);

    DatabaseFixture beside;
    QVERIFY(beside.ok());
    beside.addGuard("P01", "Penjaga Program", "USER", "program");
    DatabaseFixture working;
    QVERIFY(working.ok());
    working.addGuard("W01", "Penjaga Kerja", "USER", "kerja");

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QByteArray programDir = QFile::encodeName(root.path()) + '/' + folder;
    std::error_code failed;
    fs::create_directory(bytesPath(programDir), failed);
    QVERIFY2(!failed, failed.message().c_str());
    const fs::path program = bytesPath(programDir) / "jagawisma";
    fs::copy_file(QFile::encodeName(QDir(binDir()).filePath("jagawisma")).toStdString(), program,
                  failed);
    QVERIFY2(!failed, failed.message().c_str());
    if (besideExists) {
        fs::copy_file(QFile::encodeName(beside.path()).toStdString(),
                      bytesPath(programDir) / "DBJgws.mdb", failed);
        QVERIFY2(!failed, failed.message().c_str());
    }
    // Started through a link in another folder, from the folder of the other file.
    const QString link = QDir(root.path()).filePath(QStringLiteral("mulai-jagawisma"));
    QCOMPARE(::symlink(program.c_str(), QFile::encodeName(link).constData()), 0);

    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("LD_PRELOAD", QDir(binDir()).filePath("libjagawisma-testdriver.so"));
    environment.insert("JAGAWISMA_DRIVE_CODE", code);
    environment.insert("JAGAWISMA_DRIVE_PASSWORD", password);
    // In the sanitizer build the driver is loaded ahead of the sanitizer's runtime.
    environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") +
                                           QStringLiteral(":verify_asan_link_order=0"));
    run.setProcessEnvironment(environment);
    run.setWorkingDirectory(working.directory());
    run.start(link, {});
    QVERIFY2(run.waitForFinished(60000), qPrintable(link));
    const QByteArray errors = run.readAllStandardError();
    QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, errors.constData());
    const QStringList lines =
        QString::fromUtf8(run.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);

    QStringList expected;
    if (!told.isEmpty())
        expected << QStringLiteral("pesan ") + told;
    expected << state;
    QVERIFY2(lines.size() == expected.size(), qPrintable(lines.join(u'|')));
    for (qsizetype i = 0; i < lines.size(); ++i)
        QVERIFY2(lines[i].startsWith(expected[i]), qPrintable(lines.join(u'|')));
    // The file in the working directory is left alone, and none is made beside the program.
    QCOMPARE(fs::exists(bytesPath(programDir) / "DBJgws.mdb"), besideExists);
    QCOMPARE(working.rows(QStringLiteral("TBL_SATPAM")).size(), 1);
}

QTEST_MAIN(TestPlace)
#include "tst_place.moc"
