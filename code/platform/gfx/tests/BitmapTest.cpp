/*
 * Checks the exact bytes EncodeBmp makes from tiny textures, at its default 24 bits and at 32, and
 * that unusable areas give an empty result.
 */
#include "platform/gfx/testing/GfxTestUtil.h"

#include "platform/gfx/Bitmap.h"

using namespace testkit::device;

TEST(Bitmap, TwentyFourBitBottomUpWithPaddedRows)
{
    TexturePtr t = Argb(3, 2, {0xFF010203, 0xFF040506, 0xFF070809, 0x800A0B0C, 0xFF0D0E0F, 0xFF101112});
    const std::vector<uint8_t> bmp = EncodeBmp(*t, Rect{0, 0, 3, 2});
    // Three texels take 9 bytes, padded to 12 for the format's four-byte row alignment; 54 header
    // bytes plus two rows make the 78 expected in the header.
    ASSERT_EQ(bmp.size(), 54u + 2 * 12);
    const std::vector<uint8_t> header(bmp.begin(), bmp.begin() + 28);
    const std::vector<uint8_t> want = {'B', 'M', 78, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0,
                                       3,   0,   0,  0, 2, 0, 0, 0, 1, 0};
    EXPECT_EQ(header, want);
    EXPECT_EQ(bmp[28], 24);
    // Bottom row first, blue-green-red, padded to 12 bytes.
    const std::vector<uint8_t> rows(bmp.begin() + 54, bmp.end());
    const std::vector<uint8_t> wantRows = {0x0C, 0x0B, 0x0A, 0x0F, 0x0E, 0x0D, 0x12, 0x11, 0x10, 0, 0, 0,
                                           0x03, 0x02, 0x01, 0x06, 0x05, 0x04, 0x09, 0x08, 0x07, 0, 0, 0};
    EXPECT_EQ(rows, wantRows);
}

TEST(Bitmap, AreaAndThirtyTwoBits)
{
    TexturePtr t = Argb(2, 2, {1, 2, 3, 0x80112233});
    const std::vector<uint8_t> bmp = EncodeBmp(*t, Rect{1, 1, 1, 1}, 32);
    ASSERT_EQ(bmp.size(), 58u);
    EXPECT_EQ(bmp[28], 32);
    // At 32 bits alpha is kept as the fourth byte, and a single pixel needs no padding: 54 + 4 =
    // 58.
    EXPECT_EQ(std::vector<uint8_t>(bmp.begin() + 54, bmp.end()), (std::vector<uint8_t>{0x33, 0x22, 0x11, 0x80}));
    // Column 1 plus width 2 reaches 3, past the texture's width of 2; the next area has no width.
    EXPECT_TRUE(EncodeBmp(*t, Rect{1, 1, 2, 1}).empty());
    EXPECT_TRUE(EncodeBmp(*t, Rect{0, 0, 0, 1}).empty());
}
