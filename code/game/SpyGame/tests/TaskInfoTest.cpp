/*
 * Checks how a task keeps count of its open items. A mark, such as picked or used, completes an
 * item only when it matches the item's kind, and itemsLeft must fall by one with it. The tests
 * also cover the search order for items of one name, equality by display name, and Reset, which
 * opens the items again.
 */
#include "game/SpyGame/Rooms/TaskInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Mark = bool (TaskInfo::*)(const std::string&);

struct MarkCase {
    int32_t kind;
    Mark mark;
    const char* markName;
    bool completes;
};

// Every mark against an item of every kind: only the matching mark completes.
TEST(TaskInfo, OnlyTheMarkOfTheItemsKindCompletesIt)
{
    const std::vector<std::pair<Mark, const char*>> marks = {{&TaskInfo::MarkPicked, "picked"},
                                                             {&TaskInfo::MarkClicked, "clicked"},
                                                             {&TaskInfo::MarkUsed, "used"},
                                                             {&TaskInfo::MarkApplied, "applied"}};
    // Listed in the same order as the marks above, since the test takes equal indexes as a
    // matching pair. Changing one list means changing the other.
    const int32_t kinds[] = {TaskItem::Pick, TaskItem::Click, TaskItem::Use, TaskItem::Apply};
    for (size_t k = 0; k < 4; ++k) {
        for (size_t m = 0; m < 4; ++m) {
            // A new task for each pair, so that an earlier mark cannot affect the result.
            TaskInfo task("KEY", kinds[k], 1);
            const bool completes = k == m;
            // With k = 0 and m = 1 a Pick item is marked clicked: the call returns false and
            // itemsLeft stays 1. With k = m = 0 it returns true and itemsLeft becomes 0.
            EXPECT_EQ((task.*marks[m].first)("KEY"), completes) << "kind " << kinds[k] << " " << marks[m].second;
            EXPECT_EQ(task.itemsLeft, completes ? 0 : 1) << "kind " << kinds[k] << " " << marks[m].second;
            EXPECT_EQ(task.items[0].IsDone(), completes);
            // A second mark of the same kind changes nothing.
            EXPECT_FALSE((task.*marks[m].first)("KEY"));
            EXPECT_EQ(task.itemsLeft, completes ? 0 : 1);
        }
    }
    // All four marks are set and the item is still open. Kind 3 is not read as a combination of 1
    // and 2.
    TaskItem odd{"X", 3, 1, 1, 1, 1};
    EXPECT_FALSE(odd.IsDone()) << "a kind outside 1, 2, 4, 8 is never done";
    EXPECT_FALSE(TaskInfo("KEY", TaskItem::Pick, 1).MarkPicked("LOCK")) << "an item the task does not hold";
}

TEST(TaskInfo, TwoItemsOfOneNameAreReachedFromTheEnd)
{
    TaskInfo task;
    task.AddItem("COIN", TaskItem::Pick);
    task.AddItem("COIN", TaskItem::Pick);
    EXPECT_EQ(task.itemsLeft, 2);
    // Compares addresses, because the two items share name and kind and only their place tells
    // them apart.
    EXPECT_EQ(task.FindItem("COIN"), &task.items[1]);
    EXPECT_TRUE(task.MarkPicked("COIN"));
    EXPECT_TRUE(task.items[1].picked);
    // The search finds the later item again and does not move on to the open one before it.
    EXPECT_FALSE(task.MarkPicked("COIN")) << "the later one is done; the earlier stays open";
    EXPECT_FALSE(task.items[0].picked);
    EXPECT_EQ(task.itemsLeft, 1);
    EXPECT_TRUE(task.IsActive());
}

TEST(TaskInfo, DisplayNameAndEquality)
{
    struct Case {
        TaskInfo task;
        const char* shown;
    };
    TaskInfo named;
    named.name = "Parts";
    named.AddItem("Parts_1", TaskItem::Pick);
    // The task's own name comes first, then the name of its item, and a task with neither shows an
    // empty string.
    const std::vector<Case> cases = {{named, "Parts"}, {TaskInfo("KEY", TaskItem::Pick, 1), "KEY"}, {TaskInfo(), ""}};
    for (const Case& c : cases)
        EXPECT_EQ(c.task.GetDisplayName(), c.shown);
    TaskInfo keyNamed;
    keyNamed.name = "KEY";
    // One side has a name and no items, the other an item and no name; both show "KEY", and
    // nothing else counts.
    EXPECT_TRUE(keyNamed == TaskInfo("KEY", TaskItem::Use, 0)) << "equal by display name";
    EXPECT_FALSE(named == TaskInfo("Parts_1", TaskItem::Pick, 1));
}

TEST(TaskInfo, DefaultsAndOneItemTask)
{
    const TaskInfo none;
    EXPECT_EQ(none.itemsLeft, 0);
    EXPECT_EQ(none.shownLoaded, 1);
    // A task without items counts as done, while a default item does not.
    EXPECT_TRUE(none.IsDone());
    const TaskInfo hidden("Note", TaskItem::Click, 0);
    EXPECT_EQ(hidden.name, "");
    EXPECT_EQ(hidden.shownLoaded, 0);
    ASSERT_EQ(hidden.items.size(), 1u);
    EXPECT_EQ(hidden.items[0].kind, TaskItem::Click);
    EXPECT_EQ(hidden.itemsLeft, 1);
    const TaskItem item;
    EXPECT_EQ(item.kind, TaskItem::Pick);
    EXPECT_FALSE(item.IsDone());
}

TEST(TaskInfo, ResetOpensEveryItemAndRestoresTheLoadedShownFlag)
{
    TaskInfo task;
    task.shownLoaded = 0;
    task.AddItem("A", TaskItem::Pick);
    task.AddItem("B", TaskItem::Click);
    task.AddItem("C", TaskItem::Use);
    task.MarkPicked("A");
    task.MarkClicked("B");
    task.MarkPicked("C");
    // Set to differ from shownLoaded, so that the 0 after Reset can only come from restoring it.
    task.shown = 1;
    EXPECT_EQ(task.itemsLeft, 1);
    // The result is the number of items in the task, not of the two that were completed.
    EXPECT_EQ(task.Reset(), 3u);
    EXPECT_EQ(task.itemsLeft, 3);
    EXPECT_EQ(task.shown, 0);
    for (const TaskItem& item : task.items)
        EXPECT_FALSE(item.picked || item.clicked || item.used || item.applied) << item.name;
}

} // namespace
