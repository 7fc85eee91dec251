#pragma once
#include "platform/core/ThreadSafety.h"

#include <mutex>

namespace plat {

// A plain (never re-entered) mutex the thread-safety analysis knows about;
// std::mutex of the standard library carries no annotations.
class CAPABILITY("mutex") Mutex {
public:
    Mutex() = default;
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void lock() ACQUIRE() { m_mutex.lock(); }
    void unlock() RELEASE() { m_mutex.unlock(); }
    bool try_lock() TRY_ACQUIRE(true) { return m_mutex.try_lock(); }

private:
    std::mutex m_mutex;
};

} // namespace plat
