/*
 * Checks how aBaseManager turns list files into queued tasks and works through them. A recording
 * subclass stands in for a real loader: it notes the arguments of its load and unload calls and
 * can push the pinned clock forward, so that timed steps give the same result on each run. Lists
 * written to disk are split into lines, queued as tasks, and then loaded in one go or in steps
 * measured against a time budget. Stepping needs a rewind first, and the tasks stay in the queue
 * afterwards, whereas running the queue at once empties it.
 */
#include "umbr/resources/base/aBaseManager.h"

#include "ResTestSupport.h"

#include <string>
#include <vector>

namespace {

// A list manager whose lines are "file [anything]"; it records what it loads
// and can make every load take some pinned milliseconds.
class RecordingManager : public aBaseManager {
public:
    std::vector<std::string> loaded;   // "folder|line|group|extra"
    std::vector<std::string> unloaded; // "line|group"
    // Added to the pinned clock by each load. At zero the clock stands still, so a timed step sees
    // no time pass.
    int64_t loadMs = 0;

    std::string GetFileFromLine(const std::string& line) override
    {
        // A line without a blank is a file name as a whole, as with "sub/c.png" below.
        size_t blank = line.find(' ');
        return blank == std::string::npos ? line : line.substr(0, blank);
    }
    void LoadFile(const std::string& folder, const std::string& line, const std::string& group) override
    {
        // The extra text is not an argument. It is read from the base class while the load runs,
        // so the record shows what the base offers at that moment.
        loaded.push_back(folder + "|" + line + "|" + group + "|" + GetLoadingExtra());
        // A millisecond is 1,000,000 clock units here: loadMs = 30 moves the clock by 30,000,000.
        plat::clock::Advance(loadMs * 1'000'000);
    }
    bool UnloadFile(const std::string& line, const std::string& group) override
    {
        unloaded.push_back(line + "|" + group);
        return true;
    }
};

class aBaseManagerTest : public restest::Fixture {
protected:
    RecordingManager manager;
};

} // namespace

TEST_F(aBaseManagerTest, ListLinesBecomeTasksInOrderAndRepeatsAreWarnedOnce)
{
    // Mixes CRLF and LF endings, an empty line and a repeated file. Four usable lines remain.
    const std::string list = WriteText("Data/_test.list", "a.png 1\r\n\r\nb.png 2\nsub/c.png\na.png again\n");
    manager.AddListToTask(list, "Menu", "extra");
    ASSERT_EQ(manager.GetTaskCount(), 4u);
    aBaseManager::TaskList tasks;
    manager.GetTasks(tasks, "Menu");
    ASSERT_EQ(tasks.size(), 4u);
    EXPECT_EQ(tasks[0].group, "Menu");
    EXPECT_EQ(tasks[0].file, "a.png");
    // The whole line is kept beside the file name, and the carriage return of its CRLF ending is
    // gone.
    EXPECT_EQ(tasks[0].line, "a.png 1");
    EXPECT_EQ(tasks[0].folder, Dir("Data"));
    EXPECT_EQ(tasks[0].extra, "extra");
    EXPECT_EQ(tasks[1].line, "b.png 2"); // the blank line is not a line
    EXPECT_EQ(tasks[2].file, "sub/c.png");
    EXPECT_EQ(tasks[3].line, "a.png again");
    // The path set is keyed by folder plus file, so the bare file name is not found in it.
    EXPECT_TRUE(manager.HasTaskPath(Dir("Data") + "sub/c.png"));
    EXPECT_FALSE(manager.HasTaskPath("sub/c.png"));
    EXPECT_EQ(log.CountLines("aBaseManager::AddFileToTask : Iterative adding file to task  \"" + Dir("Data") + "a.png\""),
              1u);

    // The group is compared exactly.
    manager.GetTasks(tasks, "menu");
    EXPECT_TRUE(tasks.empty());

    // Both copies of a.png load.
    manager.ExecuteTasks();
    ASSERT_EQ(manager.loaded.size(), 4u);
    EXPECT_EQ(manager.loaded[0], Dir("Data") + "|a.png 1|Menu|extra");
    EXPECT_EQ(manager.loaded[3], Dir("Data") + "|a.png again|Menu|extra");
    // Running the queue empties both the tasks and the path set. A path left behind would make a
    // later, legitimate task look like a repeat.
    EXPECT_EQ(manager.GetTaskCount(), 0u);
    EXPECT_FALSE(manager.HasTaskPath(Dir("Data") + "a.png"));
}

TEST_F(aBaseManagerTest, EmptyOrMissingListsQueueNothingSilently)
{
    manager.AddListToTask(WriteText("empty.list", ""), "", "");
    manager.AddListToTask(Path("missing.list"), "", "");
    manager.LoadList(Path("missing.list"), "");
    manager.UnloadList(Path("missing.list"), "");
    EXPECT_EQ(manager.GetTaskCount(), 0u);
    EXPECT_TRUE(manager.loaded.empty());
    EXPECT_TRUE(manager.unloaded.empty());
    // A list that cannot be read has the size 0, not a negative error value.
    EXPECT_EQ(manager.GetListSize(Path("missing.list")), 0);
    // Only the file layer reports the missing file.
    for (const std::string& line : log.Lines())
        EXPECT_NE(line.rfind("aBaseManager", 0), 0u) << line;
}

TEST_F(aBaseManagerTest, WholeListOperationsWalkEveryLine)
{
    const std::string list = WriteText("Lists/x.list", "one.ogg\ntwo.ogg p\n");
    EXPECT_EQ(manager.GetListSize(list), 2);

    // Loading a list directly hands over the full line and the group but no extra text, hence the
    // empty last field in the records.
    manager.LoadList(list, "G");
    EXPECT_EQ(manager.loaded, (std::vector<std::string>{Dir("Lists") + "|one.ogg|G|", Dir("Lists") + "|two.ogg p|G|"}));

    // Starts with an entry to show that the files are appended and earlier content survives.
    std::vector<std::string> files{"kept"};
    manager.GetListFiles(list, files);
    EXPECT_EQ(files, (std::vector<std::string>{"kept", Dir("Lists") + "one.ogg", Dir("Lists") + "two.ogg"}));

    manager.UnloadList(list, "G");
    EXPECT_EQ(manager.unloaded, (std::vector<std::string>{"one.ogg|G", "two.ogg p|G"}));

    // The fields run group, file, line, folder, extra. Unloading passes on the line and the group,
    // not the file.
    aBaseManager::TaskList tasks{{"H", "f", "f line", "dir/", ""}};
    manager.unloaded.clear();
    manager.UnloadTasks(tasks);
    EXPECT_EQ(manager.unloaded, (std::vector<std::string>{"f line|H"}));
    // Added tasks do not enter the path set.
    manager.AddTasks(tasks);
    EXPECT_EQ(manager.GetTaskCount(), 1u);
    EXPECT_FALSE(manager.HasTaskPath("dir/f"));
}

TEST_F(aBaseManagerTest, OpenListKeepsTheListItOpenedLast)
{
    const std::string list = WriteText("cached.list", "a.ogg\n");
    EXPECT_EQ(manager.GetListSize(list), 1);
    // Rewritten on disk, but the same path is still open, so the next size is the remembered 1.
    WriteText("cached.list", "a.ogg\nb.ogg\nc.ogg\n");
    EXPECT_EQ(manager.GetListSize(list), 1);
    // Opening another path, even one that was never written, pushes the remembered list out.
    // Asking for the first one then reads the disk again and finds 3 lines.
    manager.OpenList(Path("other.list"));
    EXPECT_EQ(manager.GetListSize(list), 3);
}

TEST_F(aBaseManagerTest, FileWeightsBySizeAndExtension)
{
    Write("small.png", std::vector<uint8_t>(10, 1));
    Write("big.png", std::vector<uint8_t>(4096, 1));
    Write("big.PNG", std::vector<uint8_t>(4096, 1));
    Write("plain.dat", std::vector<uint8_t>(300, 1));
    manager.SetExtensionWeight("png", 3.0f, 10);
    // The later entry wins whole, factor and minimum. The weight is factor x max(size, minimum):
    // small.png gives 2 x max(10, 1024) = 2048, big.png gives 2 x 4096 = 8192. A missing file
    // counts as size 0, so missing.png still weighs 2048.
    manager.SetExtensionWeight("png", 2.0f, 1024); // replaces

    struct Case {
        std::string file;
        float weight;
    } cases[] = {
        {"small.png", 2048.f},  // raised to the minimum
        {"big.png", 8192.f},    // factor x size
        {"big.PNG", 4096.f},    // extensions keep their case: no entry
        {"plain.dat", 300.f},   // no entry: the size
        {"missing.png", 2048.f},
        {"missing.dat", 0.f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(manager.GetFileWeight(Path(c.file)), c.weight) << c.file;

    const std::string list = WriteText("w.list", "small.png\nplain.dat\n");
    manager.AddListToTask(list, "", "");
    // The leading 7 shows that weights are appended in task order, not written over the list.
    aBaseManager::WeightList weights{7.f};
    manager.GetTasksWeights(weights);
    EXPECT_EQ(weights, (aBaseManager::WeightList{7.f, 2048.f, 300.f}));
}

TEST_F(aBaseManagerTest, CursorRulesOfTheQueue)
{
    manager.AddFileToTask("d/", "a", "", "");
    // Not rewound: nothing to do yet.
    EXPECT_TRUE(manager.IsTasksDone());
    // Rewinding puts the cursor on the first task. Adding a task does not do this by itself, so a
    // caller that forgets it sees a finished queue.
    manager.RewindTasks();
    EXPECT_FALSE(manager.IsTasksDone());
    manager.ClearTasks();
    EXPECT_TRUE(manager.IsTasksDone());
    // With no tasks left, a rewind has nothing to point at and the queue still counts as done.
    manager.RewindTasks();
    EXPECT_TRUE(manager.IsTasksDone());
}

TEST_F(aBaseManagerTest, TimedStepsLoadWhileTheProjectionStaysUnderTheBudget)
{
    for (int i = 0; i < 8; ++i)
        manager.AddFileToTask("d/", "f" + std::to_string(i), "", "x");
    manager.RewindTasks();
    manager.loadMs = 30;
    // Equal weights make the projection simple: after 2 tasks in 60 ms the third is expected to
    // end at 90 ms and is allowed, while a fourth at 120 ms is not.
    aBaseManager::WeightList weights(8, 5.f);
    weights.push_back(99.f); // one more than there are tasks

    // 30 ms a task of equal weights: after 3 tasks the 4th would end at 120 ms.
    std::vector<size_t> perStep;
    while (!manager.IsTasksDone()) {
        // Each step gets a new state with its own start tick. Otherwise the time of earlier steps
        // would count against this one.
        aLoadStepState state;
        state.startTick = plat::clock::Ticks();
        size_t before = manager.loaded.size();
        manager.LoadTasksTimed(weights, state);
        perStep.push_back(manager.loaded.size() - before);
    }
    EXPECT_EQ(perStep, (std::vector<size_t>{3, 3, 2}));
    // Weights leave from the front as their tasks load, so the surplus ninth one is what remains.
    EXPECT_EQ(weights, (aBaseManager::WeightList{99.f})); // one popped per task
    EXPECT_EQ(manager.loaded.front(), "d/|f0||x");
    EXPECT_EQ(manager.GetTaskCount(), 8u); // tasks stay queued

    // A step that takes no measurable time keeps going to the end.
    manager.loaded.clear();
    manager.loadMs = 0;
    manager.RewindTasks();
    aLoadStepState state;
    state.startTick = plat::clock::Ticks();
    // The weight list holds just the leftover 99 now, yet all eight tasks load: a list shorter
    // than the queue does not stop the step.
    manager.LoadTasksTimed(weights, state);
    EXPECT_EQ(manager.loaded.size(), 8u);
}

TEST_F(aBaseManagerTest, TimedStepLoadsOneTaskWhateverTheBudget)
{
    manager.AddFileToTask("d/", "only", "", "");
    manager.RewindTasks();
    manager.loadMs = 500;
    aBaseManager::WeightList weights;
    aLoadStepState state;
    state.startTick = plat::clock::Ticks();
    state.budget = 1;
    // The load takes 500 ms against a budget of 1 and there are no weights at all. The first task
    // of a step must load regardless, or a loop waiting for IsTasksDone would never end.
    manager.LoadTasksTimed(weights, state);
    EXPECT_EQ(manager.loaded.size(), 1u);
    EXPECT_TRUE(manager.IsTasksDone());
}

TEST_F(aBaseManagerTest, LoadCallbackAndExtraTextOnlyForQueuedTasks)
{
    // Called directly, outside the queue, the load sees an empty extra text. The queued one sees
    // the text it was added with.
    manager.LoadFile("d/", "direct", "");
    manager.AddFileToTask("d/", "queued", "", "~SFX~");
    manager.ExecuteTasks();
    EXPECT_EQ(manager.loaded, (std::vector<std::string>{"d/|direct||", "d/|queued||~SFX~"}));
}
