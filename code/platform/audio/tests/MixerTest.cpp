// Sections: volume, pan and groups; playback position; channels; decoders and streams; broken data;
// release and group trees; output devices; threads.
#include "platform/audio/testing/MixerFixture.h"

#include "platform/audio/Decoder.h"
#include "platform/core/Clock.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

using namespace plat::snd;

using MixerTest = testkit::MixerFixture;

namespace {
// A ramp whose sample value names its frame: frame i holds i / frames.
soundgen::Pcm Ramp(int64_t frames, int rate = 44100)
{
    // Neighbouring frames differ by 1 / frames: with 44100 frames that is about 2.3e-5, so a check
    // within 1e-6 tells a frame from the next. Frame 4410 then holds 0.1.
    soundgen::Pcm pcm{1, rate, {}};
    for (int64_t i = 0; i < frames; ++i)
        pcm.samples.push_back(static_cast<float>(i) / static_cast<float>(frames));
    return pcm;
}

// An Ogg file decoded whole by libvorbisfile itself, as interleaved frames.
std::vector<float> VorbisfileDecode(const std::vector<uint8_t>& ogg, int channels)
{
    // A second path to the decoded samples that shares only the library with VorbisDecoder, so a
    // mistake in the callbacks or the interleaving there cannot hide on both sides of a
    // comparison.
    struct Source {
        const std::vector<uint8_t>* bytes;
        size_t pos;
    } src{&ogg, 0};
    // The seek, close and tell callbacks stay null, so the library treats the source as unseekable
    // and the loop below reads it once from front to back.
    ov_callbacks callbacks{};
    callbacks.read_func = [](void* ptr, size_t size, size_t count, void* from) -> size_t {
        auto* f = static_cast<Source*>(from);
        const size_t n = size ? std::min(count, (f->bytes->size() - f->pos) / size) : 0;
        std::memcpy(ptr, f->bytes->data() + f->pos, n * size);
        f->pos += n * size;
        return n;
    };
    OggVorbis_File vf;
    std::vector<float> out;
    if (ov_open_callbacks(&src, &vf, nullptr, 0, callbacks) != 0)
        return out;
    for (;;) {
        float** pcm = nullptr;
        int link = 0;
        const long n = ov_read_float(&vf, &pcm, 4096, &link);
        // Zero is the end of the stream. A negative value, an error or a gap, also ends the
        // decode, and the shortened result then fails the caller's length check.
        if (n <= 0)
            break;
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < channels; ++c)
                out.push_back(pcm[c][i]);
    }
    ov_clear(&vf);
    return out;
}
} // namespace

// --- volume, pan and groups ------------------------------------------------

TEST_F(MixerTest, ConstantSignalScalesByChannelGroupsAndMaster)
{
    // Each row multiplies through: the fourth gives 0.5 * 0.8 * 0.5 * 0.25 * 1 = 0.05. The child
    // group sits under the parent, so the channel must collect both of their volumes, and the
    // master sound group comes on top.
    struct Case {
        float channel, parent, child, master;
    } cases[] = {{1.0f, 1.0f, 1.0f, 1.0f}, {0.5f, 1.0f, 1.0f, 1.0f}, {0.5f, 0.5f, 1.0f, 1.0f},
                 {0.8f, 0.5f, 0.25f, 1.0f}, {1.0f, 1.0f, 1.0f, 0.3f}, {0.6f, 0.5f, 0.5f, 0.5f}};
    Sound s = Wav(soundgen::Constant(0.5f, 44100));
    ChannelGroup parent, child;
    ASSERT_EQ(sys->createChannelGroup("parent", parent), Result::Ok);
    ASSERT_EQ(sys->createChannelGroup("child", child), Result::Ok);
    ASSERT_EQ(parent.addGroup(child), Result::Ok);
    SoundGroup master;
    ASSERT_EQ(sys->getMasterSoundGroup(master), Result::Ok);
    for (const Case& c : cases) {
        // Held paused until its group and all four volumes are set, so no frame is mixed with the
        // values of the row before.
        Channel ch = Play(s, true);
        ASSERT_EQ(ch.setChannelGroup(child), Result::Ok);
        (void)ch.setVolume(c.channel);
        (void)parent.setVolume(c.parent);
        (void)child.setVolume(c.child);
        (void)master.setVolume(c.master);
        (void)ch.setPaused(false);
        std::vector<float> out = Pull(256);
        const float expected = 0.5f * c.channel * c.parent * c.child * c.master;
        // The mono sound reaches both sides at full level, and all 512 values must match from the
        // first on: a volume that faded in would fail.
        for (float x : out)
            ASSERT_NEAR(x, expected, 1e-6f);
        (void)ch.stop();
    }
}

TEST_F(MixerTest, PanIsABalanceWithFullCentre)
{
    // The side panned away from drops linearly while the other keeps full level: left is 1 -
    // max(pan, 0), right is 1 + min(pan, 0). A pan of 0.25 gives 0.75 and 1, so the mono 0.4 comes
    // out as 0.3 and 0.4.
    struct Case {
        float pan, left, right;
    } cases[] = {{-1.0f, 1.0f, 0.0f}, {-0.5f, 1.0f, 0.5f}, {0.0f, 1.0f, 1.0f}, {0.25f, 0.75f, 1.0f}, {1.0f, 0.0f, 1.0f}};
    // The two sides differ in size and sign, so swapped channels or a mono mix-down would show.
    soundgen::Pcm stereo{2, 44100, {}};
    for (int i = 0; i < 1000; ++i)
        stereo.samples.insert(stereo.samples.end(), {0.4f, -0.2f});
    Sound mono = Wav(soundgen::Constant(0.4f, 1000));
    Sound st = Wav(stereo);
    for (const Case& c : cases) {
        Channel a = Play(mono);
        (void)a.setPan(c.pan);
        std::vector<float> out = Pull(16);
        EXPECT_NEAR(out[0], 0.4f * c.left, 1e-6f) << c.pan;
        EXPECT_NEAR(out[1], 0.4f * c.right, 1e-6f) << c.pan;
        (void)a.stop();
        Channel b = Play(st);
        (void)b.setPan(c.pan);
        out = Pull(16);
        EXPECT_NEAR(out[0], 0.4f * c.left, 1e-6f) << c.pan;
        EXPECT_NEAR(out[1], -0.2f * c.right, 1e-6f) << c.pan;
        (void)b.stop();
    }
}

TEST_F(MixerTest, PausedGroupIsSilentAndHoldsPositions)
{
    Sound s = Wav(Ramp(44100));
    ChannelGroup top, sub;
    (void)sys->createChannelGroup("top", top);
    (void)sys->createChannelGroup("sub", sub);
    (void)top.addGroup(sub);
    // The channel goes into sub, under top, so the pause of top below must travel down one level
    // of the tree.
    Channel ch = Play(s);
    (void)ch.setChannelGroup(sub);
    // 4410 frames at 44100 Hz are 100 ms; frames 0 to 4409 are now used up and 4410 is next.
    Pull(4410);
    uint32_t before = 0;
    ASSERT_EQ(ch.getPosition(before), Result::Ok);
    EXPECT_EQ(before, 100u);

    (void)top.setPaused(true);
    EXPECT_EQ(Peak(Pull(4410)), 0.0f);
    uint32_t during = 0;
    (void)ch.getPosition(during);
    EXPECT_EQ(during, before);
    bool playing = false;
    EXPECT_EQ(ch.isPlaying(playing), Result::Ok);
    EXPECT_TRUE(playing); // paused still counts as playing
    bool paused = true;
    (void)ch.getPaused(paused);
    EXPECT_FALSE(paused); // the channel's own flag is untouched

    (void)top.setPaused(false);
    std::vector<float> out = Pull(1);
    EXPECT_NEAR(out[0], 4410.0f / 44100.0f, 1e-6f); // resumes exactly where it stood

    // Global pause is the master group's pause.
    ChannelGroup masterGroup;
    (void)sys->getMasterChannelGroup(masterGroup);
    (void)masterGroup.setPaused(true);
    // The channel still has most of its 44100 frames left, so silence here comes from the pause
    // and not from the sound's end.
    EXPECT_EQ(Peak(Pull(100)), 0.0f);
    (void)masterGroup.setPaused(false);
}

TEST_F(MixerTest, MutedGroupIsSilentButTimeRuns)
{
    Sound s = Wav(Ramp(44100));
    ChannelGroup g;
    (void)sys->createChannelGroup("g", g);
    Channel ch = Play(s);
    (void)ch.setChannelGroup(g);
    (void)g.setMute(true);
    // Silent, yet these 4410 frames are used up, which is what sets mute apart from pause.
    EXPECT_EQ(Peak(Pull(4410)), 0.0f);
    uint32_t pos = 0;
    (void)ch.getPosition(pos);
    EXPECT_EQ(pos, 100u);
    (void)g.setMute(false);
    // Frame 4410 holds 0.1. Had the mute held the position, frame 0 with its value of 0 would come
    // out.
    EXPECT_NEAR(Pull(1)[0], 4410.0f / 44100.0f, 1e-6f);
    (void)ch.setMute(true);
    EXPECT_EQ(Peak(Pull(100)), 0.0f);
}

// --- playback position -----------------------------------------------------

TEST_F(MixerTest, LoopedSoundPlaysOnAfterThreeLengths)
{
    Sound s = Wav(Ramp(4410)); // 100 ms
    Channel looped = Play(s, true);
    (void)looped.setMode(Mode::LoopNormal);
    (void)looped.setPaused(false);
    Channel once = Play(s);
    // 15435 frames: three whole passes of 4410 and 2205 more, which is 50 ms into the fourth.
    Pull(4410 * 3 + 2205);
    bool playing = false;
    EXPECT_EQ(looped.isPlaying(playing), Result::Ok);
    EXPECT_TRUE(playing);
    uint32_t pos = 0;
    (void)looped.getPosition(pos);
    EXPECT_EQ(pos, 50u);
    EXPECT_EQ(once.isPlaying(playing), Result::InvalidHandle); // it ended: the handle is stale
    EXPECT_FALSE(playing);
    EXPECT_GT(Peak(Pull(100)), 0.0f);
}

TEST_F(MixerTest, NonLoopedSoundEndsExactlyAtItsLength)
{
    Sound s = Wav(soundgen::Constant(0.25f, 1000));
    Channel ch = Play(s);
    // More than the sound's 1000 frames, so its end falls inside one mix call. Index 2 * 999 is
    // the left sample of the last frame, 2 * 1000 that of the first frame after it.
    std::vector<float> out = Pull(1200);
    EXPECT_FLOAT_EQ(out[2 * 999], 0.25f);
    EXPECT_EQ(out[2 * 1000], 0.0f);
    bool playing = true;
    // The mix call alone frees the channel; no update() is needed before the handle goes stale and
    // the count drops.
    EXPECT_EQ(ch.isPlaying(playing), Result::InvalidHandle);
    int count = -1;
    (void)sys->getChannelsPlaying(count);
    EXPECT_EQ(count, 0);
}

TEST_F(MixerTest, SeekingPicksTheFrame)
{
    for (bool stream : {false, true}) {
        SCOPED_TRACE(stream ? "stream" : "sample");
        Sound s = Wav(Ramp(44100), stream);
        Channel ch = Play(s);
        // 500 ms is frame 22050 of 44100, whose value is 0.5.
        ASSERT_EQ(ch.setPosition(500), Result::Ok);
        EXPECT_NEAR(Pull(1)[0], 0.5f, 1e-6f);
        uint32_t pos = 0;
        (void)ch.getPosition(pos);
        // One frame further on, at 22051, the position still reads 500 ms, as the fraction is
        // dropped.
        EXPECT_EQ(pos, 500u);
        // 1000 ms would be frame 44100, one past the last, and is refused; the channel stays
        // usable for the seek after it.
        EXPECT_EQ(ch.setPosition(1000), Result::InvalidPosition);
        (void)ch.setPosition(20);
        EXPECT_NEAR(Pull(1)[0], 882.0f / 44100.0f, 1e-6f);
        (void)ch.stop();
    }
}

TEST_F(MixerTest, ResamplesToTheOutputRate)
{
    // Each output frame moves half a source frame, so 2205 source frames last 4410 output frames.
    Sound s = Wav(Ramp(2205, 22050)); // 100 ms at half the output rate
    uint32_t ms = 0;
    (void)s.getLength(ms, TimeUnit::Ms);
    EXPECT_EQ(ms, 100u);
    Channel ch = Play(s);
    std::vector<float> out = Pull(4410);
    // Every other output frame lies halfway between two source frames.
    EXPECT_NEAR(out[2 * 1000], 500.0f / 2205.0f, 1e-5f);
    // Output frame 1001 reads source position 500.5, the mean of frames 500 and 501. Picking
    // either one instead would be off by about 2.3e-4, far over the tolerance.
    EXPECT_NEAR(out[2 * 1001], 500.5f / 2205.0f, 1e-5f);
    bool playing = false;
    EXPECT_EQ(ch.isPlaying(playing), Result::InvalidHandle); // ended after exactly 4410 output frames
}

// --- channels --------------------------------------------------------------

TEST_F(MixerTest, StealsTheLeastImportantChannelAndOldHandleSaysStolen)
{
    Sound s = Wav(soundgen::Constant(0.1f, 44100));
    std::vector<Channel> channels;
    // Fills all 64 channels of the fixture. A higher number means less important: the others get
    // 100 to 149, channel 17 alone gets 200.
    for (int i = 0; i < 64; ++i) {
        channels.push_back(Play(s));
        (void)channels.back().setPriority(i == 17 ? 200 : 100 + (i % 50));
    }
    Channel extra;
    // No channel is free, so the new play, at the default priority of 128, takes the one with the
    // highest number.
    ASSERT_EQ(sys->playSound(ChannelFree, s, false, extra), Result::Ok);
    bool playing = true;
    EXPECT_EQ(channels[17].isPlaying(playing), Result::ChannelStolen);
    EXPECT_FALSE(playing);
    float volume = 0;
    EXPECT_EQ(channels[17].setVolume(0.5f), Result::ChannelStolen);
    EXPECT_EQ(channels[16].isPlaying(playing), Result::Ok);
    EXPECT_TRUE(playing);

    // A stopped channel is simply invalid.
    (void)channels[16].stop();
    EXPECT_EQ(channels[16].getVolume(volume), Result::InvalidHandle);

    // Equal priorities: the oldest play goes first.
    for (auto& ch : channels)
        (void)ch.setPriority(128);
    (void)extra.setPriority(128);
    // One slot is free after the stop, so second takes it and third has to steal. Among equals
    // that hits channels[0], the first play; channels[1] keeps going.
    Channel second, third;
    ASSERT_EQ(sys->playSound(ChannelFree, s, false, second), Result::Ok); // takes the slot freed by stop
    ASSERT_EQ(sys->playSound(ChannelFree, s, false, third), Result::Ok);
    EXPECT_EQ(channels[0].isPlaying(playing), Result::ChannelStolen);
    EXPECT_EQ(channels[1].isPlaying(playing), Result::Ok);

    // Nothing less important than a new play (128): no channel.
    for (auto& ch : channels)
        (void)ch.setPriority(10);
    (void)extra.setPriority(10);
    (void)second.setPriority(10);
    (void)third.setPriority(10);
    // All 64 slots are taken again: 61 of the first plays plus extra, second and third. At
    // priority 10 each outranks a new play at 128, which gets no channel instead of cutting one
    // off.
    Channel none;
    EXPECT_EQ(sys->playSound(ChannelFree, s, false, none), Result::ChannelAlloc);
}

TEST_F(MixerTest, ReuseTakesTheGivenChannel)
{
    Sound s = Wav(soundgen::Constant(0.1f, 44100));
    Channel ch = Play(s);
    Channel old = ch;
    ASSERT_EQ(sys->playSound(ChannelReuse, s, false, ch), Result::Ok);
    bool playing = false;
    // The answer is InvalidHandle, not ChannelStolen: the slot was given up through its own
    // handle.
    EXPECT_EQ(old.isPlaying(playing), Result::InvalidHandle);
    EXPECT_EQ(ch.isPlaying(playing), Result::Ok);
    int count = 0;
    (void)sys->getChannelsPlaying(count);
    EXPECT_EQ(count, 1);
    Channel fresh; // a null handle: any free channel
    ASSERT_EQ(sys->playSound(ChannelReuse, s, false, fresh), Result::Ok);
    (void)sys->getChannelsPlaying(count);
    EXPECT_EQ(count, 2);
}

// --- decoders and streams --------------------------------------------------

TEST_F(MixerTest, OggLengthsAreExactForSamplesAndStreams)
{
    const int64_t frames[] = {33075, 44100, 12345};
    for (int64_t n : frames) {
        soundgen::Pcm pcm = soundgen::Tone(440.0, static_cast<double>(n) / 44100.0);
        // The length goes through seconds as a double, so this makes sure the tone really has n
        // frames before the decoders are held to n.
        ASSERT_EQ(pcm.Frames(), n);
        std::vector<uint8_t> ogg = soundgen::EncodeOgg(pcm);
        Sound sample = Make(ogg, false);
        Sound stream = Make(ogg, true);
        for (const Sound& s : {sample, stream}) {
            uint32_t pcmLength = 0, ms = 0;
            ASSERT_EQ(s.getLength(pcmLength, TimeUnit::Pcm), Result::Ok);
            (void)s.getLength(ms, TimeUnit::Ms);
            EXPECT_EQ(pcmLength, static_cast<uint32_t>(n));
            // Milliseconds are cut, not rounded: 12345 frames are 279.9 ms and must read 279,
            // while 33075 are exactly 750.
            EXPECT_EQ(ms, static_cast<uint32_t>(n * 1000 / 44100));
        }
    }
}

TEST_F(MixerTest, StreamPlaysAndSeeksLikeTheDecodedSample)
{
    soundgen::Pcm pcm = soundgen::Tune({300.0, 500.0, 700.0, 900.0}, 0.5, 44100, 2);
    std::vector<uint8_t> ogg = soundgen::EncodeOgg(pcm);
    Sound sample = Make(ogg, false);
    Sound stream = Make(ogg, true);
    Channel a = Play(sample);
    (void)a.setPan(-1.0f); // the sample on the left...
    Channel b = Play(stream);
    (void)b.setPan(1.0f); // ...the stream on the right, from the right channel of the sound
    // Hard pans keep the two apart in one mix: the left side carries the sample alone and the
    // right side the stream alone, so a difference between the sides is a difference between the
    // two ways of decoding.
    auto compare = [&](int frames) {
        // Left hears the sample's left channel, right the stream's right channel: equal for this tone.
        std::vector<float> out = Pull(frames);
        float worst = 0.0f;
        for (int i = 0; i < frames; ++i)
            worst = std::max(worst, std::abs(out[2 * i] - out[2 * i + 1]));
        return worst;
    };
    EXPECT_LT(compare(20000), 1e-4f);
    ASSERT_EQ(a.setPosition(1234), Result::Ok);
    ASSERT_EQ(b.setPosition(1234), Result::Ok);
    EXPECT_LT(compare(9000), 1e-4f);
    uint32_t pa = 0, pb = 0;
    (void)a.getPosition(pa);
    (void)b.getPosition(pb);
    EXPECT_EQ(pa, pb);
    // 9000 frames are 204.08 ms, so the position reads 1234 + 204 = 1438.
    EXPECT_EQ(pa, 1234u + 9000u * 1000u / 44100u);
    // Seeking backwards and across window boundaries.
    (void)a.setPosition(100);
    (void)b.setPosition(100);
    EXPECT_LT(compare(5000), 1e-4f);
}

TEST_F(MixerTest, Mp3DecodesToItsSourceWithExactLengthsForSamplesAndStreams)
{
    struct Case {
        int64_t frames;
        int rate, channels;
    } cases[] = {{33075, 44100, 1}, {44100, 44100, 2}, {12345, 22050, 1}, {8000, 48000, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        soundgen::Pcm pcm = soundgen::Tone(440.0, static_cast<double>(c.frames) / c.rate, c.rate, c.channels);
        ASSERT_EQ(pcm.Frames(), c.frames);
        std::vector<uint8_t> mp3 = soundgen::EncodeMp3(pcm);
        ASSERT_FALSE(mp3.empty());
        std::unique_ptr<Decoder> d;
        ASSERT_EQ(Decoder::Open(mp3.data(), mp3.size(), d), Result::Ok);
        EXPECT_EQ(d->Frames(), c.frames);
        EXPECT_EQ(d->Rate(), c.rate);
        EXPECT_EQ(d->Channels(), c.channels);
        // Lossy, but in step with the source: the encoder delay is gone.
        std::vector<float> decoded(static_cast<size_t>(c.frames + 100) * c.channels);
        // Asks for 100 frames more than there are; the answer must be the exact count, with no
        // encoder padding at the end.
        ASSERT_EQ(d->Read(decoded.data(), c.frames + 100), c.frames);
        float worst = 0.0f;
        for (size_t i = 0; i < pcm.samples.size(); ++i)
            worst = std::max(worst, std::abs(decoded[i] - pcm.samples[i]));
        EXPECT_LT(worst, 0.05f);
        // Seeking lands on the sample the whole read gave.
        for (int64_t at : {int64_t(0), c.frames / 3, c.frames - 1}) {
            ASSERT_TRUE(d->Seek(at));
            // Room for one stereo frame; a mono sound fills only the first value. The index at *
            // channels below is the first channel of that same frame in the whole read.
            float frame[2] = {};
            ASSERT_EQ(d->Read(frame, 1), 1);
            EXPECT_NEAR(frame[0], decoded[static_cast<size_t>(at * c.channels)], 1e-6f) << at;
        }
        // One past Frames() is refused, while Frames() itself is a valid place to stand, with
        // nothing left to read.
        EXPECT_FALSE(d->Seek(c.frames + 1));
        Sound sample = Make(mp3, false);
        Sound stream = Make(mp3, true);
        for (const Sound& s : {sample, stream}) {
            uint32_t pcmLength = 0, ms = 0;
            ASSERT_EQ(s.getLength(pcmLength, TimeUnit::Pcm), Result::Ok);
            (void)s.getLength(ms, TimeUnit::Ms);
            EXPECT_EQ(pcmLength, static_cast<uint32_t>(c.frames));
            EXPECT_EQ(ms, static_cast<uint32_t>(c.frames * 1000 / c.rate));
        }
    }
}

TEST_F(MixerTest, Mp3CutShortKeepsTheEncoderTrim)
{
    // Cut by one byte, a few bytes, and a whole last frame and more: never
    // more frames than the whole file, and in step with the source.
    struct Case {
        int64_t frames;
        int rate, channels;
    } cases[] = {{22050, 44100, 1}, {44100, 44100, 2}, {12345, 22050, 1}};
    for (const Case& c : cases) {
        soundgen::Pcm pcm = soundgen::Tone(440.0, static_cast<double>(c.frames) / c.rate, c.rate, c.channels);
        const std::vector<uint8_t> whole = soundgen::EncodeMp3(pcm);
        for (size_t cut : {size_t(1), size_t(7), size_t(600)}) {
            SCOPED_TRACE(std::to_string(c.frames) + " cut by " + std::to_string(cut));
            std::vector<uint8_t> mp3(whole.begin(), whole.end() - static_cast<std::ptrdiff_t>(cut));
            std::unique_ptr<Decoder> d;
            ASSERT_EQ(Decoder::Open(mp3.data(), mp3.size(), d), Result::Ok);
            EXPECT_LE(d->Frames(), c.frames);
            // The loss must stay under 2 * 1152 = 2304 frames: the row of 22050 frames has to give
            // between 19747 and 22050.
            EXPECT_GT(d->Frames(), c.frames - 2 * 1152);
            std::vector<float> decoded(static_cast<size_t>(c.frames + 5000) * c.channels);
            // Asks for 5000 frames more than the whole file had; the count must agree with the
            // length given at open.
            ASSERT_EQ(d->Read(decoded.data(), c.frames + 5000), d->Frames());
            float worst = 0.0f;
            for (size_t i = 0; i < static_cast<size_t>(d->Frames() * c.channels); ++i)
                worst = std::max(worst, std::abs(decoded[i] - pcm.samples[i]));
            EXPECT_LT(worst, 0.05f) << "the encoder delay is gone";
            const int64_t at = d->Frames() / 2;
            ASSERT_TRUE(d->Seek(at));
            float frame[2] = {};
            ASSERT_EQ(d->Read(frame, 1), 1);
            EXPECT_NEAR(frame[0], decoded[static_cast<size_t>(at * c.channels)], 1e-6f);
            // The end is a valid seek target; nothing is left to read there and the answer is 0,
            // not an error.
            ASSERT_TRUE(d->Seek(d->Frames()));
            EXPECT_EQ(d->Read(frame, 1), 0);
            uint32_t pcmLength = 0;
            ASSERT_EQ(Make(mp3, true).getLength(pcmLength, TimeUnit::Pcm), Result::Ok);
            EXPECT_EQ(pcmLength, static_cast<uint32_t>(d->Frames()));
        }
    }
}

TEST_F(MixerTest, Mp3StreamPlaysAndSeeksLikeTheDecodedSample)
{
    std::vector<uint8_t> mp3 = soundgen::EncodeMp3(soundgen::Tune({300.0, 500.0, 700.0, 900.0}, 0.5, 44100, 2));
    Sound sample = Make(mp3, false);
    Sound stream = Make(mp3, true);
    Channel a = Play(sample);
    (void)a.setPan(-1.0f);
    Channel b = Play(stream);
    (void)b.setPan(1.0f);
    auto compare = [&](int frames) {
        std::vector<float> out = Pull(frames);
        float worst = 0.0f;
        for (int i = 0; i < frames; ++i)
            worst = std::max(worst, std::abs(out[2 * i] - out[2 * i + 1]));
        // The peak goes along with the difference, as two silent sides would agree perfectly.
        return std::pair(worst, Peak(out));
    };
    for (uint32_t ms : {0u, 1234u, 100u}) {
        SCOPED_TRACE(ms);
        ASSERT_EQ(a.setPosition(ms), Result::Ok);
        ASSERT_EQ(b.setPosition(ms), Result::Ok);
        const auto [worst, peak] = compare(9000);
        EXPECT_LT(worst, 1e-4f);
        EXPECT_GT(peak, 0.3f);
    }
}

TEST_F(MixerTest, LoopedStreamWrapsToItsStart)
{
    soundgen::Pcm pcm = soundgen::Tone(440.0, 0.2);
    Sound stream = Make(soundgen::EncodeOgg(pcm), true);
    Channel ch = Play(stream, true);
    (void)ch.setMode(Mode::LoopNormal);
    (void)ch.setPaused(false);
    // 0.2 s are 8820 frames: three passes and then half of a fourth, which is 100 ms in.
    Pull(8820 * 3 + 4410);
    bool playing = false;
    EXPECT_EQ(ch.isPlaying(playing), Result::Ok);
    uint32_t pos = 0;
    (void)ch.getPosition(pos);
    EXPECT_EQ(pos, 100u);
    // The stream must still be heard after the wraps; a position that ran on over silence would
    // pass the checks above.
    EXPECT_GT(Peak(Pull(441)), 0.1f);
}

TEST_F(MixerTest, StreamPlaysOnOneChannelAtATime)
{
    Sound stream = Make(soundgen::EncodeOgg(soundgen::Tone(440.0, 0.5)), true);
    Channel first = Play(stream);
    Pull(1000);
    // Starts the same stream again while first is 1000 frames in. The stream moves to the new
    // channel and the old handle answers as stolen, whereas a second play of a sample runs
    // alongside the first.
    Channel second = Play(stream);
    bool playing = false;
    EXPECT_EQ(first.isPlaying(playing), Result::ChannelStolen);
    EXPECT_EQ(second.isPlaying(playing), Result::Ok);
    uint32_t pos = 1;
    (void)second.getPosition(pos);
    EXPECT_EQ(pos, 0u); // replaying restarts it
}

// --- broken data -----------------------------------------------------------

TEST_F(MixerTest, BrokenDataIsRefusedWithoutCrash)
{
    std::vector<uint8_t> ogg = soundgen::EncodeOgg(soundgen::Tone(440.0, 0.5));
    std::vector<uint8_t> wav = soundgen::EncodeWav(soundgen::Constant(0.1f, 100), false);
    std::vector<uint8_t> mp3 = soundgen::EncodeMp3(soundgen::Tone(440.0, 0.5));
    // The cut WAV rows follow the chunk walk in WavDecoder::Open. At 24 bytes the fmt chunk has
    // its header but only 4 bytes of body, under the 16 it needs. At 36 bytes there is room for
    // those 16, yet no data chunk follows. The Ogg rows expect Format, which is what
    // VorbisDecoder::Open makes of OV_ENOTVORBIS.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        Result expect;
    } cases[] = {
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, Result::Format},
        {"ogg header only", std::vector<uint8_t>(ogg.begin(), ogg.begin() + 40), Result::Format},
        {"ogg signature, rubbish after", {'O', 'g', 'g', 'S', 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, Result::Format},
        {"wav without data", std::vector<uint8_t>(wav.begin(), wav.begin() + 36), Result::FileBad},
        {"wav fmt chunk cut", std::vector<uint8_t>(wav.begin(), wav.begin() + 24), Result::FileBad},
        {"mp3 tag, rubbish after", {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 2, 'x', 'y', 'z', 'z', 'y'}, Result::FileBad},
        {"mp3 frame header only", std::vector<uint8_t>(mp3.begin(), mp3.begin() + 4), Result::FileBad},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Samples and streams must give the same answer, so broken data is refused when the stream
        // is created and not when it first plays.
        Make(c.bytes, false, c.expect);
        Make(c.bytes, true, c.expect);
    }
    // A file cut in half: either refused or played to its end, never a crash.
    for (const std::vector<uint8_t>* whole : {&ogg, &mp3}) {
        for (bool stream : {false, true}) {
            auto keep = std::make_shared<std::vector<uint8_t>>(
                whole->begin(), whole->begin() + static_cast<std::ptrdiff_t>(whole->size() / 2));
            CreateSoundExInfo info;
            info.length = static_cast<uint32_t>(keep->size());
            info.keepAlive = keep;
            Sound s;
            if (sys->createSound(keep->data(), Mode::OpenMemory | (stream ? Mode::CreateStream : 0u), &info, s) ==
                Result::Ok) {
                Play(s);
                // One second is longer than half of a 0.5 s sound can last, so whatever opened
                // must have run out; a channel stuck on the damaged part would still be counted.
                Pull(44100);
                int count = 1;
                (void)sys->getChannelsPlaying(count);
                EXPECT_EQ(count, 0);
            }
        }
    }
}

// --- release and group trees -----------------------------------------------

TEST_F(MixerTest, ReleasedSoundStopsItsChannelsAndGroupReleaseMovesChannelsToMaster)
{
    Sound s = Wav(soundgen::Constant(0.1f, 44100));
    ChannelGroup g;
    (void)sys->createChannelGroup("g", g);
    Channel a = Play(s);
    (void)a.setChannelGroup(g);
    int n = 0;
    (void)g.getNumChannels(n);
    EXPECT_EQ(n, 1);
    // Releasing the group sends its channel back to the master group, and the released handle then
    // answers InvalidHandle.
    ASSERT_EQ(g.release(), Result::Ok);
    ChannelGroup where;
    (void)a.getChannelGroup(where);
    ChannelGroup masterGroup;
    (void)sys->getMasterChannelGroup(masterGroup);
    EXPECT_TRUE(where == masterGroup);
    EXPECT_EQ(g.setVolume(0.5f), Result::InvalidHandle);
    EXPECT_EQ(masterGroup.release(), Result::InvalidParam);

    // The object s stays usable as a handle after this, but a play or a second release through it
    // answers InvalidHandle.
    ASSERT_EQ(s.release(), Result::Ok);
    bool playing = true;
    EXPECT_EQ(a.isPlaying(playing), Result::InvalidHandle);
    Channel none;
    EXPECT_EQ(sys->playSound(ChannelFree, s, false, none), Result::InvalidHandle);
    EXPECT_EQ(s.release(), Result::InvalidHandle);
}

TEST_F(MixerTest, GroupStopReachesChildrenAndTreeRefusesCycles)
{
    Sound s = Wav(soundgen::Constant(0.1f, 44100));
    ChannelGroup top, sub;
    (void)sys->createChannelGroup("top", top);
    (void)sys->createChannelGroup("sub", sub);
    ASSERT_EQ(top.addGroup(sub), Result::Ok);
    // sub already hangs under top, so taking top in would close a ring that a walk of the tree
    // could not leave.
    EXPECT_EQ(sub.addGroup(top), Result::InvalidParam);
    // c stays in the master group, outside top, and must survive the stop.
    Channel a = Play(s), b = Play(s), c = Play(s);
    (void)a.setChannelGroup(top);
    (void)b.setChannelGroup(sub);
    ASSERT_EQ(top.stop(), Result::Ok);
    bool playing = false;
    EXPECT_EQ(a.isPlaying(playing), Result::InvalidHandle);
    EXPECT_EQ(b.isPlaying(playing), Result::InvalidHandle);
    EXPECT_EQ(c.isPlaying(playing), Result::Ok);
    std::string name;
    (void)sub.getName(name);
    EXPECT_EQ(name, "sub");
}

TEST_F(MixerTest, SoundGroupVolumeScalesItsSounds)
{
    Sound s = Wav(soundgen::Constant(0.5f, 1000));
    SoundGroup group, master;
    (void)sys->createSoundGroup("effects", group);
    (void)sys->getMasterSoundGroup(master);
    (void)s.setSoundGroup(group);
    (void)group.setVolume(0.5f);
    (void)master.setVolume(0.5f);
    Play(s);
    EXPECT_NEAR(Pull(1)[0], 0.125f, 1e-6f);
    (void)group.release();
    // Without its group the sound falls to the master group, 0.5 * 0.5 = 0.25, and the channel
    // already playing follows at once.
    EXPECT_NEAR(Pull(1)[0], 0.25f, 1e-6f);
}

// --- output devices --------------------------------------------------------

TEST(Mixer, NoSoundOutputRunsOnTheWallClock)
{
    std::unique_ptr<System> sys;
    (void)System::Create(sys);
    (void)sys->setOutput(OutputType::NoSound);
    ASSERT_EQ(sys->init(64), Result::Ok);
    // The clock counts nanoseconds and stands still while pinned, so time moves by exactly what
    // Advance adds. The update() after it turns 500,000,000 ns into 500 ms of playing.
    plat::clock::Pin(1'000'000'000);
    std::vector<uint8_t> wav = soundgen::EncodeWav(soundgen::Constant(0.1f, 44100), false);
    CreateSoundExInfo info;
    info.length = static_cast<uint32_t>(wav.size());
    Sound s;
    ASSERT_EQ(sys->createSound(wav.data(), Mode::OpenMemory, &info, s), Result::Ok);
    Channel ch;
    ASSERT_EQ(sys->playSound(ChannelFree, s, false, ch), Result::Ok);
    (void)sys->update();
    plat::clock::Advance(500'000'000);
    (void)sys->update();
    uint32_t pos = 0;
    EXPECT_EQ(ch.getPosition(pos), Result::Ok);
    EXPECT_EQ(pos, 500u);
    float buffer[2];
    EXPECT_EQ(sys->Mix(buffer, 1), Result::InvalidParam); // only a manual output is pulled
    // 500 + 600 = 1100 ms is past the sound's 1000, so the channel ends without a sample having
    // been pulled.
    plat::clock::Advance(600'000'000);
    (void)sys->update();
    bool playing = true;
    EXPECT_EQ(ch.isPlaying(playing), Result::InvalidHandle);
    // The pin is not tied to this test's objects; left in place it would freeze time for tests
    // that run after it.
    plat::clock::Unpin();
}

TEST(Mixer, MissingDeviceAnswersOutputInitAndAnotherOutputStillStarts)
{
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // A copy, as the setenv below may invalidate the pointer that getenv returned.
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    std::unique_ptr<System> sys;
    (void)System::Create(sys);
    (void)sys->setOutput(OutputType::Device);
    EXPECT_EQ(sys->init(64), Result::OutputInit);
    // The failed init leaves the system uninitialized but usable: another output can be chosen and
    // started, and a further init is then refused.
    EXPECT_EQ(sys->update(), Result::Uninitialized);
    ASSERT_EQ(sys->setOutput(OutputType::NoSound), Result::Ok);
    EXPECT_EQ(sys->init(64), Result::Ok);
    EXPECT_EQ(sys->init(64), Result::Initialized);
    // A variable that was unset is removed again, not set to an empty string, so later tests in
    // the process see the environment as it was.
    if (old)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    // ErrorString takes a plain number as well: 62 must give the text of OutputInit, and a number
    // without a text of its own the general one.
    EXPECT_STREQ(ErrorString(62), ErrorString(Result::OutputInit));
    EXPECT_STREQ(ErrorString(12345), "Unknown error.");
}

TEST(Mixer, DeviceOutputOpensOnTheDummyDriver)
{
    const char* old = std::getenv("SDL_AUDIODRIVER");
    std::string saved = old ? old : "";
    // SDL's dummy driver opens without sound hardware, so the device path can run on machines that
    // have none.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<System> sys;
    (void)System::Create(sys);
    (void)sys->setOutput(OutputType::Device);
    ASSERT_EQ(sys->init(64), Result::Ok);
    int rate = 0;
    (void)sys->getOutputRate(rate);
    EXPECT_GT(rate, 0);
    std::vector<uint8_t> wav = soundgen::EncodeWav(soundgen::Constant(0.1f, 4410), false);
    CreateSoundExInfo info;
    info.length = static_cast<uint32_t>(wav.size());
    Sound s;
    ASSERT_EQ(sys->createSound(wav.data(), Mode::OpenMemory, &info, s), Result::Ok);
    Channel ch;
    EXPECT_EQ(sys->playSound(ChannelFree, s, false, ch), Result::Ok);
    EXPECT_EQ(sys->close(), Result::Ok);
    bool playing = true;
    EXPECT_EQ(ch.isPlaying(playing), Result::InvalidHandle); // handles outlive the close harmlessly
    EXPECT_EQ(sys->close(), Result::Uninitialized);
    if (old)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

// --- threads ---------------------------------------------------------------

// Run under ThreadSanitizer in CI: a race between the mixing thread and the
// calls of the game is reported there; here every answer and sample is checked.
TEST_F(MixerTest, IsSafeToDriveFromSeveralThreads)
{
    // 2000 frames are about eight blocks of 256, so sounds end on the mixing thread while the loop
    // below still starts and changes others.
    Sound s = Wav(soundgen::Constant(0.1f, 2000));
    ChannelGroup g;
    ASSERT_EQ(sys->createChannelGroup("g", g), Result::Ok);
    std::atomic<bool> done{false};
    std::atomic<int> blocks{0}, mixFailures{0}, badSamples{0};
    std::thread mixer([&] {
        std::vector<float> out(512);
        while (!done) {
            if (sys->Mix(out.data(), 256) != Result::Ok)
                ++mixFailures;
            // 64 channels at 0.1 add up to 6.4, and the factor 2 leaves room, so the limit is
            // 12.8. A larger value, an infinity or a NaN counts as a bad sample.
            for (float v : out)
                if (!std::isfinite(v) || std::fabs(v) > 64 * 0.1f * 2) // every channel at full level, panned
                    ++badSamples;
            ++blocks;
        }
    });
    // Without this wait the calls below could be over before the thread mixes its first block, and
    // nothing would run side by side.
    while (blocks == 0)
        std::this_thread::yield(); // the thread mixes while the calls below run
    int played = 0;
    std::vector<Result> unexpected;
    // A channel that ended or was taken over may answer so; nothing else.
    auto check = [&](Result r) {
        if (r != Result::Ok && r != Result::InvalidHandle && r != Result::ChannelStolen)
            unexpected.push_back(r);
    };
    for (int i = 0; i < 2000; ++i) {
        Channel ch;
        const Result r = sys->playSound(ChannelFree, s, false, ch);
        if (r == Result::Ok)
            ++played;
        else if (r != Result::ChannelAlloc)
            unexpected.push_back(r);
        check(ch.setChannelGroup(g));
        check(ch.setVolume(0.5f));
        bool playing = false;
        check(ch.isPlaying(playing));
        if (i % 3 == 0)
            check(ch.stop());
        // The group lives throughout, so unlike a channel it may not answer with a stale handle:
        // each call must give Ok.
        EXPECT_EQ(g.setVolume(static_cast<float>(i % 10) / 10.0f), Result::Ok);
    }
    // Must come before join, as the thread leaves its loop only on seeing it.
    done = true;
    mixer.join();
    EXPECT_GT(blocks, 0);
    EXPECT_EQ(mixFailures, 0);
    EXPECT_EQ(badSamples, 0);
    EXPECT_GT(played, 0);
    EXPECT_EQ(unexpected.size(), 0u) << "first unexpected result " << (unexpected.empty() ? 0 : Code(unexpected[0]));
    // The bookkeeping came through whole: every sound ends once it is mixed to its end.
    std::vector<float> out(2 * 1024);
    int count = -1;
    // A fresh 2000-frame sound needs two blocks of 1024. Eight leave ample room, and a channel
    // that did not end would still make the count check fail.
    for (int i = 0; i < 8 && count != 0; ++i) {
        ASSERT_EQ(sys->Mix(out.data(), 1024), Result::Ok);
        ASSERT_EQ(sys->getChannelsPlaying(count), Result::Ok);
    }
    EXPECT_EQ(count, 0);
}

// A stream mixes to the very samples of the same sound decoded whole, across
// its decode windows and its loop: stereo at other rates than the output's,
// mono at the output's own rate and another.
TEST_F(MixerTest, StreamMixesExactlyLikeTheDecodedSample)
{
    const struct {
        int rate, channels;
    } cases[] = {{22050, 2}, {32000, 2}, {48000, 2}, {44100, 1}, {22050, 1}};
    for (const auto& c : cases) {
        const int rate = c.rate;
        SCOPED_TRACE(testing::Message() << rate << " Hz, " << c.channels << " channels");
        std::vector<uint8_t> ogg = soundgen::EncodeOgg(soundgen::Tune({300.0, 500.0}, 0.1, rate, c.channels));
        Sound sample = Make(ogg, false);
        Sound stream = Make(ogg, true);
        std::vector<std::vector<float>> outs;
        for (Sound s : {sample, stream}) {
            Channel ch = Play(s);
            (void)ch.setMode(Mode::LoopNormal);
            outs.push_back(Pull(rate / 2 + 44100 / 4)); // past the end of the first play
            (void)ch.stop();
        }
        ASSERT_EQ(outs[0].size(), outs[1].size());
        // Compared for equality, with no tolerance: window edges and the wrap may not change a
        // sample even by rounding.
        EXPECT_TRUE(outs[0] == outs[1]);
        EXPECT_GT(*std::max_element(outs[0].begin(), outs[0].end()), 0.1f);
    }
}

// A looping stream at the output's rate mixes to libvorbisfile's own samples,
// times its volume and balance, through its decode windows and around its
// loop twice: mono and stereo, each with a length that is not a multiple of
// the window.
TEST_F(MixerTest, LoopingStreamMixesTheSamplesLibvorbisfileDecodes)
{
    const struct {
        int channels;
        double seconds;
        float pan;
    } cases[] = {{1, 0.25, -0.5f}, {2, 0.2, 0.3f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channels << " channels");
        std::vector<uint8_t> ogg = soundgen::EncodeOgg(soundgen::Tune({300.0, 500.0}, c.seconds, 44100, c.channels));
        const std::vector<float> decoded = VorbisfileDecode(ogg, c.channels);
        const auto frames = static_cast<int64_t>(decoded.size()) / c.channels;
        ASSERT_GT(frames, 0);
        Sound stream = Make(ogg, true);
        uint32_t length = 0;
        (void)stream.getLength(length, TimeUnit::Pcm);
        // The wrap below is computed from frames, so the mixer's length must agree with it first.
        ASSERT_EQ(length, static_cast<uint32_t>(frames));
        Channel ch = Play(stream, true);
        (void)ch.setMode(Mode::LoopNormal);
        (void)ch.setVolume(0.8f);
        (void)ch.setPan(c.pan);
        (void)ch.setPaused(false);
        // Volume times balance: a pan of -0.5 gives 0.8 left and 0.4 right, a pan of 0.3 gives
        // 0.56 and 0.8.
        const float left = 0.8f * (c.pan > 0.0f ? 1.0f - c.pan : 1.0f);
        const float right = 0.8f * (c.pan < 0.0f ? 1.0f + c.pan : 1.0f);
        // Blocks of an odd size so that block ends fall anywhere in the windows.
        const int block = 1000;
        // Two whole passes and 3000 frames more, so the loop point is crossed at least twice.
        const int64_t total = 2 * frames + 3 * block;
        float worst = 0.0f, peak = 0.0f;
        for (int64_t done = 0; done < total; done += block) {
            std::vector<float> out = Pull(block);
            for (int i = 0; i < block; ++i) {
                // The frame counted from the start of playback, wrapped at the length: after the
                // last frame comes frame 0 with no gap.
                const int64_t f = (done + i) % frames;
                const float l = decoded[static_cast<size_t>(f * c.channels)];
                // For mono, channels - 1 is 0, so both sides expect the one sample; for stereo it
                // picks the right one.
                const float r = decoded[static_cast<size_t>(f * c.channels + c.channels - 1)];
                worst = std::max({worst, std::abs(out[2 * i] - l * left), std::abs(out[2 * i + 1] - r * right)});
                peak = std::max(peak, std::abs(out[2 * i]));
            }
        }
        EXPECT_LT(worst, 1e-6f);
        EXPECT_GT(peak, 0.1f);
        bool playing = false;
        EXPECT_EQ(ch.isPlaying(playing), Result::Ok);
        EXPECT_TRUE(playing);
        (void)ch.stop();
    }
}
