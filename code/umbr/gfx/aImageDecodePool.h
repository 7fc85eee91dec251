#pragma once
#include "umbr/gfx/aDecodedPicture.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Worker threads that read and decode picture files (aImageData::readAndDecode)
// in the order they are asked for, each answer handed back through its own
// future. The caller decides in which order it takes the answers.
//
// Jobs not started when the pool goes are dropped (their futures report a
// broken promise); the destructor waits for the jobs that run.
class aImageDecodePool {
public:
    // Called on the worker with the file name once a picture is decoded (tests).
    using Hook = std::function<void(const std::string& fileName)>;

    // Workers of the default: one per core, at most this many (decoding waits on
    // the disk and the loader as much as on a core; more workers only add threads).
    static constexpr unsigned MaxDefaultWorkers = 4;

    // That many workers; 0 takes the default (SetDefaultWorkers, else WorkersFor the cores), at least one.
    explicit aImageDecodePool(unsigned workers = 0);
    ~aImageDecodePool();
    aImageDecodePool(const aImageDecodePool&) = delete;
    aImageDecodePool& operator=(const aImageDecodePool&) = delete;

    std::future<aDecodedPicture> Decode(const std::string& fileName, plat::gfx::Format format);
    unsigned GetWorkerCount() const { return unsigned(m_workers.size()); }

    // Workers of pools made from now on (0: WorkersFor the cores).
    static void SetDefaultWorkers(unsigned workers);
    static unsigned DefaultWorkers();
    // One per core, at least one and at most MaxDefaultWorkers.
    static unsigned WorkersFor(unsigned cores);
    static void SetHook(Hook hook);

private:
    struct Job {
        std::string fileName;
        plat::gfx::Format format = plat::gfx::Format::Unknown;
        std::promise<aDecodedPicture> promise;
    };

    void Work();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    bool m_stop = false;
    std::vector<std::thread> m_workers;
};
