#include "umbr/kernel/aArchiveCache.h"

#include "platform/core/Folders.h"
#include "platform/core/MutexLock.h"
#include "umbr/kernel/aCaselessPaths.h"

#include <zzip/lib.h>
#include <zzip/plugin.h>
#include <zzip/zzip.h>

#include <cerrno>
#include <cstdlib>

namespace {
zzip_strings_t ArchiveExtensions[] = {".zip", ".pak", nullptr};
constexpr int OpenReadOnly = 0; // O_RDONLY for zziplib's io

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

void aArchiveCache::closeAll()
{
    plat::MutexLock lock(m_mutex);
    m_archives.clear();
}

void aArchiveCache::useEntry(const std::string& path, size_t archiveFloor, int modeFlags, const EntryUse& use)
{
    plat::MutexLock lock(m_mutex);
    bool archiveFound = false;
    std::unique_ptr<zzip_file, int (*)(zzip_file*)> entry(openEntry(path, archiveFloor, modeFlags, archiveFound),
                                                         &zzip_close);
    use(entry.get(), archiveFound);
}

zzip_file* aArchiveCache::openEntry(const std::string& path, size_t archiveFloor, int modeFlags, bool& archiveFound)
{
    archiveFound = false;
    if (path.size() >= plat::folders::MaxPathLength()) {
        errno = ENAMETOOLONG;
        return nullptr;
    }
    zzip_plugin_io_t io = zzip_get_default_io();
    std::string work = path;
    size_t cut = work.rfind('/');
    zzip_dir* archive = nullptr;
    while (cut != std::string::npos && archiveFloor != std::string::npos && cut > archiveFloor) {
        // An archive already open whose name leads the path wins over deeper ones.
        for (const auto& [name, dir] : m_archives) {
            if (name.size() > archiveFloor && name.size() <= work.size() && path[name.size()] == '/' &&
                SameLeadWithoutCase(name, work, name.size())) {
                archive = dir.get();
                cut = name.size();
                break;
            }
        }
        if (archive)
            break;
        work.resize(cut);
        int fd = -1;
        for (zzip_strings_t* ext = ArchiveExtensions; *ext && fd < 0; ++ext) {
            std::string file = aCaselessPaths::shared().find(work + *ext, archiveFloor);
            fd = io->fd.open(file.c_str(), OpenReadOnly);
        }
        if (fd < 0) {
            cut = work.rfind('/');
            continue;
        }
        zzip_error_t error = ZZIP_NO_ERROR;
        zzip_dir* dir = zzip_dir_fdopen_ext_io(fd, &error, ArchiveExtensions, io);
        if (!dir) {
            archiveFound = true;
            io->fd.close(fd);
            errno = zzip_errno(error);
            return nullptr;
        }
        m_archives.emplace(work, dir);
        archive = dir;
        break;
    }
    if (!archive) {
        errno = ENOENT;
        return nullptr;
    }
    archiveFound = true;
    zzip_file* file = zzip_file_open(archive, path.c_str() + cut + 1, modeFlags);
    if (!file)
        errno = zzip_errno(zzip_error(archive));
    return file;
}
