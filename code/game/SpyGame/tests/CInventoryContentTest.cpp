// What goes into the inventory and how it comes out: slots and groups, the
// room items' counterparts, removing and breaking, the lines of each failure,
// the inventory-changed flag and the inventory tip trigger.
#include "InventoryTestSupport.h"

using namespace invtest;

namespace {

using CInventoryContent = Fixture;

TEST_F(CInventoryContent, EntityNameFollowsThePersonage)
{
    EXPECT_EQ(inventory.entityName, "Inventory : Mira");
    EXPECT_EQ(inventory.entityKeep, 0);
    // A second Init on the same inventory replaces the personage part of the name, so "Mira" gives
    // way to "Ada" and the prefix "Inventory : " stays.
    inventory.Init("Ada", nullptr, &rooms);
    EXPECT_EQ(inventory.entityName, "Inventory : Ada");
}

// Each case starts from an empty strip, adds its names in order and compares the slots, the log
// and the picked flags. COIN1, A, COIN2 ends as two slots, because COIN2 goes back into the slot
// COIN1 opened instead of taking a third place after A.
TEST_F(CInventoryContent, GroupMembersShareTheGroupSlot)
{
    struct Case {
        const char* name;
        Names added;
        // The slots in strip order. A single item is written as its bare name, a group slot as the
        // group's name, a colon and the parts held, so "COINS:COIN1,COIN2" is one slot.
        Names slots;
        Names lines;
    };
    const Case cases[] = {
        {"singles in order", {"A", "B"}, {"A", "B"}, {}},
        {"the same item twice keeps one slot", {"A", "A"}, {"A"}, {}},
        {"members join the group's slot", {"COIN1", "A", "COIN2"}, {"COINS:COIN1,COIN2", "A"}, {}},
        {"a member twice is one part", {"COIN1", "COIN1"}, {"COINS:COIN1"}, {}},
        {"Include clear: a slot of its own", {"COIN1", "LOOSE"}, {"COINS:COIN1", "LOOSE"}, {}},
        {"a missing group item: the member shows itself",
         {"ORPHAN"},
         {"ORPHAN"},
         {"CSpyItemManager::GetItem(). Cannot find item: NOGROUP",
          "CInvItem::Set(). Error, item 'Inventory:NOGROUP' is not founded!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // Cleared after Restart, so that the lines compared below come from the adding alone.
        log.Clear();
        Add(c.added);
        EXPECT_EQ(Slots(), c.slots);
        EXPECT_EQ(log.Lines(), c.lines);
        for (const std::string& name : c.added)
            EXPECT_TRUE(Inv(name)->IsPicked()) << name;
        // The item a slot shows must be picked too. For a group slot that is the group item, here
        // COINS, which was not added by name but is picked along with its first part.
        for (const CInvItem& slot : inventory.GetSlots())
            EXPECT_TRUE(slot.GetShown()->IsPicked()) << slot.GetShown()->GetName();
    }
}

TEST_F(CInventoryContent, RoomItemsGoInThroughTheirCounterparts)
{
    struct Case {
        const char* name;
        std::string item;
        Names slots;
        Names lines;
        // Whether the room item itself ends up picked. It does when something went into the strip,
        // be it the counterpart or the room item; it stays unpicked when the add is refused, as
        // with LOST and PLAIN.
        bool roomItemPicked;
    };
    const Case cases[] = {
        {"the counterpart", "KEY", {"KEY_INV"}, {}, true},
        {"a counterpart takes the room item's group", "ACOIN", {"COINS:COIN3"}, {}, true},
        {"no counterpart: the room item itself",
         "BARE",
         {"BARE"},
         {"CInventory::AddItem(). Error, item 'Attic:BARE' is not have inventory item!"},
         true},
        {"a missing counterpart",
         "LOST",
         {},
         {"CSpyItemManager::GetItem(). Cannot find item: MISSING",
          "CInventory::AddItem(). Error, item 'Inventory:MISSING' is not founded!"},
         false},
        {"not a quest item", "PLAIN", {}, {"CInventory::AddItem(). Error, item 'Attic:PLAIN' is not quest!"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // The flag belongs to the class and not to one inventory, so it is lowered by hand here;
        // otherwise a case that adds nothing would see the flag raised by the case before it.
        CInventory::Changed() = false;
        log.Clear();
        inventory.AddItem(Attic(c.item));
        EXPECT_EQ(Slots(), c.slots);
        EXPECT_EQ(log.Lines(), c.lines);
        EXPECT_EQ(Attic(c.item)->IsPicked(), c.roomItemPicked);
        // The flag follows the outcome, not the call: a refused add, which leaves the strip empty,
        // must not raise it.
        EXPECT_EQ(CInventory::Changed(), !c.slots.empty());
    }
    // The counterpart carries the group and the Include flag from then on.
    Restart();
    inventory.AddItem(Attic("ACOIN"));
    EXPECT_EQ(Inv("COIN3")->GetInGroupKey().ToString(), "Inventory:COINS");
    EXPECT_TRUE(Inv("COIN3")->GetInclude());
}

TEST_F(CInventoryContent, PutItemTakesAnInventoryItemByText)
{
    EXPECT_EQ(inventory.PutItem("Inventory:A"), Inv("A"));
    EXPECT_EQ(inventory.PutItem("B"), Inv("B"));
    // Only the name counts: the room part of the text is not asked.
    EXPECT_EQ(inventory.PutItem("Attic:C"), Inv("C"));
    EXPECT_TRUE(log.Empty()) << log.Text();
    // A failed lookup answers null and leaves the slots as they were. Two lines are logged, the
    // item manager's first; the inventory's line reads ':NOPE' with nothing before the colon
    // because the text named no room.
    EXPECT_EQ(inventory.PutItem("NOPE"), nullptr);
    EXPECT_EQ(Slots(), (Names{"A", "B", "C"}));
    EXPECT_EQ(log.Lines(), (Names{"CSpyItemManager::GetItem(). Cannot find item: NOPE",
                                  "CInventory::PutItem(). Error, item ':NOPE' is not founded!"}));
}

TEST_F(CInventoryContent, ASlotShowingAnotherItemRefusesANewOne)
{
    // A slot on its own, outside the inventory's strip, so that Set and RemoveByName are tested
    // without AddItem choosing the slot first.
    CInvItem slot(&rooms);
    struct Case {
        const char* name;
        std::string item;
        bool allowNew, accepted;
        Names lines;
    };
    // The order of the cases matters: they share one slot with no restart between them. The first
    // fills it with A, and the later ones are tried against that A. Without allow new another item
    // is refused silently; with it the refusal also logs a warning.
    const Case cases[] = {
        {"an empty slot takes anything", "A", true, true, {}},
        {"its own item again", "A", false, true, {}},
        {"another item without allow new", "B", false, false, {}},
        {"another item",
         "B",
         true,
         false,
         {"CInvItem::Set(). Warrning! 'Inventory:B' item has group 'Inventory:' name. Attempt to add in group "
          "with name 'Inventory:A'."}},
        {"a group member",
         "COIN1",
         true,
         false,
         {"CInvItem::Set(). Warrning! 'Inventory:COIN1' item has group 'Inventory:COINS' name. Attempt to add in "
          "group with name 'Inventory:A'."}},
        {"a group member without allow new", "COIN1", false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        EXPECT_EQ(slot.Set(Inv(c.item), c.allowNew), c.accepted);
        EXPECT_EQ(log.Lines(), c.lines);
    }
    EXPECT_EQ(slot.GetShown(), Inv("A"));
    // A refused item must not be left marked as picked, or it would count as held with no slot
    // showing it.
    EXPECT_FALSE(Inv("B")->IsPicked());
    // Removing by a name the inventory room does not hold.
    log.Clear();
    EXPECT_FALSE(slot.RemoveByName("NOPE"));
    EXPECT_EQ(log.Lines(), (Names{"CSpyItemManager::GetItem(). Cannot find item: NOPE",
                                  "CInventory::AddItem(). Error, item 'NOPE' is not founded!"}));
    EXPECT_TRUE(slot.RemoveByName("A"));
    EXPECT_FALSE(Inv("A")->IsPicked());
}

// An item already held, added again, stays in its own slot and the strip
// brings that slot into view: nothing goes in out of sight (seven slots show).
TEST_F(CInventoryContent, AnItemAlreadyHeldComesBackIntoView)
{
    // Eight items, A to H, with seven places in view: the strip has scrolled by one and shows B to
    // H, so A is the one out of sight.
    Restart(8);
    ASSERT_EQ(inventory.GetScroll(), 1u);
    inventory.AddItem(Inv("A"));
    EXPECT_EQ(Slots(), (Names{"A", "B", "C", "D", "E", "F", "G", "H"}));
    EXPECT_EQ(inventory.GetScroll(), 0u);
    inventory.AddItem(Inv("H"));
    // H is the eighth slot, index 7. From scroll 0 the view ends at index 6, so the strip has to
    // move on by one to show it.
    EXPECT_EQ(inventory.GetScroll(), 1u);
}

TEST_F(CInventoryContent, FindingAndListing)
{
    Add({"A", "COIN1", "COIN2", "B"});
    EXPECT_TRUE(inventory.HasItem("A"));
    EXPECT_TRUE(inventory.HasItem("COIN2"));
    // The group's own name is found as well, though just its members were added: the slot answers
    // for the group item it shows and for its parts.
    EXPECT_TRUE(inventory.HasItem("COINS"));
    EXPECT_FALSE(inventory.HasItem("C"));
    EXPECT_FALSE(inventory.HasItem("KEY")); // a room item's name is not an inventory item's
    EXPECT_EQ(inventory.FindItem("COIN1"), Inv("COIN1"));
    EXPECT_EQ(inventory.FindItem("C"), nullptr);
    // A group slot lists its parts, not the group item.
    std::vector<CSpyItem*> expected{Inv("A"), Inv("COIN1"), Inv("COIN2"), Inv("B")};
    // The order is that of the slots, with a group's parts listed at the group's place: the COINS
    // slot is second, so both coins come before B.
    EXPECT_EQ(inventory.GetItems(), expected);
    EXPECT_TRUE(log.Empty()) << log.Text();
}

TEST_F(CInventoryContent, DelItem)
{
    struct Case {
        const char* name;
        std::string removed;
        bool answered;
        Names slots;
        Names unpicked;
    };
    const Case cases[] = {
        {"a single item drops its slot", "B", true, {"A", "COINS:COIN1,COIN2"}, {"B"}},
        {"a part keeps the slot", "COIN1", true, {"A", "B", "COINS:COIN2"}, {"COIN1"}},
        {"the group item drops the slot and un-picks every part",
         "COINS",
         true,
         {"A", "B"},
         {"COINS", "COIN1", "COIN2"}},
        {"nothing held", "C", false, {"A", "B", "COINS:COIN1,COIN2"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // Makes three slots: A, B and COINS with two parts. Deleting COIN1 leaves the COINS slot
        // with COIN2, while deleting COINS takes the whole slot away.
        Add({"A", "B", "COIN1", "COIN2"});
        log.Clear();
        // The answer is the item named, also for a group: deleting COINS returns the group item
        // and not one of its parts. A name that is not held gives null and logs nothing.
        EXPECT_EQ(inventory.DelItem(c.removed), c.answered ? Inv(c.removed) : nullptr);
        EXPECT_EQ(Slots(), c.slots);
        for (const std::string& name : c.unpicked)
            EXPECT_FALSE(Inv(name)->IsPicked()) << name;
        EXPECT_TRUE(log.Empty()) << log.Text();
    }
}

// Breaking a group drops its slot and adds the parts anew at the end. From A, COINS, B the strip
// becomes A, B, COIN1, COIN2, so the parts do not keep the group's old place. Naming a part is an
// error that still takes that part out.
TEST_F(CInventoryContent, BreakItem)
{
    struct Case {
        const char* name;
        std::string broken;
        Names slots;
        Names lines;
    };
    const Case cases[] = {
        {"the group's parts each get a slot at the end",
         "COINS",
         {"A", "B", "COIN1", "COIN2"},
         {}},
        {"a part: taken out, and the line",
         "COIN1",
         {"A", "COINS:COIN2", "B"},
         {"CInventory::BreakItem(). Error, item 'COIN1' is not group!"}},
        {"a single slot is passed over", "A", {"A", "COINS:COIN1,COIN2", "B"}, {}},
        {"nothing held", "C", {"A", "COINS:COIN1,COIN2", "B"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Add({"A", "COIN1", "COIN2", "B"});
        log.Clear();
        inventory.BreakItem(c.broken);
        EXPECT_EQ(Slots(), c.slots);
        EXPECT_EQ(log.Lines(), c.lines);
    }
    // After the break the parts are single items: a member with Include clear.
    inventory.BreakItem("COINS");
    // The group was whole before this break, since the last case named C, which is not held, and
    // so changed nothing.
    EXPECT_FALSE(Inv("COIN1")->GetInclude());
}

TEST_F(CInventoryContent, BrokenPartsStaySingleWhenAddedAgain)
{
    Add({"COIN1", "COIN2"});
    inventory.BreakItem("COINS");
    ASSERT_EQ(Slots(), (Names{"COIN1", "COIN2"}));
    EXPECT_TRUE(Inv("COIN1")->IsPicked());
    // The group item loses its picked flag with its slot, while the parts, now in slots of their
    // own, keep theirs.
    EXPECT_FALSE(Inv("COINS")->IsPicked());
    inventory.DelItem("COIN1");
    Add({"COIN1"});
    // COIN1 comes back as a single slot after COIN2. Were it still a member to be included, it
    // would have opened a COINS slot instead.
    EXPECT_EQ(Slots(), (Names{"COIN2", "COIN1"}));
}

TEST_F(CInventoryContent, TheThirdItemRaisesTheInventoryTip)
{
    struct Case {
        const char* name;
        Names added;
        bool trigger;
        // The anchor's x is worked out from the number of slots at the third add, not from the
        // items: three slots give 3 * 80 + 240 = 480, two give 400, one gives 320.
        CInventory::Point anchor;
    };
    const Case cases[] = {
        {"two items", {"A", "B"}, false, {-1, -1}},
        {"the third item, three slots", {"A", "B", "C"}, true, {3 * 80 + 240, 695}},
        {"the third item in one group slot", {"COIN1", "COIN2", "A"}, true, {2 * 80 + 240, 695}},
        {"the same item three times counts three", {"A", "A", "A"}, true, {1 * 80 + 240, 695}},
        {"later items leave the anchor", {"A", "B", "C", "D", "E"}, true, {3 * 80 + 240, 695}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // Trigger and anchor live outside the inventory, so both are reset by hand for each case.
        // With the trigger left raised, the next case would not count its items at all.
        g_profile.inventoryTrigger = false;
        CInventory::TipAnchor() = {};
        // The trigger goes up at the third add, and repeats count. Five items still expect x 480
        // and not 5 * 80 + 240 = 640, since the anchor is set once.
        Add(c.added);
        EXPECT_EQ(g_profile.inventoryTrigger, c.trigger);
        EXPECT_EQ(CInventory::TipAnchor().x, c.anchor.x);
        EXPECT_EQ(CInventory::TipAnchor().y, c.anchor.y);
    }
    // A trigger raised already stops the counting.
    inventory.Clear();
    // Clear sets the count back to zero but leaves the trigger raised by the last case, which is
    // why adding F below does not count.
    EXPECT_EQ(inventory.GetAddedCount(), 0);
    Add({"F"});
    EXPECT_EQ(inventory.GetAddedCount(), 0);
}

} // namespace
