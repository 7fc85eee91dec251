/*
 * Supplies sound tracks, either from a replaceable loader or as streams on the sound engine behind
 * the same interface.
 */
#include "umbr/video/aVideoSoundTrack.h"

#include "umbr/sound/aSound.h"

namespace {

// A track on the sound engine: a copy of a sound loaded as a stream.
class EngineTrack : public aVideoSoundTrack {
public:
    explicit EngineTrack(const aSound& sound) : m_sound(sound) {}
    // Stopping here means that dropping the owning pointer also stops the track.
    ~EngineTrack() override { m_sound.Stop(); }
    void Play(bool loop) override { m_sound.Play(loop, false); }
    void SetPaused(bool paused) override { m_sound.SetPause(paused); }
    void Stop() override { m_sound.Stop(); }
    bool IsPlaying() const override { return m_sound.IsPlaying(); }
    uint32_t GetPosition() const override { return m_sound.GetPosition(); }
    void SetPosition(uint32_t ms) override { m_sound.SetPosition(ms); }

private:
    mutable aSound m_sound; // its queries are not const
};

aVideoSoundTrack::Loader& loader()
{
    static aVideoSoundTrack::Loader l;
    return l;
}

} // namespace

void aVideoSoundTrack::SetLoader(Loader l)
{
    loader() = std::move(l);
}

std::unique_ptr<aVideoSoundTrack> aVideoSoundTrack::Load(const std::string& path, const std::string& group)
{
    // A loader that is set decides alone: when it returns null, the engine is not tried.
    if (loader())
        return loader()(path, group);
    aSound sound;
    if (!sound.Load(path, group, true))
        return nullptr;
    // The track works on its own copy, as the local sound is destroyed on return.
    return std::make_unique<EngineTrack>(sound);
}
