#pragma once
#include <memory>
#include <string>

namespace plat {

// One running copy per user and application name: an exclusive lock on a file
// in the user's runtime folder. A second start asks the running one, through a
// local socket in the same folder, to raise its window.
class InstanceGuard {
public:
    enum class Result { Acquired, AlreadyRunning, Unavailable };

    InstanceGuard() = default;
    ~InstanceGuard();
    InstanceGuard(const InstanceGuard&) = delete;
    InstanceGuard& operator=(const InstanceGuard&) = delete;

    // Acquired: this process is the one instance and listens for raise requests.
    // AlreadyRunning: the running one was asked to raise its window.
    // Unavailable: no private runtime folder; the game runs unguarded.
    Result Acquire(const std::string& applicationName);
    void Release();
    bool Held() const { return m_lockFd >= 0; }

    // True when a second start asked the holder to come to the front
    // (serves every pending request of the held guard).
    static bool TakeRaiseRequest();

private:
    bool Poll();

    int m_lockFd = -1;
    int m_listenFd = -1;
    std::string m_socketPath;
};

} // namespace plat
