#include "platform/audio/Channel.h"

#include "platform/audio/ChannelGroup.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/Sound.h"

#include <algorithm>

namespace plat::snd {

#define SND_FIND_CHANNEL(c)                                                                        \
    if (!m_mixer)                                                                                  \
        return Result::InvalidHandle;                                                              \
    std::lock_guard lock(m_mixer->m_mutex);                                                        \
    Mixer::ChannelSlot* c = nullptr;                                                               \
    if (Result r = m_mixer->FindChannel(Id{m_index, m_gen}, c); r != Result::Ok)                  \
        return r;

Result Channel::isPlaying(bool& playing) const
{
    playing = false;
    SND_FIND_CHANNEL(c);
    playing = c->active;
    return Result::Ok;
}

Result Channel::stop()
{
    SND_FIND_CHANNEL(c);
    (void)c;
    m_mixer->StopSlot(m_index, false);
    return Result::Ok;
}

Result Channel::setPaused(bool paused)
{
    SND_FIND_CHANNEL(c);
    c->paused = paused;
    return Result::Ok;
}

Result Channel::getPaused(bool& paused) const
{
    paused = false;
    SND_FIND_CHANNEL(c);
    paused = c->paused;
    return Result::Ok;
}

Result Channel::setMute(bool mute)
{
    SND_FIND_CHANNEL(c);
    c->mute = mute;
    return Result::Ok;
}

Result Channel::getMute(bool& mute) const
{
    mute = false;
    SND_FIND_CHANNEL(c);
    mute = c->mute;
    return Result::Ok;
}

Result Channel::setVolume(float volume)
{
    SND_FIND_CHANNEL(c);
    c->volume = volume != volume ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    return Result::Ok;
}

Result Channel::getVolume(float& volume) const
{
    volume = 0.0f;
    SND_FIND_CHANNEL(c);
    volume = c->volume;
    return Result::Ok;
}

Result Channel::setPan(float pan)
{
    SND_FIND_CHANNEL(c);
    c->pan = pan != pan ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
    return Result::Ok;
}

Result Channel::getPan(float& pan) const
{
    pan = 0.0f;
    SND_FIND_CHANNEL(c);
    pan = c->pan;
    return Result::Ok;
}

Result Channel::setPriority(int priority)
{
    if (priority < 0 || priority > 255)
        return Result::InvalidParam;
    SND_FIND_CHANNEL(c);
    c->priority = priority;
    return Result::Ok;
}

Result Channel::getPriority(int& priority) const
{
    priority = 0;
    SND_FIND_CHANNEL(c);
    priority = c->priority;
    return Result::Ok;
}

Result Channel::setPosition(uint32_t ms)
{
    SND_FIND_CHANNEL(c);
    const Mixer::SoundData& s = *m_mixer->m_sounds[c->sound];
    int64_t frame = static_cast<int64_t>(ms) * s.rate / 1000;
    if (frame >= s.frames)
        return Result::InvalidPosition;
    c->pos = static_cast<uint64_t>(frame) << 32;
    return Result::Ok;
}

Result Channel::getPosition(uint32_t& ms) const
{
    ms = 0;
    SND_FIND_CHANNEL(c);
    const Mixer::SoundData& s = *m_mixer->m_sounds[c->sound];
    ms = static_cast<uint32_t>(Mixer::FramesToMs(static_cast<int64_t>(c->pos >> 32), s.rate));
    return Result::Ok;
}

Result Channel::setMode(uint32_t mode)
{
    if (mode != Mode::LoopOff && mode != Mode::LoopNormal)
        return Result::InvalidParam;
    SND_FIND_CHANNEL(c);
    c->loop = mode == Mode::LoopNormal;
    return Result::Ok;
}

Result Channel::getMode(uint32_t& mode) const
{
    mode = 0;
    SND_FIND_CHANNEL(c);
    const Mixer::SoundData& s = *m_mixer->m_sounds[c->sound];
    mode = (s.mode & ~(Mode::LoopOff | Mode::LoopNormal)) | (c->loop ? Mode::LoopNormal : Mode::LoopOff);
    return Result::Ok;
}

Result Channel::setChannelGroup(const ChannelGroup& group)
{
    if (group.m_mixer != m_mixer)
        return Result::InvalidHandle;
    SND_FIND_CHANNEL(c);
    Mixer::GroupData* g = nullptr;
    if (Result r = m_mixer->FindGroup(Id{group.m_index, group.m_gen}, g); r != Result::Ok)
        return r;
    c->group = group.m_index;
    return Result::Ok;
}

Result Channel::getChannelGroup(ChannelGroup& group) const
{
    group = ChannelGroup();
    SND_FIND_CHANNEL(c);
    group = ChannelGroup(m_mixer, c->group, m_mixer->m_groups[c->group].gen);
    return Result::Ok;
}

Result Channel::getCurrentSound(Sound& sound) const
{
    sound = Sound();
    SND_FIND_CHANNEL(c);
    sound = Sound(m_mixer, c->sound, m_mixer->m_sounds[c->sound]->gen);
    return Result::Ok;
}

} // namespace plat::snd
