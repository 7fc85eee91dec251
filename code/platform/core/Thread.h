#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace plat {

// A worker that starts at once and keeps the routine's result as its exit code.
class Thread {
public:
    static constexpr uint32_t StillActive = 259;

    explicit Thread(std::function<uint32_t()> routine);
    // Waits for the routine unless the thread was detached.
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // StillActive while the routine runs, then its result.
    uint32_t ExitCode() const;
    bool Finished() const { return m_state->finished.load(); }
    // Waits up to timeoutMs; true when the routine has ended (and the thread is joined).
    bool Join(uint32_t timeoutMs);
    // Lets the thread run on by itself.
    void Detach();

private:
    // Shared with the running routine, so a detached thread outlives this object safely.
    struct State {
        std::atomic<bool> finished{false};
        std::atomic<uint32_t> exitCode{StillActive};
        std::mutex mutex;
        std::condition_variable done;
    };
    std::shared_ptr<State> m_state;
    std::thread m_thread;
};

// Process and thread priorities are left to the system here; both succeed.
bool SetProcessPriority(int priorityClass);
bool SetCurrentThreadPriority(int priority);

} // namespace plat
