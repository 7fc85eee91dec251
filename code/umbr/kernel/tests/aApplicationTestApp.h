/*
 * Lets an application run without a real display, input device or waiting time, and keeps a record
 * of what it did. TestApp hands its fake servers to the base class, notes the input frame at each
 * Update and Render, and then asks an optional callback for the result. The fixture installs the
 * hooks and environment before a test and undoes them afterwards. Sleeps are recorded in globals
 * because their hook is a plain function.
 */
#pragma once
// The tiny application of the application tests, fake graphics and input
// servers, and a fixture that points every user folder at a private temporary
// folder, pins the clock, records sleeps and message boxes.
#include "platform/core/Clock.h"
#include "platform/core/CrashHandler.h"
#include "platform/window/Events.h"
#include "platform/window/MessageBox.h"
#include "platform/core/testing/TempHome.h"
#include "umbr/kernel/testing/LogCapture.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/a_log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace apptest {

// A test sets the fields to choose what the getters answer, and reads the counters and the list to
// see what was asked of the server.
struct FakeGraph : aGraphServerInterface {
    uint16_t refresh = 60;
    bool fullscreen = false;
    bool vsync = true;
    bool cursorShown = true;
    int toggles = 0;
    int cursorsApplied = 0;
    std::vector<std::string> screenshots;

    uint16_t GetRefreshRate() const override { return refresh; }
    bool IsFullscreen() const override { return fullscreen; }
    bool IsVSync() const override { return vsync; }
    void setFullscreen(bool f) override
    {
        fullscreen = f;
        // Counts calls, so setting the mode already in force is counted too.
        ++toggles;
    }
    void saveScreenshot(const std::string& folder, const std::string& name) override
    {
        // Joined without a separator, so the folder has to end in a slash: "shots/" and "a.bmp"
        // give "shots/a.bmp".
        screenshots.push_back(folder + name);
    }
    int GetGameWidth() const override { return 1024; }
    int GetGameHeight() const override { return 768; }
    bool IsCursorShown() const override { return cursorShown; }
    void ApplyCursor() override { ++cursorsApplied; }
};

// Key states set by a script at the start of each frame (frames count from 1).
struct FakeInput : aInputServerInterface {
    std::function<void(int frame, FakeInput&)> script;
    std::map<int, int> keys;
    int frame = 0;
    bool exclusive = false;

    void Update() override
    {
        // Keys don't carry over. One set by the script in frame 2 reads Up in frame 3 unless the
        // script sets it again, so a held key must be set every frame.
        keys.clear();
        ++frame;
        if (script)
            script(frame, *this);
    }
    int GetKeyState(int key) const override
    {
        auto it = keys.find(key);
        return it == keys.end() ? Up : it->second;
    }
    bool IsMouseExclusive() const override { return exclusive; }
};

class TestApp : public aApplication {
public:
    // Result of Update for a frame (1-based count of Update calls); 0 when not given.
    std::function<int(int call)> onUpdate;
    // Result of Render; 0 when not given.
    std::function<int()> onRender;
    std::vector<int> updateFrames; // input frame numbers at which Update ran
    std::vector<int> renderFrames;
    int toggled = 0;
    int shutdowns = 0;
    FakeGraph graph;
    // Borrowed pointer, null until AttachServers; the base class receives the ownership. Frame()
    // gives 0 while it is null.
    FakeInput* input = nullptr;

    // Registers the fake servers as a game's Init would.
    void AttachServers()
    {
        SetGraphServer(&graph);
        auto in = std::make_unique<FakeInput>();
        // The raw pointer must be taken before the move, which leaves the unique_ptr empty.
        input = in.get();
        SetInputServer(std::move(in));
    }
    int Frame() const { return input ? input->frame : 0; }

    int Update() override
    {
        // Recorded before the callback runs, so the size of the list is the 1-based number of this
        // call.
        updateFrames.push_back(Frame());
        return onUpdate ? onUpdate(int(updateFrames.size())) : 0;
    }
    int Render() override
    {
        renderFrames.push_back(Frame());
        return onRender ? onRender() : 0;
    }
    void OnFullscreenToggled() override { ++toggled; }
    int Shutdown() override
    {
        ++shutdowns;
        return aApplication::Shutdown();
    }
    // The graph member is destroyed before the base class destructor runs, so the base must let go
    // of its pointer here.
    ~TestApp() override { SetGraphServer(nullptr); }
};

inline std::vector<uint32_t> g_sleeps;
inline bool g_sleepAdvancesClock = false;
inline void RecordSleep(uint32_t ms)
{
    g_sleeps.push_back(ms);
    // Milliseconds become nanoseconds. The cast comes first because 5000 ms gives 5,000,000,000,
    // which doesn't fit in 32 bits.
    if (g_sleepAdvancesClock)
        plat::clock::Advance(int64_t(ms) * 1'000'000);
}

struct Box {
    std::string caption, text;
    bool isError;
};

class AppFixture : public ::testing::Test {
protected:
    std::filesystem::path root;
    std::vector<Box> boxes;
    testkit::SavedEnv env;

    void SetUp() override
    {
        // mkdtemp overwrites the six X's in place, so it needs a writable buffer.
        std::string pattern = (std::filesystem::temp_directory_path() / "umbr_app_XXXXXX").string();
        root = mkdtemp(pattern.data());
        for (const char* sub : {"home", "data", "config", "tmp", "run"})
            std::filesystem::create_directories(root / sub);
        // A runtime directory is meant to be accessible to its owner alone, whatever the umask
        // gave it.
        chmod((root / "run").c_str(), 0700);
        env.Set("HOME", root / "home");
        env.Set("XDG_DATA_HOME", root / "data");
        env.Set("XDG_CONFIG_HOME", root / "config");
        env.Set("TMPDIR", root / "tmp");
        env.Set("XDG_RUNTIME_DIR", root / "run");
        plat::events::Reset();
        // The lambda keeps a pointer to this fixture, so TearDown has to remove the hook before
        // the fixture is gone.
        plat::SetMessageBoxHook(
            [this](const std::string& c, const std::string& t, bool e) { boxes.push_back({c, t, e}); });
        plat::clock::Pin(plat::clock::Counter()); // the log timer started on the real clock
        g_sleeps.clear();
        g_sleepAdvancesClock = false;
        plat::clock::SetSleepHook(&RecordSleep);
    }

    void TearDown() override
    {
        // The log lies inside the temporary folder, so it is closed before that folder is removed.
        aLogFile::Close();
        plat::crash::Uninstall();
        plat::clock::SetSleepHook(nullptr);
        plat::clock::Unpin();
        plat::SetMessageBoxHook(nullptr);
        plat::events::Reset();
        env.Restore();
        // The error_code overload keeps a failed cleanup from throwing out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    std::filesystem::path DataFolder() const { return root / "data"; }

    static std::string ReadFile(const std::filesystem::path& p) { return testkit::ReadFile(p); }
    // The log's lines without their time stamps.
    static std::vector<std::string> LogTexts(const std::filesystem::path& p) { return testkit::LogLines(p); }
};

} // namespace apptest
