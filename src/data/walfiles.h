#pragma once

#include <QByteArray>

#include <sys/types.h>

#include <optional>

// The program's layer between SQLite and the system's files (SQLite's own Unix layer, with
// two changes for the write-ahead log of the program's file).
//
// While the program runs, DBJgws.mdb keeps its changes in DBJgws.mdb-wal, which a connection
// kept open for the whole run (Module1) holds in place. Every operation opens the file
// afresh, and SQLite would flush the folder at each operation's first commit, since it
// cannot know the log's name is already on disk. Once the program has flushed the folder
// itself after the log was made (adopt), an operation opens that log without the flush.
//
// A log belongs to the file it was written for. When DBJgws.mdb is replaced by another file
// (moved away, restored from a copy, overwritten) while its log still lies beside it, SQLite
// would read the old file's changes into the new one. A log adopted for one file is
// therefore not shown to a connection on another file of the same name.
namespace WalFiles {

// A file as the system names it: a file put in the place of another is another file.
struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileId&) const = default;
};
std::optional<FileId> idOf(const char* path);

// Makes this layer SQLite's default for the process (once; later calls do nothing).
// False if SQLite refused it, and then SQLite's own layer goes on as before.
bool install();

// The log beside databasePath exists, was made for the file now at databasePath, and its
// folder has been flushed since. False (and nothing adopted) otherwise.
bool adopt(const QByteArray& databasePath);

} // namespace WalFiles
