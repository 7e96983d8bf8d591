/*
 * Gives each test a fresh database file in a temporary folder, made by Admin::initDatabase after
 * Module1 is pointed at that folder, and lets the test read or change the file through short-lived
 * SQLite connections of its own. The widget helpers type, press Enter and click much as a user
 * would, and abort the run when a name leads to the wrong kind of widget. MessageRecorder swaps
 * Toolkit's message handler for one that records, and puts back the previous handler when it goes.
 * A static initializer installs a handler that aborts on any message box, so each recorder sits on
 * top of it.
 */
#include "fixture.h"

#include "admin.h"
#include "data/module1.h"
#include "shell/dailybackup.h"
#include "shell/toolkit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

namespace {

// Each call opens a connection under a unique name and removes it only after the inner scope has
// ended, because removeDatabase needs every QSqlDatabase copy of that connection destroyed first.
template <typename Body> void withConnection(const QString& path, Body body) {
    const QString name = QStringLiteral("fixture-") + QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        // With a busy timeout of 5000, a lock held by another connection makes the fixture wait up
        // to five seconds instead of failing at once.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open())
            qFatal("fixture cannot open %s", qPrintable(path));
        body(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace

// ok_ is true only when initDatabase returned no failure text; a failure is only warned about
// here, so the test has to check ok() itself.
DatabaseFixture::DatabaseFixture() {
    Module1::setDirectoryForTesting(dir_.path());
    const QString failure = Admin::initDatabase(path());
    if (!failure.isEmpty())
        qWarning("fixture: %s", qPrintable(failure));
    ok_ = failure.isEmpty();
}

DatabaseFixture::~DatabaseFixture() {
    // A daily copy started by a sign-in never outlives the folder it writes into.
    DailyBackup::waitForTesting(120000);
    Module1::release();
}

QString DatabaseFixture::path() const {
    return dir_.filePath(QStringLiteral("DBJgws.mdb"));
}

void DatabaseFixture::addGuard(const QString& code, const QString& name, const QString& level,
                               const QString& password) const {
    const QString failure = Admin::addGuard(path(), code, name, level, password);
    if (!failure.isEmpty())
        qFatal("fixture cannot add guard: %s", qPrintable(failure));
}

// Every value goes through toString, so a NULL column comes back as an empty string and cannot be
// told apart from an empty text.
QList<QStringList> DatabaseFixture::rows(const QString& table) const {
    QList<QStringList> result;
    withConnection(path(), [&](QSqlDatabase& db) {
        // The table name comes from the test itself.
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table)))
            qFatal("fixture cannot read %s", qPrintable(table));
        while (query.next()) {
            QStringList row;
            for (int i = 0; i < query.record().count(); ++i)
                row.append(query.value(i).toString());
            result.append(row);
        }
    });
    return result;
}

// Counts by reading every row through rows(), with one connection per call.
int DatabaseFixture::count(const QString& table) const {
    return int(rows(table).size());
}

// Values are bound in order to the statement's positional placeholders; a failing statement aborts
// the whole run with the driver's error text.
void DatabaseFixture::exec(const QString& statement, const QStringList& values) const {
    withConnection(path(), [&](QSqlDatabase& db) {
        QSqlQuery query(db);
        query.prepare(statement);
        for (const QString& value : values)
            query.addBindValue(value);
        if (!query.exec())
            qFatal("fixture statement failed: %s", qPrintable(query.lastError().text()));
    });
}

MessageRecorder::MessageRecorder() {
    // previous_ holds whatever handler was in force, such as the aborting one below or an outer
    // recorder, so recorders must be destroyed in the reverse order of their creation.
    previous_ = Toolkit::setMessageHandler(
        [this](QWidget*, const QString& text) { messages.append(text); });
}

MessageRecorder::~MessageRecorder() {
    Toolkit::setMessageHandler(previous_);
}

// last() yields an empty string when nothing was recorded, because value() on an out-of-range
// index gives a default.
QString MessageRecorder::take() {
    QString text = last();
    messages.clear();
    return text;
}

void typeInto(QWidget* field, const QString& text) {
    if (auto* combo = qobject_cast<QComboBox*>(field)) {
        combo->setEditText(text);
        return;
    }
    auto* edit = qobject_cast<QLineEdit*>(field);
    if (!edit)
        qFatal("typeInto: %s is not a field", qPrintable(field->objectName()));
    // Selecting all first makes the new text replace the old one; an empty text deletes the
    // selection, since inserting nothing would leave it.
    edit->setFocus();
    edit->selectAll();
    if (text.isEmpty())
        edit->del();
    else
        edit->insert(text);
}

void pressEnter(QWidget* field) {
    QTest::keyClick(field, Qt::Key_Return);
}

void click(QWidget* button) {
    auto* b = qobject_cast<QAbstractButton*>(button);
    if (!b)
        qFatal("click: %s is not a button", qPrintable(button->objectName()));
    // A disabled button raises no click, as for the user.
    QTest::mouseClick(b, Qt::LeftButton);
}

namespace {

// A message box that no test expected would wait for a click that never comes: fail at
// once instead, saying what the program wanted to tell.
const bool noModalMessages = [] {
    // Runs during static initialization, before any test starts, so a test without a
    // MessageRecorder fails on the first message box it causes.
    Toolkit::setMessageHandler([](QWidget*, const QString& text) {
        qFatal("unexpected message box: %s", qPrintable(text));
    });
    return true;
}();

} // namespace
