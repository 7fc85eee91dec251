/*
 * Implements the sound group handle. As with sounds, WithRecord locks the mixer and resolves index
 * and generation before a lambda touches the record, so a stale handle changes nothing.
 */
#include "platform/audio/SoundGroup.h"

#include "platform/audio/Mixer.h"

#include <algorithm>

namespace plat::snd {

template <class Use>
Result SoundGroup::WithRecord(Use&& use) const
{
    if (!m_mixer)
        return Result::InvalidHandle;
    plat::MutexLock lock(m_mixer->m_mutex);
    Mixer::SoundGroupData* record = nullptr;
    if (Result r = m_mixer->FindSoundGroup(Id{m_index, m_gen}, record); r != Result::Ok)
        return r;
    return use(*record);
}

Result SoundGroup::release()
{
    return WithRecord([&](Mixer::SoundGroupData& g) REQUIRES(m_mixer->m_mutex) {
        if (m_index == Mixer::MasterSoundGroup)
            return Result::InvalidParam;
        // Sounds must leave the group before its record is reset, since they refer to it by index
        // alone.
        for (auto& s : m_mixer->m_sounds)
            if (s->alive && s->soundGroup == m_index)
                s->soundGroup = Mixer::MasterSoundGroup;
        uint32_t gen = g.gen;
        g = Mixer::SoundGroupData{};
        // A new generation makes old handles to this slot stale. 0 is skipped on wrap: after
        // 0xFFFFFFFF comes 1.
        g.gen = gen + 1 == 0 ? 1 : gen + 1;
        return Result::Ok;
    });
}

Result SoundGroup::setVolume(float volume)
{
    return WithRecord([&](Mixer::SoundGroupData& g) REQUIRES(m_mixer->m_mutex) {
        // Only NaN differs from itself. std::clamp would let it through, so it becomes silence;
        // 1.5 becomes 1 and -0.2 becomes 0.
        g.volume = volume != volume ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
        return Result::Ok;
    });
}

Result SoundGroup::getVolume(float& volume) const
{
    volume = 0.0f;
    return WithRecord([&](Mixer::SoundGroupData& g) REQUIRES(m_mixer->m_mutex) {
        volume = g.volume;
        return Result::Ok;
    });
}

Result SoundGroup::getName(std::string& name) const
{
    name.clear();
    return WithRecord([&](Mixer::SoundGroupData& g) REQUIRES(m_mixer->m_mutex) {
        name = m_index == Mixer::MasterSoundGroup ? "master" : g.name;
        return Result::Ok;
    });
}

} // namespace plat::snd
