#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Runs the built jagawisma-admin as a separate process.
QString adminProgram();

struct AdminRun {
    int status;
    QString out, err;
};

// locale: "NAME=value" settings of LANGUAGE, LC_ALL, LC_MESSAGES and LANG; the others of these
// are removed from the environment, so the tool speaks Indonesian unless a row says otherwise.
AdminRun runAdmin(const QStringList& args, const QByteArray& input = {},
                  const QStringList& locale = {});
