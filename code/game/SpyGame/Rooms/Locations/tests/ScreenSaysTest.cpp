// What the sample's screens show in play: what lies over a place's name or
// door leaves it in sight, and a word about a picture finds it drawn so.
#include "RoomGen.h"
#include "testing/LabelCheck.h"

#include "game/SpyGame/Rooms/MiniGames/CDirections.h"
#include "game/SpyGame/Rooms/MiniGames/Crossword.h"
#include "game/SpyGame/dialogs/CTipManager.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "umbr/gui/Widget.h"
#include "umbr/sound/aSound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace roomtest;

namespace {

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
    bool Meets(const Box& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
    std::string Text() const
    {
        return std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(w) + "x" + std::to_string(h);
    }
};

class ScreenSays : public DemoRoomDriver {
protected:
    static Box Place(const CSpyItem& item)
    {
        const aVec2 at = item.GetPosition();
        return {int(std::floor(at.x)), int(std::floor(at.y)), int(std::ceil(item.GetWidthF())),
                int(std::ceil(item.GetHeightF()))};
    }
    static Box Place(const GUI::Widget& widget)
    {
        return {widget.GetAbsoluteX(), widget.GetAbsoluteY(), int(widget.GetArea().width),
                int(widget.GetArea().height)};
    }
    // Frames until the route's choice panel is up.
    bool UntilChoice(CDirections& route)
    {
        for (int i = 0; i < 2000; ++i) {
            Step();
            if (route.IsChoiceShown())
                return true;
        }
        return false;
    }
};

// At each of the route's three crossings the choice panel and its way
// buttons leave every place name of the road map (HOME, QUARRY, BRIDGE,
// SAW MILL and its road sign, where the map lies then) uncovered.
TEST_F(ScreenSays, TheRoutesChoicePanelLeavesThePlaceNamesOfTheMapInSight)
{
    std::vector<screengen::testing::DrawnLabel> names;
    for (const auto& label : screengen::testing::LabelsDrawnBy([] { roomgen::RouteFiles(); }))
        if (label.pictureWidth == 1600 && label.pictureHeight == 1000)
            names.push_back(label);
    ASSERT_EQ(names.size(), 5u);
    Enter("Desk");
    ASSERT_EQ(ClickOn("RouteMap"), CRoomBase::StateZoomRoom);
    auto& route = dynamic_cast<CDirections&>(Enter("Route"));
    // The right way at each crossing: straight on, right, straight on.
    const char* const ways[] = {"DIRECT", "RIGHT", "DIRECT"};
    int crossings = 0;
    for (const char* way : ways) {
        SCOPED_TRACE(way);
        ASSERT_TRUE(UntilChoice(route));
        ++crossings;
        const aVec2 map = route.GetPosition();
        for (const char* part : {"CHOOSE", "LEFT", "DIRECT", "RIGHT", "LEFT_TEXT", "DIRECT_TEXT", "RIGHT_TEXT"}) {
            if (!Item(part).IsVisible())
                continue;
            const Box panel = Place(Item(part));
            for (const auto& name : names) {
                const Box shown{int(map.x) + name.x, int(map.y) + name.y, name.width, name.height};
                EXPECT_FALSE(panel.Meets(shown))
                    << part << " at " << panel.Text() << " over " << name.text << " at " << shown.Text();
            }
        }
        const auto [x, y] = On(way);
        ClickAt(x, y);
    }
    EXPECT_EQ(crossings, 3);
}

// The map's first tip, shown at its own point by the panel's map button,
// lies on none of the Hall's doors and plates (the FILM door beside the button
// among them).
TEST_F(ScreenSays, TheMapsTipLeavesTheHallsDoorsInSight)
{
    Enter("Hall");
    CloseMessage();
    CTipManager::TipRecord* tip = dialogs->tipManager.FindTip("map");
    ASSERT_NE(tip, nullptr);
    dialogs->tipManager.ShowTipBalloon(*tip, -1, -1, true, u"");
    for (int i = 0; i < 12; ++i) // its fade-in
        Step();
    GUI::Widget* balloon = dialogs->tipManager.GetBalloon();
    ASSERT_NE(balloon, nullptr);
    ASSERT_TRUE(balloon->IsVisible(true));
    const Box over = Place(*balloon);
    int doors = 0;
    for (CSpyItem* item : room->GetItemManager()->GetDrawOrder()) {
        if (item == room->GetBackgroundItem() || !item->IsVisible() || item->IsDisabled())
            continue;
        const Box place = Place(*item);
        if (place.w >= 1024 || place.y >= 630)
            continue;
        ++doors;
        EXPECT_FALSE(over.Meets(place)) << "the tip at " << over.Text() << " over " << item->GetName() << " at "
                                        << place.Text();
    }
    EXPECT_GT(doors, 40);
    EXPECT_EQ(Place(Item("ProjectorDoor")).Text(), "880,470 70x60");
}

// Pictures a line speaks of, drawn where the line says: the red ring round
// KEY that the solved crossword's line names (on the black squares above and
// below the word and the one before it), and the open sea of the binoculars'
// first view with no coordinates written over it.
TEST_F(ScreenSays, WhatALineNamesIsDrawnAndNothingElse)
{
    const struct {
        const char* what;
        const char* room;
        bool solve;
        Box box; // in the room's pixels
        uint32_t colour;
        int percent; // at least this share of the box in the colour
    } cases[] = {
        {"the ring above KEY", "Crossword", true, {245, 192, 30, 2}, 0xD02020, 100},
        {"the ring below KEY", "Crossword", true, {245, 246, 30, 2}, 0xD02020, 100},
        {"the ring before KEY", "Crossword", true, {195, 216, 3, 8}, 0xD02020, 100},
        {"the sea where 1024,512 was written", "Binoculars", false, {1026, 516, 60, 12}, 0x8EC5E8, 100},
        {"the sea where 768,768 was written", "Binoculars", false, {778, 772, 50, 12}, 0x8EC5E8, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Enter(c.room);
        CloseMessage();
        if (c.solve) {
            auto& cross = dynamic_cast<Crossword&>(*room);
            cross.Cheat();
            cross.GetSound("solve")->Stop();
            Step();
            ASSERT_TRUE(cross.IsWon());
        }
        Step();
        const aVec2 at = room->GetPosition();
        const Box box{c.box.x + int(at.x), c.box.y + int(at.y), c.box.w, c.box.h};
        int in = 0;
        for (int y = box.y; y < box.y + box.h; ++y)
            for (int x = box.x; x < box.x + box.w; ++x)
                in += Pixel(x, y) == c.colour;
        EXPECT_GE(in * 100, c.percent * box.w * box.h) << "on screen at " << box.Text();
    }
}

} // namespace
