#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

namespace Admin {

// "galat N: text", the engine's number and text as the tool prints them.
QString engineText(const QSqlError& error);

// A connection to the database file a command works on, by the file's bytes (a name need not
// be valid UTF-8), closed and removed when the command ends. failure is empty when it opened.
class OpenedFile {
public:
    OpenedFile(const QString& connectionName, const QByteArray& path);
    ~OpenedFile();
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;

    QSqlDatabase db() const;
    QString failure;

private:
    QString name_;
};

} // namespace Admin
