#pragma once
#include "platform/audio/Decoder.h"
#include "platform/audio/Result.h"
#include "platform/audio/Types.h"
#include "platform/core/Mutex.h"
#include "platform/core/MutexLock.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat::snd {

// Index and generation of an object of the mixer; generation 0 is never used.
struct Id {
    uint32_t index = 0;
    uint32_t gen = 0;
};

// The mixer's whole state behind one mutex. The handle classes (System,
// Sound, Channel, ChannelGroup, SoundGroup) lock it and work on these records.
class Mixer {
public:
    struct SoundData {
        uint32_t gen = 1;
        bool alive = false;
        bool stream = false;
        uint32_t mode = 0;
        int channels = 0;
        int rate = 0;
        int64_t frames = 0;
        uint32_t soundGroup = 0;
        std::vector<float> pcm;           // decoded sample
        std::unique_ptr<Decoder> decoder; // stream: decodes while it plays
        std::vector<float> window;        // stream: the frames decoded last
        int64_t windowStart = 0;
        int64_t windowFrames = 0;
        int64_t decoderPos = 0;
        int streamSlot = -1; // stream: the channel slot that plays it
        std::shared_ptr<const void> keepAlive;
    };
    struct ChannelSlot {
        uint32_t gen = 1;
        uint32_t stolenGen = 0;
        bool active = false;
        uint32_t sound = 0;
        uint64_t pos = 0; // source frames, 32.32 fixed point
        float volume = 1.0f;
        float pan = 0.0f;
        bool paused = false;
        bool mute = false;
        bool loop = false;
        int priority = DefaultPriority;
        uint32_t group = 0;
        uint64_t startSeq = 0;
    };
    struct GroupData {
        uint32_t gen = 1;
        bool alive = false;
        std::string name;
        uint32_t parent = 0;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool paused = false;
        bool mute = false;
    };
    struct SoundGroupData {
        uint32_t gen = 1;
        bool alive = false;
        std::string name;
        float volume = 1.0f;
    };

    static constexpr uint32_t MasterGroup = 0;
    static constexpr uint32_t MasterSoundGroup = 0;
    static constexpr int ManualRate = 44100;
    static constexpr int StreamWindow = 4096;

    Mixer();
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // System operations (each locks as needed).
    Result SetOutput(OutputType type);
    Result GetOutput(OutputType& type);
    Result Init(int maxChannels);
    Result Close();
    Result Update();
    Result MixManual(float* out, int frames);
    Result AdvanceManual(int64_t frames);
    Result CreateSound(const void* data, uint32_t mode, const CreateSoundExInfo* info, Id& out);
    Result PlaySound(int channelIndex, Id sound, bool paused, Id& channel);
    Result CreateChannelGroup(const char* name, Id& out);
    Result CreateSoundGroup(const char* name, Id& out);

    // Lookups for the handle classes; the caller holds m_mutex.
    Result FindSound(Id id, SoundData*& out) REQUIRES(m_mutex);
    Result FindChannel(Id id, ChannelSlot*& out) REQUIRES(m_mutex);
    Result FindGroup(Id id, GroupData*& out) REQUIRES(m_mutex);
    Result FindSoundGroup(Id id, SoundGroupData*& out) REQUIRES(m_mutex);

    // Helpers under m_mutex.
    void StopSlot(uint32_t index, bool stolen) REQUIRES(m_mutex);
    void ReleaseSound(uint32_t index) REQUIRES(m_mutex);
    void ReleaseGroup(uint32_t index) REQUIRES(m_mutex);
    void StopGroupTree(uint32_t index) REQUIRES(m_mutex);
    bool IsInGroupTree(uint32_t group, uint32_t root) const REQUIRES(m_mutex);
    static int64_t FramesToMs(int64_t frames, int rate) { return rate > 0 ? frames * 1000 / rate : 0; }

    // Never re-entered: the handles and the device callback take it once.
    plat::Mutex m_mutex;
    bool m_initialised GUARDED_BY(m_mutex) = false;
    int m_rate GUARDED_BY(m_mutex) = ManualRate;
    std::vector<ChannelSlot> m_channels GUARDED_BY(m_mutex);
    std::vector<std::unique_ptr<SoundData>> m_sounds GUARDED_BY(m_mutex);
    std::vector<GroupData> m_groups GUARDED_BY(m_mutex);
    std::vector<SoundGroupData> m_soundGroups GUARDED_BY(m_mutex);

private:
    static void DeviceCallback(void* user, uint8_t* stream, int len);
    void MixLocked(float* out, int frames) REQUIRES(m_mutex);
    void AdvanceLocked(int64_t frames) REQUIRES(m_mutex);
    void MixChannel(uint32_t index, float* out, int frames) REQUIRES(m_mutex);
    void AdvanceSlot(uint32_t index, uint64_t step, int64_t frames) REQUIRES(m_mutex);
    bool EnsureStream(SoundData& s, int64_t frame) REQUIRES(m_mutex);
    struct Effect {
        bool paused;
        float left;
        float right;
        double pitch;
    };
    Effect EffectOf(const ChannelSlot& c) const REQUIRES(m_mutex);
    static uint64_t StepOf(const Effect& e);
    void Reset() REQUIRES(m_mutex);

    plat::Mutex m_lifecycle; // init, close and output changes; never taken by the callback
    OutputType m_output GUARDED_BY(m_lifecycle) = OutputType::Device;
    bool m_outputSet GUARDED_BY(m_lifecycle) = false;
    OutputType m_activeOutput GUARDED_BY(m_mutex) = OutputType::Manual;
    uint32_t m_device GUARDED_BY(m_mutex) = 0;
    uint64_t m_seq GUARDED_BY(m_mutex) = 0;
    int64_t m_lastUpdateNs GUARDED_BY(m_mutex) = -1;
    int64_t m_updateCarry GUARDED_BY(m_mutex) = 0;
    std::vector<float> m_scratch GUARDED_BY(m_mutex);
};

} // namespace plat::snd
