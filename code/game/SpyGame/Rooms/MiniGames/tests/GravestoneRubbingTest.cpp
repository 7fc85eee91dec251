// The gravestone rubbing played through the room test driver on a written
// room: three concentric discs around 512, 315 (300, 200 and 100 pixels wide),
// listed "DISK2, DISK1 DISK3" with a name without an item, and "DISKCENTER".
#include "game/SpyGame/Rooms/MiniGames/GravestoneRubbing.h"
#include "game/SpyGame/Rooms/MiniGames/PuzzleRoom.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "game/SpyGame/dialogs/CDialogSpyGamePanel.h"
#include "umbr/gui/Widget.h"
#include "umbr/sound/aSound.h"

#include <cmath>
#include <numbers>

using namespace roomtest;

namespace {

constexpr int Cx = 512;
constexpr int Cy = 315;
constexpr float TwoPi = 6.2831855f;

class GravestoneRubbingTest : public WrittenRoomDriver {
protected:
    void SetUp() override
    {
        WrittenRoomDriver::SetUp();
        if (!Staged())
            GTEST_SKIP() << "needs the staged game (stage_game)";
    }

    WrittenRoom Room(const std::string& puzzle = "[Puzzle]\nDisks = DISK2, DISK1 DISK3,,NOPE\n")
    {
        WrittenRoom stone;
        stone.name = "Stone";
        stone.data["room.ini"] = "[Room]\nClass = GravestoneRubbing\nRoomSize = 1024 630\n" + puzzle;
        std::string items, layouts;
        for (const auto& [name, size] : std::vector<std::pair<std::string, int>>{
                 {"DISK1", 300}, {"DISK2", 200}, {"DISK3", 100}, {"DISKCENTER", 40}}) {
            items += "[" + name + "]\nObject = o" + name + "\n";
            layouts += "@o" + name + " {X=" + std::to_string(Cx - size / 2) + ", Y=" + std::to_string(Cy - size / 2) +
                       ", Width=" + std::to_string(size) + ", Height=" + std::to_string(size) + "}\n";
        }
        items += "[PUZZLE_COMPLITE]\nObject = won\nVisible = 0\n";
        layouts += "@won {X=0, Y=0, Width=10, Height=10}\n";
        stone.investigation["items_ext.ini"] = items;
        stone.text["layouts.list"] = layouts;
        for (const char* sheet : {"PAPER_SYM1", "PAPER_SYM2", "PAPER_SYM3", "LAMP"}) {
            stone.inventoryItems += std::string("[") + sheet + "]\nObject = o" + sheet + "\nIsQuestItem = Inventory\n";
            stone.inventoryLayouts += std::string("@o") + sheet + " {X=0, Y=0, Width=40, Height=40}\n";
        }
        return stone;
    }
    GravestoneRubbing& Play(const WrittenRoom& layout, const std::vector<std::string>& carried = {})
    {
        OpenWritten(layout);
        for (const std::string& name : carried)
            Inventory().PutItem(name);
        auto* stone = dynamic_cast<GravestoneRubbing*>(&Enter(layout.name));
        EXPECT_NE(stone, nullptr);
        return *stone;
    }
    // The discs' squares turn with them and a turned inner square reaches the
    // outer rings' click points: a quarter turn keeps each square where it lies.
    GravestoneRubbing& Play()
    {
        GravestoneRubbing& stone = Play(Room());
        for (CSpyItem* disc : stone.GetDiscs())
            disc->SetAngle(std::numbers::pi_v<float> / 2.f, false);
        return stone;
    }
    GravestoneRubbing& Stone() { return dynamic_cast<GravestoneRubbing&>(*room); }

    // A point on each disc's ring, left of the centre.
    static int RingX(const std::string& disc) { return disc == "DISK1" ? Cx - 130 : disc == "DISK2" ? Cx - 80 : Cx - 35; }
    void Grab(const std::string& disc)
    {
        MoveTo(RingX(disc), Cy);
        Button(true);
        Step();
    }
    // Pressed on the disc, moved along its radius (no turn, and no click)
    // and let go: the release test alone.
    void ReleaseAt(const std::string& disc, float angle)
    {
        Item(disc).SetAngle(angle, false);
        Grab(disc);
        MoveTo(RingX(disc) + 6, Cy);
        Step();
        Button(false);
        Step();
    }
    // Pressed and let go where it was pressed.
    void ClickDisc(const std::string& disc)
    {
        Grab(disc);
        Button(false);
        Step();
    }
    bool Playing(const char* id)
    {
        aSound* sound = room->GetSound(id);
        EXPECT_NE(sound, nullptr) << id;
        return sound && sound->IsPlaying();
    }
    GUI::Widget* SolveButton() { return dialogs->panel.GetWindow()->FindChild("solve_button", true); }
};

TEST_F(GravestoneRubbingTest, DiscsFollowTheListAtRandomAnglesAndTheSheetsLeaveOnEntry)
{
    GravestoneRubbing& stone = Play(Room(), {"PAPER_SYM1", "PAPER_SYM3", "LAMP"});
    std::vector<std::string> names;
    for (CSpyItem* disc : stone.GetDiscs()) {
        names.push_back(disc->GetName());
        EXPECT_GE(disc->GetAngle(), std::numbers::pi_v<float> / 4.f);
        EXPECT_LE(disc->GetAngle(), std::numbers::pi_v<float>);
        EXPECT_FALSE(disc->IsDisabled());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"DISK2", "DISK1", "DISK3"}));
    EXPECT_EQ(stone.GetCentrePiece(), &Item("DISKCENTER"));
    EXPECT_EQ(Item("DISKCENTER").GetColor(), 0xFF999999u);
    EXPECT_EQ(stone.GetRoomFlags()[2], 1);
    EXPECT_EQ(stone.GetPuzzleState(), GravestoneRubbing::Playing);
    EXPECT_FALSE(Inventory().HasItem("PAPER_SYM1"));
    EXPECT_FALSE(Inventory().HasItem("PAPER_SYM3"));
    EXPECT_TRUE(Inventory().HasItem("LAMP"));

    // Without a "Puzzle" section: no discs, and the solve action only withdraws.
    TearDown();
    SetUp();
    GravestoneRubbing& bare = Play(Room(""));
    EXPECT_TRUE(bare.GetDiscs().empty());
    bare.Cheat();
    EXPECT_EQ(bare.GetPuzzleState(), GravestoneRubbing::Playing);
    EXPECT_EQ(bare.GetRoomFlags()[2], 0);
}

TEST_F(GravestoneRubbingTest, TheDragTurnsByTheAngleAroundTheCentreAndStaysInOneTurn)
{
    GravestoneRubbing& stone = Play();
    Item("DISK1").SetAngle(1.f, false);
    Grab("DISK1");
    ASSERT_EQ(stone.GetDraggedDisc(), &Item("DISK1"));
    // Quarter turns: left, below, right, above (atan2 of x then y), three
    // times round, so the raw sum crosses both ends of [0, 2pi).
    const std::pair<int, int> around[] = {{0, 130}, {130, 0}, {0, -130}, {-130, 0}};
    float expected = 1.f;
    for (int turn = 0; turn < 12; ++turn) {
        const auto [dx, dy] = around[turn % 4];
        MoveTo(Cx + dx, Cy + dy);
        Step();
        expected = std::fmod(expected + std::numbers::pi_v<float> / 2.f, TwoPi);
        const float angle = Item("DISK1").GetAngle();
        SCOPED_TRACE(turn);
        EXPECT_GE(angle, 0.f);
        EXPECT_LT(angle, TwoPi);
        EXPECT_NEAR(std::remainder(angle - expected, TwoPi), 0.f, 1e-4f);
    }
    // Turning the other way round.
    for (int turn = 11; turn >= 0; --turn) {
        const auto [dx, dy] = around[(turn + 3) % 4];
        MoveTo(Cx + dx, Cy + dy);
        Step();
        const float angle = Item("DISK1").GetAngle();
        EXPECT_GE(angle, 0.f);
        EXPECT_LT(angle, TwoPi);
    }
    EXPECT_NEAR(std::remainder(Item("DISK1").GetAngle() - 1.f, TwoPi), 0.f, 1e-4f);
}

TEST_F(GravestoneRubbingTest, AReleaseLocksOnlyAboveACosineOfPointNineNine)
{
    // The largest angle whose cosine is still not above 0.99 as a float.
    float edge = std::acos(0.99f);
    while (std::cos(edge) > 0.99f)
        edge = std::nextafter(edge, 1.f);
    while (std::cos(std::nextafter(edge, 0.f)) <= 0.99f)
        edge = std::nextafter(edge, 0.f);
    ASSERT_EQ(std::cos(edge), 0.99f);
    struct Case {
        float angle;
        bool locks;
    };
    const Case cases[] = {{edge, false}, {std::nextafter(edge, 0.f), true}, {0.14f, true},
                          {TwoPi - 0.14f, true}, {0.15f, false}, {std::numbers::pi_v<float>, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        GravestoneRubbing& stone = Play();
        ReleaseAt("DISK3", c.angle);
        EXPECT_EQ(stone.GetDraggedDisc(), nullptr);
        EXPECT_EQ(Item("DISK3").IsDisabled(), c.locks);
        EXPECT_EQ(Item("DISK3").GetAngle(), c.locks ? 0.f : c.angle);
        EXPECT_TRUE(Playing("disc_release_out"));
        EXPECT_EQ(Playing("disc_release_correct"), c.locks);
        // A locked disc pulses: larger at first, back to its place and size,
        // at 60 % brightness.
        if (c.locks) {
            EXPECT_GT(Item("DISK3").GetWidthF(), 100.f);
            for (int i = 0; i < 10; ++i)
                Step();
            EXPECT_TRUE(stone.GetPulsingDiscs().empty());
            EXPECT_EQ(Item("DISK3").GetWidthF(), 100.f);
            EXPECT_EQ(Item("DISK3").GetPosition(), aVec2(Cx - 50, Cy - 50));
            EXPECT_EQ(Item("DISK3").GetColor() & 0xFFFFFFu, 0x999999u);
            // Locked: a press goes to the base.
            Grab("DISK3");
            EXPECT_EQ(stone.GetDraggedDisc(), nullptr);
        }
        TearDown();
        SetUp();
    }
}

// A click turns the disc a twelfth of a turn the shorter way towards
// upright, onto the twelfths; upright, it locks as a drag let go there does.
TEST_F(GravestoneRubbingTest, AClickTurnsADiscATwelfthTowardsUprightWhereItLocks)
{
    constexpr float Degree = std::numbers::pi_v<float> / 180.f;
    const struct {
        float from, to;
    } cases[] = {{100.f, 90.f}, {90.f, 60.f}, {181.f, 210.f}, {200.f, 210.f}, {330.f, 0.f}, {20.f, 0.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        GravestoneRubbing& stone = Play();
        Item("DISK3").SetAngle(c.from * Degree, false);
        ClickDisc("DISK3");
        EXPECT_EQ(stone.GetDraggedDisc(), nullptr);
        EXPECT_NEAR(Item("DISK3").GetAngle(), c.to * Degree, 1e-4f);
        EXPECT_EQ(Item("DISK3").IsDisabled(), c.to == 0.f);
        TearDown();
        SetUp();
    }
    // From anywhere six clicks at most bring it upright.
    GravestoneRubbing& stone = Play();
    Item("DISK2").SetAngle(179.f * Degree, false);
    int clicks = 0;
    while (!Item("DISK2").IsDisabled() && clicks < 12) {
        ClickDisc("DISK2");
        ++clicks;
    }
    EXPECT_EQ(clicks, 6);
    EXPECT_EQ(stone.GetDraggedDisc(), nullptr);
}

TEST_F(GravestoneRubbingTest, TheLastLockLightsEveryDiscInListOrderThenTheCentre)
{
    GravestoneRubbing& stone = Play();
    PuzzleRoom::OfferSolveButton(stone, true);
    ReleaseAt("DISK1", 0.05f);
    ReleaseAt("DISK2", 6.2f);
    for (const char* id : {"disc_release_correct", "disc_release_out", "disc_release_last"})
        if (aSound* sound = stone.GetSound(id))
            sound->Stop();
    EXPECT_EQ(stone.GetPuzzleState(), GravestoneRubbing::Playing);
    ReleaseAt("DISK3", 0.f);
    // All three in the frame of the last release.
    EXPECT_TRUE(Playing("disc_release_correct"));
    EXPECT_TRUE(Playing("disc_release_out"));
    EXPECT_TRUE(Playing("disc_release_last"));
    EXPECT_EQ(stone.GetPuzzleState(), GravestoneRubbing::LightingUp);
    EXPECT_EQ(stone.GetRoomFlags()[2], 0);
    EXPECT_FALSE(SolveButton()->IsVisible(false));
    ASSERT_EQ(stone.GetFinaleQueue().size(), 4u);
    // 0.6 to 1 by 3 a second: 7 frames of 20 ms each, the next one starting
    // in the frame the one before ends.
    const std::vector<std::string> order = {"DISK2", "DISK1", "DISK3", "DISKCENTER"};
    const int ends[] = {7, 13, 19, 25};
    int frame = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        for (; frame < ends[i] - 1; ++frame)
            Step();
        EXPECT_NE(Item(order[i]).GetColor() & 0xFFFFFFu, 0xFFFFFFu) << order[i];
        if (i + 1 < order.size()) {
            EXPECT_EQ(Item(order[i + 1]).GetColor() & 0xFFFFFFu, 0x999999u) << order[i + 1];
        }
        Step(), ++frame;
        EXPECT_EQ(Item(order[i]).GetColor(), 0xFFFFFFFFu) << order[i];
    }
    EXPECT_EQ(stone.GetPuzzleState(), GravestoneRubbing::Finished);
    EXPECT_TRUE(Item("PUZZLE_COMPLITE").IsVisible());
    // The solve action acts only while playing.
    stone.Cheat();
    EXPECT_EQ(stone.GetPuzzleState(), GravestoneRubbing::Finished);
}

TEST_F(GravestoneRubbingTest, TheTurningSoundStopsFiftyMillisecondsAfterTheMouse)
{
    GravestoneRubbing& stone = Play();
    Grab("DISK1");
    MoveTo(Cx, Cy + 130);
    Step();
    EXPECT_TRUE(Playing("disc_rotating"));
    Step(); // 20 ms still
    Step(); // 40 ms
    EXPECT_TRUE(Playing("disc_rotating"));
    Step(); // 60 ms
    EXPECT_FALSE(Playing("disc_rotating"));
    MoveTo(Cx + 130, Cy);
    Step();
    EXPECT_TRUE(Playing("disc_rotating"));
    stone.StopSounds();
    EXPECT_FALSE(Playing("disc_rotating"));
}

TEST_F(GravestoneRubbingTest, CheatActsOnlyWhilePlaying)
{
    GravestoneRubbing& stone = Play();
    stone.Cheat();
    for (CSpyItem* disc : stone.GetDiscs()) {
        EXPECT_EQ(disc->GetAngle(), 0.f);
        EXPECT_TRUE(disc->IsDisabled());
    }
    EXPECT_EQ(stone.GetPuzzleState(), GravestoneRubbing::LightingUp);
    EXPECT_TRUE(Playing("disc_release_last"));
    EXPECT_EQ(stone.GetRoomFlags()[2], 0);
    // In state 2 it does nothing: the queue is left as it is.
    Step();
    const size_t left = stone.GetFinaleQueue().size();
    stone.GetSound("disc_release_correct")->Stop();
    stone.Cheat();
    EXPECT_EQ(stone.GetFinaleQueue().size(), left);
    EXPECT_FALSE(Playing("disc_release_correct"));
}

TEST_F(GravestoneRubbingTest, ASaveRoundTripsAndOneDuringTheLightUpEndsItAtOnce)
{
    Play();
    ReleaseAt("DISK1", 0.f);
    Item("DISK2").SetAngle(2.f, false);
    Grab("DISK2");
    auto unit = SaveRoom();
    GravestoneRubbing& loaded = dynamic_cast<GravestoneRubbing&>(LoadRoom(*unit));
    EXPECT_EQ(loaded.GetPuzzleState(), GravestoneRubbing::Playing);
    EXPECT_EQ(loaded.GetDraggedDisc(), &Item("DISK2"));
    EXPECT_EQ(loaded.GetDiscs().size(), 3u);

    TearDown();
    SetUp();
    GravestoneRubbing& lit = Play();
    lit.Cheat();
    Step();
    ASSERT_EQ(lit.GetPuzzleState(), GravestoneRubbing::LightingUp);
    unit = SaveRoom();
    GravestoneRubbing& again = dynamic_cast<GravestoneRubbing&>(LoadRoom(*unit));
    EXPECT_EQ(again.GetPuzzleState(), GravestoneRubbing::LightingUp);
    EXPECT_EQ(again.GetDraggedDisc(), nullptr);
    Enter("Stone");
    Step();
    EXPECT_EQ(again.GetPuzzleState(), GravestoneRubbing::Finished);
    EXPECT_TRUE(Item("PUZZLE_COMPLITE").IsVisible());
}

TEST(GravestoneRubbing, IsRegisteredUnderItsClassName)
{
    const std::shared_ptr<CRoomBase> made = GetRoomClassRegistry().Create("GravestoneRubbing");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetClassName(), "GravestoneRubbing");
    EXPECT_NE(dynamic_cast<GravestoneRubbing*>(made.get()), nullptr);
    EXPECT_EQ(made->GetRoomFlags()[2], 0);
}

} // namespace
