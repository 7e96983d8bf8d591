#include "password.h"

#include <sodium.h>

namespace {

bool ready() {
    static const bool ok = sodium_init() >= 0;
    return ok;
}

} // namespace

namespace Password {

QString hash(const QString& password) {
    if (!ready())
        return {};
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return QString::fromLatin1(out);
}

bool looksLikeHash(const QString& stored) {
    return stored.startsWith(QLatin1String("$argon2id$")) &&
           stored.size() < static_cast<qsizetype>(crypto_pwhash_STRBYTES);
}

bool check(const QString& stored, const QString& typed) {
    if (!ready() || !looksLikeHash(stored))
        return false;
    const QByteArray hashed = stored.toLatin1();
    const QByteArray utf8 = typed.toUtf8();
    return crypto_pwhash_str_verify(hashed.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size())) == 0;
}

} // namespace Password
