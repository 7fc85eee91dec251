/*
 * Sorts channels into named sub-groups below this group, creating them on demand and removing one
 * when its last channel moves away.
 */
#include "umbr/sound/aFmodMainChannelsGroup.h"

using plat::snd::Result;

void aSound::aFmodMainChannelsGroup::AttachChannel(const plat::snd::Channel& channel, const std::string& name)
{
    // Indexing adds an empty entry for a new name; CreateGroup then fills it. With an empty
    // channel the call ends after that.
    aFmodChannelsGroup& entry = m_subGroups[name];
    entry.CreateGroup(name, m_group ? &m_group : nullptr);
    if (!channel)
        return;
    plat::snd::ChannelGroup previous;
    std::string previousName;
    if (channel.getChannelGroup(previous) == Result::Ok) {
        (void)previous.getName(previousName);
        // The mixer's name is cut to the length limit, so a longer name passed in would never
        // match it.
        previousName = previousName.substr(0, aSoundBase::MaxGroupName);
        if (previousName == name)
            return; // already in place
    }
    (void)plat::snd::Channel(channel).setChannelGroup(entry.GetHandle());
    // The sub-group it left goes when no channel is left in it.
    auto left = m_subGroups.find(previousName);
    if (left == m_subGroups.end() || !left->second.GetHandle())
        return;
    int count = 0;
    // Counted after the move, so the moved channel is no longer included; erasing the entry
    // releases its group.
    if (left->second.GetHandle().getNumChannels(count) == Result::Ok && count == 0)
        m_subGroups.erase(left);
}

aSound::aFmodChannelsGroup* aSound::aFmodMainChannelsGroup::FindSubGroup(const std::string& name)
{
    auto it = m_subGroups.find(name);
    return it == m_subGroups.end() ? nullptr : &it->second;
}
