#pragma once
#include <mutex>

// A re-entrant lock: the thread holding it may enter again.
class aCriticalSection {
public:
    aCriticalSection() = default;
    virtual ~aCriticalSection() = default;
    aCriticalSection(const aCriticalSection&) = delete;
    aCriticalSection& operator=(const aCriticalSection&) = delete;

    void Enter() { m_mutex.lock(); }
    void Leave() { m_mutex.unlock(); }
    bool TryEnter() { return m_mutex.try_lock(); }

    // std::lock_guard and friends work on it too.
    void lock() { Enter(); }
    void unlock() { Leave(); }

private:
    std::recursive_mutex m_mutex;
};
