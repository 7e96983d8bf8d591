#pragma once

#include <QChar>
#include <QSaveFile>
#include <QString>
#include <QStringList>

// Writes a table as a CSV file that a spreadsheet opens as it is: UTF-8 with a byte order
// mark, ';' between values (or ','), CRLF after each record, RFC 4180 quoting. A value that
// begins with = + - @, a tab or a carriage return gets a leading apostrophe, so a spreadsheet
// shows it as text instead of running it as a formula; so does a value that begins with
// apostrophes followed by one of those, so that a reader can always take the added apostrophe
// off again and get the value back. The file is written under a temporary name and appears
// under its own name only on commit: a reader never sees half a file.
class CsvWriter {
public:
    explicit CsvWriter(const QString& path, QChar separator = QLatin1Char(';'));

    // Creates the temporary file, readable by its owner only, and writes the byte order mark.
    bool open();
    bool writeRecord(const QStringList& values);
    // The same for values that are UTF-8 already (as the database engine hands them out).
    bool writeRecordUtf8(const QByteArrayView* values, int count);
    // Puts the complete file in place, replacing one of that name.
    bool commit();
    // Throws the temporary file away; nothing of it remains.
    void cancel();
    QString errorString() const;

    // One record as written: the values, then CRLF.
    static QByteArray record(const QStringList& values, QChar separator = QLatin1Char(';'));
    // Appends one record to bytes.
    static void appendRecord(QByteArray& bytes, const QStringList& values, QChar separator);

private:
    bool flush();

    QSaveFile file_;
    QChar separator_;
    QByteArray pending_;
    QString error_;
};
