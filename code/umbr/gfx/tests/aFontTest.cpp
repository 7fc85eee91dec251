#include "TextTestSupport.h"

#include "umbr/gfx/aFont.h"
#include "umbr/gfx/aFontDataLoaderINI.h"
#include "umbr/gfx/aImage.h"
#include "umbr/gfx/aImageData.h"

#include <cmath>

using texttest::FixtureFont;
using texttest::Glyph;

namespace {

constexpr uint32_t White = 0xFFFFFFFF;
constexpr uint32_t Black = 0xFF000000;
constexpr uint32_t Red = 0xFFFF0000;
constexpr uint32_t Green = 0xFF00FF00;

class aFontTest : public texttest::TextTest {};

} // namespace

TEST_F(aFontTest, LoadsDescription)
{
    FixtureFont fixture = FixtureFont::Fixed();
    fixture.general = "UnderlineDY = 18\nUnderlineThickness = 2.5\nUnderlineColor = ff00ff80\n";
    fixture.charSpacing = 1.5f;
    fixture.glyphs[u'W'] = Glyph{14, 1.f, 2.f, White};
    fixture.charlist = "10000 = 0 0 10 40 0 0\n"; // past 16 bits: skipped (it would raise the line height)
    fixture.kerning = "p1 = 41 56 -2\n"       // A before V
                   "p2 = 41 56 -3\n"       // a later line for the same pair wins
                   "p3 = 41 2603 5\n"      // next character missing: ignored
                   "p4 = 10041 56 7\n";    // previous code past 16 bits: ignored
    aFont font(Font("f", fixture));
    ASSERT_TRUE(font.getLoader());
    const aFontDataLoader& l = *font.getLoader();
    EXPECT_FLOAT_EQ(l.lineHeight, 20.f);
    EXPECT_FLOAT_EQ(l.charSpacing, 1.5f);
    EXPECT_FLOAT_EQ(l.underlineDY, 18.f);
    EXPECT_FLOAT_EQ(l.underlineThickness, 2.5f);
    EXPECT_EQ(l.underlineColor, 0xFF00FF80u);
    EXPECT_EQ(l.chars.size(), fixture.glyphs.size());
    const aFontChar& w = l.GetCharInfo(u'W');
    EXPECT_EQ(w.rect.width, 14);
    EXPECT_FLOAT_EQ(w.spaceBefore, 1.f);
    EXPECT_FLOAT_EQ(w.spaceAfter, 2.f);
    EXPECT_FLOAT_EQ(l.GetCharInfo(u'V').getKerning(u'A'), -3.f);
    EXPECT_FLOAT_EQ(l.GetCharInfo(u'V').getKerning(u'B'), 0.f);
    EXPECT_EQ(l.GetCharInfo(u'V').kerning.size(), 1u);
    EXPECT_EQ(l.findChar(0x2603), nullptr);
    EXPECT_EQ(l.GetCharInfo(0x2603).rect, aRect());
    EXPECT_EQ(font.getCharRect(u'W'), w.rect);
    EXPECT_EQ(font.getCharRect(0x2603), aRect());
    ASSERT_TRUE(l.texture);
    EXPECT_TRUE(l.texture->isLoaded());
    EXPECT_EQ(l.texture->getData()->format32, 21u);
    EXPECT_EQ(l.texture->getData()->format16, 26u);
    // The per-font copies start from the loader's values.
    EXPECT_FLOAT_EQ(font.charSpacing, 1.5f);
    EXPECT_FLOAT_EQ(font.underlineDY, 18.f);
    EXPECT_FALSE(log.HasFragment("aFont. Unknown texture format"));
}

TEST_F(aFontTest, TextureFormatsAndDefaults)
{
    struct Case {
        int value;
        uint32_t format;
    } cases[] = {{565, 23}, {1555, 25}, {4444, 26}, {8888, 21}, {888, 0}, {0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(aFontDataLoaderINI::mapFormat(c.value), c.format) << c.value;

    FixtureFont fixture = FixtureFont::Fixed();
    fixture.formats = "Format16 = 0565\nFormat32 = 1234\n";
    fixture.general = "";
    aFont font(Font("odd", fixture));
    EXPECT_TRUE(log.HasLine("aFont. Unknown texture format: " + (root / "odd.ini").string()));
    ASSERT_TRUE(font.getLoader());
    EXPECT_EQ(font.getLoader()->texture->getData()->format16, 23u);
    EXPECT_EQ(font.getLoader()->texture->getData()->format32, 0u);
    EXPECT_FLOAT_EQ(font.getLoader()->underlineDY, 0.f);
    EXPECT_FLOAT_EQ(font.getLoader()->underlineThickness, 1.f);
    EXPECT_EQ(font.getLoader()->underlineColor, 0xFFFFFFFFu);
}

TEST_F(aFontTest, MeasuresWidths)
{
    FixtureFont fixture;
    fixture.glyphs[u'A'] = Glyph{10, 0.f, 1.f, White};
    fixture.glyphs[u'B'] = Glyph{12, 2.f, 0.f, White};
    fixture.glyphs[u'_'] = Glyph{6, 0.f, 0.f, White};
    fixture.charSpacing = 3.f;
    fixture.kerning = "1 = 41 42 -4\n"    // A before B
                   "2 = 2603 42 5\n"; // a character the font lacks before B
    aFont font(Font("m", fixture));
    struct Case {
        std::u16string text;
        float width;
    } cases[] = {
        {u"", 0.f},
        {u"A", 10.f},                              // a single character: its rect width alone
        {u"B", 12.f},
        {u"AB", 10 + 1 + 3 - 4 + 2 + 12.f},        // w(A) + after(A) + spacing + kerning + before(B) + w(B)
        {u"BA", 12 + 0 + 3 + 0 + 0 + 10.f},
        {u"AAA", 3 * 10 + 2 * (1 + 3.f)},
        {u"A\u2603B", 10 + 1 + 3 + 5 + 2 + 12.f},  // the missing character adds nothing, but B
                                                   // looks up its kerning under it
        {u"A\u2604B", 10 + 1 + 3 + 0 + 2 + 12.f},
        {u"\u2603A", 10.f},                        // spaceBefore counts after a missing first character
        {u"_A", 6 + 3 + 10.f},                     // no underline: "_" is an ordinary glyph
    };
    for (const Case& c : cases) {
        aVec2 s = font.getTextSize(c.text);
        EXPECT_FLOAT_EQ(s.x, c.width) << int(&c - cases);
        EXPECT_FLOAT_EQ(s.y, 20.f);
    }
    // Narrow text is UTF-8.
    EXPECT_FLOAT_EQ(font.getTextSize(std::string("AB")).x, 24.f);

    font.setSize(2.f);
    EXPECT_FLOAT_EQ(font.getTextSize(u"AB").x, 48.f);
    EXPECT_FLOAT_EQ(font.getTextSize(u"AB").y, 40.f);
    font.setSize(-10.f); // a pixel height: 10 / 20
    EXPECT_FLOAT_EQ(font.getScale(), 0.5f);
    EXPECT_FLOAT_EQ(font.getSize(), -10.f);
    font.setSize(0.f);
    EXPECT_FLOAT_EQ(font.getScale(), 0.f);
    font.reset();
    EXPECT_FLOAT_EQ(font.getScale(), 1.f);

    // With an underline "_" is neither drawn nor measured.
    font.underlineDY = 18.f;
    EXPECT_FLOAT_EQ(font.getTextSize(u"_A").x, 10.f);
    EXPECT_FLOAT_EQ(font.getTextSize(u"A_").x, 14.f); // A is not last: its after and the spacing count
}

TEST_F(aFontTest, PixelHeightSize)
{
    FixtureFont fixture = FixtureFont::Fixed();
    fixture.height = 40;
    aFont font(Font("tall", fixture));
    font.setSize(-20.f);
    EXPECT_FLOAT_EQ(font.getScale(), 0.5f);
}

TEST_F(aFontTest, AlignmentFlags)
{
    aFont font(Font("fixed"));
    struct Case {
        uint32_t flags;
        int left, top; // where "AAA" (30 x 20) lands when drawn at (100, 100)
    } cases[] = {
        {0, 100, 100},
        {aFont::AlignRight, 70, 100},                       // ends at x
        {aFont::AlignHCenter, 85, 100},
        {aFont::AlignHCenter | aFont::AlignRight, 70, 100}, // right wins
        {aFont::AlignBottom, 100, 80},                      // ends at y
        {aFont::AlignVCenter, 100, 90},
        {aFont::AlignVCenter | aFont::AlignBottom, 100, 80}, // bottom wins
        {aFont::AlignRight | aFont::AlignBottom, 70, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        Frame([&] { font.draw(100.f, 100.f, u"AAA", c.flags); });
        EXPECT_EQ(Span(c.top + 5, White), std::make_pair(c.left, c.left + 29));
        EXPECT_EQ(SpanY(c.left + 5, White), std::make_pair(c.top, c.top + 19));
    }
}

TEST_F(aFontTest, WholePixelPlacement)
{
    aFont font(Font("fixed"));
    struct Case {
        float x;
        int first;
    } cases[] = {{-2.3f, -1}, {2.5f, 3}, {2.4f, 2}, {7.f, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        Frame([&] { font.draw(c.x, 10.f, u"A", aFont::IntXY); });
        EXPECT_EQ(Span(15, White), std::make_pair(std::max(0, c.first), c.first + 9));
    }
}

TEST_F(aFontTest, ColourAndScale)
{
    aFont font(Font("fixed"));
    font.setColor(0xFF00FF00);
    font.setSize(2.f);
    Frame([&] { font.draw(10.f, 10.f, u"AA"); });
    EXPECT_EQ(Span(20, Green), std::make_pair(10, 49));
    EXPECT_EQ(SpanY(20, Green), std::make_pair(10, 49));
    // drawf formats narrow text first.
    font.reset();
    Frame([&] { font.drawf(10.f, 10.f, 0, "%d%s", 12, "AC"); });
    EXPECT_EQ(Span(15, White), std::make_pair(10, 49));
}

TEST_F(aFontTest, RotatedTextRunsCounterClockwise)
{
    aFont font(Font("fixed"));
    // A quarter turn counter-clockwise on the y-down screen: the text runs
    // upward from the pen, glyphs turned about their top-left corner.
    font.setRotation(float(M_PI / 2));
    Frame([&] { font.draw(100.f, 100.f, u"RG"); });
    EXPECT_EQ(Pixel(110, 95), Red);
    EXPECT_EQ(Pixel(110, 85), Green);
    EXPECT_EQ(Pixel(110, 105), Black);
    EXPECT_EQ(Pixel(95, 95), Black);
    EXPECT_EQ(Span(95, Red), std::make_pair(100, 119));
    EXPECT_EQ(SpanY(110, Red), std::make_pair(90, 99));
    EXPECT_EQ(SpanY(110, Green), std::make_pair(80, 89));

    // Half a turn: the text runs to the left, upside down above the pen line.
    font.setRotation(float(M_PI));
    Frame([&] { font.draw(100.f, 100.f, u"RG"); });
    EXPECT_EQ(Pixel(95, 90), Red);
    EXPECT_EQ(Pixel(85, 90), Green);
    // Right alignment along the turned direction: the text ends at the pen.
    font.setRotation(float(M_PI / 2));
    Frame([&] { font.draw(100.f, 100.f, u"RG", aFont::AlignRight); });
    EXPECT_EQ(SpanY(110, Red), std::make_pair(110, 119));
    EXPECT_EQ(SpanY(110, Green), std::make_pair(100, 109));
}

TEST_F(aFontTest, UnderlinesTheNextGlyph)
{
    FixtureFont fixture = FixtureFont::Fixed();
    fixture.general = "UnderlineDY = 16\nUnderlineThickness = 2\nUnderlineColor = ffff00ff\n";
    aFont font(Font("u", fixture));
    Frame([&] { font.draw(20.f, 20.f, u"A_BC_"); });
    // "A" at 20..29, "B" at 30..39 underlined, "C" at 40..49, the last "_"
    // nothing. The underline reaches half a pixel past the glyph on each side
    // (29.5 to 40.5: the pixel centres 29.5 to 39.5).
    const uint32_t Magenta = 0xFFFF00FF;
    EXPECT_EQ(Span(37, Magenta), std::make_pair(29, 39));
    EXPECT_EQ(SpanY(35, Magenta), std::make_pair(36, 37));
    EXPECT_EQ(Span(25, White), std::make_pair(20, 49));
    EXPECT_EQ(Span(25, 0xFF0000FF), std::make_pair(30, 39)); // the fixture's "B" is blue
    EXPECT_EQ(Pixel(55, 37), Black);

    // Underline colour 0 takes the text colour.
    font.underlineColor = 0;
    font.setColor(Green);
    Frame([&] { font.draw(20.f, 20.f, u"_A"); });
    EXPECT_EQ(Span(37, Green), std::make_pair(19, 29));
}

TEST_F(aFontTest, NotADescriptionAndBrokenFiles)
{
    aFont none((root / "font.fnt").string());
    EXPECT_FALSE(none.getLoader());
    EXPECT_EQ(none.getTextSize(u"abc"), aVec2(0.f, 0.f));
    EXPECT_EQ(none.getCharRect(u'a'), aRect());
    EXPECT_TRUE(log.HasFragment("aFont::getCharRect: loader"));
    Frame([&] { none.draw(0.f, 0.f, u"abc"); });

    // A missing description: the options file's lines, then an empty font.
    aFont missing((root / "missing.ini").string());
    ASSERT_TRUE(missing.getLoader());
    EXPECT_EQ(missing.getTextSize(u"abc").x, 0.f);
    EXPECT_TRUE(log.HasLine("aFont. Unknown texture format: " + (root / "missing.ini").string()));

    // Garbage lines and a broken texture: glyphs still measure, nothing draws.
    {
        std::ofstream ini(root / "broken.ini");
        ini << "[General]\nFormat16=4444\nFormat32=8888\nTexture=broken.png\n"
               "[Charlist]\nzz = 1 2 3 4\n41 = 0 0 10\n42 = junk\n43\n"
               "[KerningPairs]\nk = 41\nk2 = nonsense\n";
        std::ofstream(root / "broken.png") << "\x89PNG broken";
    }
    aFont broken((root / "broken.ini").string());
    ASSERT_TRUE(broken.getLoader());
    EXPECT_EQ(broken.getCharRect(u'A'), aRect(0, 0, 10, 0));
    EXPECT_EQ(broken.getCharRect(u'B'), aRect());
    EXPECT_FLOAT_EQ(broken.getTextSize(u"AB").x, 10.f);
    EXPECT_TRUE(log.HasFragment("load failed"));
    Frame([&] { broken.draw(0.f, 0.f, u"AB"); });
    EXPECT_EQ(Pixel(5, 5), Black);

    // Loading another file that is not a description keeps the loader.
    aFont font(Font("fixed"));
    auto loader = font.getLoader();
    font.setSize(3.f);
    font.load((root / "other.txt").string());
    EXPECT_EQ(font.getLoader(), loader);
    EXPECT_FLOAT_EQ(font.getScale(), 1.f);
}

TEST_F(aFontTest, CopiesShareGlyphsNotSettings)
{
    aFont a(Font("fixed"));
    aFont b = a;
    b.setSize(2.f);
    b.setColor(Red);
    EXPECT_EQ(a.getLoader(), b.getLoader());
    EXPECT_FLOAT_EQ(a.getScale(), 1.f);
    EXPECT_EQ(a.getColor(), White);
}
