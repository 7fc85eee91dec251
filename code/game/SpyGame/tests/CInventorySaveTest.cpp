// The inventory's save block: a round trip through the personage's named
// block, what a load repairs, and damaged counts.
#include "InventoryTestSupport.h"

#include "game/SpyGame/items/objects/ItemKey.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/kernel/testing/aSerializeTestUtil.h"

#include <optional>

using namespace invtest;
using aSerialize::aSerializeUnit;
using testkit::serialize::ThrownCode;

namespace {

using CInventorySave = Fixture;

// One slot of a block written by hand: item key texts ("" for none), and a
// part count that may differ from the parts written.
struct SlotBlock {
    std::string shown;
    Names parts;
    // When unset, WriteBlock writes the true number of parts. A set value goes into the block as
    // it stands, so the count can promise more keys than follow it.
    std::optional<uint32_t> partCount = std::nullopt;
};

void WriteKey(aSerializeUnit& unit, const std::string& text)
{
    ItemKey key = text.empty() ? ItemKey() : ItemKey(text);
    aSerialize::SerializeChild(unit, key);
}

// The inventory's fields as a block in load mode, over the area (100, 650, 700 x 100).
void WriteBlock(aSerializeUnit& unit, uint32_t slotCount, const std::vector<SlotBlock>& slots, uint32_t scroll,
                int32_t takenSlot, const std::string& takenItem)
{
    using aSerialize::SerializeValue;
    // The block is built in the order the load reads it: slot count, slots, scroll, taken slot,
    // taken item, tooltip flag, area. Moving a line here shifts each later field.
    unit.BeginSave(true);
    SerializeValue(unit, slotCount);
    for (const SlotBlock& slot : slots) {
        // Each slot is a child of its own, opened with a one-byte version of 0 before its keys.
        auto child = unit.BeginChild("", 0);
        uint8_t version = 0;
        child->SerializeRaw(&version, 1);
        WriteKey(*child, slot.shown);
        uint32_t parts = slot.partCount.value_or(static_cast<uint32_t>(slot.parts.size()));
        SerializeValue(*child, parts);
        for (const std::string& part : slot.parts)
            WriteKey(*child, part);
        child->End();
    }
    SerializeValue(unit, scroll);
    SerializeValue(unit, takenSlot);
    WriteKey(unit, takenItem);
    bool tooltip = true;
    SerializeValue(unit, tooltip);
    int16_t x = 100, y = 650;
    uint16_t w = 700, h = 100;
    // One size of 2 serves the whole loop because the four variables are 16 bits wide. A wider one
    // added here would be written only in part.
    for (void* field : {static_cast<void*>(&x), static_cast<void*>(&y), static_cast<void*>(&w), static_cast<void*>(&h)})
        unit.SerializeRaw(field, 2);
    unit.End();
    // The unit is left in load mode, so the caller goes straight to Serialize and then closes it
    // with End, or with Abort after a throw.
    unit.BeginLoad();
}

TEST_F(CInventorySave, RoundTripWithAGroupSlotAndAnItemOnTheCursor)
{
    Add({"A", "COIN1", "COIN2", "B", "C"});
    // The x comes to 134 + 184 + 20 = 338 and lands on slot 2. The two coins share slot 1 as a
    // group, so B is the third slot although it is the fourth item added.
    ASSERT_EQ(inventory.TakeFromSlot(134 + 2 * 92 + 20, 700), Inv("B"));
    aSerializeUnit unit;
    unit.BeginSave(true);
    aSerialize::SerializeEntity(unit, inventory);
    unit.End();
    // The block is named after the personage, which is why the inventory loaded below also belongs
    // to a Mira.
    EXPECT_TRUE(unit.HasChild("Inventory : Mira"));

    CPersonage other("Mira");
    CInventory loaded(other);
    // The y of 600 differs on purpose from the 650 expected after the load, so the area check can
    // pass only if the area came from the block.
    loaded.SetRect(aRect(100, 600, 700, 100));
    loaded.Init("Mira", nullptr, &rooms);
    log.Clear();
    unit.BeginLoad();
    aSerialize::SerializeEntity(unit, loaded);
    unit.End();
    EXPECT_EQ(SlotsOf(loaded), (Names{"A", "COINS:COIN1,COIN2", "B", "C"}));
    EXPECT_EQ(loaded.GetTakenSlot(), 2);
    EXPECT_EQ(loaded.GetTakenItem(), Inv("B"));
    EXPECT_EQ(loaded.GetArea(), aRect(100, 650, 700, 100));
    EXPECT_EQ(loaded.GetScroll(), 0u);
    EXPECT_EQ(loaded.GetEndVisible(), 4);
    EXPECT_TRUE(log.Empty()) << log.Text();
    // The taken item goes back to its slot on release, and a drop on its slot still cancels.
    EXPECT_EQ(loaded.DropItem(134 + 2 * 92 + 20, 700, Inv("B")), nullptr);
    EXPECT_EQ(loaded.GetTakenSlot(), -1);
}

TEST_F(CInventorySave, LoadRepairsWhatDoesNotFit)
{
    struct Case {
        const char* name;
        std::vector<SlotBlock> slots;
        uint32_t scroll;
        int32_t takenSlot;
        Names expected;
        uint32_t scrollAfter;
        int32_t takenAfter;
    };
    // Bad values fall back to a neutral one instead of failing the load. With one slot, a scroll
    // of 1 is not below the count and becomes 0. Taken slots 1 and -7 both become -1, while 0 is a
    // real slot and stays. Of the four parts only COIN1 survives, and its group keeps its slot.
    const Case cases[] = {
        {"three slots with a scroll of 2: the layout resets it",
         {{"Inventory:A", {}}, {"Inventory:B", {}}, {"Inventory:C", {}}},
         2, -1, {"A", "B", "C"}, 0, -1},
        {"a scroll not below the slot count", {{"Inventory:A", {}}}, 1, -1, {"A"}, 0, -1},
        {"parts that no room holds are left out",
         {{"Inventory:COINS", {"Inventory:COIN1", "Inventory:GONE", "Nowhere:COIN2", ""}}},
         0, 0, {"COINS:COIN1"}, 0, 0},
        {"a taken slot past the slots", {{"Inventory:A", {}}}, 0, 1, {"A"}, 0, -1},
        {"a taken slot below -1", {{"Inventory:A", {}}}, 0, -7, {"A"}, 0, -1},
    };
    // The cases load into the same inventory one after another, so each expected list also shows
    // that a load replaces the earlier slots.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        aSerializeUnit unit;
        WriteBlock(unit, static_cast<uint32_t>(c.slots.size()), c.slots, c.scroll, c.takenSlot, "");
        inventory.Serialize(unit, 0);
        unit.End();
        EXPECT_EQ(Slots(), c.expected);
        EXPECT_EQ(inventory.GetScroll(), c.scrollAfter);
        EXPECT_EQ(inventory.GetTakenSlot(), c.takenAfter);
    }
}

TEST_F(CInventorySave, DamagedCountsRaiseTheArchiveExceptionBeforeAnythingIsMade)
{
    struct Case {
        const char* name;
        uint32_t slotCount;
        std::vector<SlotBlock> slots;
    };
    // In the cases that are one past, the written entries are sound and just the count is wrong:
    // it says 2 where one entry follows.
    const Case cases[] = {
        {"a slot count of 2^31", 0x80000000u, {{"Inventory:A", {}}}},
        {"a slot count one past the slots", 2, {{"Inventory:A", {}}}},
        {"a part count of 2^31", 1, {{"Inventory:COINS", {"Inventory:COIN1"}, 0x80000000u}}},
        {"a part count one past the parts", 1, {{"Inventory:COINS", {"Inventory:COIN1"}, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        aSerializeUnit unit;
        WriteBlock(unit, c.slotCount, c.slots, 0, -1, "");
        EXPECT_EQ(ThrownCode([&] { inventory.Serialize(unit, 0); }), aSerialize::EXC_NO_MORE_DATA);
        // The throw leaves the load part way through the block, so the unit is dropped with Abort
        // instead of being closed with End.
        unit.Abort();
    }
    // A block cut short.
    aSerializeUnit unit;
    // Three bytes are too few for the 32-bit slot count, so the very first field runs out of data.
    testkit::serialize::FillForLoad(unit, {1, 0, 0});
    EXPECT_EQ(ThrownCode([&] { inventory.Serialize(unit, 0); }), aSerialize::EXC_NO_MORE_DATA);
}

} // namespace
