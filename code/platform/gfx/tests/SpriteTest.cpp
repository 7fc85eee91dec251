/*
 * Draws small textures through a sprite onto a headless device and reads single back buffer pixels
 * to check placement, turning, scaling, source rectangles and mirroring. A draw counts only
 * between Begin and End, and the pixels are read after End.
 */
#include "platform/gfx/testing/GfxTestUtil.h"

#include "platform/gfx/Sprite.h"

#include <cmath>
#include <numbers>

using namespace testkit::device;

namespace {
const uint32_t Red = 0xFFFF0000, Green = 0xFF00FF00;
}

TEST(Sprite, DrawsOnlyBetweenBeginAndEnd)
{
    auto d = Headless();
    Sprite sprite(*d);
    TexturePtr t = Argb(1, 1, {Red});
    EXPECT_EQ(sprite.Draw(t, nullptr, {1, 1}, {}, 0, {}, 0xFFFFFFFF), Result::InvalidCall);
    ASSERT_EQ(sprite.Begin(), Result::Ok);
    EXPECT_EQ(sprite.Begin(), Result::InvalidCall);
    EXPECT_EQ(sprite.Draw(t, nullptr, {1, 1}, {}, 0, {3, 4}, 0xFFFFFFFF), Result::Ok);
    EXPECT_EQ(sprite.End(), Result::Ok);
    EXPECT_EQ(RawPixel(*d->BackBuffer(), 3, 4), Red);
}

TEST(Sprite, PositiveAngleTurnsCounterClockwise)
{
    // Red on the left, green on the right; a quarter turn counter-clockwise
    // about the middle puts green on top.
    auto d = Headless(40, 40);
    Sprite sprite(*d);
    TexturePtr t = Argb(2, 1, {Red, Green});
    (void)d->SetFilter(Filter::Point);
    (void)sprite.Begin();
    (void)sprite.Draw(t, nullptr, {10, 10}, {10, 5}, std::numbers::pi_v<float> / 2, {10, 15}, 0xFFFFFFFF);
    (void)sprite.End();
    // Scaled, the sprite covers x 10 to 30 and y 15 to 25 around (20, 20). Turned, it covers x 15
    // to 25 and y 10 to 30, with green in the upper half.
    EXPECT_EQ(RawPixel(*d->BackBuffer(), 20, 15), Green);
    EXPECT_EQ(RawPixel(*d->BackBuffer(), 20, 25), Red);
    EXPECT_EQ(RawPixel(*d->BackBuffer(), 14, 20), 0xFF000000u); // was inside before turning
}

TEST(Sprite, ScaleAndSourceRectangle)
{
    auto d = Headless(20, 20);
    Sprite sprite(*d);
    TexturePtr t = Argb(3, 1, {Red, Green, 0xFF0000FF});
    // Skips the red texel. At three times the width green fills columns 2 to 4 and blue 5 to 7.
    const Rect src{1, 0, 2, 1};
    (void)d->SetFilter(Filter::Point);
    (void)sprite.Begin();
    (void)sprite.Draw(t, &src, {3, 2}, {}, 0, {2, 2}, 0xFFFFFFFF);
    (void)sprite.End();
    for (int x = 2; x < 8; ++x)
        EXPECT_EQ(RawPixel(*d->BackBuffer(), x, 3), x < 5 ? Green : 0xFF0000FFu) << x;
    // Column 8 and row 4 are the first ones past the sprite, which ends at 2 + 2 * 3 and 2 + 1 *
    // 2.
    EXPECT_EQ(RawPixel(*d->BackBuffer(), 8, 3), 0xFF000000u);
    EXPECT_EQ(RawPixel(*d->BackBuffer(), 4, 4), 0xFF000000u);
}

TEST(Sprite, MirroredByNegativeScaleCoversSameColumns)
{
    auto d = Headless(20, 4);
    Sprite sprite(*d);
    TexturePtr t = Argb(2, 1, {Red, Green});
    (void)sprite.Begin();
    // What the image code does for a left-right mirror: x += w, scale.x = -1.
    (void)sprite.Draw(t, nullptr, {-1, 1}, {}, 0, {5 + 2, 0}, 0xFFFFFFFF);
    (void)sprite.End();
    // From x = 7 the sprite extends leftwards, so texel 0 lands in column 6 and texel 1 in column
    // 5.
    EXPECT_EQ(RawPixel(*d->BackBuffer(), 5, 0), Green);
    EXPECT_EQ(RawPixel(*d->BackBuffer(), 6, 0), Red);
    EXPECT_EQ(RawPixel(*d->BackBuffer(), 7, 0), 0xFF000000u);
    // The mirrored sprite must also be counted as a single blit, not merely look right.
    EXPECT_EQ(d->Stats().raster.blits, 1u);
}
