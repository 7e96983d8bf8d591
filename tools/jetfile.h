#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Reads the text of tables from an Access (Jet) file through the mdbtools library.
class JetFile {
public:
    JetFile() = default;
    JetFile(const JetFile&) = delete;
    JetFile& operator=(const JetFile&) = delete;
    ~JetFile();

    // Opens the file for reading. Returns the error text, empty on success.
    QString open(const QString& path);

    struct Table {
        bool found = false;
        QStringList columns;     // as the file names them, in the file's order
        QList<QStringList> rows; // each row's values as text; NULL and empty both read as ""
    };
    // The table whose name matches, ignoring case as Access does. Returns the error text,
    // empty on success (a table that is not there is no error: found stays false).
    QString read(const QString& name, Table& table);

private:
    struct Handle; // the library's, kept out of this header with its C names
    Handle* handle_ = nullptr;
};
