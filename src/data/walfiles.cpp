#include "walfiles.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <mutex>
#include <optional>
#include <vector>

namespace {

using WalFiles::FileId;
using WalFiles::idOf;

// A log whose folder entry is on disk, and the file it was written for.
struct Adopted {
    FileId log;
    FileId database;
};

std::mutex adoptedMutex;
std::vector<Adopted> adoptedLogs;

constexpr char LogSuffix[] = "-wal";
constexpr size_t LogSuffixLength = sizeof LogSuffix - 1;

bool isLogName(const char* name) {
    const size_t n = name ? std::strlen(name) : 0;
    return n > LogSuffixLength && std::strcmp(name + n - LogSuffixLength, LogSuffix) == 0;
}

enum class Standing {
    Unknown, // not a log adopted here: SQLite's own rules
    Own,     // adopted, and the file beside it is the one it was written for
    Foreign, // adopted for a file that is no longer the one of that name
};

Standing standingOf(const char* logName) {
    if (!isLogName(logName))
        return Standing::Unknown;
    const std::optional<FileId> log = idOf(logName);
    if (!log)
        return Standing::Unknown;
    std::lock_guard guard(adoptedMutex);
    for (const Adopted& a : adoptedLogs) {
        if (a.log != *log)
            continue;
        const std::string database(logName, std::strlen(logName) - LogSuffixLength);
        const std::optional<FileId> now = idOf(database.c_str());
        return now && *now == a.database ? Standing::Own : Standing::Foreign;
    }
    return Standing::Unknown;
}

sqlite3_vfs* base = nullptr;
sqlite3_vfs layer;

int openFile(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    if ((flags & SQLITE_OPEN_WAL) != 0) {
        switch (standingOf(name)) {
        case Standing::Own:
            // The log is there and its name is on disk already: opened without "create",
            // SQLite does not flush the folder again at this connection's first commit.
            if ((flags & SQLITE_OPEN_CREATE) != 0 &&
                base->xOpen(base, name, file, flags & ~SQLITE_OPEN_CREATE, outFlags) == SQLITE_OK)
                return SQLITE_OK;
            break;
        case Standing::Foreign:
            return SQLITE_CANTOPEN;
        case Standing::Unknown:
            break;
        }
    }
    return base->xOpen(base, name, file, flags, outFlags);
}

int access(sqlite3_vfs*, const char* name, int flags, int* result) {
    // A log that belongs to another file is not there for this one: SQLite would otherwise
    // read it into the file, or delete it when the file is empty.
    if (flags == SQLITE_ACCESS_EXISTS && standingOf(name) == Standing::Foreign) {
        *result = 0;
        return SQLITE_OK;
    }
    return base->xAccess(base, name, flags, result);
}

bool registerLayer() {
    base = sqlite3_vfs_find(nullptr);
    if (!base)
        return false;
    layer = *base;
    layer.pNext = nullptr;
    layer.zName = "jagawisma";
    layer.xOpen = &openFile;
    layer.xAccess = &access;
    return sqlite3_vfs_register(&layer, 1) == SQLITE_OK;
}

} // namespace

namespace WalFiles {

std::optional<FileId> idOf(const char* path) {
    struct stat st {};
    if (::stat(path, &st) != 0)
        return std::nullopt;
    return FileId{st.st_dev, st.st_ino};
}

bool install() {
    static const bool installed = registerLayer();
    return installed;
}

bool adopt(const QByteArray& databasePath) {
    if (!install())
        return false;
    const QByteArray logPath = databasePath + LogSuffix;
    const std::optional<FileId> database = idOf(databasePath.constData());
    const std::optional<FileId> log = idOf(logPath.constData());
    if (!database || !log)
        return false;
    const qsizetype slash = databasePath.lastIndexOf('/');
    const QByteArray folder =
        slash > 0 ? databasePath.left(slash) : QByteArray(slash == 0 ? "/" : ".");
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool flushed = ::fsync(fd) == 0;
    ::close(fd);
    if (!flushed)
        return false;
    std::lock_guard guard(adoptedMutex);
    std::erase_if(adoptedLogs,
                  [&](const Adopted& a) { return a.log == *log || a.database == *database; });
    adoptedLogs.push_back({*log, *database});
    return true;
}

} // namespace WalFiles
