#pragma once

#include <QString>

// Who is signed in at this workstation, for the journal's entries. The window layer sets it at
// sign-in and clears it at logout; nothing here shows anything.
namespace Session {

void signIn(const QString& guardCode);
void signOut();
// Empty when nobody is signed in.
const QString& guard();

} // namespace Session
