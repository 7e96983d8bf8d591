#pragma once

#include <QString>

// Guard passwords are kept only as libsodium argon2id hash strings.
namespace Password {

// The hash string to store for a password; empty if hashing failed (out of memory).
QString hash(const QString& password);

// True when the typed password matches the stored hash. A stored value that is not a valid
// hash never matches. The comparison takes the same time however much of it matches.
bool check(const QString& stored, const QString& typed);

// True when the stored value has the form of a hash string this program writes.
bool looksLikeHash(const QString& stored);

} // namespace Password
