#include "umbr/sound/aSound.h"

#include "platform/core/MutexLock.h"
#include "umbr/kernel/aFile.h"
#include "umbr/kernel/a_log.h"
#include "umbr/sound/aFModEngine.h"
#include "umbr/sound/aFModSample.h"
#include "umbr/sound/aFmodMainChannelsGroup.h"

#include "platform/audio/Decoder.h"

#include <map>

using plat::snd::Result;

namespace {
// The engine and the channel-group registry. Built while the program's globals
// are, they go at its very end: first the threads that call the engine are
// stopped (a music manager kept to the end of the process still has its worker),
// then the registry is destroyed (releasing its groups) and the engine closes the
// mixer.
struct SoundGlobals {
    ~SoundGlobals() { engine.StopWorkers(); }

    aSound::aFModEngine engine;
    // Load runs on the loading thread while the main thread plays: the registry
    // is locked, never while the lock is already held.
    plat::Mutex registryMutex;
    std::map<std::string, aSound::aFmodMainChannelsGroup> registry GUARDED_BY(registryMutex);
};

SoundGlobals& Globals()
{
    static SoundGlobals globals;
    return globals;
}

// The length a file's header states, in milliseconds; 0 when it cannot be read.
uint32_t LengthOfFile(const aFile& file)
{
    std::unique_ptr<plat::snd::Decoder> decoder;
    if (plat::snd::Decoder::Open(static_cast<const uint8_t*>(file.GetData()), file.GetSize(), decoder) != Result::Ok ||
        !decoder || decoder->Rate() <= 0)
        return 0;
    return static_cast<uint32_t>(decoder->Frames() * 1000 / decoder->Rate());
}
[[maybe_unused]] const bool g_globalsBuilt = (Globals(), true);
} // namespace

aSound::aFModEngine& aSound::GetEngine() { return Globals().engine; }

aChannelsGroup* aSound::FindChannelsGroup(const std::string& name)
{
    SoundGlobals& g = Globals();
    plat::MutexLock lock(g.registryMutex);
    auto it = g.registry.find(name);
    return it == g.registry.end() ? nullptr : &it->second;
}

void aSound::ClearChannelsGroups()
{
    SoundGlobals& g = Globals();
    plat::MutexLock lock(g.registryMutex);
    g.registry.clear();
}

template <typename F>
void aSound::WithMainGroup(F&& action)
{
    SoundGlobals& g = Globals();
    plat::MutexLock lock(g.registryMutex);
    auto it = g.registry.find(m_groupName);
    // A sound whose load found no master group has no top-level entry: its channels
    // stay in the master group.
    if (it != g.registry.end())
        action(it->second);
}

aSound::aSound()
{
    if (!GetEngine().GetSystem())
        GetEngine().Init();
}

aSound::aSound(const aSound& other) : aSoundBase()
{
    *this = other;
    m_channel = plat::snd::Channel();
    if (!m_stream || !m_sample)
        return;
    // A stream has one decoder, so a copy opens its own on the shared file data.
    plat::snd::System* system = GetEngine().GetSystem();
    auto sample = std::make_shared<aFModSample>();
    Result r = Result::Uninitialized;
    if (system && m_fileData) {
        plat::snd::CreateSoundExInfo info;
        info.length = m_fileData->GetSize();
        info.keepAlive = m_fileData;
        r = system->createStream(m_fileData->GetData(), StreamMode, &info, sample->m_sound);
    }
    if (r != Result::Ok) {
        aFModEngine::LogError("aSound::aSound", r);
        m_sample.reset();
        return;
    }
    m_sample = std::move(sample);
}

aSound& aSound::operator=(const aSound& other)
{
    if (this == &other)
        return *this;
    m_groupName = other.m_groupName;
    m_subGroupName = other.m_subGroupName;
    m_volume = other.m_volume;
    m_pan = other.m_pan;
    m_priority = other.m_priority;
    m_loop = other.m_loop;
    m_stream = other.m_stream;
    m_sample = other.m_sample;
    m_fileData = other.m_fileData;
    m_fileLength = other.m_fileLength;
    m_channel = other.m_channel;
    return *this;
}

aSound::~aSound()
{
    if (IsPlaying())
        (void)m_channel.stop();
    m_sample.reset();
    m_fileData.reset();
}

bool aSound::Load(const std::string& path, const std::string& group, bool stream)
{
    plat::snd::System* system = GetEngine().GetSystem();
    Unload();
    m_stream = stream;
    auto file = std::make_shared<aFile>(path);
    if (file->GetSize() == 0)
        return false;
    if (!system) {
        // Silent, but the length is known: whoever times by it still waits.
        m_fileLength = LengthOfFile(*file);
        return false;
    }
    m_fileData = file;
    plat::snd::CreateSoundExInfo info;
    info.length = file->GetSize();
    auto sample = std::make_shared<aFModSample>();
    Result r;
    if (stream) {
        info.keepAlive = m_fileData;
        r = system->createStream(file->GetData(), StreamMode, &info, sample->m_sound);
    } else {
        r = system->createSound(file->GetData(), SampleMode, &info, sample->m_sound);
        m_fileData.reset(); // the mixer holds its own decoded copy
    }
    if (r != Result::Ok) {
        aFModEngine::LogError("aSound::Load", r);
        m_fileData.reset();
        m_fileLength = LengthOfFile(*file);
        return false;
    }
    m_sample = std::move(sample);

    plat::snd::ChannelGroup master;
    r = system->getMasterChannelGroup(master);
    if (r != Result::Ok) {
        aFModEngine::LogError("aSound::Load", r);
        return true;
    }
    m_groupName = group;
    SoundGlobals& g = Globals();
    plat::MutexLock lock(g.registryMutex);
    aFmodMainChannelsGroup& entry = g.registry[group];
    entry.CreateGroup(group, &master);
    return true;
}

void aSound::Unload()
{
    Stop();
    m_sample.reset();
    m_fileData.reset();
    m_fileLength = 0;
}

bool aSound::IsLoaded() { return m_sample != nullptr; }

void aSound::Play(bool loop, bool multiChannel)
{
    m_loop = loop;
    if (!IsLoaded())
        return;
    plat::snd::System* system = GetEngine().GetSystem();
    if (!system)
        return;
    if (multiChannel && m_stream) {
        a_log("aSound::Play(). Warning, don't play stream sound in multi channel mode!");
        multiChannel = false;
    }
    Result r;
    if (multiChannel) {
        // The channel played before plays on to its end, no longer tracked.
        plat::snd::Channel fresh;
        r = system->playSound(plat::snd::ChannelFree, m_sample->m_sound, true, fresh);
        m_channel = fresh;
    } else {
        Stop();
        r = system->playSound(plat::snd::ChannelReuse, m_sample->m_sound, true, m_channel);
    }
    if (r != Result::Ok) {
        aFModEngine::LogError("aSound::Play", r);
        return;
    }
    // Started paused so that it is never heard with the mixer's defaults.
    WithMainGroup([&](aFmodMainChannelsGroup& main) { main.AttachChannel(m_channel, m_subGroupName); });
    (void)m_channel.setPriority(m_priority);
    (void)m_channel.setVolume(m_volume);
    (void)m_channel.setMode(loop ? plat::snd::Mode::LoopNormal : plat::snd::Mode::LoopOff);
    (void)m_channel.setPan(m_pan);
    (void)m_channel.setPaused(false);
}

bool aSound::IsPlaying()
{
    if (!IsLoaded() || !m_channel)
        return false;
    bool playing = false;
    Result r = m_channel.isPlaying(playing);
    if (r == Result::ChannelStolen || r == Result::InvalidHandle)
        return false; // ended, or the channel went to another sound
    if (r != Result::Ok) {
        aFModEngine::LogError("aSound::IsPlaying", r);
        return false;
    }
    return playing;
}

void aSound::Stop()
{
    if (IsPlaying())
        (void)m_channel.stop();
    m_channel = plat::snd::Channel();
}

void aSound::SetPause(bool paused)
{
    if (IsPlaying())
        (void)m_channel.setPaused(paused);
}

bool aSound::GetPause()
{
    bool paused = false;
    if (IsPlaying())
        (void)m_channel.getPaused(paused);
    return paused;
}

void aSound::SetMute(bool mute)
{
    if (IsPlaying())
        (void)m_channel.setMute(mute);
}

bool aSound::GetMute()
{
    bool mute = false;
    if (IsPlaying())
        (void)m_channel.getMute(mute);
    return mute;
}

void aSound::SetPan(float pan)
{
    aSoundBase::SetPan(pan);
    if (IsPlaying())
        (void)m_channel.setPan(pan);
}

void aSound::SetVolume(float volume)
{
    aSoundBase::SetVolume(volume);
    if (IsPlaying())
        (void)m_channel.setVolume(volume);
}

void aSound::SetPriority(int priority)
{
    aSoundBase::SetPriority(priority);
    if (IsPlaying())
        (void)m_channel.setPriority(m_priority);
}

uint32_t aSound::GetLength()
{
    if (!IsLoaded())
        return m_fileLength;
    uint32_t length = 0;
    (void)m_sample->m_sound.getLength(length, plat::snd::TimeUnit::Ms);
    return length;
}

void aSound::SetPosition(uint32_t ms)
{
    if (IsPlaying())
        (void)m_channel.setPosition(ms);
}

uint32_t aSound::GetPosition()
{
    uint32_t ms = 0;
    if (IsPlaying())
        (void)m_channel.getPosition(ms);
    return ms;
}

void aSound::SetGroup(const std::string& name)
{
    std::string cut = name.substr(0, MaxGroupName);
    if (cut == m_subGroupName)
        return;
    m_subGroupName = cut;
    WithMainGroup([&](aFmodMainChannelsGroup& main) { main.AttachChannel(m_channel, m_subGroupName); });
}

aChannelsGroup* aSound::GetChannelsGroup()
{
    aChannelsGroup* found = nullptr;
    WithMainGroup([&](aFmodMainChannelsGroup& main) { found = main.FindSubGroup(m_subGroupName); });
    return found;
}
