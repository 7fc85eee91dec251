#pragma once

// A group of channels: volume, pause, mute and pitch apply to every channel
// below it. The setters return the sound library's result code (0 on success).
class aChannelsGroup {
public:
    virtual ~aChannelsGroup() = default;
    virtual int Stop() = 0;
    virtual int SetPause(bool paused) = 0;
    virtual bool GetPause() = 0;
    virtual int SetMute(bool mute) = 0;
    virtual bool GetMute() = 0;
    virtual int SetVolume(float volume) = 0;
    virtual float GetVolume() = 0;
    virtual int SetPitch(float pitch) = 0;
    virtual float GetPitch() = 0;
};
