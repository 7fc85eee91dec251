// The resource loader and its loading screen: loads on the loading thread and
// on the main thread, the busy bar, the screen types, the comics page with its
// voice, subtitles and skip button, stopping and pausing the loading thread.
#include "umbr/resources/testing/LoaderTestSupport.h"

#include "umbr/gui/StaticImage.h"

#include <cmath>
#include <set>
#include <thread>

using namespace testkit::loader;

TEST_F(CResLoaderTest, InitLoadsTheScreenPicturesAndBuildsTheDialog)
{
    EXPECT_EQ(CResLoader::getSingleton(), loader.get());
    EXPECT_EQ(loader->GetState(), 0u);
    loader->Init();
    EXPECT_EQ(loader->GetState(), 1u);
    ASSERT_NE(loader->GetBarImage(), nullptr);
    EXPECT_EQ(loader->GetBarRect(), aRect(595, 704, BarWidth, BarHeight));
    EXPECT_TRUE(hub->GetImageManager()->HasImage("loading_bg", "LoadingScreen"));
    EXPECT_EQ(hub->GetImageManager()->GetTaskCount(), 0u);
    EXPECT_EQ(loader->GetScreen().GetState(), 1);
    EXPECT_EQ(loader->GetScreen().GetWindow(), Widget("LoadingScreen"));
    for (const char* hidden : {"LoadingScreen", "LoadingComics", "BtnSkip", "BtnNext"})
        EXPECT_FALSE(Visible(hidden)) << hidden;
    // Every widget the loader looks for is in the sample layout.
    for (const char* name : {"LoadInvText", "InvNumber", "LoadIntText", "LoadFindAllText", "EpilogueText",
                             "LoadingText", "MainLoadComics", "subtitles", "Vorn_Logo"})
        EXPECT_NE(Widget(name), nullptr) << name;
    // The sample has no localised loading pictures: their list is left out without a word.
    for (const std::string& line : LogLines()) {
        EXPECT_EQ(line.find("aImageManager"), std::string::npos) << line;
        EXPECT_EQ(line.find("LoadingScreen/_images.list"), std::string::npos) << line;
    }
    loader->Init(); // once only
    EXPECT_EQ(loader->GetState(), 1u);
    // Nothing is drawn while idle.
    Frame();
    EXPECT_EQ(Pixel(10, 400), 0xFF000000u);
}

// A third every 0.6666667 s of frame time on the thread, every 0.1666667 s without.
TEST_F(CResLoaderTest, BarMovesByTimeNotByProgress)
{
    const float third = 1.f / 3.f;
    const std::vector<float> expected = {0, 0, third, third, third, 2 * third, 2 * third, 2 * third, 1, 1, 0};
    for (bool threaded : {true, false}) {
        SCOPED_TRACE(threaded ? "threaded" : "main thread");
        loader.reset();
        loader = std::make_unique<CResLoader>();
        loader->Init();
        hub->ClearAllTasks();
        hub->GetImageManager()->AddListToTask("images:Many/_images.list", "", "");
        g_record.Reset();
        g_record.msPerFile = 100; // one file per step
        g_record.fileGate = threaded;
        loader->Begin(-1, threaded, true, true);
        loader->Start(false, false);
        const float dt = threaded ? 0.25f : 0.0625f;
        for (size_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(loader->Update(dt), 3u) << i;
            EXPECT_NEAR(loader->GetBarFraction(), expected[i], 1e-5f) << i;
        }
        g_record.OpenGates();
        loader->Stop();
        loader->Join();
        for (const std::string& name : g_record.Files())
            hub->GetImageManager()->UnloadFile(name, "");
    }
}

TEST_F(CResLoaderTest, BeginAndStartActOnlyInTheirStates)
{
    loader->Begin(5, false, true, true); // not initialised
    EXPECT_EQ(loader->GetState(), 0u);
    loader->Init();
    loader->Start(false, false); // no Begin
    EXPECT_EQ(loader->GetState(), 1u);
    EXPECT_FALSE(hub->IsLoadDone());

    loader->Begin(5, false, true, true);
    EXPECT_EQ(loader->GetState(), 2u);
    loader->Begin(1, true, false, false); // ignored in state 2
    EXPECT_FALSE(loader->IsThreaded());
    EXPECT_TRUE(Visible("LoadInvText"));
    EXPECT_FALSE(Visible("LoadIntText"));
    EXPECT_TRUE(Visible("Vorn_Logo"));
    EXPECT_EQ(Widget("InvNumber")->GetText(), u"4");

    loader->Start(true, false);
    EXPECT_EQ(loader->GetState(), 3u);
    EXPECT_FALSE(Visible("MainLoadComics")); // a plain load drops the main picture
    loader->Begin(1, true, false, false); // ignored in state 3
    EXPECT_EQ(loader->GetState(), 3u);
    EXPECT_TRUE(Visible("LoadInvText"));
    // A plain load with empty queues: done in its first step, finished at once.
    EXPECT_EQ(loader->Update(0.1f), 6u);
    loader->Begin(1, false, false, false); // accepted in state 6
    EXPECT_EQ(loader->GetState(), 2u);
    EXPECT_TRUE(Visible("LoadIntText"));
}

TEST_F(CResLoaderTest, ScreenTypesShowTheirTexts)
{
    loader->Init();
    struct Case {
        int32_t type;
        bool intro, findAll, epilogue, investigation;
        const char16_t* number;
    } cases[] = {
        {-1, false, false, false, false, u""}, {1, false, false, false, false, u""},
        {0, false, true, false, false, u""},   {11, false, true, false, false, u""},
        {10, false, false, true, false, u""},  {5, false, false, false, true, u"4"},
        {2, false, false, false, true, u"1"},
    };
    cases[1].intro = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Widget("InvNumber")->SetText(u"");
        loader->Finish(); // state 6: Begin may run again
        loader->Begin(c.type, false, c.type == 5, false);
        EXPECT_EQ(loader->GetState(), 2u);
        EXPECT_EQ(Visible("LoadIntText"), c.intro);
        EXPECT_EQ(Visible("LoadFindAllText"), c.findAll);
        EXPECT_EQ(Visible("EpilogueText"), c.epilogue);
        EXPECT_EQ(Visible("LoadInvText"), c.investigation);
        EXPECT_EQ(Visible("InvNumber"), c.investigation);
        EXPECT_EQ(Widget("InvNumber")->GetText(), std::u16string(c.number));
        EXPECT_EQ(Visible("Vorn_Logo"), c.type == 5);
        EXPECT_FALSE(Visible("MainLoadComics"));
        EXPECT_TRUE(Visible("LoadingScreen"));
        EXPECT_TRUE(Widget("LoadingScreen")->IsModal());
        EXPECT_TRUE(Visible("LoadingText"));
        EXPECT_FALSE(Visible("BtnSkip"));
        EXPECT_EQ(loader->GetScreen().GetState(), 3);
    }
    // The screen as set up is drawn without the bar.
    Frame();
    EXPECT_EQ(Pixel(10, 400), 0xFF000000u); // the main picture is hidden
    loader->Finish();
    EXPECT_FALSE(Visible("LoadingScreen"));
    EXPECT_EQ(loader->GetState(), 6u);
}

TEST_F(CResLoaderTest, ComicsPageFadesInAfterTheHoldTime)
{
    struct Case {
        float fadeIn;
        std::vector<float> main, page; // alphas after each frame of 0.5 s
    } cases[] = {
        {1.f, {0.75f, 0.5f, 0.25f, 0.f, 0.f, 0.f, 0.f}, {0.f, 0.f, 0.f, 0.f, 0.5f, 1.f, 1.f}},
        {0.f, {0.75f, 0.5f, 0.25f, 0.f, 0.f, 0.f, 0.f}, {0.f, 0.f, 0.f, 0.f, 1.f, 1.f, 1.f}}, // 0 counts as 0.0001
    };
    loader->Init();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fadeIn);
        g_record.Reset();
        g_record.fileGate = true; // the load lasts
        hub->ClearAllTasks();
        // A group of its own each time: pictures loaded before would not reach the hook.
        hub->GetImageManager()->AddListToTask("images:Many/_images.list", c.fadeIn == 0.f ? "Fade0" : "Fade1", "");
        loader->Finish();
        loader->Begin(5, true, true, true);
        loader->ShowComicsPage("silent", 2.f, c.fadeIn);
        EXPECT_EQ(loader->GetScreen().GetVoice(), nullptr); // a page without a voice
        EXPECT_TRUE(Visible("LoadingComics"));
        EXPECT_EQ(Widget("LoadingComics")->GetAlpha(true), 0.f);
        loader->Start(false, false);
        for (size_t i = 0; i < c.main.size(); ++i) {
            ASSERT_EQ(loader->Update(0.5f), 3u);
            EXPECT_NEAR(Widget("MainLoadComics")->GetAlpha(true), c.main[i], 1e-5f) << i;
            EXPECT_NEAR(Widget("LoadingComics")->GetAlpha(true), c.page[i], 1e-5f) << i;
            // The investigation's lines give way to the page: never drawn over it.
            EXPECT_NEAR(Widget("LoadInvText")->GetAlpha(true), 1.f - c.page[i], 1e-5f) << i;
        }
        Frame();
        EXPECT_EQ(Pixel(10, 400), PageColor);
        g_record.OpenGates();
        loader->Join();
        // Loaded, no voice: the next frames finish the load.
        EXPECT_EQ(loader->Update(0.1f), 4u);
        EXPECT_FALSE(Visible("BtnSkip"));
        EXPECT_EQ(loader->Update(0.1f), 5u);
        EXPECT_EQ(loader->Update(0.1f), 6u);
        EXPECT_EQ(loader->Update(0.1f), 1u);
    }
}

TEST_F(CResLoaderTest, VoiceEndingByItselfFinishesTheLoad)
{
    loader->Init();
    hub->GetMusicManager()->LoadTrack("music:Theme.ogg", "");
    ASSERT_NE(hub->GetMusicManager()->FindTrack("page1", ""), 0); // the page has no music of its own
    loader->Begin(5, false, true, true);
    loader->ShowComicsPage("page1", 0.5f, 0.5f);
    loader->GetScreen().SetVoiceVolume(0.25f);
    loader->Start(false, false);
    aSound* voice = loader->GetScreen().GetVoice();
    ASSERT_NE(voice, nullptr);
    EXPECT_FLOAT_EQ(voice->GetVolume(), 0.25f);
    EXPECT_TRUE(voice->IsPlaying());
    EXPECT_EQ(loader->Update(0.1f), 4u); // empty queues: loaded in one step
    EXPECT_EQ(loader->Update(0.1f), 4u);
    EXPECT_TRUE(Visible("BtnSkip"));
    Play(3200);
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_EQ(loader->Update(0.1f), 5u);
    EXPECT_EQ(loader->GetScreen().GetState(), 6);
    EXPECT_FALSE(Visible("BtnSkip"));
    EXPECT_EQ(loader->Update(0.1f), 6u);
    EXPECT_EQ(loader->Update(0.1f), 1u);
}

TEST_F(CResLoaderTest, PageMusicPlaysWithThePageAndStopsAtFinish)
{
    loader->Init();
    aMusicManager* music = hub->GetMusicManager();
    ASSERT_TRUE(music->LoadTrack("music:Theme.ogg", ""));
    loader->Begin(5, false, true, true);
    loader->ShowComicsPage("Theme", 1.f, 1.f); // a track of the page's name, no picture
    EXPECT_TRUE(loader->GetScreen().HasPageMusic());
    loader->Start(false, false);
    std::string group;
    EXPECT_EQ(music->GetCurrentTrack(group), "Theme");
    loader->Finish();
    EXPECT_FALSE(loader->GetScreen().HasPageMusic());
    EXPECT_FALSE(Visible("LoadingScreen"));
    EXPECT_EQ(loader->GetState(), 6u);
}

// The subtitles follow the voice; a seek back does not throw them a whole
// unsigned turn ahead; "BtnNext" jumps to the next block.
TEST_F(CResLoaderTest, SubtitlesFollowTheVoice)
{
    loader->Init();
    loader->Begin(5, false, true, true);
    loader->ShowComicsPage("page1", 0.5f, 0.5f);
    EXPECT_EQ(loader->GetScreen().GetSubtitles().GetEntries().size(), 3u);
    loader->Start(false, false);
    aSound* voice = loader->GetScreen().GetVoice();
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(loader->Update(0.01f), 4u);
    EXPECT_EQ(Widget("subtitles")->GetText(), u"First block");
    EXPECT_TRUE(Visible("BtnNext"));

    Play(1500);
    loader->Update(0.01f);
    EXPECT_NEAR(loader->GetScreen().GetSubtitles().GetClock(), voice->GetPosition() * 0.001f, 0.002f);
    EXPECT_EQ(Widget("subtitles")->GetText(), u"First block, more");
    const float clock = loader->GetScreen().GetSubtitles().GetClock();

    voice->SetPosition(1200);
    loader->Update(0.01f);
    EXPECT_FLOAT_EQ(loader->GetScreen().GetSubtitles().GetClock(), clock);
    EXPECT_EQ(Widget("subtitles")->GetText(), u"First block, more");
    Play(100);
    loader->Update(0.01f);
    EXPECT_NEAR(loader->GetScreen().GetSubtitles().GetClock(), clock + 0.1f, 0.002f);

    Click("BtnNext");
    EXPECT_NEAR(int(voice->GetPosition()), 2000, 2);
    EXPECT_FALSE(Visible("BtnNext")); // no block after the second
    loader->Update(0.01f);
    EXPECT_EQ(Widget("subtitles")->GetText(), u"Second block");

    Click("BtnSkip");
    EXPECT_EQ(Widget("subtitles")->GetText(), u"");
    EXPECT_EQ(loader->Update(0.01f), 5u);
}

// Closing the window during a threaded load: the loader is asked to stop, the
// thread ends after its current step, and only then may the hub go.
TEST_F(CResLoaderTest, StopEndsAThreadedLoadAfterItsStep)
{
    loader->Init();
    hub->ClearAllTasks();
    hub->GetImageManager()->AddListToTask("images:Many/_images.list", "", "");
    g_record.Reset();
    g_record.msPerFile = 40; // a few files a step
    g_record.fileGate = true;
    loader->Begin(5, true, true, true);
    loader->Start(false, false);
    g_record.WaitForFiles(1);
    loader->Stop();
    g_record.OpenGates();
    loader->Join();
    EXPECT_FALSE(loader->IsThreadRunning());
    EXPECT_TRUE(app->IsLoadingThreadFinished());
    const size_t loaded = g_record.Files().size(); // one step's worth
    EXPECT_GE(loaded, 1u);
    EXPECT_LT(loaded, size_t(ManyCount / 4));
    EXPECT_FALSE(hub->IsLoadDone());
    loader.reset();
    hub.reset(); // nothing of it is in use any more
    EXPECT_EQ(g_record.Files().size(), loaded);
}

// The loader goes while its thread is in the middle of a slow load: the
// destructor stops and joins it.
TEST_F(CResLoaderTest, DestroyingTheLoaderJoinsItsThread)
{
    loader->Init();
    hub->ClearAllTasks();
    for (int i = 0; i < 5; ++i)
        hub->GetImageManager()->AddListToTask("images:Many/_images.list", "Slow" + std::to_string(i), "");
    g_record.Reset();
    g_record.msPerFile = 40;
    g_record.slowFiles = true; // a slow task: the whole load takes far longer than getting here
    loader->Begin(5, true, true, true);
    loader->Start(false, false);
    g_record.WaitForFiles(1);
    loader.reset();
    const size_t loaded = g_record.Files().size();
    EXPECT_FALSE(hub->IsLoadDone());
    EXPECT_LT(loaded, size_t(5 * ManyCount));
    EXPECT_TRUE(app->IsLoadingThreadFinished());
    hub.reset();
    EXPECT_EQ(g_record.Files().size(), loaded);
}

// While the application is paused the thread sleeps between looks instead of
// spinning, and loads nothing; it goes on when the pause ends, or stops.
TEST_F(CResLoaderTest, PausedApplicationHoldsTheLoadingThread)
{
    loader->Init();
    plat::clock::SetSleepHook(&SleepHook);
    for (bool stopWhilePaused : {false, true}) {
        SCOPED_TRACE(stopWhilePaused ? "stopped" : "resumed");
        hub->ClearAllTasks();
        hub->GetImageManager()->AddListToTask("images:Many/_images.list", stopWhilePaused ? "B" : "A", "");
        g_record.Reset();
        g_record.sleepGateAt = 3;
        app->SetPause(true);
        loader->Finish();
        loader->Begin(5, true, true, true);
        loader->Start(false, false);
        g_record.WaitForSleeps(3);
        EXPECT_TRUE(g_record.Files().empty());
        {
            std::lock_guard lock(g_record.mutex);
            EXPECT_EQ(g_record.sleeps, std::vector<uint32_t>(3, CResLoader::PausedSleepMs));
        }
        if (stopWhilePaused)
            loader->Stop();
        else
            app->SetPause(false);
        g_record.OpenGates();
        loader->Join();
        EXPECT_EQ(hub->IsLoadDone(), !stopWhilePaused);
        EXPECT_EQ(g_record.Files().size(), stopWhilePaused ? 0u : size_t(ManyCount));
        app->SetPause(false);
    }
}
