#pragma once
#include "platform/audio/Channel.h"
#include "platform/audio/ChannelGroup.h"
#include "platform/audio/Result.h"
#include "platform/audio/Sound.h"
#include "platform/audio/SoundGroup.h"
#include "platform/audio/Types.h"

#include <memory>

namespace plat::snd {

// The mixer: channels, channel groups, sound groups and sounds, mixed into the
// SDL audio device at the device's rate (stereo float). Every operation is
// thread-safe. Handles made by a system stay harmless after it closes: they
// answer InvalidHandle.
class System {
public:
    static Result Create(std::unique_ptr<System>& out);
    ~System(); // closes

    // Before init: where the mix goes (the process default when never set).
    Result setOutput(OutputType type);
    Result getOutput(OutputType& type) const;
    // Opens the output. OutputInit when the device does not open; the system then
    // stays uninitialised and may be told another output and initialised again.
    Result init(int maxChannels, uint32_t flags = 0);
    Result close();
    // Once a frame. Without a device it moves the mixer clock by wall time.
    Result update();

    // `data` holds a whole Ogg Vorbis or WAV file of info->length bytes (mode must
    // carry Mode::OpenMemory). A sample is decoded at once and the memory may be
    // freed after the call; a stream reads the memory while it plays.
    Result createSound(const void* data, uint32_t mode, const CreateSoundExInfo* info, Sound& sound);
    Result createStream(const void* data, uint32_t mode, const CreateSoundExInfo* info, Sound& sound);
    // channelIndex ChannelFree: a free channel, else the least important one when its
    // priority number is at least the default (128); ChannelReuse: the slot of `channel`
    // when that handle is still valid, else as ChannelFree.
    Result playSound(int channelIndex, const Sound& sound, bool paused, Channel& channel);

    Result getMasterChannelGroup(ChannelGroup& group);
    // A new group below the master group.
    Result createChannelGroup(const char* name, ChannelGroup& group);
    Result getMasterSoundGroup(SoundGroup& group);
    Result createSoundGroup(const char* name, SoundGroup& group);
    Result getChannelsPlaying(int& count) const;
    Result getOutputRate(int& rate) const;

    // Manual output only: renders `frames` stereo frames (interleaved float,
    // unclipped) and moves time on; or moves time on without rendering.
    Result Mix(float* out, int frames);
    Result Advance(int64_t frames);

private:
    System();
    std::shared_ptr<Mixer> m_mixer;
};

// The output of systems whose setOutput was never called (tests choose Manual).
void SetDefaultOutput(OutputType type);
OutputType DefaultOutput();

} // namespace plat::snd
