/*
 * Drives CResManager through whole loads over small files that each test writes for itself. The
 * manager kinds take lists into their queues, BeginLoad opens the load, and LoadStep is called
 * until IsLoadDone reports true. A load hook notes each reported file and moves the clock forward,
 * so the split of files into steps depends on chosen times and not on the speed of the machine.
 * The remaining tests cover the singleton, file weights, polling from a second thread, cursor
 * names, arrow animations, filled rectangles and localised strings.
 */
#include "umbr/resources/CResManager.h"

#include "ResGfxSupport.h"
#include "platform/audio/System.h"
#include "platform/input/tests/CursorFiles.h"
#include "umbr/gfx/aAnim.h"
#include "umbr/gfx/aParticleSystem.h"
#include "umbr/kernel/aLocaleServer.h"
#include "umbr/resources/CAnimManager.h"
#include "umbr/resources/aAdvAnimManager.h"
#include "umbr/resources/aCursorManager.h"
#include "umbr/resources/aImageManager.h"
#include "umbr/resources/aParticlesManager.h"
#include "umbr/resources/aSoundManager.h"
#include "umbr/sound/aFModEngine.h"
#include "umbr/sound/aMusicManager.h"
#include "umbr/sound/aSound.h"

#include "SoundGen.h"

#include <thread>

namespace {

// Files the managers report, with how far the load had come.
std::vector<std::string> g_loaded;
// Cost of one reported file in milliseconds, applied by the hook below. Zero leaves the clock
// where it is, so time never ends a step.
int64_t g_msPerFile = 0;
// Runs on whichever thread calls LoadStep and takes no lock, so g_loaded may be read only from
// that thread or after it has been joined. The clock counts nanoseconds: a cost of 30 advances it
// by 30,000,000.
void RecordAndTakeTime(std::string& file)
{
    g_loaded.push_back(file);
    plat::clock::Advance(g_msPerFile * 1'000'000);
}

// Gives each test a new hub with the recording hook installed, plus helpers that write and queue
// one set of files of every kind.
class CResManagerTest : public restest::GfxFixture {
protected:
    void SetUp() override
    {
        GfxFixture::SetUp();
        plat::snd::SetDefaultOutput(plat::snd::OutputType::Manual);
        // The engine is reached through a static accessor and outlives a fixture, so it is shut
        // down here as well as in TearDown.
        aSound::GetEngine().Shutdown();
        // Both globals outlive a test; without the reset a file list or a cost set by an earlier
        // test would carry over.
        g_loaded.clear();
        g_msPerFile = 0;
        hub = std::make_unique<CResManager>();
        hub->SetLoadHook(&RecordAndTakeTime);
    }
    void TearDown() override
    {
        // The hub goes first, while the sound engine and the graphics its resources were made with
        // are still there.
        hub.reset();
        aSound::GetEngine().Shutdown();
        GfxFixture::TearDown();
    }

    // A game data folder with every kind of list.
    void WriteGameData()
    {
        // All six pictures share these bytes, which gives them equal weights and lets the step
        // test compare against just one of them.
        const auto png = imagegen::EncodePng(imagegen::Shapes(32, 16));
        std::string images;
        for (int i = 0; i < 6; ++i) {
            Write("Images/img" + std::to_string(i) + ".png", png);
            images += "img" + std::to_string(i) + ".png 8888 8888\n";
        }
        WriteText("Images/_images.list", images);
        Write("Images/spark.png", imagegen::EncodePng(imagegen::Blank(4, 4, 0xFFFFFFFF)));
        // The spark has a list of its own so that it can be queued under another group than the
        // numbered pictures; the particle system written below names it as its texture.
        WriteText("Images/_particle_images.list", "spark.png 8888 8888\n");
        const auto ogg = soundgen::EncodeOgg(soundgen::Tone(440.0, 0.1));
        Write("Sounds/a.ogg", ogg);
        Write("Sounds/b.ogg", ogg);
        WriteText("Sounds/_sounds.list", "a.ogg {}\nb.ogg {Volume = 0.5}\n");
        Write("Music/Theme.ogg", soundgen::EncodeOgg(soundgen::Tone(330.0, 0.2)));
        WriteText("Music/playlist.txt", "Theme.ogg\n");
        WriteText("Particles/glow.psys", "fps 30\ntexture spark\n");
        WriteText("Particles/_particles.list", "glow 0 0\n");
        // The animation files use img0 and img1 as textures, so the picture list has to be loaded
        // along with them.
        WriteText("Anims/animations.ini", "[walk]\nTextureName = img0\nRectFirstSprite = 0 0 8 8\nFramesCount = 4\n");
        WriteText("Anims/door.ini", "[_General_]\nWidth = 8\nHeight = 8\n[_Play_]\nopen = (Fps=10)\n"
                                    "[open]\nTexture = img1\nAutoFrames = 2\n");
        WriteText("Anims/_animations.list", "door\n");
        Write("Cursors/arrow.cur", cursorfiles::MonoCursor(2, 3));
        WriteText("Cursors/_cursors.list", "arrow.cur 0 CURSOR 0 0\n");
    }
    void QueueGameData()
    {
        hub->GetMusicManager()->AddListToTask(Path("Music/playlist.txt"), "", "");
        hub->GetImageManager()->AddListToTask(Path("Images/_images.list"), "", "");
        hub->GetImageManager()->AddListToTask(Path("Images/_particle_images.list"), "particles", "");
        hub->GetSoundManager()->AddListToTask(Path("Sounds/_sounds.list"), "", "~SFX~");
        hub->GetParticlesManager()->AddListToTask(Path("Particles/_particles.list"), "", "");
        // The ini file itself is queued here, whereas the advanced animations go through a list
        // that names door.ini without its extension.
        hub->GetAnimManager()->AddFileToLoad(Path("Anims/animations.ini"), "");
        hub->GetAdvAnimManager()->AddListToTask(Path("Anims/_animations.list"), "", "");
        hub->GetCursorManager()->AddListToTask(Path("Cursors/_cursors.list"), "", "");
    }

    // A test may destroy the hub early: the reset in TearDown does nothing on an empty pointer.
    std::unique_ptr<CResManager> hub;
};

} // namespace

TEST_F(CResManagerTest, IsTheSingletonAndWiresItsManagers)
{
    EXPECT_EQ(CResManager::getSingleton(), hub.get());
    EXPECT_EQ(hub->GetFileServer(), app->GetFileServer());
    EXPECT_EQ(hub->GetWhiteImage().getPixel(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(aLocaleServer::GetInstance(), hub->GetLocaleServer());
    // Extension weights: a small picture weighs its factor times 1024.
    Write("x.png", std::vector<uint8_t>(10, 0));
    EXPECT_FLOAT_EQ(hub->GetImageManager()->GetFileWeight(Path("x.png")), 15.230181f * 1024.f);
    // The sound, music and cursor files asked about here were not written. A file that isn't there
    // still gets a weight, counted as 1024 bytes like the ten-byte picture: 2.711985 * 1024 is
    // about 2777.
    EXPECT_FLOAT_EQ(hub->GetSoundManager()->GetFileWeight(Path("x.wav")), 2.711985f * 1024.f);
    EXPECT_FLOAT_EQ(hub->GetMusicManager()->GetFileWeight(Path("x.ogg")), 8.430028f * 1024.f);
    EXPECT_FLOAT_EQ(hub->GetCursorManager()->GetFileWeight(Path("x.ani")), 1024.f);
    hub.reset();
    EXPECT_EQ(CResManager::getSingleton(), nullptr);
}

// Even with nothing queued a load needs one step, because BeginLoad alone never reports done.
// ResetLoad takes the done state back.
TEST_F(CResManagerTest, WithEmptyQueuesTheFirstStepIsTheLast)
{
    hub->BeginLoad();
    EXPECT_FALSE(hub->IsLoadDone());
    hub->LoadStep();
    EXPECT_TRUE(hub->IsLoadDone());
    hub->ResetLoad();
    EXPECT_FALSE(hub->IsLoadDone());
}

TEST_F(CResManagerTest, StepsLoadMusicThenImagesThenSoundsThenTheRestAtOnce)
{
    WriteGameData();
    QueueGameData();
    hub->BeginLoad();

    // One weight per weighed task, in the order the steps load them.
    const aBaseManager::WeightList weights = hub->GetWeights();
    // One track, then six numbered pictures and the spark, then two sounds. Particles, animations
    // and cursors add no weight.
    ASSERT_EQ(weights.size(), 1u + 7u + 2u);
    const float music = hub->GetMusicManager()->GetFileWeight(Path("Music/Theme.ogg"));
    const float image = hub->GetImageManager()->GetFileWeight(Path("Images/img0.png"));
    const float sound = hub->GetSoundManager()->GetFileWeight(Path("Sounds/a.ogg"));
    EXPECT_EQ(weights[0], music);
    EXPECT_EQ(weights[1], image);
    // Index 8 is the first sound, after one track and seven pictures.
    EXPECT_EQ(weights[8], sound);
    // Guards the comparisons above: with equal weights they would pass in the wrong order too.
    EXPECT_NE(music, image);

    // Each file takes 30 ms: three equal pictures fit a step, a fourth would not.
    g_msPerFile = 30;
    std::vector<std::vector<std::string>> steps;
    // Bounds the loop, so a load that never finishes fails the count of steps instead of hanging
    // the test.
    int guard = 0;
    while (!hub->IsLoadDone() && ++guard < 20) {
        g_loaded.clear();
        hub->LoadStep();
        steps.push_back(g_loaded);
    }
    using V = std::vector<std::string>;
    ASSERT_EQ(steps.size(), 6u);
    // One track costs only 30 ms, yet the step ends there: time left over is not spent on the next
    // kind. The lone spark, before the sounds, shows the same.
    EXPECT_EQ(steps[0], (V{"Theme.ogg"}));
    EXPECT_EQ(steps[1], (V{"img0.png", "img1.png", "img2.png"}));
    EXPECT_EQ(steps[2], (V{"img3.png", "img4.png", "img5.png"}));
    EXPECT_EQ(steps[3], (V{"spark.png"})); // the last picture: the images are done
    EXPECT_EQ(steps[4], (V{"a.ogg", "b.ogg"}));
    EXPECT_EQ(steps[5], V{}); // particles, animations and cursors report no files
    // The weights are gone once the load is done, although the picture queue still holds its seven
    // tasks.
    EXPECT_TRUE(hub->GetWeights().empty());

    EXPECT_TRUE(hub->GetMusicManager()->HasTrack("Theme", ""));
    EXPECT_TRUE(hub->GetSoundManager()->HasSound("b", ""));
    EXPECT_NE(aSound::FindChannelsGroup("~SFX~"), nullptr);
    aParticleSystem* glow = hub->FindParticle("glow", "");
    ASSERT_NE(glow, nullptr);
    // Particles come in the last step, after the pictures, so the texture can be found by then.
    EXPECT_NE(glow->GetTexture(), nullptr); // from the image group "particles"
    EXPECT_TRUE(hub->GetAnimManager()->HasAnimation("walk", ""));
    EXPECT_EQ(hub->GetAnimManager()->GetAnimation("walk", "")->getFramesCount(), 4);
    EXPECT_TRUE(hub->GetAdvAnimManager()->HasAnimation("door", ""));
    aCursorRecord cursor;
    hub->GetCursor("arrow", "", cursor);
    EXPECT_EQ(cursor.hotSpotY, 3u);
    EXPECT_EQ(hub->GetAnimManager()->GetQueueSize(), 0u);
    // The weighed queues keep their tasks until the game clears them.
    EXPECT_EQ(hub->GetImageManager()->GetTaskCount(), 7u);
    // Queues without weights are emptied by the load itself, unlike the picture queue.
    EXPECT_EQ(hub->GetParticlesManager()->GetTaskCount(), 0u);
    hub->ClearAllTasks();
    EXPECT_EQ(hub->GetImageManager()->GetTaskCount(), 0u);
    EXPECT_EQ(hub->GetMusicManager()->GetTaskCount(), 0u);
}

TEST_F(CResManagerTest, OnlyMusicQueuedTakesItsStepsThenOneMore)
{
    std::string playlist;
    for (int i = 0; i < 4; ++i) {
        Write("Music/T" + std::to_string(i) + ".ogg", soundgen::EncodeOgg(soundgen::Tone(300.0 + i, 0.1)));
        playlist += "T" + std::to_string(i) + ".ogg\n";
    }
    WriteText("Music/list.txt", playlist);
    hub->GetMusicManager()->AddListToTask(Path("Music/list.txt"), "Menu", "");
    hub->BeginLoad();
    // Four tracks at two a step take two steps; the third finds no pictures or sounds, handles the
    // rest and ends the load.
    g_msPerFile = 40; // two tracks a step: a third would end at 120 ms
    int steps = 0;
    while (!hub->IsLoadDone() && steps < 10) {
        hub->LoadStep();
        ++steps;
    }
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(g_loaded.size(), 4u);
    EXPECT_TRUE(hub->GetMusicManager()->HasTrack("T3", "Menu"));
}

TEST_F(CResManagerTest, AListQueuedTwiceLoadsTwice)
{
    WriteGameData();
    // Queueing the same file again is logged but still adds a task. At load time that second task
    // finds the picture present and logs it, and the hook hears of the file once.
    hub->GetImageManager()->AddListToTask(Path("Images/_particle_images.list"), "", "");
    hub->GetImageManager()->AddListToTask(Path("Images/_particle_images.list"), "", "");
    EXPECT_TRUE(log.HasLine("aBaseManager::AddFileToTask : Iterative adding file to task  \"" + Dir("Images") +
                       "spark.png\""));
    hub->BeginLoad();
    while (!hub->IsLoadDone())
        hub->LoadStep();
    EXPECT_EQ(g_loaded, (std::vector<std::string>{"spark.png"}));
    EXPECT_TRUE(log.HasLine("aImageManager. Image with name \"spark.png\" already loaded!"));
}

TEST_F(CResManagerTest, ALoadOnAWorkerThreadWhileTheMainThreadPolls)
{
    WriteGameData();
    QueueGameData();
    WriteText("cursors.ini", "[CURSORS]\nitem = hand\n");
    // Read before the thread starts, so the name polled below has one right answer throughout.
    hub->LoadCursorsOptions(Path("cursors.ini"));
    hub->BeginLoad();
    // Only this thread steps the load, and the main thread leaves g_loaded alone while it runs.
    std::thread loader([this] {
        while (!hub->IsLoadDone())
            hub->LoadStep();
    });
    int polls = 0;
    while (!hub->IsLoadDone()) {
        EXPECT_EQ(hub->GetCursorName("item"), "hand");
        EXPECT_EQ(hub->FindAnimation("nothing"), nullptr);
        // The result is dropped; the call is there to read the weights while the other thread is
        // loading.
        hub->GetWeights();
        ++polls;
        std::this_thread::yield();
    }
    // Joined before the results are checked. A std::thread destroyed while still joinable would
    // end the program.
    loader.join();
    EXPECT_TRUE(hub->GetImageManager()->HasImage("img5", ""));
    EXPECT_TRUE(hub->GetCursorManager()->GetCursorCount() == 1u);
    // The worker may finish before the first look, so no minimum number of polls can be asked for.
    EXPECT_GE(polls, 0);
}

TEST_F(CResManagerTest, CursorNamesAndArrowAnimations)
{
    // The same key stands in another section first, which shows that only [CURSORS] is used.
    WriteText("cursors.ini", "[OTHER]\nitem = x\n[CURSORS]\nitem = hand\n");
    EXPECT_EQ(hub->GetCursorName("item"), "default");
    hub->LoadCursorsOptions(Path("cursors.ini"));
    EXPECT_EQ(hub->GetCursorName("item"), "hand");
    EXPECT_EQ(hub->GetCursorName("missing"), "default");

    EXPECT_EQ(hub->FindAnimation("pointer"), nullptr);
    Write("Arrows/pointer.png", imagegen::EncodePng(imagegen::Shapes(8, 16)));
    Write("Arrows/plain.png", imagegen::EncodePng(imagegen::Shapes(8, 8)));
    // The pictures must be in the "Arrows" group before CreateArrowAnims runs, as the animations
    // are cut from them.
    hub->GetImageManager()->LoadFile(Dir("Arrows"), "pointer.png 8888 8888", "Arrows");
    hub->GetImageManager()->LoadFile(Dir("Arrows"), "plain.png 8888 8888", "Arrows");
    // Three cases: a picture split into four frames, a count of 0 that yields a single frame, and
    // a name with neither count nor picture, which yields no animation.
    WriteText("arrows.ini", "[pointer]\nframes = 4\n[plain]\nframes = 0\n[absent]\n");
    hub->LoadArrowOptions(Path("arrows.ini"));
    hub->CreateArrowAnims();
    aAnim* pointer = hub->FindAnimation("pointer");
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->getFramesCount(), 4);
    // The picture is 16 high and holds four frames stacked downwards, each 4 high, so frame 3
    // starts at y = 3 * 4 = 12.
    EXPECT_EQ(pointer->getFrameAt(3)->rect, aRect(0, 12, 8, 4));
    ASSERT_NE(hub->FindAnimation("plain"), nullptr);
    EXPECT_EQ(hub->FindAnimation("plain")->getFramesCount(), 1);
    EXPECT_EQ(hub->FindAnimation("absent"), nullptr);
    EXPECT_EQ(hub->FindAnimation("Pointer"), nullptr); // exact names
}

TEST_F(CResManagerTest, FilledRectanglesAndTexts)
{
    graph->setClearColor(0xFF000000);
    ASSERT_TRUE(graph->beginScene());
    hub->DrawRect(aVec2(10, 20), 30, 10, aColor(0xFFFF0000));
    // The scale works from the top left corner: 20 * 0.5 = 10 wide and 10 * 2 = 20 high, covering
    // x 100 to 109 and y 100 to 119.
    const aVec2 half(0.5f, 2.f);
    hub->DrawRect(aVec2(100, 100), 20, 10, aColor(0xFF00FF00), &half);
    EXPECT_EQ(BackPixel(10, 20), 0xFFFF0000u);
    EXPECT_EQ(BackPixel(39, 29), 0xFFFF0000u);
    // The right edge is exclusive: x = 10 with width 30 fills columns 10 to 39.
    EXPECT_EQ(BackPixel(40, 20), 0xFF000000u);
    EXPECT_EQ(BackPixel(9, 20), 0xFF000000u);
    EXPECT_EQ(BackPixel(109, 119), 0xFF00FF00u);
    EXPECT_EQ(BackPixel(110, 110), 0xFF000000u);
    graph->endScene();

    WriteText("Main.txt", "greeting = \"Hello\"\n");
    hub->GetLocaleServer()->LoadFile(Path("Main.txt"), "");
    EXPECT_EQ(hub->GetString("greeting", ""), u"Hello");
}
