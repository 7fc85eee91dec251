/*
 * Drives the Flash player through loading, timing, nested pausing, drawing and archived movies,
 * using small movies generated on the spot. Time comes from a pinned clock, so a movie moves on
 * when a test advances that clock. The fixture pins the clock and chooses the desktop format
 * before each test; tests that draw or look at textures then call `Graph` before they make a
 * player. Clock, display override and control availability are process-wide, so `TearDown` puts
 * them back.
 */
#include "platform/core/Clock.h"
#include "platform/flash/testing/SwfFixture.h"
#include "platform/gfx/Display.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/aFileServer.h"
#include "umbr/kernel/testing/LogCapture.h"
#include "umbr/kernel/testing/ZipWriter.h"
#include "umbr/video/aFlashPlayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using plat::flash::FlashControl;

namespace {

// The clock counts in nanoseconds, so 100 * Ms is a tenth of a second, one frame of the movie from
// `TenFrames`.
constexpr int64_t Ms = 1'000'000;

// A private folder with the log, a pinned clock and a desktop of a chosen format.
class aFlashPlayerTest : public ::testing::Test {
protected:
    testkit::LogFolder folder{"umbr_flash_"};
    testkit::LogCapture& log = folder.log;
    const std::filesystem::path root = folder.dir.Dir();
    // Null until a test calls `Graph`. A player made without it still loads and plays, but logs
    // that the graph server is missing.
    std::unique_ptr<aGraphServer> graph;

    void SetUp() override
    {
        // A start other than 0 shows that the players measure elapsed time, not the clock's
        // absolute value.
        plat::clock::Pin(5000 * Ms);
        Desktop(plat::gfx::Format::X8R8G8B8);
    }
    void TearDown() override
    {
        // The graph server goes while the display override it was created under is still in place.
        // The calls after it undo global settings that would otherwise reach the next test.
        graph.reset();
        FlashControl::SetAvailable(true);
        plat::gfx::display::SetOverride(nullptr);
        plat::clock::Unpin();
    }
    void Desktop(plat::gfx::Format format)
    {
        plat::gfx::display::Override o;
        o.desktop = {1920, 1080, 60, format};
        o.workArea = {0, 0, 1920, 1040};
        plat::gfx::display::SetOverride(&o);
    }
    void Graph() { graph = std::make_unique<aGraphServer>(320, 240, false, false, true, "", 101, false, true); }
    std::string Movie(const std::vector<uint8_t>& bytes, const std::string& name = "movie.swf")
    {
        const std::string path = (root / name).string();
        testkit::swf::Write(path, bytes);
        return path;
    }
    // 10 frames at 10 frames per second, 64 x 48.
    std::string TenFrames(const std::string& name = "ten.swf")
    {
        // The frame rate is 8.8 fixed point: 0x0A00 is 10 * 256, so 10 frames per second.
        return Movie(testkit::swf::Plain(testkit::swf::Frames(64, 48, 0x0A00, 10, 10)), name);
    }
};

} // namespace

TEST_F(aFlashPlayerTest, MovieHeaders)
{
    const auto body = testkit::swf::Frames(550, 400, 0x1800, 12, 0);
    std::vector<uint8_t> truncated = testkit::swf::Zlib(body);
    // Twelve bytes hold the 8-byte uncompressed start of the file and four bytes of the zlib
    // stream, too few to unpack the stage size and frame count.
    truncated.resize(12);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool loads;
        int frames;
        const char* log;
    } cases[] = {
        {"plain", testkit::swf::Plain(body), true, 12, nullptr},
        {"zlib", testkit::swf::Zlib(body), true, 12, nullptr},
        {"lzma", testkit::swf::Lzma(body), false, 0, "LZMA-compressed movies are not supported"},
        {"no frames", testkit::swf::Plain(testkit::swf::Frames(10, 10, 0x0100, 0, 0)), false, 0, "the movie has no frames"},
        {"text", {'n', 'o', 't', ' ', 'f', 'l', 'a', 's', 'h'}, false, 0, "not a Flash movie"},
        {"cut zlib", truncated, false, 0, "broken movie header"},
        {"huge stage", testkit::swf::Plain(testkit::swf::Frames(100000, 48, 0x1800, 12, 0)), false, 0,
         "the stage is larger than 8192 pixels"},
        {"zero frame rate", testkit::swf::Plain(testkit::swf::Frames(64, 48, 0, 12, 0)), false, 0, "the frame rate is 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        aFlashPlayer player;
        // The path is part of the logged message, so a file name per case ties each message to its
        // own case.
        const std::string path = Movie(c.bytes, std::string(c.name) + ".swf");
        EXPECT_EQ(player.Load(path, 800, 600), c.loads);
        EXPECT_EQ(player.GetTotalFrames(), c.frames);
        if (c.loads) {
            EXPECT_EQ(player.GetCurrentFrame(), 0);
            EXPECT_FALSE(player.IsPlaying());
            // The size is the one given to `Load`, not the movie's own 550 x 400 stage.
            EXPECT_EQ(player.GetWidth(), 800);
            EXPECT_EQ(player.GetHeight(), 600);
        } else {
            // -1 means no movie is loaded, which keeps it apart from frame 0 of a loaded movie
            // that is not playing.
            EXPECT_EQ(player.GetCurrentFrame(), -1);
            EXPECT_TRUE(log.HasLine("aFlashPlayer::Load. Cannot play '" + path + "': " + c.log));
        }
    }
    aFlashPlayer player;
    // A file that cannot be opened gets a message of its own, different from that of a file with a
    // bad header.
    EXPECT_FALSE(player.Load((root / "missing.swf").string(), 800, 600));
    EXPECT_TRUE(log.HasLine("aFlashPlayer::Load. Cannot open '" + (root / "missing.swf").string() + "'"));
}

TEST_F(aFlashPlayerTest, TimelineRunsOnTheClock)
{
    aFlashPlayer player;
    ASSERT_TRUE(player.Load(TenFrames(), 64, 48));
    plat::clock::Advance(1000 * Ms); // nothing moves before Play
    EXPECT_EQ(player.GetCurrentFrame(), 0);
    player.SetLoop(false);
    player.Play();
    EXPECT_TRUE(player.IsPlaying());
    // 450 ms at 100 ms a frame is 4.5 frames; the part frame is dropped, which gives frame 4.
    plat::clock::Advance(450 * Ms);
    EXPECT_EQ(player.GetCurrentFrame(), 4);

    player.GotoFrame(7); // jumps and plays on
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(player.GetCurrentFrame(), 7);
    plat::clock::Advance(100 * Ms);
    EXPECT_EQ(player.GetCurrentFrame(), 8);
    plat::clock::Advance(100 * Ms);
    EXPECT_EQ(player.GetCurrentFrame(), 9);
    // Without looping, arriving at frame 9, the last of 0..9, already ends the playing.
    EXPECT_FALSE(player.IsPlaying());

    // Looping wraps.
    player.SetLoop(true);
    // There is no `Play` here: the player had stopped at frame 9, and the jump sets it running
    // again.
    player.GotoFrame(8);
    // Three frames on from 8 is 11, and 11 modulo 10 frames is 1.
    plat::clock::Advance(300 * Ms);
    EXPECT_EQ(player.GetCurrentFrame(), 1);
    EXPECT_TRUE(player.IsPlaying());
}

TEST_F(aFlashPlayerTest, PauseAllNests)
{
    aFlashPlayer a, b;
    ASSERT_TRUE(a.Load(TenFrames("a.swf"), 64, 48));
    ASSERT_TRUE(b.Load(TenFrames("b.swf"), 64, 48));
    a.Play();
    b.Play();
    plat::clock::Advance(200 * Ms);

    // Pauses are counted: two pauses and one resume leave a count of 1, so both players stay
    // paused until one more resume.
    aFlashPlayer::PauseAll(true);
    aFlashPlayer::PauseAll(true);
    aFlashPlayer::PauseAll(false);
    EXPECT_EQ(a.GetPauseCount(), 1);
    EXPECT_FALSE(a.IsPlaying());
    plat::clock::Advance(500 * Ms);
    EXPECT_EQ(a.GetCurrentFrame(), 2); // time while paused does not count
    aFlashPlayer::PauseAll(false);
    EXPECT_TRUE(a.IsPlaying());
    EXPECT_TRUE(b.IsPlaying());
    aFlashPlayer::PauseAll(false); // nothing to resume
    EXPECT_EQ(a.GetPauseCount(), 0);
    // The 200 ms before the pause and these 100 ms add up to frame 3; the 500 ms in between are
    // left out.
    plat::clock::Advance(100 * Ms);
    EXPECT_EQ(a.GetCurrentFrame(), 3);

    // Play after a pause forgets it: a later resume does nothing.
    aFlashPlayer::PauseAll(true);
    // This clears the count of `a` alone. `b` is still paused once, so the next resume brings `b`
    // back and leaves `a` at 0 instead of taking it below.
    a.Play();
    EXPECT_EQ(a.GetPauseCount(), 0);
    EXPECT_FALSE(b.IsPlaying());
    aFlashPlayer::PauseAll(false);
    EXPECT_TRUE(a.IsPlaying());
    EXPECT_TRUE(b.IsPlaying());
    EXPECT_EQ(a.GetPauseCount(), 0);
}

TEST_F(aFlashPlayerTest, ApplicationPauseReachesPlayers)
{
    // The application is made before the player and `Graph` is not called. That is why the player
    // logs a missing graph server but no missing application.
    aApplication app;
    aFlashPlayer player;
    ASSERT_TRUE(app.GetHooks().flashPauseAll);
    ASSERT_TRUE(player.Load(TenFrames(), 64, 48));
    player.Play();
    app.SetPause(true);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.GetPauseCount(), 1);
    app.SetPause(false);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_FALSE(log.HasFragment("aFlashPlayer. Error, aApplication object not created!"));
    EXPECT_TRUE(log.HasLine("aFlashPlayer. Error, aGraphServer object not created!"));
}

TEST_F(aFlashPlayerTest, WithoutControlNothingHappens)
{
    // Must come before the player is made, since the constructor already looks for the control and
    // logs that it is absent. `TearDown` makes it available again.
    FlashControl::SetAvailable(false);
    Graph();
    aFlashPlayer player;
    EXPECT_TRUE(log.HasLine("aFlashPlayer. Error, Flash control not created!"));
    EXPECT_FALSE(player.HasControl());
    EXPECT_FALSE(player.Load(TenFrames(), 64, 48));
    // From here on every call has to be harmless without a control, and the getters have to report
    // an empty player.
    player.SetSize(64, 48);
    player.SetLoop(true);
    player.Play();
    player.GotoFrame(3);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.GetCurrentFrame(), -1);
    EXPECT_EQ(player.GetTotalFrames(), 0);
    EXPECT_EQ(player.GetWidth(), 0);
    aFlashPlayer::PauseAll(true);
    aFlashPlayer::PauseAll(false);
    ASSERT_TRUE(graph->beginScene());
    player.Draw(0, 0, nullptr, 0xFFFFFFFF);
    graph->endScene();
    EXPECT_EQ(player.GetRenderCount(), 0u);
    EXPECT_EQ(player.GetTexture(), nullptr);
}

TEST_F(aFlashPlayerTest, DrawRendersEachFrameOncePerPlayer)
{
    Graph();
    graph->setClearColor(0xFF102030);
    aFlashPlayer a, b;
    ASSERT_TRUE(a.Load(TenFrames(), 64, 48));
    ASSERT_TRUE(b.Load(TenFrames(), 64, 48));
    ASSERT_TRUE(a.Is32Bit());
    ASSERT_NE(a.GetTexture(), nullptr);
    EXPECT_EQ(a.GetTexture()->GetFormat(), plat::gfx::Format::A8R8G8B8);
    // Opaque white stands in the texture before the first draw, so the zero texel checked further
    // down proves that the rendering replaced it.
    a.GetTexture()->Fill(0xFFFFFFFF);

    ASSERT_TRUE(graph->beginScene());
    const aRect source(0, 0, 64, 48);
    const aVec2 scale(2.f, 2.f);
    // Scaled by 2, the 64 x 48 picture covers x 10..137 and y 10..105. The back buffer pixel (50,
    // 50) checked below lies inside it, and below the 48 rows drawn by `b`.
    a.Draw(10, 10, &source, 0xFFFFFFFF, &scale);
    a.Draw(10, 10, &source, 0xFFFFFFFF, &scale);
    EXPECT_EQ(a.GetRenderCount(), 1u); // one frame of the movie, one rendering
    // Another player at the same frame number renders its own picture.
    b.Draw(0, 0, nullptr, 0xFFFFFFFF);
    EXPECT_EQ(b.GetRenderCount(), 1u);
    graph->endScene();
    // The picture is transparent: the background shows through.
    EXPECT_EQ(a.GetTexture()->TexelAt(5, 5), 0u);
    EXPECT_EQ(graph->getDevice()->BackBuffer()->TexelAt(50, 50) & 0xFFFFFF, 0x102030u);

    a.Play();
    // One frame length moves the movie to frame 1, so the two draws that follow add a single
    // rendering and the count goes from 1 to 2.
    plat::clock::Advance(100 * Ms);
    ASSERT_TRUE(graph->beginScene());
    a.Draw(0, 0, nullptr, 0xFFFFFFFF);
    a.Draw(0, 0, nullptr, 0xFFFFFFFF);
    graph->endScene();
    EXPECT_EQ(a.GetRenderCount(), 2u);

    // A reused player renders again after Load and after SetSize, even on the same frame.
    ASSERT_TRUE(b.Load(TenFrames("other.swf"), 64, 48));
    ASSERT_TRUE(graph->beginScene());
    b.Draw(0, 0, nullptr, 0xFFFFFFFF);
    EXPECT_EQ(b.GetRenderCount(), 2u);
    // The frame number is still 0, so a player that compared frame numbers alone would keep the
    // picture of the old size.
    b.SetSize(32, 24);
    b.Draw(0, 0, nullptr, 0xFFFFFFFF);
    EXPECT_EQ(b.GetRenderCount(), 3u);
    graph->endScene();
    // A smaller movie keeps the larger texture.
    EXPECT_EQ(b.GetTexture()->Width(), 64);
}

TEST_F(aFlashPlayerTest, SixteenBitDesktop)
{
    // Replaces the 32-bit desktop from `SetUp`. It has to happen before `Graph` and before the
    // player is made, as both start from the format in force.
    Desktop(plat::gfx::Format::R5G6B5);
    Graph();
    aFlashPlayer player;
    ASSERT_TRUE(player.Load(TenFrames(), 64, 48));
    EXPECT_FALSE(player.Is32Bit());
    ASSERT_NE(player.GetTexture(), nullptr);
    // The texture is X1R5G5B5 and does not copy the desktop's R5G6B5.
    EXPECT_EQ(player.GetTexture()->GetFormat(), plat::gfx::Format::X1R5G5B5);
    ASSERT_TRUE(graph->beginScene());
    player.Draw(0, 0, nullptr, 0xFFFFFFFF);
    graph->endScene();
    EXPECT_EQ(player.GetRenderCount(), 1u);
}

TEST_F(aFlashPlayerTest, BufferFailuresAreLogged)
{
    Graph();
    aFlashPlayer player;
    // Width 0 spoils the buffers, not the movie: `Load` still succeeds, and the failure shows in
    // the log, the null texture and the draw that renders nothing.
    ASSERT_TRUE(player.Load(TenFrames(), 0, 48));
    EXPECT_TRUE(log.HasLine("Flashplayer:Failed create bitmap buffer 0x48"));
    EXPECT_TRUE(log.HasLine("Flashplayer:Failed create empty texture 0x48"));
    ASSERT_TRUE(graph->beginScene());
    player.Draw(0, 0, nullptr, 0xFFFFFFFF);
    graph->endScene();
    EXPECT_EQ(player.GetRenderCount(), 0u);
    EXPECT_EQ(player.GetTexture(), nullptr);
}

TEST_F(aFlashPlayerTest, ArchivedMoviePlaysFromATemporaryCopy)
{
    aFileServer files("Vorn");
    // With this assign, "game:Flash/intro.swf" leads to the entry "intro.swf" of Flash.zip: the
    // archive takes the place of a folder called Flash.
    files.setAssign("game", root.string() + "/");
    const auto bytes = testkit::swf::Zlib(testkit::swf::Frames(64, 48, 0x0A00, 6, 6));
    testkit::zip::Write((root / "Flash.zip").string(), {{"intro.swf", std::string(bytes.begin(), bytes.end()), true}});
    aFlashPlayer player;
    ASSERT_TRUE(player.Load("game:Flash/intro.swf", 64, 48));
    EXPECT_EQ(player.GetTotalFrames(), 6);
    // The message names the path as the caller gave it, with its assign, not a path on disk.
    EXPECT_FALSE(player.Load("game:Flash/missing.swf", 64, 48));
    EXPECT_TRUE(log.HasLine("aFlashPlayer::Load. Cannot open 'game:Flash/missing.swf'"));
}
