// Room tasks and hidden-object tasks drawn from the pools of real rooms.
#include "PersonageRoomsSupport.h"

#include <algorithm>

using namespace pertest;

namespace {

// Gives each test a room with five hidden objects and a personage to draw them. A test that adds a
// room calls Ready again and then has to fetch the personage again, as the first test does.
class CPersonageTasks : public RoomsFixture {
protected:
    void SetUp() override
    {
        RoomsFixture::SetUp();
        // Five singles of classes 0, 0, 1, 1, 2 and a plain item.
        Room("Den", {{"E1", 0}, {"E2", 0}, {"E3", 1}, {"E4", 1}, {"E5", 2}, {"KEY", -1}});
        // Rooms are declared before Ready, and the personage is fetched after it.
        Ready();
        mira = manager->GetPersonage("Mira");
        ASSERT_NE(mira, nullptr);
        den = &mira->GetRoomInfo("Den");
    }
    // Tasks are drawn at random, so tests that care only about which tasks came out compare sorted
    // names.
    static Names Sorted(const std::vector<TaskInfo>& tasks)
    {
        Names names = DisplayNames(tasks);
        std::sort(names.begin(), names.end());
        return names;
    }

    CPersonage* mira = nullptr;
    RoomInfo* den = nullptr;
};

TEST_F(CPersonageTasks, RoomTasksFindTheirItemsOrAreDropped)
{
    Room("Loft", {{"P1", 1, "Pair"}, {"P2", 1, "Pair"}, {"LAMP", -1}});
    Ready();
    mira = manager->GetPersonage("Mira");
    RoomInfo& loft = mira->GetRoomInfo("Loft");
    // The three names take three paths: LAMP is an item, Pair is the group of P1 and P2, and Ghost
    // is neither.
    mira->ParseTaskList("LAMP, Ghost, Pair", loft.loadedRoomTasks, TaskItem::Click, false);
    // An old task put in beforehand shows that generating also empties the hidden-object list.
    loft.iSpyTasks = {TaskInfo("OLD", TaskItem::Pick, 1)};
    mira->GenItemsListToFind("Loft", loft);

    ASSERT_EQ(DisplayNames(loft.roomTasks), (Names{"LAMP", "Pair"}));
    EXPECT_EQ(loft.roomTasks[0].name, "") << "a task naming an item becomes that item's task";
    EXPECT_EQ(loft.roomTasks[0].items[0].kind, TaskItem::Click);
    EXPECT_EQ(loft.roomTasks[1].items.size(), 2u);
    EXPECT_EQ(loft.roomTasks[1].items[1].name, "P2");
    EXPECT_TRUE(loft.iSpyTasks.empty()) << "no hidden objects asked for";
    // Both lines come from Ghost, one for the task and one for the group that was looked up by its
    // name.
    EXPECT_EQ(log.Lines().size(), 2u) << log.Text();
    EXPECT_TRUE(log.HasLine(
        "CPersonage::GenItemsListToFind(). Room 'Loft', task 'Ghost' - not found required item or ISpy group!"));
    EXPECT_TRUE(log.HasLine("CPersonage::GenItemsListToFind(). Not found ISpy group 'Ghost' in room 'Loft'!"));
}

TEST_F(CPersonageTasks, DiffLevelZeroDrawsClassZeroFirstThenFallsBack)
{
    manager->RebuildISpyPools(true);
    den->iSpyDiffLevel = 0;
    struct Step {
        int32_t count;
        Names added;
    };
    // Class 0 holds E1 and E2, which the first draw uses up. The second draw falls back to class 1
    // and the third to class 2, where one task is left for the two asked for; the last draw finds
    // nothing.
    const Step steps[] = {{2, {"E1", "E2"}}, {2, {"E3", "E4"}}, {2, {"E5"}}, {1, {}}};
    Names all;
    for (const Step& step : steps) {
        mira->GenISpyTaskInRoom("Den", step.count, false, true, false);
        // Each step's names sort after the earlier ones, so appending keeps the expected list
        // sorted, as the comparison needs.
        all.insert(all.end(), step.added.begin(), step.added.end());
        EXPECT_EQ(Sorted(den->iSpyTasks), all) << step.count;
    }
    EXPECT_EQ(DisplayNames(den->roomTasks), DisplayNames(den->iSpyTasks)) << "both lists get the same tasks";
    EXPECT_TRUE(log.Empty()) << "without refill an empty pool is quiet";
}

TEST_F(CPersonageTasks, APoolOfFiveAskedForEightWithRefill)
{
    // Several seeds, because the set of tasks must not depend on the order of the draw.
    for (const uint32_t seed : {1u, 7u, 12345u}) {
        a_srand(seed);
        manager->RebuildISpyPools(true);
        den->iSpyTasks.clear();
        den->roomTasks.clear();
        log.Clear();
        mira->GenISpyTaskInRoom("Den", 8, true, true, false);
        EXPECT_EQ(Sorted(den->iSpyTasks), (Names{"E1", "E2", "E3", "E4", "E5"})) << seed;
        EXPECT_EQ(log.Lines().size(), 1u) << log.Text();
        EXPECT_TRUE(log.HasLine("CPersonage::GenISpyTaskInRoom(). Room: Den. Warning, scarce ISpy items!"));
        // A class with nothing left stays in the pool as an empty entry, such as "0:".
        EXPECT_EQ(Pool("Den"), (Names{"0:", "1:", "2:"})) << "rebuilt without the tasks handed out";
    }
}

TEST_F(CPersonageTasks, FindAllReplacesAFinishedTaskInPlace)
{
    g_profile.findAllMode = true;
    mira->GenISpyTaskInRoom("Den", 2, false, false, false);
    ASSERT_EQ(den->iSpyTasks.size(), 2u) << "the pool is built on demand";
    EXPECT_EQ(den->findAllGenerate, 0);
    // The names are copied before an item is picked, since the draw decides which tasks come first
    // and picking changes the list.
    const std::string first = den->iSpyTasks[0].GetDisplayName();
    const std::string second = den->iSpyTasks[1].GetDisplayName();

    // The list goes from first, second to new, first (hidden), second: the new task takes slot 0
    // and the finished one moves behind it.
    mira->MarkItemPicked({"Den", first});
    for (const auto* list : {&den->roomTasks, &den->iSpyTasks}) {
        ASSERT_EQ(list->size(), 3u);
        EXPECT_EQ(DisplayNames(*list)[1] + " " + DisplayNames(*list)[2], first + "(hidden) " + second);
        EXPECT_TRUE((*list)[0].IsActive());
    }
    EXPECT_EQ(den->roomTasks[0].GetDisplayName(), den->iSpyTasks[0].GetDisplayName());
    EXPECT_EQ(Sorted(den->iSpyTasks).size(), 3u);

    // An empty pool: the task is hidden and nothing takes its place.
    manager->GetISpyPool("Den")->clear();
    mira->MarkItemPicked({"Den", second});
    EXPECT_EQ(DisplayNames(den->iSpyTasks)[2], second + "(hidden)");
    EXPECT_EQ(den->roomTasks.size(), 3u);

    // The room's tasks are generated once in find-all mode.
    mira->GenISpyTaskInRoom("Den", 2, false, false, false);
    // findAllGenerate was already 0 after the first generation, so asking for two more adds none
    // to the three.
    EXPECT_EQ(den->iSpyTasks.size(), 3u);
    EXPECT_TRUE(log.Empty()) << log.Text();
}

// The shuffle swaps element k with element rand() mod (k + 1), k = 1 .. n - 1.
TEST_F(CPersonageTasks, ShuffleFollowsTheSwapLoop)
{
    mira->ParseTaskList("E1, E2, E3, E4, E5", den->loadedRoomTasks, TaskItem::Pick, false);
    den->shuffleTasks = true;
    den->iSpyItemsCount = 0;
    for (const uint32_t seed : {3u, 99u}) {
        // The seed is set once for the expected order and again before the call, so both use the
        // same random numbers. A further a_rand call ahead of the shuffle would break the match.
        a_srand(seed);
        Names expected{"E1", "E2", "E3", "E4", "E5"};
        // Five names take four draws: at k = 1 the partner is index 0 or 1, at k = 4 it is one of
        // 0 to 4.
        for (size_t k = 1; k < expected.size(); ++k)
            std::swap(expected[k], expected[static_cast<size_t>(a_rand()) % (k + 1)]);
        a_srand(seed);
        // Each call starts again from the loaded tasks, so the second seed shuffles E1 to E5 and
        // not the result of the first.
        mira->GenItemsListToFind("Den", *den);
        EXPECT_EQ(DisplayNames(den->roomTasks), expected) << seed;
    }
}

} // namespace
