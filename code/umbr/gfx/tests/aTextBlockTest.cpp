#include "umbr/gfx/testing/TextTestSupport.h"

#include "umbr/gfx/aFont.h"
#include "umbr/gfx/aTextBlock.h"

#include <cmath>

using testkit::text::FixtureFont;

void PrintTo(const aTextBlock::Line& l, std::ostream* os)
{
    *os << "{" << l.start << ", " << l.count << ", " << l.width << ", " << l.extra << "}";
}

namespace {

constexpr uint32_t White = 0xFFFFFFFF;
constexpr uint32_t Black = 0xFF000000;
constexpr uint32_t Red = 0xFFFF0000;
constexpr uint32_t Green = 0xFF00FF00;
constexpr uint32_t Blue = 0xFF0000FF;

using Line = aTextBlock::Line;

class aTextBlockTest : public testkit::text::TextTest {
protected:
    std::unique_ptr<aFont> font;
    aTextStyle parent;

    void SetUp() override
    {
        TextTest::SetUp();
        font = std::make_unique<aFont>(Font("fixed"));
        parent.setFont(font.get());
    }
    void TearDown() override
    {
        font.reset();
        TextTest::TearDown();
    }
};

} // namespace

TEST_F(aTextBlockTest, WordWrapAndJustification)
{
    aTextBlock block(u"aaaa bbbb cccc", 100, 0);
    block.getStyle().setWordWrap(true);
    block.setParent(&parent);
    ASSERT_EQ(block.getLines().size(), 2u);
    EXPECT_EQ(block.getLines()[0], (Line{0, 9, 90.f, 10.f}));
    EXPECT_EQ(block.getLines()[1], (Line{10, 4, 40.f, 0.f}));
    EXPECT_FLOAT_EQ(block.getTextWidth(), 90.f);
    EXPECT_FLOAT_EQ(block.getTextHeight(), 40.f);
    EXPECT_FLOAT_EQ(block.getBoxHeight(), 40.f); // automatic height

    // Left: "bbbb" at 50..89. Justified: the blank is 10 wider, the line ends at the border.
    Frame([&] { block.draw(aVec2(0.f, 0.f)); });
    EXPECT_EQ(Span(5, White), std::make_pair(0, 89));
    EXPECT_EQ(Span(25, White), std::make_pair(0, 39));
    block.getStyle().setHorzFormat(aTextStyle::HorzWidth);
    Frame([&] { block.draw(aVec2(0.f, 0.f)); });
    EXPECT_EQ(Span(5, White), std::make_pair(0, 99));
    EXPECT_EQ(Pixel(45, 5), Black);
    EXPECT_EQ(Pixel(55, 5), Black);
    EXPECT_EQ(Pixel(60, 5), White);
    EXPECT_EQ(Span(25, White), std::make_pair(0, 39)); // the last line is not justified
}

TEST_F(aTextBlockTest, LineBreakTable)
{
    struct Case {
        const char16_t* text;
        uint16_t width;
        bool wrap;
        std::vector<Line> lines;
    } cases[] = {
        // A word wider than the box is cut inside, never into empty lines.
        {u"abcdefghijkl", 50, true, {{0, 5, 50, 0}, {5, 5, 50, 0}, {10, 2, 20, 0}}},
        {u"abcdefghijkl", 5, true, {{0, 1, 10, 0}, {1, 1, 10, 0}, {2, 1, 10, 0}, {3, 1, 10, 0}, {4, 1, 10, 0},
                                    {5, 1, 10, 0}, {6, 1, 10, 0}, {7, 1, 10, 0}, {8, 1, 10, 0}, {9, 1, 10, 0},
                                    {10, 1, 10, 0}, {11, 1, 10, 0}}},
        // Line ends: CR LF is one, LF CR two (the middle line empty), a final LF none.
        {u"a\r\nb", 100, false, {{0, 1, 10, 0}, {3, 1, 10, 0}}},
        {u"a\n\rb", 100, false, {{0, 1, 10, 0}, {2, 0, 0, 0}, {3, 1, 10, 0}}},
        {u"a\n", 100, false, {{0, 1, 10, 0}}},
        {u"a\r\rb", 100, false, {{0, 1, 10, 0}, {2, 0, 0, 0}, {3, 1, 10, 0}}},
        {u"\nab", 100, false, {{0, 0, 0, 0}, {1, 2, 20, 0}}},
        // Without wrap a long line stays whole.
        {u"aaaa bbbb cccc", 50, false, {{0, 14, 140, 0}}},
        // Leading blanks are laid out but are no break points and get no extra.
        {u"  ab cd", 40, true, {{0, 4, 40, 0}, {5, 2, 20, 0}}},
        {u"  abcdef", 40, true, {{0, 4, 40, 0}, {4, 4, 40, 0}}},
        // A break before a run of blanks (with the blanks counted before it, so no
        // extra); the next line starts after them.
        {u"ab   cd ef", 60, true, {{0, 2, 20, 0}, {5, 5, 50, 0}}},
        // Overflow on a blank: the line keeps what fitted, blanks included.
        {u"ab cd   ef", 60, true, {{0, 6, 60, 0}, {8, 2, 20, 0}}},
        {u"ab cd   ef", 65, true, {{0, 6, 60, 2.5f}, {8, 2, 20, 0}}},
        // A line ended by a line end is not justified.
        {u"ab cd\nef", 100, true, {{0, 5, 50, 0}, {6, 2, 20, 0}}},
        // Only blanks remain after a wrapped line: the layout ends.
        {u"abcd    ", 40, true, {{0, 4, 40, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(&c - cases));
        aTextBlock block(c.text, c.width, 0);
        block.getStyle().setWordWrap(c.wrap);
        block.setParent(&parent);
        EXPECT_EQ(block.getLines(), c.lines);
    }
}

TEST_F(aTextBlockTest, SpacingKerningAndSize)
{
    FixtureFont fixture = FixtureFont::Fixed();
    fixture.glyphs[u'a'].after = 1.f;
    fixture.glyphs[u'b'].before = 2.f;
    fixture.charSpacing = 3.f;
    fixture.glyphs[u'.'].width = 0; // a zero advance is handed on, never shortens the line
    fixture.kerning = "k = 61 62 -4\n";
    aFont f(Font("spaced", fixture));
    aTextStyle style;
    style.setFont(&f);
    style.setCharSpacing(1.f);
    aTextBlock block(u"ab", 0, 0);
    block.setParent(&style);
    // 10 + (1 + -4 + 3 + 1 + 2) + 10
    ASSERT_EQ(block.getLines().size(), 1u);
    EXPECT_FLOAT_EQ(block.getLines()[0].width, 23.f);
    style.setSize(2.f);
    block.setParent(&style);
    EXPECT_FLOAT_EQ(block.getLines()[0].width, 46.f);
    EXPECT_FLOAT_EQ(block.getTextHeight(), 40.f);
    style.setSize(1.f);
    block.setText(u"c.c");
    block.setParent(&style);
    // c, then "." adds 0 + 4 (spacings) and carries, then c: 10 + 4 + 4
    EXPECT_FLOAT_EQ(block.getLines()[0].width, 28.f);
    style.setLineSpacing(5.f);
    block.setText(u"a\nb\nc");
    block.setParent(&style);
    EXPECT_FLOAT_EQ(block.getTextHeight(), 3 * 20 + 2 * 5.f);
}

TEST_F(aTextBlockTest, AutomaticSidesAndBorders)
{
    aTextBlock block(u"aaaa bbbb cccc\nxy", 0, 0);
    block.getStyle().setWordWrap(true); // no effect with an automatic width
    block.setBorders(3, 4);
    block.setParent(&parent);
    EXPECT_EQ(block.getLines().size(), 2u);
    EXPECT_FLOAT_EQ(block.getBoxWidth(), 140.f + 6.f);
    EXPECT_FLOAT_EQ(block.getBoxHeight(), 40.f + 8.f);
    EXPECT_TRUE(block.isFit());
    // New borders on an automatic width change the box at once.
    block.setBorders(5, 1);
    EXPECT_FLOAT_EQ(block.getBoxWidth(), 150.f);
    EXPECT_FLOAT_EQ(block.getBoxHeight(), 42.f);
    EXPECT_FALSE(block.isDirty());

    // A fixed box too small for the text does not fit; automatic sides always do.
    block.setSize(100, 30);
    EXPECT_TRUE(block.isDirty());
    block.setParent(&parent);
    EXPECT_FALSE(block.isDirty());
    EXPECT_EQ(block.getLines().size(), 3u); // wraps now
    EXPECT_FALSE(block.isFit());
    block.setSize(200, 0);
    block.setParent(&parent);
    EXPECT_TRUE(block.isFit());
    EXPECT_FLOAT_EQ(block.getBoxHeight(), 40.f + 2.f);
    // The same size again changes nothing.
    block.setSize(200, 0);
    EXPECT_FALSE(block.isDirty());
}

TEST_F(aTextBlockTest, StyleChain)
{
    aTextStyle root, middle;
    root.horzFormat = aTextStyle::HorzCenter; // a root value serves without its bit
    middle.parent = &root;
    middle.setFont(font.get());
    middle.setSize(2.f);
    aTextBlock block(u"ab", 100, 60);
    block.getStyle().setColor(Red);
    block.setParent(&middle);
    EXPECT_EQ(block.getStyle().getFont(), font.get());
    EXPECT_FLOAT_EQ(block.getStyle().getSize(), 2.f);
    EXPECT_EQ(block.getStyle().getHorzFormat(), aTextStyle::HorzCenter);
    EXPECT_EQ(block.getStyle().getColor(), Red);
    EXPECT_EQ(middle.getColor(), White);
    EXPECT_FLOAT_EQ(block.getTextWidth(), 40.f);
    // Drawn red, twice the size, centred: (100 - 40) / 2.
    Frame([&] { block.draw(aVec2(10.f, 10.f)); });
    EXPECT_EQ(Span(20, Red), std::make_pair(40, 79));
    EXPECT_EQ(SpanY(50, Red), std::make_pair(10, 49));

    // Changing a parent attribute lays out again on setParent.
    middle.setSize(1.f);
    block.setParent(&middle);
    EXPECT_FLOAT_EQ(block.getTextWidth(), 20.f);
    // Without a parent the block's own style serves.
    block.setParent(nullptr);
    EXPECT_TRUE(block.getLines().empty());
    Frame([&] { block.draw(aVec2(10.f, 10.f)); });
    EXPECT_EQ(Span(20, Red), std::make_pair(-1, -1));
}

TEST_F(aTextBlockTest, FormatNames)
{
    struct Case {
        const char* name;
        uint32_t horz, vert;
    } cases[] = {
        {"left", 0, 0},  {"right", 1, 0}, {"center", 2, 2}, {"CENTER", 2, 2}, {"Center", 2, 2},
        {"width", 3, 0}, {"top", 0, 0},   {"bottom", 0, 1}, {"middle", 0, 0}, {"", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(aTextBlock::parseHorzFormat(c.name), c.horz) << c.name;
        EXPECT_EQ(aTextBlock::parseVertFormat(c.name), c.vert) << c.name;
    }
}

TEST_F(aTextBlockTest, AlignmentAndClipping)
{
    struct Case {
        uint32_t horz, vert;
        std::pair<int, int> red, green, blue; // rows of each line's glyphs ((-1, -1): not drawn)
        int left;                             // first column of the lines
    } cases[] = {
        // Top: the third line would pass the inner bottom and ends the drawing.
        {aTextStyle::HorzLeft, aTextStyle::VertTop, {10, 29}, {30, 49}, {-1, -1}, 10},
        // Bottom: the first line lies above the inner top and is skipped.
        {aTextStyle::HorzRight, aTextStyle::VertBottom, {-1, -1}, {10, 29}, {30, 49}, 100},
        // Centre: (40 - 60) / 2: the first line starts above the top.
        {aTextStyle::HorzCenter, aTextStyle::VertCenter, {-1, -1}, {20, 39}, {-1, -1}, 55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(&c - cases));
        aTextBlock block(u"R\nG\nB", 100, 40);
        block.getStyle().setHorzFormat(c.horz);
        block.getStyle().setVertFormat(c.vert);
        block.setParent(&parent);
        Frame([&] { block.draw(aVec2(10.f, 10.f)); });
        EXPECT_EQ(SpanY(c.left + 5, Red), c.red);
        EXPECT_EQ(SpanY(c.left + 5, Green), c.green);
        EXPECT_EQ(SpanY(c.left + 5, Blue), c.blue);
        const auto& drawn = c.green.first >= 0 ? c.green : c.red;
        EXPECT_EQ(Pixel(c.left - 1, drawn.first + 5), Black);
    }

    // Glyphs past the right edge end their line; borders narrow the box.
    aTextBlock block(u"aaaaaaaaaaaaaaaa", 100, 40);
    block.setBorders(10, 0);
    block.setParent(&parent);
    Frame([&] { block.draw(aVec2(0.f, 0.f)); });
    EXPECT_EQ(Span(5, White), std::make_pair(10, 89));
    // Whole pixels and a scale.
    block.getStyle().setForceIntXY(true);
    aVec2 half(0.5f, 0.5f);
    Frame([&] { block.draw(aVec2(0.4f, 0.f), &half); });
    EXPECT_EQ(Span(3, White), std::make_pair(5, 44));
}

TEST_F(aTextBlockTest, RotatesAboutOneCentre)
{
    aTextBlock block(u"RG", 20, 20);
    block.setParent(&parent);
    // A quarter turn counter-clockwise about the box centre (110, 110): the
    // first glyph goes below the second.
    Frame([&] { block.draw(aVec2(100.f, 100.f), nullptr, float(M_PI / 2)); });
    EXPECT_EQ(Pixel(110, 115), Red);
    EXPECT_EQ(Pixel(110, 105), Green);
    EXPECT_EQ(Span(115, Red), std::make_pair(100, 119));
    EXPECT_EQ(SpanY(110, Red), std::make_pair(110, 119));
    EXPECT_EQ(SpanY(110, Green), std::make_pair(100, 109));
    // About a given centre, the block's top-left corner.
    aVec2 corner(0.f, 0.f);
    Frame([&] { block.draw(aVec2(100.f, 100.f), nullptr, float(M_PI / 2), &corner); });
    EXPECT_EQ(SpanY(110, Red), std::make_pair(90, 99));
    EXPECT_EQ(SpanY(110, Green), std::make_pair(80, 89));
}

TEST_F(aTextBlockTest, WithoutFontNothing)
{
    aTextStyle empty;
    aTextBlock block(u"abc", 100, 40);
    block.setParent(&empty);
    EXPECT_TRUE(block.getLines().empty());
    EXPECT_FLOAT_EQ(block.getTextHeight(), 0.f);
    Frame([&] { block.draw(aVec2(0.f, 0.f)); });
    // Characters the font lacks have no width and draw nothing.
    aTextBlock missing(u"a\u2603a", 0, 0);
    missing.setParent(&parent);
    EXPECT_FLOAT_EQ(missing.getTextWidth(), 20.f);
    aTextBlock nothing(u"", 0, 0);
    EXPECT_FALSE(nothing.isDirty());
    nothing.setParent(&parent);
    EXPECT_TRUE(nothing.getLines().empty());
}
