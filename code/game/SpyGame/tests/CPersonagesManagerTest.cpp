// The personages manager over real rooms: creation, the active list, the
// hidden-object pools, reset, the NPCs met and the save block.
#include "PersonageRoomsSupport.h"

#include "umbr/kernel/aSerialize.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/kernel/testing/aSerializeTestUtil.h"

using namespace pertest;

namespace {

using aSerialize::aSerializeUnit;

// Three personages of which only the second is active at the start, so the start list can be told
// apart from the full list and from its first entry.
const std::string ABC = "[Personages]\nPersonagesList = A, B, C\nStartPersonages = B\n";

class CPersonagesManagerTest : public RoomsFixture {};

TEST_F(CPersonagesManagerTest, ActiveListAndCurrentPersonage)
{
    Ready(ABC);
    ASSERT_EQ(manager->GetPersonages().size(), 3u);
    for (const auto& p : manager->GetPersonages()) {
        // Creation ties each personage to its manager, through which it reaches the pools, and
        // names its inventory after it.
        EXPECT_EQ(p->GetManager(), manager.get());
        EXPECT_EQ(p->GetInventory().entityName, "Inventory : " + p->GetName());
    }
    // The reset fills the active list from StartPersonages and makes B the current personage.
    manager->Reset(false);
    struct Step {
        const char* what;
        std::function<bool()> act;
        bool answer;
        Names active;
        const char* current;
    };
    // The steps run in order on one manager, each starting from the state the last one left.
    // Selecting a personage that is not active does nothing, adding an active one again answers
    // true without a second entry, and removing an absent one answers false. The comma expressions
    // give the calls to SelectPersonage an answer to compare.
    const Step steps[] = {
        {"after reset", [] { return true; }, true, {"B"}, "B"},
        {"select C before it is active", [&] { return manager->SelectPersonage("C"), true; }, true, {"B"}, "B"},
        {"add an unknown name", [&] { return manager->AddActivePersonage("D"); }, false, {"B"}, "B"},
        {"add B twice", [&] { return manager->AddActivePersonage("B"); }, true, {"B"}, "B"},
        {"add C", [&] { return manager->AddActivePersonage("C"); }, true, {"B", "C"}, "B"},
        {"select C", [&] { return manager->SelectPersonage("C"), true; }, true, {"B", "C"}, "C"},
        {"remove B", [&] { return manager->RemoveActivePersonage("B"); }, true, {"C"}, "C"},
        {"remove B again", [&] { return manager->RemoveActivePersonage("B"); }, false, {"C"}, "C"},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(s.act(), s.answer) << s.what;
        EXPECT_EQ(manager->GetActivePersonages(), s.active) << s.what;
        // Asserted so that the name below is not read through a null pointer.
        ASSERT_NE(manager->GetCurrentPersonage(), nullptr) << s.what;
        EXPECT_EQ(manager->GetCurrentPersonage()->GetName(), s.current) << s.what;
    }
    // The refused steps are answered by their results alone and write no line.
    EXPECT_EQ(log.CountFragments("CPersonage"), 0u) << log.Text();

    manager->AddKnownNpc("Ann");
    manager->Clear();
    EXPECT_TRUE(manager->GetPersonages().empty());
    EXPECT_TRUE(manager->GetActivePersonages().empty());
    EXPECT_EQ(manager->GetCurrentPersonage(), nullptr);
    EXPECT_TRUE(manager->IsNpcKnown("Ann")) << "the known NPCs stay";
}

// A data error: the assertion's line, nothing raised, and the investigation cannot be made.
TEST_F(CPersonagesManagerTest, SettingsWithoutPersonagesOrStartPersonages)
{
    // Supplies the rooms manager that the calls below are given.
    Ready();
    struct Case {
        const char* settings;
        bool made;
        const char* expression;
        size_t personages;
    };
    // The personage list is checked before the start list. With the list alone, A has already been
    // made when the start list is found empty, hence one personage despite the failure; with the
    // start list alone nothing is made.
    const Case cases[] = {
        {"[Investigation]\nName = 1.Demo\n", false, "!personages.empty()", 0},
        {"[Personages]\nPersonagesList = A\n", false, "!startPersonages.empty()", 1},
        {"[Personages]\nStartPersonages = A\n", false, "!personages.empty()", 0},
        {ABC.c_str(), true, nullptr, 3},
    };
    for (const Case& c : cases) {
        // Each case writes the same file again, so the settings are read anew inside the loop.
        WriteData("_investigation.ini", c.settings);
        CPersonagesManager fresh;
        log.Clear();
        // Declared outside because the call sits in a macro; if the call raised something, the
        // value would stay false.
        bool made = false;
        EXPECT_NO_THROW(made = fresh.CreatePersonages(aOptionsFile(Path("_investigation.ini")), nullptr,
                                                      rooms.get()));
        EXPECT_EQ(made, c.made) << c.settings;
        EXPECT_EQ(fresh.GetPersonages().size(), c.personages) << c.settings;
        if (c.expression) {
            // The settings' own missing-section lines may come first.
            EXPECT_EQ(log.CountFragments("CPersonagesManager::CreatePersonages: "), 1u) << log.Text();
            // The assertion's line is expected last, after whatever the settings wrote.
            const std::string line = log.Lines().back();
            EXPECT_NE(line.find(std::string("CPersonagesManager::CreatePersonages: ") + c.expression + " ("),
                      std::string::npos)
                << line;
            // Only the file name and the word before the number are compared, so edits to the
            // source that move the line do not break the test.
            EXPECT_NE(line.find("CPersonagesManager.cpp, line "), std::string::npos) << line;
        } else {
            EXPECT_EQ(log.CountFragments("CPersonagesManager::CreatePersonages"), 0u) << log.Text();
        }
    }
}

TEST_F(CPersonagesManagerTest, PoolsFromTheRoomsItems)
{
    // The third value puts an item in a group. The Trio items become one task whose class is their
    // rounded mean, (0 + 1 + 1) / 3 = 0.67, so 1; LAMP, with class -1, stays out of the pool.
    Room("Loft", {{"A", 0, "Trio"}, {"B", 1, "Trio"}, {"C", 1, "Trio"}, {"D", 2}, {"LAMP", -1}});
    Room("Cellar", {{"Q1", 1, "Quests"}, {"Q2", 1, "Quests"}}, "",
         "[Q1]\nIsQuestItem = Inventory\n[Q2]\nIsQuestItem = Inventory\n");
    Room("Porch", {{"BENCH", -1}});
    Ready();
    manager->RebuildISpyPools(true);
    struct Case {
        const char* room;
        Names pool;
        bool exists;
    };
    const Case cases[] = {
        {"Loft", {"1:Trio", "2:D"}, true}, // mean of 0, 1, 1 rounds to 1
        {"Cellar", {}, false},             // a group of quest items gives no task
        {"Porch", {}, false},              // no hidden objects, no pool
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Pool(c.room), c.pool) << c.room;
        // A room without tasks has no pool at all, which differs from a pool that has been
        // emptied.
        EXPECT_EQ(manager->GetISpyPool(c.room) != nullptr, c.exists) << c.room;
    }
    // The group is a single task that needs all three of its items.
    const TaskInfo& trio = manager->GetISpyPool("Loft")->at(1)[0];
    EXPECT_EQ(trio.items.size(), 3u);
    EXPECT_EQ(trio.itemsLeft, 3);
}

TEST_F(CPersonagesManagerTest, ResetKeepsOrRebuildsThePools)
{
    Room("Loft", {{"A", 1}, {"B", 2}});
    // EveryFullReset marks the room whose pool is rebuilt even when the reset is asked to keep
    // pools.
    Room("Vault", {{"V1", 1}, {"V2", 1}}, "EveryFullReset = 1\n");
    struct Case {
        bool keepPools;
        Names loft, vault;
    };
    // With pools kept, Loft still lacks B after the reset while Vault gets V2 back; without
    // keeping, both are full again.
    const Case cases[] = {{true, {"1:A", "2:"}, {"1:V1,V2"}}, {false, {"1:A", "2:B"}, {"1:V1,V2"}}};
    for (const Case& c : cases) {
        Ready();
        manager->Reset(false);
        // Checks that the pools are full first, so that the differences below come from the
        // removals and the second reset.
        ASSERT_EQ(Pool("Loft"), (Names{"1:A", "2:B"}));
        manager->GetISpyPool("Loft")->at(2).clear();
        manager->GetISpyPool("Vault")->at(1).pop_back();
        manager->Reset(c.keepPools);
        EXPECT_EQ(Pool("Loft"), c.loft) << c.keepPools;
        EXPECT_EQ(Pool("Vault"), c.vault) << c.keepPools;
    }
}

TEST_F(CPersonagesManagerTest, NpcsMetBeforeTheInvestigationStayKnown)
{
    Ready();
    manager->AddKnownNpc("Ann");
    // Loading the investigation draws the line between Ann, met before it, and Bob, met after it.
    manager->LoadPersonagesAi(Path("inv/"), "1.Demo");
    manager->Reset(false);
    manager->AddKnownNpc("Bob");
    // A second meeting is stored again; the list does not drop duplicates.
    manager->AddKnownNpc("Bob");
    EXPECT_EQ(manager->GetKnownNpcs(), (Names{"Ann", "Bob", "Bob"}));
    // Takes the known NPCs back to those from before the investigation, which removes both entries
    // for Bob.
    manager->Reset(true);
    EXPECT_TRUE(manager->IsNpcKnown("Ann"));
    EXPECT_FALSE(manager->IsNpcKnown("Bob")) << "met in the restarted investigation";
}

TEST_F(CPersonagesManagerTest, CountRoomTasksAndISpyDoneWithAPool)
{
    Room("Trove", {{"T1", 0}, {"T2", 1}, {"T3", 2}});
    Room("Porch", {{"BENCH", -1}});
    Ready();
    manager->RebuildISpyPools(true);
    CPersonage& mira = *manager->GetPersonage("Mira");
    RoomInfo& trove = mira.GetRoomInfo("Trove");
    // These names are not items of the room, so the three tasks in the pool stay as they are.
    for (const char* name : {"W", "X", "Y", "Z"})
        trove.iSpyTasks.emplace_back(name, TaskItem::Pick, 1);
    trove.roomTasks = trove.iSpyTasks;
    // Marked in the room list only. The count takes its finished tasks from that list, as the next
    // loop finishes everything in the other one and the answer is still 3 + 4 - 1 = 6.
    trove.roomTasks[2].MarkPicked("Y");
    // With the hidden-object list finished, the pool alone decides whether the room is done.
    for (TaskInfo& task : trove.iSpyTasks)
        task.itemsLeft = 0;
    int32_t counter = -1;
    mira.CountRoomTasks("Trove", counter);
    EXPECT_EQ(counter, 6) << "3 in the pool, 4 handed out, 1 of them done";
    EXPECT_FALSE(mira.IsRoomISpyDone("Trove")) << "the pool still holds tasks";
    // Emptying the pool is the only change between the two answers.
    manager->GetISpyPool("Trove")->clear();
    EXPECT_TRUE(mira.IsRoomISpyDone("Trove"));

    // Set through the manager and read back through Mira, whose room information holds the count.
    manager->SetFindAllItemsCount("Porch", 4);
    mira.CountRoomTasks("Porch", counter);
    EXPECT_EQ(counter, 4) << "no pool: the find-all count";
}

TEST_F(CPersonagesManagerTest, SaveRoundTrip)
{
    Room("Loft", {{"A", 0}, {"B", 1}, {"C", 2}});
    const std::string twoOfThree = "[Personages]\nPersonagesList = A, B\nStartPersonages = A\n";
    struct Case {
        const char* what;
        std::string saved, loaded;
        const char* current; // saved
        bool found;
    };
    // The second case saves with C as the current personage and loads into settings that know only
    // A and B.
    const Case cases[] = {{"same personages", twoOfThree, twoOfThree, "B", true},
                          {"the current one is gone", ABC, twoOfThree, "C", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ready(c.saved);
        manager->Reset(false);
        manager->AddActivePersonage(c.current);
        manager->SelectPersonage(c.current);
        // Takes the tasks of one class away so that the saved pool differs from the full one that
        // the reset before the load builds.
        manager->GetISpyPool("Loft")->at(1).clear();
        manager->AddKnownNpc("Ann");
        // Gives a personage some progress of its own, to show that its block is saved inside the
        // manager's.
        manager->GetPersonage("A")->EnterToRoom("Loft");
        // The lists are copied now, because Ready sets everything up again before the load.
        const Names active = manager->GetActivePersonages();
        const Names pool = Pool("Loft");
        aSerializeUnit root;
        root.BeginSave(true);
        aSerialize::SerializeEntity(root, *manager);
        root.End();

        Ready(c.loaded);
        manager->Reset(false);
        root.BeginLoad();
        aSerialize::SerializeEntity(root, *manager);
        root.Abort();
        // In the second case this is B and C: the active list keeps the saved names even though no
        // personage C exists.
        EXPECT_EQ(manager->GetActivePersonages(), active);
        EXPECT_EQ(Pool("Loft"), pool);
        EXPECT_EQ(manager->GetKnownNpcs(), Names{"Ann"});
        EXPECT_EQ(manager->GetPersonage("A")->GetRoomEnterCount("Loft"), 1);
        // A current personage that cannot be found leaves none selected; no other active one takes
        // its place.
        CPersonage* current = manager->GetCurrentPersonage();
        EXPECT_EQ(current ? current->GetName() : "none", c.found ? c.current : "none");
    }
}

// Damaged pool counts are refused before anything is made.
TEST_F(CPersonagesManagerTest, DamagedPoolCountsRaiseTheArchiveException)
{
    Ready();
    struct Case {
        const char* what;
        uint32_t rooms, classes;
    };
    // The first case claims about a billion rooms while the block holds one name. The second has a
    // valid room and puts the huge number into its class count, so the load has to check both
    // levels.
    for (const Case& c : {Case{"rooms", 0x40000000u, 0}, Case{"classes", 1, 0x40000000u}}) {
        aSerializeUnit root;
        root.BeginSave(true);
        // The block is written by hand in the manager's layout: a version byte, an empty first
        // list, the number of rooms with pools, then a room's name and its number of classes.
        auto block = root.BeginChild("<PersonagesManager>", 0);
        uint8_t version = 0;
        block->SerializeRaw(&version, 1);
        uint32_t none = 0, rooms = c.rooms, classes = c.classes;
        block->SerializeSize(none);
        block->SerializeSize(rooms);
        std::string name = "Loft";
        aSerialize::SerializeString(*block, name);
        block->SerializeSize(classes);
        block->End();
        root.End();
        root.BeginLoad();
        // The pools lie directly in the block's data and not in child blocks, so the load runs out
        // of data and the code says so.
        EXPECT_EQ(testkit::serialize::ThrownCode([&] { aSerialize::SerializeEntity(root, *manager); }),
                  aSerialize::EXC_NO_MORE_DATA)
            << c.what;
        // The load was broken off by the exception, so the unit is aborted.
        root.Abort();
    }
}

} // namespace
