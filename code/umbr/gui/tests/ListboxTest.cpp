/*
 * Drives a GUI::Listbox through its public calls and synthetic mouse presses, then checks
 * selection, sorting, row geometry, scrolling and drawing. The fixture owns the entries and the
 * list gets raw pointers to them, so an entry has to outlive its place in the list. Fill sets the
 * area and adds rows, Click turns a row index into a press at a pixel, and Selected and Order read
 * the result back as plain values to compare.
 */
#include "umbr/gui/Listbox.h"

#include "InputWidgetTestSupport.h"
#include "umbr/gui/ListboxItem.h"
#include "umbr/gui/MainMenu.h"
#include "umbr/gui/MenuBase.h"
#include "umbr/gui/MenuItem.h"
#include "umbr/gui/PopupMenu.h"
#include "umbr/gui/Scrollbar.h"

#include <gtest/gtest.h>

using namespace inputtest;

namespace {

// Records what the list does to it, so that drawing and updating can be checked without real
// graphics. The key doubles as sort value and width: keys 0 to 4 are 50 to 54 wide, which makes 54
// the content width.
struct Entry : GUI::ListboxItem {
    int key;
    float height;
    int draws = 0;
    float updated = 0.f;
    aRect drawn;
    Entry(int k, float h = 20.f) : key(k), height(h) {}
    std::pair<float, float> GetSize() const override { return {50.f + float(key), height}; }
    void Draw(const aRect& rect) override
    {
        ++draws;
        drawn = rect;
    }
    void Update(float dt) override { updated += dt; }
    bool IsGreaterThan(const ListboxItem& o) const override { return key > static_cast<const Entry&>(o).key; }
    bool IsLessThan(const ListboxItem& o) const override { return key < static_cast<const Entry&>(o).key; }
};

class ListboxTest : public ::testing::Test {
protected:
    // Declared before the list so that it is destroyed after it, while the list still holds
    // pointers to the entries. Each entry has its own allocation because the vector may grow
    // during Fill, and the addresses given to AddItem must stay valid.
    std::vector<std::unique_ptr<Entry>> entries;
    std::unique_ptr<GUI::Listbox> list = std::make_unique<GUI::Listbox>("list");

    // Resets the area to 100 by 50 at 0, 0, so a test that wants another size or position has to
    // set it after this call.
    void Fill(std::initializer_list<int> keys, float height = 20.f)
    {
        list->SetArea(aRect(0, 0, 100, 50));
        for (int k : keys) {
            entries.push_back(std::make_unique<Entry>(k, height));
            list->AddItem(entries.back().get());
        }
    }
    // A left press on row `index` of a list of 20-pixel rows.
    void Click(int index, int32_t modifiers = 0)
    {
        // The middle of the row's visible part.
        const int top = index * 20 - int(list->GetOffsetY());
        // Row 2 unscrolled has top 40, is cut at the list height 50 and gets y 45; row 0 at offset
        // 10 has top -10 and gets y 5. The row must be at least partly in view, or y falls outside
        // it.
        const int y = (std::max(top, 0) + std::min(top + 20, list->GetHeight())) / 2;
        auto args = Mouse(list.get(), 5, y, 0, 0, GUI::MouseEventArgs::Left, modifiers);
        list->OnMouseDown(args);
    }
    std::string Selected() const
    {
        std::string s;
        for (size_t i = 0; i < list->GetItemCount(); ++i)
            s += list->GetItem(i)->IsSelected() ? '1' : '0';
        return s;
    }
    std::vector<int> Order() const
    {
        std::vector<int> keys;
        for (size_t i = 0; i < list->GetItemCount(); ++i)
            keys.push_back(static_cast<Entry*>(list->GetItem(i))->key);
        return keys;
    }
};

} // namespace

TEST_F(ListboxTest, SelectionWithCtrlAndShift)
{
    // The anchor is the fixed end of a Shift range: after a plain press on 4, Shift on 1 selects 1
    // to 4, and Shift on 2 replaces that with 2 to 4. Ctrl turns rows on and off, but in the fifth
    // case the last press hits the one row still selected, which stays on and leaves the anchor at
    // -1.
    struct Row {
        bool multiselect;
        std::vector<std::pair<int, int32_t>> clicks; // row, modifiers
        std::string selected;
        int anchor;
    } rows[] = {
        {false, {{1, 0}}, "010000", 1},
        {false, {{1, 0}, {3, 0}}, "000100", 3},
        {false, {{1, 0}, {3, Ctrl}}, "000100", 3},       // Ctrl means nothing without multiselect
        {true, {{1, 0}, {3, Ctrl}, {4, Ctrl}}, "010110", 4},
        {true, {{1, Ctrl}, {3, Ctrl}, {4, Ctrl}, {1, Ctrl}, {3, Ctrl}, {4, Ctrl}}, "000010", -1},
        {true, {{2, Shift}}, "001000", 2},                // no anchor: the row becomes it
        {true, {{2, Shift}, {5, Shift}}, "001111", 2},
        {true, {{4, 0}, {1, Shift}}, "011110", 4},
        {true, {{4, 0}, {1, Shift}, {2, Shift}}, "001110", 4},
        {true, {{0, Ctrl}, {2, Ctrl}, {2, 0}}, "001000", 2}, // a plain press keeps only that row
        {true, {{2, 0}, {2, 0}}, "001000", 2},
        {true, {{1, 0}, {3, Ctrl | Shift}}, "010100", 3},  // Ctrl wins over Shift
    };
    for (const Row& r : rows) {
        // The old list goes before its entries are freed; the other order would leave it with
        // dangling pointers.
        list = std::make_unique<GUI::Listbox>("list");
        entries.clear();
        Fill({0, 1, 2, 3, 4, 5});
        list->SetArea(aRect(0, 0, 100, 200));
        list->SetMultiselect(r.multiselect);
        for (auto [row, mods] : r.clicks)
            Click(row, mods);
        EXPECT_EQ(Selected(), r.selected) << r.selected;
        EXPECT_EQ(list->GetAnchor(), r.anchor) << r.selected;
    }
}

TEST_F(ListboxTest, SelectionEvents)
{
    Fill({0, 1, 2, 3});
    list->SetArea(aRect(0, 0, 100, 200));
    list->SetMultiselect(true);
    auto changed = Count(*list, "SelectionChanged");
    Click(1);
    EXPECT_EQ(changed->count, 1);
    Click(1); // the only selected row: nothing
    EXPECT_EQ(changed->count, 1);
    Click(3, Shift);
    Click(3, Shift); // raised once per Shift press, changed or not
    EXPECT_EQ(changed->count, 3);
    list->ClearSelection(false);
    EXPECT_EQ(changed->count, 3);
    list->SetItemSelected(0, true);
    list->SetItemSelected(0, true);
    EXPECT_EQ(changed->count, 4);
    list->ClearSelection(true);
    list->ClearSelection(true); // nothing left to clear
    EXPECT_EQ(changed->count, 5);
    EXPECT_EQ(list->GetSelectedCount(), 0u);

    auto mode = Count(*list, "MultiselectModeChanged");
    list->SetItemSelected(2, true);
    // Multiselect is already on, so this call raises no event and the switch to off is the single
    // change counted.
    list->SetMultiselect(true);
    list->SetMultiselect(false); // keeps the selection
    EXPECT_EQ(mode->count, 1);
    EXPECT_TRUE(list->IsItemSelected(2));
}

TEST_F(ListboxTest, OutOfRangeIndicesAreLogged)
{
    testkit::LogFolder folder;
    const testkit::LogCapture& log = folder.log;
    Fill({0});
    EXPECT_FALSE(list->IsItemSelected(7));
    list->SetItemSelected(9, true);
    EXPECT_TRUE(log.HasLine("Listbox::IsItemSelected - item index 7 is out of range"));
    EXPECT_TRUE(log.HasLine("Listbox::SetItemSelected - item index 9 is out of range"));
}

TEST_F(ListboxTest, Sorting)
{
    Fill({3, 1, 4, 0, 2});
    EXPECT_EQ(Order(), (std::vector<int>{3, 1, 4, 0, 2})); // unsorted at first
    auto changed = Count(*list, "SortingModeChanged");
    struct Case {
        std::string word;
        int32_t mode;
        std::vector<int> order;
    } cases[] = {
        {"Descend", 1, {4, 3, 2, 1, 0}},
        {"ascend", 0, {0, 1, 2, 3, 4}},
        {"ASCEND", 0, {0, 1, 2, 3, 4}},
        {"random", 2, {0, 1, 2, 3, 4}}, // order left as it is
    };
    int events = 0;
    for (const Case& c : cases) {
        // The mode before each block tells whether an event is due: ASCEND after ascend stays at
        // mode 0 and adds none, which also shows that the word is matched without regard to case.
        const int32_t before = list->GetSortingMode();
        list->BeginFillProperties();
        list->Set("Sorting", c.word);
        list->EndFillProperties();
        EXPECT_EQ(list->GetSortingMode(), c.mode) << c.word;
        EXPECT_EQ(Order(), c.order) << c.word;
        events += before != c.mode;
        EXPECT_EQ(changed->count, events) << c.word;
    }
    // A sorted list takes new entries in order.
    list->SetSortingMode(GUI::Listbox::Descending);
    entries.push_back(std::make_unique<Entry>(9));
    list->AddItem(entries.back().get());
    EXPECT_EQ(Order(), (std::vector<int>{9, 4, 3, 2, 1, 0}));
}

TEST_F(ListboxTest, BoundsAndRows)
{
    list->BeginFillProperties();
    list->Set("Bounds", "10 0 2 2");
    list->Set("SelectionColor", "0x80FF0000");
    list->Set("Multiselect", "1");
    list->EndFillProperties();
    EXPECT_EQ(list->GetLeftMargin(), 16);
    EXPECT_EQ(list->GetRightMargin(), 0);
    EXPECT_EQ(list->GetTopMargin(), 2);
    EXPECT_EQ(list->GetBottomMargin(), 2);
    EXPECT_EQ(list->GetSelectionColor().ToARGB(), 0x80FF0000u);
    EXPECT_TRUE(list->IsMultiselect());
    Fill({0, 1, 2}, 16.7f);
    EXPECT_EQ(list->RowHeight(0), 20); // 16 whole pixels and 4 of margins
    EXPECT_FLOAT_EQ(list->GetContentHeight(), 60.f);

    struct Hit {
        // Right and bottom edges are outside: x 99 hits and 100 misses. At y 49 row 2 is hit,
        // while y 50 misses although that row runs from 40 to 60, because the list is 50 high.
        int32_t x, y, item;
    } hits[] = {{0, 0, 0}, {99, 19, 0}, {5, 20, 1}, {5, 49, 2}, {-1, 5, -1}, {100, 5, -1}, {5, 50, -1}, {5, -3, -1}};
    for (const Hit& h : hits)
        EXPECT_EQ(list->ItemAt(h.x, h.y), h.item) << h.x << "," << h.y;
    list->SetArea(aRect(0, 0, 100, 80));
    EXPECT_EQ(list->ItemAt(5, 65), -1); // past the last row
}

TEST_F(ListboxTest, EmptyListSelectsNothingAndStillTakesTheFocus)
{
    GUI::Server server(nullptr, nullptr);
    GUI::Widget* root = server.GetRoot();
    auto* box = static_cast<GUI::Listbox*>(root->AddChild(std::make_unique<GUI::Listbox>("empty")));
    box->SetArea(aRect(0, 0, 100, 50));
    auto changed = Count(*box, "SelectionChanged");
    auto args = Mouse(box, 5, 5);
    box->OnMouseDown(args);
    EXPECT_EQ(changed->count, 0);
    EXPECT_EQ(server.GetFocused(), box);
    EXPECT_TRUE(box->IsFocused());
    box->DrawSelf(); // draws nothing
}

TEST_F(ListboxTest, ScrollPositionIsClampedToTheContent)
{
    list->SetArea(aRect(0, 0, 100, 50));
    auto moved = Count(*list, "PositionChanged");
    list->SetScrollPosition(0.f, 50.f); // no content
    EXPECT_FLOAT_EQ(list->GetOffsetY(), 0.f);
    EXPECT_EQ(moved->count, 0);

    Fill({0, 1, 2, 3, 4}); // 100 high in a 50-pixel list
    // The largest offset is content minus list size: 100 - 50 = 50 vertically, so 75 is cut to 50.
    list->SetScrollPosition(10.f, 75.f);
    EXPECT_FLOAT_EQ(list->GetOffsetX(), 0.f); // content 54 wide: nothing to scroll
    EXPECT_FLOAT_EQ(list->GetOffsetY(), 50.f);
    EXPECT_EQ(moved->count, 1);
    // At offset 50 the top edge cuts row 2, which starts at 40, so its place in the list is 40 -
    // 50 = -10. A point at y 5 is at 55 in the content, still row 2, and y 15 is at 65, in row 3.
    EXPECT_EQ(list->GetFirstVisible(), 2u);
    EXPECT_EQ(list->GetFirstVisibleOffset(), -10);
    EXPECT_EQ(list->ItemAt(5, 5), 2);
    EXPECT_EQ(list->ItemAt(5, 15), 3);
}

TEST_F(ListboxTest, PressedRowsScrollIntoView)
{
    Fill({0, 1, 2, 3, 4});
    Click(2); // rows 40..60 in a 50-pixel list
    // The row's bottom at 60 has to meet the list's bottom at 50, so the list scrolls by the
    // missing 10 and no further.
    EXPECT_FLOAT_EQ(list->GetOffsetY(), 10.f);
    EXPECT_EQ(list->GetFirstVisible(), 0u);
    EXPECT_EQ(list->GetFirstVisibleOffset(), -10);
    Click(0); // the cut first row comes to the top
    EXPECT_FLOAT_EQ(list->GetOffsetY(), 0.f);
    EXPECT_EQ(list->GetFirstVisibleOffset(), 0);
    Click(1); // fully shown: nothing moves
    EXPECT_FLOAT_EQ(list->GetOffsetY(), 0.f);
}

TEST_F(ListboxTest, ScrollBarsFollowTheContentAndMoveTheRows)
{
    list->SetArea(aRect(0, 0, 100, 50));
    auto* bar = static_cast<GUI::Scrollbar*>(list->AddChild(std::make_unique<GUI::Scrollbar>("list_auto_vscroll")));
    bar->SetVertical(true);
    bar->SetArea(aRect(100, 0, 10, 50));
    bar->Initialize();
    // The bar has to be a child by now: after this call it has the list's height as its page size.
    // It stands at x 100, just outside the 100-wide list, so it must not be clipped to its parent.
    list->Initialize();
    EXPECT_FLOAT_EQ(bar->GetPageSize(), 50.f);
    EXPECT_FALSE(bar->IsClipByParent());
    auto contents = Count(*list, "ListContentsChanged");
    Fill({0, 1, 2, 3, 4});
    EXPECT_EQ(contents->count, 5);
    EXPECT_FLOAT_EQ(bar->GetDocumentSize(), 100.f);

    bar->SetPosition(30.f);
    EXPECT_FLOAT_EQ(list->GetOffsetY(), 30.f);
    EXPECT_EQ(list->GetFirstVisible(), 1u);
    EXPECT_EQ(list->GetFirstVisibleOffset(), -10);

    // Moving by code sets the bar without coming back through it.
    auto moved = Count(*list, "PositionChanged");
    list->SetScrollPosition(0.f, 40.f);
    EXPECT_FLOAT_EQ(bar->GetPosition(), 40.f);
    EXPECT_EQ(moved->count, 1);

    list->SetSize(100, 80);
    EXPECT_FLOAT_EQ(bar->GetPageSize(), 80.f);

    list->RemoveItem(entries[4].get());
    EXPECT_EQ(list->GetItemCount(), 4u);
    EXPECT_FLOAT_EQ(bar->GetDocumentSize(), 80.f);
}

TEST_F(ListboxTest, DrawsVisibleRowsInsideTheMarginsAndUpdatesEntries)
{
    list->SetMargins(3, 2, 1, 1);
    Fill({0, 1, 2, 3, 4}, 18.f); // rows of 20
    list->SetPosition(10, 5);
    list->SetScrollPosition(0.f, 30.f);
    list->DrawSelf();
    std::vector<int> draws;
    for (auto& e : entries)
        draws.push_back(e->draws);
    // The view covers content 30 to 80: row 1 ends at 40 and is cut, row 4 starts at 80 and is
    // just outside.
    EXPECT_EQ(draws, (std::vector<int>{0, 1, 1, 1, 0}));
    // Left is 10 + 3 and the width 100 - 3 - 2 = 95. Row 1 starts at 20 - 30 = -10 from the list's
    // top at 5, and the top margin adds 1, so it is drawn from -4.
    EXPECT_EQ(entries[1]->drawn, aRect(13, 5 - 10 + 1, 95, 18));
    EXPECT_EQ(entries[2]->drawn, aRect(13, 5 + 10 + 1, 95, 18));

    list->Update(0.25f);
    for (auto& e : entries)
        EXPECT_FLOAT_EQ(e->updated, 0.25f);
}

TEST(Menus, TypeNames)
{
    GUI::MenuBase base("b");
    GUI::MainMenu main("m");
    GUI::PopupMenu popup("p");
    GUI::MenuItem item("i");
    struct Case {
        GUI::Widget* w;
        const char* type;
        // A type accepts its own name and that of its menu base, but MenuBase refuses Widget even
        // though it is used here through a Widget pointer.
        std::vector<std::string> accepts, refuses;
    } cases[] = {
        {&base, "MenuBase", {"MenuBase"}, {"MainMenu", "Widget"}},
        {&main, "MainMenu", {"MainMenu", "MenuBase"}, {"PopupMenu", "MenuItem"}},
        {&popup, "PopupMenu", {"PopupMenu", "MenuBase"}, {"MainMenu"}},
        {&item, "MenuItem", {"MenuItem"}, {"MenuBase"}},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(c.w->GetTypeName(), c.type);
        for (const std::string& t : c.accepts)
            EXPECT_TRUE(c.w->IsType(t)) << c.type << " " << t;
        for (const std::string& t : c.refuses)
            EXPECT_FALSE(c.w->IsType(t)) << c.type << " " << t;
    }
    GUI::Listbox list("l");
    EXPECT_STREQ(list.GetTypeName(), "Listbox");
    EXPECT_TRUE(list.IsType("ScrollContainer"));
    EXPECT_TRUE(list.CanFocus());
}
