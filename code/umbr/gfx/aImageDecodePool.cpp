/*
 * Runs picture decoding on a fixed set of threads fed from one queue. Decode queues a job and
 * returns its future; a worker takes the oldest job, decodes it without holding the queue lock,
 * calls the hook if one is set and then fulfils the promise.
 */
#include "umbr/gfx/aImageDecodePool.h"

#include "umbr/gfx/aImageData.h"

#include <algorithm>
#include <atomic>

namespace {

std::atomic<unsigned> g_defaultWorkers{0};

std::mutex& HookMutex()
{
    static std::mutex mutex;
    return mutex;
}
aImageDecodePool::Hook& HookSlot()
{
    static aImageDecodePool::Hook hook;
    return hook;
}

} // namespace

aImageDecodePool::aImageDecodePool(unsigned workers)
{
    const unsigned count = workers ? workers : DefaultWorkers();
    m_workers.reserve(count);
    for (unsigned i = 0; i < count; ++i)
        m_workers.emplace_back([this] { Work(); });
}

aImageDecodePool::~aImageDecodePool()
{
    {
        std::lock_guard lock(m_mutex);
        // Changed under the lock so that a worker between testing its condition and going to sleep
        // cannot miss the wake-up. Clearing the queue destroys the waiting promises.
        m_stop = true;
        m_jobs.clear();
    }
    m_wake.notify_all();
    for (std::thread& worker : m_workers)
        worker.join();
}

void aImageDecodePool::SetDefaultWorkers(unsigned workers) { g_defaultWorkers = workers; }

unsigned aImageDecodePool::DefaultWorkers()
{
    if (const unsigned set = g_defaultWorkers.load())
        return set;
    return WorkersFor(std::thread::hardware_concurrency());
}

// hardware_concurrency may return 0 when the count is unknown, which gives 1 here; 3 cores give 3
// and 16 give 4.
unsigned aImageDecodePool::WorkersFor(unsigned cores) { return std::clamp(cores, 1u, MaxDefaultWorkers); }

void aImageDecodePool::SetHook(Hook hook)
{
    std::lock_guard lock(HookMutex());
    HookSlot() = std::move(hook);
}

std::future<aDecodedPicture> aImageDecodePool::Decode(const std::string& fileName, plat::gfx::Format format)
{
    std::future<aDecodedPicture> answer;
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(Job{fileName, format, {}});
        // The future is taken before the lock is released, because afterwards a worker may already
        // have moved the job out of the queue.
        answer = m_jobs.back().promise.get_future();
    }
    m_wake.notify_one();
    return answer;
}

void aImageDecodePool::Work()
{
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
            if (m_stop)
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        aDecodedPicture picture;
        aImageData::readAndDecode(job.fileName, job.format, picture);
        Hook hook;
        {
            std::lock_guard lock(HookMutex());
            // Copied so that the hook runs outside the lock and SetHook need not wait for it. It
            // finishes before the future becomes ready.
            hook = HookSlot();
        }
        if (hook)
            hook(job.fileName);
        job.promise.set_value(std::move(picture));
    }
}
