/*
 * Saves and loads one personage and compares what comes back, pins the bytes of its nested save
 * blocks, and feeds the load blocks whose counts are far too large. The fixture keeps one archive
 * unit for saving and loading, so a test saves first and then reads the same unit back. A
 * personage goes through Ready before it is saved or loaded, because its inventory is a child of
 * its save block and needs the rooms manager. The damaged blocks are built by hand from parts in
 * the same order as the real block.
 */
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/SpyGame/Rooms/SerializeBlocks.h"
#include "umbr/kernel/aSerialize.h"
#include "umbr/kernel/testing/LogCapture.h"
#include "umbr/kernel/testing/aSerializeTestUtil.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using aSerialize::aSerializeUnit;

class CPersonageSave : public testkit::LogFolderTest {
protected:
    // Fills a personage with progress of every saved kind.
    static void Play(CPersonage& p)
    {
        p.GetFocusedItem() = ItemKey("Desk", "Box");
        p.GetInvTasks() = {TaskInfo("Key", TaskItem::Pick, 1), TaskInfo("Box", TaskItem::Use, 1)};
        // Marking takes the first task from 1 item left to 0, while the second task stays open and
        // is hidden on the next line, so the two tasks differ in both progress and visibility
        // after a load.
        p.GetInvTasks()[0].MarkPicked("Key");
        p.GetInvTasks()[1].shown = 0;
        ItemInfo& key = p.GetItemInfo({"Attic", "Key"});
        key.useCount = 2;
        key.clickCount = 5;
        key.about = "key_about_now";
        key.clickUse = "COMMENT";
        key.successApply = "key_fits";
        key.badUse = "key_no";
        // The second target has an empty room, so an empty part of a key has to survive the trip
        // too.
        key.useTo = {ItemKey("Desk", "Box"), ItemKey("", "ONESELF")};
        p.GetItemInfo({"Hall", "Lamp"}).clickCount = 1;
        RoomInfo& attic = p.GetRoomInfo("Attic");
        attic.enterCount = 3;
        attic.firstEnter = "attic_first";
        attic.enterToRoom = "attic_again";
        attic.roomTask = "attic_task";
        TaskInfo coins;
        coins.name = "Coins";
        coins.AddItem("COIN", TaskItem::Pick);
        coins.AddItem("COIN2", TaskItem::Pick);
        // Two coins with the second one picked leave 1 of 2 items, and the picked flag sits at
        // index 1. A load that kept the count but lost the position of the flag would be noticed.
        coins.MarkPicked("COIN2");
        attic.iSpyTasks = {coins};
        attic.roomTasks = {TaskInfo("Key", TaskItem::Click, 1), coins};
        attic.roomTasks[0].MarkClicked("Key");
        attic.hintState = 2;
        attic.leftHintId = "attic_hint";
        attic.findAllGenerate = 0;
        p.GetRoomInfo("Hall").enterCount = 1;
    }

    // Holds the archive between Save and Load; BlockLayout also opens its child blocks directly.
    aSerializeUnit root;
    // The inventory saves its items through the rooms manager.
    CRoomsManager rooms;

    // The inventory over the rooms manager (without a resource hub, which the
    // log notes: the log starts again after it).
    void Ready(CPersonage& p)
    {
        p.GetInventory().Init(p.GetName(), nullptr, &rooms);
        log.Clear();
    }
    void Save(CPersonage& p)
    {
        root.BeginSave(true);
        aSerialize::SerializeEntity(root, p);
        root.End();
    }
    void Load(CPersonage& p)
    {
        root.BeginLoad();
        aSerialize::SerializeEntity(root, p);
        root.End();
    }
};

TEST_F(CPersonageSave, RoundTripKeepsCountsTextsTargetsEnterCountsAndTaskProgress)
{
    // Both personages need the same name, because the name is part of the save block's name,
    // "<Personage:Mira>", by which the block is found.
    CPersonage saved("Mira");
    CPersonage loaded("Mira");
    Ready(saved);
    Ready(loaded);
    Play(saved);
    Save(saved);

    // Data and a reset came first: what the save does not hold stays.
    loaded.GetItemInfo({"Study", "Note"}).about = "note_about";
    // The third argument gives the task a loaded shown flag of 0, whereas the saved Key task was
    // made with 1. After the load the current flag must be 1 and the loaded flag still 0.
    loaded.GetInvTasks() = {TaskInfo("Key", TaskItem::Pick, 0)};
    // The saved task was made as Pick; a different kind here shows whether the load touches the
    // kind of a task that is already in the list.
    loaded.GetInvTasks()[0].kind = TaskItem::Apply;
    Load(loaded);

    EXPECT_EQ(loaded.GetFocusedItem(), ItemKey("Desk", "Box"));
    // No room was entered in this test: the current room is the room part of the focused item's
    // key.
    EXPECT_EQ(loaded.GetCurrentRoom(), "Desk");
    auto& tasks = loaded.GetInvTasks();
    // The size is asserted so that a short list ends the test before tasks[1] is read.
    ASSERT_EQ(tasks.size(), 2u);
    EXPECT_EQ(tasks[0].itemsLeft, 0);
    EXPECT_TRUE(tasks[0].items[0].picked);
    EXPECT_EQ(tasks[0].shownLoaded, 0) << "a task the list had keeps its loaded flag";
    EXPECT_EQ(tasks[0].kind, TaskItem::Apply) << "and its kind";
    EXPECT_EQ(tasks[0].shown, 1);
    EXPECT_EQ(tasks[1].shown, 0);
    EXPECT_EQ(tasks[1].shownLoaded, 1) << "a task added by the load has the defaults";
    EXPECT_EQ(tasks[1].items[0].kind, TaskItem::Use);

    const ItemInfo& key = loaded.GetItemInfo({"Attic", "Key"});
    EXPECT_EQ(key.useCount, 2);
    EXPECT_EQ(key.clickCount, 5);
    EXPECT_EQ(key.about, "key_about_now");
    EXPECT_EQ(key.clickUse, "COMMENT");
    EXPECT_EQ(key.successApply, "key_fits");
    EXPECT_EQ(key.badUse, "key_no");
    EXPECT_EQ(key.useTo, (std::vector<ItemKey>{ItemKey("Desk", "Box"), ItemKey("", "ONESELF")}));
    EXPECT_EQ(loaded.GetItemClickCount({"Hall", "Lamp"}), 1);
    EXPECT_EQ(loaded.GetItemInfo({"Study", "Note"}).about, "note_about");

    const RoomInfo& attic = loaded.GetRoomInfo("Attic");
    EXPECT_EQ(attic.enterCount, 3);
    // The three texts are joined with a separator so that one comparison catches a text that lands
    // in a neighbouring field.
    EXPECT_EQ(attic.firstEnter + "|" + attic.enterToRoom + "|" + attic.roomTask, "attic_first|attic_again|attic_task");
    ASSERT_EQ(attic.iSpyTasks.size(), 1u);
    EXPECT_EQ(attic.iSpyTasks[0].name, "Coins");
    EXPECT_EQ(attic.iSpyTasks[0].itemsLeft, 1);
    ASSERT_EQ(attic.iSpyTasks[0].items.size(), 2u);
    EXPECT_TRUE(attic.iSpyTasks[0].items[1].picked);
    EXPECT_FALSE(attic.iSpyTasks[0].items[0].picked);
    ASSERT_EQ(attic.roomTasks.size(), 2u);
    EXPECT_TRUE(attic.roomTasks[0].items[0].clicked);
    EXPECT_EQ(attic.roomTasks[0].items[0].kind, TaskItem::Click);
    EXPECT_EQ(attic.hintState, 2);
    EXPECT_EQ(attic.leftHintId, "attic_hint");
    EXPECT_EQ(attic.findAllGenerate, 0);
    EXPECT_EQ(loaded.GetRoomEnterCount("Hall"), 1);
    EXPECT_TRUE(log.Empty()) << log.Text();
}

// The fields of each block in their order, byte for byte.
TEST_F(CPersonageSave, BlockLayout)
{
    using testkit::serialize::SaveBytes;
    // The helpers each return a closure that writes one value, so that an expected block can be
    // spelled as a list of parts. The closures are mutable because the serialize calls take a
    // value they may change, here the captured copy.
    auto text = [](std::string t) { return [t](aSerializeUnit& u) mutable { aSerialize::SerializeString(u, t); }; };
    auto size = [](uint32_t n) { return [n](aSerializeUnit& u) mutable { u.SerializeSize(n); }; };
    // Runs the parts in their order into one buffer. Child blocks do not belong in it, since
    // GetData gives only a block's own bytes.
    auto bytes = [](std::vector<std::function<void(aSerializeUnit&)>> parts) {
        return SaveBytes([&](aSerializeUnit& u) {
            for (auto& part : parts)
                part(u);
        });
    };
    // Writes bytes exactly as given, which lets the test spell out the width and byte order of
    // numbers.
    auto raw = [](std::vector<uint8_t> b) { return [b](aSerializeUnit& u) mutable { u.SerializeRaw(b.data(), b.size()); }; };

    CPersonage saved("Mira");
    Ready(saved);
    saved.GetFocusedItem() = ItemKey("Hall", "Lamp");
    TaskInfo task("Key", TaskItem::Use, 1);
    task.MarkUsed("Key");
    saved.GetInvTasks() = {task};
    ItemInfo& lamp = saved.GetItemInfo({"Hall", "Lamp"});
    // Four different bytes make the byte order visible: the block must hold 4, 3, 2, 1, the lowest
    // byte first.
    lamp.useCount = 0x01020304;
    lamp.clickCount = 5;
    lamp.about = "a";
    lamp.clickUse = "c";
    lamp.useTo = {ItemKey("Desk", "Box")};
    lamp.successApply = "s";
    lamp.badUse = "b";
    RoomInfo& hall = saved.GetRoomInfo("Hall");
    hall.enterCount = 2;
    hall.firstEnter = "f";
    hall.enterToRoom = "e";
    hall.roomTask = "t";
    hall.hintState = 3;
    hall.leftHintId = "h";
    hall.findAllGenerate = 0;
    Save(saved);

    root.BeginLoad();
    // Unnamed children are read back in the order they were written, each BeginChild with an empty
    // name giving the next one. The checks below therefore cannot be reordered freely.
    auto block = root.BeginChild("<Personage:Mira>", 0);
    ASSERT_TRUE(block);
    EXPECT_TRUE(block->HasChild("Inventory : Mira"));
    // The count is 1 focused item + 1 task list + 2 for the item's key and information + 1 room =
    // 5; the inventory is a named child and is not part of it.
    ASSERT_EQ(block->GetUnnamedCount(), 5u) << "focused item, task list, item key and information, room";
    // After the leading version byte come the number of item records and the number of rooms, then
    // the room's name. An item's key is a child block of its own, whereas the room's key is plain
    // text here; the task count is kept inside the list's block.
    EXPECT_EQ(block->GetData(), bytes({raw({0}), size(1), size(1), text("Hall")}));

    auto focused = block->BeginChild("", 0);
    EXPECT_EQ(focused->GetData(), bytes({raw({0}), text("Hall"), text("Lamp")}));
    auto list = block->BeginChild("", 0);
    EXPECT_EQ(list->GetData(), bytes({raw({0}), size(1)}));
    auto taskBlock = list->BeginChild("", 0);
    // A task made from a single item has an empty name of its own; "Key" appears only in the item
    // block below it.
    EXPECT_EQ(taskBlock->GetData(), bytes({raw({0}), text(""), raw({0, 0}), raw({1}), size(1)}));
    auto itemBlock = taskBlock->BeginChild("", 0);
    // Of the four single bytes at the end, the third is 1 because the item was marked used.
    EXPECT_EQ(itemBlock->GetData(), bytes({raw({0}), text("Key"), raw({4, 0, 0, 0}), raw({0, 0, 1, 0})}));

    auto key = block->BeginChild("", 0);
    EXPECT_EQ(key->GetData(), bytes({raw({0}), text("Hall"), text("Lamp")}));
    auto info = block->BeginChild("", 0);
    // The number of use targets stands between the click text and the success text, but the
    // targets themselves are child blocks, read on the next statement.
    EXPECT_EQ(info->GetData(), bytes({raw({0}), raw({4, 3, 2, 1}), raw({5, 0, 0, 0}), text("a"), text("c"), size(1),
                                      text("s"), text("b")}));
    EXPECT_EQ(info->BeginChild("", 0)->GetData(), bytes({raw({0}), text("Desk"), text("Box")}));

    auto room = block->BeginChild("", 0);
    // The two zero sizes are the two task lists, both empty here. The enter count takes four
    // bytes, the hint state and the find-all flag one byte each.
    EXPECT_EQ(room->GetData(), bytes({raw({0}), raw({2, 0, 0, 0}), text("f"), text("e"), text("t"), size(0), size(0),
                                      raw({3}), text("h"), raw({0})}));
    // The child blocks were opened for inspection and not ended, so the unit is abandoned instead
    // of being closed with End.
    root.Abort();
}

// A personage block whose count is damaged: the load refuses it before
// making that many records.
TEST_F(CPersonageSave, DamagedCountsRaiseTheArchiveException)
{
    const uint32_t huge = 0x80000000u;
    struct Case {
        const char* what;
        std::function<void(aSerializeUnit&)> body;
    };
    auto focused = [](aSerializeUnit& block) {
        ItemKey key("Hall", "Lamp");
        aSerialize::SerializeChild(block, key);
    };
    // The count is captured by value at both levels, because the returned closure outlives this
    // call. The inner copy gives SerializeSize a value it may change.
    auto taskList = [](uint32_t count) {
        return [count](aSerializeUnit& block) {
            saveblocks::Block(block, "", [count](aSerializeUnit& list, uint8_t) {
                uint32_t n = count;
                list.SerializeSize(n);
            });
        };
    };
    // A real, empty inventory supplies a well-formed block. It must carry Mira's name, which is
    // part of the inventory block's name too.
    auto inventory = [this](aSerializeUnit& block) {
        CPersonage empty("Mira");
        empty.GetInventory().Init("Mira", nullptr, &rooms);
        aSerialize::SerializeEntity(block, empty.GetInventory());
    };
    auto size = [](uint32_t count) {
        return [count](aSerializeUnit& block) {
            uint32_t n = count;
            block.SerializeSize(n);
        };
    };
    // The comma chains write their parts from left to right, so everything before the huge count
    // is valid and the load gets as far as the count under test.
    const Case cases[] = {
        {"task list", [&](aSerializeUnit& b) { focused(b), taskList(huge)(b); }},
        {"item information", [&](aSerializeUnit& b) { focused(b), taskList(0)(b), inventory(b), size(huge)(b); }},
        {"room information",
         [&](aSerializeUnit& b) { focused(b), taskList(0)(b), inventory(b), size(0)(b), size(huge)(b); }},
    };
    for (const Case& c : cases) {
        aSerializeUnit save;
        save.BeginSave(true);
        saveblocks::Block(save, "<Personage:Mira>", [&](aSerializeUnit& block, uint8_t) { c.body(block); });
        save.End();
        CPersonage mira("Mira");
        mira.GetInventory().Init("Mira", nullptr, &rooms);
        save.BeginLoad();
        // These records are stored in child blocks, so a count beyond the blocks present ends with
        // the code for missing children. The pools of the personages manager lie in plain data and
        // give a different code.
        EXPECT_EQ(testkit::serialize::ThrownCode([&] { aSerialize::SerializeEntity(save, mira); }),
                  aSerialize::EXC_NO_MORE_CHILDREN)
            << c.what;
        // The exception left the load half way, so the unit is aborted and not ended.
        save.Abort();
        EXPECT_TRUE(mira.GetInvTasks().empty()) << c.what;
    }
}

} // namespace
