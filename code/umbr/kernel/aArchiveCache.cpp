/*
 * Hands out single entries of zip archives that stand for folders. useEntry takes the lock and
 * calls openEntry, which looks for an archive that is already open and otherwise climbs the path
 * folder by folder until an archive file opens. mount turns that file into one or more library
 * directories, kept in m_archives for later calls; a refused file goes into m_refused with its
 * errno, so it is neither mounted nor logged again. When no entry comes back, errno carries the
 * reason.
 */
#include "umbr/kernel/aArchiveCache.h"

#include "platform/core/Folders.h"
#include "platform/core/LittleEndian.h"
#include "platform/core/MutexLock.h"
#include "umbr/kernel/aCaselessPaths.h"
#include "umbr/kernel/aZip64View.h"
#include "umbr/kernel/a_log.h"

#include <zzip/lib.h>
#include <zzip/plugin.h>
#include <zzip/zzip.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace {
// The order decides: with both files beside each other the .zip stands for the folder. The closing
// null ends the loop in openEntry.
zzip_strings_t ArchiveExtensions[] = {".zip", ".pak", nullptr};
constexpr int OpenReadOnly = 0; // O_RDONLY for zziplib's io

// Both strings must hold at least count characters; openEntry checks the sizes first. Bytes other
// than A to Z have to match exactly.
bool SameLeadWithoutCase(const std::string& a, const std::string& b, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        char ca = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        char cb = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
        if (ca != cb)
            return false;
    }
    return true;
}
// What the archive's end records say: its entry count, and whether it is a
// Zip64 archive (a Zip64 end record before the classic one).
struct ZipTrailer {
    bool zip64 = false;
    uint64_t entries = 0;
};

// Reads only the end of the file. If it cannot be read or holds no end record, the result stays at
// no Zip64 and 0 entries, so mount treats the file as a classic archive and the library decides.
ZipTrailer ReadTrailer(const std::string& path)
{
    ZipTrailer trailer;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return trailer;
    const uint64_t size = static_cast<uint64_t>(in.tellg());
    // The classic end record (22 bytes) with a comment of up to 65535 bytes, and
    // the Zip64 locator (20 bytes) before it.
    const uint64_t tail = std::min<uint64_t>(size, 22 + 65535 + 20);
    std::vector<uint8_t> b(tail);
    in.seekg(static_cast<std::streamoff>(size - tail));
    if (!in.read(reinterpret_cast<char*>(b.data()), static_cast<std::streamsize>(tail)))
        return trailer;
    // Searches backwards, so the record nearest the end of the file wins. The decrement in the
    // condition makes tail - 22 the first position tested: a 22-byte file starts at 1 and tests
    // only 0, and a shorter one tests nothing.
    for (size_t at = tail >= 22 ? tail - 22 + 1 : 0; at-- > 0;) {
        if (plat::le::Read32(&b[at]) != 0x06054b50)
            continue;
        // This count has 16 bits; for a Zip64 archive the 64-bit count below replaces it, if that
        // record can be read.
        trailer.entries = plat::le::Read16(&b[at + 10]);
        if (at < 20 || plat::le::Read32(&b[at - 20]) != 0x07064b50)
            return trailer;
        trailer.zip64 = true;
        uint8_t record[40];
        // The record's offset comes from the file, so it is held to the file size: a larger one
        // makes the read fail, and the classic count stays.
        in.seekg(static_cast<std::streamoff>(std::min<uint64_t>(plat::le::Read64(&b[at - 20 + 8]), size)));
        if (in.read(reinterpret_cast<char*>(record), sizeof record) && plat::le::Read32(record) == 0x06064b50)
            trailer.entries = plat::le::Read64(record + 32);
        return trailer;
    }
    return trailer;
}

} // namespace

void aArchiveCache::DirCloser::operator()(zzip_dir* dir) const { zzip_dir_close(dir); }

aArchiveCache& aArchiveCache::shared()
{
    // Never destroyed, so that globals going away may still read files; the
    // archives are closed at exit.
    static aArchiveCache* const cache = [] {
        auto* created = new aArchiveCache();
        std::atexit([] { shared().closeAll(); });
        return created;
    }();
    return *cache;
}

// Only the open archives go; a later useEntry would mount what it needs again.
void aArchiveCache::closeAll()
{
    plat::MutexLock lock(m_mutex);
    m_archives.clear();
}

void aArchiveCache::useEntry(const std::string& path, size_t archiveFloor, int modeFlags, const EntryUse& use)
{
    plat::MutexLock lock(m_mutex);
    bool archiveFound = false;
    int64_t archiveSize = -1;
    // Declared after the lock and so destroyed before it: the entry is closed while the lock is
    // still held. The pointer is therefore good only during use. A null entry is not closed.
    std::unique_ptr<zzip_file, int (*)(zzip_file*)> entry(
        openEntry(path, archiveFloor, modeFlags, archiveFound, archiveSize), &zzip_close);
    use(entry.get(), archiveFound, archiveSize);
}

// For "/g/GameData/rooms/a.txt" with archiveFloor 3, the first cut is 17 and tries
// "/g/GameData/rooms" with each extension; the next is 11 and tries "/g/GameData". The slash at 2
// is not above the floor, so the climb ends there. If GameData.zip opens, the entry asked for is
// "rooms/a.txt", the path after cut + 1.
zzip_file* aArchiveCache::openEntry(const std::string& path, size_t archiveFloor, int modeFlags, bool& archiveFound,
                                    int64_t& archiveSize)
{
    archiveFound = false;
    if (path.size() >= plat::folders::MaxPathLength()) {
        errno = ENAMETOOLONG;
        return nullptr;
    }
    zzip_plugin_io_t io = zzip_get_default_io();
    std::string work = path;
    size_t cut = work.rfind('/');
    const std::vector<Dir>* archives = nullptr;
    while (cut != std::string::npos && archiveFloor != std::string::npos && cut > archiveFloor) {
        // An archive already open whose name leads the path wins over deeper ones.
        for (const auto& [name, dirs] : m_archives) {
            if (name.size() > archiveFloor && name.size() <= work.size() && path[name.size()] == '/' &&
                SameLeadWithoutCase(name, work, name.size())) {
                archives = &dirs;
                cut = name.size();
                break;
            }
        }
        if (archives)
            break;
        work.resize(cut);
        int fd = -1;
        std::string file;
        for (zzip_strings_t* ext = ArchiveExtensions; *ext && fd < 0; ++ext) {
            // The data's spelling may differ in case from the disk, so the archive name is
            // translated first; a name that matches nothing comes back unchanged and the open
            // fails.
            file = aCaselessPaths::shared().find(work + *ext, archiveFloor);
            fd = io->fd.open(file.c_str(), OpenReadOnly);
        }
        if (fd < 0) {
            cut = work.rfind('/');
            continue;
        }
        // A refused archive still counts as found and ends the climb, so folders further up are
        // not tried. The caller gets the same errno as the first time.
        if (auto refused = m_refused.find(file); refused != m_refused.end()) {
            io->fd.close(fd);
            archiveFound = true;
            errno = refused->second;
            return nullptr;
        }
        std::vector<Dir> dirs = mount(file, fd);
        if (dirs.empty()) {
            archiveFound = true;
            m_refused.emplace(file, errno);
            return nullptr;
        }
        // Stored under the folder name without extension, the form the search at the top of the
        // loop compares with later paths.
        archives = &m_archives.emplace(work, std::move(dirs)).first->second;
        break;
    }
    if (!archives) {
        errno = ENOENT;
        return nullptr;
    }
    archiveFound = true;
    // A Zip64 archive may be spread over several directories, so each is asked in turn; when none
    // has the entry, errno is that of the last one.
    for (const Dir& dir : *archives) {
        if (zzip_file* file = zzip_file_open(dir.handle.get(), path.c_str() + cut + 1, modeFlags)) {
            archiveSize = dir.size;
            return file;
        }
        errno = zzip_errno(zzip_error(dir.handle.get()));
    }
    return nullptr;
}

// Takes over fd and closes it on both branches, since reading goes through views opened by file
// name. An empty result means refused, with errno set for openEntry to store.
std::vector<aArchiveCache::Dir> aArchiveCache::mount(const std::string& file, int fd)
{
    zzip_plugin_io_t io = zzip_get_default_io();
    std::vector<Dir> dirs;
    const ZipTrailer trailer = ReadTrailer(file);
    if (!trailer.zip64) {
        // Read through a view of the whole file, which spares the system the
        // library's seeks.
        const zzip_off_t size = io->fd.filesize(fd);
        io->fd.close(fd);
        const int viewFd = size < 0 ? -1 : aZip64View::Open(file, aZip64View::Whole(uint64_t(size)));
        // Preset so that a view that could not be opened also has an error to log and to turn into
        // errno.
        zzip_error_t error = ZZIP_DIR_OPEN;
        zzip_dir* dir =
            viewFd < 0 ? nullptr : zzip_dir_fdopen_ext_io(viewFd, &error, ArchiveExtensions, aZip64View::Io());
        if (!dir) {
            if (viewFd >= 0)
                aZip64View::Io()->fd.close(viewFd);
            a_log("aArchiveCache. Archive \"%s\" refused: %s", file.c_str(), zzip_strerror(error));
            // Set after the log call, so that nothing logging does to errno can replace the value.
            errno = zzip_errno(error);
            return dirs;
        }
        dirs.push_back({std::unique_ptr<zzip_dir, DirCloser>(dir), size});
    } else {
        io->fd.close(fd);
        uint64_t entries = 0;
        std::string reason;
        // All views or none: if one fails, the directories already opened are dropped and the
        // whole archive is refused, so no archive is mounted with a part of its entries silently
        // absent.
        for (const auto& view : aZip64View::Make(file, entries, reason)) {
            const int viewFd = aZip64View::Open(file, view);
            zzip_error_t error = ZZIP_NO_ERROR;
            zzip_dir* dir = viewFd < 0 ? nullptr
                                       : zzip_dir_fdopen_ext_io(viewFd, &error, ArchiveExtensions, aZip64View::Io());
            if (!dir) {
                if (viewFd >= 0)
                    aZip64View::Io()->fd.close(viewFd);
                reason = viewFd < 0 ? "cannot be opened" : zzip_strerror(error);
                dirs.clear();
                break;
            }
            dirs.push_back({std::unique_ptr<zzip_dir, DirCloser>(dir), zzip_filesize(viewFd)});
        }
        if (dirs.empty()) {
            a_log("aArchiveCache. Archive \"%s\" refused: Zip64 archive, %s", file.c_str(), reason.c_str());
            errno = EINVAL;
            return dirs;
        }
    }
    // Counts what the library lists over all directories and compares it with the end record. A
    // shortfall is only logged; the archive stays in use. Each directory is rewound because the
    // count leaves its read position at the end.
    uint64_t read = 0;
    ZZIP_DIRENT entry;
    for (const Dir& dir : dirs) {
        while (zzip_dir_read(dir.handle.get(), &entry))
            ++read;
        zzip_rewinddir(dir.handle.get());
    }
    if (read < trailer.entries)
        a_log("aArchiveCache. Archive \"%s\": %llu of %llu entries read, the rest are missing%s", file.c_str(),
              static_cast<unsigned long long>(read), static_cast<unsigned long long>(trailer.entries),
              trailer.zip64 ? " (Zip64 archive)" : "");
    return dirs;
}
