#pragma once
#include "umbr/sound/aChannelsGroup.h"

#include <cstdint>
#include <string>

// A sound and its settings. The setters here only store; aSound also applies
// them to the channel that plays.
class aSoundBase {
public:
    static constexpr size_t MaxGroupName = 128;

    virtual ~aSoundBase() = default;

    // Reads the whole file through the file layer into the top-level channel group `group`.
    virtual bool Load(const std::string& path, const std::string& group, bool stream) = 0;
    virtual void Unload() = 0;
    virtual bool IsLoaded() = 0;
    virtual void Play(bool loop, bool multiChannel) = 0;
    virtual bool IsPlaying() = 0;
    virtual void Stop() = 0;
    virtual void SetPause(bool paused) = 0;
    virtual bool GetPause() = 0;
    virtual void SetMute(bool mute) = 0;
    virtual bool GetMute() = 0;
    virtual bool GetLoop() { return m_loop; }
    virtual void SetPan(float pan) { m_pan = pan; }
    virtual float GetPan() { return m_pan; }
    virtual void SetVolume(float volume) { m_volume = volume; }
    virtual float GetVolume() { return m_volume; }
    // Kept as the low 8 bits: 0 is the most important.
    virtual void SetPriority(int priority) { m_priority = static_cast<uint8_t>(priority); }
    virtual uint8_t GetPriority() { return m_priority; }
    // Milliseconds.
    virtual uint32_t GetLength() = 0;
    virtual void SetPosition(uint32_t ms) = 0;
    virtual uint32_t GetPosition() = 0;
    // The sub-group inside the top-level group (at most 128 characters).
    virtual void SetGroup(const std::string& name) { m_subGroupName = name.substr(0, MaxGroupName); }
    virtual std::string GetGroup() { return m_subGroupName; }
    virtual aChannelsGroup* GetChannelsGroup() = 0;

protected:
    std::string m_groupName;    // top-level group, set by Load
    std::string m_subGroupName; // "" plays in the sub-group of the empty name
    float m_volume = 1.0f;
    float m_pan = 0.0f;
    uint8_t m_priority = 128;
    bool m_loop = false;
};
