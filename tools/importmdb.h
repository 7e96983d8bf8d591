#pragma once

#include <QString>

#include <cstdio>

// jagawisma-admin import-mdb: brings the records of an Access (Jet) file across into a
// database made by init.
namespace ImportMdb {

// The name of the file, beside the target database, that receives the rows not imported.
inline constexpr const char* RefusedFileName = "impor-ditolak.csv";

// Reads the five tables from source and writes them into target, all or nothing. Without
// merge it refuses a target whose tables hold rows; with merge the rows already there stay
// and an incoming row whose code is taken is refused like a repeated code of the file.
// Writes the summary per table to out and the reason of a failure to err; returns the exit
// status (0 done, 1 failed, nothing written).
int run(const QString& source, const QString& target, bool merge, std::FILE* out, std::FILE* err);

} // namespace ImportMdb
