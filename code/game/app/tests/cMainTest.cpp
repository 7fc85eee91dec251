/*
 * Starts the whole application inside a sandboxed game folder and checks what the start, a frame,
 * a pause and the shutdown leave behind. A test writes a minimal game, changes the file or setting
 * it is about, runs Init through the fixture's Start, and then reads the app's objects, the log or
 * the back buffer. The profile, the log, the clock and the message box hook are shared by the
 * process, so the fixture resets them around each test. Settings must be in place before Start,
 * and a log or profile is deleted between cases that run in one test.
 */
#include "game/app/cMain.h"
#include "game/manager/CGameManager.h"
#include "game/manager/SplashManager.h"
#include "game/manager/testing/GameTestSupport.h"
#include "game/shell/Profile.h"
#include "platform/core/Clock.h"
#include "platform/core/LittleEndian.h"
#include "platform/window/Window.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/Texture.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/gui/Server.h"
#include "umbr/kernel/aFileServer.h"
#include "umbr/kernel/aFile.h"
#include "umbr/resources/CResManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace testkit::game;

namespace {
// Together with the company this picks the user folder under the sandbox, and it also prefixes the
// profile file, VornTest_profiles.dat.
constexpr const char* AppName = "VornTest";
constexpr const char* Company = "Lumvane Test";

class cMainTest : public ::testing::Test {
protected:
    Sandbox box;
    // Texts of the message boxes raised during a test, caught by the hook instead of being shown;
    // a normal start must leave this empty.
    std::vector<std::string> boxes;

    void SetUp() override
    {
        aLogFile::Close();
        g_profile = Profile();
        plat::SetMessageBoxHook([this](const std::string&, const std::string& text, bool) { boxes.push_back(text); });
    }
    void TearDown() override
    {
        // Done here and not at the end of the test, because a failed ASSERT returns early and
        // would leave the clock pinned for the next test.
        plat::clock::Unpin();
        aLogFile::Close();
        // The hook captures this fixture, so it must go before the fixture is destroyed.
        plat::SetMessageBoxHook(nullptr);
        // Init puts the test's application name into Profile's static state; later tests in the
        // same process need the usual one back.
        Profile::SetApplication("Vorn", "Lumvane Games");
        g_profile = Profile();
    }
    int Start(cMain& app)
    {
        return app.Init(AppName, "", Company);
    }
    // Reads the file afresh on each call, so a test can look again after Shutdown and see the
    // lines added since.
    std::vector<std::string> Log() const { return LogLines(box.UserFolder(Company, AppName) / "umbr.log"); }
};
} // namespace

TEST_F(cMainTest, MissingLanguageOrComicsEndsTheStartWithOne)
{
    struct Case {
        std::string language;
        bool comics;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"Klingon", true, "Error: language \"Klingon\" not found."},
        {"English", false, "Error: file \"language:Text/Comics.txt\" not found."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        WriteMinimalGame(box, c.language);
        if (!c.comics)
            std::filesystem::remove(box.game / "GameData/Language/English/Text/Comics.txt");
        {
            // The inner scope destroys the app before the log is closed and read. A failed start
            // returns 1 and has built neither the GUI server nor the game manager.
            cMain app;
            EXPECT_EQ(Start(app), 1);
            EXPECT_EQ(app.GetGuiServer(), nullptr);
            EXPECT_EQ(app.GetGameManager(), nullptr);
        }
        aLogFile::Close();
        EXPECT_TRUE(HasLine(Log(), c.line));
        // Removed so that the next case finds only lines from its own start.
        std::filesystem::remove(box.UserFolder(Company, AppName) / "umbr.log");
    }
}

TEST_F(cMainTest, StartsWithTheRootsTheTitleAndTheSplash)
{
    WriteMinimalGame(box);
    // what a killed write of a video seek index left goes; the index stays
    box.Write("GameData/Video/intro.idx", "1234");
    box.Write("GameData/Video/intro.idx.tmpK1l2M3", "12");
    cMain app;
    ASSERT_EQ(Start(app), 0) << ReadText(box.UserFolder(Company, AppName) / "umbr.log");
    ASSERT_NE(app.GetWindow(), nullptr);
    EXPECT_EQ(app.GetWindow()->Title(), "Vorn Test Title");
    ASSERT_NE(app.GetGameManager(), nullptr);
    EXPECT_EQ(app.GetGameManager()->GetState(), CGameManager::StateSplash);
    EXPECT_NE(app.GetGuiServer(), nullptr);
    EXPECT_EQ(g_applicationName, AppName);
    EXPECT_EQ(Profile::GetAppName(), AppName);

    const std::string game = box.game.string() + "/";
    aFileServer* fs = app.GetFileServer();
    const std::vector<std::pair<std::string, std::string>> roots = {
        {"gamedata:", "GameData/"},
        {"cursors:", "GameData/Cursors/"},
        {"images:", "GameData/Images/"},
        {"shaders:", "GameData/Shaders/"},
        {"sounds:", "GameData/Sounds/"},
        {"ambients:", "GameData/Sounds/Ambient/"},
        {"music:", "GameData/Music/"},
        {"particles:", "GameData/Particles/"},
        {"video:", "GameData/Video/"},
        {"language:", "GameData/Language/English/"},
        {"flash:", "GameData/Language/English/Flash/"},
        {"fonts:", "GameData/Language/English/Fonts/"},
        {"gui:", "GameData/Language/English/GUI/"},
        {"voices:", "GameData/Language/English/Sounds/DialogVoices/"},
        {"comics:", "GameData/Language/English/Sounds/ComicsVoices/"},
        {"subtitles:", "GameData/Language/English/Sounds/ComicsVoices/"},
    };
    // Each root must resolve to an absolute path in the sandbox; the language roots lie under the
    // language Game.ini names, and comics: and subtitles: share one folder.
    for (const auto& [root, folder] : roots)
        EXPECT_EQ(fs->manglePath(root + "x.txt"), game + folder + "x.txt") << root;
    EXPECT_FALSE(std::filesystem::exists(box.game / "GameData/Video/intro.idx.tmpK1l2M3"));
    EXPECT_TRUE(std::filesystem::exists(box.game / "GameData/Video/intro.idx"));

    const std::vector<std::string> log = Log();
    EXPECT_TRUE(HasLine(log, "Build: 4426, retail compilation of Sep 24 2010, 14:12:47"));
    EXPECT_TRUE(HasLine(log, "CGameManager. State 0 -> 1"));
    EXPECT_EQ(app.Shutdown(), 0);
    EXPECT_TRUE(std::filesystem::exists(box.UserFolder(Company, AppName) / "VornTest_profiles.dat"));
    EXPECT_EQ(Log().back(), "");
    EXPECT_TRUE(HasLine(Log(), "umbr Engine stopped"));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(cMainTest, WithoutAppNameTheWindowKeepsTheApplicationName)
{
    WriteMinimalGame(box);
    // Replaces the minimal game's text table with one that has no title entry, so the window has
    // only the name given to Init.
    box.Write("GameData/Language/English/Text/Main.txt", "other = \"x\"\n");
    cMain app;
    ASSERT_EQ(Start(app), 0);
    EXPECT_EQ(app.GetWindow()->Title(), AppName);
    app.Shutdown();
}

TEST_F(cMainTest, FrameTimeReachesTheGameClampedAndIsStoredWhole)
{
    WriteMinimalGame(box);
    plat::clock::Pin(1'000'000'000);
    cMain app;
    ASSERT_EQ(Start(app), 0);
    ASSERT_EQ(app.GetGameManager()->GetState(), CGameManager::StateSplash);
    app.Update(); // starts the frame timer's count from here
    // Taken after the first Update, so the difference measured below comes from a single step.
    const float before = app.GetGameManager()->GetSplash()->GetAlpha();
    plat::clock::Advance(500'000'000);
    EXPECT_EQ(app.Update(), 0);
    // The stored time is the full 500,000,000 ns, 0.5 s; only the step handed on to the game is
    // cut, to 0.04 s.
    EXPECT_FLOAT_EQ(app.GetLastFrameTime(), 0.5f);
    // The splash fades in over 1 s: a clamped step adds 0.04 to its alpha.
    EXPECT_NEAR(app.GetGameManager()->GetSplash()->GetAlpha() - before, 0.04f, 1e-4f);
    app.Shutdown();
}

TEST_F(cMainTest, WorkAreaDecidesFullScreenAndTheToggle)
{
    // The work area of the headless display is 1024 x 768.
    struct Case {
        int width, height;
        bool profileFull;
        bool full;
    };
    const std::vector<Case> cases = {
        {1024, 768, false, true}, // exactly the work area: full screen
        {800, 600, false, false}, // smaller: the profile's window stays
        {800, 600, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + (c.profileFull ? " full" : " window"));
        WriteMinimalGame(box);
        box.Write("Game.ini", "[Graphics]\nScrWidth = " + std::to_string(c.width) +
                                  "\nScrHeight = " + std::to_string(c.height) + "\n[Other]\nLanguage = English\n");
        // The profile is global, so the choice of the case before is wiped before this case sets
        // its own.
        g_profile = Profile();
        g_profile.fullScreen = c.profileFull;
        cMain app;
        ASSERT_EQ(Start(app), 0);
        EXPECT_EQ(g_profile.fullScreen, c.full);
        EXPECT_EQ(app.GetGraphics()->IsFullscreen(), c.full);
        // Full screen of the work area's size may switch to a window.
        EXPECT_TRUE(app.CanToggleFullscreen());
        app.Shutdown();
        // Without this the next case could start from the profile saved by this one instead of the
        // value it sets.
        std::filesystem::remove(box.UserFolder(Company, AppName) / "VornTest_profiles.dat");
        aLogFile::Close();
    }
}

TEST_F(cMainTest, FullScreenLargerThanTheWorkAreaCannotSwitchToAWindow)
{
    WriteMinimalGame(box);
    // 1280 x 1024 exceeds the 1024 x 768 work area in both directions, so a window of that size
    // would not fit.
    box.Write("Game.ini", "[Graphics]\nScrWidth = 1280\nScrHeight = 1024\n[Other]\nLanguage = English\n");
    cMain app;
    ASSERT_EQ(Start(app), 0);
    ASSERT_TRUE(app.GetGraphics()->IsFullscreen());
    EXPECT_FALSE(app.CanToggleFullscreen());
    // Alt+Enter's choice follows into the profile.
    app.GetGraphics()->setFullscreen(false);
    // The device has already changed mode; this call carries the new mode into the profile.
    app.OnFullscreenToggled();
    EXPECT_FALSE(g_profile.fullScreen);
    app.Shutdown();
}

TEST_F(cMainTest, PausedFrameIsDarkenedWithThePausePictureInTheMiddle)
{
    WriteMinimalGame(box);
    // A 64 x 32 opaque red picture (24-bit BMP, bottom-up rows).
    std::string bmp;
    auto u32 = [&](uint32_t v) { plat::le::Append32(bmp, v); };
    auto u16 = [&](uint16_t v) { plat::le::Append16(bmp, v); };
    const int w = 64, h = 32;
    bmp += "BM";
    // Pixel data starts after 14 bytes of file header and 40 of info header, hence 54; the whole
    // file is 54 + 64 * 32 * 3 = 6198 bytes.
    u32(54 + w * h * 3);
    u32(0);
    u32(54);
    u32(40);
    u32(w);
    u32(h);
    u16(1);
    u16(24);
    u32(0);
    u32(w * h * 3);
    u32(2835);
    u32(2835);
    u32(0);
    u32(0);
    // Pixels are stored blue, green, red. A row takes 64 * 3 = 192 bytes, a multiple of 4, so it
    // needs no padding. The explicit length 3 keeps the zero bytes, which would otherwise end the
    // string.
    for (int i = 0; i < w * h; ++i)
        bmp += std::string("\x00\x00\xff", 3);
    // BMP bytes under a .png name: the picture loads only because its content, not its extension,
    // decides the format.
    box.Write("GameData/Language/English/Images/Pause/PauseMessage.png", bmp);

    cMain app;
    ASSERT_EQ(Start(app), 0);
    ASSERT_NE(app.GetPauseImage(), nullptr);
    EXPECT_EQ(app.GetPauseX(), 1024 / 2 - 32);
    EXPECT_EQ(app.GetPauseY(), 768 / 2 - 16);

    // The splash's fade-in colour clears the frame; paused, it is halved.
    app.Update();
    ASSERT_EQ(app.Render(), 0);
    plat::gfx::Device* device = app.GetGraphics()->getDevice();
    EXPECT_EQ(device->BackBuffer()->TexelAt(10, 10) & 0xFFFFFF, 0x808080u);
    app.SetPause(true);
    ASSERT_EQ(app.Render(), 0);
    const uint32_t corner = device->BackBuffer()->TexelAt(10, 10) & 0xFFFFFF;
    EXPECT_NEAR(int(corner & 0xFF), 0x40, 1);
    EXPECT_EQ(device->BackBuffer()->TexelAt(512, 384) & 0xFFFFFF, 0xFF0000u);
    // The picture spans x 480 to 543, so 472 lies 8 pixels left of it and must show the same
    // darkened colour as the corner.
    EXPECT_EQ(device->BackBuffer()->TexelAt(512 - 40, 384) & 0xFFFFFF, corner);
    app.SetPause(false);
    app.Shutdown();
}
