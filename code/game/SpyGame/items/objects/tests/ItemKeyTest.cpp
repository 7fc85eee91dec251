/*
 * Pins the text form, the ordering and the saved form of ItemKey, a pair of room and item name.
 * Texts are parsed and formatted back, neighbouring keys are compared in both directions, and one
 * key is saved into a serialize unit, looked at as raw bytes and then loaded into an empty key.
 * Comparison goes by exact characters, so case and blanks count.
 */
#include "game/SpyGame/items/objects/ItemKey.h"

#include "umbr/kernel/aSerializeChild.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

TEST(ItemKey, ParseAndFormat)
{
    struct Case {
        std::string text;
        std::string room;
        std::string item;
        std::string formatted;
    };
    // The first colon splits the text and later ones stay in the item: "Hall:a:b" gives "Hall" and
    // "a:b". Without a colon the whole text is the item and the room is empty, but formatting
    // still writes the colon, so "PUZZLEWON" comes back as ":PUZZLEWON".
    const std::vector<Case> cases = {
        {"TownSquare:LIGHT_LEFT", "TownSquare", "LIGHT_LEFT", "TownSquare:LIGHT_LEFT"},
        {"PUZZLEWON", "", "PUZZLEWON", ":PUZZLEWON"},
        {":PUZZLEWON", "", "PUZZLEWON", ":PUZZLEWON"},
        {"Hall:a:b", "Hall", "a:b", "Hall:a:b"},
        {"Hall:", "Hall", "", "Hall:"},
        {":", "", "", ":"},
        {"", "", "", ":"},
        {" Hall : key ", " Hall ", " key ", " Hall : key "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ItemKey key(c.text);
        EXPECT_EQ(key.room, c.room);
        EXPECT_EQ(key.name, c.item);
        EXPECT_EQ(key.ToString(), c.formatted);
        EXPECT_EQ(ItemKey(key.ToString()), key); // formatting parses back to the same key
    }
    ItemKey reused("Hall:key");
    // Parsing into a used key must replace both parts: the new text has no room, so the old "Hall"
    // has to go.
    reused.Parse("PUZZLEWON");
    EXPECT_EQ(reused, ItemKey("", "PUZZLEWON"));
    EXPECT_EQ(ItemKey(ItemKey::InventoryRoom, "key").ToString(), "Inventory:key");
}

TEST(ItemKey, OrderByRoomThenItemAndCase)
{
    // Every key of the room that sorts first comes first, whatever the item.
    const std::vector<ItemKey> sorted = {
        ItemKey("Attic", "zebra"), ItemKey("Hall", ""), ItemKey("Hall", "a"),
        ItemKey("Hall", "ab"),     ItemKey("Hall", "b"), ItemKey("HallX", "a"),
    };
    for (size_t i = 0; i + 1 < sorted.size(); ++i) {
        SCOPED_TRACE(sorted[i].ToString());
        EXPECT_TRUE(sorted[i] < sorted[i + 1]);
        EXPECT_FALSE(sorted[i + 1] < sorted[i]);
    }
    EXPECT_NE(ItemKey("Hall", "Key"), ItemKey("Hall", "key"));
    EXPECT_NE(ItemKey("hall", "key"), ItemKey("Hall", "key"));
    std::map<ItemKey, int> map{{ItemKey("Hall:key"), 1}};
    EXPECT_EQ(map.count(ItemKey("hall:key")), 0u);
    EXPECT_EQ(map.count(ItemKey("Hall:key")), 1u);
}

TEST(ItemKey, ArchiveBlockIsUnnamedVersionThenRoomAndItem)
{
    using aSerialize::aSerializeUnit;
    ItemKey key("Study", "clock:face");
    aSerializeUnit root;
    root.BeginSave(true);
    aSerialize::SerializeChild(root, key);
    root.End();
    ASSERT_EQ(root.GetUnnamedCount(), 1u);
    EXPECT_EQ(root.GetNamedCount(), 0u);

    // This load only looks at the block's raw bytes; the second BeginLoad below starts over, so
    // that SerializeChild meets the block from its beginning.
    root.BeginLoad();
    auto block = root.BeginChild("", 0);
    ASSERT_TRUE(block);
    const std::vector<uint8_t>& data = block->GetData();
    ASSERT_FALSE(data.empty());
    EXPECT_EQ(data[0], 0); // version
    const std::string bytes(data.begin(), data.end());
    EXPECT_LT(bytes.find("Study"), bytes.find("clock:face")); // room first
    root.BeginLoad(true);
    ItemKey loaded;
    aSerialize::SerializeChild(root, loaded);
    root.End();
    EXPECT_EQ(loaded, key);
}
