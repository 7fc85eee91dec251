/*
 * Exercises a personage by itself, without real rooms: its names, the list of live personages, the
 * information kept for items and rooms, its tasks and its reset. The tests write straight into the
 * records that GetItemInfo, GetRoomInfo and GetInvTasks return by reference, then ask the
 * personage's queries about them. GetItemInfo and GetRoomInfo create a missing record, while
 * FindItemInfo and GetRoomInfoConst do not, and some tests count the records to hold that
 * difference. The log is checked as well, since some lookups must stay silent and others must
 * write a line.
 */
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/CPersonagesManager.h"
#include "game/shell/Profile.h"
#include "umbr/kernel/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class CPersonageTest : public testkit::LogFolderTest {
protected:
    // Built with the fixture, before a test body runs, so it stands first in the list of live
    // personages.
    CPersonage mira{"Mira"};
};

TEST_F(CPersonageTest, NamesItsSaveBlockAndInventoryAfterItself)
{
    EXPECT_EQ(mira.GetName(), "Mira");
    EXPECT_EQ(mira.entityName, "<Personage:Mira>");
    EXPECT_EQ(mira.entityKeep, 0);
    EXPECT_EQ(mira.GetInventory().entityName, "Inventory : Mira");
}

TEST_F(CPersonageTest, RegistryListsTheLivePersonagesInCreationOrder)
{
    // Kept on the heap so that it can be destroyed before the test ends.
    auto other = std::make_unique<CPersonage>("Oskar");
    {
        // A second Mira is allowed: the list holds the objects themselves, so equal names do not
        // merge.
        CPersonage third("Mira");
        EXPECT_EQ(CPersonage::GetLivePersonages(), (std::vector<CPersonage*>{&mira, other.get(), &third}));
    }
    other.reset();
    EXPECT_EQ(CPersonage::GetLivePersonages(), std::vector<CPersonage*>{&mira});
}

TEST_F(CPersonageTest, ApplyInfoChangeWithAPatternChangesTheMatchingItemsOfTheTargetRoom)
{
    // The question mark stands for exactly one character, so BOX1 and BOX2 match, BOX10 has one
    // too many and BOX has none.
    for (const char* name : {"BOX1", "BOX2", "BOX10", "BOX"})
        mira.GetItemInfo({"Desk", name});
    // The same item name in another room must keep its empty text.
    mira.GetItemInfo({"Hall", "BOX1"});
    mira.ApplyInfoChange({"Desk", "BOX?"}, "About", "box_text");
    struct Case {
        ItemKey key;
        const char* about;
    };
    const Case cases[] = {{{"Desk", "BOX1"}, "box_text"}, {{"Desk", "BOX2"}, "box_text"}, {{"Desk", "BOX10"}, ""},
                          {{"Desk", "BOX"}, ""},          {{"Hall", "BOX1"}, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(mira.GetItemInfo(c.key).about, c.about) << c.key.ToString();

    mira.ApplyInfoChange({"Desk", "LAMP?"}, "About", "lamp_text");
    // The five records are the four in Desk and the one in Hall made above.
    EXPECT_EQ(mira.GetItemInfos().size(), 5u) << "a pattern that matches nothing creates nothing";
}

TEST_F(CPersonageTest, ChangeItemInfoSetsOneFieldAndCreatesMissingInformation)
{
    struct Case {
        const char* type;
        const char* value;
        // A pointer to the member lets one loop check a different field for each type.
        std::string ItemInfo::*field;
    };
    const Case cases[] = {{"About", "a", &ItemInfo::about},
                          {"ClickUse", "EVIDENCE", &ItemInfo::clickUse},
                          {"BadUse", "b", &ItemInfo::badUse},
                          {"SuccessApply", "s", &ItemInfo::successApply}};
    for (const Case& c : cases) {
        // A new personage for each case, so that the item's information is missing at first and no
        // earlier change is left over.
        CPersonage p("P");
        p.ChangeItemInfo({"Hall", "Lamp"}, c.type, c.value);
        // FindItemInfo creates nothing, so a result here means that the change itself made the
        // record.
        ASSERT_NE(p.FindItemInfo({"Hall", "Lamp"}), nullptr) << c.type;
        const ItemInfo& info = *p.FindItemInfo({"Hall", "Lamp"});
        EXPECT_EQ(info.*c.field, c.value) << c.type;
        // The four texts joined together equal the value only if the other three are empty.
        EXPECT_EQ(info.about + info.clickUse + info.badUse + info.successApply, c.value) << "only " << c.type;
    }

    // UseTo: one target, whatever the value holds.
    mira.ChangeItemInfo({"Hall", "Key"}, "UseTo", "Desk:Box, Hall:Door");
    EXPECT_EQ(mira.GetItemInfo({"Hall", "Key"}).useTo, std::vector<ItemKey>{ItemKey("Desk", "Box, Hall:Door")});
    mira.ChangeItemInfo({"Hall", "Key"}, "UseTo", "");
    EXPECT_TRUE(mira.GetItemInfo({"Hall", "Key"}).useTo.empty());
    // An unknown type is passed over without a log line.
    mira.ChangeItemInfo({"Hall", "Key"}, "Colour", "red");
    EXPECT_TRUE(log.Empty());
}

TEST_F(CPersonageTest, ChangeRoomInfoAndTheRoomTarget)
{
    // The item name ROOM sends the change to the room's own information; the last check makes sure
    // that no item record was made for it.
    mira.ApplyInfoChange({"Hall", "ROOM"}, "FirstEnter", "hall_first");
    mira.ChangeRoomInfo("Hall", "EnterToRoom", "hall_again");
    mira.ChangeRoomInfo("Hall", "RoomTask", "hall_task");
    mira.ChangeRoomInfo("Hall", "LeftHintId", "hint_hall");
    // The text is read as a number and any value but zero tested here means yes: "2" turns the
    // flag on and "0" turns it off.
    mira.ChangeRoomInfo("Hall", "ISpyRoom", "2");
    mira.ChangeRoomInfo("Hall", "BackItem", "Study:Door");
    mira.ChangeRoomInfo("Hall", "Weather", "rain");
    const RoomInfo& hall = mira.GetRoomInfo("Hall");
    EXPECT_EQ(hall.firstEnter, "hall_first");
    EXPECT_EQ(hall.enterToRoom, "hall_again");
    EXPECT_EQ(hall.roomTask, "hall_task");
    EXPECT_EQ(hall.leftHintId, "hint_hall");
    EXPECT_TRUE(mira.IsISpyRoom("Hall"));
    EXPECT_EQ(hall.backItem, ItemKey("Study", "Door"));
    EXPECT_TRUE(hall.noBackItem) << "the flag is the data's to clear";
    // Gives only the item part of Study:Door.
    EXPECT_EQ(mira.GetBackItemName("Hall"), "Door");
    mira.ChangeRoomInfo("Hall", "ISpyRoom", "0");
    EXPECT_FALSE(mira.IsISpyRoom("Hall"));
    EXPECT_TRUE(mira.GetItemInfos().empty());
}

TEST_F(CPersonageTest, QueriesWithoutRoomInformationLogAndAnswerTheirDefault)
{
    const std::string line = "CPersonage::GetRoomInfoConst(): Error, personage 'Mira', info for room 'Cellar' not exist!";
    EXPECT_EQ(mira.GetRoomInfoConst("Cellar"), nullptr);
    EXPECT_EQ(mira.GetRoomEnterCount("Cellar"), 0);
    EXPECT_TRUE(mira.IsRoomTasksDone("Cellar"));
    EXPECT_TRUE(mira.IsRoomShownTasksDone("Cellar"));
    // One line comes from the direct call and one from each of the three queries after it, which
    // look the room up the same way.
    EXPECT_EQ(log.CountLines(line), 4u);
    EXPECT_FALSE(mira.IsTaskItemDone({"Cellar", "Key"}));
    EXPECT_EQ(mira.GetItemUseCount({"Cellar", "Key"}), 0);
    EXPECT_EQ(mira.GetItemClickCount({"Cellar", "Key"}), 0);
    EXPECT_EQ(log.CountLines(line), 4u) << "silent lookups";
    // None of the lookups so far has created a record; the back item query below does.
    EXPECT_TRUE(mira.GetRoomInfos().empty());
    EXPECT_EQ(mira.GetBackItemName("Cellar"), "");
    EXPECT_EQ(mira.GetRoomInfos().count("Cellar"), 1u) << "the back item creates the room";
}

TEST_F(CPersonageTest, RoomTaskStates)
{
    RoomInfo& attic = mira.GetRoomInfo("Attic");
    EXPECT_TRUE(mira.IsRoomTasksDone("Attic")) << "an empty hidden-object list";
    attic.iSpyTasks = {TaskInfo("COIN", TaskItem::Pick, 1), TaskInfo("CUP", TaskItem::Pick, 1)};
    // This is a copy, so from here on progress has to be marked in both lists.
    attic.roomTasks = attic.iSpyTasks;
    // Hides CUP in the room list only, which separates the question about all tasks from the one
    // about shown tasks.
    attic.roomTasks[1].shown = 0;
    EXPECT_FALSE(mira.IsRoomTasksDone("Attic"));
    EXPECT_FALSE(mira.IsTaskItemDone({"Attic", "COIN"}));
    attic.iSpyTasks[0].MarkPicked("COIN");
    attic.roomTasks[0].MarkPicked("COIN");
    EXPECT_TRUE(mira.IsTaskItemDone({"Attic", "COIN"}));
    EXPECT_FALSE(mira.IsTaskItemDone({"Attic", "VASE"}));
    EXPECT_FALSE(mira.IsRoomTasksDone("Attic"));
    EXPECT_TRUE(mira.IsRoomShownTasksDone("Attic")) << "the open task is hidden";
    // CUP is now picked in the hidden-object list but still open in the room list. The room counts
    // as done all the same, so IsRoomTasksDone goes by the hidden-object list.
    attic.iSpyTasks[1].MarkPicked("CUP");
    EXPECT_TRUE(mira.IsRoomTasksDone("Attic"));
    EXPECT_TRUE(log.Empty());
}

TEST_F(CPersonageTest, CountRoomTasksWithoutAPoolGivesTheFindAllCount)
{
    // A manager with no personages and no rooms has no pool for Attic, which leads to the fallback
    // count.
    CPersonagesManager manager;
    mira.SetManager(&manager);
    mira.GetRoomInfo("Attic").findAllItemsCount = 7;
    mira.GetRoomInfo("Attic").iSpyTasks = {TaskInfo("COIN", TaskItem::Pick, 1)};
    // Starts at a value that neither answer has, so a call that left the counter alone would fail.
    int32_t counter = -1;
    mira.CountRoomTasks("Attic", counter);
    EXPECT_EQ(counter, 7);
    mira.CountRoomTasks("Cellar", counter);
    // A room without information gives 0 and writes no error line.
    EXPECT_EQ(counter, 0);
    EXPECT_FALSE(mira.IsRoomISpyDone("Attic")) << "no pool: the hidden-object list decides";
    EXPECT_TRUE(log.Empty()) << log.Text();
}

TEST_F(CPersonageTest, FinishInvTaskFinishesTheLastTaskOfThatName)
{
    auto& tasks = mira.GetInvTasks();
    TaskInfo named;
    // Two tasks answer to KEY: the first through its item's name, this one through its own name.
    // The later one in the list is finished.
    named.name = "KEY";
    named.AddItem("Key_1", TaskItem::Pick);
    tasks = {TaskInfo("KEY", TaskItem::Pick, 1), named, TaskInfo("BOX", TaskItem::Use, 1)};
    EXPECT_TRUE(mira.FinishInvTask("KEY"));
    EXPECT_EQ(tasks[0].itemsLeft, 1);
    EXPECT_EQ(tasks[1].itemsLeft, 0);
    EXPECT_FALSE(mira.FinishInvTask("LAMP"));
    // The first KEY task and the BOX task still have one item each, 1 + 1 = 2, so the failed
    // search for LAMP changed nothing.
    EXPECT_EQ(tasks[0].itemsLeft + tasks[2].itemsLeft, 2);
}

TEST_F(CPersonageTest, ResetBringsBackTheLoadedState)
{
    ItemInfo& key = mira.GetItemInfo({"Attic", "Key"});
    // The fields ending in Loaded hold what the data gave; the reset copies them over the current
    // fields, which are changed below.
    key.aboutLoaded = "key_about";
    key.useToLoaded = {ItemKey("Desk", "Box")};
    key.about = "changed";
    key.useCount = 3;
    key.clickCount = 4;
    RoomInfo& hall = mira.GetRoomInfo("Hall");
    hall.firstEnterLoaded = "hall_first";
    hall.enterCount = 2;
    hall.hintState = 1;
    hall.iSpyTasks = {TaskInfo("LAMP", TaskItem::Pick, 1)};
    hall.iSpyTasks[0].MarkPicked("LAMP");
    mira.GetInvTasks() = {TaskInfo("KEY", TaskItem::Pick, 0)};
    mira.GetInvTasks()[0].MarkPicked("KEY");
    mira.GetInvTasks()[0].shown = 1;

    // The references taken above are read again after the reset, so the records must be restored
    // in place and not made anew.
    mira.Reset(false);
    EXPECT_EQ(key.about, "key_about");
    EXPECT_EQ(key.useTo, std::vector<ItemKey>{ItemKey("Desk", "Box")});
    EXPECT_EQ(key.useCount + key.clickCount, 0);
    EXPECT_EQ(hall.firstEnter, "hall_first");
    EXPECT_EQ(hall.enterCount, 0);
    EXPECT_EQ(hall.hintState, 0);
    // Without regeneration the list keeps its task and only the progress goes back, from 0 items
    // left to 1.
    EXPECT_EQ(hall.iSpyTasks[0].itemsLeft, 1);
    EXPECT_EQ(mira.GetInvTasks()[0].itemsLeft, 1);
    // The task was made with a loaded flag of 0, so the 1 set by hand is undone.
    EXPECT_EQ(mira.GetInvTasks()[0].shown, 0);
    EXPECT_TRUE(log.Empty());
}

// Outside find-all mode a regenerating reset makes the room task list anew
// from the loaded tasks; in find-all mode the rooms draw their own on entry.
TEST_F(CPersonageTest, RegeneratingResetCopiesTheLoadedRoomTasksOutsideFindAllMode)
{
    struct Case {
        bool findAll, regenerate;
        size_t tasks;
    };
    for (const Case& c : {Case{false, true, 1}, Case{true, true, 0}, Case{false, false, 0}}) {
        // Set before the reset, which chooses by this global flag whether to copy the loaded
        // tasks.
        g_profile.findAllMode = c.findAll;
        CPersonage p("P");
        TaskInfo key;
        key.name = "Key";
        // Only the loaded list is filled, so a task found in roomTasks afterwards can only come
        // from the reset.
        p.GetRoomInfo("Attic").loadedRoomTasks = {key};
        p.Reset(c.regenerate);
        ASSERT_EQ(p.GetRoomInfo("Attic").roomTasks.size(), c.tasks) << c.findAll << c.regenerate;
    }
    // The flag is global and would otherwise carry over into later tests.
    g_profile.findAllMode = false;
    EXPECT_TRUE(log.Empty()) << "without a rooms manager no room is looked up";
}

} // namespace
