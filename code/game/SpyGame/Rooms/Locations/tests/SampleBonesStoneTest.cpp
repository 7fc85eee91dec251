// The sample investigation's Bones and Stone: opened from the Hall's two
// close-ups, put together and lined up as a player does.
#include "game/SpyGame/Rooms/MiniGames/GoatRemains.h"
#include "game/SpyGame/Rooms/MiniGames/GravestoneRubbing.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include <cmath>

using namespace roomtest;

namespace {

class SampleBonesStone : public DemoRoomDriver {
protected:
    // Picked on its solid middle line, put down with its corner at x, y.
    void Move(const std::string& name, int x, int y)
    {
        const aVec2 at = Item(name).GetPosition();
        const int dx = Item(name).GetWidth() / 2, dy = 34;
        Press(int(at.x) + dx, int(at.y) + dy);
        Release();
        Press(x + dx, y + dy);
        Release();
    }
};

TEST_F(SampleBonesStone, TheHallOpensBothAndTheyAreSolvedByHand)
{
    CRoomBase& hall = Enter("Hall");
    for (const char* closeUp : {"Bones", "Stone"}) {
        SCOPED_TRACE(closeUp);
        EXPECT_EQ(ClickOn(closeUp), CRoomBase::StateZoomRoom);
        EXPECT_EQ(hall.GetZoomRoomTarget(), closeUp);
        hall.Entry(nullptr);
    }

    auto& bones = dynamic_cast<GoatRemains&>(Enter("Bones"));
    ASSERT_EQ(bones.GetPieces().size(), 3u) << "BONE01 is no piece";
    EXPECT_EQ(Item("BONE1").GetPosition(), aVec2(250.f, 400.f));
    EXPECT_EQ(Item("BONE2").GetPosition(), aVec2(560.f, 420.f));
    EXPECT_EQ(Item("BONE3").GetPosition(), aVec2(820.f, 120.f));
    // The spine beside the skull, the legs beside the spine.
    const aVec2 skull = Item("BONE1").GetPosition();
    Move("BONE2", int(skull.x) + 120, int(skull.y) + 20);
    EXPECT_EQ(bones.GetGroups().size(), 2u);
    Move("BONE3", int(skull.x) + 360 + 6, int(skull.y) - 10 - 4);
    EXPECT_TRUE(bones.IsWon());
    EXPECT_TRUE(Item("PUZZLE_COMPLITE").IsVisible());
    EXPECT_EQ(Item("BONE3").GetPosition(), skull + aVec2(360.f, -10.f));

    Inventory().PutItem("PAPER_SYM2");
    auto& stone = dynamic_cast<GravestoneRubbing&>(Enter("Stone"));
    EXPECT_FALSE(Inventory().HasItem("PAPER_SYM2"));
    ASSERT_EQ(stone.GetDiscs().size(), 3u);
    for (const auto& [disc, x] : std::vector<std::pair<std::string, int>>{{"DISK1", 382}, {"DISK2", 432}, {"DISK3", 477}}) {
        SCOPED_TRACE(disc);
        // Turned back by its own angle: grabbed on the left, moved round.
        const float angle = Item(disc).GetAngle();
        MoveTo(x, 300);
        Button(true);
        Step();
        ASSERT_EQ(stone.GetDraggedDisc(), &Item(disc));
        const float r = float(512 - x);
        const float back = -1.5707964f - angle; // the left point's own angle, less the turn
        MoveTo(512 + int(std::lround(r * std::sin(back))), 300 + int(std::lround(r * std::cos(back))));
        Step();
        Button(false);
        Step();
        EXPECT_TRUE(Item(disc).IsDisabled());
    }
    // A press on a locked disc says nothing and leaves it as it is.
    dialogs->message.Hide();
    for (int i = 0; i < 100 && dialogs->message.IsVisible(); ++i)
        Step();
    log.Clear();
    ClickAt(477, 300);
    Step();
    EXPECT_EQ(Message(), u"");
    EXPECT_TRUE(log.Empty()) << log.Text();
    for (int i = 0; i < 40; ++i)
        Step();
    EXPECT_EQ(stone.GetPuzzleState(), GravestoneRubbing::Finished);
    EXPECT_TRUE(rooms->GetItemByFullName("Stone:PUZZLE_COMPLITE")->IsVisible());
}

TEST_F(SampleBonesStone, AJoinFlashesAdditivelyAndTheHintShowsTheSkeleton)
{
    auto& bones = dynamic_cast<GoatRemains&>(Enter("Bones"));
    const aVec2 skull = Item("BONE1").GetPosition();
    // Before the hint: the earth where the skull belongs.
    Step();
    const uint32_t earth = Pixel(360, 220);
    EXPECT_NE(earth, 0xF8F4E8u);

    Move("BONE2", int(skull.x) + 120, int(skull.y) + 20);
    ASSERT_EQ(bones.GetGroups().size(), 2u);
    // The join's frame drew the flash at 0.5 s; n frames later it is at
    // 0.5 - 0.02 n, with alpha |sin(12 t)| added over the bone, blue left out.
    const int x = int(skull.x) + 120 + 60, y = int(skull.y) + 20 + 34;
    struct Case {
        int frame;
        uint32_t rgb;
    };
    const Case cases[] = {
        {5, 0xFFFFC8u},  // |sin 4.8| = 0.996: red and green saturate
        {12, 0xEDE5C8u}, // |sin 3.12| = 0.022: a trace over E8 E0 C8
        {30, 0xE8E0C8u}, // over: the bone alone
    };
    int frame = 1; // the release after the join
    for (const Case& c : cases) {
        for (; frame < c.frame; ++frame)
            Step();
        SCOPED_TRACE(c.frame);
        const uint32_t got = Pixel(x, y);
        for (int shift : {16, 8, 0})
            EXPECT_NEAR(int((got >> shift) & 0xFF), int((c.rgb >> shift) & 0xFF), 2) << shift;
    }
    EXPECT_TRUE(bones.GetGlowGroup().empty());

    // The hint: the whole skeleton where the skull belongs, for the hold.
    EXPECT_TRUE(bones.OnHint());
    for (int i = 0; i < 100; ++i)
        Step();
    EXPECT_EQ(Pixel(360, 220), 0xF8F4E8u);
    EXPECT_FALSE(Item("BONES_ALL").IsVisible());
    for (int i = 0; i < 250; ++i)
        Step();
    EXPECT_EQ(Pixel(360, 220), earth);
}

} // namespace
