// A thing held on the pointer in any room of the sample investigation goes
// back where it was taken with a right click, and with Escape: a player is
// never left holding it. Each case takes it as a player does, carries it
// away, puts it back both ways and takes it again in between.
#include "game/SpyGame/CInventory.h"
#include "game/SpyGame/Rooms/MiniGames/CDNATest.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/testing/DemoClassRooms.h"

#include "platform/input/Inject.h"
#include "platform/input/KeyTable.h"

#include <functional>
#include <string>

using namespace roomtest;

namespace {

class RightClickPutsBack : public DemoClassRoomDriver {
protected:
    // The right button, or Escape, pressed and let go.
    void AskPutBack(bool escape)
    {
        if (escape)
            plat::input::inject::KeyDown(plat::input::key::Escape);
        else
            plat::input::inject::MouseButton(1, true);
        Step();
        if (escape)
            plat::input::inject::KeyUp(plat::input::key::Escape);
        else
            plat::input::inject::MouseButton(1, false);
        Step();
    }
    // The middle of the first slide on the bench.
    std::pair<int, int> FirstSlide()
    {
        auto& bench = dynamic_cast<CDNATest&>(*room);
        return On(bench.GetSlots().front().card->GetName());
    }
};

TEST_F(RightClickPutsBack, ACarriedThingOfEveryRoomGoesBackWhereItWasTaken)
{
    struct Case {
        const char* room;
        std::function<void()> before;                // after the entry
        std::function<std::pair<int, int>()> where; // the point the thing is taken at
        bool drag = false;                          // taken by a press held down
    };
    const auto on = [this](const char* item) { return [this, item] { return On(item); }; };
    const Case cases[] = {
        {"SawMillInteriorCE", [] {}, on("HOSE_CONNECT")},
        {"TownSquare", [] {}, on("TABLE")},
        {"Bones", [] {},
         [this] {
             const aVec2 at = Item("BONE2").GetPosition();
             return std::pair{int(at.x) + Item("BONE2").GetWidth() / 2, int(at.y) + 34};
         }},
        {"LaptopRestore", [] {}, on("#M_LKEY_1")},
        {"LabelIdentification", [] {}, [] { return std::pair{190, 420}; }},
        {"ForensicLab",
         [this] {
             for (const char* flag : {"BLOOD_EXAM", "PREPARE_BLOOD"})
                 Item(flag).SetVisible(true);
         },
         on("PIPETKA_TABLE")},
        {"DnaBench", [] {}, [this] { return FirstSlide(); }, true},
    };
    for (const Case& c : cases) {
        Enter(c.room);
        Step();
        CloseMessage();
        c.before();
        for (const bool escape : {false, true}) {
            SCOPED_TRACE(std::string(c.room) + (escape ? " Escape" : " right click"));
            const auto [x, y] = c.where();
            At(x, y);
            CSpyItem* taken = room->GetFocusedItem();
            ASSERT_NE(taken, nullptr);
            const aVec2 rest = taken->GetPosition();
            if (c.drag)
                Press(x, y);
            else
                ClickAt(x, y);
            CSpyItem* carried = room->GetItemOnCursor();
            ASSERT_NE(carried, nullptr);
            At(600, 150);
            At(620, 160);
            AskPutBack(escape);
            if (c.drag)
                Release();
            EXPECT_EQ(room->GetItemOnCursor(), nullptr);
            EXPECT_TRUE(taken->IsVisible()) << taken->GetName();
            EXPECT_EQ(taken->GetPosition(), rest) << taken->GetName();
            if (carried != taken) {
                EXPECT_FALSE(carried->IsVisible()) << carried->GetName();
            }
            CloseMessage();
        }
    }
}

// Things from the inventory go back into it the same way, here at the graves.
TEST_F(RightClickPutsBack, AnInventoryItemGoesBackIntoTheInventory)
{
    for (const char* tool : {"RICE_PAPER", "MASKING_TAPE", "CHARCOAL_PENCIL"})
        ASSERT_NE(Inventory().PutItem(tool), nullptr) << tool;
    Enter("Graves");
    CloseMessage();
    for (const bool escape : {false, true})
        for (const char* tool : {"RICE_PAPER", "MASKING_TAPE", "CHARCOAL_PENCIL"}) {
            SCOPED_TRACE(std::string(tool) + (escape ? " Escape" : " right click"));
            ASSERT_NE(Hold(tool), nullptr);
            At(500, 300);
            AskPutBack(escape);
            EXPECT_EQ(room->GetItemOnCursor(), nullptr);
            EXPECT_EQ(Inventory().GetTakenSlot(), -1);
            EXPECT_TRUE(Inventory().HasItem(tool));
        }
}

} // namespace
