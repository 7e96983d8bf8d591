#include "admin.h"

#include <csignal>
#include <termios.h>
#include <unistd.h>

namespace Admin {

namespace {

// The terminal's settings while a password is read without echo, for the signal handler.
int g_terminal = -1;
termios g_saved{};
volatile sig_atomic_t g_quiet = 0;

constexpr int RestoringSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

void restoreAndDie(int signal) {
    if (g_quiet)
        ::tcsetattr(g_terminal, TCSANOW, &g_saved);
    // SA_RESETHAND put the default action back: once this handler returns, the signal
    // raised again ends the program as it would have without the handler.
    ::raise(signal);
}

// Echo off for as long as it lives; the terminal is put back however the reading ends:
// a line, end of input, an error, or a signal that ends the program.
class QuietTerminal {
public:
    explicit QuietTerminal(int fd) {
        if (::tcgetattr(fd, &g_saved) != 0)
            return;
        g_terminal = fd;
        struct sigaction action {};
        action.sa_handler = restoreAndDie;
        action.sa_flags = SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        for (size_t i = 0; i < std::size(RestoringSignals); ++i)
            ::sigaction(RestoringSignals[i], &action, &m_previous[i]);
        termios quiet = g_saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        // TCSANOW, not TCSAFLUSH: what was typed or pasted ahead stays to be read.
        g_quiet = ::tcsetattr(fd, TCSANOW, &quiet) == 0;
        m_active = true;
    }
    ~QuietTerminal() {
        if (!m_active)
            return;
        if (g_quiet)
            ::tcsetattr(g_terminal, TCSANOW, &g_saved);
        g_quiet = 0;
        for (size_t i = 0; i < std::size(RestoringSignals); ++i)
            ::sigaction(RestoringSignals[i], &m_previous[i], nullptr);
    }
    QuietTerminal(const QuietTerminal&) = delete;
    QuietTerminal& operator=(const QuietTerminal&) = delete;

private:
    bool m_active = false;
    struct sigaction m_previous[std::size(RestoringSignals)]{};
};

// One line from the stream, without its line end. Every line, hidden or not, is read
// through the same buffered stream, so nothing read ahead is lost between them.
bool readLine(std::FILE* in, QString& line) {
    QByteArray bytes;
    int c;
    while ((c = std::fgetc(in)) != EOF && c != '\n')
        bytes.append(static_cast<char>(c));
    if (c == EOF && bytes.isEmpty())
        return false;
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    line = QString::fromLocal8Bit(bytes);
    return true;
}

bool readHidden(std::FILE* in, std::FILE* prompt, const QString& question, QString& line) {
    write(prompt, question);
    bool ok;
    {
        QuietTerminal quiet(fileno(in));
        ok = readLine(in, line);
    }
    write(prompt, QStringLiteral("\n"));
    return ok;
}

} // namespace

PasswordReader terminalReader(std::FILE* in, std::FILE* prompt) {
    return [in, prompt](QString& password, QString& error) {
        if (!isatty(fileno(in))) {
            if (!readLine(in, password)) {
                error = Text::tr("tidak ada kata sandi pada masukan standar");
                return false;
            }
            return true;
        }
        QString again;
        if (!readHidden(in, prompt, Text::tr("Kata sandi: "), password) ||
            !readHidden(in, prompt, Text::tr("Kata sandi sekali lagi: "), again)) {
            error = Text::tr("kata sandi tidak diberikan");
            return false;
        }
        if (password != again) {
            error = Text::tr("kedua kata sandi berbeda");
            return false;
        }
        return true;
    };
}

} // namespace Admin
