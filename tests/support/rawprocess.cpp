/*
 * Starts a program with fork and execv, its standard streams on three pipes. The parent writes all
 * input at once and closes it, so the child sees end of input. It then reads stdout and stderr
 * together with poll until both close, and reaps the child for its exit status.
 */
#include "rawprocess.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

RawRun runRaw(const QList<QByteArray>& argv, const QByteArray& workingDirectory,
              const QByteArray& input, const QList<QByteArray>& env) {
    int in[2], out[2], err[2];
    // O_CLOEXEC keeps the pipe ends from passing through exec; the dup2 copies on 0, 1 and 2 do
    // not carry the flag, so only those stay open in the program.
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0)
        qFatal("pipe failed");
    std::vector<char*> args;
    for (const QByteArray& arg : argv)
        args.push_back(const_cast<char*>(arg.constData()));
    args.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        // putenv runs only in the child, so the test's own environment is untouched.
        for (const QByteArray& entry : env)
            ::putenv(const_cast<char*>(entry.constData()));
        // A working directory that cannot be entered exits with 126, a failed exec with 127, so
        // the two show up in status.
        if (!workingDirectory.isEmpty() && ::chdir(workingDirectory.constData()) != 0)
            ::_exit(126);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    if (!input.isEmpty()) {
        const ssize_t n = ::write(in[1], input.constData(), size_t(input.size()));
        Q_UNUSED(n);
    }
    ::close(in[1]);
    RawRun run;
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    int open = 2;
    while (open > 0) {
        // Thirty seconds without output or a closed pipe kills the child and ends the reading.
        if (::poll(fds, 2, 30000) <= 0) {
            ::kill(pid, SIGKILL);
            break;
        }
        for (pollfd& fd : fds) {
            if (fd.fd < 0 || !(fd.revents & (POLLIN | POLLHUP)))
                continue;
            char buffer[4096];
            const ssize_t n = ::read(fd.fd, buffer, sizeof buffer);
            // End of file or a read error closes that pipe and stops polling it.
            if (n <= 0) {
                ::close(fd.fd);
                fd.fd = -1;
                --open;
            } else {
                (fd.fd == out[0] ? run.out : run.err).append(buffer, n);
            }
        }
    }
    for (pollfd& fd : fds)
        if (fd.fd >= 0)
            ::close(fd.fd);
    int status = 0;
    // Retried while interrupted by a signal, so the child is always reaped.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child killed by a signal, as after the time-out above, reports -1.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
