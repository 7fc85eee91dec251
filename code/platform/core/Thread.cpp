/*
 * Runs a routine on a std::thread and publishes its result through a shared state block, which
 * ExitCode reads and Join waits on with a timeout.
 */
#include "platform/core/Thread.h"

#include <chrono>

namespace plat {

Thread::Thread(std::function<uint32_t()> routine) : m_state(std::make_shared<State>())
{
    m_thread = std::thread([state = m_state, routine = std::move(routine)] {
        uint32_t code = routine();
        std::lock_guard lock(state->mutex);
        // The code is stored before the flag, so a reader that sees finished also sees the result;
        // the mutex keeps a waiter from missing the notification.
        state->exitCode = code;
        state->finished = true;
        state->done.notify_all();
    });
}

Thread::~Thread()
{
    if (m_thread.joinable())
        m_thread.join();
}

uint32_t Thread::ExitCode() const { return m_state->finished.load() ? m_state->exitCode.load() : StillActive; }

bool Thread::Join(uint32_t timeoutMs)
{
    {
        std::unique_lock lock(m_state->mutex);
        if (!m_state->done.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                    [this] { return m_state->finished.load(); }))
            return false;
    }
    // There is nothing to join after Detach or an earlier Join; the wait above still works, since
    // it relies on the shared state.
    if (m_thread.joinable())
        m_thread.join();
    return true;
}

void Thread::Detach()
{
    if (m_thread.joinable())
        m_thread.detach();
}

bool SetProcessPriority(int) { return true; }
bool SetCurrentThreadPriority(int) { return true; }

} // namespace plat
