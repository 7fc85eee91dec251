#pragma once
#include "umbr/sound/aFmodChannelsGroup.h"

#include <map>
#include <string>

// A top-level channel group ("~SFX~", "~Music~", "~Ambients~") with its
// sub-groups by name. A sub-group is made by the first channel that plays in
// it and removed when its last channel moves to another sub-group.
class aSound::aFmodMainChannelsGroup : public aSound::aFmodChannelsGroup {
public:
    // Puts the channel into the named sub-group (making the sub-group first);
    // a null channel only makes the sub-group.
    void AttachChannel(const plat::snd::Channel& channel, const std::string& name);
    // The sub-group of that name, or null.
    aFmodChannelsGroup* FindSubGroup(const std::string& name);

private:
    std::map<std::string, aFmodChannelsGroup> m_subGroups;
};
