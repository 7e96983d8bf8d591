// The admin tool's password prompt on a real terminal (a pseudo-terminal): input typed or
// pasted ahead is kept, and the terminal is given back with echo on however the prompt ends.
#include "support/adminrun.h"
#include "support/fixture.h"

#include "data/password.h"

#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <vector>

namespace {

// jagawisma-admin add-guard running on a terminal of its own, as a person would start it.
class TerminalRun {
public:
    explicit TerminalRun(const QString& database) {
        if (::openpty(&m_master, &m_slave, nullptr, nullptr, nullptr) != 0)
            qFatal("openpty failed");
        const QByteArray program = QFile::encodeName(adminProgram());
        const QByteArray db = QFile::encodeName(database);
        std::vector<const char*> args{
            program.constData(), "add-guard", "--code", "S05",          "--name", "Dewi",
            "--level",           "USER",      "--db",   db.constData(), nullptr};
        m_pid = ::fork();
        if (m_pid == 0) {
            ::setsid();
            ::ioctl(m_slave, TIOCSCTTY, 0);
            ::dup2(m_slave, 0);
            ::dup2(m_slave, 1);
            ::dup2(m_slave, 2);
            ::close(m_master);
            ::setenv("LC_ALL", "C.UTF-8", 1);
            // Ctrl-\ ends it with a core dump; none is wanted in the build folder.
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            ::execv(args[0], const_cast<char* const*>(args.data()));
            ::_exit(127);
        }
        ::fcntl(m_master, F_SETFL, O_NONBLOCK);
    }
    ~TerminalRun() {
        if (m_pid > 0 && !m_exited) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        ::close(m_master);
        ::close(m_slave);
    }

    bool echoOn() const {
        termios now{};
        ::tcgetattr(m_slave, &now);
        return now.c_lflag & ECHO;
    }

    // Waits until the tool has asked for the password the given number of times and turned
    // echo off to read it.
    bool waitForPrompt(int number) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 20000) {
            drain();
            if (m_output.count(": ") >= number && !echoOn())
                return true;
            QTest::qSleep(5);
        }
        return false;
    }

    void type(const QByteArray& keys) {
        QCOMPARE(::write(m_master, keys.constData(), size_t(keys.size())), ssize_t(keys.size()));
    }
    void signal(int number) { ::kill(m_pid, number); }

    // The wait status once the tool has ended; false when it is still running after 15 s.
    bool waitForEnd(int& status) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 15000) {
            drain();
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_exited = true;
                return true;
            }
            QTest::qSleep(10);
        }
        return false;
    }

    QByteArray output() const { return m_output; }

private:
    void drain() {
        char buffer[1024];
        ssize_t n;
        while ((n = ::read(m_master, buffer, sizeof buffer)) > 0)
            m_output.append(buffer, n);
    }

    int m_master = -1, m_slave = -1;
    pid_t m_pid = -1;
    bool m_exited = false;
    QByteArray m_output;
};

constexpr int FirstPrompt = 1;
constexpr int SecondPrompt = 2;

} // namespace

class TestAdminTerminal : public QObject {
    Q_OBJECT

private slots:
    void pastedLinesAreKept();
    void terminalRestored_data();
    void terminalRestored();
};

// Both lines pasted at once, while the first prompt waits: the second one is not lost.
void TestAdminTerminal::pastedLinesAreKept() {
    DatabaseFixture fixture;
    TerminalRun run(fixture.path());
    QVERIFY(run.echoOn());
    QVERIFY2(run.waitForPrompt(FirstPrompt), run.output().constData());
    run.type("geheim 1\ngeheim 1\n");
    int status = 0;
    QVERIFY2(run.waitForEnd(status), run.output().constData());
    QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0, run.output().constData());
    QVERIFY(run.echoOn());
    const QList<QStringList> rows = fixture.rows("TBL_SATPAM");
    QCOMPARE(rows.size(), 1);
    QVERIFY(Password::check(rows[0][2], "geheim 1"));
    QVERIFY(!run.output().contains("geheim"));
}

void TestAdminTerminal::terminalRestored_data() {
    QTest::addColumn<QByteArray>("first"); // typed at the first prompt; empty: stay there
    QTest::addColumn<QByteArray>("keys");  // typed then; empty: a signal is sent instead
    QTest::addColumn<int>("signal");
    QTest::addColumn<int>("exitStatus"); // when no signal ends it
    QTest::newRow("Ctrl-C") << QByteArray() << QByteArray("\x03") << SIGINT << 0;
    QTest::newRow("Ctrl-C at the second prompt")
        << QByteArray("pw\n") << QByteArray("\x03") << SIGINT << 0;
    QTest::newRow("Ctrl-\\") << QByteArray() << QByteArray("\x1c") << SIGQUIT << 0;
    QTest::newRow("SIGTERM") << QByteArray() << QByteArray() << SIGTERM << 0;
    QTest::newRow("SIGHUP") << QByteArray() << QByteArray() << SIGHUP << 0;
    QTest::newRow("end of input") << QByteArray() << QByteArray("\x04") << 0 << 1;
    QTest::newRow("passwords differ") << QByteArray("pw\n") << QByteArray("px\n") << 0 << 1;
}

// However the prompt ends, the terminal has echo again and nothing was stored; a signal
// still ends the tool as that signal.
void TestAdminTerminal::terminalRestored() {
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, keys);
    QFETCH(int, signal);
    QFETCH(int, exitStatus);
    DatabaseFixture fixture;
    TerminalRun run(fixture.path());
    QVERIFY2(run.waitForPrompt(FirstPrompt), run.output().constData());
    if (!first.isEmpty()) {
        run.type(first);
        QVERIFY2(run.waitForPrompt(SecondPrompt), run.output().constData());
    }
    if (keys.isEmpty())
        run.signal(signal);
    else
        run.type(keys);
    int status = 0;
    QVERIFY2(run.waitForEnd(status), run.output().constData());
    if (signal) {
        QVERIFY(WIFSIGNALED(status));
        QCOMPARE(WTERMSIG(status), signal);
    } else {
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), exitStatus);
    }
    QVERIFY(run.echoOn());
    QCOMPARE(fixture.count("TBL_SATPAM"), 0);
}

QTEST_GUILESS_MAIN(TestAdminTerminal)
#include "tst_adminterminal.moc"
