/*
 * Checks the reading of movie headers and the timeline of a control that plays such movies. The
 * parser tests build a movie in memory and hand its bytes straight to the reader. The control
 * tests write the same kind of bytes into a scratch directory and load them by path. Their clock
 * is pinned in SetUp and moves on by Advance, so the frame shown follows from the milliseconds
 * added and no test waits. TearDown undoes the pinned clock and the availability switch, which
 * outlive a single control.
 */
#include "platform/core/Clock.h"
#include "platform/flash/FlashControl.h"
#include "platform/flash/tests/SwfFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace plat::flash;

namespace {

constexpr int64_t Ms = 1'000'000; // clock counts (nanoseconds) per millisecond

MovieStatus Parse(const std::vector<uint8_t>& bytes, SwfMovie& movie)
{
    return SwfMovie::Parse(bytes.data(), bytes.size(), movie);
}

class FlashControlTest : public ::testing::Test {
protected:
    // Scratch directory of the running test, made in SetUp and removed with its contents in
    // TearDown.
    std::filesystem::path root;

    void SetUp() override
    {
        // mkdtemp replaces the six X in place with a unique ending, so it needs a writable string
        // and not a literal.
        std::string pattern = (std::filesystem::temp_directory_path() / "plat_flash_XXXXXX").string();
        root = mkdtemp(pattern.data());
        // One second on the nanosecond clock. From here time stands still until a test advances
        // it.
        plat::clock::Pin(1000 * Ms);
    }
    void TearDown() override
    {
        plat::clock::Unpin();
        // The switch is static: left off, it would make Create return null in the tests that run
        // afterwards.
        FlashControl::SetAvailable(true);
        // With an error code remove_all reports a failure there instead of throwing out of
        // TearDown.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    // Writes the bytes under root and returns the path. A second call with the same name replaces
    // the earlier file, so a test that needs two movies at once must name them.
    std::string Movie(const std::vector<uint8_t>& bytes, const std::string& name = "movie.swf")
    {
        const std::string path = (root / name).string();
        swftest::Write(path, bytes);
        return path;
    }
    // 10 frames at 10 frames per second.
    std::unique_ptr<FlashControl> TenFrames()
    {
        // 0x0A00 is 10.0 in 8.8 fixed point, so a frame lasts 100 ms. The check is an EXPECT
        // because an ASSERT returns without a value, which a function returning a pointer cannot
        // do.
        auto control = FlashControl::Create();
        EXPECT_EQ(control->LoadMovie(Movie(swftest::Plain(swftest::Frames(800, 600, 0x0A00, 10, 10)))),
                  MovieStatus::Ok);
        return control;
    }
};

} // namespace

// The same body in three wrappings: the plain and the zlib file must give equal facts. The version
// is expected even for the refused LZMA file, so it has to be read before the refusal, while the
// frame count stays 0.
TEST(SwfMovie, HeaderKinds)
{
    const auto body = swftest::Frames(550, 400, 0x0C80, 3, 3); // 12.5 frames per second
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        MovieStatus status;
        bool compressed;
    } cases[] = {
        {"plain", swftest::Plain(body), MovieStatus::Ok, false},
        {"zlib", swftest::Zlib(body), MovieStatus::Ok, true},
        {"lzma", swftest::Lzma(body), MovieStatus::Unsupported, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SwfMovie movie;
        EXPECT_EQ(Parse(c.bytes, movie), c.status);
        EXPECT_EQ(movie.version, 10);
        if (c.status != MovieStatus::Ok) {
            EXPECT_EQ(movie.frameCount, 0);
            continue;
        }
        EXPECT_EQ(movie.compressed, c.compressed);
        EXPECT_EQ(movie.width, 550);
        EXPECT_EQ(movie.height, 400);
        EXPECT_FLOAT_EQ(movie.frameRate, 12.5f);
        EXPECT_EQ(movie.frameCount, 3);
        EXPECT_EQ(movie.showFrames, 3);
    }
}

TEST(SwfMovie, FrameCountAndLabels)
{
    using namespace swftest;
    // The header says 0 frames: the ShowFrame tags count. A long-form tag and a
    // sprite-like unknown tag are skipped whole.
    Tag big{39, std::vector<uint8_t>(100, 1), true};
    // A label belongs to the frame reached when it is read, which is the number of ShowFrame tags
    // before it: none for "intro", two for "middle". The 100 bytes of the big tag would look like
    // further tags if its length were not honoured.
    const auto body = Body(320, 240, 0x1E00, 0,
                           {Label("intro"), ShowFrame(), big, ShowFrame(), Label("middle"), ShowFrame(), End(),
                            ShowFrame()});
    for (const auto& bytes : {Plain(body), Zlib(body)}) {
        SwfMovie movie;
        ASSERT_EQ(Parse(bytes, movie), MovieStatus::Ok);
        EXPECT_EQ(movie.frameCount, 3); // nothing after End counts
        EXPECT_FLOAT_EQ(movie.frameRate, 30.f);
        ASSERT_EQ(movie.labels.size(), 2u);
        EXPECT_EQ(movie.labels[0].name, "intro");
        EXPECT_EQ(movie.labels[0].frame, 0);
        EXPECT_EQ(movie.labels[1].name, "middle");
        EXPECT_EQ(movie.labels[1].frame, 2);
    }
    // The header's own count wins when it is not 0.
    SwfMovie movie;
    // Two ShowFrame tags against a header that says 7.
    ASSERT_EQ(Parse(Plain(Frames(10, 10, 0x0100, 2, 7)), movie), MovieStatus::Ok);
    EXPECT_EQ(movie.frameCount, 7);
}

TEST(SwfMovie, BrokenFiles)
{
    using namespace swftest;
    // The header count is 0 here, so the frame count shows how many ShowFrame tags were really
    // read.
    const auto good = Plain(Frames(100, 100, 0x0C00, 4, 0));
    auto truncatedTags = good;
    // A ShowFrame or End tag without a body is 2 bytes. Dropping 3 bytes removes End and half of
    // the fourth ShowFrame, which leaves 3 whole frames.
    truncatedTags.resize(truncatedTags.size() - 3); // cuts the last ShowFrame and End
    // Keeps the stated length in step with the cut. The file is now 28 bytes, so the lowest of the
    // four length bytes is enough.
    truncatedTags[4] = uint8_t(truncatedTags.size());
    auto shortRect = good;
    // 8 header bytes and 2 of the 9 bytes the stage rectangle needs (5 + 4 * 16 bits, rounded up).
    shortRect.resize(10);
    shortRect[4] = 10;
    auto badZlib = Zlib(Frames(100, 100, 0x0C00, 4, 4));
    // Leaves the 8-byte header whole and spoils the packed data from its first byte, so the
    // signature is accepted and inflating fails.
    for (size_t i = 8; i < badZlib.size(); ++i)
        badZlib[i] = 0x5A;
    auto hugeZlib = Zlib(Frames(100, 100, 0x0C00, 4, 4));
    hugeZlib[4] = hugeZlib[5] = hugeZlib[6] = hugeZlib[7] = 0xFF; // stated length is not trusted
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        MovieStatus status;
        int frames;
    } cases[] = {
        {"empty", {}, MovieStatus::NotAMovie, 0},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, MovieStatus::NotAMovie, 0},
        {"short rect", shortRect, MovieStatus::Broken, 0},
        {"cut tags", truncatedTags, MovieStatus::Ok, 3},
        {"bad zlib", badZlib, MovieStatus::Broken, 0},
        {"huge length", hugeZlib, MovieStatus::Ok, 4},
        {"no frames", Plain(Frames(100, 100, 0x0C00, 0, 0)), MovieStatus::NoFrames, 0},
        {"largest stage", Plain(Frames(8192, 8192, 0x0C00, 1, 1)), MovieStatus::Ok, 1},
        {"stage too wide", Plain(Frames(8193, 10, 0x0C00, 1, 1)), MovieStatus::HugeStage, 0},
        {"stage too tall", Zlib(Frames(10, 400000, 0x0C00, 1, 1)), MovieStatus::HugeStage, 0},
        {"zero frame rate", Plain(Frames(100, 100, 0x0000, 4, 4)), MovieStatus::NoFrameRate, 0},
        {"slowest frame rate", Plain(Frames(100, 100, 0x0001, 4, 4)), MovieStatus::Ok, 4},
    };
    // A refused file must leave the frame count at 0 even where its header states one, as in the
    // stage and frame rate cases. The two stage limits are tried on both sides: 8192 passes and
    // 8193 does not. A rate of 0x0001 is 1/256 frame per second, the smallest that is not 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SwfMovie movie;
        EXPECT_EQ(Parse(c.bytes, movie), c.status);
        EXPECT_EQ(movie.frameCount, c.frames);
    }
}

// A control without a movie reports frame -1 of 0. A successful load starts playing at frame 0
// without a call to Play.
TEST_F(FlashControlTest, LoadsMovieFiles)
{
    auto control = FlashControl::Create();
    ASSERT_TRUE(control);
    EXPECT_EQ(control->CurrentFrame(), -1);
    EXPECT_EQ(control->TotalFrames(), 0);
    EXPECT_FALSE(control->IsPlaying());

    const auto body = swftest::Frames(640, 480, 0x1800, 5, 5);
    EXPECT_EQ(control->LoadMovie(Movie(swftest::Zlib(body))), MovieStatus::Ok);
    EXPECT_EQ(control->TotalFrames(), 5);
    EXPECT_EQ(control->Info().width, 640);
    EXPECT_EQ(control->CurrentFrame(), 0);
    EXPECT_TRUE(control->IsPlaying());

    // A failed load must also drop the movie loaded before it, so the control is back in its empty
    // state.
    EXPECT_EQ(control->LoadMovie(Movie(swftest::Lzma(body), "lzma.swf")), MovieStatus::Unsupported);
    EXPECT_EQ(control->TotalFrames(), 0);
    EXPECT_EQ(control->CurrentFrame(), -1);
    EXPECT_FALSE(control->IsPlaying());
    EXPECT_EQ(control->LoadMovie((root / "missing.swf").string()), MovieStatus::Unreadable);
    // A directory exists but cannot be read as a file.
    EXPECT_EQ(control->LoadMovie(root.string()), MovieStatus::Unreadable);
}

TEST_F(FlashControlTest, TimelineFollowsTheClock)
{
    auto control = TenFrames();
    // GotoFrame stops the movie, so the Play below starts frame 0 at a known moment.
    control->GotoFrame(0);
    EXPECT_FALSE(control->IsPlaying());
    control->Play();
    // One millisecond short of the 100 ms a frame lasts; the next step completes it.
    plat::clock::Advance(99 * Ms);
    EXPECT_EQ(control->CurrentFrame(), 0);
    plat::clock::Advance(1 * Ms);
    EXPECT_EQ(control->CurrentFrame(), 1);
    // 350 ms since Play: three whole frames, and the rest does not show yet.
    plat::clock::Advance(250 * Ms);
    EXPECT_EQ(control->CurrentFrame(), 3);

    // Stopping and playing keep the frame; time while stopped does not count.
    control->StopPlay();
    plat::clock::Advance(5000 * Ms);
    EXPECT_EQ(control->CurrentFrame(), 3);
    EXPECT_FALSE(control->IsPlaying());
    control->Play();
    plat::clock::Advance(200 * Ms);
    EXPECT_EQ(control->CurrentFrame(), 5);

    // Looping (the default) wraps.
    EXPECT_TRUE(control->Loop());
    // Seven frames on from 5 is 12, which wraps to 2 in a movie of 10.
    plat::clock::Advance(700 * Ms);
    EXPECT_EQ(control->CurrentFrame(), 2);
    EXPECT_TRUE(control->IsPlaying());

    // Loop off after a wrap goes on from the same frame and stops on the last.
    control->SetLoop(false);
    // The wrapped position has to be carried over. Counting the 12 frames played since the start
    // without wrapping would jump to the last frame.
    EXPECT_EQ(control->CurrentFrame(), 2);
    plat::clock::Advance(600 * Ms);
    EXPECT_EQ(control->CurrentFrame(), 8);
    EXPECT_TRUE(control->IsPlaying());
    // Reaching frame 9 ends the play at once; the last frame does not have to run out first.
    plat::clock::Advance(100 * Ms);
    EXPECT_EQ(control->CurrentFrame(), 9);
    EXPECT_FALSE(control->IsPlaying());
    plat::clock::Advance(1000 * Ms);
    EXPECT_EQ(control->CurrentFrame(), 9);

    // Playing on the last frame without loop stops again at once.
    control->Play();
    EXPECT_FALSE(control->IsPlaying());
}

TEST_F(FlashControlTest, GotoFrameClampsAndStops)
{
    auto control = TenFrames();
    const struct {
        int asked, shown;
    } cases[] = {{4, 4}, {-3, 0}, {10, 9}, {1000, 9}};
    for (const auto& c : cases) {
        // Playing first makes the stop checked below the work of GotoFrame. The 300 ms would
        // otherwise move the frame on by three.
        control->Play();
        control->GotoFrame(c.asked);
        EXPECT_EQ(control->CurrentFrame(), c.shown);
        EXPECT_FALSE(control->IsPlaying());
        plat::clock::Advance(300 * Ms);
        EXPECT_EQ(control->CurrentFrame(), c.shown);
    }
    control->GotoFrame(4);
    control->Play();
    plat::clock::Advance(300 * Ms);
    EXPECT_EQ(control->CurrentFrame(), 7);
}

// The buffer is 6 pixels wide per row and the picture 4. The first four columns must become 0,
// fully transparent, and the last two keep their white, which shows that Render steps by the pitch
// and stays inside its width.
TEST_F(FlashControlTest, RenderIsTransparent)
{
    auto control = TenFrames();
    control->SetObjectRects(4, 3);
    EXPECT_EQ(control->ObjectWidth(), 4);
    std::vector<uint32_t> pixels(6 * 3, 0xFFFFFFFF);
    control->Render(pixels.data(), 4, 3, 6);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(pixels[size_t(y * 6 + x)], x < 4 ? 0u : 0xFFFFFFFFu);
}

TEST_F(FlashControlTest, CanBeMadeMissing)
{
    FlashControl::SetAvailable(false);
    EXPECT_EQ(FlashControl::Create(), nullptr);
    FlashControl::SetAvailable(true);
    EXPECT_NE(FlashControl::Create(), nullptr);
}
