#pragma once
#include "platform/audio/Result.h"
#include "platform/audio/System.h"
#include "umbr/sound/aSound.h"
#include "umbr/sound/aSoundEngine.h"

#include <atomic>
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

    // "aFModEngine: <operation>(). Error code: <n>, <text>".
    static void LogError(const char* operation, plat::snd::Result result);

private:
    void ReleaseSystem();

    std::mutex m_mutex; // start and release; reads go through m_systemPtr
    std::unique_ptr<plat::snd::System> m_system;
    std::atomic<plat::snd::System*> m_systemPtr{nullptr};
};
