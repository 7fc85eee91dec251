// The sample game's resource lists, read through the virtual file system the
// way the game queues them, over the pictures and sounds of the generators.
#include "umbr/resources/testing/ResGfxSupport.h"
#include "platform/audio/System.h"
#include "platform/input/testing/CursorFiles.h"
#include "umbr/gfx/aAdvAnim.h"
#include "umbr/gfx/aAnim.h"
#include "umbr/gfx/aParticleSystem.h"
#include "umbr/kernel/aFileServer.h"
#include "umbr/kernel/a_string.h"
#include "umbr/resources/CAnimManager.h"
#include "umbr/resources/CResManager.h"
#include "umbr/resources/aAdvAnimManager.h"
#include "umbr/resources/aCursorManager.h"
#include "umbr/resources/aImageManager.h"
#include "umbr/resources/aParticlesManager.h"
#include "umbr/resources/aSoundManager.h"
#include "umbr/sound/aFModEngine.h"
#include "umbr/sound/aMusicManager.h"
#include "umbr/sound/aSound.h"

#include "SoundGen.h"

namespace {

// Builds a complete game data folder in the test's private directory and maps the virtual roots
// onto it, so the lists are read by the same names the game uses.
class ResourceSampleDataTest : public testkit::res::GfxFixture {
protected:
    void SetUp() override
    {
        GfxFixture::SetUp();
        plat::snd::SetDefaultOutput(plat::snd::OutputType::Manual);
        aSound::GetEngine().Shutdown();
        const std::string gameData = Dir("GameData");
        // A failed assertion here leaves SetUp before the hub exists; the test body is then
        // skipped, but TearDown still runs.
        ASSERT_TRUE(imagegen::WriteSampleImages(gameData));
        ASSERT_TRUE(soundgen::WriteSampleSounds(gameData));
        // Copied after the generators have written, so where both supply a file the sample's own
        // version wins. Without overwrite_existing the copy would throw at the first file already
        // there.
        std::filesystem::copy(std::string(UMBR_SOURCE_DIR) + "/data/sample/GameData", gameData,
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        // Stand-ins of the listed cursors (tools/cursors writes the real ones).
        Write("GameData/Cursors/default.cur", testkit::cursors::MonoCursor(0, 0));
        // The hot spot (6, 1) belongs to these two cursors alone, which lets the test recognise
        // them by it later.
        for (const char* hand : {"custom_hand", "glass"})
            Write(std::string("GameData/Cursors/") + hand + ".cur", testkit::cursors::MonoCursor(6, 1));
        // An animated cursor needs frames of its own; two equal ones are enough, as only loading
        // is tested.
        testkit::cursors::Ani wait;
        wait.frames = {testkit::cursors::MonoCursor(16, 16), testkit::cursors::MonoCursor(16, 16)};
        Write("GameData/Cursors/wait.ani", testkit::cursors::AniFile(wait));
        for (const char* exit : {"arrow_up", "arrow_right", "arrow_down", "arrow_left"})
            Write(std::string("GameData/Cursors/") + exit + ".cur", testkit::cursors::MonoCursor(16, 16));
        // Stand-ins of the common pictures (tools/rooms and tools/menus draw the real ones).
        for (const char* picture : {"bad_use_item", "star", "HowToPlay"})
            Write(std::string("GameData/Images/") + picture + ".png",
                  imagegen::EncodePng(imagegen::Blank(16, 16, 0xFFFFFFFF)));

        aFileServer* files = app->GetFileServer();
        // The other roots are defined through this one: "images:" leads to "gamedata:Images/". The
        // alias is in lower case while the folder keeps its capital.
        files->setAssign("gamedata", gameData);
        for (const char* root : {"Cursors", "Images", "Sounds", "Music", "Particles"})
            files->setAssign(a_toLower(root), std::string("gamedata:") + root + "/");
        // Goes through two further aliases: "ambients:" to "sounds:Ambient/" and from there to
        // "gamedata:Sounds/Ambient/".
        files->setAssign("ambients", "sounds:Ambient/");
        hub = std::make_unique<CResManager>();
    }
    void TearDown() override
    {
        // Does nothing if SetUp stopped early and the hub is still null. Otherwise the hub has to
        // go before the engine and the graphics.
        hub.reset();
        aSound::GetEngine().Shutdown();
        GfxFixture::TearDown();
    }

    std::unique_ptr<CResManager> hub;
};

} // namespace

// The log is the main check: after both loads it must be empty, so a single complaint about a
// listed file fails the test. The lookups that follow sample what was loaded.
TEST_F(ResourceSampleDataTest, EveryListLoadsWithoutAFault)
{
    // Drops whatever the set-up logged, so that lines found later come from the lists.
    log.Clear();
    // The start-up lists, then a scene's lists under its own group.
    hub->GetImageManager()->AddListToTask("images:Particles/_images.list", "Particles", "");
    hub->GetImageManager()->AddListToTask("images:_images.list", "", "");
    hub->GetParticlesManager()->AddListToTask("particles:_particles.list", "", "");
    hub->GetSoundManager()->AddListToTask("sounds:_sounds.list", "", "~SFX~");
    hub->GetCursorManager()->AddListToTask("cursors:_cursors.list", "Cursors", "");
    hub->LoadCursorsOptions("cursors:_cursors.ini");
    hub->GetMusicManager()->AddListToTask("music:playlist.txt", "", "");
    // Runs one load to its end, giving up after 100 steps. The assertion inside leaves only the
    // lambda, so the test goes on after a failure here.
    auto load = [this] {
        hub->BeginLoad();
        int steps = 0;
        while (!hub->IsLoadDone() && steps < 100) {
            hub->LoadStep();
            ++steps;
        }
        ASSERT_TRUE(hub->IsLoadDone());
    };
    load();
    // Picture, sound and music queues keep their tasks after a load. Left in place, the start-up
    // lists would stand beside the scene's, and a task for a picture already present writes to the
    // log.
    hub->ClearAllTasks();
    hub->GetImageManager()->AddListToTask("images:Samples/_images.list", "Samples", "");
    hub->GetAnimManager()->AddFileToLoad("images:Samples/animations.ini", "Samples");
    hub->GetAdvAnimManager()->AddListToTask("images:Samples/_animations.list", "Samples", "");
    hub->GetParticlesManager()->AddListToTask("particles:AutoObjects/_auto_particles.list", "Samples", "");
    // The first name is the group the sounds are stored under, the second the channel group they
    // play in.
    hub->GetSoundManager()->AddListToTask("ambients:_sounds.list", "~Ambients~", "~Ambients~");
    load();
    // ADD_FAILURE does not stop the test, so every logged line is shown and not just the first.
    for (const std::string& line : log.Lines())
        ADD_FAILURE() << "logged: " << line;

    aImageManager& images = *hub->GetImageManager();
    for (const char* name : {"Samples/shapes", "Samples/landscape", "Samples/badge", "Samples/stencil", "Samples/tiles"})
        EXPECT_TRUE(images.GetImage(name, "")->isLoaded()) << name;
    EXPECT_TRUE(images.HasImage("spark", "Particles"));

    EXPECT_TRUE(hub->GetSoundManager()->HasSound("wrong", ""));
    EXPECT_TRUE(hub->GetSoundManager()->HasSound("wind", "~Ambients~"));
    EXPECT_TRUE(hub->GetMusicManager()->HasTrack("Tension", ""));

    aCursorRecord arrow, hand;
    // Two lookups in a row: the options turn the item's name into a cursor name, and the group
    // "Cursors" turns that into a record.
    hub->GetCursor(hub->GetCursorName("default"), "Cursors", arrow);
    hub->GetCursor(hub->GetCursorName("inventory"), "Cursors", hand);
    EXPECT_NE(arrow.handle, plat::cursor::SystemArrow());
    EXPECT_EQ(hand.hotSpotX, 6u);
    // The names items show over them (their Cursor settings, "default" when
    // they give none) are cursors of the group, not the system arrow.
    for (const char* name : {"default", "custom_hand", "glass", "arrow_up", "arrow_right", "arrow_down", "arrow_left"}) {
        // A new record for each name, so a handle from the previous pass can't stand in for a
        // lookup that found nothing.
        aCursorRecord record;
        hub->GetCursor(name, "Cursors", record);
        EXPECT_NE(record.handle, plat::cursor::SystemArrow()) << name;
    }

    aAnim* tiles = hub->GetAnimManager()->GetAnimation("TilesRun", "Samples");
    ASSERT_NE(tiles, nullptr);
    EXPECT_EQ(tiles->getFramesCount(), 12);
    // Counted from 0, frame 6 opens the second row: x is back at 0 and y is one frame height down.
    EXPECT_EQ(tiles->getFrameAt(6)->rect, aRect(0, 16, 16, 16));
    std::shared_ptr<aAdvAnim> pulse = hub->GetAdvAnimManager()->GetAnimation("BadgePulse", "Samples");
    ASSERT_NE(pulse, nullptr);
    // Nothing in the test starts the animation; it is already playing when it comes from the
    // manager.
    EXPECT_TRUE(pulse->playing);

    // The particle systems run and draw with their texture.
    aParticleSystem* sparkle = hub->FindParticle("sparkle", "");
    ASSERT_NE(sparkle, nullptr);
    ASSERT_NE(sparkle->GetTexture(), nullptr);
    aParticleSystem* glow = hub->FindParticle("glow", "Samples");
    ASSERT_NE(glow, nullptr);
    // A particle list gives an offset after each name, and the group keeps it with the entry; here
    // it is read back from the first one.
    EXPECT_EQ(hub->GetParticlesManager()->FindGroup("Samples", true)->GetEntries()[0].offset, aVec2(160, 120));
    sparkle->FireAt(aVec2(320, 240));
    // Thirty updates of 1/30 s make one second, long enough for more than 20 particles to be
    // alive.
    for (int i = 0; i < 30; ++i)
        sparkle->Update(1.f / 30.f);
    EXPECT_GT(sparkle->GetLiveCount(), 20);
    ASSERT_TRUE(graph->beginScene());
    // Reset after the scene has begun, so the count covers Render alone. One draw call for more
    // than 20 particles means that they are drawn as one batch.
    graph->getDevice()->ResetStats();
    sparkle->Render();
    EXPECT_EQ(graph->getDevice()->Stats().drawCalls, 1u);
    graph->endScene();
}
