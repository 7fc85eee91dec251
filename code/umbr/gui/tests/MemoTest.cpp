/*
 * Types, presses keys and moves scroll bars on a GUI::Memo, then compares its text, lines, caret,
 * selection and undo history with worked-out values. Setting text leaves the layout dirty until
 * RebuildLayout or Update runs, so lines and heights are read after one of these. The font has
 * fixed advances, which turns wrapping and scrolling into plain arithmetic. Edits become history
 * events that Undo and Redo flip; GUI::History is also checked alone with a stub event. Bars must
 * be added before the memo is initialized.
 */
#include "umbr/gui/Memo.h"

#include "InputWidgetTestSupport.h"
#include "platform/window/Clipboard.h"
#include "umbr/gui/History.h"
#include "umbr/gui/HistoryInsertTextEvent.h"
#include "umbr/gui/Scrollbar.h"

#include <gtest/gtest.h>

using namespace inputtest;
namespace cb = plat::clipboard;

namespace {

// The fixture owns the font and a memo just borrows it. Memos are locals of the tests, so they are
// gone before the font is.
class MemoTest : public ::testing::Test {
protected:
    // Advance 10, 'W' 100 wide, line height 20.
    std::unique_ptr<aFont> font = MakeFont(10, {{u'W', 100}});

    void SetUp() override { cb::test::UseMemory(true); }
    void TearDown() override { cb::test::UseMemory(false); }

    // Returns a memo that is already laid out; the font has to be set before RebuildLayout, since
    // without one no lines are made. The default size holds 20 ordinary glyphs across and five
    // lines down.
    std::unique_ptr<GUI::Memo> MakeMemo(const std::u16string& text, int width = 200, int height = 100)
    {
        auto memo = std::make_unique<GUI::Memo>("memo");
        memo->SetArea(aRect(0, 0, width, height));
        memo->SetFont(font.get());
        memo->SetText(text);
        memo->RebuildLayout();
        return memo;
    }

    static std::vector<std::u16string> Texts(const GUI::Memo& memo)
    {
        std::vector<std::u16string> out;
        for (const GUI::Memo::Line& line : memo.GetLines())
            out.push_back(line.text);
        return out;
    }

    // Caret and selection are set separately, so both are moved here. The empty selection at the
    // caret is where a following Shift press starts to extend from.
    static void PutCaret(GUI::Memo& memo, uint32_t caret)
    {
        memo.SetCaret(caret);
        memo.SetSelection(caret, caret);
    }
};

using Lines = std::vector<std::u16string>;

} // namespace

TEST_F(MemoTest, WrapWalks)
{
    // Width 85 holds eight glyphs of 10. "one two " fills 80 and the next letter would need 90, so
    // the line breaks after the last space. A word too long for a line is cut where it is full: at
    // width 45, after four glyphs. Even at width 0 a line takes one character, so the walk moves
    // on.
    struct Case {
        std::u16string text;
        int width;
        bool wrap;
        Lines lines;
    } cases[] = {
        {u"one two three", 85, true, {u"one two ", u"three"}},
        {u"one two three", 85, false, {u"one two three"}},
        {u"abcdefghij", 45, true, {u"abcd", u"efgh", u"ij"}},
        {u"one twothree", 85, true, {u"one ", u"twothree"}},
        {u"one twothreefour", 85, true, {u"one ", u"twothree", u"four"}},
        {u"ab\ncd", 200, true, {u"ab\n", u"cd"}},
        {u"ab\n", 200, true, {u"ab\n", u""}},
        {u"\n\n", 200, true, {u"\n", u"\n", u""}},
        {u"", 200, true, {}},
        // A glyph at least as wide as the memo stands alone on its own line.
        {u"W", 50, true, {u"W"}},
        {u"aWb", 50, true, {u"a", u"W", u"b"}},
        {u"WW", 50, true, {u"W", u"W"}},
        {u"a W b", 50, true, {u"a ", u"W", u" b"}},
        {u"W\nW", 50, true, {u"W\n", u"W"}},
        {u"abc", 0, true, {u"a", u"b", u"c"}},
    };
    for (const Case& c : cases) {
        auto memo = MakeMemo(c.text, c.width);
        memo->SetWordWrap(c.wrap);
        // MakeMemo laid the text out with word wrap at its default, so the new setting needs
        // another pass.
        memo->RebuildLayout();
        EXPECT_EQ(Texts(*memo), c.lines) << a_toNarrow(c.text) << " width " << c.width;
        EXPECT_EQ(memo->GetText(), c.text);
        // Lines cover the text without gaps; a final line feed adds one line past the end.
        uint32_t at = 0;
        for (const GUI::Memo::Line& line : memo->GetLines()) {
            EXPECT_EQ(line.start, at) << a_toNarrow(c.text);
            at = line.end;
        }
        // For "ab\n" the last line is empty and runs from 3 to 4, one past the three characters,
        // which gives the caret after the line feed a line to stand on. Empty text has no lines,
        // so the end stays at 0.
        const bool extra = !c.text.empty() && c.text.back() == u'\n';
        EXPECT_EQ(at, c.text.size() + (extra ? 1 : 0)) << a_toNarrow(c.text);
    }
}

TEST_F(MemoTest, TypingWrapsTheThirdWordAndKeepsTheSpace)
{
    auto memo = MakeMemo(u"", 85);
    Type(*memo, "one two three");
    memo->RebuildLayout();
    ASSERT_EQ(Texts(*memo), (Lines{u"one two ", u"three"}));
    EXPECT_EQ(memo->GetLines()[0].end, 8u);
    EXPECT_EQ(memo->GetLines()[1].start, 8u);
    EXPECT_FLOAT_EQ(memo->GetWidestLine(), 80.f);
}

TEST_F(MemoTest, DocumentHeightAndGlyphlessCharacters)
{
    auto memo = MakeMemo(u"a\nb\nc");
    EXPECT_FLOAT_EQ(memo->GetDocumentHeight(), 80.f); // three lines: four line heights
    // The spacing counts for the extra line too: (3 + 1) * (20 + 5) = 100.
    memo->SetLineSpacing(5.f);
    memo->RebuildLayout();
    EXPECT_FLOAT_EQ(memo->GetDocumentHeight(), 100.f);
    memo->SetText(u"");
    memo->RebuildLayout();
    EXPECT_FLOAT_EQ(memo->GetDocumentHeight(), 0.f);

    // A character the font has no glyph for disappears at the next layout.
    auto layouts = Count(*memo, "RebuildLayout");
    memo->SetText(u"a\u00A7b\n\u00A7");
    EXPECT_TRUE(memo->IsLayoutDirty());
    // Update does the pending layout. The text shrinks during it, yet one event is raised and the
    // layout is clean afterwards, so dropping characters does not ask for a second pass.
    memo->Update(0.f);
    EXPECT_EQ(memo->GetText(), u"ab\n");
    EXPECT_FALSE(memo->IsLayoutDirty());
    EXPECT_EQ(layouts->count, 1);
}

TEST_F(MemoTest, LineOfChar)
{
    auto memo = MakeMemo(u"ab\ncd\n");
    // Lines: "ab\n" 0..3, "cd\n" 3..6, "" 6..7.
    const int32_t expected[] = {0, 0, 0, 1, 1, 1, 2, 2, -1};
    for (uint32_t i = 0; i < 9; ++i)
        EXPECT_EQ(memo->LineOfChar(i), expected[i]) << i;
    auto plain = MakeMemo(u"abc");
    EXPECT_EQ(plain->LineOfChar(3), 0); // the end of the text is on the last line
    EXPECT_EQ(plain->LineOfChar(4), -1);
    auto empty = MakeMemo(u"");
    EXPECT_EQ(empty->LineOfChar(0), -1);
}

TEST_F(MemoTest, CaretMovesBetweenLines)
{
    // Lines: "abcdef\n" 0..7, "gh\n" 7..10, "ijklmn\n" 10..17, "op" 17..19.
    const std::u16string text = u"abcdef\ngh\nijklmn\nop";
    struct Row {
        uint32_t caret;
        int32_t key, mods;
        uint32_t expCaret, expStart, expEnd;
    } rows[] = {
        {4, K_Down, 0, 9, 9, 9},        // column 4 is past "gh": before its line feed
        {8, K_Down, 0, 11, 11, 11},     // column 1 kept
        {15, K_Down, 0, 19, 19, 19},    // last line: at most the end of the text
        {18, K_Up, 0, 11, 11, 11},
        {2, K_Up, 0, 2, 2, 2},          // first line: nothing moves
        {18, K_Down, 0, 18, 18, 18},
        {12, K_Home, 0, 10, 10, 10},
        {12, K_End, 0, 16, 16, 16},
        {18, K_End, 0, 19, 19, 19},
        {12, K_Home, Ctrl, 0, 0, 0},
        {2, K_End, Ctrl, 19, 19, 19},
        {12, K_Down, Shift, 19, 12, 19},
        {12, K_Up, Shift, 9, 9, 12},
        {12, K_End, Shift, 16, 12, 16},
        {12, K_Home, Shift, 10, 10, 12},
        {3, K_PageDown, 0, 19, 19, 19}, // 100 / 20: five lines down, clamped to the last
        {18, K_PageUp, 0, 1, 1, 1},
    };
    for (const Row& r : rows) {
        auto memo = MakeMemo(text);
        PutCaret(*memo, r.caret);
        Press(*memo, r.key, r.mods);
        SCOPED_TRACE(testing::Message() << "caret " << r.caret << " key " << r.key << " mods " << r.mods);
        EXPECT_EQ(memo->GetCaret(), r.expCaret);
        EXPECT_EQ(memo->GetSelectionStart(), r.expStart);
        EXPECT_EQ(memo->GetSelectionEnd(), r.expEnd);
    }
}

TEST_F(MemoTest, AnExtendedSelectionKeepsItsAnchor)
{
    auto memo = MakeMemo(u"abcdef\ngh\nijklmn\nop");
    PutCaret(*memo, 12);
    Press(*memo, K_Down, Shift);
    Press(*memo, K_Up, Shift); // back: the selection shrinks to the anchor
    EXPECT_EQ(memo->GetCaret(), 12u);
    EXPECT_EQ(memo->GetSelectionStart(), 12u);
    EXPECT_EQ(memo->GetSelectionEnd(), 12u);
    // Two lines up from 12 the caret passes 9 and lands on 2. It is now before the anchor, so the
    // anchor becomes the selection's end: 2 to 12.
    Press(*memo, K_Up, Shift);
    Press(*memo, K_Up, Shift);
    EXPECT_EQ(memo->GetCaret(), 2u);
    EXPECT_EQ(memo->GetSelectionStart(), 2u);
    EXPECT_EQ(memo->GetSelectionEnd(), 12u);
}

TEST_F(MemoTest, EnterTypesALineFeedAndTheCaretStartsTheNextLine)
{
    auto memo = MakeMemo(u"");
    Type(*memo, "ab");
    Press(*memo, K_Enter);
    memo->RebuildLayout();
    EXPECT_EQ(memo->GetText(), u"ab\n");
    EXPECT_EQ(memo->GetCaret(), 3u);
    EXPECT_EQ(memo->LineOfChar(3), 1);
    Type(*memo, "c");
    EXPECT_EQ(memo->GetText(), u"ab\nc");
}

TEST_F(MemoTest, UndoAndRedoWithTheLimit)
{
    auto memo = MakeMemo(u"");
    memo->BeginFillProperties();
    memo->Set("HistorySize", "2");
    memo->EndFillProperties();
    ASSERT_NE(memo->GetHistory(), nullptr);
    EXPECT_EQ(memo->GetHistory()->GetLimit(), 2);

    // Three letters make three events, and the limit of 2 drops the oldest, the one for "a". Undo
    // therefore goes from "abc" to "ab" to "a", and the third press changes nothing.
    Type(*memo, "abc");
    Press(*memo, K_Z, Ctrl);
    Press(*memo, K_Z, Ctrl);
    Press(*memo, K_Z, Ctrl); // only two steps are kept
    EXPECT_EQ(memo->GetText(), u"a");
    EXPECT_EQ(memo->GetCaret(), 1u);

    Press(*memo, K_Y, Ctrl);
    EXPECT_EQ(memo->GetText(), u"ab");
    EXPECT_EQ(memo->GetCaret(), 2u);
    EXPECT_EQ(memo->GetHistory()->GetRedoCount(), 1u);

    // A new character after an undo empties the redo list.
    Type(*memo, "x");
    EXPECT_EQ(memo->GetHistory()->GetRedoCount(), 0u);
    // With nothing to redo the key is still taken by the history and does not type its letter,
    // unlike in a memo without one.
    Press(*memo, K_Y, Ctrl);
    EXPECT_EQ(memo->GetText(), u"abx");

    // Backspace is recorded as an erase.
    Press(*memo, K_Backspace);
    EXPECT_EQ(memo->GetText(), u"ab");
    Press(*memo, K_Z, Ctrl);
    EXPECT_EQ(memo->GetText(), u"abx");
    EXPECT_EQ(memo->GetCaret(), 3u);
}

TEST_F(MemoTest, UndoOfAPasteOverASelection)
{
    auto memo = MakeMemo(u"hello world");
    memo->SetHistorySize(10);
    memo->SetAllowCopyPaste(true);
    ASSERT_TRUE(cb::SetText(u"big"));
    memo->SetSelection(6, 11);
    memo->SetCaret(11);
    // Pasting over "world" records two events, the erase and then the insert, so undo takes them
    // back in reverse order, with "hello " as the state in between.
    Press(*memo, K_V, Ctrl);
    EXPECT_EQ(memo->GetText(), u"hello big");

    Press(*memo, K_Z, Ctrl); // the pasted text goes
    EXPECT_EQ(memo->GetText(), u"hello ");
    Press(*memo, K_Z, Ctrl); // the old selection comes back, selected
    EXPECT_EQ(memo->GetText(), u"hello world");
    EXPECT_EQ(memo->GetSelectionStart(), 6u);
    EXPECT_EQ(memo->GetSelectionEnd(), 11u);
    EXPECT_EQ(memo->GetCaret(), 11u);

    Press(*memo, K_Y, Ctrl);
    Press(*memo, K_Y, Ctrl); // the paste again, selected
    EXPECT_EQ(memo->GetText(), u"hello big");
    EXPECT_EQ(memo->GetSelectionStart(), 6u);
    EXPECT_EQ(memo->GetSelectionEnd(), 9u);

    // A one-character erase comes back unselected.
    PutCaret(*memo, 9);
    Press(*memo, K_Backspace);
    Press(*memo, K_Z, Ctrl);
    EXPECT_EQ(memo->GetText(), u"hello big");
    EXPECT_EQ(memo->GetSelectionStart(), 9u);
    EXPECT_EQ(memo->GetSelectionEnd(), 9u);
}

TEST_F(MemoTest, PasteRecordsOnlyWhatWentIn)
{
    auto memo = MakeMemo(u"");
    memo->SetHistorySize(10);
    memo->SetAllowCopyPaste(true);
    memo->SetCharset("abc");
    memo->SetMaxLength(5);
    ASSERT_TRUE(cb::SetText(u"a\nXb\r\nccc"));
    // X and the carriage return are dropped by the charset, while line feeds pass although they
    // are not in it. The result "a\nb\nc" is five characters, so the maximum length cuts the last
    // two letters. The event holds just these five, and one undo empties the memo.
    Press(*memo, K_V, Ctrl);
    EXPECT_EQ(memo->GetText(), u"a\nb\nc");
    ASSERT_EQ(memo->GetHistory()->GetUndoCount(), 1u);
    Press(*memo, K_Z, Ctrl);
    EXPECT_EQ(memo->GetText(), u"");
}

TEST_F(MemoTest, WithoutHistoryCtrlZTypesItsLetter)
{
    auto memo = MakeMemo(u"");
    Type(*memo, "a");
    Press(*memo, K_Z, Ctrl);
    Press(*memo, K_Y, Ctrl);
    EXPECT_EQ(memo->GetText(), u"azy");
    memo->SetHistorySize(3);
    EXPECT_NE(memo->GetHistory(), nullptr);
    memo->SetHistorySize(0);
    EXPECT_EQ(memo->GetHistory(), nullptr);
}

TEST_F(MemoTest, TextSetFromOutsideClearsTheHistory)
{
    auto memo = MakeMemo(u"");
    memo->SetHistorySize(10);
    Type(*memo, "abc");
    // Recorded events refer to positions in the old text, so new text from outside must not leave
    // them to be undone.
    memo->SetText(u"x");
    EXPECT_EQ(memo->GetHistory()->GetUndoCount(), 0u);
    Press(*memo, K_Z, Ctrl);
    EXPECT_EQ(memo->GetText(), u"x");

    // An event whose place is gone is applied at the end of the text.
    GUI::HistoryInsertTextEvent stale(memo.get(), 40, u"yz", false);
    stale.Toggle(); // remove: nothing there
    EXPECT_EQ(memo->GetText(), u"x");
    stale.Toggle(); // put back at the end
    EXPECT_EQ(memo->GetText(), u"xyz");
}

TEST_F(MemoTest, MaximumLengthCountsAsIfTheSelectionWereGone)
{
    auto memo = MakeMemo(u"abc");
    memo->SetMaxLength(3);
    PutCaret(*memo, 3);
    Type(*memo, "d");
    EXPECT_EQ(memo->GetText(), u"abc");
    memo->SetSelection(0, 2);
    // The two selected characters do not count: 3 - 2 + 1 = 2 is within the maximum of 3, so the
    // letter goes in although the text was full.
    Type(*memo, "x");
    EXPECT_EQ(memo->GetText(), u"xc");
    // The memo has no width limit.
    auto wide = MakeMemo(u"", 30);
    Type(*wide, "abcdefgh");
    EXPECT_EQ(wide->GetText(), u"abcdefgh");
}

TEST_F(MemoTest, HistoryKeepsItsLimitOneEventAtATime)
{
    GUI::History history;
    EXPECT_EQ(history.GetLimit(), 64);
    struct Flip : GUI::History::HistoryEvent {
        int* toggles;
        explicit Flip(int* t) : toggles(t) {}
        bool Toggle() override { return ++*toggles % 2 == 0; }
    };
    int toggles = 0;
    history.SetLimit(3);
    // The limit of 3 drops two of the five events. The counter is shared by them, so it gives the
    // total of toggles: two undos and one redo make 3, and it must stay there once the lists are
    // cleared.
    for (int i = 0; i < 5; ++i)
        history.AddEvent(std::make_unique<Flip>(&toggles));
    EXPECT_EQ(history.GetUndoCount(), 3u);
    history.Undo();
    history.Undo();
    EXPECT_EQ(toggles, 2);
    EXPECT_EQ(history.GetRedoCount(), 2u);
    history.Redo();
    EXPECT_EQ(history.GetUndoCount(), 2u);
    EXPECT_EQ(history.GetRedoCount(), 1u);
    history.Clear(GUI::History::RedoList);
    history.Redo(); // nothing left
    EXPECT_EQ(toggles, 3);
    history.Clear(GUI::History::UndoList);
    history.Undo();
    EXPECT_EQ(toggles, 3);
}

namespace {

// A scroll bar with its thumb under a memo, as a layout builds it.
GUI::Scrollbar* AddBar(GUI::Widget& memo, const std::string& name, bool vertical)
{
    // The memo owns the bar, so the returned pointer lives as long as the memo. The thumb is added
    // before the bar is initialized, and the caller initializes the memo after adding its bars.
    // The places fit a memo of 200 by 100: one bar at its right edge, one below it.
    auto* bar = static_cast<GUI::Scrollbar*>(memo.AddChild(std::make_unique<GUI::Scrollbar>(name)));
    bar->SetVertical(vertical);
    bar->SetArea(vertical ? aRect(200, 0, 16, 100) : aRect(0, 100, 200, 16));
    bar->AddChild(std::make_unique<GUI::Widget>(name + "_auto_thumb"))->SetArea(aRect(0, 0, 16, 16));
    bar->Initialize();
    return bar;
}

} // namespace

TEST_F(MemoTest, ScrollBarsFollowTheCaretAndTheWheel)
{
    auto memo = MakeMemo(u"", 200, 100);
    GUI::Scrollbar* vbar = AddBar(*memo, "memo_auto_vscroll", true);
    GUI::Scrollbar* hbar = AddBar(*memo, "memo_auto_hscroll", false);
    memo->Initialize();
    EXPECT_FLOAT_EQ(vbar->GetPageSize(), 100.f);
    EXPECT_FLOAT_EQ(hbar->GetPageSize(), 200.f);

    // Ten lines of one letter: the caret's line stays the last but one in view.
    for (char c = 'a'; c < 'k'; ++c) {
        Type(*memo, std::string(1, c));
        Press(*memo, K_Enter);
    }
    memo->Update(0.f);
    EXPECT_FLOAT_EQ(memo->GetDocumentHeight(), 12 * 20.f);
    EXPECT_EQ(memo->LineOfChar(memo->GetCaret()), 10);
    EXPECT_FLOAT_EQ(vbar->GetPosition(), 10 * 20.f - 100.f + 40.f);
    EXPECT_FLOAT_EQ(memo->GetVertOffset(), vbar->GetPosition());

    // Ctrl+Home brings the first line back to the top.
    Press(*memo, K_Home, Ctrl);
    EXPECT_FLOAT_EQ(vbar->GetPosition(), 0.f);
    EXPECT_FLOAT_EQ(memo->GetVertOffset(), 0.f);

    // One notch down scrolls by one line, one up back.
    auto wheel = Mouse(memo.get(), 5, 5);
    wheel.wheel = -1.f;
    memo->OnMouseWheel(wheel);
    EXPECT_FLOAT_EQ(memo->GetVertOffset(), 20.f);
    wheel.wheel = 1.f;
    memo->OnMouseWheel(wheel);
    EXPECT_FLOAT_EQ(memo->GetVertOffset(), 0.f);
    Press(*memo, K_Up, Ctrl);
    EXPECT_FLOAT_EQ(memo->GetVertOffset(), 20.f);
    Press(*memo, K_Down, Ctrl);
    EXPECT_FLOAT_EQ(memo->GetVertOffset(), 0.f);

    // A long line scrolls sideways with word wrap off.
    memo->SetWordWrap(false);
    memo->SetText(u"");
    Type(*memo, std::string(30, 'x'));
    memo->Update(0.f);
    // Thirty glyphs of 10 make 300. The bar's document is 20 wider, which lets the view scroll
    // past the caret at the line's end: 300 + 20 - 200 = 120.
    EXPECT_FLOAT_EQ(memo->GetWidestLine(), 300.f);
    EXPECT_FLOAT_EQ(hbar->GetDocumentSize(), 320.f);
    EXPECT_FLOAT_EQ(memo->GetHorzOffset(), 300.f - 200.f + 20.f);
    Press(*memo, K_Home);
    EXPECT_FLOAT_EQ(memo->GetHorzOffset(), 0.f);
}

TEST_F(MemoTest, ANegativeScrollPositionReadsAsZero)
{
    auto memo = MakeMemo(u"a", 200, 100);
    GUI::Scrollbar* vbar = AddBar(*memo, "memo_auto_vscroll", true);
    memo->Initialize();
    // With a document of 40 on a page of 100 there is no room to scroll, and the bar's own
    // position ends below zero. The memo must not pass that on, or its text would shift down.
    vbar->SetDocumentSize(40.f); // shorter than the page
    vbar->SetPosition(10.f);
    EXPECT_LT(vbar->GetPosition(), 0.f);
    EXPECT_FLOAT_EQ(memo->GetVertOffset(), 0.f);
}

TEST_F(MemoTest, PropertiesAndTypeNames)
{
    GUI::Memo memo("m");
    EXPECT_TRUE(memo.IsWordWrap());
    EXPECT_EQ(memo.GetHistory(), nullptr);
    memo.BeginFillProperties();
    memo.Set("LineSpacing", "3");
    memo.Set("WordWrap", "0");
    // 65537 is 65536 + 1, so a limit of 1 remains.
    memo.Set("HistorySize", "65537"); // the low 16 bits
    memo.Set("MaxLength", "9");
    memo.EndFillProperties();
    EXPECT_FLOAT_EQ(memo.GetLineSpacing(), 3.f);
    EXPECT_FALSE(memo.IsWordWrap());
    EXPECT_TRUE(memo.IsLayoutDirty());
    ASSERT_NE(memo.GetHistory(), nullptr);
    EXPECT_EQ(memo.GetHistory()->GetLimit(), 1);
    EXPECT_EQ(memo.GetMaxLength(), 9);
    memo.BeginFillProperties();
    memo.Set("HistorySize", "-1");
    memo.EndFillProperties();
    EXPECT_EQ(memo.GetHistory(), nullptr);
    EXPECT_STREQ(memo.GetTypeName(), "Memo");
    EXPECT_TRUE(memo.IsType("Memo"));
    EXPECT_TRUE(memo.IsType("Editbox"));
    EXPECT_FALSE(memo.IsType("Widget"));
    EXPECT_TRUE(memo.CanFocus());
    // Without a font nothing is laid out.
    memo.SetText(u"abc");
    memo.RebuildLayout();
    EXPECT_TRUE(memo.GetLines().empty());
}
