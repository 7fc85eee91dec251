// Where the slots sit and what the mouse does with them: the slot geometry,
// scrolling, the place of the next slot, taking an item to the cursor,
// dropping it back and the marks of rejected drops.
#include "InventoryTestSupport.h"

#include "platform/input/Inject.h"
#include "umbr/kernel/aInputServer.h"

#include <functional>
#include <set>

using namespace invtest;

namespace {

using CInventoryLayout = Fixture;

// Area (100, 650, 700 x 100): seven slots, the first at x 134; a slot's
// picture area is x 134 + 92 i .. + 80.
constexpr int SlotX(int i) { return 134 + 92 * i; }
constexpr int Y = 700;

TEST_F(CInventoryLayout, SlotsPerPageAndFirstSlotComeFromTheAreaWidth)
{
    struct Case {
        int width, perPage, firstOffset;
    };
    const Case cases[] = {{700, 7, 34}, {644, 7, 6}, {88, 1, 4}, {80, 0, 46}, {1016, 11, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        CInventory other(mira);
        other.SetRect(aRect(20, 600, c.width, 90));
        other.Init("Mira", nullptr, &rooms);
        EXPECT_EQ(other.GetSlotsPerPage(), c.perPage);
        EXPECT_EQ(other.GetFirstSlotX(), 20 + c.firstOffset);
    }
    // A later rectangle moves the strip; the page keeps its slots.
    inventory.SetRect(aRect(100, 600, 300, 100));
    EXPECT_EQ(inventory.GetSlotsPerPage(), 7);
    EXPECT_EQ(inventory.GetFirstSlotX(), 134);
}

TEST_F(CInventoryLayout, AddingScrollsSoThatTheLastSlotShows)
{
    struct Case {
        int items;
        uint32_t scroll;
        int32_t first, end;
    };
    const Case cases[] = {{3, 0, 0, 3}, {7, 0, 0, 7}, {8, 1, 1, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        Restart(c.items);
        EXPECT_EQ(inventory.GetScroll(), c.scroll);
        EXPECT_EQ(inventory.GetFirstVisible(), c.first);
        EXPECT_EQ(inventory.GetEndVisible(), c.end);
    }
    inventory.ResetScroll();
    EXPECT_EQ(inventory.GetScroll(), 0u);
    EXPECT_EQ(inventory.GetEndVisible(), 7);
    // The layout keeps one free place after the last slot in view.
    inventory.DelItem("A");
    inventory.GetNextSlotPos();
    EXPECT_EQ(inventory.GetScroll(), 1u);
    inventory.DelItem("B");
    EXPECT_EQ(inventory.GetScroll(), 0u);
}

// An item that leaves the strip does not move it: the slots in view stay
// where they were and the next one slides into the place that emptied, the
// way a part used from the strip leaves the player's pointer on the next.
TEST_F(CInventoryLayout, AnItemLeavingKeepsTheStripInPlace)
{
    struct Case {
        const char* what;
        std::function<void()> leave;
        uint32_t scroll;
        Names shown; // the slots in view, from the first place on
    };
    const auto used = [this](int place) {
        return [this, place] {
            ASSERT_NE(inventory.TakeFromSlot(SlotX(place) + 10, Y), nullptr);
            inventory.ReleaseCursorItem(true);
        };
    };
    const auto deleted = [this](std::vector<const char*> names) {
        return [this, names] {
            for (const char* name : names)
                inventory.DelItem(name);
        };
    };
    // Eight items, the free place after the last in view: C..H shown.
    const Case cases[] = {
        {"used up from its slot", used(2), 2, {"C", "D", "F", "G", "H"}},
        {"the first in view used up", used(0), 2, {"D", "E", "F", "G", "H"}},
        {"the last in view used up", used(5), 2, {"C", "D", "E", "F", "G"}},
        {"taken away by name", deleted({"E"}), 2, {"C", "D", "F", "G", "H"}},
        {"two taken away", deleted({"E", "F"}), 2, {"C", "D", "G", "H"}},
        {"one before the view taken away", deleted({"A"}), 1, {"C", "D", "E", "F", "G", "H"}},
        {"every one in view taken away", deleted({"C", "D", "E", "F", "G", "H"}), 0, {"A", "B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart(8);
        inventory.GetNextSlotPos();
        ASSERT_EQ(inventory.GetScroll(), 2u);
        c.leave();
        EXPECT_EQ(inventory.GetScroll(), c.scroll);
        Names shown;
        for (int32_t i = inventory.GetFirstVisible(); i < inventory.GetEndVisible(); ++i)
            shown.push_back(inventory.GetSlots()[size_t(i)].GetShown()->GetName());
        EXPECT_EQ(shown, c.shown);
        for (size_t place = 0; place < c.shown.size(); ++place)
            EXPECT_EQ(Inv(c.shown[place])->GetPosition().x, SlotX(int(place)) + 10) << c.shown[place];
    }
}

// A strip under the pointer keeps its scroll, so that the item there stays
// the one a press takes; an item picked meanwhile flies to the strip's far end.
TEST_F(CInventoryLayout, TheStripUnderThePointerKeepsItsScroll)
{
    app->SetInputServer(std::make_unique<aInputServer>());
    const auto pointAt = [](int x, int y) {
        plat::input::inject::MouseMove(x, y);
        aInputServer::Get()->Update();
    };
    const struct {
        const char* what;
        int y; // of the pointer, at the first slot's x
        float flyTo;
        uint32_t scroll;
        const char* under;
    } cases[] = {{"over the strip", Y, SlotX(7) + 40, 0, "A"}, {"above it", 600, SlotX(6) + 40, 1, "B"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pointAt(0, 0);
        Restart(7);
        pointAt(SlotX(0) + 10, c.y);
        EXPECT_EQ(inventory.GetNextSlotPos().x, c.flyTo);
        Add({"H"});
        EXPECT_EQ(inventory.GetScroll(), c.scroll);
        EXPECT_EQ(inventory.TakeFromSlot(SlotX(0) + 10, Y), Inv(c.under));
        inventory.ReleaseCursorItem(false);
    }
}

TEST_F(CInventoryLayout, PicturesAreCentredInTheirSlots)
{
    Add({"A", "WIDE", "COIN1", "B"});
    struct Case {
        const char* item;
        int x, y;
    };
    const Case cases[] = {
        {"A", SlotX(0) + 10, 650 + 30},     // 60 x 40
        {"WIDE", SlotX(1) - 10, 650 + 25},  // 100 x 50 starts left of its slot
        {"COINS", SlotX(2) + 5, 650 + 30},  // the group picture, 70 x 40
        {"B", SlotX(3) + 10, 650 + 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(Inv(c.item)->GetPosition().x, c.x);
        EXPECT_EQ(Inv(c.item)->GetPosition().y, c.y);
    }
    // The strip moves: the pictures follow.
    inventory.SetRect(aRect(100, 600, 700, 100));
    EXPECT_EQ(Inv("A")->GetPosition().y, 630);
}

TEST_F(CInventoryLayout, NextSlotPosIsTheFreePlaceAfterTheLastSlot)
{
    struct Case {
        int items;
        float x;
        uint32_t scroll;
    };
    const Case cases[] = {{0, SlotX(0) + 40, 0}, {3, SlotX(3) + 40, 0}, {6, SlotX(6) + 40, 0},
                          {7, SlotX(6) + 40, 1}, {8, SlotX(6) + 40, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        Restart(c.items);
        const aVec2 at = inventory.GetNextSlotPos();
        EXPECT_EQ(at.x, c.x);
        EXPECT_EQ(at.y, 700.f);
        EXPECT_EQ(inventory.GetScroll(), c.scroll);
    }
}

TEST_F(CInventoryLayout, TakeFromSlot)
{
    for (int i = 0; i < 8; ++i)
        Add({Letters[i]}); // scroll 1: B..H in view
    struct Case {
        const char* name;
        int x, y;
        const char* item;
        int32_t slot;
    };
    const Case cases[] = {
        {"outside the area", SlotX(0) + 20, 640, nullptr, -1},
        {"on a picture", SlotX(0) + 20, Y, "B", 1},
        {"its right edge is outside", SlotX(0) + 70, Y, nullptr, -1},
        {"the last slot in view", SlotX(6) + 10, 650, "H", 7},
        {"between pictures", SlotX(1) - 5, Y, nullptr, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSpyItem* taken = inventory.TakeFromSlot(c.x, c.y);
        EXPECT_EQ(taken, c.item ? Inv(c.item) : nullptr);
        EXPECT_EQ(inventory.GetTakenSlot(), c.slot);
        EXPECT_EQ(inventory.GetTakenItem(), taken);
        inventory.ReleaseCursorItem(false);
    }
    EXPECT_EQ(inventory.GetSlots().size(), 8u);
}

TEST_F(CInventoryLayout, TakingFromAGroupSlotHandsOutOnePartAtRandom)
{
    Add({"COIN1", "COIN2"});
    std::set<CSpyItem*> handed;
    for (unsigned seed = 1; seed <= 8; ++seed) {
        a_srand(seed);
        CSpyItem* part = inventory.TakeFromSlot(SlotX(0) + 20, Y);
        EXPECT_TRUE(part == Inv("COIN1") || part == Inv("COIN2"));
        handed.insert(part);
        inventory.ReleaseCursorItem(false);
    }
    EXPECT_EQ(handed.size(), 2u);
    // Used up, the part alone leaves; the slot stays under its group.
    a_srand(1);
    CSpyItem* part = inventory.TakeFromSlot(SlotX(0) + 20, Y);
    inventory.ReleaseCursorItem(true);
    EXPECT_EQ(Slots(), (Names{part == Inv("COIN1") ? "COINS:COIN2" : "COINS:COIN1"}));
    EXPECT_FALSE(part->IsPicked());
    EXPECT_EQ(inventory.GetTakenSlot(), -1);
}

TEST_F(CInventoryLayout, ReleaseCursorItem)
{
    Add({"A", "B"});
    inventory.TakeFromSlot(SlotX(0) + 20, Y);
    inventory.ReleaseCursorItem(false);
    EXPECT_EQ(Slots(), (Names{"A", "B"}));
    inventory.TakeFromSlot(SlotX(0) + 20, Y);
    inventory.ReleaseCursorItem(true);
    EXPECT_EQ(Slots(), (Names{"B"}));
    EXPECT_FALSE(Inv("A")->IsPicked());
    EXPECT_EQ(inventory.GetTakenItem(), nullptr);
    EXPECT_EQ(Inv("B")->GetPosition().x, SlotX(0) + 10);
}

TEST_F(CInventoryLayout, DropItem)
{
    struct Case {
        const char* name;
        std::function<void(CInventory&)> before;
        int x, y;
        const char* dropped; // a key text, or none for the item held
        const char* answer;
        Names slots;
        int32_t takenSlot;
        std::vector<float> markX;
    };
    auto take = [](int slot) { return [slot](CInventory& inv) { inv.TakeFromSlot(SlotX(slot) + 20, Y); }; };
    auto none = [](CInventory&) {};
    const char* held = nullptr;
    const Case cases[] = {
        {"back on its own slot", take(0), SlotX(0) + 50, Y, held, nullptr, {"A", "B", "COINS:COIN1"}, -1, {}},
        {"on another single slot: that one taken, both keep their slots", take(0), SlotX(1), Y, held, "B",
         {"A", "B", "COINS:COIN1"}, 1, {}},
        {"on a group slot: a mark", take(0), SlotX(2), Y, held, "A", {"A", "B", "COINS:COIN1"}, 0, {SlotX(2)}},
        {"from a group slot: a mark", take(2), SlotX(0), Y, held, "COIN1", {"A", "B", "COINS:COIN1"}, 2, {SlotX(0)}},
        {"past the last slot: appended", none, 795, Y, "Inventory:C", nullptr, {"A", "B", "COINS:COIN1", "C"}, -1, {}},
        {"its own item past the last slot stays", take(1), 600, Y, held, nullptr, {"A", "B", "COINS:COIN1"}, -1, {}},
        {"on a slot with nothing taken", none, SlotX(1), Y, "Inventory:C", nullptr, {"A", "B", "COINS:COIN1"}, -1, {}},
        {"not an inventory item: a mark",
         none,
         102,
         Y,
         "Attic:PLAIN",
         nullptr,
         {"A", "B", "COINS:COIN1"},
         -1,
         {SlotX(0)}},
        {"outside the area", take(0), SlotX(1), 760, held, nullptr, {"A", "B", "COINS:COIN1"}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Add({"A", "B", "COIN1"});
        c.before(inventory);
        CSpyItem* dropped = c.dropped ? rooms.GetItemByFullName(c.dropped) : inventory.GetTakenItem();
        CSpyItem* answer = inventory.DropItem(c.x, c.y, dropped);
        EXPECT_EQ(answer, c.answer ? Inv(c.answer) : nullptr);
        EXPECT_EQ(Slots(), c.slots);
        EXPECT_EQ(inventory.GetTakenSlot(), c.takenSlot);
        std::vector<float> marks;
        for (const CInventory::Mark& mark : inventory.GetMarks()) {
            marks.push_back(mark.x);
            EXPECT_EQ(mark.y, 650.f);
            EXPECT_EQ(mark.life, 1.f);
        }
        EXPECT_EQ(marks, c.markX);
    }
}

TEST_F(CInventoryLayout, MarksAgeOutInHalfASecond)
{
    inventory.DropItem(SlotX(3), Y, Attic("PLAIN"));
    inventory.DropItem(SlotX(4), Y, Attic("PLAIN"));
    ASSERT_EQ(inventory.GetMarks().size(), 2u);
    inventory.Update(0.25f);
    EXPECT_EQ(inventory.GetMarks().front().life, 0.5f);
    inventory.DropItem(SlotX(5), Y, Attic("PLAIN"));
    inventory.Update(0.25f);
    ASSERT_EQ(inventory.GetMarks().size(), 1u);
    EXPECT_EQ(inventory.GetMarks().front().x, SlotX(5));
    inventory.Clear();
    EXPECT_TRUE(inventory.GetMarks().empty());
}

} // namespace
