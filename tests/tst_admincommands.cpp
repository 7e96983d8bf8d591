// The admin tool's command line: values, wrong uses, help and its two languages.
#include "support/adminrun.h"
#include "support/fixture.h"

#include "data/password.h"

#include <QFile>
#include <QXmlStreamReader>
#include <QtTest>

class TestAdminCommands : public QObject {
    Q_OBJECT

private slots:
    void valueInValuePosition_data();
    void valueInValuePosition();
    void wrongUse_data();
    void wrongUse();
    void commandHelpListsOptions_data();
    void commandHelpListsOptions();
    void overviewListsEveryCommand();
    void language_data();
    void language();
    void everyTextHasEnglish();
};

// The command name that each valueInValuePosition row is put behind.
const QStringList GuardStart{"add-guard"};

// Each row puts an option name or a help flag where a value belongs; the parser must take the word
// after --code, --name or --level as that option's value. stored lists code, name and level, which
// are columns 0, 1 and 3 of TBL_SATPAM.
void TestAdminCommands::valueInValuePosition_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("stored"); // code, name, level
    QTest::newRow("code -h") << QStringList{"--code", "-h", "--name", "Budi", "--level", "USER"}
                             << QStringList{"-h", "Budi", "USER"};
    QTest::newRow("code --help") << QStringList{"--code", "--help",  "--name",
                                                "Budi",   "--level", "USER"}
                                 << QStringList{"--help", "Budi", "USER"};
    // --name takes "--db" as its value even though --db is a real option; the real --db is
    // appended after the row, so the fixture's file is still used.
    QTest::newRow("name is an option name")
        << QStringList{"--name", "--db", "--code", "S1", "--level", "USER"}
        << QStringList{"S1", "--db", "USER"};
    QTest::newRow("level --level")
        << QStringList{"--code", "S2", "--name", "Ani", "--level", "--level"}
        << QStringList{"S2", "Ani", "--level"};
    // In the "--option=value" form the value follows the '=': a leading '-' ("-x") and an inner
    // space ("Ani Lestari") both pass through unchanged.
    QTest::newRow("with equals") << QStringList{"--code=-x", "--name=Ani Lestari", "--level=ADMIN"}
                                 << QStringList{"-x", "Ani Lestari", "ADMIN"};
}

void TestAdminCommands::valueInValuePosition() {
    QFETCH(QStringList, args);
    QFETCH(QStringList, stored);
    DatabaseFixture fixture;
    // The arguments are the command, the row's words and then --db; the password "pw" comes on
    // standard input and is checked at the end.
    const AdminRun run = runAdmin(GuardStart + args + QStringList{"--db", fixture.path()}, "pw\n");
    QVERIFY2(run.status == 0, qPrintable(run.err));
    const QList<QStringList> rows = fixture.rows("TBL_SATPAM");
    QCOMPARE(rows.size(), 1);
    // Column 2 is left out of the comparison because it holds the password's hash, which
    // Password::check tests below.
    QCOMPARE((QStringList{rows[0][0], rows[0][1], rows[0][3]}), stored);
    QVERIFY(Password::check(rows[0][2], "pw"));
}

// error must be the whole first line after the "jagawisma-admin: " prefix that wrongUse adds;
// usage need only begin the second line, so the text after it is not pinned here.
void TestAdminCommands::wrongUse_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("usage");
    const QString guardUsage = "Pemakaian: jagawisma-admin add-guard --code KODE --name NAMA "
                               "--level LEVEL [--db BERKAS]";
    const QString overview = "Pemakaian: jagawisma-admin PERINTAH";
    // "--code" is the last word, so nothing is left to serve as its value.
    QTest::newRow("value missing at the end")
        << QStringList{"add-guard", "--name", "B", "--level", "USER", "--code"}
        << "opsi --code memerlukan nilai" << guardUsage;
    QTest::newRow("option twice") << QStringList{"add-guard", "--code", "A",       "--code", "B",
                                                 "--name",    "N",      "--level", "U"}
                                  << "opsi --code diberikan dua kali" << guardUsage;
    QTest::newRow("required missing") << QStringList{"add-guard", "--code", "A", "--name", "N"}
                                      << "opsi --level wajib diberikan" << guardUsage;
    // "lagi" is a plain word in a command that takes no positional arguments.
    QTest::newRow("stray argument")
        << QStringList{"add-guard", "lagi", "--code", "A", "--name", "N", "--level", "U"}
        << "argumen tidak dikenal: lagi" << guardUsage;
    QTest::newRow("unknown option")
        << QStringList{"add-guard", "--force"} << "opsi tidak dikenal: --force" << guardUsage;
    // The same missing-value message for init's own --db, followed by init's usage line.
    QTest::newRow("init db without value")
        << QStringList{"init", "--db"} << "opsi --db memerlukan nilai"
        << "Pemakaian: jagawisma-admin init [--db BERKAS]";
    // The commands with positional arguments, two values or checks of their own.
    const QString upgradeUsage = "Pemakaian: jagawisma-admin upgrade [--db BERKAS]";
    const QString importUsage =
        "Pemakaian: jagawisma-admin import-mdb BERKAS.mdb [--db BERKAS] [--merge]";
    const QString verifyUsage =
        "Pemakaian: jagawisma-admin verify [--db BERKAS] [--head URUTAN HASH]";
    const QString logUsage = "Pemakaian: jagawisma-admin log [--table TABEL] [--from TTTT-BB-HH] "
                             "[--to TTTT-BB-HH] [--guard KODE] [--db BERKAS]";
    const QString checkUsage = "Pemakaian: jagawisma-admin check [--db BERKAS]";
    const QString backupUsage = "Pemakaian: jagawisma-admin backup [--db BERKAS] TUJUAN";
    const QString restoreUsage = "Pemakaian: jagawisma-admin restore SUMBER [--db BERKAS] [--yes]";
    const QString reportUsage = "Pemakaian: jagawisma-admin report --post 1|2|3|pesan --date "
                                "TTTT-BB-HH --out BERKAS.pdf [--db BERKAS]";
    const QString exportUsage = "Pemakaian: jagawisma-admin export --table TABEL [--date "
                                "TTTT-BB-HH] [--separator ';'|','] --out BERKAS.csv [--db BERKAS]";
    QTest::newRow("upgrade unknown option")
        << QStringList{"upgrade", "--force"} << "opsi tidak dikenal: --force" << upgradeUsage;
    QTest::newRow("upgrade stray argument")
        << QStringList{"upgrade", "lagi"} << "argumen tidak dikenal: lagi" << upgradeUsage;
    // import-mdb takes exactly one positional file: --merge alone leaves it missing, a second file
    // is reported as an unknown argument, and --merge is a flag that refuses a value given with
    // '='.
    QTest::newRow("import-mdb file missing") << QStringList{"import-mdb", "--merge"}
                                             << "argumen BERKAS.mdb wajib diberikan" << importUsage;
    QTest::newRow("import-mdb two files") << QStringList{"import-mdb", "a.mdb", "b.mdb"}
                                          << "argumen tidak dikenal: b.mdb" << importUsage;
    QTest::newRow("import-mdb unknown option") << QStringList{"import-mdb", "a.mdb", "--replace"}
                                               << "opsi tidak dikenal: --replace" << importUsage;
    QTest::newRow("import-mdb flag with a value")
        << QStringList{"import-mdb", "a.mdb", "--merge=ya"} << "opsi --merge tidak menerima nilai"
        << importUsage;
    // --head needs two words; with only one, the error names both placeholders.
    QTest::newRow("verify head one value")
        << QStringList{"verify", "--head", "3"} << "opsi --head memerlukan 2 nilai: URUTAN HASH"
        << verifyUsage;
    // "xyz" is neither 20 nor 64 hexadecimal digits, so the pair is refused as a whole.
    QTest::newRow("verify head not a head")
        << QStringList{"verify", "--head", "3", "xyz"}
        << "--head memerlukan nomor urut dan 20 atau 64 digit heksadesimal, seperti dicetak verify"
        << verifyUsage;
    // Twenty valid hex digits are not enough: sequence 0 is refused as well, so the sequence must
    // be at least 1.
    QTest::newRow("verify head sequence zero")
        << QStringList{"verify", "--head", "0", QString(20, 'a')}
        << "--head memerlukan nomor urut dan 20 atau 64 digit heksadesimal, seperti dicetak verify"
        << verifyUsage;
    QTest::newRow("verify unknown option")
        << QStringList{"verify", "--tail"} << "opsi tidak dikenal: --tail" << verifyUsage;
    QTest::newRow("log unknown option")
        << QStringList{"log", "--user", "S01"} << "opsi tidak dikenal: --user" << logUsage;
    // A day-first date is refused; only year-month-day is accepted.
    QTest::newRow("log day first")
        << QStringList{"log", "--from", "01-02-2024"}
        << "--from memerlukan tanggal TTTT-BB-HH, bukan 01-02-2024" << logUsage;
    // The shape is right but 2023 is no leap year, so February 29 does not exist; the date itself
    // must be real, not only well formed.
    QTest::newRow("log no such day")
        << QStringList{"log", "--to", "2023-02-29"}
        << "--to memerlukan tanggal TTTT-BB-HH, bukan 2023-02-29" << logUsage;
    // TBL_JURNAL exists in a new database, yet log accepts only the five tables the message lists.
    QTest::newRow("log unknown table")
        << QStringList{"log", "--table", "TBL_JURNAL"}
        << "tabel TBL_JURNAL tidak dikenal (salah satu dari TBL_SATPAM TBL_PETUGAS TBL_POS2 "
           "TBL_POS3 TBL_PESAN)"
        << logUsage;
    QTest::newRow("check stray argument") << QStringList{"check", "salinan.mdb"}
                                          << "argumen tidak dikenal: salinan.mdb" << checkUsage;
    // After "--" every word counts as positional, so "--db" is reported as an argument that check
    // does not take.
    QTest::newRow("check after --")
        << QStringList{"check", "--", "--db"} << "argumen tidak dikenal: --db" << checkUsage;
    QTest::newRow("check unknown option")
        << QStringList{"check", "--yes"} << "opsi tidak dikenal: --yes" << checkUsage;
    QTest::newRow("backup destination missing") << QStringList{"backup", "--db", "x.mdb"}
                                                << "argumen TUJUAN wajib diberikan" << backupUsage;
    QTest::newRow("backup unknown option")
        << QStringList{"backup", "--yes", "/tmp"} << "opsi tidak dikenal: --yes" << backupUsage;
    QTest::newRow("restore source missing")
        << QStringList{"restore", "--yes"} << "argumen SUMBER wajib diberikan" << restoreUsage;
    QTest::newRow("restore unknown option") << QStringList{"restore", "a.mdb", "--force"}
                                            << "opsi tidak dikenal: --force" << restoreUsage;
    QTest::newRow("report out missing")
        << QStringList{"report", "--post", "1", "--date", "2024-01-02"}
        << "opsi --out wajib diberikan" << reportUsage;
    QTest::newRow("report no post 4")
        << QStringList{"report", "--post", "4", "--date", "2024-01-02", "--out", "x.pdf"}
        << "--post harus 1, 2, 3 atau pesan, bukan '4'" << reportUsage;
    QTest::newRow("report unknown option") << QStringList{"report", "--table", "TBL_POS2"}
                                           << "opsi tidak dikenal: --table" << reportUsage;
    QTest::newRow("export table missing")
        << QStringList{"export", "--out", "x.csv"} << "opsi --table wajib diberikan" << exportUsage;
    // A tab is refused; the error names the two separators export accepts.
    QTest::newRow("export tab separator")
        << QStringList{"export", "--table", "TBL_POS2", "--separator", "\t", "--out", "x.csv"}
        << "--separator harus ';' atau ','" << exportUsage;
    QTest::newRow("export unknown option")
        << QStringList{"export", "--post", "1"} << "opsi tidak dikenal: --post" << exportUsage;
    QTest::newRow("unknown command")
        << QStringList{"frobnicate"} << "perintah tidak dikenal: frobnicate" << overview;
    // With no words at all the error names the missing command and the usage shown is the
    // overview.
    QTest::newRow("no command") << QStringList{} << "perintah tidak diberikan" << overview;
}

// One line of error, then the usage; exit status 2; nothing done.
void TestAdminCommands::wrongUse() {
    QFETCH(QStringList, args);
    QFETCH(QString, error);
    QFETCH(QString, usage);
    DatabaseFixture fixture;
    fixture.addGuard("S01", "Ani", "ADMIN", "pw");
    QTemporaryDir dir;
    const AdminRun run = runAdmin(args, "pw\n");
    // Wrong use prints nothing on standard output; the error and the usage go to standard error.
    QCOMPARE(run.status, 2);
    QCOMPARE(run.out, QString());
    // value() returns an empty string for an index past the end, so output with only one line
    // fails the startsWith check instead of reading out of bounds.
    const QStringList lines = run.err.split('\n');
    QCOMPARE(lines.value(0), "jagawisma-admin: " + error);
    QVERIFY2(lines.value(1).startsWith(usage), qPrintable(run.err));
    QCOMPARE(fixture.count("TBL_SATPAM"), 1);
}

// Each row lists the option labels in the order the help prints them, placeholders included;
// positional arguments come before the options.
void TestAdminCommands::commandHelpListsOptions_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("options");
    QTest::newRow("init") << "init"
                          << QStringList{"--db BERKAS", "--server", "--ini BERKAS", "--help"};
    QTest::newRow("add-guard") << "add-guard"
                               << QStringList{"--code KODE", "--name NAMA", "--level LEVEL",
                                              "--db BERKAS", "--help"};
    QTest::newRow("upgrade") << "upgrade" << QStringList{"--db BERKAS", "--help"};
    QTest::newRow("import-mdb") << "import-mdb"
                                << QStringList{"BERKAS.mdb", "--db BERKAS", "--merge", "--help"};
    QTest::newRow("verify") << "verify"
                            << QStringList{"--db BERKAS", "--head URUTAN HASH", "--help"};
    QTest::newRow("log") << "log"
                         << QStringList{"--table TABEL", "--from TTTT-BB-HH", "--to TTTT-BB-HH",
                                        "--guard KODE",  "--db BERKAS",       "--help"};
    QTest::newRow("check") << "check" << QStringList{"--db BERKAS", "--help"};
    // The positional arguments come first, under their own heading.
    QTest::newRow("backup") << "backup" << QStringList{"TUJUAN", "--db BERKAS", "--help"};
    QTest::newRow("restore") << "restore"
                             << QStringList{"SUMBER", "--db BERKAS", "--yes", "--help"};
    QTest::newRow("report") << "report"
                            << QStringList{"--post 1|2|3|pesan", "--date TTTT-BB-HH",
                                           "--out BERKAS.pdf", "--db BERKAS", "--help"};
    QTest::newRow("export") << "export" << QStringList{"--table TABEL",       "--date TTTT-BB-HH",
                                                       "--separator ';'|','", "--out BERKAS.csv",
                                                       "--db BERKAS",         "--help"};
}

// Each option on a line of its own with its one line of help.
void TestAdminCommands::commandHelpListsOptions() {
    QFETCH(QString, command);
    QFETCH(QStringList, options);
    // The long and the short help flag must give the same listing.
    for (const QString& help : {QStringLiteral("--help"), QStringLiteral("-h")}) {
        const AdminRun run = runAdmin({command, help});
        QCOMPARE(run.status, 0);
        QVERIFY(run.out.startsWith("Pemakaian: jagawisma-admin " + command));
        QStringList listed;
        for (const QString& line : run.out.split('\n')) {
            // Only lines indented by two spaces are option lines; the usage line at the top is
            // skipped.
            if (!line.startsWith("  "))
                continue;
            // The label is the text between the first two-space gap and the next one, so labels
            // with single spaces stay whole. Example: "  --head URUTAN HASH   text" gives the
            // label "--head URUTAN HASH" and "text" as its help.
            const QString label = line.section("  ", 1, 1).trimmed();
            const QString text = line.mid(line.indexOf(label) + label.size()).trimmed();
            QVERIFY2(!text.isEmpty(), qPrintable(line));
            listed << label;
        }
        QCOMPARE(listed, options);
    }
}

// Every command once, in the order a new site needs them, each with its line of summary.
void TestAdminCommands::overviewListsEveryCommand() {
    const AdminRun run = runAdmin({"--help"});
    QCOMPARE(run.status, 0);
    QStringList listed;
    for (const QString& line : run.out.split('\n')) {
        if (!line.startsWith("  "))
            continue;
        // Splitting on single spaces leaves sections 0 and 1 empty for the two-space indent, so
        // section 2 is the command name and everything from section 3 on must be a non-empty
        // summary.
        listed << line.section(' ', 2, 2);
        QVERIFY2(!line.section(' ', 3).trimmed().isEmpty(), qPrintable(line));
    }
    QCOMPARE(listed, (QStringList{"init", "add-guard", "upgrade", "import-mdb", "verify", "log",
                                  "check", "backup", "restore", "report", "export"}));
}

// english says whether the tool must answer in English. By these rows: nothing set or the C locale
// gives Indonesian; an English LANG, LC_MESSAGES or LC_ALL, or English first in LANGUAGE, gives
// English; LANGUAGE, LC_ALL and LC_MESSAGES each win over LANG.
void TestAdminCommands::language_data() {
    QTest::addColumn<QStringList>("locale");
    QTest::addColumn<bool>("english");
    QTest::newRow("nothing set") << QStringList{} << false;
    QTest::newRow("LANG Indonesian") << QStringList{"LANG=id_ID.UTF-8"} << false;
    QTest::newRow("LANG C") << QStringList{"LANG=C.UTF-8"} << false;
    QTest::newRow("LANG English") << QStringList{"LANG=en_US.UTF-8"} << true;
    QTest::newRow("LC_MESSAGES English") << QStringList{"LC_MESSAGES=en_GB.UTF-8"} << true;
    QTest::newRow("LC_ALL English") << QStringList{"LC_ALL=en_US.UTF-8"} << true;
    QTest::newRow("LANGUAGE English first") << QStringList{"LANGUAGE=en:id"} << true;
    QTest::newRow("LANGUAGE Indonesian over LANG")
        << QStringList{"LANGUAGE=id", "LANG=en_US.UTF-8"} << false;
    QTest::newRow("LC_ALL over LANG")
        << QStringList{"LC_ALL=id_ID.UTF-8", "LANG=en_US.UTF-8"} << false;
    QTest::newRow("LC_MESSAGES over LANG")
        << QStringList{"LC_MESSAGES=en_US.UTF-8", "LANG=id_ID.UTF-8"} << true;
}

// One command's failure, its help and a wrong use, in the language the environment names.
void TestAdminCommands::language() {
    QFETCH(QStringList, locale);
    QFETCH(bool, english);
    QTemporaryDir dir;
    const QString missing = dir.filePath("DBJgws.mdb");
    const QStringList guard{"add-guard", "--code", "S1", "--name", "N", "--level", "USER"};

    // The file is missing, so add-guard fails with status 1; the whole of standard error is
    // compared, path and final line end included.
    const AdminRun failed = runAdmin(guard + QStringList{"--db", missing}, "pw\n", locale);
    QCOMPARE(failed.status, 1);
    QCOMPARE(failed.err, english ? QString("jagawisma-admin: %1 does not exist; run "
                                           "'jagawisma-admin init' first\n")
                                       .arg(missing)
                                 : QString("jagawisma-admin: %1 tidak ada; jalankan "
                                           "'jagawisma-admin init' dahulu\n")
                                       .arg(missing));

    // Help goes to standard output with status 0; the usage line must be in the chosen language.
    const AdminRun help = runAdmin({"add-guard", "--help"}, {}, locale);
    QCOMPARE(help.status, 0);
    QVERIFY2(help.out.startsWith(english ? "Usage: jagawisma-admin add-guard --code CODE --name "
                                           "NAME --level LEVEL [--db FILE]\n"
                                         : "Pemakaian: jagawisma-admin add-guard --code KODE "
                                           "--name NAMA --level LEVEL [--db BERKAS]\n"),
             qPrintable(help.out));
    // The option help appears in exactly one of the two languages, never both.
    QCOMPARE(help.out.contains("The guard code, used to sign in."), english);
    QCOMPARE(help.out.contains("Kode satpam, dipakai untuk masuk."), !english);

    // A ported command: its failure, its wrong use with a positional argument, and verify's
    // status line, which stays as it is in every language for the scripts that read it.
    const AdminRun noFile = runAdmin({"verify", "--db", missing}, {}, locale);
    QCOMPARE(noFile.status, 1);
    // verify's missing-file message ends at the path, without the hint to run init that add-guard
    // gives.
    QCOMPARE(noFile.err, english ? QString("jagawisma-admin: %1 does not exist\n").arg(missing)
                                 : QString("jagawisma-admin: %1 tidak ada\n").arg(missing));
    const AdminRun noDestination = runAdmin({"backup"}, {}, locale);
    QCOMPARE(noDestination.status, 2);
    // Wrong use of backup: the error line and the usage line, both in the chosen language, with
    // the placeholder translated (TUJUAN or DEST).
    QVERIFY2(noDestination.err.startsWith(
                 english ? "jagawisma-admin: argument DEST is required\n"
                           "Usage: jagawisma-admin backup [--db FILE] DEST\n"
                         : "jagawisma-admin: argumen TUJUAN wajib diberikan\n"
                           "Pemakaian: jagawisma-admin backup [--db BERKAS] TUJUAN\n"),
             qPrintable(noDestination.err));
    DatabaseFixture fixture;
    fixture.addGuard("S01", "Ani", "ADMIN", "pw");
    const AdminRun verified = runAdmin({"verify", "--db", fixture.path()}, {}, locale);
    QVERIFY2(verified.status == 0, qPrintable(verified.err));
    // The status line is matched in full for every locale: the one added guard is expected to show
    // as one entry with head sequence 1 and 20 lowercase hex digits.
    QVERIFY2(
        QRegularExpression("^ok: 1 entries, head 1 [0-9a-f]{20}\n$").match(verified.out).hasMatch(),
        qPrintable(verified.out));
    // The fixture's file already has the journal, so upgrade changes nothing, exits 0 and says so
    // on standard output.
    const AdminRun upgraded = runAdmin({"upgrade", "--db", fixture.path()}, {}, locale);
    QCOMPARE(upgraded.status, 0);
    QCOMPARE(
        upgraded.out,
        english ? QString("%1 has the journal already; nothing was changed\n").arg(fixture.path())
                : QString("%1 sudah memiliki jurnal; tidak ada yang diubah\n").arg(fixture.path()));

    const AdminRun wrong = runAdmin({"add-guard", "--code"}, {}, locale);
    QCOMPARE(wrong.status, 2);
    // Only the error line and the first word of the usage are compared here; the full usage line
    // is covered by the help check above.
    QVERIFY2(wrong.err.startsWith(english ? "jagawisma-admin: option --code needs a value\nUsage: "
                                          : "jagawisma-admin: opsi --code memerlukan nilai\n"
                                            "Pemakaian: "),
             qPrintable(wrong.err));
}

// Every text of the tool has its English translation, so English output is never a mixture.
void TestAdminCommands::everyTextHasEnglish() {
    // The translation file is read from the source tree named by JAGAWISMA_SOURCE_DIR, not from
    // the build.
    QFile file(qEnvironmentVariable("JAGAWISMA_SOURCE_DIR") +
               "/tools/translations/jagawisma-admin_en.ts");
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    QXmlStreamReader xml(&file);
    int messages = 0;
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("source")) {
            // The latest source text is kept so that a failing translation can be reported by the
            // text it belongs to.
            source = xml.readElementText();
            ++messages;
        } else if (xml.name() == QLatin1String("translation")) {
            // A translation with any type attribute fails, as Qt Linguist marks unfinished and
            // obsolete entries that way; an empty translation fails as well.
            const bool unfinished = !xml.attributes().value("type").isEmpty();
            QVERIFY2(!unfinished && !xml.readElementText().isEmpty(), qPrintable(source));
        }
    }
    QVERIFY(!xml.hasError());
    // More than 20 messages, so a file that parses but holds few texts is not accepted as
    // complete.
    QVERIFY(messages > 20);
}

QTEST_GUILESS_MAIN(TestAdminCommands)
#include "tst_admincommands.moc"
