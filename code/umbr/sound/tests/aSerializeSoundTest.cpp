/*
 * Checks how sounds are written to and read from an aSerializeUnit. Save runs a body on a saving
 * unit and returns the bytes; Load feeds bytes to a fresh unit and runs a body that reads them.
 * With these the tests pin the exact byte layout, take a playing sound through a round trip, and
 * try a null sound, a stopped state and a state cut short.
 */
#include "umbr/sound/testing/SoundFixture.h"

#include "umbr/kernel/aSerializeException.h"
#include "umbr/sound/aSerializeSound.h"

using aSerialize::aSerializeUnit;
using Bytes = std::vector<uint8_t>;

namespace {
struct aSerializeSoundTest : testkit::SoundFixture {
    template <typename F>
    Bytes Save(F&& body)
    {
        aSerializeUnit node;
        node.BeginSave(true);
        body(node);
        // The bytes are copied out before End closes the save.
        Bytes out = node.GetData();
        node.End();
        return out;
    }
    template <typename F>
    void Load(const Bytes& bytes, F&& body)
    {
        aSerializeUnit node;
        // The unit is first filled by a raw save of the bytes, then switched to loading, so the
        // body reads just what was passed in.
        node.BeginSave(true);
        // SerializeRaw is given a writable pointer, which the const argument cannot supply.
        Bytes copy = bytes;
        node.SerializeRaw(copy.data(), copy.size());
        node.End();
        node.BeginLoad();
        body(node);
        node.End();
    }
};
} // namespace

TEST_F(aSerializeSoundTest, StateOfAStoppedSoundIsItsSettings)
{
    aSound s;
    s.SetGroup("ui");
    s.SetPriority(7);
    Bytes bytes = Save([&](aSerializeUnit& n) { aSerialize::SerializeSoundState(n, s); });
    // Numbers are stored with the low byte first: the float 1.0 is 0x3F800000 and appears as 0, 0,
    // 0x80, 0x3F.
    EXPECT_EQ(bytes, (Bytes{0, 0, 0, 0,              // playing, paused, muted, looped
                            0, 0, 0, 0,              // position
                            0, 0, 0, 0,              // pan 0.0
                            0, 0, 0x80, 0x3F,        // volume 1.0
                            7,                       // priority
                            0xC0, 0x10, 0x02, 'u', 'i'})); // sub-group name
}

TEST_F(aSerializeSoundTest, APlayingPausedSoundComesBackPlayingFromItsPositionAndPaused)
{
    std::string path = ToneOgg("t.ogg", 2.0);
    aSound s;
    ASSERT_TRUE(s.Load(path, "~SFX~", false));
    s.SetVolume(0.5f);
    s.SetPan(-0.25f);
    s.SetGroup("steps");
    s.Play(true, false);
    s.SetMute(true);
    // 22050 frames are half a second, which gives the position of 500 ms expected after loading.
    Pull(44100 / 2);
    s.SetPause(true);
    Bytes bytes = Save([&](aSerializeUnit& n) { aSerialize::SerializeSound(n, &s); });
    EXPECT_EQ(bytes[0], 1); // present

    aSound back;
    // The file is loaded here by hand, because the saved state restores settings and position on a
    // sound that already has its data.
    ASSERT_TRUE(back.Load(path, "~SFX~", false));
    Load(bytes, [&](aSerializeUnit& n) { aSerialize::SerializeSound(n, &back); });
    EXPECT_TRUE(back.IsPlaying());
    EXPECT_TRUE(back.GetPause());
    EXPECT_TRUE(back.GetMute());
    EXPECT_TRUE(back.GetLoop());
    EXPECT_EQ(back.GetPosition(), 500u);
    EXPECT_FLOAT_EQ(back.GetVolume(), 0.5f);
    EXPECT_FLOAT_EQ(back.GetPan(), -0.25f);
    EXPECT_EQ(back.GetGroup(), "steps");
    Pull(4410);
    EXPECT_EQ(back.GetPosition(), 500u); // paused

    // A state saved for a sound that is not there is read and dropped.
    Load(bytes, [&](aSerializeUnit& n) { aSerialize::SerializeSound(n, nullptr); });
}

TEST_F(aSerializeSoundTest, ANullSoundIsOneZeroByteAndAStoppedStateStopsTheSound)
{
    EXPECT_EQ(Save([&](aSerializeUnit& n) { aSerialize::SerializeSound(n, nullptr); }), (Bytes{0}));
    aSound s;
    ASSERT_TRUE(s.Load(ConstantWav("c.wav", 0.1f, 44100), "~SFX~", false));
    s.Play(true, false);
    Load(Bytes{0}, [&](aSerializeUnit& n) { aSerialize::SerializeSound(n, &s); });
    EXPECT_TRUE(s.IsPlaying()); // 00: the pointer's sound is left alone
    aSound stopped;
    // The state comes from a sound that was never loaded or played, so its playing flag is 0;
    // reading it into `s` ends the loop started above.
    Bytes state = Save([&](aSerializeUnit& n) { aSerialize::SerializeSoundState(n, stopped); });
    Load(state, [&](aSerializeUnit& n) { aSerialize::SerializeSoundState(n, s); });
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(aSerializeSoundTest, ATruncatedStateRaisesTheArchiveError)
{
    aSound s;
    Bytes bytes = Save([&](aSerializeUnit& n) { aSerialize::SerializeSoundState(n, s); });
    // Six bytes hold the four flags and half of the four-byte position, so reading breaks off in
    // the middle of a field.
    bytes.resize(6);
    EXPECT_THROW(Load(bytes, [&](aSerializeUnit& n) { aSerialize::SerializeSoundState(n, s); }),
                 aSerialize::aSerializeException);
}
