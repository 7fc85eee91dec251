#include "platform/audio/SoundGroup.h"

#include "platform/audio/Mixer.h"

#include <algorithm>

namespace plat::snd {

#define SND_FIND_SOUND_GROUP(g)                                                                    \
    if (!m_mixer)                                                                                  \
        return Result::InvalidHandle;                                                              \
    std::lock_guard lock(m_mixer->m_mutex);                                                        \
    Mixer::SoundGroupData* g = nullptr;                                                            \
    if (Result r = m_mixer->FindSoundGroup(Id{m_index, m_gen}, g); r != Result::Ok)               \
        return r;

Result SoundGroup::release()
{
    SND_FIND_SOUND_GROUP(g);
    if (m_index == Mixer::MasterSoundGroup)
        return Result::InvalidParam;
    for (auto& s : m_mixer->m_sounds)
        if (s->alive && s->soundGroup == m_index)
            s->soundGroup = Mixer::MasterSoundGroup;
    uint32_t gen = g->gen;
    *g = Mixer::SoundGroupData{};
    g->gen = gen + 1 == 0 ? 1 : gen + 1;
    return Result::Ok;
}

Result SoundGroup::setVolume(float volume)
{
    SND_FIND_SOUND_GROUP(g);
    g->volume = volume != volume ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    return Result::Ok;
}

Result SoundGroup::getVolume(float& volume) const
{
    volume = 0.0f;
    SND_FIND_SOUND_GROUP(g);
    volume = g->volume;
    return Result::Ok;
}

Result SoundGroup::getName(std::string& name) const
{
    name.clear();
    SND_FIND_SOUND_GROUP(g);
    name = m_index == Mixer::MasterSoundGroup ? "master" : g->name;
    return Result::Ok;
}

} // namespace plat::snd
