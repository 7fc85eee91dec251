/*
 * Owns the mixer and offers engine-wide volume, pause and stop. Init creates it and hooks Update
 * and the global pause into the application; ReleaseSystem undoes both. The mutex covers start and
 * release, while other calls read the atomic pointer and do nothing, or return zero or false, when
 * it is null. Volume goes through the master sound group, pause and stop through the master
 * channel group. Worker threads are registered separately, under a mutex of their own.
 */
#include "umbr/sound/aFModEngine.h"

#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/a_log.h"

using plat::snd::Result;

namespace {
// Two overloads, so that GetMaster picks the right query by the type of the group it fills.
Result FetchMaster(plat::snd::System& system, plat::snd::SoundGroup& group)
{
    return system.getMasterSoundGroup(group);
}
Result FetchMaster(plat::snd::System& system, plat::snd::ChannelGroup& group)
{
    return system.getMasterChannelGroup(group);
}

// The mixer's master sound or channel group; false without a mixer, or with the
// failure logged under operation.
template <typename Group>
bool GetMaster(plat::snd::System* system, const char* operation, Group& master)
{
    if (!system)
        return false;
    const Result r = FetchMaster(*system, master);
    if (r != Result::Ok) {
        aSound::aFModEngine::LogError(operation, r);
        return false;
    }
    return true;
}
} // namespace

void aSound::aFModEngine::LogError(const char* operation, Result result)
{
    a_log("aFModEngine: %s(). Error code: %d, %s", operation, plat::snd::Code(result),
          plat::snd::ErrorString(result));
}

// Workers are stopped before the mixer is released, because they may still be calling it.
aSound::aFModEngine::~aFModEngine()
{
    StopWorkers();
    ReleaseSystem();
}

int aSound::aFModEngine::AddWorker(std::function<void()> stop)
{
    std::lock_guard lock(m_workersMutex);
    const int id = m_nextWorker++;
    m_workers.emplace(id, std::move(stop));
    return id;
}

void aSound::aFModEngine::RemoveWorker(int id)
{
    std::lock_guard lock(m_workersMutex);
    m_workers.erase(id);
}

// The lock is held through every stop, so a stop function must not call AddWorker or RemoveWorker
// on this engine: the mutex is not recursive. Clearing the map keeps the destructor from running a
// stop twice.
void aSound::aFModEngine::StopWorkers()
{
    std::lock_guard lock(m_workersMutex);
    for (auto& [id, stop] : m_workers)
        stop();
    m_workers.clear();
}

void aSound::aFModEngine::Init()
{
    // Checked under the lock, so that two threads calling at once create only one mixer.
    std::lock_guard lock(m_mutex);
    if (m_system)
        return;
    std::unique_ptr<plat::snd::System> system;
    Result r = plat::snd::System::Create(system);
    if (r != Result::Ok) {
        LogError("aSound::aFModEngine::Init", r);
        return;
    }
    r = system->init(MaxChannels, 0);
    if (r != Result::Ok)
        LogError("aSound::aFModEngine::Init", r);
    // Only a failure to open the output is tried again, this time with no sound. After other
    // errors, or a failed second try, the failure is logged and the mixer is kept all the same.
    if (r == Result::OutputInit) {
        a_log("aFModEngine. Initialization failed, forcing no sound!");
        (void)system->setOutput(plat::snd::OutputType::NoSound);
        r = system->init(MaxChannels, 0);
        if (r != Result::Ok)
            LogError("aSound::aFModEngine::Init", r);
    }
    m_system = std::move(system);
    // Published only after the init attempts, so readers of GetSystem do not get a mixer that is
    // still being set up.
    m_systemPtr = m_system.get();
    // The run loop updates the engine each frame and pauses it with the application.
    if (aApplication* app = aApplication::Get()) {
        app->GetHooks().soundUpdate = [this] { Update(); };
        app->GetHooks().soundSetGlobalPause = [this](bool paused) { SetGlobalPause(paused); };
    }
}

void aSound::aFModEngine::ReleaseSystem()
{
    std::lock_guard lock(m_mutex);
    if (!m_system)
        return;
    // The hooks capture this engine, so they must go before the mixer does; otherwise the run loop
    // would keep calling into it.
    if (aApplication* app = aApplication::Get()) {
        app->GetHooks().soundUpdate = nullptr;
        app->GetHooks().soundSetGlobalPause = nullptr;
    }
    // Cleared before the close, so that new calls find no mixer instead of one being torn down.
    m_systemPtr = nullptr;
    Result r = m_system->close();
    if (r != Result::Ok)
        LogError("aSound::aFModEngine::~aFModEngine", r);
    m_system.reset();
}

// The registry is emptied first, since its groups release their handles in the mixer. Registered
// workers are not stopped here; that is left to StopWorkers.
void aSound::aFModEngine::Shutdown()
{
    ClearChannelsGroups();
    ReleaseSystem();
}

// Without a mixer, or when the output cannot be read, the answer is false.
bool aSound::aFModEngine::IsHeard() const
{
    plat::snd::System* system = GetSystem();
    plat::snd::OutputType output = plat::snd::OutputType::NoSound;
    return system && system->getOutput(output) == Result::Ok && output != plat::snd::OutputType::NoSound;
}

void aSound::aFModEngine::Update()
{
    if (plat::snd::System* system = GetSystem())
        (void)system->update();
}

void aSound::aFModEngine::SetMasterVolume(float volume)
{
    plat::snd::SoundGroup master;
    if (GetMaster(GetSystem(), "aSound::aFModEngine::SetMasterVolume", master))
        (void)master.setVolume(volume);
}

float aSound::aFModEngine::GetMasterVolume()
{
    plat::snd::SoundGroup master;
    float volume = 0.0f;
    if (!GetMaster(GetSystem(), "aSound::aFModEngine::GetMasterVolume", master))
        return 0.0f;
    // A volume that cannot be read counts as zero, the same as having no mixer.
    return master.getVolume(volume) == Result::Ok ? volume : 0.0f;
}

void aSound::aFModEngine::SetGlobalPause(bool paused)
{
    plat::snd::ChannelGroup master;
    if (GetMaster(GetSystem(), "aSound::aFModEngine::SetGlobalPause", master))
        (void)master.setPaused(paused);
}

bool aSound::aFModEngine::GetGlobalPause()
{
    plat::snd::ChannelGroup master;
    bool paused = false;
    if (!GetMaster(GetSystem(), "aSound::aFModEngine::GetGlobalPause", master))
        return false;
    return master.getPaused(paused) == Result::Ok && paused;
}

void aSound::aFModEngine::Stop()
{
    plat::snd::ChannelGroup master;
    if (GetMaster(GetSystem(), "aSound::aFModEngine::Stop", master))
        (void)master.stop();
}
