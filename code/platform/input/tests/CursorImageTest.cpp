/*
 * Checks CursorImage::FromBytes on cursor and icon data that the builders make in memory, so no
 * sample files are needed. The tests go from single bitmaps and PNG pictures to raw resources and
 * animated cursors, and end with broken and truncated data, which must be refused with a reason.
 * Pictures are described by functions of x and y counted from the top, while the bitmap builder
 * stores rows bottom-up, so checks at chosen pixels cover the row order too. Expected pixels are
 * 0xAARRGGBB.
 */
#include "platform/input/CursorImage.h"

#include "CursorFiles.h"

#include <gtest/gtest.h>

using plat::cursor::CursorImage;
using namespace cursorfiles;

namespace {
// Uses at() throughout, so a missing frame or too small a pixel buffer throws and fails the test
// instead of reading stray memory.
uint32_t Pixel(const CursorImage& image, size_t frame, int x, int y)
{
    const auto& f = image.frames.at(frame);
    return f.pixels.at(static_cast<size_t>(y) * static_cast<size_t>(f.width) + static_cast<size_t>(x));
}

std::optional<CursorImage> Read(const Bytes& bytes, std::string* error = nullptr)
{
    return CursorImage::FromBytes(bytes, error);
}
} // namespace

TEST(CursorImage, OneBitCursorWithMask)
{
    // The four pixels checked below cover the combinations of colour and mask bit: 0 and 1 with
    // the mask clear, 0 and 1 with it set. Colour 1 under a set mask means inverting, which ARGB
    // cannot express, hence opaque black.
    std::optional<CursorImage> image = Read(MonoCursor(5, 7));
    ASSERT_TRUE(image);
    ASSERT_EQ(image->frames.size(), 1u);
    EXPECT_EQ(image->frames[0].width, 32);
    EXPECT_EQ(image->frames[0].height, 32);
    EXPECT_EQ(image->hotX, 5);
    EXPECT_EQ(image->hotY, 7);
    EXPECT_FALSE(image->IsAnimated());
    EXPECT_EQ(Pixel(*image, 0, 0, 0), 0xFF000000u);   // black
    EXPECT_EQ(Pixel(*image, 0, 31, 15), 0xFFFFFFFFu); // white
    EXPECT_EQ(Pixel(*image, 0, 0, 31), 0u);           // transparent
    EXPECT_EQ(Pixel(*image, 0, 20, 20), 0xFF000000u); // inverting, shown black
}

TEST(CursorImage, ThirtyTwoBitCursorKeepsAlpha)
{
    // top half half-transparent red, bottom half opaque blue: rows must not flip
    Bytes dib = Dib(
        32, 32, 32, {}, [](int, int y) { return y < 16 ? 0x80FF0000u : 0xFF0000FFu; },
        [](int, int) { return true; });
    // The mask marks every pixel here, yet both colours must come back unchanged: a bitmap with
    // alpha of its own does not use the mask.
    std::optional<CursorImage> image = Read(CurFile(32, 32, 31, 0, dib));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->hotX, 31);
    EXPECT_EQ(image->hotY, 0);
    EXPECT_EQ(Pixel(*image, 0, 3, 2), 0x80FF0000u);
    EXPECT_EQ(Pixel(*image, 0, 3, 30), 0xFF0000FFu);
}

TEST(CursorImage, ThirtyTwoBitsWithoutAlphaUseTheMask)
{
    // Every alpha byte is 0. Taken literally the picture would vanish, so the mask has to decide:
    // columns 0 to 7 become opaque.
    Bytes dib = Dib(
        16, 16, 32, {}, [](int, int) { return 0x00123456u; }, [](int x, int) { return x >= 8; });
    std::optional<CursorImage> image = Read(CurFile(16, 16, 0, 0, dib));
    ASSERT_TRUE(image);
    EXPECT_EQ(Pixel(*image, 0, 1, 1), 0xFF123456u);
    EXPECT_EQ(Pixel(*image, 0, 9, 1), 0xFF000000u); // masked but coloured: inverting
}

TEST(CursorImage, PalettedAndTrueColourBitmaps)
{
    struct Case {
        int bpp;
        std::vector<uint32_t> palette;
        uint32_t value;    // stored value of pixel 1, 2
        uint32_t expected; // its ARGB
    };
    // Colour 0 of each table is black because the masked pixel 0, 0 stores index 0. A masked pixel
    // with a colour would count as inverting and come back opaque black instead of 0.
    const Case cases[] = {
        {4, {0, 0x112233, 0x445566}, 2, 0xFF445566},
        {8, [] { std::vector<uint32_t> p(256, 0x0000FF); p[0] = 0; return p; }(), 200, 0xFF0000FF},
        {8, {0, 0x010203}, 7, 0xFF000000}, // index past a short colour table reads black
        {24, {}, 0xABCDEF, 0xFFABCDEF},
    };
    for (const Case& c : cases) {
        // Unequal sides expose a swap of width and height. At 4 bits a row of 20 pixels has 10
        // bytes of data but is stored in 12, so the padding is exercised as well.
        Bytes dib = Dib(
            20, 12, c.bpp, c.palette, [&](int x, int y) { return x == 1 && y == 2 ? c.value : 0u; },
            [](int x, int y) { return x == 0 && y == 0; });
        std::optional<CursorImage> image = Read(CurFile(20, 12, 1, 1, dib));
        ASSERT_TRUE(image) << c.bpp;
        EXPECT_EQ(image->frames[0].width, 20);
        EXPECT_EQ(image->frames[0].height, 12);
        EXPECT_EQ(Pixel(*image, 0, 1, 2), c.expected) << c.bpp;
        EXPECT_EQ(Pixel(*image, 0, 0, 0), 0u) << c.bpp;
    }
}

TEST(CursorImage, TheEntryNearestThirtyTwoPixelsIsTaken)
{
    auto picture = [](int size, uint32_t argb) {
        return Dib(size, size, 32, {}, [argb](int, int) { return argb; }, [](int, int) { return false; });
    };
    // The wanted entry stands in the middle and is neither the smallest nor the largest, so
    // picking by position or by size alone would fail. Its hot spot must come along with its
    // picture.
    Bytes file = IconFile(2, {{16, 16, 1, 1, picture(16, 0xFF111111)},
                        {32, 32, 9, 9, picture(32, 0xFF222222)},
                        {48, 48, 2, 2, picture(48, 0xFF333333)}});
    std::optional<CursorImage> image = Read(file);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->frames[0].width, 32);
    EXPECT_EQ(image->hotX, 9);
    EXPECT_EQ(Pixel(*image, 0, 0, 0), 0xFF222222u);
}

TEST(CursorImage, PngIconHasItsHotSpotInTheMiddle)
{
    Bytes png = Png(48, 48, [](int x, int) { return x < 24 ? 0xFF00FF00u : 0x40000000u; });
    std::optional<CursorImage> image = Read(IconFile(1, {{48, 48, 0, 0, png}}));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->frames[0].width, 48);
    // Icon entries carry no hot spot, so half the size is expected: 48 / 2 = 24.
    EXPECT_EQ(image->hotX, 24);
    EXPECT_EQ(image->hotY, 24);
    EXPECT_EQ(Pixel(*image, 0, 0, 47), 0xFF00FF00u);
    EXPECT_EQ(Pixel(*image, 0, 30, 5), 0x40000000u);
}

TEST(CursorImage, SixteenBitInterlacedPngKeepsItsRows)
{
    // Every row differs; alpha and colour by row and column.
    auto argb = [](int x, int y) { return uint32_t(0x80 + 8 * y) << 24 | uint32_t(10 * y) << 16 | uint32_t(20 * x); };
    // Sides that are not multiples of 8 leave the interlacing passes with incomplete blocks. Each
    // value v is stored as v * 257, whose high byte is v again, so the comparison can be exact:
    // pixel 8, 12 is 0xE07800A0.
    Bytes png = Png16Interlaced(9, 13, argb);
    std::optional<CursorImage> image = Read(IconFile(1, {{9, 13, 0, 0, png}}));
    ASSERT_TRUE(image);
    ASSERT_EQ(image->frames[0].width, 9);
    ASSERT_EQ(image->frames[0].height, 13);
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 9; ++x)
            ASSERT_EQ(Pixel(*image, 0, x, y), argb(x, y)) << x << "," << y;
    std::string error;
    // Twenty bytes are more than the 12-byte closing chunk, so the cut reaches into the image data
    // chunk before it.
    EXPECT_FALSE(Read(IconFile(1, {{9, 13, 0, 0, Bytes(png.begin(), png.end() - 20)}}), &error));
    EXPECT_FALSE(error.empty());
}

TEST(CursorImage, RawCursorResources)
{
    std::optional<CursorImage> dib = Read(RawResource(3, 4, Dib(
        8, 8, 1, {0, 0xFFFFFF}, [](int, int) { return 1u; }, [](int, int) { return false; })));
    ASSERT_TRUE(dib);
    EXPECT_EQ(dib->hotX, 3);
    EXPECT_EQ(dib->hotY, 4);
    EXPECT_EQ(Pixel(*dib, 0, 7, 7), 0xFFFFFFFFu);

    // a hot spot of 0, 2 makes the data start like a ".cur" directory
    std::optional<CursorImage> lookalike = Read(RawResource(0, 2, Dib(
        8, 8, 1, {0, 0xFFFFFF}, [](int, int) { return 0u; }, [](int, int) { return false; })));
    // The following 16 bits are the low half of the bitmap header's size, 40, which a directory
    // reader would take for the number of entries.
    ASSERT_TRUE(lookalike);
    EXPECT_EQ(lookalike->hotY, 2);

    std::optional<CursorImage> png = Read(RawResource(1, 1, Png(4, 4, [](int, int) { return 0xFFFFFFFFu; })));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->frames[0].width, 4);
}

TEST(CursorImage, AnimatedCursorWithRateAndSequence)
{
    Ani ani;
    // The hot spots differ on purpose: the image as a whole reports that of the first frame, while
    // frame 1 keeps its own.
    ani.frames = {SolidCursor(32, 0xFFFF0000, 4, 5), SolidCursor(32, 0xFF00FF00, 6, 7)};
    // Three steps over two frames: the sequence shows frame 0 twice, but it is still stored once.
    ani.steps = 3;
    ani.seq = {0, 1, 0};
    ani.rate = {10, 20, 30};
    std::optional<CursorImage> image = Read(AniFile(ani));
    ASSERT_TRUE(image);
    ASSERT_EQ(image->frames.size(), 2u);
    EXPECT_TRUE(image->IsAnimated());
    EXPECT_EQ(image->hotX, 4);
    EXPECT_EQ(image->hotY, 5);
    EXPECT_EQ(image->frames[1].hotX, 6);
    EXPECT_EQ(image->stepFrames, (std::vector<uint32_t>{0, 1, 0}));
    EXPECT_EQ(image->stepJiffies, (std::vector<uint32_t>{10, 20, 30}));
    EXPECT_EQ(Pixel(*image, 1, 0, 0), 0xFF00FF00u);
}

TEST(CursorImage, AnimatedCursorWithoutRateOrSequence)
{
    Ani ani;
    ani.frames = {SolidCursor(16, 0xFFFF0000, 0, 0), SolidCursor(16, 0xFF00FF00, 0, 0)};
    // With steps left at 0 the builder writes the frame count, 2. Each frame then becomes one
    // step, in file order, and lasts the header's 8 jiffies.
    ani.jiffies = 8;
    std::optional<CursorImage> image = Read(AniFile(ani));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->stepFrames, (std::vector<uint32_t>{0, 1}));
    EXPECT_EQ(image->stepJiffies, (std::vector<uint32_t>{8, 8}));
}

TEST(CursorImage, BrokenDataIsRefusedWithAReason)
{
    // The edits below patch single fields of this valid file. The directory takes 6 bytes and its
    // entry 16, so the bitmap header starts at 22, with the width at + 4, the bit count at + 14
    // and the compression at + 16.
    Bytes good = MonoCursor(0, 0);
    Bytes badOffset = good;
    badOffset[18] = 0xFF; // entry offset past the end
    badOffset[19] = 0xFF;
    Bytes bpp2 = good;
    bpp2[6 + 16 + 14] = 2;
    Bytes wide = good;
    wide[6 + 16 + 5] = 0x10; // width 4096 + 32
    Bytes compressed = good;
    compressed[6 + 16 + 16] = 1;
    // Three colours are one more than a 1-bit pixel can select.
    Bytes bigPalette = Dib(4, 4, 1, std::vector<uint32_t>(3, 0), [](int, int) { return 0u; },
                           [](int, int) { return false; });
    Bytes noMask = Dib(32, 32, 8, std::vector<uint32_t>(256, 0), [](int, int) { return 0u; }, [](int, int) { return false; }, false);
    Bytes png = Png(8, 8, [](int, int) { return 0xFFFFFFFFu; });
    Bytes cutPng(png.begin(), png.end() - 20);
    // The entry made for this below gives its width as 0, the format's way of writing 256, so the
    // excess shows only in the PNG itself.
    Bytes hugePng = Png(300, 2, [](int, int) { return 0xFFFFFFFFu; });

    Ani missing;
    missing.frames = {SolidCursor(16, 0xFF000000, 0, 0)};
    // The header promises 1000 frames while the file holds one.
    missing.headerFrames = 1000;
    Ani badSeq;
    badSeq.frames = {SolidCursor(16, 0xFF000000, 0, 0)};
    badSeq.steps = 2;
    badSeq.seq = {0, 5};
    Ani shortSeq;
    shortSeq.frames = {SolidCursor(16, 0xFF000000, 0, 0)};
    // At 4 bytes a step this count comes to exactly 2^32, which wraps to 0 in 32-bit arithmetic,
    // so a length check done that way would pass.
    shortSeq.steps = 0x40000000; // must not be allocated
    shortSeq.seq = {0, 0};
    Ani shortRate;
    shortRate.frames = {SolidCursor(16, 0xFF000000, 0, 0)};
    // The sequence is complete for the 4 steps, which leaves the 2-entry rate table as the only
    // reason to refuse.
    shortRate.seq = std::vector<uint32_t>(4, 0);
    shortRate.steps = 4;
    shortRate.rate = {1, 2};
    Ani stepsNoSeq;
    stepsNoSeq.frames = {SolidCursor(16, 0xFF000000, 0, 0)};
    // Without a sequence each step needs a frame of its own, and there is only one.
    stepsNoSeq.steps = 0x7FFFFFFF;
    Ani noFrames;
    Bytes noHeader = {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'C', 'O', 'N'};
    // A RIFF size below the form type put the walk's end before its start.
    Bytes riffTooSmall = {'R', 'I', 'F', 'F', 3, 0, 0, 0, 'A', 'C', 'O', 'N'};
    // The RIFF size counts from the form type, so anything below 4 does not even cover "ACON".
    Bytes riffZero = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'C', 'O', 'N', 'a', 'n', 'i', 'h'};
    // Here the RIFF size is right, 4 + 8 bytes, and only the inner chunk claims 0x7FFFFFFF bytes
    // that are not there.
    Bytes chunkPastEnd = {'R', 'I', 'F', 'F', 12, 0, 0, 0, 'A', 'C', 'O', 'N',
                          'a', 'n', 'i', 'h', 0xFF, 0xFF, 0xFF, 0x7F};

    const std::pair<const char*, Bytes> cases[] = {
        {"empty", {}},
        {"short", {0, 0, 2}},
        {"garbage", Bytes(100, 0x55)},
        {"entry offset", badOffset},
        {"bit count", bpp2},
        {"width", wide},
        {"compressed", compressed},
        {"palette", RawResource(0, 0, bigPalette)},
        {"mask missing", RawResource(0, 0, noMask)},
        {"png cut", IconFile(1, {{8, 8, 0, 0, cutPng}})},
        {"png too big", IconFile(1, {{0, 2, 0, 0, hugePng}})},
        {"cut", Bytes(good.begin(), good.end() - 1)},
        {"frames missing", AniFile(missing)},
        {"bad sequence", AniFile(badSeq)},
        {"short sequence", AniFile(shortSeq)},
        {"short rate", AniFile(shortRate)},
        {"steps without sequence", AniFile(stepsNoSeq)},
        {"no frames", AniFile(noFrames)},
        {"no header", noHeader},
        {"chunk past end", chunkPastEnd},
        {"riff size below form type", riffTooSmall},
        {"riff size zero", riffZero},
    };
    for (const auto& [name, bytes] : cases) {
        std::string error;
        EXPECT_FALSE(Read(bytes, &error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
}

TEST(CursorImage, EveryTruncationOfAnAnimatedCursorIsSafe)
{
    Ani ani;
    Bytes png = Png(16, 16, [](int, int) { return 0xFF0000FFu; });
    // One bitmap frame and one PNG frame, so the cuts run through both kinds of picture.
    ani.frames = {MonoCursor(1, 1), IconFile(1, {{16, 16, 0, 0, png}})};
    ani.steps = 2;
    ani.seq = {1, 0};
    ani.rate = {5, 5};
    Bytes file = AniFile(ani);
    // The whole file has to be readable, or refusals in the loop would prove nothing about the
    // cuts.
    ASSERT_TRUE(Read(file));
    int accepted = 0;
    for (size_t n = 0; n < file.size(); ++n) {
        Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(n));
        std::string error;
        std::optional<CursorImage> image = Read(cut, &error);
        if (image) {
            ++accepted; // only when what is left still holds every frame
            EXPECT_EQ(image->frames.size(), 2u);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
    // The frame list comes last in the file. Only the pad byte after an odd-sized last frame can
    // go without losing picture data, so at most one cut may be accepted.
    EXPECT_LT(accepted, 2);
}
