/*
 * Checks how aImageManager registers pictures from list lines, looks them up by name and group,
 * and keeps their order when they are decoded on worker threads. The simpler tests cover line
 * formats, lookups that ignore case, repeated names and missing files. The last test holds back
 * the first picture on a worker until later ones are decoded, then checks through the load
 * callback that registration and log lines still follow the list. The callbacks write to globals,
 * which the tests reset before use.
 */
#include "umbr/resources/aImageManager.h"

#include "umbr/resources/testing/ResGfxSupport.h"
#include "umbr/gfx/aImageData.h"
#include "umbr/gfx/aImageDecodePool.h"
#include "umbr/kernel/aFile.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>
#include <tuple>

namespace {

// Global because the callback is a plain function that receives nothing but the file name.
std::vector<std::string> g_callbackFiles;
void RecordFile(std::string& file) { g_callbackFiles.push_back(file); }

class aImageManagerTest : public testkit::res::GfxFixture {
protected:
    void SetUp() override
    {
        GfxFixture::SetUp();
        WritePng("Images/bg.png", imagegen::Shapes(8, 4));
        WritePng("Images/old map.png", imagegen::Shapes(6, 6));
        // The global outlives a single test, so names from the previous one must go before the
        // callback is set.
        g_callbackFiles.clear();
        manager.SetLoadCallback(&RecordFile);
    }
    aImageManager manager;
};

} // namespace

TEST_F(aImageManagerTest, LinesRegisterTheirNamesWithFormatsOrLogTheirFault)
{
    // The first format word fills format16, the second format32. An unknown word such as 0566
    // leaves its field at 0 and is logged, but the picture is still registered. Repeated blanks
    // and text after the second word do no harm, whereas a missing second word rejects the line.
    struct Case {
        std::string line;
        std::string key;        // registered name ("" none)
        uint32_t format16, format32;
        std::string log;        // expected log line ("" none)
    } cases[] = {
        {"bg.png 0565 8888", "bg", 23, 21, ""},
        {"bg.png   1555   4444 anything else", "bg", 25, 26, ""},
        {"bg.png 0888 DXT5", "bg", 20, plat::gfx::FourCC('D', 'X', 'T', '5'), ""},
        {"bg.png 0566 8888", "bg", 0, 21, "aImageManager. Unknown image format: bg.png 0566 8888"},
        {"old map.png 0565 8888", "old map", 23, 21, ""},
        {"bg.png 0565", "", 0, 0, "aImageManager: Error in line: bg.png 0565"},
        {"bg.png 0565 ", "", 0, 0, "aImageManager: Error in line: bg.png 0565 "},
        {"bg.png", "", 0, 0, "aImageManager: Error in line: bg.png"},
        {"nodot 0565 8888", "", 0, 0, "aImageManager: Error in line: nodot 0565 8888"},
    };
    for (const Case& c : cases) {
        // A new manager for each case, since most rows use the name "bg" and a second registration
        // would be refused.
        aImageManager fresh;
        log.Clear();
        fresh.LoadFile(Dir("Images"), c.line, "");
        if (c.key.empty()) {
            EXPECT_EQ(fresh.GetImageCount(), 0u) << c.line;
        } else {
            ASSERT_TRUE(fresh.HasImage(c.key, "")) << c.line;
            const aImage* image = fresh.GetImage(c.key, "");
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(image->getData()->format16, c.format16) << c.line;
            EXPECT_EQ(image->getData()->format32, c.format32) << c.line;
        }
        if (c.log.empty())
            EXPECT_TRUE(log.Lines().empty()) << c.line << ": " << (log.Lines().empty() ? "" : log.Lines()[0]);
        else
            EXPECT_TRUE(log.HasLine(c.log)) << c.line;
    }
}

TEST_F(aImageManagerTest, GroupsNamesAndLookupsIgnoreCase)
{
    const std::string list = WriteText("Images/_images.list", "bg.png 0565 8888\nold map.png 0565 8888\n");
    manager.LoadList(list, "Menu");
    aImage* bg = manager.GetImage("BG", "menu");
    ASSERT_NE(bg, nullptr);
    EXPECT_TRUE(bg->isLoaded());
    EXPECT_EQ(bg->getWidth(), 8);
    EXPECT_EQ(manager.GetImage("bg", "Menu"), bg);
    EXPECT_TRUE(manager.HasImage("old map", "Menu"));
    // The callback gets the file name as the list has it, with its extension and without the
    // folder.
    EXPECT_EQ(g_callbackFiles, (std::vector<std::string>{"bg.png", "old map.png"}));

    // Without the group it is another name.
    log.Clear();
    // HasImage is a silent question, while GetImage logs a miss. The group is added to that
    // message only if one was given.
    EXPECT_FALSE(manager.HasImage("bg", ""));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(manager.GetImage("bg", ""), nullptr);
    EXPECT_EQ(manager.GetImage("nothing", "Menu"), nullptr);
    EXPECT_TRUE(log.HasLine("aImageManager. Cannot find image: bg"));
    EXPECT_TRUE(log.HasLine("aImageManager. Cannot find image: nothing : Menu"));
}

TEST_F(aImageManagerTest, SecondRegistrationKeepsTheFirstAndUnloadRemoves)
{
    manager.LoadFile(Dir("Images"), "bg.png 0565 8888", "G");
    aImage* first = manager.GetImage("bg", "G");
    manager.LoadFile(Dir("Images"), "bg.png 1555 1555", "G");
    EXPECT_TRUE(log.HasLine("aImageManager. Image with name \"bg.png\" already loaded!"));
    EXPECT_EQ(manager.GetImage("bg", "G"), first);
    // Still the value of 0565 from the first line. The refused second line changes neither the
    // formats nor the picture's address, and does not run the callback.
    EXPECT_EQ(first->getData()->format16, 23u);
    EXPECT_EQ(g_callbackFiles.size(), 1u);

    // A missing picture is registered all the same.
    manager.LoadFile(Dir("Images"), "missing.png 0565 8888", "G");
    ASSERT_TRUE(manager.HasImage("missing", "G"));
    // Callers cannot take a non-null picture for a loaded one: they have to ask isLoaded.
    EXPECT_FALSE(manager.GetImage("missing", "G")->isLoaded());

    EXPECT_FALSE(manager.UnloadFile("bg.png 0565 8888", ""));
    EXPECT_TRUE(manager.UnloadFile("bg.png 0565 8888", "G"));
    EXPECT_FALSE(manager.HasImage("bg", "G"));
    // Unloading manages with the bare file name, although GetFileFromLine rejects a line that has
    // no formats.
    EXPECT_TRUE(manager.UnloadFile("missing.png", "G"));
    EXPECT_EQ(manager.GetImageCount(), 0u);
}

TEST_F(aImageManagerTest, FilePartOfALine)
{
    // The cut falls at the blank behind the extension, so blanks and further dots inside the name
    // survive.
    EXPECT_EQ(manager.GetFileFromLine("old map.png 0565 8888"), "old map.png");
    EXPECT_EQ(manager.GetFileFromLine("a.b.png 0565 8888"), "a.b.png");
    log.Clear();
    EXPECT_EQ(manager.GetFileFromLine("bg.png"), "");
    EXPECT_TRUE(log.HasLine("aImageManager: Error in line: bg.png"));
}

namespace {

// What the load callback saw: the file, and whether the broken picture's log line was written by then.
struct Reported {
    std::string file;
    bool brokenLogged;
};
std::vector<Reported> g_reported;
// Lets the plain callback function reach the fixture's log. It is null outside the test that sets
// it, which the callback checks.
testkit::LogCapture* g_log = nullptr;
void RecordReport(std::string& file)
{
    // The log is searched at the moment of the call. Searching after the load could not tell
    // whether the failure was written before or after a given picture.
    g_reported.push_back({file, g_log && g_log->HasFragment("broken.png\" load failed")});
}

// Two workers and a hook for the test's length, whatever the machine.
struct PoolSetting {
    explicit PoolSetting(aImageDecodePool::Hook hook)
    {
        aImageDecodePool::SetDefaultWorkers(2);
        aImageDecodePool::SetHook(std::move(hook));
    }
    // Removes the hook even when an assertion leaves the test early. The hook refers to locals of
    // the test and must not outlive them.
    ~PoolSetting()
    {
        aImageDecodePool::SetHook(nullptr);
        aImageDecodePool::SetDefaultWorkers(0);
    }
};

} // namespace

TEST_F(aImageManagerTest, QueuedPicturesAreRegisteredInQueueOrderWhenLaterOnesDecodeFirst)
{
    WritePng("Queue/first.png", imagegen::Shapes(64, 48));
    // Begins like a PNG and breaks off right after the header tag, so decoding fails although the
    // file exists.
    Write("Queue/broken.png", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'});
    WritePng("Queue/third.png", imagegen::Shapes(4, 4));
    WritePng("Queue/fourth.png", imagegen::Shapes(5, 3));
    const std::string list = WriteText("Queue/_images.list", "first.png 0565 8888\nbroken.png 0565 8888\n"
                                                             "third.png 0565 8888\nfourth.png 0565 8888\n");
    // The first picture's answer is held until the two after the broken one are decoded.
    std::mutex mutex;
    std::condition_variable decodedOne;
    std::set<std::string> decoded;
    // Declared after the mutex, the condition and the set, so it is destroyed before them and the
    // hook never refers to dead objects.
    PoolSetting setting([&](const std::string& fileName) {
        std::unique_lock lock(mutex);
        const std::string name = file_getName(fileName);
        decoded.insert(name);
        decodedOne.notify_all();
        // The wait gives up the mutex, so the other worker can pass through here with the
        // remaining pictures. With a single worker this would hang: it would sit here while the
        // third and fourth picture wait for it.
        if (name == "first.png")
            decodedOne.wait(lock, [&] { return decoded.count("third.png") && decoded.count("fourth.png"); });
    });
    g_reported.clear();
    g_log = &log;
    manager.SetLoadCallback(&RecordReport);

    // Three routes to the same four registrations. The order must hold for each of them.
    struct Way {
        const char* name;
        std::function<void()> load;
    } ways[] = {
        {"queue in timed steps",
         [&] {
             manager.AddListToTask(list, "Queue", "");
             manager.RewindTasks();
             aBaseManager::WeightList weights;
             aLoadStepState step;
             while (!manager.IsTasksDone())
                 manager.LoadTasksTimed(weights, step);
             // Timed steps leave their tasks queued. Without this the next way would load them a
             // second time, while ExecuteTasks clears the queue itself.
             manager.ClearTasks();
         }},
        {"queue at once",
         [&] {
             manager.AddListToTask(list, "Queue", "");
             manager.ExecuteTasks();
         }},
        {"list at once", [&] { manager.LoadList(list, "Queue"); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        log.Clear();
        g_reported.clear();
        {
            std::lock_guard lock(mutex);
            // Names left from the previous way would satisfy the wait at once, and the first
            // picture would no longer be held back.
            decoded.clear();
        }
        // Frees the names used by the previous way. Otherwise the pictures would be refused as
        // already loaded and the callback would not run. In the first round there is nothing to
        // unload.
        manager.UnloadList(list, "Queue");
        way.load();

        // Stops here on a wrong count, because the checks below index the four reports directly.
        ASSERT_EQ(g_reported.size(), 4u);
        const char* order[] = {"first.png", "broken.png", "third.png", "fourth.png"};
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(g_reported[i].file, order[i]);
        // The broken picture's line comes in its turn: after the first picture, with the broken one.
        EXPECT_FALSE(g_reported[0].brokenLogged);
        EXPECT_TRUE(g_reported[1].brokenLogged);
        // Exactly one line: the failure must not be logged by the worker and again at
        // registration.
        EXPECT_EQ(log.CountLines("Texture \"" + Dir("Queue") + "broken.png\" load failed (D3DXERR_INVALIDDATA)"), 1u)
            << log.Text();
        {
            std::lock_guard lock(mutex);
            EXPECT_EQ(decoded.size(), 4u); // every picture went through the workers
        }

        // Each picture has its own size, so a decoded result attached to the wrong name would
        // show.
        const std::tuple<const char*, int, int> loaded[] = {{"first", 64, 48}, {"third", 4, 4}, {"fourth", 5, 3}};
        for (const auto& [name, width, height] : loaded) {
            const aImage* image = manager.GetImage(name, "Queue");
            ASSERT_NE(image, nullptr) << name;
            EXPECT_TRUE(image->isLoaded()) << name;
            EXPECT_EQ(image->getWidth(), width) << name;
            EXPECT_EQ(image->getHeight(), height) << name;
        }
        const aImage* broken = manager.GetImage("broken", "Queue");
        ASSERT_NE(broken, nullptr);
        EXPECT_FALSE(broken->isLoaded());
    }
    g_log = nullptr;
}
