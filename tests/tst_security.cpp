// What keeps input away from the statements and passwords off every screen and output.
#include "support/fixture.h"
#include "support/forms.h"

#include "data/password.h"
#include "data/sql.h"
#include "records/messages.h"
#include "app/formmenuutama.h"
#include "signin/formlogin.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDirIterator>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QtTest>

#include <string>
#include <sys/stat.h>
#include <type_traits>

// A statement can be made from a string literal and from nothing else: text put together
// at run time, typed input included, does not compile as a statement.
static_assert(std::is_constructible_v<Sql, const char (&)[9]>);
// The remaining asserts rule out each text type that run-time code could hold, so only the array
// form above, which a literal binds to, can build an Sql. Implicit conversion from a pointer and
// default construction are closed off as well.
static_assert(!std::is_constructible_v<Sql, const char*>);
static_assert(!std::is_constructible_v<Sql, char*>);
static_assert(!std::is_constructible_v<Sql, QString>);
static_assert(!std::is_constructible_v<Sql, QByteArray>);
static_assert(!std::is_constructible_v<Sql, std::string>);
static_assert(!std::is_convertible_v<const char*, Sql>);
static_assert(!std::is_default_constructible_v<Sql>);

namespace {

// The text between the parenthesis at open and its partner.
QString argumentAt(const QString& text, qsizetype open) {
    // Nesting is counted from the opening parenthesis itself, so depth becomes 1 there and the
    // partner brings it back to 0. For "f(a(b), c)" with open at 1, depth goes 1, 2, 1, 0 and the
    // result is "a(b), c".
    int depth = 0;
    for (qsizetype i = open; i < text.size(); ++i) {
        if (text[i] == '(')
            ++depth;
        else if (text[i] == ')' && --depth == 0)
            return text.mid(open + 1, i - open - 1).trimmed();
    }
    // With no partner found, everything after the opening parenthesis is returned, so a call cut
    // off at the end of the text still gets checked.
    return text.mid(open + 1);
}

// The arguments of a call, split at the commas that are not inside parentheses.
QStringList splitArguments(const QString& arguments) {
    QStringList parts;
    // Commas inside nested calls stay with their argument, so "db, f(a, b), -1" splits into "db",
    // "f(a, b)" and "-1". The last part is always appended, so an empty input yields one empty
    // part.
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == '(')
            ++depth;
        else if (arguments[i] == ')')
            --depth;
        else if (arguments[i] == ',' && depth == 0) {
            parts << arguments.mid(start, i - start).trimmed();
            start = i + 1;
        }
    }
    parts << arguments.mid(start).trimmed();
    return parts;
}

// Every place in a source file where a query runs text that is not a statement's fixed
// text: an exec or prepare given anything but the text() of a value declared as Sql, a
// QSqlQuery made from a text (that constructor runs it at once), or a statement handed to
// the engine itself as anything but such a text().
QStringList unsafeQueries(const QString& source) {
    // Line comments are removed first so that a commented-out call in the accepted form cannot be
    // what the search finds in place of a live call after it. Block comments and string contents
    // are left as they are.
    QString code = source;
    code.remove(QRegularExpression(QStringLiteral("//[^\n]*")));
    QStringList found;
    // A name counts as a statement only when the code somewhere declares it after Sql, with or
    // without &, as in "Sql statement" or "const Sql& statement". A QLineEdit with the same name
    // does not match, and the "a field's text" rows depend on that.
    auto declaredSql = [&code](const QString& name) {
        return code.contains(QRegularExpression(QStringLiteral("\\bSql\\s*&?\\s*%1\\b").arg(name)));
    };
    static const QRegularExpression engineCall(
        QStringLiteral("\\bsqlite3_(exec|prepare\\w*)\\s*\\("));
    static const QRegularExpression engineText(QStringLiteral("^(\\w+)\\.text\\(\\)$"));
    // For engine calls the second argument must be exactly name.text() of a declared Sql. A local
    // pointer q that holds that text is reported, because q itself is not declared as Sql.
    for (auto it = engineCall.globalMatch(code); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // capturedEnd() - 1 is the opening parenthesis that the pattern ends on, which is the
        // position argumentAt expects.
        const QString argument = argumentAt(code, m.capturedEnd() - 1);
        // value(1) gives an empty string when the call has fewer than two arguments, so such a
        // call fails the match and is reported.
        const QRegularExpressionMatch fixed = engineText.match(splitArguments(argument).value(1));
        if (!fixed.hasMatch() || !declaredSql(fixed.captured(1)))
            found << m.captured(0) + argument + ')';
    }
    // Qt calls take the statement as a QString, so the only accepted form is
    // QString::fromUtf8(name.text()). The word boundary lets q.exec, db.exec and box.exec all
    // match.
    static const QRegularExpression call(QStringLiteral("\\b(exec|prepare|execBatch)\\s*\\("));
    static const QRegularExpression fixedText(
        QStringLiteral("^QString::fromUtf8\\(\\s*(\\w+)\\.text\\(\\)\\s*\\)$"));
    for (auto it = call.globalMatch(code); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString argument = argumentAt(code, m.capturedEnd() - 1);
        // Empty parentheses carry no text to run: a prepared query's exec() and a dialog's exec()
        // are skipped here rather than reported.
        if (argument.isEmpty())
            continue;
        const QRegularExpressionMatch fixed = fixedText.match(argument);
        if (!fixed.hasMatch() || !declaredSql(fixed.captured(1)))
            found << m.captured(1) + '(' + argument + ')';
    }
    static const QRegularExpression construct(QStringLiteral("\\bQSqlQuery(\\s+\\w+)?\\s*\\("));
    for (auto it = construct.globalMatch(code); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString argument = argumentAt(code, m.capturedEnd() - 1);
        if (argument.contains(QRegularExpression(QStringLiteral("\\bconst\\b"))))
            continue; // a function returning a query, not a query being made
        // A query made from a database handle alone, as in "QSqlQuery query(db)", passes. A quote,
        // a QString, a second argument or a text() call marks the form that runs its text as soon
        // as it is built.
        if (argument.contains('"') || argument.contains(QLatin1String("QString")) ||
            argument.contains(',') || argument.contains(QLatin1String("text")))
            found << QStringLiteral("QSqlQuery(") + argument + ')';
    }
    return found;
}

QString sourceRoot() {
    // This resolves from the test's compile-time path, so the source tree is found wherever the
    // binary runs; the folder above tests holds src and tools.
    return QFileInfo(QStringLiteral(__FILE__)).absoluteDir().filePath("..");
}

// Everything a person could read in a window: texts, titles, tips, list items, grid cells
// and headers. Fields that mask what is typed are left out: they hold what the user typed.
QStringList visibleTexts(QWidget* window) {
    // The window is prepended to its children so its own tips and title are read in the same loop;
    // reading the title twice changes nothing for a search.
    QStringList texts{window->windowTitle()};
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        texts << w->toolTip() << w->statusTip() << w->windowTitle();
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            // Only Normal mode is read, so PasswordEchoOnEdit and NoEcho fields are left out as
            // well as Password ones.
            if (edit->echoMode() == QLineEdit::Normal)
                texts << edit->text();
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            texts << label->text();
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            texts << button->text();
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
        } else if (auto* grid = qobject_cast<QTableView*>(w)) {
            QAbstractItemModel* model = grid->model();
            // A grid with no model adds nothing. Each cell gives both its display text and its
            // tooltip, so a secret that appears only on hover is still found.
            for (int c = 0; model && c < model->columnCount(); ++c) {
                texts << model->headerData(c, Qt::Horizontal).toString();
                for (int r = 0; r < model->rowCount(); ++r) {
                    for (int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole)})
                        texts << model->index(r, c).data(role).toString();
                }
            }
        }
    }
    // Actions are gathered separately because menu and toolbar texts belong to QAction objects,
    // which are not widgets.
    for (QAction* action : window->findChildren<QAction*>())
        texts << action->text() << action->toolTip() << action->statusTip();
    return texts;
}

QStringList& logged() {
    // A function-local static gives the capture-free handler somewhere to store lines. It lasts
    // for the whole run, so a test must clear it before use.
    static QStringList lines;
    return lines;
}

void keepLog(QtMsgType, const QMessageLogContext&, const QString& text) {
    // Once installed, every message goes into logged() and is not passed on, so the test can
    // search all log output afterwards.
    logged() << text;
}

} // namespace

class TestSecurity : public QObject {
    Q_OBJECT

private slots:
    void sourceCheckCatchesBuiltStatements_data();
    void sourceCheckCatchesBuiltStatements();
    void everyQueryRunsAFixedStatement();
    void passwordsNeverShown();
    void adminToolOutputHasNoPassword();
    void adminToolCreatesPrivateFile();
};

void TestSecurity::sourceCheckCatchesBuiltStatements_data() {
    // Each row pairs a snippet with whether unsafeQueries must report it. The false rows keep the
    // check from being so broad that correct calls in the real sources would fail.
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("unsafe");
    QTest::newRow("fixed text") << "void f(QSqlQuery& q, Sql statement) {\n"
                                   "  q.prepare(QString::fromUtf8(statement.text()));\n"
                                   "  q.exec(); box.exec(); QSqlQuery query(db); }"
                                << false;
    // Declaring s as Sql does not help: the argument is a concatenation, not s.text().
    QTest::newRow("input glued in") << "Sql s{\"x\"}; q.exec(\"DELETE FROM TBL_PESAN WHERE "
                                       "KodePesan='\" + kode + \"'\");"
                                    << true;
    QTest::newRow("arg into text") << "q.prepare(QStringLiteral(\"SELECT * FROM TBL_SATPAM "
                                      "WHERE KodeSatpam = '%1'\").arg(code));"
                                   << true;
    QTest::newRow("runs on construction")
        << "QSqlQuery q(QStringLiteral(\"DELETE FROM x\"), db);" << true;
    QTest::newRow("database exec") << "db.exec(text);" << true;
    QTest::newRow("a function returning a query")
        << "QSqlQuery prepared(const QSqlDatabase& db, const Sql& statement) {}" << false;
    QTest::newRow("a field's text") << "QLineEdit statement; q.exec(QString::fromUtf8("
                                       "statement.text()));"
                                    << true;
    // Only the commented line has the accepted form. Once comments are removed, exec(sql) is what
    // remains, and it is reported.
    QTest::newRow("hidden after a comment") << "// q.exec(QString::fromUtf8(s.text()));\n"
                                               "q.exec(sql);"
                                            << true;
    QTest::newRow("engine, fixed text")
        << "void f(sqlite3* db, Sql statement) {\n"
           "  sqlite3_prepare_v2(db, statement.text(), -1, &s, nullptr);\n"
           "  sqlite3_exec(db, statement.text(), nullptr, nullptr, nullptr); }"
        << false;
    QTest::newRow("engine, built text")
        << "sqlite3_exec(db, (\"DELETE FROM x WHERE k='\" + k + \"'\").c_str(), 0, 0, 0);" << true;
    QTest::newRow("engine, text kept aside") << "void f(Sql statement) { const char* q = "
                                                "statement.text(); sqlite3_prepare_v2(db, q, "
                                                "-1, &s, nullptr); }"
                                             << true;
    QTest::newRow("engine, a field's text")
        << "QLineEdit statement; sqlite3_exec(db, statement.text(), 0, 0, 0);" << true;
}

// The check below must itself catch each way a statement can be built from input.
void TestSecurity::sourceCheckCatchesBuiltStatements() {
    QFETCH(QString, source);
    QFETCH(bool, unsafe);
    QCOMPARE(!unsafeQueries(source).isEmpty(), unsafe);
}

void TestSecurity::everyQueryRunsAFixedStatement() {
    int files = 0;
    QStringList problems;
    // Every .cpp and .h under src and tools is read, subfolders included.
    for (const char* folder : {"src", "tools"}) {
        QDirIterator it(QDir(sourceRoot()).filePath(QString::fromLatin1(folder)),
                        {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            ++files;
            for (const QString& bad : unsafeQueries(QString::fromUtf8(file.readAll())))
                problems << it.fileName() + ": " + bad;
        }
    }
    // If sourceRoot pointed at the wrong place, no files would be read and the empty problem list
    // would pass. The root path is printed to help find the cause.
    QVERIFY2(files > 20, qPrintable(sourceRoot()));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

// A guard is added, looked up, given a new password and signs in with it: nowhere on any
// window, in any grid, message or line of log output is there a password or a hash.
void TestSecurity::passwordsNeverShown() {
    DatabaseFixture fixture;
    MessageRecorder recorder;
    logged().clear();
    // logged() is cleared first so lines from earlier tests do not count. The previous handler is
    // kept so that it can be put back afterwards.
    const QtMessageHandler previous = qInstallMessageHandler(keepLog);
    const QString first = QStringLiteral("Sandi-Pertama-7731");
    const QString second = QStringLiteral("Sandi-Kedua-9902");
    QStringList seen;
    {
        FormMenuUtama w;
        w.show();
        FormDriver d(formInfo("FormMasterSatpam"), &w);
        d.press(1);
        d.fill("S01", {"Budi", first, "ADMIN"});
        d.press(1);
        // Texts are collected after each step, so a password shown only for a moment, such as
        // right after saving, is still caught.
        seen << visibleTexts(d.form());
        typeInto(d.text(1), "S01");
        d.enter();
        seen << visibleTexts(d.form());
        // The field at index 3 stays empty after the lookup, so the stored value is not loaded
        // back into the form.
        QCOMPARE(d.text(3)->text(), QString());
        d.press(2);
        d.fill("S01", {"Budi", second, "ADMIN"});
        d.press(2);
        seen << visibleTexts(d.form());

        auto* dialog = w.newSignIn();
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
        typeInto(child<QLineEdit>(dialog, "Text1"), "S01");
        typeInto(child<QLineEdit>(dialog, "Text2"), first); // the old one is refused
        click(child<QPushButton>(dialog, "Command1"));
        // The sign-in password field must mask what is typed. That mask also keeps visibleTexts
        // from reading the field, which would otherwise flag the typed value.
        QCOMPARE(child<QLineEdit>(dialog, "Text2")->echoMode(), QLineEdit::Password);
        seen << visibleTexts(dialog);
        typeInto(child<QLineEdit>(dialog, "Text2"), second);
        click(child<QPushButton>(dialog, "Command1"));
        // The signed-in code shows in the main window's panel only if the second password was
        // accepted.
        QCOMPARE(w.panelText(2), QStringLiteral("S01"));
        seen << visibleTexts(&w);
    }
    // The handler is put back only after the block has closed, so messages written while the
    // windows are destroyed are captured too.
    qInstallMessageHandler(previous);
    seen << recorder.messages << logged();
    QCOMPARE(recorder.messages.size(), 3); // added, changed, wrong pair

    // Column index 2 of the first row is taken as the stored hash. Password::check confirms that
    // the value matches the second password, so the search below looks for the real hash.
    const QString hash = fixture.rows("TBL_SATPAM").value(0).value(2);
    QVERIFY(Password::check(hash, second));
    for (const QString& text : seen) {
        // Every collected text is checked for both passwords, the stored hash and the fixed
        // marker. Only the first 200 characters of a failing text go into the message.
        for (const QString& secret : {first, second, hash, QStringLiteral("$argon2")})
            QVERIFY2(!text.contains(secret), qPrintable(text.left(200)));
    }
}

void TestSecurity::adminToolOutputHasNoPassword() {
    DatabaseFixture fixture;
    const QString password = QStringLiteral("Sandi-Admin-5150");
    QProcess admin;
    admin.start(
        qEnvironmentVariable("JAGAWISMA_BIN_DIR") + QStringLiteral("/jagawisma-admin"),
        {"add-guard", "--code", "S07", "--name", "Ani", "--level", "USER", "--db", fixture.path()});
    // The password is given on standard input, not on the command line. Closing the write channel
    // marks the end of that input.
    admin.write((password + '\n').toUtf8());
    admin.closeWriteChannel();
    QVERIFY(admin.waitForFinished(30000));
    QCOMPARE(admin.exitCode(), 0);
    // Standard output and standard error are both searched.
    const QString output =
        QString::fromUtf8(admin.readAllStandardOutput() + admin.readAllStandardError());
    const QString hash = fixture.rows("TBL_SATPAM").value(0).value(2);
    QVERIFY(Password::check(hash, password));
    QVERIFY2(!output.contains(password) && !output.contains(hash) &&
                 !output.contains(QStringLiteral("$argon2")),
             qPrintable(output));
}

// Even when the user's umask would let everybody read new files.
void TestSecurity::adminToolCreatesPrivateFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath("DBJgws.mdb");
    // With a umask of 0, the tool's file gets exactly the mode the tool asks for, so a 0600 result
    // means the tool sets the permission itself. The old mask is restored before any assertion can
    // return early.
    const mode_t saved = ::umask(0);
    const int status = QProcess::execute(qEnvironmentVariable("JAGAWISMA_BIN_DIR") +
                                             QStringLiteral("/jagawisma-admin"),
                                         {"init", "--db", path});
    ::umask(saved);
    QCOMPARE(status, 0);
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
    // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type bits.
    QCOMPARE(info.st_mode & 07777, mode_t(0600));
}

// QTEST_MAIN sets up a QApplication, which the widget tests need.
QTEST_MAIN(TestSecurity)
#include "tst_security.moc"
