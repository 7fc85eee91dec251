/*
 * Checks how GUI::Property reads numbers, rectangles, points and colors from text, and how
 * GUI::PropertySet finds records by name. The text stays in the record and is parsed when a getter
 * asks. A set maps names to Property members of the derived class, and BeginFillProperties starts
 * a block in which isSet marks the values given.
 */
#include "umbr/gui/testing/GuiTestSupport.h"

#include "umbr/gui/PropertySet.h"

using namespace testkit::gui;
using GUI::Property;

namespace {

Property P(const std::string& value)
{
    Property p;
    p.value = value;
    return p;
}

class Sample : public GUI::PropertySet {
public:
    Sample()
    {
        AddProperty("AreaRect", &area);
        AddProperty("Text", &text);
        // Differs from the first name in case alone, so it is refused with a log line and the
        // first record stays.
        AddProperty("areaRECT", &other);
        AddProperty("Null", nullptr);
    }
    Property area, text, other;
};

class GUIPropertySet : public GuiTest {};

} // namespace

TEST(GUIProperty, Parsers)
{
    // The prefix selects the base: 0x10 is 16 and 010 is 8. Parsing stops at the first character
    // that does not fit, and a flag is true for any nonzero number, so the word "true" gives 0 and
    // false.
    struct IntCase {
        const char* text;
        int value;
        bool flag;
    } ints[] = {{"0x10", 16, true}, {"010", 8, true},   {"  -12abc", -12, true}, {"2", 2, true},
                {"true", 0, false}, {"", 0, false},     {"0", 0, false},         {"1", 1, true}};
    for (const IntCase& c : ints) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(P(c.text).GetInt(), c.value);
        EXPECT_EQ(P(c.text).GetBool(), c.flag);
    }
    EXPECT_FLOAT_EQ(P(" 0.25x").GetFloat(), 0.25f);
    EXPECT_FLOAT_EQ(P("x").GetFloat(), 0.f);

    EXPECT_EQ(P("10 20").GetRect(), aRect(10, 20, 0, 0));
    EXPECT_EQ(P("").GetRect(), aRect(0, 0, 0, 0));
    EXPECT_EQ(P("-5 6 0x20 40").GetRect(), aRect(-5, 6, 32, 40));

    // A missing coordinate keeps the caller's value, while a missing part of a rectangle or a
    // color group becomes 0.
    float x = 7.f, y = 9.f;
    P("3.5").GetPoint(x, y);
    EXPECT_FLOAT_EQ(x, 3.5f);
    EXPECT_FLOAT_EQ(y, 9.f);
    P("1 2").GetPoint(x, y);
    EXPECT_FLOAT_EQ(y, 2.f);
    P("").GetPoint(x, y);
    EXPECT_FLOAT_EQ(x, 1.f);

    aColor c = P("ff102030").GetColor();
    EXPECT_EQ(c.value, 0xFF102030u);
    EXPECT_EQ(c.A(), 0xFF);
    EXPECT_EQ(c.R(), 0x10);
    EXPECT_EQ(c.B(), 0x30);
    EXPECT_EQ(P("zz").GetColor().value, 0u);

    uint32_t four[4] = {9, 9, 9, 9};
    P("ff000001 2").GetColor4(four);
    EXPECT_EQ(four[0], 0xFF000001u);
    EXPECT_EQ(four[1], 2u);
    EXPECT_EQ(four[2], 0u);
    EXPECT_EQ(four[3], 0u);
}

TEST_F(GUIPropertySet, NamesWithoutCaseAndFillBlocks)
{
    Sample s;
    s.BeginFillProperties();
    s.Set("AREARECT", "1 2 3 4");
    s.Set("arearect", "5 6 7 8"); // a later line replaces the earlier value
    s.EndFillProperties();
    EXPECT_TRUE(s.area.isSet);
    EXPECT_EQ(s.area.value, "5 6 7 8");
    EXPECT_EQ(s.Get("AreaRect"), "5 6 7 8");
    EXPECT_FALSE(s.text.isSet);

    s.BeginFillProperties(); // an empty block: nothing is set, the values stay
    EXPECT_FALSE(s.area.isSet);
    EXPECT_FALSE(s.text.isSet);
    EXPECT_EQ(s.area.value, "5 6 7 8");

    s.Set("Missing", "x");
    EXPECT_EQ(s.Get("Missing"), "");
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"PropertySet::AddProperty - property 'areaRECT' already exists",
                                                   "PropertySet::Set - property 'Missing' not found",
                                                   "PropertySet::Get - property 'Missing' not found"}));
    EXPECT_FALSE(s.other.isSet); // the first record was kept
}
