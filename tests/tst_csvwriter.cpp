// The CSV files the program writes for people to open in a spreadsheet.
#include "data/csvwriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// Checks CsvWriter two ways: the static record call, which turns a list of values into one line of
// bytes, and a writer object that builds a file. The record tests compare exact bytes: a semicolon
// separator by default or a comma when passed, quotes around values holding the separator, a quote
// or a line break, and an apostrophe in front of a leading formula sign, tab or carriage return.
// The file tests follow open, writeRecord, then commit or cancel, and check what is on disk
// afterwards.
class TestCsvWriter : public QObject {
    Q_OBJECT

private slots:
    void recordQuotesAndGuards_data();
    void recordQuotesAndGuards();
    void commaSeparator_data();
    void commaSeparator();
    void fileAppearsOnlyOnCommit();
    void cancelLeavesOldFile();
};

void TestCsvWriter::recordQuotesAndGuards_data() {
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("plain") << QStringList{"S01", "Andi"} << QByteArray("S01;Andi\r\n");
    QTest::newRow("empty values") << QStringList{"", "x", ""} << QByteArray(";x;\r\n");
    QTest::newRow("separator") << QStringList{"a;b"} << QByteArray("\"a;b\"\r\n");
    QTest::newRow("comma is no separator") << QStringList{"a,b"} << QByteArray("a,b\r\n");
    QTest::newRow("quotes doubled")
        << QStringList{"say \"hi\""} << QByteArray("\"say \"\"hi\"\"\"\r\n");
    QTest::newRow("line breaks kept inside quotes")
        << QStringList{"one\ntwo", "three\r\nfour"}
        << QByteArray("\"one\ntwo\";\"three\r\nfour\"\r\n");
    QTest::newRow("non-ASCII as UTF-8") << QStringList{QStringLiteral("Café Łódź 日本")}
                                        << QStringLiteral("Café Łódź 日本\r\n").toUtf8();
    QTest::newRow("formula starts") << QStringList{"=1+2", "+62", "-5", "@SUM(A1)"}
                                    << QByteArray("'=1+2;'+62;'-5;'@SUM(A1)\r\n");
    QTest::newRow("tab and carriage return starts")
        << QStringList{"\tx", "\rx"} << QByteArray("'\tx;\"'\rx\"\r\n");
    QTest::newRow("formula and separator")
        << QStringList{"=A1;B1"} << QByteArray("\"'=A1;B1\"\r\n");
    QTest::newRow("signs later are left alone")
        << QStringList{"a=b", "1-2", "x@y"} << QByteArray("a=b;1-2;x@y\r\n");
}

void TestCsvWriter::recordQuotesAndGuards() {
    QFETCH(QStringList, values);
    QFETCH(QByteArray, written);
    QCOMPARE(CsvWriter::record(values), written);
}

void TestCsvWriter::commaSeparator_data() {
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("plain") << QStringList{"S01", "Andi"} << QByteArray("S01,Andi\r\n");
    QTest::newRow("comma quoted") << QStringList{"a,b", "c"} << QByteArray("\"a,b\",c\r\n");
    QTest::newRow("semicolon is no separator") << QStringList{"a;b"} << QByteArray("a;b\r\n");
    QTest::newRow("apostrophes before a formula get one more")
        << QStringList{"'=1", "''+2", "'plain"} << QByteArray("''=1,'''+2,'plain\r\n");
}

void TestCsvWriter::commaSeparator() {
    QFETCH(QStringList, values);
    QFETCH(QByteArray, written);
    QCOMPARE(CsvWriter::record(values, QLatin1Char(',')), written);
}

void TestCsvWriter::fileAppearsOnlyOnCommit() {
    QTemporaryDir dir;
    const QString path = dir.filePath("keluar.csv");
    CsvWriter csv(path);
    QVERIFY(csv.open());
    QVERIFY(csv.writeRecord({"Tabel", "Kode"}));
    QVERIFY(csv.writeRecord({"TBL_PESAN", "P1"}));
    // Records already written do not show at the target path before commit.
    QVERIFY(!QFile::exists(path));
    QVERIFY(csv.commit());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The committed file starts with the UTF-8 byte order mark, then the records as record writes
    // them.
    QCOMPARE(file.readAll(), QByteArray("\xEF\xBB\xBFTabel;Kode\r\nTBL_PESAN;P1\r\n"));
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
    // The committed file can be read and written by its owner only.
    QCOMPARE(info.st_mode & 0777, 0600u);
    // Nothing else is left in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"keluar.csv"});
}

void TestCsvWriter::cancelLeavesOldFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath("keluar.csv");
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("lama");
    old.close();
    {
        CsvWriter csv(path);
        QVERIFY(csv.open());
        QVERIFY(csv.writeRecord({"baru"}));
        // The writer is cancelled and then destroyed at the end of this block, before the old file
        // is read back.
        csv.cancel();
    }
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("lama"));
    // Cancelling leaves no other file in the folder either.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"keluar.csv"});
}

QTEST_GUILESS_MAIN(TestCsvWriter)
#include "tst_csvwriter.moc"
