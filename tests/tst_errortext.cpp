// What a guard reads when the engine fails: the action, the engine's number, and for the
// engine's common errors an Indonesian text instead of the engine's English.
#include "shell/messages.h"
#include "shell/toolkit.h"

#include <QSqlError>
#include <QtTest>

// Each case builds a QSqlError by hand from an engine text and a native code, so the mapping is
// tested without opening any database.
class TestErrorText : public QObject {
    Q_OBJECT

private slots:
    void engineText_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("expected");
        // Each row pairs an engine code and its English text with the text teksMesin must return.
        // 261 and 1032 are extended codes in the busy and read-only families and must map like 5
        // and 8.
        QTest::newRow("busy") << "5"
                              << "database is locked" << Messages::Mesin::Terkunci;
        QTest::newRow("busy, recovering") << "261"
                                          << "database is locked" << Messages::Mesin::Terkunci;
        QTest::newRow("table locked") << "6"
                                      << "database table is locked" << Messages::Mesin::Terkunci;
        QTest::newRow("read-only")
            << "8"
            << "attempt to write a readonly database" << Messages::Mesin::HanyaBaca;
        QTest::newRow("read-only, moved")
            << "1032"
            << "attempt to write a readonly database" << Messages::Mesin::HanyaBaca;
        QTest::newRow("disk full") << "13"
                                   << "database or disk is full" << Messages::Mesin::DiskPenuh;
        QTest::newRow("cannot open")
            << "14"
            << "unable to open database file" << Messages::Mesin::TidakBisaDibuka;
        QTest::newRow("not a database")
            << "26"
            << "file is not a database" << Messages::Mesin::BukanBerkasData;
        QTest::newRow("damaged") << "11"
                                 << "database disk image is malformed" << Messages::Mesin::Rusak;
        // For a taken key, the Indonesian phrase replaces the engine's words, and the table and
        // column after the colon are kept, here ": TBL_SATPAM.KodeSatpam".
        QTest::newRow("taken primary key")
            << "1555"
            << "UNIQUE constraint failed: TBL_SATPAM.KodeSatpam"
            << Messages::Mesin::KunciDipakai + QStringLiteral(": TBL_SATPAM.KodeSatpam");
        QTest::newRow("taken unique value")
            << "2067"
            << "UNIQUE constraint failed: TBL_PESAN.KodePesan"
            << Messages::Mesin::KunciDipakai + QStringLiteral(": TBL_PESAN.KodePesan");
        // Anything else keeps the engine's own words.
        QTest::newRow("no such table") << "1"
                                       << "no such table: TBL_POS2"
                                       << "no such table: TBL_POS2";
        QTest::newRow("not null") << "1299"
                                  << "NOT NULL constraint failed: TBL_POS2.KodePos"
                                  << "NOT NULL constraint failed: TBL_POS2.KodePos";
        // An empty code with a text that is not the engine's passes through unchanged.
        QTest::newRow("no number") << ""
                                   << "Password gagal diolah"
                                   << "Password gagal diolah";
    }

    void engineText() {
        QFETCH(QString, code);
        QFETCH(QString, engine);
        QFETCH(QString, expected);
        // The expected result comes from the code and the second text alone. The first text never
        // appears in it.
        const QSqlError error(QStringLiteral("Unable to execute statement"), engine,
                              QSqlError::StatementError, code);
        QCOMPARE(Toolkit::teksMesin(error), expected);
        // The number stays in the message, whatever the text.
        const QString said = Toolkit::teksGalat(Messages::GagalSimpan, error);
        // The form is "<action> (galat <code>: <text>)", with "-" for an empty code. For "busy"
        // that is GagalSimpan, then " (galat 5: ", then Terkunci, then ")".
        QCOMPARE(said, QStringLiteral("%1 (galat %2: %3)")
                           .arg(Messages::GagalSimpan, code.isEmpty() ? "-" : code, expected));
    }

    // The data layer's own explanations are written for the guard already and keep their
    // words, whatever number they carry.
    void ownExplanationKept_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        // Codes 26 and 14 would map to BukanBerkasData and TidakBisaDibuka for the engine's own
        // words. Here the text must win, so the mapping cannot go by the number alone.
        QTest::newRow("Access file") << "26"
                                     << "DBJgws.mdb adalah berkas Access (Jet), bukan basis data";
        QTest::newRow("unknown place") << "14" << "Letak program tidak diketahui";
    }

    void ownExplanationKept() {
        QFETCH(QString, code);
        QFETCH(QString, text);
        QCOMPARE(Toolkit::teksMesin(QSqlError(text, text, QSqlError::ConnectionError, code)), text);
    }

    // The texts a guard reads are Indonesian: none of them is the engine's English.
    void noEnglishLeftForCommonErrors() {
        // Every mapped code is paired with the English "database is locked". For 1555 and 2067,
        // whose mapping keeps part of the engine's text, this also requires that a text without
        // the colon-separated part leaves no English in the result.
        for (const char* code : {"5", "6", "8", "13", "14", "26", "1555", "2067"}) {
            const QSqlError error(QString(), QStringLiteral("database is locked"),
                                  QSqlError::StatementError, QString::fromLatin1(code));
            QVERIFY2(!Toolkit::teksMesin(error).contains(QLatin1String("database")), code);
        }
    }
};

QTEST_GUILESS_MAIN(TestErrorText)
#include "tst_errortext.moc"
