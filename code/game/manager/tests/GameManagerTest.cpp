// The frame state machine over small layouts: the start-up walk, the menu's
// result codes, the credits, the more-games link and a close during a
// threaded load. The game in progress is a fake that records its calls.
#include "game/manager/CGameManager.h"
#include "game/manager/SplashManager.h"
#include "game/manager/testing/ManagerTestFixture.h"
#include "game/manager/testing/TestLayouts.h"
#include "platform/core/testing/TempHome.h"
#include "platform/window/OpenUrl.h"
#include "umbr/gfx/aAnim.h"
#include "umbr/gui/Checkbox.h"
#include "umbr/kernel/aFile.h"
#include "umbr/resources/aImageManager.h"
#include "umbr/resources/aSoundManager.h"
#include "umbr/sound/aMusicManager.h"

#include "ImageGen.h"
#include "SoundGen.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

using namespace testkit::game;

namespace {

// Stands in for the game behind the manager. Each recorded call is appended by name, so tests can
// compare both the calls and their order. The manager owns it, and the fixture keeps a plain
// pointer to script its answers.
struct FakeGame : CSpyMainInterface {
    std::vector<std::string> calls;
    std::vector<int> results; // FrameMove answers, first to last; then 0
    int messages = 0;

    // A missing options dialog is recorded under another name, so a plain "Init" in the expected
    // list also proves that a dialog was passed.
    void Init(CDialogOptions* options) override { calls.push_back(options ? "Init" : "Init(null)"); }
    void CreateGlobalRooms() override { calls.push_back("CreateGlobalRooms"); }
    void InitGlobalRooms() override { calls.push_back("InitGlobalRooms"); }
    void ResetGlobalRooms() override { calls.push_back("ResetGlobalRooms"); }
    void ContinuePlay() override { calls.push_back("ContinuePlay"); }
    bool storylineFinished = false;
    bool IsStorylineFinished() override { return storylineFinished; }
    // The restart flag becomes part of the recorded name: (1) starts find-all afresh, (0) goes on
    // with it.
    void ContinuePlayFindAll(bool restart) override
    {
        calls.push_back(restart ? "ContinuePlayFindAll(1)" : "ContinuePlayFindAll(0)");
    }
    void CloseInvestigation() override { calls.push_back("CloseInvestigation"); }
    // Takes the scripted answers one per frame from the front. Once they run out it returns 0,
    // which leaves the manager in the play state.
    int FrameMove(float) override
    {
        if (results.empty())
            return 0;
        const int result = results.front();
        results.erase(results.begin());
        return result;
    }
    void Render() override {}
    void WindowProc(plat::events::Msg, uint64_t, int64_t) override { ++messages; }
};

// Credits that have ended as soon as they start, or that run until clicked.
struct FakeCredits : UCServerInterface {
    // IsFinished never changes during a run: by default the credits are over at the first query,
    // while endless ones need the manager to end them on a click.
    explicit FakeCredits(bool endless = false) : endless(endless) {}
    bool endless;
    int restarts = 0;
    void Restart() override { ++restarts; }
    void Update(float) override {}
    bool IsFinished() const override { return !endless; }
    void Render() override {}
};

// A load hook that takes a real millisecond per file, so a threaded load lasts.
void SlowLoad(std::string&) { std::this_thread::sleep_for(std::chrono::milliseconds(2)); }

// Drives a real CGameManager frame by frame. Tests set the settings and profile first, then build
// everything with Make or StartInMenu, then pick menu entries with Choose and run frames. The
// state, the fake's call list and the log show the outcome.
class GameManagerTest : public ManagerTest {
protected:
    std::unique_ptr<CGameManager> manager;
    // Not owned. It is set by Make and dangles once the manager is reset, until the next Make
    // replaces it.
    FakeGame* game = nullptr;
    std::vector<std::string> opened;
    std::vector<std::string> creditScripts; // what the credits factory was asked for
    // Read inside Make, so a test must change it before calling Make or StartInMenu.
    // endlessCredits is read later, when the factory is called.
    bool withCredits = true;
    bool endlessCredits = false;

    void SetUp() override
    {
        ManagerTest::SetUp();
        WriteData("GameData/Language/English/GUI/index.agui", MenuLayout);
        // Addresses are collected here instead of reaching the desktop, and true reports them as
        // opened.
        plat::SetOpenUrlHook([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it is removed before the fixture goes away.
        plat::SetOpenUrlHook(nullptr);
        ManagerTest::TearDown();
    }
    // The manager works with the hub and the GUI server, so it is destroyed before them. Tests
    // that start over several times also call this directly.
    void DropServers() override
    {
        manager.reset();
        ManagerTest::DropServers();
    }
    void Make()
    {
        MakeServers();
        auto fake = std::make_unique<FakeGame>();
        // The pointer is taken before the move below hands ownership to the pieces. Afterwards
        // fake is empty.
        game = fake.get();
        CGameManager::Pieces pieces;
        pieces.game = std::move(fake);
        if (withCredits) {
            // Left unset when withCredits is false, which is how a test gets a manager without a
            // credits player.
            pieces.makeCredits = [this](const std::string& script, aImageManager*) {
                creditScripts.push_back(script);
                return std::make_shared<FakeCredits>(endlessCredits);
            };
        }
        manager = std::make_unique<CGameManager>(std::move(pieces));
    }
    // A profile in the list, so that the menu opens without the creation window.
    void MakeProfile(const char16_t* name)
    {
        // A failed ASSERT leaves just this helper and the test goes on, so a failure here may show
        // up again as a wrong state later.
        ASSERT_TRUE(profiles->ShowDialog(true));
        ASSERT_TRUE(profiles->ConfirmNewProfile(name));
    }
    // A fixed step of 0.02 seconds, so 50 frames make one second for the manager.
    void Step() { manager->Update(0.02f); }
    void Draw() { manager->Render(); }
    void OneFrame()
    {
        Frame([this] { Step(); }, [this] { Draw(); });
    }
    // Frames until the state is the wanted one (at most `limit`).
    bool RunTo(int state, int limit = 200)
    {
        // The state is tested before each frame, so no frame runs if it is already the wanted one.
        // The limit turns a state that never comes into a failed test instead of a hang: 200
        // frames are 4 seconds of manager time.
        for (int i = 0; i < limit && manager->GetState() != state; ++i)
            OneFrame();
        return manager->GetState() == state;
    }
    // Started, with a profile, in the menu.
    void StartInMenu()
    {
        // The profile must exist before the start-up walk ends. Without one the walk stops in
        // StateProfiles and the menu state is not reached.
        Make();
        MakeProfile(u"Ann");
        manager->StartSplash(*profiles);
        ASSERT_TRUE(RunTo(CGameManager::StateMenu));
    }
    // The main menu's result code seen by the next step.
    void Choose(int code)
    {
        // The code is set directly, without a click. The step that reads it is not followed by a
        // draw, so a test can look at the state right after the transition. Tests draw once before
        // the next Choose, since drawing puts the consumed code back.
        manager->GetMenus().mainMenu.SetState(code);
        input->Update();
        manager->Update(0.02f);
    }
    // Searches the whole tree below the root by name. The result may be null, and most callers use
    // it directly.
    GUI::Widget* Find(const char* name) { return gui->GetRoot()->FindChild(name, true); }
};
} // namespace

TEST_F(GameManagerTest, StartWalksThroughLoadingToTheFirstProfile)
{
    Make();
    // SetUp switched the splash screens off, so the walk goes from state 0 straight to 2 and
    // leaves out the splash state 1.
    EXPECT_EQ(manager->StartSplash(*profiles), CGameManager::StateBeginLoad);
    EXPECT_EQ(manager->StartSplash(*profiles), CGameManager::StateBeginLoad); // once only
    ASSERT_TRUE(RunTo(CGameManager::StateProfiles));
    const std::vector<std::string> log = Log();
    for (const char* line : {"CGameManager. State 0 -> 2", "CGameManager. State 2 -> 3", "CGameManager. State 3 -> 4",
                             "CGameManager. State 4 -> 5", "CGameManager. State 5 -> 6", "CGameManager. State 6 -> 8"})
        EXPECT_TRUE(HasLine(log, line)) << line;
    // The whole list is compared, so the order counts and an extra call, such as an early
    // ContinuePlay, fails too.
    EXPECT_EQ(game->calls,
              (std::vector<std::string>{"Init", "CreateGlobalRooms", "InitGlobalRooms", "ResetGlobalRooms"}));
    EXPECT_EQ(profiles->GetDialogMode(), ProfilesManager::ModeFirstProfile);
    EXPECT_TRUE(manager->GetMenus().mainMenu.IsVisible());
    // The extras wait for a finished storyline.
    EXPECT_FALSE(Find("Findallmode")->IsEnabled(true));
    EXPECT_FALSE(Find("Wallpapers")->IsEnabled(true));
    EXPECT_TRUE(Find("Dossier")->IsEnabled(true));

    // The profile is made (Escape takes the default name): the menu shows it.
    profiles->CancelNewProfile(u"Tester");
    // The manager notices the finished profile window in its own update, so one frame has to pass
    // before the state changes.
    OneFrame();
    EXPECT_EQ(manager->GetState(), CGameManager::StateMenu);
    EXPECT_EQ(Find("UserName")->GetText(), u"Tester");
}

// A start-up list that is not there: the localised and the collector's
// edition's lists are left out quietly, any other one is reported by its read.
TEST_F(GameManagerTest, OnlyAnAbsentListThatEveryGameHasIsReported)
{
    Make();
    manager->StartSplash(*profiles);
    // By this state the start-up load is over, so each missing list has had its chance to be
    // logged.
    ASSERT_TRUE(RunTo(CGameManager::StateProfiles));
    const std::vector<std::string> log = Log();
    int optional = 0, required = 0;
    for (const CGameManager::ImageList& entry : CGameManager::StartupImageLists()) {
        const std::string list = entry.list;
        // A list that is present has nothing to report. The test is about the absent ones.
        if (file_exists(list))
            continue;
        // Despite its name the flag also covers the collector's edition: a list is optional if it
        // starts with "language:" or has "CE/" in its path.
        const bool localised = list.starts_with("language:") || list.find("CE/") != std::string::npos;
        (localised ? optional : required)++;
        // Works both ways: the error line must be there for a required list and must be missing
        // for an optional one.
        EXPECT_EQ(HasLine(log, "file_readFullAndMalloc. Error open file: " + list), !localised) << list;
    }
    // Without these bounds the loop would pass even if it had met no absent list of one of the two
    // kinds.
    EXPECT_GE(optional, 8);
    EXPECT_GE(required, 1);
}

// The close-ups' pointing arrows come with the start-up load: each section of
// the arrow options names a picture of Images/Arrows/ and its frames.
TEST_F(GameManagerTest, StartUpBuildsTheArrowAnimations)
{
    // The frames are stacked vertically: 48 pixels of height over 3 frames give 16 each, while the
    // width stays 16. That is what the animation's size is compared with below.
    WriteData("GameData/Images/Arrows/arrow_down.png", imagegen::EncodePng(imagegen::Blank(16, 48, 0xFFF0D040)));
    WriteData("GameData/Images/Arrows/_images.list", "arrow_down.png 8888 8888\n");
    // The second section names a picture that is not written, to show that it yields no animation
    // and does not stop the load.
    WriteData("GameData/Images/Arrows/_arrows.ini", "[arrow_down]\nframes = 3\n[arrow_gone]\n");
    StartInMenu();
    aAnim* arrow = hub->FindAnimation("arrow_down");
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->getFramesCount(), 3u);
    EXPECT_EQ(arrow->getWidth(), 16u);
    EXPECT_EQ(arrow->getHeight(), 16u);
    EXPECT_EQ(hub->FindAnimation("arrow_gone"), nullptr) << "no picture, no animation";
}

TEST_F(GameManagerTest, SplashScreensComeFirstWhenEnabled)
{
    // Fade-in, show and fade-out take 0.1 seconds each, 0.3 in all or about 15 steps of 0.02. The
    // limit of 40 frames below leaves room for that.
    box.Write("SplashScr/settings.ini", "[splash]\nimage = none.png\nsound =\nvideo = 0\ncentered = 1\nskip = 0\n"
                                        "fadeintime = 0.1\nfadeouttime = 0.1\nshowtime = 0.1\n"
                                        "fadeincolor = FF112233\nfadeoutcolor = FF000000\n");
    // SetUp turned this off, so it is switched on again before the manager starts.
    settings->SplashScrEnabled = true;
    Make();
    EXPECT_EQ(manager->StartSplash(*profiles), CGameManager::StateSplash);
    ASSERT_NE(manager->GetSplash(), nullptr);
    EXPECT_EQ(manager->GetSplash()->GetItems().size(), 1u);
    OneFrame();
    // The first frame shows the fade-in colour FF112233. Pixel() drops its alpha.
    EXPECT_EQ(Pixel(5, 5), 0x112233u);
    ASSERT_TRUE(RunTo(CGameManager::StateLoading, 40));
    // The splash manager is released once its screens are over, so GetSplash must not be used
    // after this state.
    EXPECT_EQ(manager->GetSplash(), nullptr);
    EXPECT_TRUE(HasLine(Log(), "CGameManager. State 1 -> 3"));
}

TEST_F(GameManagerTest, MenuThemeStartsWhileTheListsLoad)
{
    WriteData("GameData/Music/vorn_main_theme.ogg", soundgen::EncodeOgg(soundgen::Tone(330.0, 0.5)));
    WriteData("GameData/Music/playlist.txt", "vorn_main_theme.ogg\n");
    g_profile.musicVolume = 0.25f;
    Make();
    manager->StartSplash(*profiles);
    // StateLoaded comes before the menu opens, so a current track here proves that the music did
    // not wait for the menu.
    ASSERT_TRUE(RunTo(CGameManager::StateLoaded));
    std::string group;
    // The track goes by its file name without the extension. The string only receives the track's
    // group, which is not looked at.
    EXPECT_EQ(hub->GetMusicManager()->GetCurrentTrack(group), "vorn_main_theme");
}

TEST_F(GameManagerTest, TheLoadingScreenPlaysItsVoiceAtTheProfilesVoiceVolume)
{
    // Set before the start, because the value is compared while the manager is still in
    // StateLoading.
    g_profile.voiceVolume = 0.3f;
    Make();
    manager->StartSplash(*profiles);
    ASSERT_TRUE(RunTo(CGameManager::StateLoading));
    EXPECT_FLOAT_EQ(manager->GetLoader().GetScreen().GetVoiceVolume(), 0.3f);
}

TEST_F(GameManagerTest, TheSampleSoundsHoldTheThemesAndTheVolumeTest)
{
    ASSERT_TRUE(soundgen::WriteSampleSounds((data / "GameData").string()));
    // The list is taken from the source tree's sample data, so the names the game needs are looked
    // up in that list and not in one made up here. Without overwrite_existing, copy_file would
    // throw if the generator had already left a list there.
    std::filesystem::copy_file(std::string(UMBR_SOURCE_DIR) + "/data/sample/GameData/Sounds/_sounds.list",
                               data / "GameData/Sounds/_sounds.list",
                               std::filesystem::copy_options::overwrite_existing);
    Make();
    manager->StartSplash(*profiles);
    ASSERT_TRUE(RunTo(CGameManager::StateLoaded));
    std::string group;
    EXPECT_EQ(hub->GetMusicManager()->GetCurrentTrack(group), CGameManager::MenuTheme);
    // The credits theme and the volume test are not playing now, so they are looked up by name to
    // show that the list holds them.
    EXPECT_TRUE(hub->GetMusicManager()->HasTrack(CGameManager::CreditsTheme, ""));
    EXPECT_TRUE(hub->GetSoundManager()->HasSound("test_volume", ""));
}

TEST_F(GameManagerTest, FastStartGoesToTheGameOnlyTheFirstTime)
{
    settings->FastStart = true;
    Make();
    MakeProfile(u"Ann");
    manager->StartSplash(*profiles);
    // With a profile and FastStart the walk ends in the game, and the menu is never left open over
    // it.
    ASSERT_TRUE(RunTo(CGameManager::StatePlay));
    EXPECT_FALSE(manager->GetMenus().mainMenu.IsVisible());
    EXPECT_EQ(game->calls.back(), "ContinuePlay");
    // The first answer, 0, keeps the game running for one frame and the second ends it. That
    // separates staying in play from leaving it.
    game->results = {0, CSpyMainInterface::StateBackToMenu};
    OneFrame();
    EXPECT_EQ(manager->GetState(), CGameManager::StatePlay);
    OneFrame();
    EXPECT_EQ(manager->GetState(), CGameManager::StateMenu);
    // FastStart is still set here, yet the return from the game stops at the menu instead of
    // starting the game again.
    EXPECT_TRUE(manager->GetMenus().mainMenu.IsVisible());
}

TEST_F(GameManagerTest, WithoutAProfileFastStartWaitsForTheProfileDialog)
{
    settings->FastStart = true;
    Make();
    manager->StartSplash(*profiles);
    ASSERT_TRUE(RunTo(CGameManager::StateProfiles));
    profiles->CancelNewProfile(u"Tester");
    OneFrame();
    // Making the profile does not resume the fast start: the menu opens and the player has to
    // choose Play.
    EXPECT_EQ(manager->GetState(), CGameManager::StateMenu);
    // Back from a game later, the menu is shown normally.
    Choose(4);
    game->results = {CSpyMainInterface::StateBackToMenu};
    OneFrame();
    EXPECT_EQ(manager->GetState(), CGameManager::StateMenu);
}

TEST_F(GameManagerTest, MenuResultCodesLeadToTheirStates)
{
    struct Case {
        int code;
        bool findAllCompleted;
        int state;
        std::string call; // the game's last call, "" for none
        bool findAllMode, epilogueMode;
    };
    // Code 14 appears twice because the profile decides: an unfinished find-all goes on at once, a
    // completed one asks first. Codes 12, 13, 15 and 3 leave the manager in the menu without
    // calling the game.
    const std::vector<Case> cases = {
        {4, false, CGameManager::StatePlay, "ContinuePlay", false, false},
        {5, false, CGameManager::StateOptions, "", false, false},
        {7, false, CGameManager::StateCreditsLoading, "", false, false},
        {9, false, CGameManager::StateQuit, "CloseInvestigation", false, false},
        {10, false, CGameManager::StateProfiles, "", false, false},
        {11, false, CGameManager::StatePlay, "ContinuePlay", false, true},
        {12, false, CGameManager::StateMenu, "", false, false},
        {13, false, CGameManager::StateMenu, "", false, false},
        {14, false, CGameManager::StatePlay, "ContinuePlayFindAll(0)", true, false},
        {14, true, CGameManager::StateFindAllQuestion, "", false, false},
        {15, false, CGameManager::StateMenu, "", false, false},
        {3, false, CGameManager::StateMenu, "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Each case starts from nothing. The profiles file is deleted as well, because MakeServers
        // loads it and would bring back the previous case's Ann.
        manager.reset();
        DropServers();
        profiles.reset();
        std::filesystem::remove_all(box.root / "sandbox/data/Lumvane Test/VornTest/VornTest_profiles.dat");
        g_profile = Profile();
        StartInMenu();
        g_profile.findAllCompleted = c.findAllCompleted;
        // Drops the calls made during start-up, so that the last entry is the answer to the chosen
        // code, or the list is empty if the game was not called.
        game->calls.clear();
        Choose(c.code);
        EXPECT_EQ(manager->GetState(), c.state);
        EXPECT_EQ(game->calls.empty() ? std::string() : game->calls.back(), c.call);
        // The modes matter just where a game starts. They are compared for both values, so a mode
        // left on by mistake is noticed too.
        if (c.state == CGameManager::StatePlay) {
            EXPECT_FALSE(manager->GetMenus().mainMenu.IsVisible());
            EXPECT_EQ(g_profile.findAllMode, c.findAllMode);
            EXPECT_EQ(g_profile.epilogueMode, c.epilogueMode);
        }
    }
}

TEST_F(GameManagerTest, FindAllQuestionRestartsOrGoesBack)
{
    StartInMenu();
    g_profile.findAllCompleted = true;
    Choose(14);
    ASSERT_EQ(manager->GetState(), CGameManager::StateFindAllQuestion);
    EXPECT_TRUE(manager->GetMenus().findAll.IsVisible());
    OneFrame();
    // The buttons lie inside a window at (300, 300): "no" covers x 500 to 600 and y 400 to 430,
    // with its middle at (550, 415). "Yes" covers x 320 to 420, with its middle at 370. The other
    // btn_yes, in the screen's corner, is not hit.
    Click(550, 415, [this] { Step(); }, [this] { Draw(); }); // no
    EXPECT_EQ(manager->GetState(), CGameManager::StateMenu);
    EXPECT_FALSE(manager->GetMenus().findAll.IsVisible());
    // Click ends without a draw. This one puts the used result codes back before the menu is asked
    // again.
    Render([this] { Draw(); });
    Choose(14);
    OneFrame();
    Click(370, 415, [this] { Step(); }, [this] { Draw(); }); // yes
    EXPECT_EQ(manager->GetState(), CGameManager::StatePlay);
    // The "yes" must pass the restart flag, unlike the same menu code with an unfinished find-all,
    // which records (0).
    EXPECT_EQ(game->calls.back(), "ContinuePlayFindAll(1)");
    EXPECT_TRUE(g_profile.findAllMode);
    EXPECT_FALSE(manager->GetMenus().mainMenu.IsVisible());
}

// Play over a finished storyline asks first, with the same question window.
TEST_F(GameManagerTest, PlayAfterTheEndAsksBeforeANewGame)
{
    StartInMenu();
    game->storylineFinished = true;
    Choose(4);
    ASSERT_EQ(manager->GetState(), CGameManager::StateNewGameQuestion);
    EXPECT_TRUE(manager->GetMenus().findAll.IsVisible());
    EXPECT_TRUE(manager->GetMenus().mainMenu.IsVisible());
    // The start-up calls are still in the list, so the whole list is searched: the game must not
    // start before the question is answered.
    EXPECT_TRUE(std::find(game->calls.begin(), game->calls.end(), "ContinuePlay") == game->calls.end());
    OneFrame();
    Click(550, 415, [this] { Step(); }, [this] { Draw(); }); // no
    EXPECT_EQ(manager->GetState(), CGameManager::StateMenu);
    EXPECT_FALSE(manager->GetMenus().findAll.IsVisible());
    Render([this] { Draw(); });
    Choose(4);
    OneFrame();
    Click(370, 415, [this] { Step(); }, [this] { Draw(); }); // yes
    EXPECT_EQ(manager->GetState(), CGameManager::StatePlay);
    // The window is shared with find-all, but here its "yes" must lead to the ordinary game and
    // not to ContinuePlayFindAll.
    EXPECT_EQ(game->calls.back(), "ContinuePlay");
    EXPECT_FALSE(manager->GetMenus().mainMenu.IsVisible());
}

TEST_F(GameManagerTest, AFinishedStorylineEndsAccordingToTheMode)
{
    StartInMenu();
    // Find-all: marked as completed, back to the menu without credits.
    Choose(14);
    // Scripted after Choose has entered the game, so the next frame is the one that reports the
    // end.
    game->results = {CSpyMainInterface::StateStorylineFinished};
    OneFrame();
    EXPECT_EQ(manager->GetState(), CGameManager::StateMenu);
    EXPECT_TRUE(g_profile.findAllCompleted);
    // Finishing find-all must not count as finishing the story, which is what opens the extras.
    EXPECT_FALSE(g_profile.gameCompleted);
    // Epilogue: back to the menu.
    Render([this] { Draw(); });
    Choose(11);
    game->results = {CSpyMainInterface::StateStorylineFinished};
    OneFrame();
    EXPECT_EQ(manager->GetState(), CGameManager::StateMenu);
    // The story: completed, the extras open, the credits load and (here) end at once.
    Render([this] { Draw(); });
    Choose(4);
    game->results = {CSpyMainInterface::StateStorylineFinished};
    OneFrame();
    EXPECT_TRUE(g_profile.gameCompleted);
    EXPECT_TRUE(Find("Findallmode")->IsEnabled(true));
    EXPECT_TRUE(Find("Soundtracks")->IsEnabled(true));
    // Of the three modes, the story alone goes on to the credits. The default fake credits are
    // over at once, so a few frames lead back to the menu.
    EXPECT_EQ(manager->GetState(), CGameManager::StateCreditsLoading);
    ASSERT_TRUE(RunTo(CGameManager::StateMenu, 20));
    EXPECT_TRUE(manager->AreCreditsImagesLoaded());
    // One entry in the whole test: neither the find-all nor the epilogue ending asked for credits.
    EXPECT_EQ(creditScripts, std::vector<std::string>{"language:credits.ini"});
}

TEST_F(GameManagerTest, WithoutACreditsPlayerTheMenuReturnsOnce)
{
    // Must come before StartInMenu, because Make decides there whether the factory is installed.
    withCredits = false;
    StartInMenu();
    Choose(7);
    ASSERT_TRUE(RunTo(CGameManager::StateMenu, 20));
    EXPECT_TRUE(manager->GetMenus().mainMenu.IsVisible());
    // Exactly one line, so the manager gave up at the first attempt and did not try again on each
    // frame.
    EXPECT_EQ(log.CountLines("CGameManager::StartCredits(). No credits player"), 1u);
    OneFrame();
    EXPECT_EQ(manager->GetState(), CGameManager::StateMenu);
}

TEST_F(GameManagerTest, CreditsImagesStayUntilTheNextGame)
{
    StartInMenu();
    Choose(7);
    ASSERT_EQ(manager->GetState(), CGameManager::StateCreditsLoading);
    EXPECT_FALSE(manager->GetMenus().mainMenu.IsVisible());
    ASSERT_TRUE(RunTo(CGameManager::StateCredits, 20));
    EXPECT_TRUE(manager->AreCreditsImagesLoaded());
    // The fake credits report their end at the first query, so one frame is enough to return to
    // the menu.
    OneFrame();
    EXPECT_EQ(manager->GetState(), CGameManager::StateMenu);
    EXPECT_TRUE(manager->GetMenus().mainMenu.IsVisible());
    // Loaded: the next credits start at once.
    Render([this] { Draw(); });
    Choose(7);
    // The same menu code now skips StateCreditsLoading within a single step, because the images
    // were kept.
    EXPECT_EQ(manager->GetState(), CGameManager::StateCredits);
    OneFrame();
    // A game drops them; the credits load again afterwards.
    Render([this] { Draw(); });
    Choose(4);
    // Entering the game releases the images, so the next credits have to pass through the loading
    // state again.
    EXPECT_FALSE(manager->AreCreditsImagesLoaded());
    game->results = {CSpyMainInterface::StateBackToMenu};
    OneFrame();
    Render([this] { Draw(); });
    Choose(7);
    EXPECT_EQ(manager->GetState(), CGameManager::StateCreditsLoading);
}

TEST_F(GameManagerTest, CreditsEndOnlyOnAClickOfTheirOwn)
{
    // Without this the credits would end by themselves and the clicks would prove nothing.
    endlessCredits = true;
    StartInMenu();
    Choose(7);
    ASSERT_TRUE(RunTo(CGameManager::StateCredits, 20));
    // A whole click while they run ends them.
    Button(true);
    OneFrame();
    // The press alone changes nothing. The credits end on the release, in the next frame.
    EXPECT_EQ(manager->GetState(), CGameManager::StateCredits);
    Button(false);
    OneFrame();
    ASSERT_EQ(manager->GetState(), CGameManager::StateMenu);
    // The button went down before they started (loaded: they start at once) and comes up
    // while they run: they stay.
    Render([this] { Draw(); });
    Button(true);
    // Choose samples the input before its step, so the press is already known when the credits
    // start and does not belong to them.
    Choose(7);
    ASSERT_EQ(manager->GetState(), CGameManager::StateCredits);
    OneFrame();
    Button(false);
    OneFrame();
    // A second frame after the release, to catch a reaction that comes one frame late.
    OneFrame();
    EXPECT_EQ(manager->GetState(), CGameManager::StateCredits) << "an earlier press's release skipped them";
}

TEST_F(GameManagerTest, OptionsOpenOverTheMenuAndCloseOnTheirResult)
{
    StartInMenu();
    Choose(5);
    ASSERT_EQ(manager->GetState(), CGameManager::StateOptions);
    OneFrame();
    EXPECT_TRUE(manager->GetMenus().options.IsVisible());
    // The cancel button covers x 300 to 400 and the apply button x 100 to 200, both from y 400 to
    // 430. The clicks go to their middles, 350 and 150.
    Click(350, 415, [this] { Step(); }, [this] { Draw(); }); // cancel
    EXPECT_EQ(manager->GetState(), CGameManager::StateMenu);
    EXPECT_FALSE(manager->GetMenus().options.IsVisible());
    Render([this] { Draw(); });
    Choose(5);
    OneFrame();
    Click(150, 415, [this] { Step(); }, [this] { Draw(); }); // apply
    EXPECT_EQ(manager->GetState(), CGameManager::StateMenu);
}

// Apply writes the profiles file at once: a crash right after keeps the options.
TEST_F(GameManagerTest, AppliedOptionsReachTheProfilesFile)
{
    StartInMenu();
    // Reads the file into a profile of its own, so the comparison shows what is on disk and
    // g_profile stays untouched.
    const auto stored = [] {
        Profile read;
        ProfilesManager file(read);
        file.Load();
        return read;
    };
    // Fixes the starting value: the tips are on in the file, so a later false must have been
    // written by Apply.
    ASSERT_TRUE(stored().showTips);
    Choose(5);
    OneFrame();
    // The cast also gives null for a null pointer, so the next line covers both a missing widget
    // and one of another type.
    auto* tips = dynamic_cast<GUI::Checkbox*>(Find("show_tips"));
    ASSERT_NE(tips, nullptr);
    tips->SetChecked(false);
    Click(350, 415, [this] { Step(); }, [this] { Draw(); }); // cancel: nothing written
    EXPECT_TRUE(stored().showTips);
    Render([this] { Draw(); });
    Choose(5);
    OneFrame();
    // The first change was cancelled, so the box is unchecked again before Apply.
    tips->SetChecked(false);
    Click(150, 415, [this] { Step(); }, [this] { Draw(); }); // apply
    EXPECT_FALSE(g_profile.showTips);
    const Profile read = stored();
    EXPECT_FALSE(read.showTips);
    // The name shows that the value comes from Ann's stored profile and not from a default one.
    EXPECT_EQ(read.name, "Ann");
}

TEST_F(GameManagerTest, MoreGamesOpensOnlyAWebAddressFromEitherSpelling)
{
    struct Case {
        std::string file;    // "" for none
        std::string content;
        bool shown;
        bool logged;
    };
    // Three kinds of rows: a usable link shows the button, an unusable one hides it and is logged,
    // and an absent or empty one hides it without a word. A link in another section counts as
    // absent.
    const std::vector<Case> cases = {
        {"", "", false, false},
        {"MoreGames.ini", "[SETUP]\nurl = https://example.com/more\n", true, false},
        {"moregames.ini", "[SETUP]\nurl = http://example.com/lower\n", true, false},
        {"MoreGames.ini", "[SETUP]\nurl = javascript:alert(1)\n", false, true},
        {"MoreGames.ini", "[SETUP]\nurl = file:///etc/passwd\n", false, true},
        {"MoreGames.ini", "[SETUP]\nurl = https://example.com/\x01x\n", false, true},
        {"MoreGames.ini", "[SETUP]\nurl =\n", false, false},
        {"MoreGames.ini", "[OTHER]\nurl = https://example.com/\n", false, false},
    };
    const std::string line = "CGameManager::InitGui(). The more-games link is not an http or https address without "
                             "control characters; the button is hidden";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + " " + c.content);
        manager.reset();
        DropServers();
        profiles.reset();
        std::filesystem::remove_all(box.root / "sandbox/data/Lumvane Test/VornTest/VornTest_profiles.dat");
        // Removes the previous case's file. Otherwise both spellings could lie side by side, or
        // the first case would find a link.
        box.RemoveGameFiles();
        if (!c.file.empty())
            box.Write(c.file, c.content);
        // Cleared for each case, or a line logged by an earlier one would still be found.
        log.Clear();
        opened.clear();
        StartInMenu();
        EXPECT_EQ(Find("MoreGames")->IsVisible(true), c.shown);
        EXPECT_EQ(manager->GetMenus().mainMenu.IsMoreGamesAvailable(), c.shown);
        EXPECT_EQ(HasLine(Log(), line), c.logged);
        // The code is sent even when the button is hidden, so the manager itself must refuse to
        // open a link it did not accept.
        Choose(8);
        EXPECT_EQ(manager->GetState(), CGameManager::StateMenu);
        // The code is back at 2 straight after the step, before any draw.
        EXPECT_EQ(manager->GetMenus().mainMenu.GetState(), 2);
        if (c.shown) {
            ASSERT_EQ(opened.size(), 1u);
            // Cuts the address out of the file text, from "http" up to the last newline. In the
            // first usable row it starts at 14 and the newline is at 38, which gives 24
            // characters.
            EXPECT_EQ(opened[0], c.content.substr(c.content.find("http"), c.content.rfind('\n') - c.content.find("http")));
        } else {
            EXPECT_TRUE(opened.empty());
        }
    }
}

// Without a program that can open the link, the click is logged with the
// reason and the player is told in a note over the menu, which OK closes.
TEST_F(GameManagerTest, MoreGamesLogsAndTellsWhenTheLinkCannotBeOpened)
{
    // Written before the start, because the link is read while the GUI is set up.
    box.Write("MoreGames.ini", "[SETUP]\nurl = https://example.com/more\n");
    StartInMenu();
    const std::string line = "CGameManager. The more-games link could not be opened";
    // A reference into the manager's menus, valid as long as this manager lives.
    CDialogMoreGames& note = manager->GetMenus().moreGames;
    // Expects the note to be open and closes it through its OK button, which covers x 400 to 600
    // and y 400 to 430. The game state must not change: the note lies over the menu.
    auto closeNote = [&] {
        ASSERT_TRUE(note.IsVisible());
        Render([this] { Draw(); });
        Click(500, 415, [this] { Step(); }, [this] { Draw(); }); // OK
        EXPECT_FALSE(note.IsVisible());
        EXPECT_EQ(manager->GetState(), CGameManager::StateMenu);
    };

    // opened: no note
    Choose(8);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_FALSE(note.IsVisible());

    // the desktop refuses it at once
    plat::SetOpenUrlHook([](const std::string&) { return false; });
    Choose(8);
    EXPECT_TRUE(HasLine(Log(), line + " (refused)"));
    closeNote();

    // no opener at all
    plat::SetOpenUrlHook(nullptr);
    // An empty folder becomes the whole search path, so the test finds no xdg-open even on a
    // machine that has one.
    const std::filesystem::path bin = box.root / "bin";
    std::filesystem::create_directories(bin);
    testkit::SavedEnv env;
    env.Set("PATH", bin.string());
    Render([this] { Draw(); });
    Choose(8);
    EXPECT_TRUE(HasLine(Log(), line + " (xdg-open: No such file or directory)"));
    closeNote();

    // an opener that finds no program for the link: seen when it ends
    WriteText(bin / "xdg-open", "#!/bin/sh\nexit 3\n");
    // Without the execute permission the program could not be started, and a different failure
    // would be logged.
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    Render([this] { Draw(); });
    Choose(8);
    const std::string later = line + " (xdg-open ended with code 3)";
    // The opener is a separate process, so its end arrives at an unknown time. Each pass waits 10
    // ms and runs a frame so that the manager can notice it, for at most 500 passes or about 5
    // seconds.
    for (int i = 0; i < 500 && !HasLine(Log(), later); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        OneFrame();
    }
    EXPECT_TRUE(HasLine(Log(), later));
    closeNote();
}

TEST_F(GameManagerTest, ClosingDuringAThreadedLoadStopsAndJoinsTheLoaderFirst)
{
    StartInMenu();
    // Many small pictures, each taking a real moment on the loading thread.
    std::string list;
    const std::vector<uint8_t> png = imagegen::EncodePng(imagegen::Blank(8, 8, 0xFF336699));
    for (int i = 0; i < 60; ++i) {
        WriteData("GameData/Images/Many/p" + std::to_string(i) + ".png", png);
        list += "p" + std::to_string(i) + ".png 8888 8888\n";
    }
    WriteData("GameData/Images/Many/_images.list", list);
    // Set after the menu is reached, so the start-up load is not slowed. Each hooked file sleeps
    // for 2 ms, so 60 pictures take at least 120 ms, long enough for the close to arrive in the
    // middle.
    hub->SetLoadHook(&SlowLoad);
    CResLoader& loader = manager->GetLoader();
    loader.Begin(5, true, false, false);
    // Drops earlier tasks, so the state of the load depends on this one list.
    hub->ClearAllTasks();
    hub->GetImageManager()->AddListToTask("images:Many/_images.list", "Many", "");
    loader.Start(false, false);
    // If the load had already ended, stopping it would show nothing, so the test gives up here.
    ASSERT_TRUE(loader.IsThreadRunning());

    manager->WindowProc(plat::events::Msg::Close, 0, 0);
    // The manager hands the close message on to the game as well, exactly once.
    EXPECT_EQ(game->messages, 1);
    // Must come before the hub is destroyed, because the loading thread still works on the hub's
    // tasks.
    manager->StopLoading();
    EXPECT_FALSE(loader.IsThreadRunning());
    EXPECT_FALSE(hub->IsLoadDone()); // stopped before the end
    EXPECT_TRUE(app->IsLoadingThreadFinished());
    // The hub may go now.
    hub->SetLoadHook(nullptr);
    // The same order as in DropServers: the manager, then the GUI server built on the hub's image
    // and sound managers, then the hub. TearDown later finds these pointers empty and does nothing
    // more with them.
    manager.reset();
    gui.reset();
    hub.reset();
}
