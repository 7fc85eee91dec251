/*
 * The public face of the mixer. Most calls forward to Mixer, which does its own locking, and turn
 * the Id that comes back into a handle sharing ownership of the mixer. A few queries lock m_mutex
 * here and read the mixer's fields directly; as that mutex is never re-entered, they must not call
 * a Mixer operation that locks it.
 */
#include "platform/audio/System.h"

#include "platform/audio/Mixer.h"

#include <atomic>

namespace plat::snd {
namespace {
// Atomic because it is shared by the whole process and guarded by no mixer's lock.
std::atomic<OutputType> g_defaultOutput{OutputType::Device};
} // namespace

void SetDefaultOutput(OutputType type) { g_defaultOutput = type; }
OutputType DefaultOutput() { return g_defaultOutput.load(); }

System::System() : m_mixer(std::make_shared<Mixer>()) {}

// Handles may keep the Mixer alive after the system is gone, so it is closed explicitly instead of
// relying on its destructor.
System::~System() { (void)m_mixer->Close(); }

Result System::Create(std::unique_ptr<System>& out)
{
    out.reset(new System());
    return Result::Ok;
}

Result System::setOutput(OutputType type) { return m_mixer->SetOutput(type); }
Result System::getOutput(OutputType& type) const { return m_mixer->GetOutput(type); }
Result System::init(int maxChannels, uint32_t /*flags*/) { return m_mixer->Init(maxChannels); }
Result System::close() { return m_mixer->Close(); }
Result System::update() { return m_mixer->Update(); }

Result System::createSound(const void* data, uint32_t mode, const CreateSoundExInfo* info, Sound& sound)
{
    Id id;
    Result r = m_mixer->CreateSound(data, mode, info, id);
    // On failure the caller's old handle is replaced by an empty one, unlike in playSound.
    sound = r == Result::Ok ? Sound(m_mixer, id.index, id.gen) : Sound();
    return r;
}

Result System::createStream(const void* data, uint32_t mode, const CreateSoundExInfo* info, Sound& sound)
{
    return createSound(data, mode | Mode::CreateStream, info, sound);
}

Result System::playSound(int channelIndex, const Sound& sound, bool paused, Channel& channel)
{
    if (sound.m_mixer != m_mixer)
        return Result::InvalidHandle;
    // The id goes in as the channel to reuse and comes out as the one that plays. For a handle of
    // another mixer the generation is 0, which no object has, so its index cannot match a slot
    // here by chance.
    Id id{channel.m_index, channel.m_mixer == m_mixer ? channel.m_gen : 0};
    Result r = m_mixer->PlaySound(channelIndex, Id{sound.m_index, sound.m_gen}, paused, id);
    // A failed play leaves the caller's handle untouched.
    if (r == Result::Ok)
        channel = Channel(m_mixer, id.index, id.gen);
    return r;
}

Result System::getMasterChannelGroup(ChannelGroup& group)
{
    plat::MutexLock lock(m_mixer->m_mutex);
    // The check comes before the access to the master's record, so m_groups is not indexed while
    // the mixer is uninitialised.
    if (!m_mixer->m_initialised)
        return Result::Uninitialized;
    group = ChannelGroup(m_mixer, Mixer::MasterGroup, m_mixer->m_groups[Mixer::MasterGroup].gen);
    return Result::Ok;
}

Result System::createChannelGroup(const char* name, ChannelGroup& group)
{
    Id id;
    Result r = m_mixer->CreateChannelGroup(name, id);
    group = r == Result::Ok ? ChannelGroup(m_mixer, id.index, id.gen) : ChannelGroup();
    return r;
}

Result System::getMasterSoundGroup(SoundGroup& group)
{
    plat::MutexLock lock(m_mixer->m_mutex);
    if (!m_mixer->m_initialised)
        return Result::Uninitialized;
    group = SoundGroup(m_mixer, Mixer::MasterSoundGroup, m_mixer->m_soundGroups[Mixer::MasterSoundGroup].gen);
    return Result::Ok;
}

Result System::createSoundGroup(const char* name, SoundGroup& group)
{
    Id id;
    Result r = m_mixer->CreateSoundGroup(name, id);
    group = r == Result::Ok ? SoundGroup(m_mixer, id.index, id.gen) : SoundGroup();
    return r;
}

Result System::getChannelsPlaying(int& count) const
{
    plat::MutexLock lock(m_mixer->m_mutex);
    count = 0;
    if (!m_mixer->m_initialised)
        return Result::Uninitialized;
    // Counts active slots, so paused and muted channels are included as long as they hold one.
    for (const auto& c : m_mixer->m_channels)
        count += c.active ? 1 : 0;
    return Result::Ok;
}

Result System::getOutputRate(int& rate) const
{
    plat::MutexLock lock(m_mixer->m_mutex);
    // The rate is written even when the result is Uninitialized.
    rate = m_mixer->m_rate;
    return m_mixer->m_initialised ? Result::Ok : Result::Uninitialized;
}

Result System::Mix(float* out, int frames) { return m_mixer->MixManual(out, frames); }
Result System::Advance(int64_t frames) { return m_mixer->AdvanceManual(frames); }

} // namespace plat::snd
