#pragma once
#include "platform/audio/Result.h"
#include "platform/audio/Types.h"

#include <cstdint>
#include <memory>
#include <string>

namespace plat::snd {

// A volume shared by the sounds put into it. Every sound starts in the master
// sound group, whose volume (the master volume) scales all sounds.
class SoundGroup {
public:
    SoundGroup() = default;

    // Frees the group; its sounds return to the master sound group. The master cannot be released.
    Result release();
    Result setVolume(float volume); // 0..1
    Result getVolume(float& volume) const;
    Result getName(std::string& name) const;

    explicit operator bool() const { return m_mixer != nullptr; }
    bool operator==(const SoundGroup& o) const
    {
        return m_mixer == o.m_mixer && m_index == o.m_index && m_gen == o.m_gen;
    }

private:
    // Under the mixer's lock, runs use(record) on this handle's live record and
    // returns its result; the lookup's result when the handle is not live.
    template <class Use>
    Result WithRecord(Use&& use) const;

    friend class System;
    friend class Sound;
    SoundGroup(std::shared_ptr<Mixer> mixer, uint32_t index, uint32_t gen)
        : m_mixer(std::move(mixer)), m_index(index), m_gen(gen)
    {
    }
    std::shared_ptr<Mixer> m_mixer;
    uint32_t m_index = 0;
    uint32_t m_gen = 0;
};

} // namespace plat::snd
