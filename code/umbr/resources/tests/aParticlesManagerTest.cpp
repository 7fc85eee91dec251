/*
 * Checks how particle systems are read from list lines into named groups and how those groups are
 * placed, run and emptied. The group tests work on aParticlesGroup directly: parsing offsets,
 * refusing repeats, finding entries by name or index, and firing the systems at a shared point.
 * The manager test goes through aParticlesManager, which needs an image manager before it loads
 * and creates and drops groups as lines come and go. Small text files written by the fixture
 * supply the systems.
 */
#include "umbr/resources/aParticlesManager.h"

#include "ResTestSupport.h"
#include "umbr/gfx/aParticleSystem.h"
#include "umbr/resources/aImageManager.h"

namespace {

class aParticlesGroupTest : public restest::Fixture {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        // A still burst of one particle at each fire.
        const std::string still = "fps 10\nemitter_life 0 0\nemit_per_sec 1 1\nemitter_rtime 0 0\nvelocity 0 0\n"
                                  "particle_life 100 100\n";
        // The differing max_particles values (7, 8, 9) serve as marks: a test can tell from the
        // settings which file a system came from.
        WriteText("Particles/fire.psys", still + "max_particles 7\n");
        WriteText("Particles/smoke.psys", still + "max_particles 8\n");
        WriteText("Particles/sub/spark.psys", still + "max_particles 9\n");
        // Twelve more files, enough for a group to outgrow the room it reserves.
        for (int i = 0; i < 12; ++i)
            WriteText("Particles/p" + std::to_string(i) + ".psys", still);
    }
};

using aParticlesManagerTest = aParticlesGroupTest;

} // namespace

TEST_F(aParticlesGroupTest, LinesGiveSystemsAtOffsetsWhateverTheSeparators)
{
    for (const std::string line : {"fire, 10, -5", "fire 10 -5", "fire,,10 ,  -5"}) {
        // A new group for each line, since all three name "fire" and a repeat would be refused.
        aParticlesGroup group("G");
        ASSERT_TRUE(group.PLoadParticle(Dir("Particles"), line, nullptr, "")) << line;
        ASSERT_EQ(group.GetCount(), 1u);
        const aParticlesGroup::Entry& e = group.GetEntries()[0];
        EXPECT_EQ(e.name, "fire");
        EXPECT_EQ(e.offset, aVec2(10, -5)) << line;
        EXPECT_EQ(e.system->GetSettings().maxParticles, 7);
    }
    aParticlesGroup group("G");
    EXPECT_TRUE(group.PLoadParticle(Dir("Particles"), "smoke", nullptr, ""));
    EXPECT_EQ(group.GetEntries()[0].offset, aVec2(0, 0));
    // A line that is empty or made of separators alone has no name and is turned down without a
    // log line.
    EXPECT_FALSE(group.PLoadParticle(Dir("Particles"), "", nullptr, ""));
    EXPECT_FALSE(group.PLoadParticle(Dir("Particles"), " ,, ", nullptr, ""));
    // A missing file adds nothing and says nothing.
    EXPECT_FALSE(group.PLoadParticle(Dir("Particles"), "missing 1 2", nullptr, ""));
    // Only "smoke" was added, and the three failed calls left no half-made entry.
    EXPECT_EQ(group.GetCount(), 1u);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(aParticlesGroupTest, ListsDuplicatesAndLookups)
{
    aParticlesGroup group("Room");
    EXPECT_FALSE(group.LoadList(Path("Particles/missing.list"), nullptr, ""));
    // The third line repeats "fire". It is logged and skipped, and the list as a whole still
    // counts as loaded.
    const std::string list = WriteText("Particles/_particles.list", "fire 0 0\nsmoke, 20, 0\nfire 5 5\nsub/spark\n");
    ASSERT_TRUE(group.LoadList(list, nullptr, ""));
    ASSERT_EQ(group.GetCount(), 3u);
    EXPECT_TRUE(log.HasLine("aParticlesGroup::PLoadParticle. Particle system \"fire\" already exist in group \"Room\"!"));
    EXPECT_EQ(group.FindParticle("fire", true)->GetSettings().maxParticles, 7); // the first stays
    // The skipped repeat takes no place: fire is 0, smoke 1, sub/spark 2. The subfolder stays part
    // of the name.
    EXPECT_EQ(group.PFindParticle("sub/spark", false), 2);
    EXPECT_TRUE(group.HasParticle("smoke"));

    log.Clear();
    // The second argument decides whether a miss is logged. The result is null, or -1 for an
    // index, either way.
    EXPECT_EQ(group.FindParticle("nothing", false), nullptr);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(group.PFindParticle("nothing", true), -1);
    EXPECT_TRUE(log.HasLine("aParticlesGroup::PFindParticle. Cannot find particle: \"nothing\" in group \"Room\"."));

    // After a removal the others are found at their new places.
    EXPECT_TRUE(group.RemoveParticle("fire", true));
    // Smoke moves from 1 to 0 once fire is gone, so an index must not be kept across a removal.
    EXPECT_EQ(group.PFindParticle("smoke", true), 0);
    // Indices past the end or below zero are refused and the two entries stay.
    EXPECT_FALSE(group.RemoveAt(5));
    EXPECT_FALSE(group.RemoveAt(-1));
    EXPECT_EQ(group.GetCount(), 2u);
}

TEST_F(aParticlesGroupTest, FiresEverySystemAtItsOffset)
{
    aParticlesGroup group("G");
    group.PLoadParticle(Dir("Particles"), "fire 0 0", nullptr, "");
    group.PLoadParticle(Dir("Particles"), "smoke 20 0", nullptr, "");
    group.FireAt(aVec2(100, 100));
    EXPECT_EQ(group.FindParticle("fire", true)->GetPosition(), aVec2(100, 100));
    // The offset from the line is added to the point of firing: 100 + 20 = 120 across, 100 + 0 =
    // 100 down.
    EXPECT_EQ(group.FindParticle("smoke", true)->GetPosition(), aVec2(120, 100));
    EXPECT_EQ(group.FindParticle("smoke", true)->GetLiveCount(), 1);
    group.Update(0.1f);
    EXPECT_FLOAT_EQ(group.FindParticle("fire", true)->GetClock(), 0.1f);
    group.Stop();
    EXPECT_TRUE(group.FindParticle("fire", true)->IsStopped());
    group.Reset();
    // Stopping and resetting differ: the reset is what has to leave no live particle behind.
    EXPECT_EQ(group.FindParticle("smoke", true)->GetLiveCount(), 0);
}

TEST_F(aParticlesGroupTest, HandedOutSystemsStayValidAndRunningAsTheGroupChanges)
{
    aParticlesGroup group("G");
    group.PLoadParticle(Dir("Particles"), "p0", nullptr, "");
    group.PLoadParticle(Dir("Particles"), "fire", nullptr, "");
    // This pointer is held through all the changes below, as a caller would keep it.
    aParticleSystem* fire = group.FindParticle("fire", true);
    fire->FireAt(aVec2(5, 5));
    fire->Update(0.1f);
    // The system must really be running first, or the later checks for an undisturbed state would
    // prove nothing.
    ASSERT_EQ(fire->GetLiveCount(), 1);

    // Growing past the reserved room moves the entries but not the systems.
    for (int i = 1; i < 12; ++i)
        ASSERT_TRUE(group.PLoadParticle(Dir("Particles"), "p" + std::to_string(i), nullptr, ""));
    EXPECT_EQ(group.FindParticle("fire", true), fire);
    EXPECT_EQ(fire->GetLiveCount(), 1);
    EXPECT_FLOAT_EQ(fire->GetClock(), 0.1f);

    // Losing an earlier entry does not reset it either.
    ASSERT_TRUE(group.RemoveParticle("p0", true));
    // The same address with the same live particle means the system was neither copied nor rebuilt
    // when the entries closed up.
    EXPECT_EQ(group.FindParticle("fire", true), fire);
    EXPECT_EQ(fire->GetLiveCount(), 1);
    fire->Update(0.1f);
    // 0.1 from before the changes plus 0.1 now. A system rebuilt in between would show 0.1.
    EXPECT_FLOAT_EQ(fire->GetClock(), 0.2f);
}

TEST_F(aParticlesManagerTest, ListsLoadIntoGroupsByTheirGroupName)
{
    aParticlesManager manager;
    // Before an image manager is set the load is refused with a log line, and no empty group is
    // created.
    manager.LoadFile(Dir("Particles"), "fire", "G");
    EXPECT_TRUE(log.HasLine("aParticlesManager::LoadFile. Class not initialized!"));
    EXPECT_EQ(manager.GetGroupCount(), 0u);

    aImageManager images;
    manager.SetImageManager(&images, "particles");
    const std::string list = WriteText("Particles/_particles.list", "fire, 10, -5\nsmoke\n");
    manager.AddListToTask(list, "Scene", "");
    aBaseManager::TaskList tasks;
    manager.GetTasks(tasks, "Scene");
    ASSERT_EQ(tasks.size(), 2u);
    // The file part ends before the comma. The path of the task then adds the extension that list
    // lines leave out.
    EXPECT_EQ(tasks[0].file, "fire");
    EXPECT_EQ(manager.GetGroupTaskPath(tasks[0]), Dir("Particles") + "fire.psys");
    manager.ExecuteTasks();

    aParticleSystem* fire = manager.FindParticle("fire", "Scene", true);
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(manager.FindGroup("Scene", true)->GetEntries()[0].offset, aVec2(10, -5));
    EXPECT_EQ(manager.FindParticle("fire", "Other", false), nullptr);

    // Unloading the lines (commas and all) empties and removes the group.
    EXPECT_TRUE(manager.UnloadFile("fire, 10, -5", "Scene"));
    // "fire" is already gone but "smoke" keeps the group alive, so the complaint comes from the
    // group.
    EXPECT_FALSE(manager.UnloadFile("fire", "Scene"));
    EXPECT_TRUE(log.HasLine("aParticlesGroup::PFindParticle. Cannot find particle: \"fire\" in group \"Scene\"."));
    EXPECT_TRUE(manager.UnloadFile("smoke", "Scene"));
    // Removing the last system removes the group too, so a further unload or lookup fails at the
    // group and logs a different message.
    EXPECT_EQ(manager.GetGroupCount(), 0u);
    EXPECT_FALSE(manager.UnloadFile("smoke", "Scene"));
    log.Clear();
    EXPECT_EQ(manager.FindParticle("smoke", "Scene", true), nullptr);
    EXPECT_TRUE(log.HasLine("aParticlesManager::PFindGroup. Error, particles group \"Scene\" not exist!"));

    manager.LoadList(list, "Menu");
    // Drops the group although it still holds both systems. The second call finds nothing and
    // returns false.
    EXPECT_TRUE(manager.RemoveGroup("Menu"));
    EXPECT_FALSE(manager.RemoveGroup("Menu"));
}
