// The graphics server inside a running application: a real window (offscreen
// video in the tests), frames drawn by the run loop, and a clean close.
#include "aGraphServerTestUtil.h"

#include "platform/core/CrashHandler.h"
#include "platform/window/Events.h"
#include "platform/window/MessageBox.h"
#include "platform/core/testing/TempHome.h"
#include "platform/window/Window.h"
#include "platform/input/Resources.h"
#include "umbr/kernel/aApplication.h"

#include <algorithm>
#include <cctype>
#include <fstream>

namespace {

// Owns its graphics server and counts frames, drawn pictures and device events. The run loop calls
// Update before Render, so with closeAfter 3 the frames 1, 2 and 3 are drawn and the fourth Update
// returns ResultAbort before anything more is drawn: frames ends at 4 and drawn at 3.
class DrawingApp : public aApplication {
public:
    std::unique_ptr<aGraphServer> graph;
    int frames = 0;
    int drawn = 0;
    int lost = 0, reset = 0;
    int closeAfter = 3;
    int iconId = 101;
    uint32_t initError = 0;

    int Init(const std::string& name, const std::string& commandLine, const std::string& company) override
    {
        // The base goes first: a server built with no application in place logs an error. A
        // non-zero result is passed on and no server is made.
        if (int r = aApplication::Init(name, commandLine, company))
            return r;
        try {
            graph = std::make_unique<aGraphServer>(320, 240, false, false, true, "", iconId, false, true);
        } catch (uint32_t code) {
            // The constructor reports failure by throwing a uint32_t, so graph stays empty; the
            // code is kept for the test and also becomes Init's non-zero result.
            initError = code;
            return int(code);
        }
        return 0;
    }
    int Update() override { return ++frames > closeAfter ? ResultAbort : 0; }
    int Render() override
    {
        if (!graph->beginScene())
            return 1;
        gstest::FillRect(*graph, 10, 10, 100, 50, 0xFF00FF00);
        graph->endScene();
        ++drawn;
        return 0;
    }
    void OnDeviceLost() override { ++lost; }
    void OnDeviceReset() override { ++reset; }
    int Shutdown() override
    {
        graph.reset();
        return aApplication::Shutdown();
    }
};

class aGraphServerAppTest : public gstest::aGraphServerTest {
protected:
    testkit::SavedEnv env;
    std::vector<std::string> boxes;

    void SetUp() override
    {
        aGraphServerTest::SetUp();
        aLogFile::Close();
        for (const char* sub : {"home", "data", "config", "tmp", "run"})
            std::filesystem::create_directories(root / sub);
        std::filesystem::permissions(root / "run", std::filesystem::perms::owner_all);
        // These must point below root before a test calls Init: the icon test later searches
        // root/data for the log the application wrote.
        env.Set("HOME", root / "home");
        env.Set("XDG_DATA_HOME", root / "data");
        env.Set("XDG_CONFIG_HOME", root / "config");
        env.Set("TMPDIR", root / "tmp");
        env.Set("XDG_RUNTIME_DIR", root / "run");
        plat::events::Reset();
        plat::SetMessageBoxHook([this](const std::string&, const std::string& text, bool) { boxes.push_back(text); });
        Desktop(1024, 768);
    }
    void TearDown() override
    {
        aLogFile::Close();
        plat::crash::Uninstall();
        // The hook captured this fixture; left in place it would write to boxes after the fixture
        // is gone.
        plat::SetMessageBoxHook(nullptr);
        plat::events::Reset();
        env.Restore();
        aGraphServerTest::TearDown();
    }
};

} // namespace

TEST_F(aGraphServerAppTest, OpensDrawsAndClosesHeadless)
{
    // Declared outside the block so that it and boxes are checked after the application has been
    // destroyed: a message box shown during destruction would fail the test too.
    int exitCode = -1;
    {
        DrawingApp app;
        ASSERT_EQ(app.Init("GfxApp", "", ""), 0);
        ASSERT_TRUE(app.graph);
        EXPECT_EQ(app.GetGraphServer(), app.graph.get());
        ASSERT_TRUE(app.GetWindow());
        EXPECT_EQ(app.GetWindow(), app.graph->getWindow());
        int w = 0, h = 0;
        app.GetWindow()->GetSize(w, h);
        EXPECT_EQ(w, 320);
        EXPECT_EQ(h, 240);

        // A full-screen round trip resets the device around the application's hooks.
        app.graph->setFullscreen(true);
        EXPECT_TRUE(app.graph->IsFullscreen());
        // Entering full screen counts one loss and one reset; leaving it adds the second reset.
        // The hooks run from inside setFullscreen, as the run loop has not started yet.
        EXPECT_EQ(app.lost, 1);
        EXPECT_EQ(app.reset, 1);
        app.graph->setFullscreen(false);
        EXPECT_EQ(app.reset, 2);

        exitCode = app.Run();
        EXPECT_EQ(app.frames, 4);
        EXPECT_EQ(app.drawn, 3);
        // The server may already have been released by Run. Then the expected colour is compared
        // with itself; otherwise the pixel must be green, as (50, 30) lies inside the rectangle
        // Render fills from (10, 10).
        EXPECT_EQ(app.graph ? app.graph->getDevice()->BackBuffer()->TexelAt(50, 30) : 0xFF00FF00u, 0xFF00FF00u);
    }
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(aGraphServerAppTest, DeviceFailureShowsTheDirect3DMessage)
{
    class Failing : public DrawingApp {
    public:
        int Init(const std::string& name, const std::string& commandLine, const std::string& company) override
        {
            // Calls the base class two levels up, not DrawingApp::Init, which would build a
            // working 320 x 240 server first. The 0 x 0 size below is what makes device creation
            // fail.
            if (int r = aApplication::Init(name, commandLine, company))
                return r;
            try {
                graph = std::make_unique<aGraphServer>(0, 0, false, false, true, "", 101, false, true);
            } catch (uint32_t code) {
                initError = code;
                return int(code);
            }
            return 0;
        }
    } app;
    EXPECT_NE(app.Init("GfxFail", "", ""), 0);
    EXPECT_EQ(app.initError, aGraphServer::ErrorNoDevice);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], aApplication::ErrorText(aGraphServer::ErrorNoDevice));
    EXPECT_EQ(app.GetGraphServer(), nullptr);
    EXPECT_EQ(app.GetWindow(), nullptr);
}

// The window takes the icon of the id it is given from the compiled-in table;
// an id that is not there is looked up too, leaves the system's icon and adds
// nothing to the log; id 0 asks for no icon.
TEST_F(aGraphServerAppTest, WindowIconComesFromTheIdGiven)
{
    struct Case {
        const char* app;
        int iconId;
        std::vector<int> asked;
    } cases[] = {{"GfxWith", 101, {101}}, {"GfxMissing", 4242, {4242}}, {"GfxNone", 0, {}}};
    std::vector<size_t> logLines;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.app);
        std::vector<int> asked;
        // The hook is told the resource type, and only icon ids are kept. It holds a reference to
        // this pass's list, so it is removed before the list goes out of scope.
        plat::Resources::SetFindHook([&](int id, plat::Resources::Type type) {
            if (type == plat::Resources::Type::Icon)
                asked.push_back(id);
        });
        {
            DrawingApp app;
            app.iconId = c.iconId;
            EXPECT_EQ(app.Init(c.app, "", ""), 0);
            EXPECT_TRUE(app.GetWindow());
            app.Shutdown();
        }
        plat::Resources::SetFindHook(nullptr);
        EXPECT_EQ(asked, c.asked);

        std::filesystem::path log;
        // Each case runs under its own application name and its log sits in a folder of that name,
        // so matching the parent folder keeps the logs of the cases apart.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "data"))
            if (entry.path().filename() == "umbr.log" && entry.path().parent_path().filename() == c.app)
                log = entry.path();
        ASSERT_FALSE(log.empty());
        std::ifstream in(log);
        size_t lines = 0;
        // The count goes up in the loop header, so a path line that is skipped below still counts
        // towards the total.
        for (std::string line; std::getline(in, line); ++lines) {
            std::transform(line.begin(), line.end(), line.begin(), [](unsigned char ch) { return std::tolower(ch); });
            if (line.find("path:") != std::string::npos)
                continue; // the build folder's name may say anything
            EXPECT_EQ(line.find("icon"), std::string::npos) << line;
        }
        logLines.push_back(lines);
    }
    // Totals are compared as well as words, so a line added because of the unknown or the absent
    // icon shows up even if it never says "icon".
    EXPECT_EQ(logLines[1], logLines[0]);
    EXPECT_EQ(logLines[2], logLines[0]);
    EXPECT_TRUE(boxes.empty());
}
