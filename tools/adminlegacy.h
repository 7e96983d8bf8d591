#pragma once

#include <QByteArray>
#include <QList>

#include <cstdio>

namespace Admin {

// The commands whose options are still read by their own parsers (import-mdb, upgrade,
// verify, log, backup, check, restore). Returns -1 when args name none of them.
int runLegacy(const QList<QByteArray>& args, const QByteArray& defaultDatabase, std::FILE* out,
              std::FILE* err);

} // namespace Admin
