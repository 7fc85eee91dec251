// The game's start-up load through the resource loader: the start-up lists of
// the game manager over the sample game folder, on the loading thread and on
// the main thread.
#include "game/manager/CGameManager.h"
#include "umbr/resources/testing/LoaderTestSupport.h"

#include <set>
#include <string>
#include <vector>

using namespace testkit::loader;

// The game's threaded load: an investigation with a comics page whose voice
// outlasts the load, skipped by the player.
TEST_F(CResLoaderTest, ThreadedLoadOfTheSampleListsWithAComicsPage)
{
    loader->Init();
    g_record.Reset();
    QueueStartupLists(CGameManager::StartupImageLists());
    ASSERT_FALSE(Expected().empty());
    auto* input = dynamic_cast<aInputServer*>(app->GetInputServer());
    ASSERT_NE(input, nullptr);
    input->InitMouse(false, true); // held by the game

    loader->Begin(5, true, true, true);
    EXPECT_EQ(loader->GetState(), 2u);
    loader->ShowComicsPage("page1", 2.f, 1.f);
    ASSERT_NE(loader->GetScreen().GetPageImage(), nullptr);
    ASSERT_NE(loader->GetScreen().GetVoice(), nullptr);
    {
        std::lock_guard lock(g_record.mutex);
        g_record.fileGate = true; // the thread holds in its first file
    }
    loader->Start(false, false);
    EXPECT_EQ(loader->GetState(), 3u);
    EXPECT_EQ(loader->GetScreen().GetState(), 3);
    EXPECT_TRUE(loader->IsThreaded());
    EXPECT_TRUE(loader->IsThreadRunning());
    EXPECT_TRUE(loader->GetScreen().GetVoice()->IsPlaying());
    g_record.WaitForFiles(1);

    // While the thread loads: the screen fades in and the bar moves by time.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(loader->Update(0.25f), 3u);
    EXPECT_FLOAT_EQ(loader->GetScreenAlpha(), 1.f);
    EXPECT_NEAR(loader->GetBarFraction(), 1.f / 3.f, 1e-5f);
    Frame();
    EXPECT_EQ(Pixel(596, 705), BarColor);
    EXPECT_EQ(Pixel(595 + BarWidth / 3 - 1, 715), BarColor);
    EXPECT_NE(Pixel(595 + BarWidth / 3 + 1, 705), BarColor);
    EXPECT_NE(Pixel(594, 705), BarColor);
    // The main picture fades out over the page's hold time of 2 s.
    ExpectFaded(Pixel(10, 400), Background, 1.f - 0.75f / 2.f);
    EXPECT_FALSE(hub->IsLoadDone());

    g_record.OpenGates();
    loader->Join();
    EXPECT_FALSE(loader->IsThreadRunning());
    ASSERT_TRUE(hub->IsLoadDone());
    EXPECT_EQ(g_record.Files(), Expected()); // music, then images, then sounds, in list order

    // Loaded while the voice still plays: the player may listen on.
    EXPECT_EQ(loader->Update(0.25f), 4u);
    EXPECT_EQ(loader->GetScreen().GetState(), 4);
    EXPECT_TRUE(input->IsNonExclusive());
    EXPECT_EQ(loader->GetBarFraction(), 0.f);
    ASSERT_TRUE(Visible("BtnSkip"));
    EXPECT_TRUE(Widget("BtnSkip")->IsStatic()); // not before the loading text has faded
    EXPECT_EQ(loader->Update(0.5f), 4u);
    EXPECT_TRUE(Widget("BtnSkip")->IsStatic());
    EXPECT_EQ(loader->Update(0.5f), 4u);
    EXPECT_FALSE(Widget("BtnSkip")->IsStatic());
    EXPECT_EQ(loader->GetScreen().GetLoadingTextAlpha(), 0.f);
    EXPECT_FLOAT_EQ(Widget("BtnSkip")->GetAlpha(true), 1.f);
    Frame();
    EXPECT_NE(Pixel(596, 705), BarColor);

    Click("BtnSkip");
    EXPECT_EQ(loader->GetScreen().GetState(), 5);
    EXPECT_FALSE(loader->GetScreen().GetVoice()->IsPlaying());
    EXPECT_FALSE(Visible("BtnSkip"));
    EXPECT_EQ(loader->Update(0.1f), 5u);
    EXPECT_EQ(loader->GetScreen().GetState(), 6);
    EXPECT_EQ(loader->Update(0.1f), 6u);
    EXPECT_EQ(loader->Update(0.1f), 1u);
    EXPECT_EQ(loader->GetScreen().GetPageImage(), nullptr);
    EXPECT_EQ(loader->GetScreen().GetVoice(), nullptr);
    EXPECT_TRUE(app->IsLoadingThreadFinished());
}

// The start-up load: on the main thread, one hub step per frame.
TEST_F(CResLoaderTest, MainThreadLoadOfTheSampleListsStepByStep)
{
    loader->Init();
    g_record.Reset();
    QueueStartupLists(CGameManager::StartupImageLists());
    g_record.msPerFile = 60; // a step holds one or two files
    loader->Begin(-1, false, true, false);
    loader->ShowComicsPage("missing", 2.f, 1.f); // no such page: nothing to show
    EXPECT_EQ(loader->GetScreen().GetPageImage(), nullptr);
    loader->Start(false, false);
    EXPECT_FALSE(loader->IsThreadRunning());

    const std::set<std::string> music(expectedMusic.begin(), expectedMusic.end());
    const std::set<std::string> images(expectedImages.begin(), expectedImages.end());
    const std::set<std::string> sounds(expectedSounds.begin(), expectedSounds.end());
    std::vector<int> kinds; // per frame: 0 music, 1 images, 2 sounds, 3 none
    uint32_t state = 3;
    bool drawn = false;
    for (int frame = 0; frame < 200 && state == 3; ++frame) {
        const size_t before = g_record.Files().size();
        state = loader->Update(0.2f);
        const std::vector<std::string> files = g_record.Files();
        std::set<int> kind;
        for (size_t i = before; i < files.size(); ++i)
            kind.insert(music.count(files[i]) ? 0 : images.count(files[i]) ? 1 : sounds.count(files[i]) ? 2 : 9);
        ASSERT_LE(kind.size(), 1u) << "frame " << frame; // one manager per step
        kinds.push_back(kind.empty() ? 3 : *kind.begin());
        if (!drawn && state == 3) {
            // The bar runs four times faster without the thread: a third after 0.2 s.
            EXPECT_NEAR(loader->GetBarFraction(), 1.f / 3.f, 1e-5f);
            Frame();
            EXPECT_EQ(Pixel(596, 705), BarColor);
            EXPECT_NE(Pixel(595 + BarWidth / 3 + 1, 705), BarColor);
            ExpectFaded(Pixel(10, 400), Background, 1.f);
            drawn = true;
        }
    }
    EXPECT_TRUE(drawn);
    // No page: finished on the frame that saw the hub done, idle on the next.
    EXPECT_EQ(state, 6u);
    EXPECT_TRUE(hub->IsLoadDone());
    EXPECT_EQ(g_record.Files(), Expected());
    ASSERT_FALSE(kinds.empty());
    EXPECT_EQ(kinds.back(), 3); // the last step loads the unweighed managers only
    EXPECT_TRUE(std::is_sorted(kinds.begin(), kinds.end())) << ::testing::PrintToString(kinds);
    EXPECT_GT(kinds.size(), 3u);
    EXPECT_EQ(loader->GetScreen().GetState(), 3);
    EXPECT_EQ(loader->Update(0.2f), 1u);
    // Begin again after the load.
    loader->Begin(-1, false, true, false);
    EXPECT_EQ(loader->GetState(), 2u);
}

