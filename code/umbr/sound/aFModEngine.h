#pragma once
#include "platform/audio/Result.h"
#include "platform/audio/System.h"
#include "umbr/sound/aSound.h"
#include "umbr/sound/aSoundEngine.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

// The sound engine on our mixer. It starts with the first aSound made and
// runs silently (no output device) when the device does not open.
class aSound::aFModEngine : public aSoundEngine {
public:
    static constexpr int MaxChannels = 64;

    aFModEngine() = default;
    ~aFModEngine() override;
    aFModEngine(const aFModEngine&) = delete;
    aFModEngine& operator=(const aFModEngine&) = delete;

    void Init() override;
    void Update() override;
    void SetMasterVolume(float volume) override;
    float GetMasterVolume() override;
    void SetGlobalPause(bool paused) override;
    bool GetGlobalPause() override;
    void Stop() override;

    // The mixer, or null before Init.
    plat::snd::System* GetSystem() const { return m_systemPtr.load(); }
    // Sound goes out to be heard: a mixer that is not the silent one (no device).
    bool IsHeard() const;
    // Empties the channel-group registry, then closes and releases the mixer, as at
    // program exit; the next aSound made starts the engine again.
    void Shutdown();

    // A thread other than the main one that calls the engine (the music manager's
    // worker) is registered with the way to stop and join it: the engine runs every
    // registered stop before it goes, so no such thread outlives it, however its
    // owner ends (or is kept to the end of the process). Gives the registration's id.
    int AddWorker(std::function<void()> stop);
    // Forgets a registration (its owner stops the thread itself); waits for a stop
    // the engine runs at that moment.
    void RemoveWorker(int id);
    // Stops and forgets every registered thread (the engine's owner, before it goes).
    void StopWorkers();

    // "aFModEngine: <operation>(). Error code: <n>, <text>".
    static void LogError(const char* operation, plat::snd::Result result);

private:
    void ReleaseSystem();

    std::mutex m_mutex; // start and release; reads go through m_systemPtr
    std::unique_ptr<plat::snd::System> m_system;
    std::atomic<plat::snd::System*> m_systemPtr{nullptr};
    std::mutex m_workersMutex; // held while a stop runs: RemoveWorker waits for it
    std::map<int, std::function<void()>> m_workers;
    int m_nextWorker = 0;
};
