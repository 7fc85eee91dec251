// The sample investigation's Bones and Stone: opened from the Hall's two
// close-ups, put together and lined up as a player does.
#include "game/SpyGame/Rooms/MiniGames/GoatRemains.h"
#include "game/SpyGame/Rooms/MiniGames/GravestoneRubbing.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include <cmath>

using namespace roomtest;

namespace {

class SampleBonesStone : public WrittenRoomDriver {
protected:
    std::filesystem::path DataFolder() const override { return StagedFolder(); }
    void SetUp() override
    {
        RoomDriver::SetUp();
        if (!RoomDriver::Staged())
            GTEST_SKIP() << "needs the staged game (stage_game)";
        Open(Demo);
        log.Clear();
    }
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
    for (int i = 0; i < 40; ++i)
        Step();
    EXPECT_EQ(stone.GetPuzzleState(), GravestoneRubbing::Finished);
    EXPECT_TRUE(rooms->GetItemByFullName("Stone:PUZZLE_COMPLITE")->IsVisible());
}

} // namespace
