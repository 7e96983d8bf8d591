#include "password.h"

#include <QRegularExpression>

#include <sodium.h>

namespace {

// The static is initialised once even under concurrent first calls, so sodium_init runs at most
// once per process.
bool ready() {
    static const bool ok = sodium_init() >= 0;
    return ok;
}

// Argon2 states memory in KiB in the hash string, libsodium in bytes.
constexpr unsigned long long MaxMemoryKiB = crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024;
constexpr unsigned long long MaxPasses = crypto_pwhash_OPSLIMIT_INTERACTIVE;
// libsodium hashes with one lane.
constexpr unsigned long long MaxLanes = 1;

// A hash of the program's own cost that no typed password matches: the hash of random
// bytes nobody knows, made once, at the first check, and kept only in memory.
const QByteArray& standIn() {
    static const QByteArray hashed = [] {
        unsigned char secret[32];
        randombytes_buf(secret, sizeof secret);
        char out[crypto_pwhash_STRBYTES];
        const int failed = crypto_pwhash_str(out, reinterpret_cast<const char*>(secret),
                                             sizeof secret, crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                             crypto_pwhash_MEMLIMIT_INTERACTIVE);
        sodium_memzero(secret, sizeof secret);
        return failed == 0 ? QByteArray(out) : QByteArray();
    }();
    return hashed;
}

bool verify(const QByteArray& hashed, const QString& typed) {
    const QByteArray utf8 = typed.toUtf8();
    return !hashed.isEmpty() &&
           crypto_pwhash_str_verify(hashed.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size())) == 0;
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

// libsodium's hash strings, with their terminating zero, fit in crypto_pwhash_STRBYTES.
bool looksLikeHash(const QString& stored) {
    return stored.startsWith(QLatin1String("$argon2id$")) &&
           stored.size() < static_cast<qsizetype>(crypto_pwhash_STRBYTES);
}

bool withinLimits(const QString& stored) {
    if (!looksLikeHash(stored))
        return false;
    // At most ten digits each, so toULongLong cannot overflow. For example "m=65536,t=2,p=1" is
    // within limits, while "m=131072" or "p=4" is refused.
    static const QRegularExpression settings(
        QStringLiteral("^\\$argon2id\\$v=19\\$m=([0-9]{1,10}),t=([0-9]{1,10}),p=([0-9]{1,10})\\$"));
    const QRegularExpressionMatch match = settings.match(stored);
    if (!match.hasMatch())
        return false;
    const unsigned long long memoryKiB = match.captured(1).toULongLong();
    const unsigned long long passes = match.captured(2).toULongLong();
    const unsigned long long lanes = match.captured(3).toULongLong();
    return memoryKiB <= MaxMemoryKiB && passes <= MaxPasses && lanes >= 1 && lanes <= MaxLanes;
}

bool check(const QString& stored, const QString& typed) {
    if (!ready())
        return false;
    const QByteArray& fallback = standIn();
    // A string that is not a hash, or that claims a larger cost, never reaches libsodium with its
    // own cost.
    if (!withinLimits(stored)) {
        verify(fallback, typed);
        return false;
    }
    return verify(stored.toLatin1(), typed);
}

void checkNone(const QString& typed) {
    if (ready())
        verify(standIn(), typed);
}

} // namespace Password
