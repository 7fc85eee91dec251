/*
 * Handles to channel-group records that live in the mixer. The methods pass a lambda to
 * WithRecord, which takes the mixer's lock, turns index and generation into the live record
 * through FindGroup and runs the lambda on it, so lookup and use share one hold of the lock.
 * Setters leave their value in the record, where Mixer::EffectOf picks it up at the next mix or
 * advance. Getters put a default in their output before the lookup, so a failed call leaves that
 * and not the caller's old value.
 */
#include "platform/audio/ChannelGroup.h"

#include "platform/audio/Mixer.h"

#include <algorithm>

namespace plat::snd {

template <class Use>
Result ChannelGroup::WithRecord(Use&& use) const
{
    if (!m_mixer)
        return Result::InvalidHandle;
    plat::MutexLock lock(m_mixer->m_mutex);
    Mixer::GroupData* record = nullptr;
    if (Result r = m_mixer->FindGroup(Id{m_index, m_gen}, record); r != Result::Ok)
        return r;
    return use(*record);
}

Result ChannelGroup::release()
{
    return WithRecord([&](Mixer::GroupData&) REQUIRES(m_mixer->m_mutex) {
        if (m_index == Mixer::MasterGroup)
            return Result::InvalidParam;
        // Moves the record's generation on, so every copy of this handle goes stale, not just this
        // one.
        m_mixer->ReleaseGroup(m_index);
        return Result::Ok;
    });
}

Result ChannelGroup::addGroup(const ChannelGroup& child)
{
    // Indexes mean something only within one mixer. Two default handles pass this test and are
    // refused by WithRecord.
    if (child.m_mixer != m_mixer)
        return Result::InvalidHandle;
    return WithRecord([&](Mixer::GroupData&) REQUIRES(m_mixer->m_mutex) {
        Mixer::GroupData* c = nullptr;
        if (Result r = m_mixer->FindGroup(Id{child.m_index, child.m_gen}, c); r != Result::Ok)
            return r;
        // The master group has no parent, and no group may become its own ancestor.
        if (child.m_index == Mixer::MasterGroup || m_mixer->IsInGroupTree(m_index, child.m_index))
            return Result::InvalidParam;
        // This one link is the whole move: no group keeps a list of children, tree walks go
        // upwards by parent.
        c->parent = m_index;
        return Result::Ok;
    });
}

Result ChannelGroup::getParentGroup(ChannelGroup& parent) const
{
    parent = ChannelGroup();
    return WithRecord([&](Mixer::GroupData& g) REQUIRES(m_mixer->m_mutex) {
        // The master has no parent: Ok with an empty handle.
        if (m_index == Mixer::MasterGroup)
            return Result::Ok;
        parent = ChannelGroup(m_mixer, g.parent, m_mixer->m_groups[g.parent].gen);
        return Result::Ok;
    });
}

Result ChannelGroup::getName(std::string& name) const
{
    name.clear();
    return WithRecord([&](Mixer::GroupData& g) REQUIRES(m_mixer->m_mutex) {
        name = m_index == Mixer::MasterGroup ? "master" : g.name;
        return Result::Ok;
    });
}

Result ChannelGroup::getNumChannels(int& count) const
{
    count = 0;
    return WithRecord([&](Mixer::GroupData&) REQUIRES(m_mixer->m_mutex) {
        for (const auto& c : m_mixer->m_channels)
            count += c.active && c.group == m_index ? 1 : 0;
        return Result::Ok;
    });
}

Result ChannelGroup::stop()
{
    return WithRecord([&](Mixer::GroupData&) REQUIRES(m_mixer->m_mutex) {
        m_mixer->StopGroupTree(m_index);
        return Result::Ok;
    });
}

Result ChannelGroup::setPaused(bool paused)
{
    return WithRecord([&](Mixer::GroupData& g) REQUIRES(m_mixer->m_mutex) {
        g.paused = paused;
        return Result::Ok;
    });
}

Result ChannelGroup::getPaused(bool& paused) const
{
    paused = false;
    return WithRecord([&](Mixer::GroupData& g) REQUIRES(m_mixer->m_mutex) {
        paused = g.paused;
        return Result::Ok;
    });
}

Result ChannelGroup::setMute(bool mute)
{
    return WithRecord([&](Mixer::GroupData& g) REQUIRES(m_mixer->m_mutex) {
        g.mute = mute;
        return Result::Ok;
    });
}

Result ChannelGroup::getMute(bool& mute) const
{
    mute = false;
    return WithRecord([&](Mixer::GroupData& g) REQUIRES(m_mixer->m_mutex) {
        mute = g.mute;
        return Result::Ok;
    });
}

Result ChannelGroup::setVolume(float volume)
{
    return WithRecord([&](Mixer::GroupData& g) REQUIRES(m_mixer->m_mutex) {
        // NaN is the one value unequal to itself; clamp would let it through and it would spread
        // into the mix, so it becomes silence.
        g.volume = volume != volume ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
        return Result::Ok;
    });
}

Result ChannelGroup::getVolume(float& volume) const
{
    volume = 0.0f;
    return WithRecord([&](Mixer::GroupData& g) REQUIRES(m_mixer->m_mutex) {
        volume = g.volume;
        return Result::Ok;
    });
}

Result ChannelGroup::setPitch(float pitch)
{
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(pitch >= 0.0f && pitch <= 16.0f))
        return Result::InvalidParam;
    return WithRecord([&](Mixer::GroupData& g) REQUIRES(m_mixer->m_mutex) {
        g.pitch = pitch;
        return Result::Ok;
    });
}

Result ChannelGroup::getPitch(float& pitch) const
{
    pitch = 1.0f;
    return WithRecord([&](Mixer::GroupData& g) REQUIRES(m_mixer->m_mutex) {
        pitch = g.pitch;
        return Result::Ok;
    });
}

} // namespace plat::snd
