#pragma once
#include "platform/audio/ChannelGroup.h"
#include "umbr/sound/aChannelsGroup.h"
#include "umbr/sound/aSound.h"

#include <string>

// A channel group of the mixer; the group is released with this object.
// Entries of the registry are made empty and get their group from CreateGroup,
// so no group is ever released twice.
class aSound::aFmodChannelsGroup : public aChannelsGroup {
public:
    aFmodChannelsGroup() = default;
    ~aFmodChannelsGroup() override;
    aFmodChannelsGroup(const aFmodChannelsGroup&) = delete;
    aFmodChannelsGroup& operator=(const aFmodChannelsGroup&) = delete;

    int Stop() override;
    int SetPause(bool paused) override;
    bool GetPause() override;
    int SetMute(bool mute) override;
    bool GetMute() override;
    int SetVolume(float volume) override;
    float GetVolume() override;
    int SetPitch(float pitch) override;
    float GetPitch() override;

    // Creates the mixer's group (once) and hangs it below `parent` when one is given.
    void CreateGroup(const std::string& name, const plat::snd::ChannelGroup* parent);
    const plat::snd::ChannelGroup& GetHandle() const { return m_group; }

protected:
    plat::snd::ChannelGroup m_group;
};
