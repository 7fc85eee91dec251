// The fourth chapter's town square on a written room with the sample's
// pictures: the tree's bursts, the closing sequence with its black screen read
// back from the device, the buttons and clicks held meanwhile, and the saved
// block. Room pixels = screen pixels: the tree at (600, 160), Tobin's legs
// (#M_LEGS_TOBIN_SAW, a door here, so that a click reaching the base shows)
// at 300, 470 120 x 60, the door DOOR at 800, 400 60 x 60.
#include "game/SpyGame/Rooms/Locations/CTownSquareInv4.h"
#include "game/SpyGame/testing/RoomDriver.h"
#include "game/manager/testing/GameTestSupport.h"

#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/kernel/testing/aSerializeTestUtil.h"
#include "umbr/sound/aSerializeSound.h"
#include "umbr/sound/aSound.h"
#include "umbr/util/aRandom.h"

#include <cmath>
#include <cstring>
#include <set>

using namespace roomtest;
using testkit::serialize::Bytes;

namespace {

// Drives the square frame by frame and checks it through its getters, its items and the pixels
// drawn. Showing PRE_FINAL_DLG_END starts the closing sequence, which passes through FadingIn,
// Dark, FadingOut and Done; UntilNextState measures how long each state lasts. Open has to come
// first, since Square() casts the current room, and DropServers closes one square before the next
// is opened in the same test. The last tests take saved blocks, real or built by hand, back
// through a load.
const std::string Room = "TownSquareInv4";

class TownSquareInv4 : public WrittenRoomDriver {
protected:
    void SetUp() override
    {
        WrittenRoomDriver::SetUp();
        if (!Staged())
            GTEST_SKIP() << "needs the staged game (stage_game)";
    }
    // The square with or without the saw's sound, and without one item.
    CTownSquareInv4& Open(bool withSaw, const std::string& without = "")
    {
        WrittenRoom square;
        square.name = Room;
        square.folder = "Rooms";
        square.data["room.ini"] = "[Room]\nClass = TownSquareInv4\nRoomSize = 1024 630\n";
        const std::filesystem::path sample = StagedFolder() / "GameData/_Locations/Rooms/TownSquareInv4";
        for (const char* picture : {"_images.list", "square_bg.png", "tree.png", "tobin.png", "to_hall.png"})
            square.data[std::string("Images/") + picture] = testkit::game::ReadText(sample / "Images" / picture);
        // Without the saw neither the sound list nor the recording is written, so GetSawSound()
        // stays null and the dark falls back to its own length of 2 s.
        if (withSaw)
            for (const char* sound : {"_sounds.list", "electrosaw_work.ogg"})
                square.data[std::string("Sounds/") + sound] = testkit::game::ReadText(sample / "Sounds" / sound);
        // Both doors lead back to this same room, so no second room has to be written for a click
        // to give StateDoor.
        const std::pair<std::string, std::string> items[] = {
            {"BACKGROUND", "Object = square_bg\n"},
            {"TREE", "Object = tree\n"},
            {"#M_LEGS_TOBIN_SAW", "Class = Door\nObject = legs_area\nUseRoom = TownSquareInv4\n"},
            {"DOOR", "Class = Door\nObject = door\nUseRoom = TownSquareInv4\n"},
            {"FINAL_DLG", "Object = final\nVisible = 0\n"},
            {"PRE_FINAL_DLG_END", "Object = pre_final\nVisible = 0\n"}};
        // A left-out item loses only its section here; its object stays in layouts.list, which is
        // written whole.
        for (const auto& [name, keys] : items)
            if (name != without)
                square.investigation["items_ext.ini"] += "[" + name + "]\n" + keys;
        square.investigation["Mira.ai"] = "[DOOR]\nUseTo = ONESELF\n[#M_LEGS_TOBIN_SAW]\nUseTo = ONESELF\n";
        square.text["layouts.list"] = "square_bg {X=0, Y=0}\ntree {X=600, Y=160}\n"
                                      "@legs_area {X=300, Y=470, Width=120, Height=60}\n"
                                      "@door {X=800, Y=400, Width=60, Height=60}\n"
                                      "@final {X=312, Y=250, Width=400, Height=100}\n"
                                      "@pre_final {X=0, Y=0, Width=8, Height=8}\n";
        return PlayWritten<CTownSquareInv4>(square);
    }
    CTownSquareInv4& Square() { return dynamic_cast<CTownSquareInv4&>(*room); }
    // Asks for all four to be allowed, while ButtonsOff asks for all four to be refused. A mixed
    // state therefore fails both checks, which a plain negation of one of them would let through.
    bool ButtonsOn()
    {
        return room->CanUseHint() && room->CanUseCards() && room->CanUseMenu() && room->CanUseMap();
    }
    bool ButtonsOff()
    {
        return !room->CanUseHint() && !room->CanUseCards() && !room->CanUseMenu() && !room->CanUseMap();
    }
    void Darken() { Item("PRE_FINAL_DLG_END").SetVisible(true); }
    // A frame of the room alone, not drawn (drawing is what costs).
    void Quick() { room->Update(FrameTime, false); }
    // Frames until the fade state changes; the seconds it took (0 when it never did).
    float UntilNextState(float limit)
    {
        // The time returned includes the frame in which the state changed, so a real change never
        // gives 0 and 0 can stand for reaching the limit.
        const uint16_t from = Square().GetFadeState();
        float t = 0.f;
        while (t < limit) {
            Quick();
            t += FrameTime;
            if (Square().GetFadeState() != from)
                return t;
        }
        return 0.f;
    }
};

// One colour darkened by the black rectangle of that opacity.
uint32_t Darkened(uint32_t rgb, float alpha)
{
    // The opacity is first cut to a whole number out of 255, then taken off. For alpha 0.5 that is
    // 127, so keep is about 0.502 and a channel of 200 becomes 100.
    const float keep = 1.f - float(int(alpha * 255.f)) / 255.f;
    uint32_t out = 0;
    for (int shift : {0, 8, 16})
        out |= uint32_t(float((rgb >> shift) & 0xFF) * keep + 0.5f) << shift;
    return out;
}

// Allows each of the three colour channels to differ by up to 3, for rounding in the drawing. The
// channels are made signed before they are subtracted, as an unsigned difference would wrap round
// when the first is the darker one.
bool Near(uint32_t a, uint32_t b)
{
    for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 3)
            return false;
    return true;
}

TEST_F(TownSquareInv4, TheTreeTremblesInRandomBurstsAboutItsFoot)
{
    Open(false);
    // Seeded before the reset, so that whatever the reset and the updates draw at random is the
    // same in every run.
    a_srand(5);
    room->Reset();
    EXPECT_EQ(Item("TREE").GetPivot(), aVec2(74.f, 167.f));
    // A frame short enough to see the swing's speed between its ends.
    const float dt = 0.004f;
    float t = 0.f, phaseStart = 0.f, lastAngle = 0.f;
    bool calm = true, plusEnd = false, minusEnd = false;
    std::vector<float> phases;
    float fastest = 0.f;
    while (t < 6.f) {
        room->Update(dt, false);
        t += dt;
        const float angle = Square().GetTreeAngle();
        ASSERT_EQ(Item("TREE").GetAngle(), angle) << t;
        ASSERT_LE(std::fabs(angle), 0.01f + 1e-6f) << t;
        if (Square().IsTreeCalm() != calm) {
            calm = Square().IsTreeCalm();
            phases.push_back(t - phaseStart);
            phaseStart = t;
            // Upright again: still when calm, one step out of upright when trembling.
            EXPECT_NEAR(std::fabs(angle), calm ? 0.f : 0.004f, 1e-6f) << t;
        } else if (!calm) {
            // The frame in which a phase ends is left out of the speed: the tree goes straight to
            // upright there, and a jump from one end, 0.01, would count as more than the 0.004 of
            // an ordinary frame.
            fastest = std::max(fastest, std::fabs(angle - lastAngle));
        } else {
            ASSERT_EQ(angle, 0.f) << t;
        }
        plusEnd = plusEnd || angle >= 0.01f - 1e-6f;
        minusEnd = minusEnd || angle <= -0.01f + 1e-6f;
        lastAngle = angle;
    }
    // Six changes are certain within 6 s: the first calm lasts 0.7 s and later phases at most 1 s,
    // so the sixth change comes by about 5.7 s.
    ASSERT_GE(phases.size(), 6u);
    EXPECT_NEAR(phases[0], 0.7f, dt + 1e-4f) << "calm after the reset";
    std::set<int> lengths;
    // Starts at the second phase, because the calm after a reset has a fixed length and is checked
    // above.
    for (size_t i = 1; i < phases.size(); ++i) {
        EXPECT_GE(phases[i], 0.2f - dt) << i;
        EXPECT_LE(phases[i], 1.f + dt) << i;
        // Kept in hundredths of a second in a set, so phases of nearly equal length count once and
        // a constant length would leave a single entry.
        lengths.insert(int(phases[i] * 100.f));
    }
    EXPECT_GE(lengths.size(), 4u) << "random lengths";
    EXPECT_NEAR(fastest, 0.004f, 1e-5f) << "1 rad per second";
    EXPECT_TRUE(plusEnd && minusEnd);

    // Paused, the tree stands as it is.
    for (int i = 0; i < 5 && Square().IsTreeCalm(); ++i)
        room->Update(0.1f, false);
    const float angle = Square().GetTreeAngle();
    // Fifty paused updates of 0.1 s make 5 s, longer than several phases, so a pause that was
    // ignored would run through calm and burst alike.
    for (int i = 0; i < 50; ++i)
        room->Update(0.1f, true);
    EXPECT_EQ(Square().GetTreeAngle(), angle);
    EXPECT_EQ(Item("TREE").GetAngle(), angle);
}

TEST_F(TownSquareInv4, TheClosingSequenceFadesToBlackForTheSawAndEndsOnTheFinalDialog)
{
    // The saw is written second: the written files stay.
    for (const bool withSaw : {false, true}) {
        SCOPED_TRACE(withSaw ? "with the saw" : "without the saw");
        Open(withSaw);
        Step();
        const uint32_t sky = Pixel(100, 100), ground = Pixel(900, 550);
        // A black sky would make the later checks for a black screen pass without any fade.
        ASSERT_NE(sky, 0u);
        EXPECT_TRUE(ButtonsOn());
        EXPECT_NE(ClickOn("#M_LEGS_TOBIN_SAW"), CRoomBase::StateDoor) << "never the base's, even now";

        Darken();
        Step();
        EXPECT_TRUE(Square().IsSequenceRunning());
        EXPECT_TRUE(ButtonsOff());
        // With the Step before and the one after, these make 24 frames of 0.02 s, or 0.48 s. The
        // half second still expected below then completes a fade of about 1 s.
        for (int i = 0; i < 22; ++i)
            Quick();
        // Quick does not draw, so a Step is needed before the pixels can be read.
        Step();
        EXPECT_EQ(Square().GetFadeState(), CTownSquareInv4::FadingIn);
        EXPECT_TRUE(Near(Pixel(100, 100), Darkened(sky, Square().GetFadeAlpha())))
            << std::hex << Pixel(100, 100) << " from " << sky << " at " << Square().GetFadeAlpha();
        EXPECT_NE(ClickOn("DOOR"), CRoomBase::StateDoor);

        EXPECT_NEAR(UntilNextState(2.f), 0.5f, 0.03f);
        EXPECT_EQ(Square().GetFadeState(), CTownSquareInv4::Dark);
        // The length of the dark without a recording; with one, the sound's length in milliseconds
        // takes its place, about 3 s for the sample.
        float dark = 2.f;
        if (withSaw) {
            ASSERT_NE(Square().GetSawSound(), nullptr);
            dark = float(Square().GetSawSound()->GetLength()) / 1000.f;
            EXPECT_NEAR(dark, 3.f, 0.05f);
        } else {
            EXPECT_EQ(Square().GetSawSound(), nullptr);
        }
        EXPECT_FLOAT_EQ(Square().GetDarkDuration(), dark);
        Step();
        EXPECT_EQ(Pixel(100, 100), 0u);
        EXPECT_EQ(Pixel(900, 550), 0u);
        EXPECT_EQ(Pixel(200, 400), 0u);
        EXPECT_NE(ClickOn("DOOR"), CRoomBase::StateDoor);
        EXPECT_TRUE(ButtonsOff());

        // One frame of the dark has gone to the Step that drew the black screen, and the tolerance
        // of 0.03 s leaves room for one more frame of 0.02 s.
        EXPECT_NEAR(UntilNextState(5.f), dark - FrameTime, 0.03f);
        EXPECT_EQ(Square().GetFadeState(), CTownSquareInv4::FadingOut);
        EXPECT_NEAR(UntilNextState(2.f), 1.f, 0.03f);
        EXPECT_EQ(Square().GetFadeState(), CTownSquareInv4::Done);
        EXPECT_TRUE(Item("FINAL_DLG").IsVisible());
        EXPECT_FALSE(Item("PRE_FINAL_DLG_END").IsVisible());
        Step();
        // Compared exactly and not with Near: once the sequence is done no trace of the black
        // rectangle may remain.
        EXPECT_EQ(Pixel(100, 100), sky);
        EXPECT_EQ(Pixel(900, 550), ground);
        EXPECT_FALSE(Square().IsSequenceRunning());
        EXPECT_TRUE(ButtonsOn());
        EXPECT_NE(ClickOn("#M_LEGS_TOBIN_SAW"), CRoomBase::StateDoor);
        // The same click was held back during the fade and the dark, so this shows that the door
        // itself works and the sequence was what stopped it.
        EXPECT_EQ(ClickOn("DOOR"), CRoomBase::StateDoor);
        DropServers();
    }
}

TEST_F(TownSquareInv4, ASaveInTheDarkResumesThereWithTheSawAndThePauseHoldsIt)
{
    Open(true);
    Darken();
    for (int i = 0; i < 75; ++i) // 1.5 s: half a second into the dark
        Quick();
    ASSERT_EQ(Square().GetFadeState(), CTownSquareInv4::Dark);
    aSound* saw = Square().GetSawSound();
    ASSERT_NE(saw, nullptr);
    ASSERT_TRUE(saw->IsPlaying());
    // A paused frame puts the saw on pause too, so the timer and the position read next stand
    // still until the save.
    room->Update(FrameTime, true);
    EXPECT_TRUE(saw->GetPause());
    const float timer = Square().GetDarkTimer();
    const uint32_t position = saw->GetPosition();

    std::shared_ptr<aSerialize::aSerializeUnit> unit = SaveRoom();
    const Bytes bytes = unit->GetData();
    const Bytes name = testkit::serialize::SaveBytes([](aSerialize::aSerializeUnit& node) {
        std::string item = "PRE_FINAL_DLG_END";
        aSerialize::SerializeString(node, item);
    });
    // The block ends with four floats, the last two being the dark timer and its duration, and
    // then the state as a 16-bit number. Adding or moving a field at the end of the block breaks
    // this comparison.
    const Bytes tail = testkit::serialize::SaveBytes([&](aSerialize::aSerializeUnit& node) {
        float values[] = {1.f, 1.f, timer, Square().GetDarkDuration()};
        for (float& value : values)
            aSerialize::SerializeValue(node, value);
        uint16_t state = CTownSquareInv4::Dark;
        aSerialize::SerializeValue(node, state);
    });
    // Strictly longer, because the sound is saved between the name and these values. Its bytes are
    // not compared; the position after the load is checked instead.
    ASSERT_GT(bytes.size(), name.size() + tail.size());
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + long(name.size())), name);
    EXPECT_EQ(Bytes(bytes.end() - long(tail.size()), bytes.end()), tail);
    // Stopped by hand, so a saw found playing after the load can only have been started by the
    // load.
    saw->Stop();

    CTownSquareInv4& loaded = dynamic_cast<CTownSquareInv4&>(LoadRoom(*unit));
    EXPECT_EQ(loaded.GetFadeState(), CTownSquareInv4::Dark);
    EXPECT_EQ(loaded.GetDarkTimer(), timer);
    EXPECT_EQ(loaded.GetFadeAlpha(), 1.f);
    ASSERT_NE(loaded.GetSawSound(), nullptr);
    EXPECT_TRUE(loaded.GetSawSound()->IsPlaying());
    EXPECT_TRUE(loaded.GetSawSound()->GetPause());
    EXPECT_NEAR(float(loaded.GetSawSound()->GetPosition()), float(position), 30.f);
    Enter(Room);
    // The dark goes on from the saved timer instead of starting over: with a recording of about 3
    // s and half a second gone, some 2.5 s are left.
    EXPECT_NEAR(UntilNextState(5.f), loaded.GetDarkDuration() - timer, 0.03f);
    EXPECT_FALSE(loaded.GetSawSound()->GetPause()) << "played on with the game";
    EXPECT_NEAR(UntilNextState(2.f), 1.f, 0.03f);
    EXPECT_TRUE(Item("FINAL_DLG").IsVisible());
}

TEST_F(TownSquareInv4, WithoutOneOfItsItemsTheRoomGoesOnAndSaves)
{
    for (const char* without : {"TREE", "FINAL_DLG", "PRE_FINAL_DLG_END"}) {
        SCOPED_TRACE(without);
        Open(false, without);
        // Looked up with a null check, as one of the three cases leaves out this very item.
        if (CSpyItem* flag = room->FindItem("PRE_FINAL_DLG_END"))
            flag->SetVisible(true);
        for (int i = 0; i < 250; ++i) // 5 s: the whole sequence when it runs
            Quick();
        Step();
        EXPECT_NE(ClickOn("#M_LEGS_TOBIN_SAW"), CRoomBase::StateDoor);
        EXPECT_FALSE(Square().IsSequenceRunning());
        EXPECT_TRUE(ButtonsOn());
        std::shared_ptr<aSerialize::aSerializeUnit> unit = SaveRoom();
        // FadingIn is also the state of a square whose sequence never began. Without the starting
        // item it stays there, while a missing tree or final dialog does not keep the sequence
        // from reaching Done.
        EXPECT_EQ(dynamic_cast<CTownSquareInv4&>(LoadRoom(*unit)).GetFadeState(),
                  std::string(without) == "PRE_FINAL_DLG_END" ? CTownSquareInv4::FadingIn : CTownSquareInv4::Done);
        DropServers();
    }
}

TEST_F(TownSquareInv4, ALoadIsRefusedForAnItemTheRoomLacksOrAnUnknownState)
{
    // A code of -1 stands for a load that throws nothing, and only then is the loaded state
    // compared. An item name the room does not know and a state of 4 are each refused with a code
    // of their own.
    const struct {
        const char* item;
        uint16_t state;
        int code;
    } cases[] = {
        {"PRE_FINAL_DLG_END", CTownSquareInv4::Done, -1},
        {"", CTownSquareInv4::FadingIn, -1},
        {"NO_SUCH_ITEM", CTownSquareInv4::FadingIn, aSerialize::EXC_LOAD_OBJECT_NOT_EXIST},
        {"PRE_FINAL_DLG_END", 4, aSerialize::EXC_NO_MORE_DATA},
    };
    Open(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item + std::string(" ") + std::to_string(c.state));
        aSerialize::aSerializeUnit unit;
        // The block is built by hand in the order the room reads it: base room, item name, sound,
        // four floats, state. A field added to the room's Serialize has to be added here at the
        // same place.
        unit.BeginSave(true);
        aSerialize::SerializeBase<CRoomBase>(unit, *room);
        std::string item = c.item;
        aSerialize::SerializeString(unit, item);
        aSerialize::SerializeSound(unit, nullptr);
        float values[] = {0.f, 1.f, 0.f, 0.7f};
        for (float& value : values)
            aSerialize::SerializeValue(unit, value);
        uint16_t state = c.state;
        aSerialize::SerializeValue(unit, state);
        unit.End();
        // The unit just written is turned round and read back, which is possible only after End
        // has closed the saving.
        unit.BeginLoad();
        EXPECT_EQ(testkit::serialize::ThrownCode([&] { room->Serialize(unit, 0); }), c.code);
        if (c.code < 0) {
            EXPECT_EQ(Square().GetFadeState(), c.state);
        }
    }
}

} // namespace
