// Voice messages over the room sounds "va" and "vb" (one second each): the
// section names A, B, a message without a sound and A a second time.
#include "ControlRoom.h"

#include "game/SpyGame/puzzles/CVoiceMsgManager.h"

#include "umbr/sound/aSound.h"

#include "SoundGen.h"

using namespace puzzletest;

namespace {

class VoiceMsgTest : public ControlRoomTest {
protected:
    // The sound files must be in roomFiles before OpenRoom, and the room must be open before the
    // manager is built from its section.
    void SetUp() override
    {
        ControlRoomTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so this one has to stop
        // by itself.
        if (IsSkipped())
            return;
        const auto wav = soundgen::EncodeWav(soundgen::Constant(0.25f, 44100), true);
        roomFiles["Sounds/_sounds.list"] = "va.wav {Volume = 1}\nvb.wav {Volume = 1}\n";
        roomFiles["Sounds/va.wav"] = std::string(wav.begin(), wav.end());
        roomFiles["Sounds/vb.wav"] = std::string(wav.begin(), wav.end());
        OpenRoom("[Voices]\nB = vb\nA = va\nMute = nothing\nA = vb\n", {});
        voices = std::make_unique<CVoiceMsgManager>(room, "Voices");
    }
    aSound* A() { return room->GetSound("va"); }
    aSound* B() { return room->GetSound("vb"); }
    std::unique_ptr<CVoiceMsgManager> voices;
};

} // namespace

// Four keys give three messages: the second A is dropped and "va" stays. A message whose sound is
// not found is still kept, with a null sound, while an unknown name gives no message.
TEST_F(VoiceMsgTest, EveryKeyIsAMessageAndTheFirstOfANameStays)
{
    ASSERT_EQ(voices->GetMessages().size(), 3u);
    ASSERT_NE(A(), nullptr);
    EXPECT_EQ(voices->Find("A")->sound, A());
    EXPECT_EQ(voices->Find("Mute")->sound, nullptr);
    EXPECT_EQ(voices->Find("Z"), nullptr);
}

TEST_F(VoiceMsgTest, OneMessageAtATime)
{
    voices->Play("A");
    EXPECT_TRUE(A()->IsPlaying());
    // The moved position is a marker: a restart by the second Play would put it back below 300.
    A()->SetPosition(300);
    voices->Play("A"); // goes on
    EXPECT_GE(A()->GetPosition(), 300u);
    voices->Play("B");
    EXPECT_FALSE(A()->IsPlaying());
    EXPECT_TRUE(B()->IsPlaying());
    voices->Play("Mute"); // nothing to play: B goes on
    voices->Play("Z");
    EXPECT_TRUE(B()->IsPlaying());
    voices->StopAll();
    EXPECT_FALSE(B()->IsPlaying());
}

// A paused sound keeps its place, so after resuming the position is still at least the 200 set
// before the pause.
TEST_F(VoiceMsgTest, PauseAndResumeContinue)
{
    voices->Play("B");
    B()->SetPosition(200);
    voices->SetPaused(true);
    EXPECT_TRUE(B()->GetPause());
    voices->SetPaused(false);
    EXPECT_FALSE(B()->GetPause());
    EXPECT_TRUE(B()->IsPlaying());
    EXPECT_GE(B()->GetPosition(), 200u);
}

TEST_F(VoiceMsgTest, ASaveWhileAMessagePlaysRestoresItPlaying)
{
    voices->Play("A");
    A()->SetPosition(400);
    auto loaded = std::make_unique<CVoiceMsgManager>(room, "Voices");
    aSerialize::aSerializeUnit unit;
    unit.BeginSave(true);
    aSerialize::SerializeChild(unit, *voices);
    unit.End();
    // Both managers play the same room sounds, so "va" has to be stopped between saving and
    // loading; otherwise it would still be playing from before and the checks would pass without
    // the load doing anything.
    voices->StopAll();
    unit.BeginLoad();
    aSerialize::SerializeChild(unit, *loaded);
    unit.End();
    EXPECT_TRUE(A()->IsPlaying());
    EXPECT_FALSE(B()->IsPlaying());
    EXPECT_GE(A()->GetPosition(), 400u);
}
