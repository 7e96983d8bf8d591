#include "csvwriter.h"

namespace {

bool startsLikeFormula(const QString& value) {
    if (value.isEmpty())
        return false;
    switch (value.front().unicode()) {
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

QString field(const QString& value) {
    QString text = startsLikeFormula(value) ? QLatin1Char('\'') + value : value;
    const bool quote = text.contains(QLatin1Char(';')) || text.contains(QLatin1Char('"')) ||
                       text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
    if (!quote)
        return text;
    text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

CsvWriter::CsvWriter(const QString& path) : file_(path) {}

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
    if (file_.write("\xEF\xBB\xBF", 3) != 3) {
        error_ = file_.errorString();
        return false;
    }
    return true;
}

bool CsvWriter::writeRecord(const QStringList& values) {
    const QByteArray bytes = record(values);
    if (file_.write(bytes) != bytes.size()) {
        error_ = file_.errorString();
        return false;
    }
    return true;
}

bool CsvWriter::commit() {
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
    file_.cancelWriting();
    file_.commit();
}

QString CsvWriter::errorString() const {
    return error_;
}

QByteArray CsvWriter::record(const QStringList& values) {
    QStringList fields;
    fields.reserve(values.size());
    for (const QString& value : values)
        fields << field(value);
    return (fields.join(QLatin1Char(';')) + QStringLiteral("\r\n")).toUtf8();
}
