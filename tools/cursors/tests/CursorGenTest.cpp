/*
 * Checks the cursor encoders and drawings by reading their bytes back through the platform layer's
 * CursorImage. The first test goes through files, writing the sample set into two folders and
 * comparing them; the others encode in memory. Decode turns bytes into an image or a test failure,
 * Pixel reads single values from a frame, and Sample supplies a picture whose pixels can be
 * predicted. Together they cover drawings, pixel storage, mask, animation timing and the inputs
 * the encoders must refuse.
 */
#include "CursorGen.h"

#include "platform/core/testing/TempDir.h"
#include "platform/input/CursorImage.h"

#include <gtest/gtest.h>

#include <set>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using plat::cursor::CursorImage;

class CursorGen : public ::testing::Test {
protected:
    testkit::TempDir dir{"umbr_cursorgen_"};
    // Built from dir, so it must stay declared after it: members are initialised in order of
    // declaration.
    const std::filesystem::path root = dir.Dir();
    static std::vector<uint8_t> Read(const std::filesystem::path& p)
    {
        // A file that cannot be opened gives an empty vector, not an error, so callers have to
        // check for that.
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

CursorImage Decode(const std::vector<uint8_t>& bytes)
{
    std::string error;
    std::optional<CursorImage> image = CursorImage::FromBytes(bytes, &error);
    // A failure is recorded but the test runs on with an empty image, so check the frame count
    // before indexing frames.
    EXPECT_TRUE(image) << error;
    return image ? *image : CursorImage{};
}

// Rows are stored one after another from the top; x and y are not checked against the frame.
uint32_t Pixel(const plat::cursor::CursorFrame& f, int x, int y)
{
    return f.pixels[size_t(y) * size_t(f.width) + size_t(x)];
}

// A small picture with every kind of pixel: clear, opaque, half-transparent.
cursorgen::Picture Sample(int w, int h)
{
    cursorgen::Picture p = imagegen::Blank(w, h, 0x00FFFFFF); // clear, with a colour that must not show
    // The kind follows (x + y) % 3, so side neighbours differ. Opaque pixels also carry their
    // position: 2, 2 becomes 0xFF0E0A40, which exposes shifted or flipped rows. y * 5 is not
    // masked, so heights above 52 would spill into red.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((x + y) % 3 == 1)
                p.At(x, y) = 0xFF000000 | uint32_t(x * 7 & 0xFF) << 16 | uint32_t(y * 5) << 8 | 0x40;
            else if ((x + y) % 3 == 2)
                p.At(x, y) = 0x80C08040;
    return p;
}

} // namespace

TEST_F(CursorGen, SampleCursorsAreTheSameOnEveryRunAndReadBack)
{
    ASSERT_TRUE(cursorgen::WriteSampleCursors((root / "a").string()));
    ASSERT_TRUE(cursorgen::WriteSampleCursors((root / "b").string()));
    struct Case {
        const char* file;
        int hotX, hotY;
        size_t frames;
    } cases[] = {
        {"default.cur", cursorgen::ArrowHotX, cursorgen::ArrowHotY, 1},
        {"custom_hand.cur", cursorgen::HandHotX, cursorgen::HandHotY, 1},
        {"glass.cur", cursorgen::HandHotX, cursorgen::HandHotY, 1},
        {"wait.ani", cursorgen::WaitHotX, cursorgen::WaitHotY, 8},
        {"arrow_up.cur", cursorgen::ExitHotX, cursorgen::ExitHotY, 1},
        {"arrow_right.cur", cursorgen::ExitHotX, cursorgen::ExitHotY, 1},
        {"arrow_down.cur", cursorgen::ExitHotX, cursorgen::ExitHotY, 1},
        {"arrow_left.cur", cursorgen::ExitHotX, cursorgen::ExitHotY, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::vector<uint8_t> bytes = Read(root / "a" / c.file);
        // Without this, two missing files would both read as empty and compare equal.
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(bytes, Read(root / "b" / c.file));
        const CursorImage image = Decode(bytes);
        ASSERT_EQ(image.frames.size(), c.frames);
        EXPECT_EQ(image.hotX, c.hotX);
        EXPECT_EQ(image.hotY, c.hotY);
        for (const auto& f : image.frames) {
            EXPECT_EQ(f.width, 32);
            EXPECT_EQ(f.height, 32);
            EXPECT_EQ(f.hotX, c.hotX);
            EXPECT_EQ(f.hotY, c.hotY);
            EXPECT_EQ(Pixel(f, 31, 0), 0u); // top right corner clear
        }
    }
    // The pointing pixel of the still cursors is drawn, opaque black.
    EXPECT_EQ(Pixel(Decode(Read(root / "a/default.cur")).frames[0], 0, 0), 0xFF000000u);
    EXPECT_EQ(Pixel(Decode(Read(root / "a/custom_hand.cur")).frames[0], 6, 1), 0xFF000000u);
    // The pixel above the fingertip is clear, so the hot spot sits on the topmost drawn pixel of
    // its column.
    EXPECT_EQ(Pixel(Decode(Read(root / "a/custom_hand.cur")).frames[0], 6, 0), 0u);
    // The four exit arrows are four different drawings, each holding its arrow.
    std::set<std::vector<uint32_t>> arrows;
    for (const char* name : cursorgen::ExitArrowNames) {
        const CursorImage image = Decode(Read(root / "a" / (std::string(name) + ".cur")));
        // The arrows are turned about the middle, so this pixel is covered whichever way they
        // point.
        EXPECT_NE(Pixel(image.frames[0], 16, 16), 0u) << name;
        arrows.insert(image.frames[0].pixels);
    }
    // The set drops equal pictures, so a turn without effect would leave fewer than four.
    EXPECT_EQ(arrows.size(), 4u);

    const CursorImage wait = Decode(Read(root / "a/wait.ani"));
    EXPECT_TRUE(wait.IsAnimated());
    EXPECT_EQ(wait.stepFrames, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(wait.stepJiffies, std::vector<uint32_t>(8, 5));
    EXPECT_NE(wait.frames[0].pixels, wait.frames[1].pixels);
}

TEST_F(CursorGen, PicturesReadBackPixelForPixel)
{
    // The uneven sizes catch swapped sides. Width 5 leaves most of a mask word unused, and width
    // 40 needs two words a row.
    for (auto [w, h] : {std::pair{32, 32}, std::pair{5, 3}, std::pair{40, 17}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        const cursorgen::Picture p = Sample(w, h);
        // The last column and row are the largest hot spot EncodeCur accepts.
        const CursorImage image = Decode(cursorgen::EncodeCur(p, w - 1, h - 1));
        ASSERT_EQ(image.frames.size(), 1u);
        const auto& f = image.frames[0];
        ASSERT_EQ(f.width, w);
        ASSERT_EQ(f.height, h);
        EXPECT_EQ(image.hotX, w - 1);
        EXPECT_EQ(image.hotY, h - 1);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(Pixel(f, x, y), (p.At(x, y) >> 24) ? p.At(x, y) : 0u) << x << "," << y;
    }
}

TEST_F(CursorGen, AndMaskMatchesTheAlpha)
{
    // Without alpha in the colour bits a reader goes by the mask: the clear
    // pixels must be the ones with a set mask bit.
    const cursorgen::Picture p = Sample(33, 4); // two mask words per row
    std::vector<uint8_t> cur = cursorgen::EncodeCur(p, 0, 0);
    ASSERT_FALSE(cur.empty());
    // The colour bits follow the 22 bytes of file header and entry and the 40-byte bitmap header.
    const size_t bits = 22 + 40;
    // Alpha is the fourth byte of each stored pixel; clearing it throughout leaves the mask as the
    // one source of transparency.
    for (size_t i = 0; i < size_t(33 * 4); ++i)
        cur[bits + i * 4 + 3] = 0;
    const CursorImage image = Decode(cur);
    ASSERT_EQ(image.frames.size(), 1u);
    // The mask has a single bit per pixel, so half-transparent pixels come back fully opaque here.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 33; ++x)
            EXPECT_EQ(Pixel(image.frames[0], x, y) >> 24, (p.At(x, y) >> 24) ? 0xFFu : 0u) << x << "," << y;
}

TEST_F(CursorGen, AnimationWithoutSequenceOrRates)
{
    cursorgen::Animation a;
    a.frames = {{Sample(8, 8), 1, 2}, {Sample(8, 8), 3, 4}};
    a.defaultJiffies = 9;
    const CursorImage image = Decode(cursorgen::EncodeAni(a));
    ASSERT_EQ(image.frames.size(), 2u);
    EXPECT_EQ(image.frames[1].hotX, 3);
    EXPECT_EQ(image.stepFrames, (std::vector<uint32_t>{0, 1}));
    // Both steps take defaultJiffies because no rates were given.
    EXPECT_EQ(image.stepJiffies, (std::vector<uint32_t>{9, 9}));

    a.title = "odd"; // odd-sized chunk body: padded
    // Three steps over two frames show that the rates are matched to steps, not to frames.
    a.steps = {1, 0, 1};
    a.jiffies = {2, 3, 4};
    const CursorImage sequenced = Decode(cursorgen::EncodeAni(a));
    EXPECT_EQ(sequenced.stepFrames, (std::vector<uint32_t>{1, 0, 1}));
    EXPECT_EQ(sequenced.stepJiffies, (std::vector<uint32_t>{2, 3, 4}));
}

TEST_F(CursorGen, EncodersRefuseWhatCannotBeStored)
{
    EXPECT_TRUE(cursorgen::EncodeDib(imagegen::Blank(0, 4, 0)).empty());
    EXPECT_TRUE(cursorgen::EncodeDib(imagegen::Blank(257, 4, 0)).empty());
    // 256 is the largest side that fits, though its size byte in a cursor entry is 0.
    EXPECT_FALSE(cursorgen::EncodeDib(imagegen::Blank(256, 1, 0)).empty());
    EXPECT_TRUE(cursorgen::EncodeCur(Sample(8, 8), 8, 0).empty()); // hot spot outside
    EXPECT_TRUE(cursorgen::EncodeCur(Sample(8, 8), 0, -1).empty());

    cursorgen::Animation none;
    EXPECT_TRUE(cursorgen::EncodeAni(none).empty());
    cursorgen::Animation missing;
    missing.frames = {{Sample(8, 8), 0, 0}};
    // Frame 0 is the single one present, so step 1 points past the end.
    missing.steps = {0, 1};
    EXPECT_TRUE(cursorgen::EncodeAni(missing).empty());
    cursorgen::Animation rates;
    rates.frames = {{Sample(8, 8), 0, 0}};
    // With no steps given the one frame counts as one step, which two rates do not match.
    rates.jiffies = {1, 2};
    EXPECT_TRUE(cursorgen::EncodeAni(rates).empty());
}
