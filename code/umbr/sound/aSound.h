#pragma once
#include "platform/audio/Channel.h"
#include "umbr/sound/aSoundBase.h"

#include <memory>
#include <string>

class aFile;

// One loaded sound file (a decoded sample or a stream read from memory) with
// its settings and the channel of its last play. Copies share a sample; a
// stream copy opens its own stream on the shared file data.
class aSound : public aSoundBase {
public:
    class aFModEngine;
    class aFmodChannelsGroup;
    class aFmodMainChannelsGroup;
    class aFModSample;

    // Starts the engine when it has no system yet.
    aSound();
    aSound(const aSound& other);
    aSound& operator=(const aSound& other);
    ~aSound() override;

    bool Load(const std::string& path, const std::string& group, bool stream) override;
    void Unload() override;
    bool IsLoaded() override;
    void Play(bool loop, bool multiChannel) override;
    bool IsPlaying() override;
    void Stop() override;
    void SetPause(bool paused) override;
    bool GetPause() override;
    void SetMute(bool mute) override;
    bool GetMute() override;
    void SetPan(float pan) override;
    void SetVolume(float volume) override;
    void SetPriority(int priority) override;
    uint32_t GetLength() override;
    void SetPosition(uint32_t ms) override;
    uint32_t GetPosition() override;
    void SetGroup(const std::string& name) override;
    aChannelsGroup* GetChannelsGroup() override;

    // The top-level group of that name, or null.
    static aChannelsGroup* FindChannelsGroup(const std::string& name);
    // The program's one sound engine.
    static aFModEngine& GetEngine();

    bool IsStream() const { return m_stream; }

    // Creation modes handed to the mixer: memory image, exact time, sample or stream.
    static constexpr uint32_t StreamMode = 0x4880;
    static constexpr uint32_t SampleMode = 0x4900;

private:
    // Runs `action` on the top-level registry entry of this sound, under the registry's lock.
    template <typename F>
    void WithMainGroup(F&& action);
    static void ClearChannelsGroups();

    bool m_stream = false;
    std::shared_ptr<aFModSample> m_sample;
    std::shared_ptr<aFile> m_fileData; // kept for a stream, which reads it while it plays
    uint32_t m_fileLength = 0;         // ms, from the file's header when the mixer could not take it
    plat::snd::Channel m_channel;
};
