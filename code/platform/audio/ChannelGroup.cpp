#include "platform/audio/ChannelGroup.h"

#include "platform/audio/Mixer.h"

#include <algorithm>

namespace plat::snd {

#define SND_FIND_GROUP(g)                                                                          \
    if (!m_mixer)                                                                                  \
        return Result::InvalidHandle;                                                              \
    std::lock_guard lock(m_mixer->m_mutex);                                                        \
    Mixer::GroupData* g = nullptr;                                                                 \
    if (Result r = m_mixer->FindGroup(Id{m_index, m_gen}, g); r != Result::Ok)                    \
        return r;

Result ChannelGroup::release()
{
    SND_FIND_GROUP(g);
    (void)g;
    if (m_index == Mixer::MasterGroup)
        return Result::InvalidParam;
    m_mixer->ReleaseGroup(m_index);
    return Result::Ok;
}

Result ChannelGroup::addGroup(const ChannelGroup& child)
{
    if (child.m_mixer != m_mixer)
        return Result::InvalidHandle;
    SND_FIND_GROUP(g);
    (void)g;
    Mixer::GroupData* c = nullptr;
    if (Result r = m_mixer->FindGroup(Id{child.m_index, child.m_gen}, c); r != Result::Ok)
        return r;
    // The master group has no parent, and no group may become its own ancestor.
    if (child.m_index == Mixer::MasterGroup || m_mixer->IsInGroupTree(m_index, child.m_index))
        return Result::InvalidParam;
    c->parent = m_index;
    return Result::Ok;
}

Result ChannelGroup::getParentGroup(ChannelGroup& parent) const
{
    parent = ChannelGroup();
    SND_FIND_GROUP(g);
    if (m_index == Mixer::MasterGroup)
        return Result::Ok;
    parent = ChannelGroup(m_mixer, g->parent, m_mixer->m_groups[g->parent].gen);
    return Result::Ok;
}

Result ChannelGroup::getName(std::string& name) const
{
    name.clear();
    SND_FIND_GROUP(g);
    name = m_index == Mixer::MasterGroup ? "master" : g->name;
    return Result::Ok;
}

Result ChannelGroup::getNumChannels(int& count) const
{
    count = 0;
    SND_FIND_GROUP(g);
    (void)g;
    for (const auto& c : m_mixer->m_channels)
        count += c.active && c.group == m_index ? 1 : 0;
    return Result::Ok;
}

Result ChannelGroup::stop()
{
    SND_FIND_GROUP(g);
    (void)g;
    m_mixer->StopGroupTree(m_index);
    return Result::Ok;
}

Result ChannelGroup::setPaused(bool paused)
{
    SND_FIND_GROUP(g);
    g->paused = paused;
    return Result::Ok;
}

Result ChannelGroup::getPaused(bool& paused) const
{
    paused = false;
    SND_FIND_GROUP(g);
    paused = g->paused;
    return Result::Ok;
}

Result ChannelGroup::setMute(bool mute)
{
    SND_FIND_GROUP(g);
    g->mute = mute;
    return Result::Ok;
}

Result ChannelGroup::getMute(bool& mute) const
{
    mute = false;
    SND_FIND_GROUP(g);
    mute = g->mute;
    return Result::Ok;
}

Result ChannelGroup::setVolume(float volume)
{
    SND_FIND_GROUP(g);
    g->volume = volume != volume ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    return Result::Ok;
}

Result ChannelGroup::getVolume(float& volume) const
{
    volume = 0.0f;
    SND_FIND_GROUP(g);
    volume = g->volume;
    return Result::Ok;
}

Result ChannelGroup::setPitch(float pitch)
{
    if (!(pitch >= 0.0f && pitch <= 16.0f))
        return Result::InvalidParam;
    SND_FIND_GROUP(g);
    g->pitch = pitch;
    return Result::Ok;
}

Result ChannelGroup::getPitch(float& pitch) const
{
    pitch = 1.0f;
    SND_FIND_GROUP(g);
    pitch = g->pitch;
    return Result::Ok;
}

} // namespace plat::snd
