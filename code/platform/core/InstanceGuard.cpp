/*
 * Keeps one running copy per user and name with a non-blocking flock, and carries raise requests
 * over a Unix socket beside the lock file. Acquire either wins the lock, records itself in g_held
 * and opens the socket, or finds the lock taken and sends a short text to the holder's socket. The
 * holder has to call TakeRaiseRequest regularly, as requests wait in the socket's queue until Poll
 * accepts them. The lock alone decides who is the one instance; the socket may fail to open
 * without changing the result.
 */
#include "platform/core/InstanceGuard.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace plat {
namespace {
InstanceGuard* g_held = nullptr;
constexpr char RaiseText[] = "show";

// A folder only this user can reach: $XDG_RUNTIME_DIR, else /tmp/umbr-<uid>.
std::string RuntimeFolder()
{
    std::string dir;
    if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg && xdg[0] == '/')
        dir = xdg;
    else {
        dir = "/tmp/umbr-" + std::to_string(getuid());
        if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
            return "";
    }
    struct stat st;
    // lstat doesn't follow links, so a symbolic link at this path is refused, as is a folder owned
    // by another user or open to group or others (mode 0750 & 077 leaves 050).
    if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() || (st.st_mode & 077) != 0)
        return "";
    return dir + "/";
}

// The name as a file name: no separators, no control characters.
std::string SafeName(const std::string& name)
{
    std::string out;
    for (unsigned char c : name)
        out += (c < 0x20 || c == '/' || c == 0x7F) ? '_' : char(c);
    return out.empty() ? "_" : out;
}

bool FillAddress(const std::string& path, sockaddr_un& addr)
{
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    if (path.size() >= sizeof addr.sun_path)
        return false;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    return true;
}

void AskToRaise(const std::string& path)
{
    sockaddr_un addr;
    if (!FillAddress(path, addr))
        return;
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    // MSG_NOSIGNAL keeps a holder that has just gone away from ending this process with SIGPIPE.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0)
        (void)!::send(fd, RaiseText, sizeof RaiseText - 1, MSG_NOSIGNAL);
    ::close(fd);
}
} // namespace

InstanceGuard::~InstanceGuard() { Release(); }

InstanceGuard::Result InstanceGuard::Acquire(const std::string& applicationName)
{
    Release();
    std::string folder = RuntimeFolder();
    if (folder.empty())
        return Result::Unavailable;
    std::string base = folder + "umbr." + SafeName(applicationName);
    // O_CLOEXEC matters for the lock: a program started from here would otherwise inherit the
    // descriptor and could keep the lock after this process ends.
    int fd = ::open((base + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return Result::Unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        if (errno != EWOULDBLOCK)
            return Result::Unavailable;
        AskToRaise(base + ".sock");
        return Result::AlreadyRunning;
    }
    m_lockFd = fd;
    g_held = this;

    // We hold the lock, so a socket file left there is stale.
    m_socketPath = base + ".sock";
    sockaddr_un addr;
    if (FillAddress(m_socketPath, addr)) {
        ::unlink(m_socketPath.c_str());
        int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (s >= 0 && ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && ::listen(s, 4) == 0)
            m_listenFd = s;
        else if (s >= 0)
            ::close(s);
    }
    return Result::Acquired;
}

void InstanceGuard::Release()
{
    if (g_held == this)
        g_held = nullptr;
    // The socket file goes while the lock is still held; once the lock is dropped, a new holder
    // may have bound its own file at the same path.
    if (m_listenFd >= 0) {
        ::close(m_listenFd);
        ::unlink(m_socketPath.c_str());
        m_listenFd = -1;
    }
    if (m_lockFd >= 0) {
        ::close(m_lockFd); // drops the lock; the lock file stays for the next start
        m_lockFd = -1;
    }
}

bool InstanceGuard::Poll()
{
    bool raise = false;
    while (m_listenFd >= 0) {
        int c = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (c < 0)
            break;
        // Only this user's processes may ask (the folder is private too).
        ucred cred{};
        socklen_t len = sizeof cred;
        char buf[sizeof RaiseText] = {};
        if (::getsockopt(c, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == getuid()) {
            // A silent client delays the caller by at most 100 ms.
            pollfd p{c, POLLIN, 0};
            ssize_t n = ::poll(&p, 1, 100) == 1 ? ::recv(c, buf, sizeof buf - 1, 0) : -1;
            // Only the exact four bytes count, and |= keeps an earlier valid request when a later
            // one is not.
            raise |= n == ssize_t(sizeof RaiseText - 1) && std::memcmp(buf, RaiseText, sizeof RaiseText - 1) == 0;
        }
        ::close(c);
    }
    return raise;
}

bool InstanceGuard::TakeRaiseRequest() { return g_held && g_held->Poll(); }

} // namespace plat
