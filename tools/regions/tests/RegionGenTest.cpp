/*
 * Takes masks through a full round trip: the generator writes a bitmap, GUI::Region loads it from
 * a temporary folder, and each point is compared with the expected shape. The log must stay empty
 * along the way, so a load that succeeds but logs something still fails the test.
 */
#include "RegionGen.h"

#include "umbr/gui/Region.h"
#include "umbr/kernel/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

class RegionGen : public ::testing::Test {
protected:
    // Declared first because log and root are initialised from it.
    testkit::LogFolder folder{"umbr_regiongen_"};
    testkit::LogCapture& log = folder.log;
    const std::filesystem::path root = folder.dir.Dir();

    static std::vector<uint8_t> Read(const std::filesystem::path& p)
    {
        // A file that cannot be opened reads as empty, so callers check for that before comparing
        // two files.
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        const std::filesystem::path p = root / name;
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before the caller loads it. Opening also truncates, so a smaller mask leaves nothing of
        // a larger one.
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return p.string();
    }
    // The log so far, then starts it anew.
    std::string Log()
    {
        std::string text = log.Text();
        log.Clear();
        return text;
    }
};

} // namespace

TEST_F(RegionGen, SampleMaskIsTheSameOnEveryRunAndLoads)
{
    ASSERT_TRUE(regiongen::WriteSampleRegions((root / "a").string()));
    ASSERT_TRUE(regiongen::WriteSampleRegions((root / "b").string()));
    const std::vector<uint8_t> bytes = Read(root / "a/round.bmp");
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes, Read(root / "b/round.bmp"));

    GUI::Region region;
    ASSERT_TRUE(region.LoadFromBitmap((root / "a/round.bmp").string()));
    EXPECT_EQ(Log(), "");
    ASSERT_EQ(region.GetWidth(), 64);
    ASSERT_EQ(region.GetHeight(), 64);
    int inside = 0;
    for (uint32_t y = 0; y < 64; ++y)
        for (uint32_t x = 0; x < 64; ++x) {
            const bool in = region.IsPointInside(x, y);
            inside += in;
            // A circle: the same under both mirrors and across the diagonal.
            ASSERT_EQ(in, region.IsPointInside(63 - x, y)) << x << "," << y;
            ASSERT_EQ(in, region.IsPointInside(x, 63 - y)) << x << "," << y;
            ASSERT_EQ(in, region.IsPointInside(y, x)) << x << "," << y;
        }
    EXPECT_NEAR(inside, 3217, 64); // pi * 32 * 32
    // Points either side of the edge, in half pixels from the centre: (8, 8) gives 47² + 47² =
    // 4418, over 64² = 4096, while (9, 9) gives 45² + 45² = 4050, within it.
    for (auto [x, y, in] : {std::tuple{32u, 32u, true}, {0u, 32u, true}, {32u, 0u, true}, {0u, 0u, false},
                            {63u, 63u, false}, {8u, 8u, false}, {9u, 9u, true}})
        EXPECT_EQ(region.IsPointInside(x, y), in) << x << "," << y;
}

TEST_F(RegionGen, MasksOfAnySizeReadBackPixelForPixel)
{
    // Widths around the row padding: 1 and 7 fill part of a byte, 33 spills one bit into a second
    // 4-byte group, 64 fills two exactly.
    for (auto [w, h] : {std::pair{1, 1}, std::pair{7, 3}, std::pair{33, 5}, std::pair{64, 2}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        regiongen::Picture p = imagegen::Blank(w, h, 0xFF000000);
        // The pattern shifts from row to row, so flipped rows would show. 0x00800000 has red 128,
        // the lowest value that counts as inside.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if ((x * 3 + y) % 4 == 0)
                    p.At(x, y) = (x % 2) ? 0xFFFFFFFF : 0x00800000; // red decides, not alpha
        GUI::Region region;
        ASSERT_TRUE(region.LoadFromBitmap(Write("m.bmp", regiongen::EncodeMaskBmp(p))));
        ASSERT_EQ(region.GetWidth(), w);
        ASSERT_EQ(region.GetHeight(), h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                EXPECT_EQ(region.IsPointInside(uint32_t(x), uint32_t(y)), (x * 3 + y) % 4 == 0) << x << "," << y;
    }
    EXPECT_EQ(Log(), "");
    EXPECT_TRUE(regiongen::EncodeMaskBmp(imagegen::Blank(0, 3, 0)).empty());
}
