#pragma once
#include "platform/core/Mutex.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct zzip_dir;
struct zzip_file;

// The zip archives that stand for folders ("GameData.zip" or "GameData.pak"
// beside where "GameData/" would be), opened on first use and kept open until
// the process ends. Opening, reading and closing archived entries share the
// archive's descriptor, so all of it happens under the cache's own lock.
// Archives are read through views (aZip64View): a classic one as it is, a
// Zip64 one as classic archives the library can read. An archive the library refuses, or reads only in part, is logged once when it
// is mounted.
class aArchiveCache {
public:
    // Gets the entry (null with errno set when no archive holds it), whether
    // an archive for the path was there at all, and the size of the archive
    // file the entry lies in as it was when mounted (-1 without an entry).
    using EntryUse = std::function<void(zzip_file* entry, bool archiveFound, int64_t archiveSize)>;

    static aArchiveCache& shared();

    // Opens the entry for a disk path from the nearest archive that stands for
    // one of its folders, hands it to use and closes it, all under the cache's
    // lock. Archives are looked for only inside the first archiveFloor
    // characters' folder (never beside or above it).
    void useEntry(const std::string& path, size_t archiveFloor, int modeFlags, const EntryUse& use)
        EXCLUDES(m_mutex);

private:
    aArchiveCache() = default;
    void closeAll() EXCLUDES(m_mutex);
    zzip_file* openEntry(const std::string& path, size_t archiveFloor, int modeFlags, bool& archiveFound,
                         int64_t& archiveSize) REQUIRES(m_mutex);

    struct DirCloser {
        void operator()(zzip_dir* dir) const;
    };
    plat::Mutex m_mutex;
    // A directory of an archive, with the size of the file it reads.
    struct Dir {
        std::unique_ptr<zzip_dir, DirCloser> handle;
        int64_t size = -1;
    };
    // Mounts the archive file: its directories (several for a Zip64 archive
    // of many entries); none when refused (logged, errno set).
    std::vector<Dir> mount(const std::string& file, int fd) REQUIRES(m_mutex);
    std::map<std::string, std::vector<Dir>> m_archives GUARDED_BY(m_mutex); // name without extension
    std::map<std::string, int> m_refused GUARDED_BY(m_mutex); // archive file the library refused, with its errno
};
