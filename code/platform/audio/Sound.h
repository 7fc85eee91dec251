#pragma once
#include "platform/audio/Result.h"
#include "platform/audio/Types.h"

#include <cstdint>
#include <memory>

namespace plat::snd {

class SoundGroup;

// A sound of the mixer: decoded into memory or streamed from memory.
// A default handle names nothing.
class Sound {
public:
    Sound() = default;

    // Frees the sound; channels playing it stop.
    Result release();
    Result getLength(uint32_t& length, TimeUnit unit) const;
    Result getFormat(int& channels, int& rate) const;
    Result getMode(uint32_t& mode) const;
    // The loop mode new channels of the sound start with (LoopOff or LoopNormal).
    Result setMode(uint32_t mode);
    Result setSoundGroup(const SoundGroup& group);
    Result getSoundGroup(SoundGroup& group) const;

    explicit operator bool() const { return m_mixer != nullptr; }
    bool operator==(const Sound& o) const { return m_mixer == o.m_mixer && m_index == o.m_index && m_gen == o.m_gen; }

private:
    // Under the mixer's lock, runs use(record) on this handle's live record and
    // returns its result; the lookup's result when the handle is not live.
    template <class Use>
    Result WithRecord(Use&& use) const;

    friend class System;
    friend class Channel;
    Sound(std::shared_ptr<Mixer> mixer, uint32_t index, uint32_t gen)
        : m_mixer(std::move(mixer)), m_index(index), m_gen(gen)
    {
    }
    std::shared_ptr<Mixer> m_mixer;
    uint32_t m_index = 0;
    uint32_t m_gen = 0;
};

} // namespace plat::snd
