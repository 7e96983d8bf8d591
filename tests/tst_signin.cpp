// Signing in: the dialog, the check against the guard table, and the main window after it.
#include "support/databasetest.h"
#include "support/fixture.h"
#include "support/modal.h"

#include "app/formmenuutama.h"
#include "data/password.h"
#include "signin/formlogin.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <sodium.h>

#include <algorithm>
#include <vector>

namespace {

// The one message every refused sign-in must show, whether the password is wrong, the code is
// unknown, the fields are empty or the stored hash is too costly.
const QString WrongPair = QStringLiteral("Kode Satpam atau Password Satpam Salah!");

// Opens the dialog from the menu, as the guard does, and runs body while it is shown. If
// the body leaves the dialog open, it is cancelled afterwards.
void withLoginDialog(FormMenuUtama& w, const std::function<void(FormLogin*)>& body) {
    // A failed QVERIFY inside the queued body only returns from that lambda, so ran stays false
    // and the check after trigger() fails the test instead of passing silently.
    bool ran = false;
    // The zero timer queues the body so that it runs inside the event loop the dialog starts.
    // trigger() below must block until the dialog closes, or ran is still false when it is
    // checked.
    QTimer::singleShot(0, &w, [&] {
        const ClosesModalOnExit closesDialog;
        auto* dialog = w.findChild<FormLogin*>();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        body(dialog);
        ran = true;
        // The dialog is cancelled only if the body left it open. After a successful sign-in or a
        // cancel it is already hidden, and without this click trigger() would never return.
        if (w.findChild<FormLogin*>() && dialog->isVisible())
            click(child<QPushButton>(dialog, "Command2"));
    });
    child<QAction>(&w, "MnLogin")->trigger();
    QVERIFY(ran);
    // Deferred deletes are flushed first, so a dialog that scheduled its own deletion is gone
    // before the check that no FormLogin remains.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Every way out unloads the dialog.
    QVERIFY(!w.findChild<FormLogin*>());
}

// Fills the code field, then the password field, then presses Login. This is the whole of one
// sign-in try.
void signIn(FormLogin* d, const QString& code, const QString& password) {
    typeInto(child<QLineEdit>(d, "Text1"), code);
    typeInto(child<QLineEdit>(d, "Text2"), password);
    click(child<QPushButton>(d, "Command1"));
}

// The window counts as unlocked only when all four hold: Login is disabled, and Logout, Master and
// Pesan are enabled. Any single action left in the locked state makes this false.
bool unlocked(FormMenuUtama& w) {
    return !child<QAction>(&w, "MnLogin")->isEnabled() &&
           child<QAction>(&w, "MnLogout")->isEnabled() &&
           child<QAction>(&w, "MnMaster")->isEnabled() &&
           child<QAction>(&w, "MnPesan")->isEnabled();
}

} // namespace

class TestSignIn : public DatabaseTest {
    Q_OBJECT

private slots:
    // The base init runs first so the fixture exists before the guards are added. The second guard
    // has a free-text level and a quote in its password, both used by rightPairUnlocks.
    void init() {
        DatabaseTest::init();
        fixture->addGuard("S01", "Budi Santoso", "USER", "rahasia");
        fixture->addGuard("S02", "Ani", "Kepala Regu", "kunci'1");
    }

    void dialogLayout();
    // QtTest runs each test once for every row its _data function adds, reading the row's columns
    // with QFETCH.
    void rightPairUnlocks_data();
    void rightPairUnlocks();
    void refusedPairsKeepFields_data();
    void refusedPairsKeepFields();
    void cancelLeavesLocked();
    void eachOpeningStartsEmpty();
    void databaseFailureLeavesLocked();
    void repeatedCodeTriesEveryRow();
    void unknownCodeTakesAsLongAsWrongPassword();
    void costlyHashesRefused_data();
    void costlyHashesRefused();
    void hashSettingsWithinLimits_data();
    void hashSettingsWithinLimits();
};

// Checks the dialog's fixed shape, then that Enter and Escape neither submit nor close it.
void TestSignIn::dialogLayout() {
    FormMenuUtama w;
    withLoginDialog(w, [](FormLogin* d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Form Login"));
        QCOMPARE(child<QLineEdit>(d, "Text2")->echoMode(), QLineEdit::Password);
        auto* login = child<QPushButton>(d, "Command1");
        auto* cancel = child<QPushButton>(d, "Command2");
        QCOMPARE(login->text(), QStringLiteral("Login"));
        QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
        QVERIFY(!login->isDefault() && !login->autoDefault());
        QVERIFY(!cancel->isDefault() && !cancel->autoDefault());
        // Tab order: code, password, Login, Cancel.
        QCOMPARE(child<QLineEdit>(d, "Text1")->nextInFocusChain(), child<QLineEdit>(d, "Text2"));
        QCOMPARE(child<QLineEdit>(d, "Text2")->nextInFocusChain(), login);
        QCOMPARE(login->nextInFocusChain(), cancel);
        // Enter in a field presses nothing.
        typeInto(child<QLineEdit>(d, "Text1"), "S01");
        typeInto(child<QLineEdit>(d, "Text2"), "rahasia");
        pressEnter(child<QLineEdit>(d, "Text2"));
        QVERIFY(d->isVisible());
        // Nor does Escape close it.
        QTest::keyClick(child<QLineEdit>(d, "Text2"), Qt::Key_Escape);
        QVERIFY(d->isVisible());
    });
    // The pair typed above was correct, so a window still locked here shows that Enter never
    // pressed Login.
    QVERIFY(!unlocked(w));
}

void TestSignIn::rightPairUnlocks_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("level");
    QTest::newRow("user") << "S01"
                          << "rahasia"
                          << "Budi Santoso"
                          << "USER";
    QTest::newRow("free-text level, quote in password") << "S02"
                                                        << "kunci'1"
                                                        << "Ani"
                                                        << "Kepala Regu";
}

void TestSignIn::rightPairUnlocks() {
    QFETCH(QString, code);
    QFETCH(QString, password);
    QFETCH(QString, name);
    QFETCH(QString, level);
    FormMenuUtama w;
    // The window is shown so that the last check proves signing in keeps the main window visible.
    w.show();
    withLoginDialog(w, [&](FormLogin* d) { signIn(d, code, password); });
    QVERIFY(recorder->messages.isEmpty());
    QVERIFY(unlocked(w));
    // Panels 2, 4 and 6 carry the signed-in guard's code, name and level, taken from the matching
    // row.
    QCOMPARE(w.panelText(2), code);
    QCOMPARE(w.panelText(4), name);
    QCOMPARE(w.panelText(6), level);
    QVERIFY(w.isVisible());
}

void TestSignIn::refusedPairsKeepFields_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("password");
    QTest::newRow("wrong password") << "S01"
                                    << "Rahasia";
    QTest::newRow("unknown code") << "S99"
                                  << "rahasia";
    // The code is compared exactly: a trailing blank is not trimmed, so this row is refused.
    QTest::newRow("code with trailing blank") << "S01 "
                                              << "rahasia";
    QTest::newRow("empty fields") << ""
                                  << "";
    // Quote characters in either field must give the ordinary refusal, not a sign-in or a query
    // error.
    QTest::newRow("injection") << "S01' or '1'='1"
                               << "' or '1'='1";
    QTest::newRow("another guard's password") << "S02"
                                              << "rahasia";
}

// A refusal keeps both fields as typed and puts focus back on the code field. A second, correct
// try in the same dialog then signs in, so a refusal leaves the dialog usable.
void TestSignIn::refusedPairsKeepFields() {
    QFETCH(QString, code);
    QFETCH(QString, password);
    FormMenuUtama w;
    withLoginDialog(w, [&](FormLogin* d) {
        signIn(d, code, password);
        QCOMPARE(recorder->take(), WrongPair);
        QVERIFY(d->isVisible());
        QCOMPARE(child<QLineEdit>(d, "Text1")->text(), code);
        QCOMPARE(child<QLineEdit>(d, "Text2")->text(), password);
        QCOMPARE(d->focusWidget(), child<QLineEdit>(d, "Text1"));
        // Another try in the same dialog succeeds.
        signIn(d, "S01", "rahasia");
        QVERIFY(recorder->messages.isEmpty());
    });
    QVERIFY(unlocked(w));
    QCOMPARE(w.panelText(2), QStringLiteral("S01"));
}

void TestSignIn::cancelLeavesLocked() {
    FormMenuUtama w;
    withLoginDialog(w, [](FormLogin* d) {
        typeInto(child<QLineEdit>(d, "Text1"), "S01");
        typeInto(child<QLineEdit>(d, "Text2"), "rahasia");
        click(child<QPushButton>(d, "Command2"));
        QVERIFY(!d->isVisible());
    });
    QVERIFY(!unlocked(w));
    for (int panel : {2, 4, 6})
        QCOMPARE(w.panelText(panel), QString());
}

// Each pass leaves text in the fields and a refused try, then is cancelled by withLoginDialog. The
// second opening must still start with empty fields and focus on the code field.
void TestSignIn::eachOpeningStartsEmpty() {
    FormMenuUtama w;
    for (int i = 0; i < 2; ++i) {
        withLoginDialog(w, [](FormLogin* d) {
            QCOMPARE(child<QLineEdit>(d, "Text1")->text(), QString());
            QCOMPARE(child<QLineEdit>(d, "Text2")->text(), QString());
            QCOMPARE(d->focusWidget(), child<QLineEdit>(d, "Text1"));
            typeInto(child<QLineEdit>(d, "Text1"), "S01");
            typeInto(child<QLineEdit>(d, "Text2"), "salah");
            click(child<QPushButton>(d, "Command1"));
        });
    }
}

void TestSignIn::databaseFailureLeavesLocked() {
    FormMenuUtama w;
    // With the database file deleted, the lookup fails. The message must carry the error text, the
    // dialog stays open with the code kept, and the last check shows no empty file was created in
    // its place.
    QVERIFY(QFile::remove(fixture->path()));
    withLoginDialog(w, [&](FormLogin* d) {
        signIn(d, "S01", "rahasia");
        const QString said = recorder->take();
        QVERIFY2(said.contains("galat 14"), qPrintable(said));
        QVERIFY(d->isVisible());
        QCOMPARE(child<QLineEdit>(d, "Text1")->text(), QStringLiteral("S01"));
    });
    QVERIFY(!unlocked(w));
    QVERIFY(!QFile::exists(fixture->path()));
}

// A file kept by another program may hold the guard table without its key, and so one code
// twice: the first row whose hash accepts the password signs in, whichever row that is.
void TestSignIn::repeatedCodeTriesEveryRow() {
    // The table is rebuilt without a key so that two rows can share code S05, each with its own
    // hash, name and level.
    fixture->exec(QStringLiteral("DROP TABLE TBL_SATPAM"));
    fixture->exec(QStringLiteral("CREATE TABLE TBL_SATPAM (KodeSatpam TEXT, NamaSatpam TEXT, "
                                 "PasswordSatpam TEXT, LevelSatpam TEXT)"));
    const QString insert = QStringLiteral("INSERT INTO TBL_SATPAM VALUES (?,?,?,?)");
    fixture->exec(insert, {"S05", "Lama", Password::hash("lama"), "USER"});
    fixture->exec(insert, {"S05", "Baru", Password::hash("baru"), "ADMIN"});
    // Both passwords are tried in turn. "baru" matches only the second row and "lama" only the
    // first, so the name panel shows the row that matched, not simply the first row with that
    // code.
    for (const auto& [password, name] : {std::pair{"baru", "Baru"}, std::pair{"lama", "Lama"}}) {
        FormMenuUtama w;
        withLoginDialog(w, [&](FormLogin* d) { signIn(d, "S05", password); });
        QVERIFY(recorder->messages.isEmpty());
        QVERIFY(unlocked(w));
        QCOMPARE(w.panelText(4), QString::fromLatin1(name));
    }
    FormMenuUtama w;
    // A password that matches neither row is refused like any wrong pair.
    withLoginDialog(w, [&](FormLogin* d) { signIn(d, "S05", "lain"); });
    QCOMPARE(recorder->take(), WrongPair);
    QVERIFY(!unlocked(w));
}

// The time of the answer does not tell whether a code exists: an unknown code costs the same
// hashing work as a known code with a wrong password. Medians of tries taken in turns, so
// that a busy machine slows both alike; the factor leaves room for noise but not for a
// check skipped (a lookup alone answers many times faster than one argon2id check).
void TestSignIn::unknownCodeTakesAsLongAsWrongPassword() {
    FormMenuUtama w;
    std::vector<qint64> known, unknown;
    withLoginDialog(w, [&](FormLogin* d) {
        auto timed = [&](const QString& code) {
            QElapsedTimer timer;
            timer.start();
            signIn(d, code, "salah");
            return timer.nsecsElapsed();
        };
        // The first tries pay for what is made once.
        timed("S01");
        timed("S99");
        // Known and unknown tries alternate, seven of each, so a slowdown affects both series
        // about equally.
        for (int i = 0; i < 7; ++i) {
            known.push_back(timed("S01"));
            // Each unknown code is different (X0 to X6), so no try repeats an earlier lookup.
            unknown.push_back(timed(QStringLiteral("X%1").arg(i)));
        }
    });
    // 16 tries in all are refused: 2 warm-up tries plus 7 pairs.
    QCOMPARE(recorder->messages.size(), 16);
    QCOMPARE(recorder->messages.count(WrongPair), 16);
    QVERIFY(!unlocked(w));
    // The vector is taken by value, so nth_element reorders a copy. With 7 entries, index 3 holds
    // the median.
    auto median = [](std::vector<qint64> times) {
        std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
        return times[times.size() / 2];
    };
    const qint64 knownMedian = median(known), unknownMedian = median(unknown);
    qInfo("median answer: known code %lld us, unknown code %lld us", knownMedian / 1000,
          unknownMedian / 1000);
    // Each median must be within a factor of 3 of the other. For example, if the known median is
    // 60 ms, the unknown median must fall between 20 ms and 180 ms.
    QVERIFY2(unknownMedian * 3 >= knownMedian && knownMedian * 3 >= unknownMedian,
             qPrintable(QStringLiteral("known code %1 us, unknown code %2 us")
                            .arg(knownMedian / 1000)
                            .arg(unknownMedian / 1000)));
}

// A stored hash whose settings ask for more work than the program's own would let one row
// make every sign-in with its code slow and memory-hungry: it is refused, even with the right
// password, with the usual message. Hashes within the settings still sign in.
void TestSignIn::costlyHashesRefused_data() {
    QTest::addColumn<qulonglong>("passes");
    QTest::addColumn<qulonglong>("memory");
    QTest::addColumn<bool>("signsIn");
    QTest::newRow("the program's own settings")
        << qulonglong(crypto_pwhash_OPSLIMIT_INTERACTIVE)
        << qulonglong(crypto_pwhash_MEMLIMIT_INTERACTIVE) << true;
    // One pass and 8u << 20 bytes, that is 8 MiB, both below the program's own settings.
    QTest::newRow("lighter") << qulonglong(1) << qulonglong(8u << 20) << true;
    QTest::newRow("one pass more") << qulonglong(crypto_pwhash_OPSLIMIT_INTERACTIVE + 1)
                                   << qulonglong(crypto_pwhash_MEMLIMIT_INTERACTIVE) << false;
    QTest::newRow("twice the memory")
        << qulonglong(crypto_pwhash_OPSLIMIT_INTERACTIVE)
        << qulonglong(2 * crypto_pwhash_MEMLIMIT_INTERACTIVE) << false;
}

// Stores a hash made directly with libsodium at the row's pass and memory settings, then signs in
// with its right password. Only the settings decide the result.
void TestSignIn::costlyHashesRefused() {
    QFETCH(qulonglong, passes);
    QFETCH(qulonglong, memory);
    QFETCH(bool, signsIn);
    // libsodium must be initialised before crypto_pwhash_str is used; a negative result means it
    // cannot be.
    QVERIFY(sodium_init() >= 0);
    const QByteArray password("mahal");
    // crypto_pwhash_STRBYTES is large enough for the encoded, NUL-terminated hash string.
    char hashed[crypto_pwhash_STRBYTES];
    QCOMPARE(crypto_pwhash_str(hashed, password.constData(), password.size(), passes, memory), 0);
    fixture->exec(QStringLiteral("INSERT INTO TBL_SATPAM VALUES (?,?,?,?)"),
                  {"S07", "Citra", QString::fromLatin1(hashed), "USER"});
    FormMenuUtama w;
    withLoginDialog(w, [&](FormLogin* d) { signIn(d, "S07", QString::fromLatin1(password)); });
    QCOMPARE(unlocked(w), signsIn);
    QCOMPARE(recorder->messages, signsIn ? QStringList() : QStringList{WrongPair});
    // The messages are cleared once compared, so none remain after this row.
    recorder->messages.clear();
}

void TestSignIn::hashSettingsWithinLimits_data() {
    // withLimits is given only a stored string, with no database and no password. Every
    // hash-shaped row uses the same tail, so only the prefix varies between rows.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("within");
    const QString tail =
        QStringLiteral("$c2FsdHNhbHRzYWx0c2FsdA$aGFzaGhhc2hoYXNoaGFzaGhhc2hoYXNoaGFzaGhhc2g");
    // m is in KiB, so 65536 means 64 MiB, and with t=2 this matches libsodium's interactive
    // limits.
    QTest::newRow("own settings") << "$argon2id$v=19$m=65536,t=2,p=1" + tail << true;
    QTest::newRow("fewer") << "$argon2id$v=19$m=4096,t=1,p=1" + tail << true;
    // One KiB over the memory limit is refused, so the bound is exact.
    QTest::newRow("1 KiB more memory") << "$argon2id$v=19$m=65537,t=2,p=1" + tail << false;
    QTest::newRow("huge") << "$argon2id$v=19$m=524288,t=6,p=1" + tail << false;
    // Only p=1 is accepted; both two lanes and no lanes are refused.
    QTest::newRow("two lanes") << "$argon2id$v=19$m=65536,t=2,p=2" + tail << false;
    QTest::newRow("no lanes") << "$argon2id$v=19$m=65536,t=2,p=0" + tail << false;
    // A number too large for 64 bits must be refused rather than wrapped round into a small value.
    QTest::newRow("number past 64 bits")
        << "$argon2id$v=19$m=99999999999999999999999,t=2,p=1" + tail << false;
    // The settings must appear in the order m, t, p; the same values in another order are refused.
    QTest::newRow("settings out of order") << "$argon2id$v=19$t=2,m=65536,p=1" + tail << false;
    // Only version 19 of argon2id is accepted; older versions and the argon2i variant are refused.
    QTest::newRow("older version") << "$argon2id$v=16$m=65536,t=2,p=1" + tail << false;
    QTest::newRow("argon2i") << "$argon2i$v=19$m=65536,t=2,p=1" + tail << false;
    // A value that is not a hash string at all, including an empty one, is refused.
    QTest::newRow("plain text") << "rahasia" << false;
    QTest::newRow("empty") << "" << false;
}

void TestSignIn::hashSettingsWithinLimits() {
    QFETCH(QString, stored);
    QFETCH(bool, within);
    QCOMPARE(Password::withinLimits(stored), within);
}

QTEST_MAIN(TestSignIn)
#include "tst_signin.moc"
