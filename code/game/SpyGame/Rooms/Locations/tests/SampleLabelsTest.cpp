// The sample investigation's decanting table and pin lock: opened from the
// Hall's doors (630, 226) and (630, 163), each 70 x 60; the table built from
// its sample items and solved by clicks (tools/rooms/locations/LabelIdentification.cpp
// documents its targets); a vessel or the tablet carried on the pointer is
// drawn around it, the vessel's label in its place on the vessel.
#include "game/SpyGame/Rooms/MiniGames/LabelIdentification.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "umbr/gfx/aGraphServer.h"

#include <algorithm>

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

// Each vessel and the tablet taken and carried to an empty part of the table:
// its picture (found by its rim's or its own colour) is centred on the
// pointer, and the vessel's label lies where it lies on the vessel in the scene.
TEST_F(SampleLabels, VesselsDrawnFromTheirMiddle)
{
    constexpr uint32_t Rim = 0x30404C, Label = 0xF0D040, Tablet = 0xF4F4F4;
    constexpr int X = 850, Y = 300; // the pointer, clear of the other vessels and the tablet
    const struct {
        const char* what;
        int clickX, clickY;
        uint32_t colour;
        int width, height;  // 0 for the tablet's round picture
        int labelX, labelY; // the label's corner on the vessel; -1 for none
    } cases[] = {{"vessel 1", 190, 420, Rim, 140, 300, 30, 20},
                 {"vessel 2", 390, 420, Rim, 120, 240, 20, 20},
                 {"vessel 3", 570, 420, Rim, 100, 150, 10, 28},
                 {"tablet", 750, 220, Tablet, 0, 0, -1, -1}};
    struct Box {
        int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    };
    // The box of a colour's pixels within reach of the pointer.
    const auto find = [&](uint32_t colour) {
        Box box;
        for (int y = std::max(0, Y - 170); y < Y + 170; ++y)
            for (int x = X - 100; x < X + 100; ++x)
                if ((graph->getDevice()->BackBuffer()->TexelAt(x, y) & 0xFFFFFFu) == colour)
                    box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
        return box;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Enter("LabelIdentification");
        CloseMessage();
        ClickAt(c.clickX, c.clickY);
        ASSERT_NE(room->GetItemOnCursor(), nullptr);
        At(X, Y);
        const Box drawn = find(c.colour);
        ASSERT_GE(drawn.right, drawn.left) << "not drawn near the pointer";
        if (c.width > 0) {
            EXPECT_EQ(drawn.right - drawn.left + 1, c.width);
            EXPECT_EQ(drawn.bottom - drawn.top + 1, c.height);
        }
        EXPECT_NEAR((drawn.left + drawn.right) / 2, X, 1) << drawn.left << ".." << drawn.right;
        EXPECT_NEAR((drawn.top + drawn.bottom) / 2, Y, 1) << drawn.top << ".." << drawn.bottom;
        if (c.labelX >= 0) {
            const Box label = find(Label);
            EXPECT_EQ(label.left - drawn.left, c.labelX);
            EXPECT_EQ(label.top - drawn.top, c.labelY);
            EXPECT_EQ(label.right - label.left + 1, 80);
        }
        ClickAt(820, 420); // dropped on the tray: back in its place
        EXPECT_EQ(room->GetItemOnCursor(), nullptr);
    }
}

} // namespace
