#include "umbr/sound/aFModEngine.h"

#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/a_log.h"

using plat::snd::Result;

void aSound::aFModEngine::LogError(const char* operation, Result result)
{
    a_log("aFModEngine: %s(). Error code: %d, %s", operation, plat::snd::Code(result),
          plat::snd::ErrorString(result));
}

aSound::aFModEngine::~aFModEngine() { ReleaseSystem(); }

void aSound::aFModEngine::Init()
{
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
    if (r == Result::OutputInit) {
        a_log("aFModEngine. Initialization failed, forcing no sound!");
        system->setOutput(plat::snd::OutputType::NoSound);
        r = system->init(MaxChannels, 0);
        if (r != Result::Ok)
            LogError("aSound::aFModEngine::Init", r);
    }
    m_system = std::move(system);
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
    if (aApplication* app = aApplication::Get()) {
        app->GetHooks().soundUpdate = nullptr;
        app->GetHooks().soundSetGlobalPause = nullptr;
    }
    m_systemPtr = nullptr;
    Result r = m_system->close();
    if (r != Result::Ok)
        LogError("aSound::aFModEngine::~aFModEngine", r);
    m_system.reset();
}

void aSound::aFModEngine::Shutdown()
{
    ClearChannelsGroups();
    ReleaseSystem();
}

void aSound::aFModEngine::Update()
{
    if (plat::snd::System* system = GetSystem())
        system->update();
}

void aSound::aFModEngine::SetMasterVolume(float volume)
{
    plat::snd::System* system = GetSystem();
    if (!system)
        return;
    plat::snd::SoundGroup master;
    Result r = system->getMasterSoundGroup(master);
    if (r != Result::Ok) {
        LogError("aSound::aFModEngine::SetMasterVolume", r);
        return;
    }
    master.setVolume(volume);
}

float aSound::aFModEngine::GetMasterVolume()
{
    plat::snd::System* system = GetSystem();
    if (!system)
        return 0.0f;
    plat::snd::SoundGroup master;
    Result r = system->getMasterSoundGroup(master);
    if (r != Result::Ok) {
        LogError("aSound::aFModEngine::GetMasterVolume", r);
        return 0.0f;
    }
    float volume = 0.0f;
    return master.getVolume(volume) == Result::Ok ? volume : 0.0f;
}

void aSound::aFModEngine::SetGlobalPause(bool paused)
{
    plat::snd::System* system = GetSystem();
    if (!system)
        return;
    plat::snd::ChannelGroup master;
    Result r = system->getMasterChannelGroup(master);
    if (r != Result::Ok) {
        LogError("aSound::aFModEngine::SetGlobalPause", r);
        return;
    }
    master.setPaused(paused);
}

bool aSound::aFModEngine::GetGlobalPause()
{
    plat::snd::System* system = GetSystem();
    if (!system)
        return false;
    plat::snd::ChannelGroup master;
    Result r = system->getMasterChannelGroup(master);
    if (r != Result::Ok) {
        LogError("aSound::aFModEngine::GetGlobalPause", r);
        return false;
    }
    bool paused = false;
    return master.getPaused(paused) == Result::Ok && paused;
}

void aSound::aFModEngine::Stop()
{
    plat::snd::System* system = GetSystem();
    if (!system)
        return;
    plat::snd::ChannelGroup master;
    Result r = system->getMasterChannelGroup(master);
    if (r != Result::Ok) {
        LogError("aSound::aFModEngine::Stop", r);
        return;
    }
    master.stop();
}
