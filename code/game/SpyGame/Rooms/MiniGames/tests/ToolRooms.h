#pragma once
// Written close-ups of rectangles for the rooms worked with tools: items by
// name, place and visibility, the room's data, and the inventory's tools
// (screwdriver, tweezers, test kit, cotton swab, fabric sample, pencil, awl
// and a plain "OTHER") as 20-pixel squares.
#include "game/SpyGame/testing/RoomDriver.h"

#include "platform/input/Inject.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace tooltest {

struct Spot {
    Spot(std::string item, int x, int y, int w, int h, bool visible = true, std::string extra = "")
        : item(std::move(item)), x(x), y(y), w(w), h(h), visible(visible), extra(std::move(extra))
    {
    }
    std::string item;
    int x, y, w, h;
    bool visible;
    std::string extra; // more lines of its items_ext.ini section
};

inline roomtest::WrittenRoom ToolRoom(const std::string& name, const std::string& roomClass,
                                      const std::vector<Spot>& spots, const std::string& ini = "",
                                      const std::string& texts = "")
{
    roomtest::WrittenRoom layout;
    layout.name = name;
    layout.folder = "Rooms"; // the flag rooms beside it are written there, not into the staged game
    layout.data["room.ini"] = "[Room]\nClass = " + roomClass + "\nRoomSize = 1024 630\n" + ini;
    std::string items, layouts;
    for (const Spot& spot : spots) {
        const std::string object = "o_" + std::to_string(&spot - spots.data());
        items += "[" + spot.item + "]\nObject = " + object + "\n" + (spot.visible ? "" : "Visible = 0\n") + spot.extra;
        layouts += "@" + object + " {X=" + std::to_string(spot.x) + ", Y=" + std::to_string(spot.y) +
                   ", Width=" + std::to_string(spot.w) + ", Height=" + std::to_string(spot.h) + "}\n";
    }
    layout.investigation["items_ext.ini"] = items;
    layout.text["layouts.list"] = layouts;
    layout.text["room.txt"] = texts;
    for (const char* tool :
         {"SCREWDRIVER_INV2", "TWEEZERS", "TEST_KIT", "COTTON_SWAB_INV", "FABRIC_SAMPLE", "PENCIL_MILL", "AWLI", "OTHER"}) {
        std::string object = std::string("inv_") + tool;
        for (char& c : object)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        layout.inventoryItems += std::string("[") + tool + "]\nObject = " + object + "\nIsQuestItem = Inventory\n";
        layout.inventoryLayouts += "@" + object + " {X=0, Y=0, Width=20, Height=20}\n";
    }
    return layout;
}

// The tool helpers over a room driver (written rooms or the staged sample).
template <class Driver>
class ToolDriver : public Driver {
protected:
    // The tool taken from the inventory and dropped on an item; put into the
    // inventory first when it is not there.
    void Use(const std::string& tool, const std::string& target)
    {
        if (!this->Inventory().HasItem(tool))
            this->Inventory().PutItem(tool);
        this->DropOn(tool, target);
    }
    bool Visible(const std::string& item) { return this->Item(item).IsVisible(); }
    // With the held screwdriver: a press on the screw, then the mouse circled
    // counter-clockwise around its centre, 100 pixels out, for two turns and
    // a little more, one frame a step; then the button let go.
    void Unscrew(const std::string& screw)
    {
        const auto [cx, cy] = this->On(screw);
        this->MoveTo(cx, cy);
        this->Step();
        this->Button(true);
        this->Step();
        float angle = 0.1f;
        for (int step = 0; step < 46; ++step) {
            angle += 0.3f;
            this->MoveTo(cx + int(std::lround(100.f * std::cos(angle))), cy - int(std::lround(100.f * std::sin(angle))));
            this->Step();
        }
        this->Button(false);
        this->Step();
    }
    // The item picked as a click picks it, carried to the end of its pick.
    void Pick(const std::string& name)
    {
        ASSERT_TRUE(this->room->PickItem(&this->Item(name), false, 0.f, 0.f)) << name;
        ASSERT_TRUE(this->RunUntil(CRoomBase::StatePicked, 5.f)) << name;
        this->room->FinishPickItem();
    }
    // The held item back in the inventory, the message closed.
    void PutBack()
    {
        this->room->ReleaseItemOnCursor(false);
        this->CloseMessage();
    }
};

class ToolRoomTest : public ToolDriver<roomtest::WrittenRoomDriver> {
protected:
    void SetUp() override
    {
        WrittenRoomDriver::SetUp();
        if (!Staged())
            GTEST_SKIP() << "needs the staged game (stage_game)";
    }
};

} // namespace tooltest
