#pragma once
#include "platform/audio/Result.h"
#include "platform/audio/Types.h"

#include <cstdint>
#include <memory>
#include <string>

namespace plat::snd {

// A node of the channel-group tree. What is heard of a channel is its volume
// times the volume of every group above it; pause and mute of a group hold or
// silence every channel below it; pitches multiply the same way.
class ChannelGroup {
public:
    ChannelGroup() = default;

    // Frees the group; its channels and child groups move to the master group.
    // The master group cannot be released.
    Result release();
    // Makes `child` a child of this group (moving it from its old parent).
    Result addGroup(const ChannelGroup& child);
    Result getParentGroup(ChannelGroup& parent) const;
    Result getName(std::string& name) const;
    // Channels directly in this group (not in its children).
    Result getNumChannels(int& count) const;
    // Stops every channel in this group and below.
    Result stop();
    Result setPaused(bool paused);
    Result getPaused(bool& paused) const;
    Result setMute(bool mute);
    Result getMute(bool& mute) const;
    Result setVolume(float volume); // 0..1
    Result getVolume(float& volume) const;
    Result setPitch(float pitch); // >= 0
    Result getPitch(float& pitch) const;

    explicit operator bool() const { return m_mixer != nullptr; }
    bool operator==(const ChannelGroup& o) const
    {
        return m_mixer == o.m_mixer && m_index == o.m_index && m_gen == o.m_gen;
    }

private:
    // Under the mixer's lock, runs use(record) on this handle's live record and
    // returns its result; the lookup's result when the handle is not live.
    template <class Use>
    Result WithRecord(Use&& use) const;

    friend class System;
    friend class Channel;
    ChannelGroup(std::shared_ptr<Mixer> mixer, uint32_t index, uint32_t gen)
        : m_mixer(std::move(mixer)), m_index(index), m_gen(gen)
    {
    }
    std::shared_ptr<Mixer> m_mixer;
    uint32_t m_index = 0;
    uint32_t m_gen = 0;
};

} // namespace plat::snd
