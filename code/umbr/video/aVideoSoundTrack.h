#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// A sound track played beside a video: a sound file streamed through the
// mixer in a sound group of its own.
class aVideoSoundTrack {
public:
    virtual ~aVideoSoundTrack() = default;
    virtual void Play(bool loop) = 0;
    virtual void SetPaused(bool paused) = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
    // Milliseconds from the start of the sound.
    virtual uint32_t GetPosition() const = 0;
    virtual void SetPosition(uint32_t ms) = 0;

    // Loads path as a stream into the top-level group; null when it cannot be loaded.
    static std::unique_ptr<aVideoSoundTrack> Load(const std::string& path, const std::string& group);
    using Loader = std::function<std::unique_ptr<aVideoSoundTrack>(const std::string& path, const std::string& group)>;
    // Replaces how tracks are loaded (null: through the sound engine, aSound).
    static void SetLoader(Loader loader);
};
