/*
 * Checks text measuring and drawing, with an installed TrueType font and with the built-in
 * fallback. Measuring passes a null device and CalcRect, which writes the text's size into the
 * rectangle. Drawing goes to a headless device, and LitPixels then tells ink inside the expected
 * box from ink outside it.
 */
#include "platform/gfx/testing/GfxTestUtil.h"

#include "platform/gfx/Font.h"

using namespace testkit::device;

namespace {
// Anything other than opaque black counts as ink, which relies on the back buffer's initial
// colour. The outside pointer must not be null.
int LitPixels(Texture& t, const Rect& inside, int* outside)
{
    int in = 0;
    *outside = 0;
    for (int y = 0; y < t.Height(); ++y)
        for (int x = 0; x < t.Width(); ++x)
            if (RawPixel(t, x, y) != 0xFF000000u) {
                if (x >= inside.x && x < inside.Right() && y >= inside.y && y < inside.Bottom())
                    ++in;
                else
                    ++*outside;
            }
    return in;
}
} // namespace

TEST(Font, LiberationSansMeasuresLikeArial)
{
    // A negative height is the character size: 16 gives an 18-pixel line.
    auto font = Font::Create(FontDesc{-16, 400, 1, "Arial"});
    ASSERT_TRUE(font);
    if (font->Source() == "embedded")
        GTEST_SKIP() << "no TrueType font installed";
    EXPECT_EQ(font->Source(), "Liberation Sans");
    Rect r{0, 0, 0, 0};
    EXPECT_EQ(font->DrawText(nullptr, "Show path", r, Font::CalcRect, 0xFF000000), font->LineHeight());
    EXPECT_GT(r.width, 40);
    EXPECT_EQ(font->LineHeight(), 18);
    // A positive height is the whole cell.
    EXPECT_EQ(Font::Create(FontDesc{16, 400, 1, "Arial"})->LineHeight(), 16);
    Rect two{0, 0, 0, 0};
    font->DrawText(nullptr, "a\nbb", two, Font::CalcRect, 0);
    // The second line starts one LineSkip down, and the last line adds only its own height.
    EXPECT_EQ(two.height, font->LineSkip() + font->LineHeight());
}

TEST(Font, DrawsInsideItsRectangleAndPutsStatesBack)
{
    auto d = Headless(120, 40);
    auto font = Font::Create(FontDesc{-15, 700, 1, "Arial"});
    (void)d->SetBlend(Blend::Additive);
    (void)d->SetColorOp(ColorOp::Add);
    (void)d->SetFilter(Filter::Linear);
    // A fully transparent texel: had the text been drawn with the caller's texture, nothing would
    // light up.
    TexturePtr mine = Argb(1, 1, {0});
    d->SetTexture(mine);
    Rect r{10, 10, 40, 20};
    EXPECT_GT(font->DrawText(d.get(), "59.9 fps", r, 0, 0xFFFF0000), 0);
    int outside = 0;
    EXPECT_GT(LitPixels(*d->BackBuffer(), r, &outside), 10);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(d->GetBlend(), Blend::Additive);
    EXPECT_EQ(d->GetColorOp(), ColorOp::Add);
    EXPECT_EQ(d->GetFilter(), Filter::Linear);
    EXPECT_EQ(d->GetTexture(), mine);
}

TEST(Font, EmbeddedFontWhenNoTrueTypeFileIsFound)
{
    const std::vector<std::string> none{"/nonexistent/font.ttf"};
    Font::SetSearchPaths(&none);
    auto font = Font::Create(FontDesc{-15, 700, 1, "Arial"});
    // Cleared before the first assertion that can leave the test, so the false path does not reach
    // later tests.
    Font::SetSearchPaths(nullptr);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->Source(), "embedded");
    Rect measure{0, 0, 0, 0};
    font->DrawText(nullptr, "12.5", measure, Font::CalcRect, 0);
    EXPECT_EQ(measure.width, 4 * 6 * 2);
    EXPECT_EQ(measure.height, 9 * 2);
    auto d = Headless(100, 30);
    Rect r{0, 0, 100, 30};
    font->DrawText(d.get(), "12.5", r, Font::Right | Font::VCenter, 0xFFFFFFFF);
    int outside = 0;
    // The text measures 48 by 18. Aligned right in 100 it starts at 52, and centred in 30 it
    // starts at (30 - 18) / 2 = 6.
    const Rect box{100 - 48, 6, 48, 18};
    EXPECT_GT(LitPixels(*d->BackBuffer(), box, &outside), 20);
    EXPECT_EQ(outside, 0);
}
