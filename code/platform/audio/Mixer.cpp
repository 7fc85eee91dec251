// Sections: setup and output; creation; lookups; helpers; mixing.
#include "platform/audio/Mixer.h"

#include "platform/audio/System.h"
#include "platform/core/Clock.h"

#include <SDL.h>

#include <algorithm>
#include <xmmintrin.h>
#include <cmath>
#include <cstring>

namespace plat::snd {
namespace {
// A decoded sound may take at most this many bytes (about 25 minutes of stereo at 44.1 kHz).
constexpr size_t MaxDecodedBytes = size_t{512} << 20;
constexpr int DeviceRate = 44100;
constexpr int DeviceFrames = 1024;

// Wraps from 4294967295 to 1, skipping 0: a default handle carries generation 0, and FindChannel
// refuses it.
void NextGen(uint32_t& gen)
{
    if (++gen == 0)
        gen = 1;
}

// Empties a record, keeping its generation.
template <typename T>
void Clear(T& record)
{
    // T{} would put the generation back to its starting value, and old handles could match again.
    uint32_t gen = record.gen;
    record = T{};
    record.gen = gen;
}

// Group records: index 0 is the master, which lives as long as the mixer.
static_assert(Mixer::MasterGroup == 0 && Mixer::MasterSoundGroup == 0);

// Empties every live record and the master, moving their generations on.
template <typename T>
void ClearRecords(std::vector<T>& records)
{
    for (size_t i = 0; i < records.size(); ++i)
        if (records[i].alive || i == 0) {
            Clear(records[i]);
            NextGen(records[i].gen);
        }
    // On the very first call there is no record yet; this makes the master, so index 0 exists from
    // construction on.
    if (records.empty())
        records.emplace_back();
}

// The first dead record after the master (a new one when there is none), emptied and alive.
template <typename T>
uint32_t TakeRecord(std::vector<T>& records)
{
    // Starts at 1 so the master is not handed out. With records master, alive, dead it returns 2.
    // An index is returned, not a reference, because emplace_back may move the records.
    uint32_t index = 1;
    while (index < records.size() && records[index].alive)
        ++index;
    if (index == records.size())
        records.emplace_back();
    Clear(records[index]);
    records[index].alive = true;
    return index;
}

// The record an id names, or null when it is out of range, of another generation or
// dead (the master never is).
template <typename T>
T* FindRecord(std::vector<T>& records, Id id)
{
    if (id.index >= records.size())
        return nullptr;
    T& record = records[id.index];
    // The generation alone decides for index 0, as ClearRecords empties the master without setting
    // alive.
    if (record.gen != id.gen || (id.index != 0 && !record.alive))
        return nullptr;
    return &record;
}
} // namespace

// --- setup and output ------------------------------------------------------

Mixer::Mixer() { Reset(); }

// Close stops the device callback, which holds a pointer to this mixer. Its result is dropped:
// Uninitialized just means there was nothing to close.
Mixer::~Mixer() { (void)Close(); }

void Mixer::Reset()
{
    // Records are kept (marked dead, generation moved on) so that handles from
    // before a close never name objects made after it.
    for (auto& c : m_channels) {
        // Ended directly and not through StopSlot, since the sounds whose streamSlot it would
        // update are emptied next.
        if (c.active) {
            c.active = false;
            NextGen(c.gen);
        }
    }
    for (auto& s : m_sounds) {
        if (s->alive) {
            Clear(*s);
            NextGen(s->gen);
        }
    }
    // The master groups are cleared too: a new start begins at full volume, unpaused.
    ClearRecords(m_groups);
    ClearRecords(m_soundGroups);
}

Result Mixer::SetOutput(OutputType type)
{
    plat::MutexLock life(m_lifecycle);
    if (type != OutputType::Device && type != OutputType::NoSound && type != OutputType::Manual)
        return Result::InvalidParam;
    plat::MutexLock lock(m_mutex);
    if (m_initialised)
        return Result::Initialized;
    m_output = type;
    m_outputSet = true;
    return Result::Ok;
}

Result Mixer::GetOutput(OutputType& type)
{
    plat::MutexLock life(m_lifecycle);
    plat::MutexLock lock(m_mutex);
    // While running, the output really in use; before that the chosen one, or the default when
    // none was chosen.
    type = m_initialised ? m_activeOutput : (m_outputSet ? m_output : DefaultOutput());
    return Result::Ok;
}

Result Mixer::Init(int maxChannels)
{
    // Held for the whole start, so no other Init, Close or SetOutput can step in while m_mutex is
    // free for the SDL calls.
    plat::MutexLock life(m_lifecycle);
    {
        plat::MutexLock lock(m_mutex);
        if (m_initialised)
            return Result::Initialized;
        if (maxChannels < 1 || maxChannels > MaxChannels)
            return Result::InvalidParam;
    }
    // Read without m_mutex: SetOutput, which writes both fields, needs m_lifecycle, and that is
    // held here.
    OutputType output = m_outputSet ? m_output : DefaultOutput();
    int rate = ManualRate;
    uint32_t device = 0;
    if (output == OutputType::Device) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return Result::OutputInit;
        SDL_AudioSpec want{};
        SDL_AudioSpec have{};
        want.freq = DeviceRate;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = DeviceFrames;
        want.callback = &Mixer::DeviceCallback;
        // Handed back to DeviceCallback as its user pointer.
        want.userdata = this;
        // The rate is the device's own: the mixer resamples by itself.
        device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        // Undoes the SDL_InitSubSystem above; SDL counts these calls, so each successful one needs
        // its quit.
        if (device == 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return Result::OutputInit;
        }
        rate = have.freq;
    }
    {
        plat::MutexLock lock(m_mutex);
        Reset();
        m_channels.resize(static_cast<size_t>(maxChannels));
        m_rate = rate;
        m_activeOutput = output;
        m_device = device;
        // Marks that no Update has run yet: the first one just notes the time, so time before it
        // is not counted.
        m_lastUpdateNs = -1;
        m_updateCarry = 0;
        m_initialised = true;
    }
    // SDL opens a device paused. It starts after the state is complete, and outside m_mutex, which
    // the callback takes.
    if (device != 0)
        SDL_PauseAudioDevice(device, 0);
    return Result::Ok;
}

Result Mixer::Close()
{
    plat::MutexLock life(m_lifecycle);
    uint32_t device = 0;
    {
        plat::MutexLock lock(m_mutex);
        // A second Close ends here and does not quit the SDL subsystem twice.
        if (!m_initialised)
            return Result::Uninitialized;
        device = m_device;
    }
    // Closing waits for the callback, which takes m_mutex: not held here.
    if (device != 0) {
        SDL_CloseAudioDevice(device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // m_initialised was still true while the device closed, so sounds and channels made in that
    // gap are emptied by this Reset too.
    plat::MutexLock lock(m_mutex);
    Reset();
    m_device = 0;
    m_initialised = false;
    return Result::Ok;
}

Result Mixer::Update()
{
    plat::MutexLock lock(m_mutex);
    if (!m_initialised)
        return Result::Uninitialized;
    // With a device the callback moves time on, and in manual output MixManual and AdvanceManual
    // do.
    if (m_activeOutput != OutputType::NoSound)
        return Result::Ok;
    // Without a device time still passes: channels end and fades run on the wall clock.
    int64_t now = plat::clock::Counter();
    int64_t freq = plat::clock::CounterFrequency();
    // The stored time is a raw Counter() value, in ticks of CounterFrequency(). A clock that has
    // not moved forward advances nothing.
    if (m_lastUpdateNs >= 0 && now > m_lastUpdateNs) {
        int64_t elapsed = now - m_lastUpdateNs;
        int64_t scaled = elapsed * m_rate + m_updateCarry;
        int64_t frames = scaled / freq;
        // The remainder is kept so that short updates lose no time. At rate 44100 and 1000000
        // ticks a second, 1000 ticks make 44 frames and carry 100000; ten such updates give 441
        // frames, where dropping the remainder would give 440.
        m_updateCarry = scaled % freq;
        AdvanceLocked(frames);
    }
    m_lastUpdateNs = now;
    return Result::Ok;
}

Result Mixer::MixManual(float* out, int frames)
{
    // out must have room for 2 * frames floats. They are overwritten, and unlike the device's
    // output the sum is not clamped.
    if (!out || frames < 0)
        return Result::InvalidParam;
    plat::MutexLock lock(m_mutex);
    if (!m_initialised)
        return Result::Uninitialized;
    if (m_activeOutput != OutputType::Manual)
        return Result::InvalidParam;
    MixLocked(out, frames);
    return Result::Ok;
}

Result Mixer::AdvanceManual(int64_t frames)
{
    if (frames < 0)
        return Result::InvalidParam;
    plat::MutexLock lock(m_mutex);
    if (!m_initialised)
        return Result::Uninitialized;
    if (m_activeOutput != OutputType::Manual)
        return Result::InvalidParam;
    // Channels move on and end as if mixed, but no sample is read.
    AdvanceLocked(frames);
    return Result::Ok;
}

void Mixer::DeviceCallback(void* user, uint8_t* stream, int len)
{
    auto* self = static_cast<Mixer*>(user);
    auto* out = reinterpret_cast<float*>(stream);
    // len is in bytes and a stereo float frame takes 8, so 8192 bytes are 1024 frames. Init lets
    // SDL change just the frequency, so the format is always float stereo.
    int frames = len / static_cast<int>(2 * sizeof(float));
    plat::MutexLock lock(self->m_mutex);
    self->MixLocked(out, frames);
    // Channels are summed, so two loud ones can pass 1.0; the clamp comes after the last one is
    // added.
    for (int i = 0; i < frames * 2; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

// --- creation ---------------------------------------------------------------

Result Mixer::CreateSound(const void* data, uint32_t mode, const CreateSoundExInfo* info, Id& out)
{
    out = Id{};
    if (!data || !info || info->length == 0 || !(mode & Mode::OpenMemory))
        return Result::InvalidParam;
    {
        // An early check that spares the decoding. It is repeated before the sound is stored, as
        // the mixer may be closed in between.
        plat::MutexLock lock(m_mutex);
        if (!m_initialised)
            return Result::Uninitialized;
    }
    const auto* bytes = static_cast<const uint8_t*>(data);
    std::unique_ptr<Decoder> decoder;
    Result r = Decoder::Open(bytes, info->length, decoder);
    if (r != Result::Ok)
        return r;
    auto s = std::make_unique<SoundData>();
    s->alive = true;
    s->stream = (mode & Mode::CreateStream) != 0;
    s->mode = mode;
    s->channels = decoder->Channels();
    s->rate = decoder->Rate();
    if (s->stream) {
        s->frames = decoder->Frames();
        if (s->frames == 0)
            return Result::FileBad;
        // A stream goes on reading the caller's memory through its decoder, so it also holds
        // keepAlive. A decoded sound has its own samples, and its decoder ends with this call.
        s->decoder = std::move(decoder);
        s->window.resize(static_cast<size_t>(StreamWindow) * s->channels);
        s->keepAlive = info->keepAlive;
    } else {
        // Decoded outside the lock: the mixer keeps playing meanwhile.
        const int64_t chunk = 4096;
        std::vector<float> buffer(static_cast<size_t>(chunk) * s->channels);
        for (;;) {
            int64_t n = decoder->Read(buffer.data(), chunk);
            // Damage anywhere refuses a fully decoded sound. A stream is not read here, so its
            // damage shows during play, when EnsureStream takes it as the end of the data.
            if (n < 0)
                return Result::FileBad;
            if (n == 0)
                break;
            size_t add = static_cast<size_t>(n) * s->channels;
            // Tested before the insert, so the samples kept never pass the limit. 512 MiB hold
            // 134217728 floats, which is 67108864 stereo frames.
            if ((s->pcm.size() + add) * sizeof(float) > MaxDecodedBytes)
                return Result::Memory;
            s->pcm.insert(s->pcm.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(add));
        }
        // Counted from what was decoded and not from the decoder's stated length, so mixing cannot
        // run past pcm.
        s->frames = static_cast<int64_t>(s->pcm.size()) / s->channels;
        if (s->frames == 0)
            return Result::FileBad;
        // The vector grew in steps and may hold spare room.
        s->pcm.shrink_to_fit();
    }
    plat::MutexLock lock(m_mutex);
    if (!m_initialised)
        return Result::Uninitialized;
    uint32_t index = 0;
    while (index < m_sounds.size() && m_sounds[index]->alive)
        ++index;
    if (index == m_sounds.size())
        m_sounds.push_back(std::make_unique<SoundData>());
    // The new sound takes over the slot's generation, which was moved on when the last sound there
    // was released. Handles to that one therefore stay dead.
    s->gen = m_sounds[index]->gen;
    // Moving the pointer in empties s, so the generation is read from the slot below.
    m_sounds[index] = std::move(s);
    out = Id{index, m_sounds[index]->gen};
    return Result::Ok;
}

// Chooses a slot in three steps: the channel passed in (with ChannelReuse), the first inactive
// slot, then a stolen one. `channel` is both input and output: it names the channel to reuse and
// receives the new play.
Result Mixer::PlaySound(int channelIndex, Id sound, bool paused, Id& channel)
{
    plat::MutexLock lock(m_mutex);
    if (!m_initialised)
        return Result::Uninitialized;
    if (channelIndex != ChannelFree && channelIndex != ChannelReuse)
        return Result::InvalidParam;
    SoundData* s = nullptr;
    Result r = FindSound(sound, s);
    if (r != Result::Ok)
        return r;
    // A stream has one decoder: a new play takes it from the channel playing it.
    if (s->stream && s->streamSlot >= 0) {
        ChannelSlot& old = m_channels[static_cast<size_t>(s->streamSlot)];
        // Stopped as stolen, so the old play's handle answers ChannelStolen.
        if (old.active && old.sound == sound.index)
            StopSlot(static_cast<uint32_t>(s->streamSlot), true);
        s->streamSlot = -1;
    }
    int slot = -1;
    if (channelIndex == ChannelReuse) {
        ChannelSlot* c = nullptr;
        // A handle that is no longer live is no error: the search for a free slot follows. A live
        // one is stopped as not stolen, so its old handle answers InvalidHandle.
        if (FindChannel(channel, c) == Result::Ok) {
            slot = static_cast<int>(channel.index);
            StopSlot(channel.index, false);
        }
    }
    if (slot < 0) {
        for (size_t i = 0; i < m_channels.size() && slot < 0; ++i)
            if (!m_channels[i].active)
                slot = static_cast<int>(i);
    }
    if (slot < 0) {
        // Steal the least important channel (largest priority number, the oldest of equals)
        // when it is not more important than a new play.
        int best = -1;
        // With priorities 10, 200, 200 and startSeq 5, 9, 7 the third channel is chosen: 200 beats
        // 10, and 7 started before 9.
        for (size_t i = 0; i < m_channels.size(); ++i) {
            const ChannelSlot& c = m_channels[i];
            if (best < 0 || c.priority > m_channels[best].priority ||
                (c.priority == m_channels[best].priority && c.startSeq < m_channels[best].startSeq))
                best = static_cast<int>(i);
        }
        // best has the largest priority number, so when it is below DefaultPriority every channel
        // matters more than the new play. One of equal priority is taken.
        if (best < 0 || m_channels[best].priority < DefaultPriority)
            return Result::ChannelAlloc;
        StopSlot(static_cast<uint32_t>(best), true);
        slot = best;
    }
    ChannelSlot& c = m_channels[static_cast<size_t>(slot)];
    // Both generations outlive the reset of the slot: gen keeps old handles apart from the new
    // play, stolenGen lets the last stolen one be told so.
    uint32_t gen = c.gen;
    uint32_t stolenGen = c.stolenGen;
    c = ChannelSlot{};
    c.gen = gen;
    c.stolenGen = stolenGen;
    c.active = true;
    c.sound = sound.index;
    c.paused = paused;
    c.loop = (s->mode & Mode::LoopNormal) != 0;
    c.group = MasterGroup;
    // Grows with each play, which gives the steal search its order of age.
    c.startSeq = ++m_seq;
    if (s->stream)
        s->streamSlot = slot;
    channel = Id{static_cast<uint32_t>(slot), gen};
    return Result::Ok;
}

Result Mixer::CreateChannelGroup(const char* name, Id& out)
{
    plat::MutexLock lock(m_mutex);
    out = Id{};
    if (!m_initialised)
        return Result::Uninitialized;
    const uint32_t index = TakeRecord(m_groups);
    // Taken after TakeRecord, which may grow the vector and so move every record.
    GroupData& g = m_groups[index];
    g.name = name ? name : "";
    // Each new group hangs below the master, so a walk up the parents ends at index 0.
    g.parent = MasterGroup;
    out = Id{index, g.gen};
    return Result::Ok;
}

Result Mixer::CreateSoundGroup(const char* name, Id& out)
{
    plat::MutexLock lock(m_mutex);
    out = Id{};
    if (!m_initialised)
        return Result::Uninitialized;
    // Sound groups have no parent: EffectOf applies the sound's own group and the master, nothing
    // between.
    const uint32_t index = TakeRecord(m_soundGroups);
    SoundGroupData& g = m_soundGroups[index];
    g.name = name ? name : "";
    out = Id{index, g.gen};
    return Result::Ok;
}

// --- lookups ------------------------------------------------------------------

Result Mixer::FindSound(Id id, SoundData*& out)
{
    // out is written only on Ok. The sound lives in its own allocation, so the pointer survives
    // growth of m_sounds, but it is valid only until the sound is released.
    if (!m_initialised || id.index >= m_sounds.size())
        return Result::InvalidHandle;
    SoundData& s = *m_sounds[id.index];
    if (!s.alive || s.gen != id.gen)
        return Result::InvalidHandle;
    out = &s;
    return Result::Ok;
}

Result Mixer::FindChannel(Id id, ChannelSlot*& out)
{
    // Generation 0 is refused up front, before it could be compared with stolenGen below.
    if (!m_initialised || id.index >= m_channels.size() || id.gen == 0)
        return Result::InvalidHandle;
    ChannelSlot& c = m_channels[id.index];
    if (c.active && c.gen == id.gen) {
        out = &c;
        return Result::Ok;
    }
    return id.gen == c.stolenGen ? Result::ChannelStolen : Result::InvalidHandle;
}

Result Mixer::FindGroup(Id id, GroupData*& out)
{
    // The master record exists even before Init, so m_initialised has to be asked separately.
    GroupData* g = m_initialised ? FindRecord(m_groups, id) : nullptr;
    if (!g)
        return Result::InvalidHandle;
    // Points into the vector: good only under the same hold of m_mutex, as a new group may move
    // the records.
    out = g;
    return Result::Ok;
}

Result Mixer::FindSoundGroup(Id id, SoundGroupData*& out)
{
    SoundGroupData* g = m_initialised ? FindRecord(m_soundGroups, id) : nullptr;
    if (!g)
        return Result::InvalidHandle;
    out = g;
    return Result::Ok;
}

// --- helpers ------------------------------------------------------------------

void Mixer::StopSlot(uint32_t index, bool stolen)
{
    ChannelSlot& c = m_channels[index];
    if (!c.active)
        return;
    // A play of generation 7 that is stolen leaves stolenGen 7 and gen 8, so its handle answers
    // ChannelStolen. When the play of generation 8 is stolen too, 8 replaces 7 and the older
    // handle answers InvalidHandle.
    if (stolen)
        c.stolenGen = c.gen;
    c.active = false;
    NextGen(c.gen);
    SoundData& s = *m_sounds[c.sound];
    // The stream may already belong to another slot, and then that link must stay.
    if (s.streamSlot == static_cast<int>(index))
        s.streamSlot = -1;
}

void Mixer::ReleaseSound(uint32_t index)
{
    // Channels go first: StopSlot and the mixing code reach the sound through the channel's index,
    // and Clear frees its samples and decoder.
    for (uint32_t i = 0; i < m_channels.size(); ++i)
        if (m_channels[i].active && m_channels[i].sound == index)
            StopSlot(i, false);
    SoundData& s = *m_sounds[index];
    Clear(s);
    // The emptied record stays in its place, so the indexes of other sounds do not shift.
    // CreateSound fills it again.
    NextGen(s.gen);
}

void Mixer::ReleaseGroup(uint32_t index)
{
    // Its channels and child groups move to the master group.
    for (auto& c : m_channels)
        if (c.active && c.group == index)
            c.group = MasterGroup;
    for (auto& g : m_groups)
        if (g.alive && g.parent == index)
            g.parent = MasterGroup;
    GroupData& g = m_groups[index];
    // Done after the moves above: a channel or child still naming this index would end up under
    // whichever group takes the record next. The caller must have ruled out the master.
    Clear(g);
    NextGen(g.gen);
}

// Walks from group up to the master, looking for root. A group counts as inside its own tree. With
// 2 below 1 below the master, (2, 1) is true and (1, 2) is false. The depth limit ends the walk
// even if the parents formed a ring.
bool Mixer::IsInGroupTree(uint32_t group, uint32_t root) const
{
    for (size_t depth = 0; depth <= m_groups.size(); ++depth) {
        if (group == root)
            return true;
        if (group == MasterGroup)
            return false;
        group = m_groups[group].parent;
    }
    return false;
}

void Mixer::StopGroupTree(uint32_t index)
{
    // Given the master's index this stops every active channel, as each walk up ends there.
    for (uint32_t i = 0; i < m_channels.size(); ++i)
        if (m_channels[i].active && IsInGroupTree(m_channels[i].group, index))
            StopSlot(i, false);
}

// Folds the channel, its groups up to the master and its sound's groups into one pause flag, two
// gains and a pitch. Channel volume 0.5 in a group at 0.5, all else at 1, gives 0.25; pan 0.5 then
// makes left 0.125 and right 0.25.
Mixer::Effect Mixer::EffectOf(const ChannelSlot& c) const
{
    Effect e{c.paused, 1.0f, 1.0f, 1.0};
    float volume = c.volume;
    bool mute = c.mute;
    uint32_t g = c.group;
    for (size_t depth = 0; depth <= m_groups.size(); ++depth) {
        const GroupData& gd = m_groups[g];
        volume *= gd.volume;
        e.pitch *= gd.pitch;
        e.paused = e.paused || gd.paused;
        mute = mute || gd.mute;
        if (g == MasterGroup)
            break;
        g = gd.parent;
    }
    const SoundData& s = *m_sounds[c.sound];
    volume *= m_soundGroups[s.soundGroup].volume;
    // Without this test a sound directly in the master sound group would get that volume twice,
    // 0.25 in place of 0.5.
    if (s.soundGroup != MasterSoundGroup)
        volume *= m_soundGroups[MasterSoundGroup].volume;
    // Mute becomes zero gain and not pause, so the channel's time runs on.
    if (mute)
        volume = 0.0f;
    // Balance: the centre is full on both sides.
    e.left = volume * (c.pan > 0.0f ? 1.0f - c.pan : 1.0f);
    e.right = volume * (c.pan < 0.0f ? 1.0f + c.pan : 1.0f);
    // Turns the pitch into source frames per output frame: a 22050 Hz sound on a 44100 Hz output
    // gives 0.5 at pitch 1.
    e.pitch *= static_cast<double>(s.rate) / m_rate;
    return e;
}

// --- mixing -------------------------------------------------------------------

void Mixer::AdvanceSlot(uint32_t index, uint64_t step, int64_t frames)
{
    // Moves a channel on without touching samples. Positions are 32.32 fixed point: the upper 32
    // bits are the frame, the lower 32 the fraction, so frame 2.5 is 2 * 2^32 + 2^31.
    ChannelSlot& c = m_channels[index];
    const uint64_t end = static_cast<uint64_t>(m_sounds[c.sound]->frames) << 32;
    // An empty sound is ended here, as the modulo below would divide by zero.
    if (end == 0) {
        StopSlot(index, false);
        return;
    }
    // 128 bits, because step * frames can outgrow 64: at pitch 1 the step is 2^32, and 2^32 frames
    // make 2^64. In a loop of 100 frames, position 90 plus 250 frames gives 340, which wraps to
    // 40.
    const unsigned __int128 pos = static_cast<unsigned __int128>(c.pos) + static_cast<unsigned __int128>(step) * frames;
    if (c.loop)
        c.pos = static_cast<uint64_t>(pos % end);
    else if (pos >= end)
        StopSlot(index, false);
    else
        c.pos = static_cast<uint64_t>(pos);
}

// Pitch in the same 32.32 form: 0.5 becomes 2147483648. Pitch 0 gives step 0, and the channel
// stays active without moving.
uint64_t Mixer::StepOf(const Effect& e) { return static_cast<uint64_t>(std::llround(e.pitch * 4294967296.0)); }

void Mixer::AdvanceLocked(int64_t frames)
{
    if (frames <= 0)
        return;
    for (uint32_t i = 0; i < m_channels.size(); ++i) {
        if (!m_channels[i].active)
            continue;
        // The same effect and step as in MixChannel, so time passed this way matches time that is
        // mixed. Paused channels stand still.
        Effect e = EffectOf(m_channels[i]);
        if (!e.paused)
            AdvanceSlot(i, StepOf(e), frames);
    }
}

void Mixer::MixLocked(float* out, int frames)
{
    // Channels add to the buffer, so it must start at silence; with no active channel it stays
    // that way.
    std::memset(out, 0, sizeof(float) * 2 * static_cast<size_t>(frames));
    for (uint32_t i = 0; i < m_channels.size(); ++i)
        if (m_channels[i].active)
            MixChannel(i, out, frames);
}

// Makes the window hold `frame` and the one after it, which interpolation needs. False means that
// not even `frame` could be read, and MixChannel then stops the channel.
bool Mixer::EnsureStream(SoundData& s, int64_t frame)
{
    // The sound's last frame has no next one, so it asks for nothing beyond itself.
    const int64_t last = std::min(frame + 1, s.frames - 1);
    if (s.windowFrames > 0 && frame >= s.windowStart && last < s.windowStart + s.windowFrames)
        return true;
    const int ch = s.channels;
    const int64_t windowEnd = s.windowStart + s.windowFrames;
    int64_t kept = 0;
    // With frames 0 to 999 in the window and 999 asked for, 1000 is missing. Frame 999 moves to
    // the front and the decoder, already at 1000, reads on behind it without a seek.
    if (s.windowFrames > 0 && frame == windowEnd - 1 && s.decoderPos == windowEnd) {
        // Only the next frame is missing: keep the last one and read on.
        std::copy_n(s.window.begin() + (frame - s.windowStart) * ch, ch, s.window.begin());
        kept = 1;
    } else if (s.decoderPos != frame) {
        // The decoder stands elsewhere, as after a loop back to the start or a stretch passed
        // while muted.
        if (!s.decoder->Seek(frame)) {
            s.windowFrames = 0;
            return false;
        }
        s.decoderPos = frame;
    }
    int64_t n = s.decoder->Read(s.window.data() + kept * ch, StreamWindow - kept);
    // Damaged data is treated as the end of the stream.
    if (n < 0)
        n = 0;
    // Right in both cases: the first frame in the window is `frame`, either kept or just read.
    s.windowStart = frame;
    s.windowFrames = kept + n;
    s.decoderPos += n;
    // One kept frame is enough, as the caller then holds it in place of the missing next one.
    return s.windowFrames > 0;
}

void Mixer::MixChannel(uint32_t index, float* out, int frames)
{
    ChannelSlot& c = m_channels[index];
    // Worked out once for the block, so a change of volume, pan or pitch is heard from the next
    // block on.
    Effect e = EffectOf(c);
    if (e.paused)
        return;
    SoundData& s = *m_sounds[c.sound];
    const uint64_t step = StepOf(e);
    if (e.left == 0.0f && e.right == 0.0f) {
        // Muted or at volume 0: time passes without rendering.
        AdvanceSlot(index, step, frames);
        return;
    }
    const int64_t total = s.frames;
    const uint64_t end = static_cast<uint64_t>(total) << 32;
    const int ch = s.channels;
    for (int i = 0; i < frames; ++i) {
        // An earlier sample may have passed the end. The modulo keeps the overshoot and the
        // fraction, so a loop stays in time; end == 0 is caught before it.
        if (c.pos >= end) {
            if (!c.loop || end == 0) {
                StopSlot(index, false);
                return;
            }
            c.pos %= end;
        }
        const int64_t f = static_cast<int64_t>(c.pos >> 32);
        // Linear interpolation between frame f and the next (the last frame holds).
        const float* a;
        const float* b;
        if (s.stream) {
            if (!EnsureStream(s, f) || f < s.windowStart || f >= s.windowStart + s.windowFrames) {
                StopSlot(index, false); // the data ends early
                return;
            }
            a = s.window.data() + (f - s.windowStart) * ch;
            // b equals a at the last frame in the window or of the sound. A loop too holds its
            // last frame and does not blend into the first.
            b = f + 1 < s.windowStart + s.windowFrames && f + 1 < total ? a + ch : a;
        } else {
            a = s.pcm.data() + f * ch;
            b = f + 1 < total ? a + ch : a;
        }
        if (b != a) {
            // A run of frames whose next frame is at hand too: no checks per
            // sample until the run leaves the data in memory or the sound ends.
            const int64_t lastFrame = s.stream ? std::min(s.windowStart + s.windowFrames, total) - 1 : total - 1;
            // Below limit both the frame and its next are in memory. In a sound of 100 frames
            // lastFrame is 99: position 98.5 reads 98 and 99, while 99 itself is left to the
            // single-sample code below.
            const uint64_t limit = std::min(static_cast<uint64_t>(lastFrame) << 32, end);
            if (ch == 1) {
                if (step == uint64_t(1) << 32) {
                    // At the output's own rate the weight stays the same:
                    // four frames a step, the same arithmetic per sample.
                    const __m128 t = _mm_set1_ps(static_cast<float>(c.pos & 0xFFFFFFFFu) * (1.0f / 4294967296.0f));
                    const __m128 left = _mm_set1_ps(e.left), right = _mm_set1_ps(e.right);
                    // Reads p[0] to p[4], so the fourth sample must lie below limit as well. With
                    // lastFrame 99, position 95 passes and reads 95 to 99; 96 fails, and the loop
                    // below takes 96 to 98.
                    for (; i + 4 <= frames && c.pos + 3 * step < limit; i += 4) {
                        const float* p = a + (static_cast<int64_t>(c.pos >> 32) - f);
                        // y is x shifted by one frame, the next neighbour of each sample. Neither
                        // address need be 16-byte aligned, hence the unaligned loads.
                        const __m128 x = _mm_loadu_ps(p), y = _mm_loadu_ps(p + 1);
                        const __m128 v = _mm_add_ps(x, _mm_mul_ps(_mm_sub_ps(y, x), t));
                        const __m128 l = _mm_mul_ps(v, left), r = _mm_mul_ps(v, right);
                        float* o = out + 2 * i;
                        // Unpacking interleaves the sides: the low half gives l0 r0 l1 r1, the
                        // high half l2 r2 l3 r3.
                        _mm_storeu_ps(o, _mm_add_ps(_mm_loadu_ps(o), _mm_unpacklo_ps(l, r)));
                        _mm_storeu_ps(o + 4, _mm_add_ps(_mm_loadu_ps(o + 4), _mm_unpackhi_ps(l, r)));
                        c.pos += 4 * step;
                    }
                }
                // Takes what the four-wide loop left over, and the whole run at any other step.
                for (; i < frames && c.pos < limit; ++i) {
                    // a belongs to frame f, where the run began, so the offset is counted from f.
                    const float* p = a + (static_cast<int64_t>(c.pos >> 32) - f);
                    // The fraction as a weight from 0 to 1: 0x80000000 gives 0.5, halfway between
                    // the two frames.
                    const float t = static_cast<float>(c.pos & 0xFFFFFFFFu) * (1.0f / 4294967296.0f);
                    float v = p[0] + (p[1] - p[0]) * t;
                    out[2 * i] += v * e.left;
                    out[2 * i + 1] += v * e.right;
                    c.pos += step;
                }
            } else {
                for (; i < frames && c.pos < limit; ++i) {
                    // Stereo frames are interleaved: p[0] and p[1] are this frame's left and
                    // right, p[ch] and p[ch + 1] the next one's.
                    const float* p = a + (static_cast<int64_t>(c.pos >> 32) - f) * ch;
                    const float t = static_cast<float>(c.pos & 0xFFFFFFFFu) * (1.0f / 4294967296.0f);
                    out[2 * i] += (p[0] + (p[ch] - p[0]) * t) * e.left;
                    out[2 * i + 1] += (p[1] + (p[ch + 1] - p[1]) * t) * e.right;
                    c.pos += step;
                }
            }
            // b != a means that f is below lastFrame, so the run took at least one sample and
            // stepping back cannot repeat this pass forever.
            --i; // the loop's own step
            continue;
        }
        // Reached only when b == a: the difference is 0, and the frame is held whatever the
        // weight.
        const float t = static_cast<float>(c.pos & 0xFFFFFFFFu) * (1.0f / 4294967296.0f);
        if (ch == 1) {
            float v = a[0] + (b[0] - a[0]) * t;
            out[2 * i] += v * e.left;
            out[2 * i + 1] += v * e.right;
        } else {
            out[2 * i] += (a[0] + (b[0] - a[0]) * t) * e.left;
            out[2 * i + 1] += (a[1] + (b[1] - a[1]) * t) * e.right;
        }
        c.pos += step;
    }
    // Settles an end reached on the block's last sample at once, so the slot is free for the next
    // PlaySound without waiting for another block.
    if (c.pos >= end) {
        if (!c.loop || end == 0)
            StopSlot(index, false);
        else
            c.pos %= end;
    }
}

} // namespace plat::snd
