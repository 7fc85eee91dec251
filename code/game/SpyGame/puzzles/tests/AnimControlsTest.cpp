// The animated item controls and the items mover in a written room: plain
// boxes, and "GULL", an advanced animation of four frames at 10 frames a second.
#include "game/SpyGame/puzzles/CAnimPlayerFrwdBack.h"
#include "game/SpyGame/puzzles/CAnimPlayerMulti.h"
#include "game/SpyGame/puzzles/CItemsMover.h"
#include "game/SpyGame/items/objects/CSpyObjAdvAnim.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "platform/core/Clock.h"
#include "umbr/gfx/aAdvAnim.h"
#include "umbr/util/aRandom.h"

#include "ImageGen.h"

using namespace roomtest;

namespace {

// Runs the multi-element path player, the forwards and backwards player and the items mover
// against a small room written for each test. A test passes its own room.ini sections to OpenRoom,
// builds the control from one of them, steps it with fixed times and checks the room's items. The
// controls work on the items of the room itself, so two controls built from the same section move
// the same item, and only their own state tells them apart. Everything rests on the base SetUp and
// is skipped when the game is not staged.
class AnimControlsTest : public WrittenRoomDriver {
protected:
    void SetUp() override
    {
        WrittenRoomDriver::SetUp();
        if (!Staged())
            GTEST_SKIP() << "needs the staged game (stage_game)";
    }

    // The room with that room.ini body entered.
    void OpenRoom(const std::string& ini)
    {
        WrittenRoom layout;
        layout.name = "Anims";
        layout.data["room.ini"] = "[Room]\nClass = RoomBase\nRoomSize = 1024 630\n" + ini;
        // AutoFrames = 4 needs a sheet four frames wide: 80 x 20 pixels cut into frames of 20 x
        // 20.
        const std::vector<uint8_t> png = imagegen::EncodePng(imagegen::Blank(80, 20, 0xFF808080));
        layout.data["Images/gull_frames.png"] = std::string(png.begin(), png.end());
        layout.data["Images/_images.list"] = "gull_frames.png 8888 8888\n";
        layout.data["AdvAnims/_animations.list"] = "gull\n";
        // Four frames at 10 a second make one play last 0.4 seconds, and NLoops=1 lets it end by
        // itself, which the pause test waits for.
        layout.data["AdvAnims/gull.ini"] = "[_General_]\nWidth = 20\nHeight = 20\n\n[_Play_]\nflap = (Fps=10)(NLoops=1)\n\n"
                                           "[flap]\nTexture = gull_frames\nAutoFrames = 4\n";
        layout.text["objects.ini"] = "[gull]\nClass = adv_animation\nX = 500\nY = 100\n";
        // A, B and C start hidden, so a test that finds one visible knows the player showed it.
        layout.investigation["items_ext.ini"] =
            "[GULL]\nObject = gull\n[A]\nObject = a\nVisible = 0\n[B]\nObject = b\nVisible = 0\n"
            "[C]\nObject = c\nVisible = 0\n[CAR]\nObject = car\n[OUTSIDE]\nObject = outside\n";
        // OUTSIDE covers x -80 to -30, wholly left of the room, while CAR starts inside it.
        layout.text["layouts.list"] = "@a {X=0, Y=0, Width=10, Height=10}\n@b {X=0, Y=0, Width=10, Height=10}\n"
                                      "@c {X=0, Y=0, Width=10, Height=10}\n@car {X=100, Y=300, Width=50, Height=20}\n"
                                      "@outside {X=-80, Y=300, Width=50, Height=20}\n";
        OpenWritten(layout);
        Enter("Anims");
    }
    aAdvAnim* GullAnim()
    {
        // Gives null when the main object is of another class, so a wrong setup shows up here and
        // not as a bad cast.
        auto* object = dynamic_cast<CSpyObjAdvAnim*>(Item("GULL").GetMainObject());
        return object ? object->GetAnimation() : nullptr;
    }
    aVec2 At(const std::string& name) { return Item(name).GetPosition(); }
};

TEST_F(AnimControlsTest, PathsAndElementsAsReadFromTheData)
{
    // The path is a flat list of numbers taken in pairs: three numbers cannot form points, four
    // give two. Commas and spaces both separate them.
    OpenRoom("[odd]\npath = 0 0 100\nanims = ea\n[even]\npath = 0.9 0, 100.7 -0.5\nanims = ea, nothing\n"
             "[ea]\nitem = A\nmoveSpeed = 5\n");
    CAnimPlayerMulti odd(room, "odd"), even(room, "even"), none(room, "missing");
    EXPECT_EQ(odd.GetPath().GetPointsCount(), 0u); // odd count: no path
    ASSERT_EQ(even.GetPath().GetPointsCount(), 2u);
    float x = 0.f, y = 0.f;
    even.GetPath().GetPoint(1, x, y);
    EXPECT_EQ(x, 100.f); // truncated towards zero
    EXPECT_EQ(y, 0.f);
    ASSERT_EQ(even.GetItems().size(), 2u);
    EXPECT_EQ(even.GetItems()[0]->GetItem(), &Item("A"));
    EXPECT_EQ(even.GetItems()[1]->GetItem(), nullptr); // a missing section: an element without an item
    EXPECT_EQ(even.GetItems()[1]->GetAnimSpeed(), 1.f);
    EXPECT_TRUE(none.GetItems().empty());
    // With no elements there is nothing to play, so Play must leave the player stopped.
    none.Play();
    EXPECT_FALSE(none.IsPlaying());
}

TEST_F(AnimControlsTest, ElementsHandOverTheirSpeedAndThePlayEndsOnThePathsEnd)
{
    // Two zero-time elements hand over at once, one frame each; the third
    // carries the first one's speed on to the end.
    OpenRoom("[fly]\npath = 0 0 100 0\nanims = e1, e2, e3\n"
             "[e1]\nitem = A\nmoveSpeed = 100\ntime = 0\n[e2]\nitem = B\nmoveSpeed = 7\n"
             "[e3]\nitem = C\nmoveSpeed = 1\ntime = 10\nacceleration = 0\n");
    CAnimPlayerMulti fly(room, "fly");
    fly.Play();
    EXPECT_TRUE(Item("A").IsVisible());
    // At speed 100 this frame walks 10 units. The zero time of e1 is then used up, so e2 takes
    // over in the same update and is given speed 100 in place of its own 7.
    fly.Update(0.1f);
    EXPECT_EQ(fly.GetCurrentIndex(), 1u);
    EXPECT_FALSE(Item("A").IsVisible());
    EXPECT_TRUE(Item("B").IsVisible());
    EXPECT_EQ(fly.GetItems()[1]->GetSpeed(), 100.f);
    // B walks another 10 units, to 20, before it hands over to C. At its own speed of 7 it would
    // have stopped short of 11.
    fly.Update(0.1f);
    EXPECT_EQ(fly.GetCurrentIndex(), 2u);
    EXPECT_TRUE(Item("C").IsVisible());
    const aVec2 origin = room->GetPosition();
    EXPECT_EQ(At("B").x, float(int(origin.x) + 20)); // B went on from A's point
    // 0.3 seconds at the inherited 100 add 30 units to the 20 already walked. With its own
    // moveSpeed of 1, C would hardly have left 20.
    fly.Update(0.3f);
    EXPECT_EQ(At("C").x, float(int(origin.x) + 50));
    EXPECT_TRUE(fly.IsPlaying());
    // The 50 units left take about five updates, far less than the 10 seconds of e3, so it is the
    // end of the path that stops the play. The limit of 20 keeps a play that never ends from
    // hanging the test.
    for (int i = 0; i < 20 && fly.IsPlaying(); ++i)
        fly.Update(0.1f);
    EXPECT_FALSE(fly.IsPlaying());
    EXPECT_EQ(At("C").x, float(int(origin.x) + 100));
    EXPECT_EQ(fly.GetCurrentIndex(), 2u);
}

TEST_F(AnimControlsTest, MultiPlayerBlockKeepsThePathStateAndTheElements)
{
    OpenRoom("[fly]\npath = 0 0 100 0\nanims = e1\n[e1]\nitem = A\nmoveSpeed = 10\nacceleration = 2\ntime = 5\n");
    CAnimPlayerMulti from(room, "fly"), into(room, "fly");
    from.Play();
    // One second at acceleration 2 raises the speed from 10 to 12, so the saved speed differs from
    // the one a fresh player reads from its section.
    from.Update(1.f);
    SaveInto(from, into);
    // Play was never called on this player, so its playing state can only come from the block.
    EXPECT_TRUE(into.IsPlaying());
    EXPECT_EQ(into.GetItems()[0]->GetSpeed(), 12.f);
    EXPECT_EQ(into.GetItems()[0]->GetElapsed(), 1.f);
    EXPECT_EQ(into.GetPath().GetWalkedLength(), from.GetPath().GetWalkedLength());
    // Frame: index, spare, playing, spare float, the path's size twice, its
    // bytes, then the element block (version byte and five floats).
    const size_t state = from.GetPath().SaveState(nullptr);
    auto saved = std::make_shared<aSerialize::aSerializeUnit>();
    saved->BeginSave(true);
    from.Serialize(*saved, 0);
    saved->End();
    saved->BeginLoad();
    // The start values differ from the expected ones, so a read that leaves a variable untouched
    // fails the checks below.
    uint32_t index = 9, spare = 9, size = 0, again = 0;
    uint8_t playing = 0;
    float spareFloat = 1.f;
    saved->SerializeRaw(&index, 4);
    saved->SerializeRaw(&spare, 4);
    saved->SerializeRaw(&playing, 1);
    saved->SerializeRaw(&spareFloat, 4);
    // The size stands twice in front of the path's bytes, and both copies must match what
    // SaveState reports. Reading stops here, before the bytes themselves.
    saved->SerializeSize(size);
    saved->SerializeSize(again);
    EXPECT_EQ(index, 0u);
    EXPECT_EQ(spare, 0u);
    EXPECT_EQ(playing, 1);
    EXPECT_EQ(spareFloat, 0.f);
    EXPECT_EQ(size, state);
    EXPECT_EQ(again, state);
}

TEST_F(AnimControlsTest, ForwardsAndBackwardsPlayerPausesBetweenPlays)
{
    OpenRoom("[same]\nanim = GULL\nminTime = 2\nmaxTime = 2\n[nest]\nanim = GULL\nminTime = 1\nmaxTime = 3\n");
    // Equal minTime and maxTime leave no range to draw a pause from, and such a player takes no
    // item.
    CAnimPlayerFrwdBack same(room, "same");
    EXPECT_EQ(same.GetItem(), nullptr);
    CAnimPlayerFrwdBack nest(room, "nest");
    ASSERT_EQ(nest.GetItem(), &Item("GULL"));
    EXPECT_FALSE(Item("GULL").IsPlaying()); // paused once read
    // Seeding has to follow the constructors, because they seed the generator from the clock
    // themselves and would undo it.
    a_srand(5);
    nest.Start();
    // The player only decides when a play starts; the room's update is what advances the
    // animation's frames.
    const auto step = [&] {
        nest.Update(0.05f);
        room->Update(0.05f, false);
    };
    for (int plays = 0; plays < 4; ++plays) {
        const float pause = nest.GetPause();
        EXPECT_GE(pause, 1.f);
        EXPECT_LE(pause, 3.f);
        // The pause runs down only while nothing plays.
        float waited = 0.f;
        for (; !Item("GULL").IsPlaying() && waited < 5.f; waited += 0.05f)
            step();
        // Waiting goes in steps of 0.05, so it overshoots the pause a little. A pause of 1.02 may
        // be seen to end at 1.05 or 1.10, both within the allowed 1.01 to 1.13.
        EXPECT_NEAR(waited, pause + 0.05f, 0.06f);
        if (plays == 0) {
            EXPECT_TRUE(GullAnim()->reverse); // the first play runs backwards
        }
        // The next pause is already drawn when a play starts and must hold still until that play
        // is over.
        const float next = nest.GetPause();
        for (int i = 0; i < 100 && Item("GULL").IsPlaying(); ++i) {
            EXPECT_EQ(nest.GetPause(), next);
            step();
        }
    }
    // A hidden item freezes the pause.
    Item("GULL").SetVisible(false);
    const float frozen = nest.GetPause();
    nest.Update(0.5f);
    EXPECT_EQ(nest.GetPause(), frozen);
}

TEST_F(AnimControlsTest, ForwardsAndBackwardsPlayerSeedsFromTheCalendar)
{
    OpenRoom("[nest]\nanim = GULL\nminTime = 1\nmaxTime = 3\n");
    // The clock is pinned in nanoseconds, here 1234 seconds. The widening to 64 bits comes before
    // the multiplication, which would overflow an int.
    plat::clock::Pin(int64_t(1234) * 1000000000);
    CAnimPlayerFrwdBack nest(room, "nest");
    // This equals the first number after seeding with 1234 only if the constructor seeds with the
    // clock's seconds and draws nothing afterwards.
    const int drawn = a_rand();
    a_srand(1234);
    EXPECT_EQ(drawn, a_rand());
    // Forward, active and pause round trip.
    nest.Start();
    CAnimPlayerFrwdBack into(room, "nest");
    SaveInto(nest, into);
    EXPECT_TRUE(into.IsActive());
    EXPECT_EQ(into.GetPause(), nest.GetPause());
}

TEST_F(AnimControlsTest, MoverAcceleratesToItsTopSpeedAndDropsItemsThatLeave)
{
    OpenRoom("[out]\nitems = CAR, OUTSIDE, NOBODY\nvector = 1 0\nspeed = 100\nacceleration = 50\n");
    CItemsMover mover(room, "out");
    // NOBODY is no item of the room and is left out on reading; OUTSIDE is still kept until the
    // first update.
    ASSERT_EQ(mover.GetItems().size(), 2u);
    const float start = At("CAR").x;
    mover.Start();
    mover.Update(0.1f);
    EXPECT_FALSE(Item("OUTSIDE").IsVisible()); // outside from the start: dropped at once
    EXPECT_EQ(mover.GetItems().size(), 1u);
    for (int i = 1; i < 10; ++i)
        mover.Update(0.1f);
    EXPECT_FLOAT_EQ(mover.GetSpeed(), 50.f);
    // Speed grows before the move: ten steps of 0.1 seconds at 5, 10, up to 50 add up to 27.5.
    // Moving first would give 22.5.
    EXPECT_NEAR(At("CAR").x - start, 27.5f, 0.01f);
    for (int i = 0; i < 10; ++i)
        mover.Update(0.1f);
    EXPECT_FLOAT_EQ(mover.GetSpeed(), 100.f);
    // Already at the top speed, a further update must not add to it.
    mover.Update(0.1f);
    EXPECT_FLOAT_EQ(mover.GetSpeed(), 100.f);
    // 200 updates at speed 100 would cover 2000 units, ample for a room 1024 wide.
    for (int i = 0; i < 200 && mover.IsMoving(); ++i)
        mover.Update(0.1f);
    EXPECT_FALSE(mover.IsMoving());
    EXPECT_FALSE(Item("CAR").IsVisible());
    EXPECT_GE(At("CAR").x, room->GetPosition().x + 1024.f);
    // Emptied, a start stops again at the next update.
    mover.Start();
    mover.Update(0.1f);
    EXPECT_FALSE(mover.IsMoving());
}

TEST_F(AnimControlsTest, MoverWithoutADirectionLeavesItsItemsInPlace)
{
    OpenRoom("[still]\nitems = CAR\nvector = 0 0\nspeed = 100\nacceleration = 50\n");
    CItemsMover mover(room, "still");
    const aVec2 start = At("CAR");
    mover.Start();
    for (int i = 0; i < 10; ++i)
        mover.Update(0.1f);
    EXPECT_EQ(At("CAR").x, start.x);
    EXPECT_EQ(At("CAR").y, start.y);
    EXPECT_TRUE(mover.IsMoving());
    // Speed and moving round trip; Clear hides and empties.
    CItemsMover into(room, "still");
    SaveInto(mover, into);
    EXPECT_TRUE(into.IsMoving());
    // The mover speeds up even without a direction: ten updates of 0.1 seconds at acceleration 50
    // give 50.
    EXPECT_FLOAT_EQ(into.GetSpeed(), 50.f);
    mover.Clear();
    EXPECT_FALSE(Item("CAR").IsVisible());
    EXPECT_FALSE(mover.IsMoving());
    EXPECT_TRUE(mover.GetItems().empty());
}

} // namespace
