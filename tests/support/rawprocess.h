#pragma once

#include <QByteArray>
#include <QList>

#include <sys/types.h>

// Runs a program with arguments, working directory and environment given as bytes, as the
// system passes them: a name that is not valid UTF-8 reaches the program unchanged (QProcess
// would pass it through QString).
struct RawRun {
    int status = -1; // the exit status; -1 when the program did not exit normally
    QByteArray out, err;
};

// env: "NAME=value" entries set on top of the test's own environment.
RawRun runRaw(const QList<QByteArray>& argv, const QByteArray& workingDirectory,
              const QByteArray& input = {}, const QList<QByteArray>& env = {});
