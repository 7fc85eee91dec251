/*
 * Implements the sound handle, which holds only a mixer, an index and a generation. Each operation
 * goes through WithRecord, which locks the mixer, looks the record up and runs a lambda on it.
 * Getters clear their outputs first, so a failed call leaves zeros or an empty handle.
 */
#include "platform/audio/Sound.h"

#include "platform/audio/Mixer.h"
#include "platform/audio/SoundGroup.h"

namespace plat::snd {

template <class Use>
Result Sound::WithRecord(Use&& use) const
{
    if (!m_mixer)
        return Result::InvalidHandle;
    // The lock is held until `use` returns, so a lambda must not call anything that takes m_mutex
    // again, such as another method of a handle on this mixer.
    plat::MutexLock lock(m_mixer->m_mutex);
    Mixer::SoundData* record = nullptr;
    if (Result r = m_mixer->FindSound(Id{m_index, m_gen}, record); r != Result::Ok)
        return r;
    return use(*record);
}

Result Sound::release()
{
    return WithRecord([&](Mixer::SoundData&) REQUIRES(m_mixer->m_mutex) {
        m_mixer->ReleaseSound(m_index);
        return Result::Ok;
    });
}

Result Sound::getLength(uint32_t& length, TimeUnit unit) const
{
    length = 0;
    return WithRecord([&](Mixer::SoundData& s) REQUIRES(m_mixer->m_mutex) {
        if (unit == TimeUnit::Pcm)
            length = static_cast<uint32_t>(s.frames);
        else if (unit == TimeUnit::Ms)
            length = static_cast<uint32_t>(Mixer::FramesToMs(s.frames, s.rate));
        else
            return Result::InvalidParam;
        return Result::Ok;
    });
}

Result Sound::getFormat(int& channels, int& rate) const
{
    channels = rate = 0;
    return WithRecord([&](Mixer::SoundData& s) REQUIRES(m_mixer->m_mutex) {
        channels = s.channels;
        rate = s.rate;
        return Result::Ok;
    });
}

Result Sound::getMode(uint32_t& mode) const
{
    mode = 0;
    return WithRecord([&](Mixer::SoundData& s) REQUIRES(m_mixer->m_mutex) {
        mode = s.mode;
        return Result::Ok;
    });
}

Result Sound::setMode(uint32_t mode)
{
    if (mode != Mode::LoopOff && mode != Mode::LoopNormal)
        return Result::InvalidParam;
    return WithRecord([&](Mixer::SoundData& s) REQUIRES(m_mixer->m_mutex) {
        // Both loop bits are cleared before one is set, so they never stand together; the other
        // mode bits are kept.
        s.mode = (s.mode & ~(Mode::LoopOff | Mode::LoopNormal)) | mode;
        return Result::Ok;
    });
}

Result Sound::setSoundGroup(const SoundGroup& group)
{
    // An index means something only in its own mixer's tables. Two default handles pass this test
    // and are refused by WithRecord.
    if (group.m_mixer != m_mixer)
        return Result::InvalidHandle;
    return WithRecord([&](Mixer::SoundData& s) REQUIRES(m_mixer->m_mutex) {
        Mixer::SoundGroupData* g = nullptr;
        if (Result r = m_mixer->FindSoundGroup(Id{group.m_index, group.m_gen}, g); r != Result::Ok)
            return r;
        s.soundGroup = group.m_index;
        return Result::Ok;
    });
}

Result Sound::getSoundGroup(SoundGroup& group) const
{
    group = SoundGroup();
    return WithRecord([&](Mixer::SoundData& s) REQUIRES(m_mixer->m_mutex) {
        // The index can be used without a lookup because SoundGroup::release moves a group's live
        // sounds to the master before it frees the record.
        group = SoundGroup(m_mixer, s.soundGroup, m_mixer->m_soundGroups[s.soundGroup].gen);
        return Result::Ok;
    });
}

} // namespace plat::snd
