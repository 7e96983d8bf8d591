#pragma once

#include <QString>

// Guard passwords are kept only as libsodium argon2id hash strings.
namespace Password {

// The hash string to store for a password; empty if hashing failed (out of memory).
QString hash(const QString& password);

// True when the typed password matches the stored hash. A stored value that is not a valid
// hash, or whose settings ask for more work than this program's own hashes (so that a
// hand-made row could make every sign-in with its code take seconds and hundreds of
// megabytes), never matches: it is not computed, the typed password is checked against a
// stand-in of the program's own cost instead, so that the answer takes as long as for any
// other row. The comparison takes the same time however much of it matches.
bool check(const QString& stored, const QString& typed);

// The work of one check() that cannot match, for a sign-in whose code matches no row: the
// answer then takes as long as for a known code with a wrong password, and so does not tell
// which codes exist.
void checkNone(const QString& typed);

// True when the stored value has the form of a hash string this program writes.
bool looksLikeHash(const QString& stored);

// True when the stored value is an argon2id hash string whose settings are within this
// program's own (libsodium's interactive limits), and so may be checked.
bool withinLimits(const QString& stored);

} // namespace Password
