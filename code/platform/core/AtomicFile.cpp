/*
 * Replaces files through a locked temporary and clears away temporaries that interrupted writes
 * left behind. The two sides meet in the name pattern and in an flock: WriteFileAtomic holds the
 * lock until it closes the descriptor, and RemoveLeftoverTemporaries deletes only what it can lock
 * itself. A change to the suffix built by the writer must therefore be matched in the constants
 * that IsTemporaryName checks.
 */
#include "platform/core/AtomicFile.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace plat::fs {
namespace {
constexpr std::string_view TempMark = ".tmp";
constexpr size_t TempRandom = 6; // mkstemp's XXXXXX

bool IsAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
} // namespace

bool IsTemporaryName(std::string_view name)
{
    const size_t suffix = TempMark.size() + TempRandom;
    // The suffix is 10 characters and something must precede it: "a.dat.tmpA1b2C3" passes,
    // ".tmpA1b2C3" alone does not.
    if (name.size() <= suffix || name.find('/') != std::string_view::npos)
        return false;
    const std::string_view tail = name.substr(name.size() - suffix);
    if (tail.substr(0, TempMark.size()) != TempMark)
        return false;
    for (char c : tail.substr(TempMark.size()))
        if (!IsAlnum(c))
            return false;
    return true;
}

int RemoveLeftoverTemporaries(const std::string& folder)
{
    if (folder.empty())
        return 0;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return 0;
    const int dirFd = ::dirfd(dir);
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (!IsTemporaryName(name))
            continue;
        struct stat before {};
        // Links are not followed, and only regular files owned by the effective user go further.
        if (::fstatat(dirFd, entry->d_name, &before, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(before.st_mode) ||
            before.st_uid != ::geteuid())
            continue;
        // O_NONBLOCK keeps the open from hanging should the entry have become a FIFO since the
        // check above.
        const int fd = ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        // A writer holds its temporary file locked: only free ones are leftovers.
        struct stat held {};
        // LOCK_NB skips a file in use instead of waiting for its writer. Comparing device and
        // inode makes sure the locked file is the one examined above, not another that took its
        // name in between.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && held.st_dev == before.st_dev &&
            held.st_ino == before.st_ino && ::unlinkat(dirFd, entry->d_name, 0) == 0)
            ++removed;
        ::close(fd);
    }
    ::closedir(dir);
    return removed;
}

bool WriteFileAtomic(const std::string& path, const void* data, size_t size)
{
    if (path.empty())
        return false;
    std::string dir = ".";
    // "cfg/a.ini" gives "cfg", "/a.ini" gives "/", and a bare "a.ini" keeps ".".
    if (auto slash = path.find_last_of('/'); slash != std::string::npos)
        dir = slash == 0 ? "/" : path.substr(0, slash);

    std::string tmpl = path + ".tmpXXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    // Held while in use, so that a clean-up of leftovers leaves it alone.
    ::flock(fd, LOCK_EX);

    bool ok = true;
    auto* p = static_cast<const unsigned char*>(data);
    size_t left = size;
    while (ok && left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        // A short write is no failure: the loop goes on with the rest.
        if (n <= 0)
            ok = false;
        else {
            p += n;
            left -= static_cast<size_t>(n);
        }
    }
    // mkostemp creates the file with mode 0600, so it is widened here. The fsync must come before
    // the rename, or a power cut could leave the target's name on incomplete data.
    if (ok)
        ok = fchmod(fd, 0644) == 0 && fsync(fd) == 0;
    if (::close(fd) != 0)
        ok = false;
    if (ok)
        ok = ::rename(name.data(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(name.data());
        return false;
    }
    // The rename itself lives in the folder, hence this sync. The target is already replaced, so a
    // failure here does not change the result.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        fsync(dfd);
        ::close(dfd);
    }
    return true;
}

} // namespace plat::fs
