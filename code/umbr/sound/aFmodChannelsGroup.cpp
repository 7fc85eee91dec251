/*
 * Passes each group operation to the mixer's handle and turns results into plain codes or values.
 * The handle stays empty until CreateGroup fills it, and the destructor releases it.
 */
#include "umbr/sound/aFmodChannelsGroup.h"

#include "umbr/sound/aFModEngine.h"

using plat::snd::Result;

aSound::aFmodChannelsGroup::~aFmodChannelsGroup()
{
    if (m_group)
        (void)m_group.release();
}

int aSound::aFmodChannelsGroup::Stop() { return plat::snd::Code(m_group.stop()); }
int aSound::aFmodChannelsGroup::SetPause(bool paused) { return plat::snd::Code(m_group.setPaused(paused)); }
int aSound::aFmodChannelsGroup::SetMute(bool mute) { return plat::snd::Code(m_group.setMute(mute)); }
int aSound::aFmodChannelsGroup::SetVolume(float volume) { return plat::snd::Code(m_group.setVolume(volume)); }
int aSound::aFmodChannelsGroup::SetPitch(float pitch) { return plat::snd::Code(m_group.setPitch(pitch)); }

// A failed query counts as not paused; the other getters likewise fall back to a fixed value.
bool aSound::aFmodChannelsGroup::GetPause()
{
    bool paused = false;
    return m_group.getPaused(paused) == Result::Ok && paused;
}

bool aSound::aFmodChannelsGroup::GetMute()
{
    bool mute = false;
    return m_group.getMute(mute) == Result::Ok && mute;
}

float aSound::aFmodChannelsGroup::GetVolume()
{
    float volume = 0.0f;
    return m_group.getVolume(volume) == Result::Ok ? volume : 0.0f;
}

float aSound::aFmodChannelsGroup::GetPitch()
{
    // The fallback is 1, normal pitch, where the volume falls back to 0.
    float pitch = 1.0f;
    return m_group.getPitch(pitch) == Result::Ok ? pitch : 1.0f;
}

void aSound::aFmodChannelsGroup::CreateGroup(const std::string& name, const plat::snd::ChannelGroup* parent)
{
    // AttachChannel calls this for every channel, so an existing group is kept. Without a mixer
    // the handle stays empty and a later call can try again.
    if (m_group)
        return;
    plat::snd::System* system = GetEngine().GetSystem();
    if (!system)
        return;
    (void)system->createChannelGroup(name.c_str(), m_group);
    if (parent) {
        // The parent comes in as const, so a copy of its handle takes the call.
        plat::snd::ChannelGroup parentGroup = *parent;
        Result r = parentGroup.addGroup(m_group);
        if (r != Result::Ok)
            aFModEngine::LogError("aSound::aFmodChannelsGroup::CreateGroup", r);
    }
}
