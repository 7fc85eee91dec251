#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <string>

struct zzip_dir;
struct zzip_file;

// The zip archives that stand for folders ("GameData.zip" or "GameData.pak"
// beside where "GameData/" would be), opened on first use and kept open until
// the process ends. Opening entries and reading archived files shares the
// archive's descriptor, so both happen under mutex(). An archive the library
// refuses, or reads only in part (Zip64), is logged once when it is mounted.
class aArchiveCache {
public:
    static aArchiveCache& shared();

    // Opens the entry for a disk path from the nearest archive that stands for
    // one of its folders. Archives are looked for only inside the first
    // archiveFloor characters' folder (never beside or above it). Null with
    // errno set when no archive holds it; archiveFound tells whether an archive
    // for the path was there at all. Call under mutex().
    zzip_file* openEntry(const std::string& path, size_t archiveFloor, int modeFlags, bool& archiveFound);

    std::recursive_mutex& mutex() { return m_mutex; }

private:
    aArchiveCache() = default;
    void closeAll();

    struct DirCloser {
        void operator()(zzip_dir* dir) const;
    };
    std::recursive_mutex m_mutex;
    std::map<std::string, std::unique_ptr<zzip_dir, DirCloser>> m_archives; // name without extension
    std::map<std::string, int> m_refused; // archive file the library refused, with its errno
};
