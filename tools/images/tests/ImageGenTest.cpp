/*
 * Checks the sample pictures through the files written to a temporary folder. One test compares
 * two runs byte for byte; the other decodes the particle picture and examines its pixels, so it
 * covers drawing, PNG encoding and decoding together.
 */
#include "ImageGen.h"

#include "platform/core/testing/TempDir.h"
#include "umbr/gfx/aImageDecoder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

class ImageGen : public ::testing::Test {
protected:
    testkit::TempDir dir{"umbr_imagegen_"};
    const std::filesystem::path root = dir.Dir();
    static std::vector<uint8_t> Read(const std::filesystem::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

} // namespace

TEST_F(ImageGen, SamplePicturesAreTheSameOnEveryRun)
{
    ASSERT_TRUE(imagegen::WriteSampleImages((root / "a").string()));
    ASSERT_TRUE(imagegen::WriteSampleImages((root / "b").string()));
    for (const char* file : {"Images/Samples/shapes.png", "Images/Samples/landscape.jpg", "Images/Samples/badge.jng",
                             "Images/Samples/stencil.png", "Images/Samples/tiles.bmp", "Images/Particles/spark.png"}) {
        const std::vector<uint8_t> bytes = Read(root / "a" / file);
        // Read gives an empty vector for a file it cannot open, so two missing files would compare
        // equal without this check.
        EXPECT_FALSE(bytes.empty()) << file;
        EXPECT_EQ(bytes, Read(root / "b" / file)) << file;
    }
}

TEST_F(ImageGen, SparkIsAWhiteDotWithSoftAlpha)
{
    ASSERT_TRUE(imagegen::WriteSampleImages(root.string()));
    const std::vector<uint8_t> png = Read(root / "Images/Particles/spark.png");
    aImageDecoder::Picture picture;
    ASSERT_TRUE(aImageDecoder::decodePng(png.data(), png.size(), picture));
    ASSERT_EQ(picture.width, 32);
    ASSERT_EQ(picture.height, 32);
    auto alpha = [&](int x, int y) { return picture.argb[size_t(y) * 32 + size_t(x)] >> 24; };
    // Fails if the colour was multiplied by alpha on the way, since clear pixels would then come
    // back black.
    for (uint32_t c : picture.argb)
        ASSERT_EQ(c & 0xFFFFFF, 0xFFFFFFu); // white everywhere, also where clear
    EXPECT_GE(alpha(16, 16), 250u);
    EXPECT_EQ(alpha(0, 0), 0u);
    EXPECT_EQ(alpha(31, 31), 0u);
    EXPECT_EQ(alpha(0, 16), 0u);
    // Falls from the middle outwards, with values between (soft, not a stencil),
    // the same in every direction.
    int between = 0;
    // The middle of 32 pixels lies between 15 and 16, so x mirrors to 31 - x: 16 pairs with 15,
    // and 30 with 1. Stopping at 30 keeps x + 1 inside the row.
    for (int x = 16; x < 31; ++x) {
        EXPECT_GE(alpha(x, 16), alpha(x + 1, 16)) << x;
        EXPECT_EQ(alpha(x, 16), alpha(31 - x, 16)) << x;
        EXPECT_EQ(alpha(x, 16), alpha(16, x)) << x;
        between += alpha(x, 16) > 0 && alpha(x, 16) < 255;
    }
    // Of the 15 pixels visited, a hard-edged disc would count none here.
    EXPECT_GE(between, 10);
}
