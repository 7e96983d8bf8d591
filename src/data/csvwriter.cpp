#include "csvwriter.h"

namespace {

// Records are gathered and handed to the file in pieces of about this size.
constexpr qsizetype FlushAt = 256 * 1024;

bool isFormulaStart(char16_t c) {
    switch (c) {
    case u'=':
    case u'+':
    case u'-':
    case u'@':
    case u'\t':
    case u'\r':
        return true;
    default:
        return false;
    }
}

// A field quoted where it holds the separator, a quote or a line break, with an apostrophe in
// front where it starts like a formula. Apostrophes already in front count as part of the
// start, so that the one added is always the one a reader takes off. Every byte the rules look
// at is ASCII, and no byte of a multi-byte UTF-8 character is.
void appendFieldUtf8(QByteArray& bytes, QByteArrayView value, char separator) {
    qsizetype i = 0;
    while (i < value.size() && value[i] == '\'')
        ++i;
    const bool guard = i < value.size() && isFormulaStart(char16_t(uchar(value[i])));
    bool quote = false;
    for (const char c : value) {
        if (c == separator || c == '"' || c == '\n' || c == '\r') {
            quote = true;
            break;
        }
    }
    if (quote)
        bytes.append('"');
    if (guard)
        bytes.append('\'');
    if (quote) {
        for (const char c : value) {
            if (c == '"')
                bytes.append('"');
            bytes.append(c);
        }
        bytes.append('"');
    } else {
        bytes.append(value);
    }
}

} // namespace

bool CsvWriter::writeRecordUtf8(const QByteArrayView* values, int count) {
    if (!error_.isEmpty())
        return false;
    for (int c = 0; c < count; ++c) {
        if (c > 0)
            pending_.append(char(separator_.unicode()));
        appendFieldUtf8(pending_, values[c], char(separator_.unicode()));
    }
    pending_.append("\r\n", 2);
    return pending_.size() < FlushAt || flush();
}

CsvWriter::CsvWriter(const QString& path, QChar separator) : file_(path), separator_(separator) {}

bool CsvWriter::open() {
    if (!file_.open(QIODevice::WriteOnly)) {
        error_ = file_.errorString();
        return false;
    }
    // What the file holds is the site's records: no one but the owner reads them.
    if (!file_.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        error_ = file_.errorString();
        file_.cancelWriting();
        return false;
    }
    pending_ = QByteArray("\xEF\xBB\xBF", 3);
    return true;
}

bool CsvWriter::writeRecord(const QStringList& values) {
    if (!error_.isEmpty())
        return false;
    appendRecord(pending_, values, separator_);
    return pending_.size() < FlushAt || flush();
}

bool CsvWriter::flush() {
    if (pending_.isEmpty())
        return true;
    if (file_.write(pending_) != pending_.size()) {
        error_ = file_.errorString();
        return false;
    }
    pending_.clear();
    return true;
}

bool CsvWriter::commit() {
    if (error_.isEmpty())
        flush();
    if (!error_.isEmpty()) {
        file_.cancelWriting();
        file_.commit();
        return false;
    }
    if (!file_.commit()) {
        error_ = file_.errorString();
        return false;
    }
    return true;
}

void CsvWriter::cancel() {
    pending_.clear();
    file_.cancelWriting();
    file_.commit();
}

QString CsvWriter::errorString() const {
    return error_;
}

QByteArray CsvWriter::record(const QStringList& values, QChar separator) {
    QByteArray bytes;
    appendRecord(bytes, values, separator);
    return bytes;
}

void CsvWriter::appendRecord(QByteArray& bytes, const QStringList& values, QChar separator) {
    // The separator is ';' or ',': one byte in UTF-8.
    const char16_t sep = separator.unicode();
    bool first = true;
    for (const QString& value : values) {
        if (!first)
            bytes.append(char(sep));
        first = false;
        appendFieldUtf8(bytes, value.toUtf8(), char(sep));
    }
    bytes.append("\r\n", 2);
}
