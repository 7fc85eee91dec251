// Selections of the edit box, the memo and the list box drawn on the headless
// device and read back.
#include "umbr/gui/Editbox.h"
#include "umbr/gui/Listbox.h"
#include "umbr/gui/ListboxItem.h"
#include "umbr/gui/Memo.h"

#include "InputWidgetTestSupport.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/kernel/aApplication.h"

#include <gtest/gtest.h>

using namespace inputtest;

namespace {

constexpr uint32_t Blue = 0xFF0000FF;
constexpr uint32_t Black = 0xFF000000;

class InputDrawTest : public ::testing::Test {
protected:
    // Declared before log, which refers into it.
    testkit::LogFolder folder;
    const testkit::LogCapture& log = folder.log;
    std::unique_ptr<aGraphServer> graph;
    std::unique_ptr<aApplication> app;
    std::unique_ptr<aFont> font = MakeFont(10);

    void SetUp() override
    {
        // The graphics server first: it then opens no window.
        graph = std::make_unique<aGraphServer>(320, 240, false, false, true, "test", 0, false, true);
        app = std::make_unique<aApplication>();
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the application goes while the graphics server still exists.
        app.reset();
        graph.reset();
    }
    template <class F>
    void Frame(F&& draw)
    {
        // A failed assertion leaves only this function, so the test goes on to its pixel checks
        // without a new drawing.
        ASSERT_TRUE(graph->beginScene());
        draw();
        graph->endScene();
    }
    uint32_t Pixel(int x, int y) const { return graph->getDevice()->BackBuffer()->TexelAt(x, y); }
    // The first and last column of row y in the colour.
    std::pair<int, int> Span(int y, uint32_t colour) const
    {
        // Stays at -1, -1 when the colour is absent. Only the two ends are reported, so a gap
        // between them goes unnoticed.
        int first = -1, last = -1;
        for (int x = 0; x < 320; ++x)
            if (Pixel(x, y) == colour) {
                if (first < 0)
                    first = x;
                last = x;
            }
        return {first, last};
    }
    std::pair<int, int> SpanY(int x, uint32_t colour) const
    {
        int first = -1, last = -1;
        for (int y = 0; y < 240; ++y)
            if (Pixel(x, y) == colour) {
                if (first < 0)
                    first = y;
                last = y;
            }
        return {first, last};
    }
    // Calls the focus handler directly, with no GUI server involved.
    static void Focus(GUI::Widget& w)
    {
        GUI::WidgetEventArgs args(&w);
        w.OnFocusGain(args);
    }
};

using Range = std::pair<int, int>;

// Draws nothing itself, so the pixels in a row's place come from the list box. Its height of 10
// enters the row positions checked below.
struct Row : GUI::ListboxItem {
    std::pair<float, float> GetSize() const override { return {40.f, 10.f}; }
    void Draw(const aRect&) override {}
    void Update(float) override {}
    bool IsGreaterThan(const ListboxItem&) const override { return false; }
    bool IsLessThan(const ListboxItem&) const override { return false; }
};

} // namespace

TEST_F(InputDrawTest, EditboxSelectionUnderTheSelectedCharacters)
{
    GUI::Editbox box("e");
    box.SetArea(aRect(10, 10, 100, 20));
    box.SetFont(font.get());
    box.SetText(u"abcd");
    box.SetAllowCopyPaste(true);
    box.SetSelectionColor(Blue);
    Focus(box);
    box.SetSelection(1, 3);
    Frame([&] { box.Render(); });
    // The selection's end is exclusive, so 1 to 3 covers "bc". With 10 pixels a character and the
    // box at 10, that is 10 + 10 = 20 up to 10 + 30 - 1 = 39.
    EXPECT_EQ(Span(15, Blue), Range(20, 39));
    EXPECT_EQ(SpanY(25, Blue), Range(10, 29));

    // Not focused: no selection is drawn.
    GUI::WidgetEventArgs args(&box);
    box.OnFocusLost(args);
    Frame([&] { box.Render(); });
    EXPECT_EQ(Pixel(25, 15), Black);
}

TEST_F(InputDrawTest, EditboxClipsToItsRectangleAndFollowsItsScroll)
{
    GUI::Editbox box("e");
    box.SetArea(aRect(10, 10, 30, 20));
    box.SetFont(font.get());
    box.SetText(u"abcdef");
    box.SetAllowCopyPaste(true);
    box.SetSelectionColor(Blue);
    Focus(box); // selects everything, 60 pixels
    Frame([&] { box.Render(); });
    // The box is 30 wide from 10, so the 60 pixels are cut after column 39.
    EXPECT_EQ(Span(15, Blue), Range(10, 39));
    box.SetScroll(-20.f);
    box.SetSelection(2, 3); // "c" now starts at the box's left edge
    Frame([&] { box.Render(); });
    // "c" starts 20 pixels into the text; 10 + 20 - 20 puts it at 10, and one character reaches
    // 19.
    EXPECT_EQ(Span(15, Blue), Range(10, 19));
}

TEST_F(InputDrawTest, MemoSelectionPerLine)
{
    GUI::Memo memo("m");
    memo.SetArea(aRect(10, 10, 100, 60));
    memo.SetFont(font.get());
    memo.SetText(u"ab\ncd");
    memo.SetAllowCopyPaste(true);
    memo.SetSelectionColor(Blue);
    memo.Update(0.f);
    Focus(memo);
    // Indices run through the whole text: a 0, b 1, line feed 2, c 3, d 4, with the end exclusive.
    memo.SetSelection(1, 4); // "b", its line feed and "c"
    Frame([&] { memo.Render(); });
    EXPECT_EQ(Span(15, Blue), Range(20, 29)); // the line feed has no width
    EXPECT_EQ(Span(35, Blue), Range(10, 19));
    // Column 15 crosses "a", which is not selected, and "c", so only the second line's 20 pixels
    // show.
    EXPECT_EQ(SpanY(15, Blue), Range(30, 49));
}

TEST_F(InputDrawTest, ListboxSelectedRowsInTheSelectionColour)
{
    GUI::Listbox list("l");
    list.SetArea(aRect(20, 20, 80, 40));
    list.SetAlpha(0.25f); // the selection colour takes no alpha from the widget
    list.SetSelectionColor(Blue);
    // The last two margins add 1 above and 1 below each row, which makes 10 into 12.
    list.SetMargins(0, 0, 1, 1);
    Row rows[5];
    for (Row& r : rows)
        list.AddItem(&r);
    list.SetItemSelected(1, true);
    list.SetItemSelected(3, true); // rows of 12: row 3 is cut by the widget's bottom
    Frame([&] { list.Render(); });
    // Row 1 starts at 20 + 12 = 32, so y 35 lies in it. The colour fills the widget's full width
    // of 80, not just the item's 40.
    EXPECT_EQ(Span(35, Blue), Range(20, 99));
    // Pairs of pixels on both sides of each edge: row 1 covers 32 to 43, and row 3 starts at 20 +
    // 36 = 56 and would reach 67, but the widget ends at 59.
    const std::pair<int, uint32_t> column[] = {{31, Black}, {32, Blue}, {43, Blue}, {44, Black},
                                               {55, Black}, {56, Blue}, {59, Blue}, {60, Black}};
    for (auto [y, colour] : column)
        EXPECT_EQ(Pixel(50, y), colour) << y;
}
