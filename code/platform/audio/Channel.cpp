/*
 * Implements the channel handle, which holds a mixer pointer, an index and a generation but no
 * playback state. The state lives in the mixer's slot, and the methods reach it through
 * WithRecord, which looks the slot up under the mixer's mutex. Getters set their output to a
 * default first, so a failed call leaves a defined value. Setters that can refuse a value leave
 * the slot unchanged when they do.
 */
#include "platform/audio/Channel.h"

#include "platform/audio/ChannelGroup.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/Sound.h"

#include <algorithm>

namespace plat::snd {

// Runs use on the slot and returns its result, or returns the error if the handle has no mixer or
// the lookup fails; use is not called then. The mutex is held throughout, so use must not call
// another method of this class, which would lock it again.
template <class Use>
Result Channel::WithRecord(Use&& use) const
{
    if (!m_mixer)
        return Result::InvalidHandle;
    plat::MutexLock lock(m_mixer->m_mutex);
    Mixer::ChannelSlot* record = nullptr;
    if (Result r = m_mixer->FindChannel(Id{m_index, m_gen}, record); r != Result::Ok)
        return r;
    return use(*record);
}

Result Channel::isPlaying(bool& playing) const
{
    playing = false;
    return WithRecord([&](Mixer::ChannelSlot& c) REQUIRES(m_mixer->m_mutex) {
        playing = c.active;
        return Result::Ok;
    });
}

Result Channel::stop()
{
    return WithRecord([&](Mixer::ChannelSlot&) REQUIRES(m_mixer->m_mutex) {
        m_mixer->StopSlot(m_index, false);
        return Result::Ok;
    });
}

Result Channel::setPaused(bool paused)
{
    return WithRecord([&](Mixer::ChannelSlot& c) REQUIRES(m_mixer->m_mutex) {
        c.paused = paused;
        return Result::Ok;
    });
}

Result Channel::getPaused(bool& paused) const
{
    paused = false;
    return WithRecord([&](Mixer::ChannelSlot& c) REQUIRES(m_mixer->m_mutex) {
        paused = c.paused;
        return Result::Ok;
    });
}

Result Channel::setMute(bool mute)
{
    return WithRecord([&](Mixer::ChannelSlot& c) REQUIRES(m_mixer->m_mutex) {
        c.mute = mute;
        return Result::Ok;
    });
}

Result Channel::getMute(bool& mute) const
{
    mute = false;
    return WithRecord([&](Mixer::ChannelSlot& c) REQUIRES(m_mixer->m_mutex) {
        mute = c.mute;
        return Result::Ok;
    });
}

Result Channel::setVolume(float volume)
{
    return WithRecord([&](Mixer::ChannelSlot& c) REQUIRES(m_mixer->m_mutex) {
        // Only NaN differs from itself. It is caught first because clamp would let it through;
        // other values are limited, so 1.5 becomes 1.
        c.volume = volume != volume ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
        return Result::Ok;
    });
}

Result Channel::getVolume(float& volume) const
{
    volume = 0.0f;
    return WithRecord([&](Mixer::ChannelSlot& c) REQUIRES(m_mixer->m_mutex) {
        volume = c.volume;
        return Result::Ok;
    });
}

Result Channel::setPan(float pan)
{
    return WithRecord([&](Mixer::ChannelSlot& c) REQUIRES(m_mixer->m_mutex) {
        // As with the volume, but NaN becomes 0, the middle of the range.
        c.pan = pan != pan ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
        return Result::Ok;
    });
}

Result Channel::getPan(float& pan) const
{
    pan = 0.0f;
    return WithRecord([&](Mixer::ChannelSlot& c) REQUIRES(m_mixer->m_mutex) {
        pan = c.pan;
        return Result::Ok;
    });
}

Result Channel::setPriority(int priority)
{
    // Refused rather than clamped, and before the handle is looked at.
    if (priority < 0 || priority > 255)
        return Result::InvalidParam;
    return WithRecord([&](Mixer::ChannelSlot& c) REQUIRES(m_mixer->m_mutex) {
        c.priority = priority;
        return Result::Ok;
    });
}

Result Channel::getPriority(int& priority) const
{
    priority = 0;
    return WithRecord([&](Mixer::ChannelSlot& c) REQUIRES(m_mixer->m_mutex) {
        priority = c.priority;
        return Result::Ok;
    });
}

Result Channel::setPosition(uint32_t ms)
{
    return WithRecord([&](Mixer::ChannelSlot& c) REQUIRES(m_mixer->m_mutex) {
        const Mixer::SoundData& s = *m_mixer->m_sounds[c.sound];
        // Widened to 64 bits before multiplying, so a large ms cannot overflow. At a rate of
        // 44100, 500 ms give frame 22050.
        int64_t frame = static_cast<int64_t>(ms) * s.rate / 1000;
        // The frame count itself is already past the end: with 22050 frames, 500 ms are refused.
        if (frame >= s.frames)
            return Result::InvalidPosition;
        // The upper 32 bits hold the whole frame, the lower 32 the fraction, which starts at zero.
        c.pos = static_cast<uint64_t>(frame) << 32;
        return Result::Ok;
    });
}

Result Channel::getPosition(uint32_t& ms) const
{
    ms = 0;
    return WithRecord([&](Mixer::ChannelSlot& c) REQUIRES(m_mixer->m_mutex) {
        const Mixer::SoundData& s = *m_mixer->m_sounds[c.sound];
        ms = static_cast<uint32_t>(Mixer::FramesToMs(static_cast<int64_t>(c.pos >> 32), s.rate));
        return Result::Ok;
    });
}

Result Channel::setMode(uint32_t mode)
{
    // Takes exactly one of the two values; both together or any further bit are refused.
    if (mode != Mode::LoopOff && mode != Mode::LoopNormal)
        return Result::InvalidParam;
    return WithRecord([&](Mixer::ChannelSlot& c) REQUIRES(m_mixer->m_mutex) {
        c.loop = mode == Mode::LoopNormal;
        return Result::Ok;
    });
}

Result Channel::getMode(uint32_t& mode) const
{
    mode = 0;
    return WithRecord([&](Mixer::ChannelSlot& c) REQUIRES(m_mixer->m_mutex) {
        const Mixer::SoundData& s = *m_mixer->m_sounds[c.sound];
        // The sound's mode with its loop bits replaced by the channel's own setting, which may
        // differ after setMode.
        mode = (s.mode & ~(Mode::LoopOff | Mode::LoopNormal)) | (c.loop ? Mode::LoopNormal : Mode::LoopOff);
        return Result::Ok;
    });
}

Result Channel::setChannelGroup(const ChannelGroup& group)
{
    // Groups of another mixer are refused, since the index stored below counts only within this
    // one.
    if (group.m_mixer != m_mixer)
        return Result::InvalidHandle;
    return WithRecord([&](Mixer::ChannelSlot& c) REQUIRES(m_mixer->m_mutex) {
        Mixer::GroupData* g = nullptr;
        // Looked up only to check the handle; on failure the channel stays in its old group.
        if (Result r = m_mixer->FindGroup(Id{group.m_index, group.m_gen}, g); r != Result::Ok)
            return r;
        c.group = group.m_index;
        return Result::Ok;
    });
}

Result Channel::getChannelGroup(ChannelGroup& group) const
{
    group = ChannelGroup();
    return WithRecord([&](Mixer::ChannelSlot& c) REQUIRES(m_mixer->m_mutex) {
        // The slot keeps just the group's index, so the generation is read from the group table
        // under the same lock.
        group = ChannelGroup(m_mixer, c.group, m_mixer->m_groups[c.group].gen);
        return Result::Ok;
    });
}

Result Channel::getCurrentSound(Sound& sound) const
{
    sound = Sound();
    return WithRecord([&](Mixer::ChannelSlot& c) REQUIRES(m_mixer->m_mutex) {
        sound = Sound(m_mixer, c.sound, m_mixer->m_sounds[c.sound]->gen);
        return Result::Ok;
    });
}

} // namespace plat::snd
