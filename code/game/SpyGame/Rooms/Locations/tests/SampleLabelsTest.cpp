// The sample investigation's decanting table and pin lock: opened from the
// Hall's doors (630, 226) and (630, 163), each 70 x 60; the table built from
// its sample items and solved by clicks (tools/rooms/locations/LabelIdentification.cpp
// documents its targets).
#include "game/SpyGame/Rooms/MiniGames/LabelIdentification.h"
#include "game/SpyGame/testing/RoomDriver.h"

using namespace roomtest;

namespace {

using SampleLabels = DemoRoomDriver;

TEST_F(SampleLabels, TheHallsDoorsOpenThePuzzles)
{
    const std::pair<int, const char*> doors[] = {{193, "LockPick"}, {256, "LabelIdentification"}};
    for (const auto& [y, target] : doors) {
        SCOPED_TRACE(target);
        CRoomBase& hall = Enter("Hall");
        EXPECT_EQ(ClickAt(665, y), CRoomBase::StateZoomRoom);
        EXPECT_EQ(hall.GetZoomRoomTarget(), target);
    }
}

TEST_F(SampleLabels, TheTableIsSolvedByClicks)
{
    auto& table = dynamic_cast<LabelIdentification&>(Enter("LabelIdentification"));
    EXPECT_TRUE(table.IsPlayable());
    const std::pair<int, int> vessel[] = {{190, 420}, {390, 420}, {570, 420}};
    for (const auto& [from, into] :
         std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 0}, {1, 2}, {2, 0}, {1, 2}, {0, 1}, {1, 2}}) {
        ClickAt(vessel[from].first, vessel[from].second);
        ClickAt(vessel[into].first, vessel[into].second);
    }
    EXPECT_TRUE(table.IsFiveDone());
    CloseMessage();
    ClickAt(750, 220); // the tablet into vessel 2
    ClickAt(390, 420);
    ClickAt(390, 420); // vessel 2 onto the tray
    ClickAt(820, 420);
    EXPECT_TRUE(table.IsSolved());
    EXPECT_TRUE(FlagVisible("LabelIdentification:PUZZLE_COMPLITE"));
    EXPECT_TRUE(FlagVisible("LabelIdentification:TRAY_DARK"));
}

} // namespace
