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

// Size of the file's data; -1 when an archive entry's sizes cannot be right
// for an archive of archiveSize bytes.
int64_t DataSize(zzip_file* file, int64_t archiveSize)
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
    if (archiveSize < 0 || stat.d_csize > archiveSize)
        return -1;
    bool fits = stat.d_compr == 0 ? stat.st_size == stat.d_csize
                                  : stat.st_size <= (static_cast<int64_t>(stat.d_csize) + 1) * MaxDeflateRatio;
    return fits ? stat.st_size : -1;
}
} // namespace

void aZzipCloser::operator()(zzip_file* file) const { zzip_close(file); }

namespace {
// Runs use(file, archiveSize) on the file of a translated path: the disk file
// first (unless the mode flags hold ZZIP_PREFERZIP or ZZIP_ONLYZIP, or a folder
// of the path is missing on disk), else the entry of an archive inside the
// first archiveFloor characters' folder, used and closed under the archive
// cache's lock. file is null (errno set) when nothing opens; archiveSize is the
// archive's size for an entry, else -1.
template <class Use>
void WithFile(const aFileServer::Resolved& r, int openFlags, int modeFlags, Use&& use)
{
    const std::string& path = r.path;
    const size_t archiveFloor = r.archiveFloor;
    bool zipFirst = (modeFlags & (ZZIP_PREFERZIP | ZZIP_ONLYZIP)) != 0 || !r.onDisk;
    if (!zipFirst) {
        if (aZzipFile file{OpenOnDisk(path, openFlags)}) {
            use(file.get(), int64_t{-1});
            return;
        }
    }
    bool used = false;
    auto useEntry = [&](zzip_file* entry, bool archiveFound, int64_t archiveSize) {
        if (!entry && !archiveFound && (modeFlags & ZZIP_PREFERZIP))
            return; // no archive there: the disk file after all
        use(entry, archiveSize);
        used = true;
    };
    aArchiveCache::shared().useEntry(path, archiveFloor, modeFlags, useEntry);
    if (!used) {
        aZzipFile file(OpenOnDisk(path, openFlags));
        use(file.get(), int64_t{-1});
    }
}
} // namespace

std::unique_ptr<uint8_t[]> file_readFullAndMalloc(std::string_view name, uint32_t* size)
{
    if (size)
        *size = 0;
    aFileServer::Resolved r = aFileServer::translate(name);
    std::unique_ptr<uint8_t[]> result;
    WithFile(r, 0, ZZIP_CASELESS, [&](zzip_file* file, int64_t archiveSize) {
        if (!file) {
            std::string given(name);
            a_log("file_readFullAndMalloc. Error open file: %s", given.c_str());
            return;
        }
        int64_t length = DataSize(file, archiveSize);
        if (length == 0) {
            // Nothing to read is a failure the reader would otherwise refuse without a word.
            std::string given(name);
            a_log("file_readFullAndMalloc. Error read file: %s", given.c_str());
            return;
        }
        std::unique_ptr<uint8_t[]> data;
        if (length > 0 && length <= std::numeric_limits<uint32_t>::max())
            data.reset(new (std::nothrow) uint8_t[static_cast<size_t>(length)]);
        uint64_t total = 0;
        while (data && total < static_cast<uint64_t>(length)) {
            zzip_ssize_t n = zzip_read(file, data.get() + total, static_cast<size_t>(length - total));
            if (n <= 0)
                break;
            total += static_cast<uint64_t>(n);
        }
        if (!data || total != static_cast<uint64_t>(length)) {
            std::string given(name);
            a_log("file_readFullAndMalloc. Error read file: %s", given.c_str());
            return;
        }
        if (size)
            *size = static_cast<uint32_t>(length);
        result = std::move(data);
    });
    return result;
}

bool file_exists(std::string_view name)
{
    aFileServer::Resolved r = aFileServer::translate(name);
    bool exists = false;
    WithFile(r, 0, ZZIP_CASELESS, [&](zzip_file* file, int64_t) { exists = file != nullptr; });
    return exists;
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
    uint32_t size = 0;
    WithFile(r, 0, ZZIP_CASELESS, [&](zzip_file* file, int64_t archiveSize) {
        if (!file) {
            std::string given(name);
            a_log("file_getSize. Error open file: %s", given.c_str());
            return;
        }
        int64_t length = DataSize(file, archiveSize);
        if (length > 0 && length <= std::numeric_limits<uint32_t>::max())
            size = static_cast<uint32_t>(length);
    });
    return size;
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
