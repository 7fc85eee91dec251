#include "umbr/kernel/aFile.h"

#include "platform/core/AtomicFile.h"
#include "umbr/kernel/aArchiveCache.h"
#include "umbr/kernel/aFileServer.h"
#include "umbr/kernel/a_log.h"

#include <zzip/plugin.h>
#include <zzip/zzip.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <new>

namespace fs = std::filesystem;

namespace {
// No extensions: zziplib's own search for archives is never used, ours is.
zzip_strings_t NoExtensions[] = {nullptr};

// Deflate cannot expand data more than about 1032 times.
constexpr int64_t MaxDeflateRatio = 1032;

zzip_file* OpenOnDisk(const std::string& path, int openFlags)
{
    std::error_code ec;
    if (path.empty() || fs::is_directory(path, ec)) {
        errno = path.empty() ? ENOENT : EISDIR;
        return nullptr;
    }
    return zzip_open_ext_io(path.c_str(), openFlags, 0, NoExtensions, zzip_get_default_io());
}

// Size of the file's data; -1 when an archive entry's sizes cannot be right.
int64_t DataSize(zzip_file* file)
{
    if (zzip_file_real(file)) {
        int64_t size = zzip_seek(file, 0, SEEK_END);
        zzip_seek(file, 0, SEEK_SET);
        return size;
    }
    ZZIP_STAT stat{};
    if (zzip_file_stat(file, &stat) != 0 || stat.st_size < 0 || stat.d_csize < 0)
        return -1;
    // The compressed bytes must lie in the archive, and can only grow so much.
    int64_t archiveSize = zzip_filesize(zzip_dirfd(zzip_dirhandle(file)));
    if (archiveSize < 0 || stat.d_csize > archiveSize)
        return -1;
    bool fits = stat.d_compr == 0 ? stat.st_size == stat.d_csize
                                  : stat.st_size <= (static_cast<int64_t>(stat.d_csize) + 1) * MaxDeflateRatio;
    return fits ? stat.st_size : -1;
}
} // namespace

void aZzipCloser::operator()(zzip_file* file) const { zzip_close(file); }

std::recursive_mutex& file_archiveMutex() { return aArchiveCache::shared().mutex(); }

aZzipFile file_open(const std::string& path, int openFlags, int modeFlags, size_t archiveFloor)
{
    bool zipFirst = (modeFlags & (ZZIP_PREFERZIP | ZZIP_ONLYZIP)) != 0;
    if (!zipFirst)
        if (zzip_file* file = OpenOnDisk(path, openFlags))
            return aZzipFile(file);
    bool archiveFound = false;
    zzip_file* file = nullptr;
    {
        std::lock_guard lock(file_archiveMutex());
        file = aArchiveCache::shared().openEntry(path, archiveFloor, modeFlags, archiveFound);
    }
    if (!file && !archiveFound && (modeFlags & ZZIP_PREFERZIP))
        file = OpenOnDisk(path, openFlags);
    return aZzipFile(file);
}

std::unique_ptr<uint8_t[]> file_readFullAndMalloc(std::string_view name, uint32_t* size)
{
    if (size)
        *size = 0;
    aFileServer::Resolved r = aFileServer::translate(name);
    std::unique_lock lock(file_archiveMutex());
    aZzipFile file = file_open(r.path, 0, ZZIP_CASELESS, r.archiveFloor);
    if (!file) {
        std::string given(name);
        a_log("file_readFullAndMalloc. Error open file: %s", given.c_str());
        return nullptr;
    }
    if (zzip_file_real(file.get()))
        lock.unlock(); // a disk file has a descriptor of its own
    int64_t length = DataSize(file.get());
    if (length == 0) {
        // Nothing to read is a failure the reader would otherwise refuse without a word.
        std::string given(name);
        a_log("file_readFullAndMalloc. Error read file: %s", given.c_str());
        return nullptr;
    }
    std::unique_ptr<uint8_t[]> data;
    if (length > 0 && length <= std::numeric_limits<uint32_t>::max())
        data.reset(new (std::nothrow) uint8_t[static_cast<size_t>(length)]);
    uint64_t total = 0;
    while (data && total < static_cast<uint64_t>(length)) {
        zzip_ssize_t n = zzip_read(file.get(), data.get() + total, static_cast<size_t>(length - total));
        if (n <= 0)
            break;
        total += static_cast<uint64_t>(n);
    }
    if (!data || total != static_cast<uint64_t>(length)) {
        std::string given(name);
        a_log("file_readFullAndMalloc. Error read file: %s", given.c_str());
        return nullptr;
    }
    if (size)
        *size = static_cast<uint32_t>(length);
    return data;
}

bool file_exists(std::string_view name)
{
    aFileServer::Resolved r = aFileServer::translate(name);
    std::lock_guard lock(file_archiveMutex());
    return file_open(r.path, 0, ZZIP_CASELESS, r.archiveFloor) != nullptr;
}

bool file_dirExists(std::string_view name)
{
    if (name.empty())
        return false;
    if (file_dirExistsOnDisk(name))
        return true;
    std::string folder(name);
    if (folder.back() != '/' && folder.back() != '\\')
        folder += '/';
    return file_exists(folder);
}

bool file_existsOnDisk(std::string_view name)
{
    std::string path = aFileServer::translate(name).path;
    std::error_code ec;
    return !path.empty() && fs::exists(path, ec);
}

bool file_dirExistsOnDisk(std::string_view name)
{
    std::string path = aFileServer::translate(name).path;
    if (path.size() > 1 && path.back() == '/')
        path.pop_back();
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

uint32_t file_getSize(std::string_view name)
{
    aFileServer::Resolved r = aFileServer::translate(name);
    std::lock_guard lock(file_archiveMutex());
    aZzipFile file = file_open(r.path, 0, ZZIP_CASELESS, r.archiveFloor);
    if (!file) {
        std::string given(name);
        a_log("file_getSize. Error open file: %s", given.c_str());
        return 0;
    }
    int64_t length = DataSize(file.get());
    return length > 0 && length <= std::numeric_limits<uint32_t>::max() ? static_cast<uint32_t>(length) : 0;
}

bool file_write(std::string_view name, const void* data, size_t size)
{
    std::string path = aFileServer::translate(name).path;
    return !path.empty() && plat::fs::WriteFileAtomic(path, data, size);
}

std::string file_getDir(std::string_view name)
{
    std::string path = aFileServer::translate(name).path;
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string file_getName(std::string_view name)
{
    std::string path = aFileServer::translate(name).path;
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string file_getExt(std::string_view name)
{
    std::string file = file_getName(name);
    size_t dot = file.find_last_of('.');
    return dot == std::string::npos ? std::string() : file.substr(dot + 1);
}

aFile::aFile(std::string_view name) { Load(name); }

bool aFile::Load(std::string_view name)
{
    m_data.reset();
    m_size = 0;
    m_data = file_readFullAndMalloc(name, &m_size);
    return m_data != nullptr;
}
