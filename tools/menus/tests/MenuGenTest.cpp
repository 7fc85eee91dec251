/*
 * Calls the generators directly and checks what they return: picture sizes, equal bytes from
 * repeated calls, and single pixels read with At, whose top byte is alpha.
 */
#include "MenuGen.h"

#include <gtest/gtest.h>

TEST(MenuGen, PicturesHaveTheirSizesAndTheSameBytesEachTime)
{
    const menugen::Fonts none; // without a face the labels are left out
    struct Case {
        imagegen::Picture picture;
        int width, height;
    };
    // A strip is four states tall: 4 * 52 = 208 for the button, 4 * 28 = 112 for the check box.
    const Case cases[] = {
        {menugen::StudioSplash(none), 600, 300},     {menugen::EngineSplash(none), 1024, 768},
        {menugen::PausePicture(none), 400, 140},     {menugen::MenuBackground(), 1024, 768},
        {menugen::ButtonStrip(260, 52), 260, 208},   {menugen::CheckBoxStrip(28), 28, 112},
        {menugen::SliderThumb(20, 28), 20, 28},      {menugen::VideoMask(512, 232, 24), 512, 232},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.picture.width, c.width);
        EXPECT_EQ(c.picture.height, c.height);
    }
    EXPECT_EQ(imagegen::EncodePng(menugen::MenuBackground()), imagegen::EncodePng(menugen::MenuBackground()));
    const menugen::VideoSize size{64, 48, 4, 12};
    EXPECT_EQ(menugen::EncodeVideo(size), menugen::EncodeVideo(size));
    // Two empty results would also compare equal, so the size is checked too.
    EXPECT_GT(menugen::EncodeVideo(size).size(), 100u);
}

TEST(MenuGen, MaskRisesToOpaqueOverItsRamp)
{
    const imagegen::Picture mask = menugen::VideoMask(8, 40, 20);
    EXPECT_EQ(mask.At(0, 0) >> 24, 0u);
    // Halfway up the ramp, 255 * 10 / 20 = 127.5, cut to 127.
    EXPECT_EQ(mask.At(3, 10) >> 24, 127u);
    EXPECT_EQ(mask.At(7, 20) >> 24, 255u);
    EXPECT_EQ(mask.At(7, 39), 0xFFFFFFFFu);
}

TEST(MenuGen, ButtonStripStatesDifferAndCornersAreCut)
{
    const imagegen::Picture strip = menugen::ButtonStrip(100, 40);
    EXPECT_EQ(strip.At(0, 0), 0u);
    // Each state is 40 rows high, so rows 20, 60, 100 and 140 are the middles of the four.
    EXPECT_NE(strip.At(50, 20), strip.At(50, 60));  // normal, pushed
    EXPECT_NE(strip.At(50, 100), strip.At(50, 140)); // hover, disabled
}
