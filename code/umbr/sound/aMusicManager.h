#pragma once
#include "umbr/resources/base/aBaseManager.h"
#include "umbr/util/aCriticalSection.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class aSound;

// The music tracks of the game ("music:playlist.txt"), one playing at a time
// with fades. Tracks are streams in the channel group "~Music~", known by
// (name, group). The playlist is a resource list (aBaseManager). A worker
// thread advances the fades every 20 ms; every public operation holds the
// manager's critical section. The worker calls the sound engine, so it is
// registered there: the engine stops it before it goes, even when the manager
// is kept to the end of the process.
class aMusicManager : public aBaseManager, public aCriticalSection {
public:
    enum State : int32_t {
        Stopped = 0,
        FadingOutToStop = 1,
        Paused = 2,
        FadingOutToPause = 3,
        Playing = 4,
        FadingIn = 5,
    };
    static constexpr uint32_t ThreadPeriodMs = 20;
    static constexpr float ThreadStep = 0.02f;

    // withThread false leaves the fades to calls of Update (tests step it by hand).
    explicit aMusicManager(bool withThread = true);
    ~aMusicManager() override;
    aMusicManager(const aMusicManager&) = delete;
    aMusicManager& operator=(const aMusicManager&) = delete;

    // One playlist line: the track folder + line, then the load callback with the line.
    void LoadFile(const std::string& folder, const std::string& line, const std::string& group) override;
    bool LoadTrack(const std::string& path, const std::string& group);
    // Removes the track; the current one is stopped first.
    bool UnloadFile(const std::string& name, const std::string& group) override;
    std::string GetFileFromLine(const std::string& line) override;
    // Queues a playlist line (empty extra text) under the lock.
    using aBaseManager::AddFileToTask;
    void AddFileToTask(const std::string& folder, const std::string& line, const std::string& group);

    int16_t FindTrack(const std::string& name, const std::string& group);
    bool HasTrack(const std::string& name, const std::string& group);
    bool Play(const std::string& name, const std::string& group, bool fade, bool loop);
    bool Stop(bool fade);
    bool Pause(bool fade);
    void ChangeTrack(const std::string& name, float volume, bool fadeOut, bool fadeIn, const std::string& group);
    void SetVolume(float volume);
    bool SetTrackVolume(const std::string& name, float volume, const std::string& group);
    // The current track's name and group; both empty when there is none.
    std::string GetCurrentTrack(std::string& group);
    // One step of the fades, dt in seconds.
    void Update(float dt);

private:
    void ThreadProc();
    // Ends the worker and waits for it (once; later calls do nothing).
    void StopThread();
    void ApplyVolume(size_t index, float volume);

    std::vector<std::unique_ptr<aSound>> m_tracks;
    std::vector<std::string> m_names;
    std::vector<std::string> m_groups;
    std::vector<int32_t> m_states;
    std::vector<float> m_volumes;
    std::vector<float> m_fades;
    float m_defaultVolume = 1.0f;
    int16_t m_current = -1;

    std::atomic<bool> m_stop{false};
    std::mutex m_wakeMutex;
    std::condition_variable m_wake;
    std::thread m_thread;
    int m_workerId = -1; // the worker's registration with the sound engine
};
