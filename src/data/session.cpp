/*
 * Keeps the signed-in guard's code in one function-local static string, set by signIn, emptied by
 * signOut.
 */
#include "session.h"

namespace {

QString& current() {
    static QString code;
    return code;
}

} // namespace

namespace Session {

void signIn(const QString& guardCode) {
    current() = guardCode;
}

void signOut() {
    current().clear();
}

const QString& guard() {
    return current();
}

} // namespace Session
