#pragma once
#include "platform/audio/Result.h"
#include "platform/audio/Types.h"

#include <cstdint>
#include <memory>

namespace plat::snd {

class ChannelGroup;
class Sound;

// One play of a sound. The handle carries the generation of its slot: once the
// play ends or is stopped every call answers InvalidHandle, and once another play
// took the slot away, ChannelStolen.
class Channel {
public:
    Channel() = default;

    Result isPlaying(bool& playing) const; // a paused channel is playing
    Result stop();
    Result setPaused(bool paused);
    Result getPaused(bool& paused) const;
    Result setMute(bool mute);
    Result getMute(bool& mute) const;
    Result setVolume(float volume); // 0..1
    Result getVolume(float& volume) const;
    Result setPan(float pan); // -1 left .. +1 right
    Result getPan(float& pan) const;
    Result setPriority(int priority); // 0 most important .. 255 least
    Result getPriority(int& priority) const;
    Result setPosition(uint32_t ms);
    Result getPosition(uint32_t& ms) const;
    Result setMode(uint32_t mode); // Mode::LoopOff or Mode::LoopNormal
    Result getMode(uint32_t& mode) const;
    Result setChannelGroup(const ChannelGroup& group);
    Result getChannelGroup(ChannelGroup& group) const;
    Result getCurrentSound(Sound& sound) const;

    explicit operator bool() const { return m_mixer != nullptr; }
    bool operator==(const Channel& o) const { return m_mixer == o.m_mixer && m_index == o.m_index && m_gen == o.m_gen; }

private:
    // Under the mixer's lock, runs use(record) on this handle's live record and
    // returns its result; the lookup's result when the handle is not live.
    template <class Use>
    Result WithRecord(Use&& use) const;

    friend class System;
    Channel(std::shared_ptr<Mixer> mixer, uint32_t index, uint32_t gen)
        : m_mixer(std::move(mixer)), m_index(index), m_gen(gen)
    {
    }
    std::shared_ptr<Mixer> m_mixer;
    uint32_t m_index = 0;
    uint32_t m_gen = 0;
};

} // namespace plat::snd
