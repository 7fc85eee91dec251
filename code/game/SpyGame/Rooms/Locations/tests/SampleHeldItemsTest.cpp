// Items on the pointer in the sample investigation: what a room carries and
// what the player takes from the inventory strip is drawn centred on the
// pointer, where the click lands; the icons left in the strip sit inside
// their slots while items are taken, exchanged for others and put back.
#include "game/SpyGame/CInventory.h"
#include "game/SpyGame/dialogs/CDialogSpyGamePanel.h"
#include "game/SpyGame/testing/RoomDriver.h"
#include "game/shell/Profile.h"

#include <algorithm>
#include <vector>

using namespace roomtest;

namespace {

class SampleHeldItems : public DemoRoomDriver {
protected:
    struct Box {
        int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
        bool Empty() const { return right < left; }
    };
    // The frame's pixels in a window around a point.
    std::vector<uint32_t> Window(int cx, int cy)
    {
        std::vector<uint32_t> pixels;
        for (int y = cy - ReachY; y < cy + ReachY; ++y)
            for (int x = cx - ReachX; x < cx + ReachX; ++x)
                pixels.push_back(Pixel(x, y));
        return pixels;
    }
    // Where two windows around the same point differ.
    static Box Changed(const std::vector<uint32_t>& before, const std::vector<uint32_t>& after, int cx, int cy)
    {
        Box box;
        for (int i = 0; i < int(before.size()); ++i) {
            if (before[size_t(i)] == after[size_t(i)])
                continue;
            const int x = cx - ReachX + i % (2 * ReachX), y = cy - ReachY + i / (2 * ReachX);
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
        }
        return box;
    }
    // The middle of what changed lies on the point.
    static void ExpectCentredOn(const Box& box, int x, int y)
    {
        ASSERT_FALSE(box.Empty()) << "nothing drawn";
        EXPECT_NEAR((box.left + box.right) / 2, x, 2) << box.left << ".." << box.right;
        EXPECT_NEAR((box.top + box.bottom) / 2, y, 2) << box.top << ".." << box.bottom;
    }
    // The strip slid open under the mouse.
    void OpenStrip()
    {
        dialogs->panel.inventory = &Inventory();
        MoveTo(512, 740);
        dialogs->panel.ShowInventoryPanel();
        for (int i = 0; i < 100 && dialogs->panel.inventorySlide.state != CDialogSpyGamePanel::Open; ++i)
            Step();
        ASSERT_EQ(dialogs->panel.inventorySlide.state, CDialogSpyGamePanel::Open);
    }
    // Every icon shown in the strip lies inside its slot's picture area.
    void ExpectIconsInTheirSlots()
    {
        const aRect& area = Inventory().GetArea();
        const auto& slots = Inventory().GetSlots();
        for (int i = 0; i < int(slots.size()) && i < Inventory().GetSlotsPerPage(); ++i) {
            const CSpyItem* shown = slots[size_t(i)].GetShown();
            if (!shown || Inventory().GetTakenSlot() == i)
                continue;
            const int slotX = Inventory().GetFirstSlotX() + 92 * i;
            const aVec2 at = shown->GetPosition();
            EXPECT_GE(int(at.x), slotX) << shown->GetName();
            EXPECT_LE(int(at.x) + shown->GetWidth(), slotX + 80) << shown->GetName();
            EXPECT_GE(int(at.y), int(area.y)) << shown->GetName();
            EXPECT_LE(int(at.y) + shown->GetHeight(), int(area.y) + int(area.height)) << shown->GetName();
        }
    }
    static constexpr int ReachX = 120, ReachY = 45;
};

// The things rooms put on the pointer themselves, each over an empty spot of its room.
TEST_F(SampleHeldItems, ACarriedRoomItemIsDrawnCentredOnThePointer)
{
    struct Case {
        const char* room;
        const char* item;
        int x, y;
    };
    const Case cases[] = {{"ForensicLab", "PIPETKA_BLOOD", 512, 200}, {"ForensicLab", "SLIDE_WITH_BLOOD", 512, 200},
                          {"ForensicLab", "SLIP", 512, 200},          {"ForensicLab", "FIBER", 512, 200},
                          {"ForensicLab", "LABELA", 512, 200},        {"SawMillInteriorCE", "NAKONECHNIK", 512, 200},
                          {"TownSquare", "TABLE_OVER_INDENTS", 512, 200},
                          {"TownSquare", "BOUQUET1_ON_CURSOR", 512, 200},
                          {"TownSquare", "GHOSTED_HOSE", 512, 200},   {"Loom", "SHUTTLE0", 512, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.room) + ":" + c.item);
        Enter(c.room);
        CloseMessage();
        At(c.x, c.y);
        const std::vector<uint32_t> empty = Window(c.x, c.y);
        CSpyItem& item = Item(c.item);
        room->SetItemOnCursor(&item, nullptr, nullptr, false);
        At(c.x, c.y);
        ExpectCentredOn(Changed(empty, Window(c.x, c.y), c.x, c.y), c.x, c.y);
        room->SetItemOnCursor(nullptr, nullptr, nullptr, false);
    }
}

// An inventory item taken from the strip follows the pointer by its middle,
// over the room and over the strip; put back, every icon sits in its slot.
TEST_F(SampleHeldItems, AnInventoryItemIsHeldByItsMiddleAndGoesBackIntoItsSlot)
{
    Enter("StorageRobot");
    CloseMessage();
    for (const char* name : {"CHAIN", "GEAR", "RUBBER_BAND"})
        ASSERT_NE(Inventory().PutItem(name), nullptr) << name;
    OpenStrip();
    ExpectIconsInTheirSlots();
    for (const auto& [x, y] : {std::pair{600, 450}, std::pair{720, 722}}) {
        SCOPED_TRACE(y);
        At(x, y);
        const std::vector<uint32_t> empty = Window(x, y);
        ASSERT_NE(Hold("CHAIN"), nullptr);
        At(x, y);
        ExpectCentredOn(Changed(empty, Window(x, y), x, y), x, y);
        ExpectIconsInTheirSlots();
        // Dropped on the band's slot the chain is back in its own and the
        // band is held; dropped on its own slot, the band stays there.
        const int32_t chainSlot = Inventory().GetTakenSlot();
        CSpyItem* band = Inventory().FindItem("RUBBER_BAND");
        const int32_t bandSlot = Inventory().SlotOf("RUBBER_BAND");
        const aVec2 on = band->GetPosition();
        EXPECT_EQ(Inventory().DropItem(int(on.x) + 10, int(on.y) + 10, room->GetItemOnCursor()), band);
        room->SetItemOnCursor(band, nullptr, nullptr, true);
        Step();
        ExpectIconsInTheirSlots();
        EXPECT_EQ(Inventory().SlotOf("CHAIN"), chainSlot);
        EXPECT_EQ(Inventory().DropItem(int(on.x) + 10, int(on.y) + 10, band), nullptr);
        room->ReleaseItemOnCursor(false);
        Step();
        ExpectIconsInTheirSlots();
        EXPECT_EQ(Inventory().SlotOf("RUBBER_BAND"), bandSlot);
        EXPECT_EQ(Inventory().SlotOf("CHAIN"), chainSlot);
    }
}

// A press with an inventory item held on a close-up it is not for opens the
// close-up as a door does: the item goes back to its slot as the room is left.
TEST_F(SampleHeldItems, AnItemHeldOnACloseUpOpensItAndGoesBackToTheStrip)
{
    const struct {
        const char* room;
        const char* closeUp;
        const char* target;
    } cases[] = {{"Study", "Vase", "Vase"}, {"Hall", "StorageDoor", "StorageRoomLock"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.closeUp);
        Enter(c.room);
        CloseMessage();
        if (!Inventory().HasItem("CHAIN")) {
            ASSERT_NE(Inventory().PutItem("CHAIN"), nullptr);
        }
        ASSERT_NE(Hold("CHAIN"), nullptr);
        EXPECT_TRUE(g_profile.heldItemTrigger) << "the tip on how it goes back is due";
        EXPECT_EQ(ClickOn(c.closeUp), CRoomBase::StateZoomRoom);
        EXPECT_EQ(room->GetZoomRoomTarget(), c.target);
        EXPECT_EQ(room->GetItemOnCursor(), nullptr);
        EXPECT_TRUE(Inventory().HasItem("CHAIN"));
        EXPECT_EQ(Inventory().GetTakenItem(), nullptr);
    }
}

// A hot spot the data gives lies on the item's picture, so the pointer is
// always on what it carries.
TEST_F(SampleHeldItems, EveryHotSpotLiesOnItsItemsPicture)
{
    for (const auto& [name, each] : rooms->GetRooms())
        for (const CSpyItem* item : each->GetItemManager()->GetItems()) {
            const aVec2 spot = item->GetCursorHotSpot();
            if (spot.x == 0.f && spot.y == 0.f)
                continue;
            EXPECT_TRUE(spot.x >= 0.f && spot.y >= 0.f && spot.x < float(item->GetWidth()) &&
                        spot.y < float(item->GetHeight()))
                << name << ":" << item->GetName() << " " << spot.x << ", " << spot.y;
        }
}

} // namespace
