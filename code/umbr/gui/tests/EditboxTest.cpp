/*
 * Feeds typed characters and key presses to edit boxes and checks the text, caret, selection,
 * scroll and events that result. Most tests get a box from the fixture's Box, with a font whose
 * glyphs are 10 pixels wide, so widths and scroll offsets can be worked out by hand. Play turns a
 * short key script into calls of Type and Press, and the getters then show the outcome. Tests of
 * filters and properties build a bare box without a font instead. The clipboard and the keyboard
 * layout are shared by the whole process, so the fixture switches the clipboard to memory before
 * each test and puts both back afterwards.
 */
#include "umbr/gui/Editbox.h"

#include "InputWidgetTestSupport.h"
#include "platform/window/Clipboard.h"
#include "platform/input/Input.h"

#include <gtest/gtest.h>

using namespace inputtest;
namespace cb = plat::clipboard;

namespace {

class EditboxTest : public ::testing::Test {
protected:
    // The boxes get a bare pointer to this font. They are locals of the test bodies, so they are
    // gone before the fixture releases it.
    std::unique_ptr<aFont> font = MakeFont(10);

    void SetUp() override { cb::test::UseMemory(true); }
    void TearDown() override
    {
        cb::test::UseMemory(false);
        // The layout id would otherwise carry over from a Cyrillic test into the next one.
        plat::input::SetKeyboardLayoutId(0);
    }

    // Makes a box with the caret at the given index and nothing selected. The default width of 200
    // pixels holds 20 glyphs.
    std::unique_ptr<GUI::Editbox> Box(const std::u16string& text, uint32_t caret, int width = 200)
    {
        auto box = std::make_unique<GUI::Editbox>("edit");
        box->SetArea(aRect(0, 0, width, 24));
        box->SetFont(font.get());
        box->SetText(text);
        box->SetCaret(caret);
        // The selection is kept apart from the caret. Start and end both on the caret mean that
        // nothing is selected, which is how the expected values in the tables write it too.
        box->SetSelection(caret, caret);
        return box;
    }
};

// Plays keys written as typed characters and {NAME} tokens:
// L R H E BS DEL, a leading S for Shift and C for Ctrl (SL, CR, CBS, CSL...),
// CA CC CX CV for the clipboard keys.
void Play(GUI::Editbox& box, const std::string& keys)
{
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] != '{') {
            Type(box, std::string(1, keys[i]));
            continue;
        }
        const size_t close = keys.find('}', i);
        std::string name = keys.substr(i + 1, close - i - 1);
        // Leaves i on the closing brace; the loop's own step then moves past it.
        i = close;
        int32_t mods = 0;
        static const std::map<std::string, int32_t> named = {
            {"L", K_Left}, {"R", K_Right}, {"H", K_Home}, {"E", K_End}, {"BS", K_Backspace}, {"DEL", K_Delete},
            {"A", K_A},    {"C", K_C},     {"X", K_X},    {"V", K_V}};
        // Strips modifier letters from the front until the rest is a known key. CSL is not in the
        // table, so C adds Ctrl; SL is not either, so S adds Shift; L is Left. The lookup comes
        // before the stripping, so {C} alone is the C key and {CC} is Ctrl+C.
        while (!named.count(name)) {
            // A name that matches nothing is eaten up letter by letter and ends here. The
            // assertion leaves Play only; the calling test goes on.
            ASSERT_FALSE(name.empty()) << keys;
            mods |= name[0] == 'S' ? Shift : name[0] == 'C' ? Ctrl : 0;
            name.erase(0, 1);
        }
        Press(box, named.at(name), mods);
    }
}

std::string Repeat(const std::string& keys, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += keys;
    return out;
}

} // namespace

TEST_F(EditboxTest, KeySequencesGiveTextCaretSelectionAndScroll)
{
    // One row is a starting text and caret, a key script and the full state expected afterwards.
    // Shift selections grow from a fixed anchor: from caret 2, two steps right and three left pass
    // 3, 4, 3, 2 and 1, and leave 1 to 2 selected.
    struct Row {
        std::u16string text;
        uint32_t caret;
        bool copyPaste;
        std::string keys;
        std::u16string expText;
        // Start is never above end, whichever way the selection was made; the caret tells which
        // end moves.
        uint32_t expCaret, expStart, expEnd;
        // Pixels, negative when the text is shifted left. With 23 characters the caret glyph ends
        // at 230 + 10 = 240, 40 beyond the box of 200, hence -40. Going back to caret 3 puts it at
        // 30 pixels, left of the visible part, so the scroll rises to -30 and no further.
        float expScroll;
    } rows[] = {
        {u"", 0, false, "one two", u"one two", 7, 7, 7, 0.f},
        {u"one two", 6, false, "{CL}", u"one two", 4, 4, 4, 0.f},
        {u"one two", 4, false, "{CL}", u"one two", 0, 0, 0, 0.f},
        {u"one two", 0, false, "{CR}", u"one two", 4, 4, 4, 0.f},
        {u"one two", 4, false, "{CR}", u"one two", 7, 7, 7, 0.f},
        {u"one two", 7, false, "{CBS}", u"one ", 4, 4, 4, 0.f},
        {u"one two", 0, false, "{CDEL}", u"two", 0, 0, 0, 0.f},
        {u"one two", 3, false, "{DEL}", u"onetwo", 3, 3, 3, 0.f},
        {u"one two", 3, false, "{BS}", u"on two", 2, 2, 2, 0.f},
        {u"one two", 0, false, "{BS}{L}", u"one two", 0, 0, 0, 0.f},
        {u"one two", 7, false, "{DEL}{R}", u"one two", 7, 7, 7, 0.f},
        {u"one two", 0, false, "{SR}{SR}{SR}{SH}", u"one two", 0, 0, 0, 0.f},
        {u"one two", 0, false, "{SR}{SR}{SR}{SH}{SE}", u"one two", 7, 0, 7, 0.f},
        {u"one two", 7, false, "{SL}{SL}", u"one two", 5, 5, 7, 0.f},
        {u"one two", 7, false, "{SL}{SL}{SR}", u"one two", 6, 6, 7, 0.f},
        {u"one two", 7, false, "{CSL}", u"one two", 4, 4, 7, 0.f},
        {u"one two", 2, false, "{SR}{SR}{SL}{SL}{SL}", u"one two", 1, 1, 2, 0.f},
        // Shift selects also without copy and paste; typing replaces the selection.
        {u"one two", 7, false, "{SL}{SL}X", u"one tX", 6, 6, 6, 0.f},
        {u"one two", 3, false, "{SE}{DEL}", u"one", 3, 3, 3, 0.f},
        {u"one two", 4, false, "{SH}{BS}", u"two", 0, 0, 0, 0.f},
        {u"one two", 3, false, "{L}{H}{E}", u"one two", 7, 7, 7, 0.f},
        // Without copy and paste the clipboard keys type their letters.
        {u"one", 3, false, "{CA}{CV}", u"oneav", 5, 5, 5, 0.f},
        {u"one two", 2, true, "{CA}", u"one two", 7, 0, 7, 0.f},
        {u"one two", 2, true, "{CA}{BS}", u"", 0, 0, 0, 0.f},
        {u"one two", 2, true, "{CA}z", u"z", 1, 1, 1, 0.f},
        // Typing past the right edge scrolls; Home scrolls back.
        {u"", 0, false, "abcdefghijklmnopqrstuvw", u"abcdefghijklmnopqrstuvw", 23, 23, 23, -40.f},
        {u"", 0, false, "abcdefghijklmnopqrstuvw{H}", u"abcdefghijklmnopqrstuvw", 0, 0, 0, 0.f},
        {u"", 0, false, "abcdefghijklmnopqrstuvw{H}{E}" + Repeat("{L}", 20),
         u"abcdefghijklmnopqrstuvw", 3, 3, 3, -30.f},
    };
    for (const Row& r : rows) {
        auto box = Box(r.text, r.caret);
        // Without a maximum length the width limits the text: a 200 pixel box would stop at 19
        // characters, and the rows with 23 would never scroll.
        box->SetMaxLength(100);
        box->SetAllowCopyPaste(r.copyPaste);
        Play(*box, r.keys);
        // The rows share one loop, so the trace names the script of the row that failed.
        SCOPED_TRACE(r.keys);
        EXPECT_EQ(box->GetText(), r.expText);
        EXPECT_EQ(box->GetCaret(), r.expCaret);
        EXPECT_EQ(box->GetSelectionStart(), r.expStart);
        EXPECT_EQ(box->GetSelectionEnd(), r.expEnd);
        EXPECT_FLOAT_EQ(box->GetScroll(), r.expScroll);
    }
}

TEST_F(EditboxTest, ScrollKeepsTheCaretGlyphInsideANarrowBox)
{
    auto box = Box(u"", 0, 50);
    // Lifts the width limit, which would stop this box after four characters.
    box->SetMaxLength(20);
    Type(*box, "abcdefgh");
    // Caret after 80 pixels of text, glyph 10 wide, box 50: the glyph ends at the edge.
    EXPECT_FLOAT_EQ(box->GetScroll(), -40.f);
    Press(*box, K_Home);
    EXPECT_FLOAT_EQ(box->GetScroll(), 0.f);
}

TEST_F(EditboxTest, ClipboardKeysCopyCutAndPaste)
{
    auto box = Box(u"one two", 7);
    box->SetAllowCopyPaste(true);
    // Three steps left from 7 select 4 to 7, the word "two". Copying leaves that selection
    // standing, and the cut below relies on it.
    Play(*box, "{SL}{SL}{SL}{CC}");
    EXPECT_EQ(cb::Read().unicode.value_or(u"?"), u"two");
    EXPECT_EQ(box->GetText(), u"one two");

    Play(*box, "{CX}");
    EXPECT_EQ(box->GetText(), u"one ");
    EXPECT_EQ(box->GetCaret(), 4u);
    EXPECT_EQ(cb::Read().unicode.value_or(u"?"), u"two");

    Play(*box, "{H}{CV}");
    EXPECT_EQ(box->GetText(), u"twoone ");
    EXPECT_EQ(box->GetCaret(), 3u);

    // A paste over a selection replaces it.
    Play(*box, "{SE}{CV}");
    // After the first paste the caret is at 3, so Shift+End selects "one " and the second "two"
    // takes its place.
    EXPECT_EQ(box->GetText(), u"twotwo");
}

TEST_F(EditboxTest, CutAndCopyWithoutSelectionChangeNothing)
{
    auto box = Box(u"one two", 0);
    box->SetAllowCopyPaste(true);
    // Known content makes an unwanted write visible, even one of an empty text.
    ASSERT_TRUE(cb::SetText(u"kept"));
    auto changed = Count(*box, "TextChanged");
    Play(*box, "{CX}");
    EXPECT_EQ(box->GetText(), u"one two"); // the next word stays
    EXPECT_EQ(box->GetCaret(), 0u);
    EXPECT_EQ(changed->count, 0);
    EXPECT_EQ(cb::Read().unicode.value_or(u"?"), u"kept");
    Play(*box, "{CC}");
    EXPECT_EQ(cb::Read().unicode.value_or(u"?"), u"kept");

    // With a selection, Ctrl+X takes only the selection, not a word beyond it.
    box->SetSelection(1, 2);
    box->SetCaret(2);
    Play(*box, "{CX}");
    // Only the "n" between 1 and 2 is gone.
    EXPECT_EQ(box->GetText(), u"oe two");
    EXPECT_EQ(cb::Read().unicode.value_or(u"?"), u"n");
}

TEST_F(EditboxTest, MaximumLengthRefusesAndCountsAsIfTheSelectionWereGone)
{
    auto box = Box(u"", 0);
    box->SetMaxLength(3);
    box->SetAllowCopyPaste(true);
    auto full = Count(*box, "EditboxFull");
    Type(*box, "abcd");
    EXPECT_EQ(box->GetText(), u"abc");
    // The refused "d" reports the full box once; the three accepted characters report nothing.
    EXPECT_EQ(full->count, 1);

    // Typing over a selection of a full box replaces it.
    box->SetSelection(1, 3);
    box->SetCaret(3);
    Type(*box, "x");
    // Two of the three characters are selected, so the new length counts as 3 - 2 + 1 = 2 and
    // fits.
    EXPECT_EQ(box->GetText(), u"ax");
    EXPECT_EQ(box->GetCaret(), 2u);

    // Pasting five digits into an empty box inserts the first three...
    ASSERT_TRUE(cb::SetText(u"12345"));
    auto empty = Box(u"", 0);
    empty->SetMaxLength(3);
    empty->SetAllowCopyPaste(true);
    Play(*empty, "{CV}");
    EXPECT_EQ(empty->GetText(), u"123");
    // ...and over the whole text of a full box as well.
    Play(*empty, "{CA}{CV}");
    EXPECT_EQ(empty->GetText(), u"123");
    EXPECT_EQ(empty->GetCaret(), 3u);
    // Selecting the first character frees room for one, so only the "1" of the clipboard goes in,
    // over the old "1". The text looks untouched; the caret at 1 shows where the paste ended.
    Play(*empty, "{H}{SR}{CV}");
    EXPECT_EQ(empty->GetText(), u"123");
    EXPECT_EQ(empty->GetCaret(), 1u);
}

TEST_F(EditboxTest, WidthLimitsTheTextWithoutMaximumLength)
{
    // 50 pixels: text, caret glyph and the new character must fit.
    auto box = Box(u"", 0, 50);
    // The fourth character just fits: 30 pixels of text, 10 for the caret glyph and 10 for the
    // character make 50. The fifth would need 60.
    Type(*box, "abcdef");
    EXPECT_EQ(box->GetText(), u"abcd");
    // Over a selection the replaced characters do not count.
    box->SetSelection(0, 4);
    box->SetCaret(4);
    Type(*box, "x");
    EXPECT_EQ(box->GetText(), u"x");
    // Without a font nothing limits.
    GUI::Editbox bare("bare");
    // Narrower than a single glyph, so a width limit would refuse even the first character.
    bare.SetArea(aRect(0, 0, 5, 5));
    Type(bare, "abcdefghij");
    EXPECT_EQ(bare.GetText(), u"abcdefghij");
}

TEST_F(EditboxTest, CharacterSetAndCaseFilters)
{
    GUI::Editbox box("f");
    struct Case {
        std::string charset; // "" keeps the default set
        // 0 makes capitals, 1 makes small letters, 2 changes nothing.
        int32_t charCase;
        // An out of 0 means the character is refused. The case rule runs before the set is
        // checked: with "ABC", a small b turned into a capital passes, while a capital B turned
        // small is refused. The Cyrillic letter 0x416 passes even a set of digits. Case changes
        // move between 0x430-0x44F and 0x410-0x42F, a distance of 0x20; 0x451 lies outside and
        // stays as it is.
        char16_t in, out;
    } cases[] = {
        {"", 2, u'a', u'a'},          {"", 0, u'a', u'A'},          {"", 1, u'Q', u'q'},
        {"", 0, u'1', u'1'},          {"", 0, 0x44F, 0x42F},        {"", 1, 0x416, 0x436},
        {"", 0, 0x440, 0x420},        {"", 1, 0x420, 0x440},        {"", 1, 0x42F, 0x44F},
        {"", 0, 0x430, 0x410},        {"", 0, 0x43F, 0x41F},        {"", 2, 0x42F, 0x42F},
        {"", 2, 31, 0},               {"", 2, 127, 127},            {"", 2, 192, 192},
        {"", 2, 253, 253},            {"", 2, 254, 0},              {"", 2, 255, 0},
        {"", 2, 10, 0},               {"", 0, u'[', u'['},          {"", 0, 0x451, 0x451},
        {"0123456789", 2, u'a', 0},   {"0123456789", 2, u'7', u'7'}, {"0123456789", 2, 0x416, 0x416},
        {"0123456789", 0, u'x', 0},   {"ABC", 0, u'b', u'B'},       {"ABC", 1, u'B', 0},
    };
    for (const Case& c : cases) {
        GUI::Editbox b("f");
        if (!c.charset.empty())
            b.SetCharset(c.charset);
        b.SetCharCase(c.charCase);
        EXPECT_EQ(b.FilterChar(c.in), c.out) << int(c.in) << " " << c.charset << " " << c.charCase;
    }

    // Through the layout: capitals in the case word still count.
    box.BeginFillProperties();
    box.Set("Charset", "0123456789");
    box.Set("CharCase", "UPPER");
    box.EndFillProperties();
    EXPECT_EQ(box.GetCharCase(), 0);
    Type(box, "a1b2");
    box.InsertChar(0x416);
    // The set drops "a" and "b" but lets the Cyrillic letter through.
    EXPECT_EQ(box.GetText(), u"12\u0416");
}

TEST_F(EditboxTest, CyrillicFollowsTheKeyboardLayout)
{
    // What is typed is the Latin character of the key; the two columns give the text expected
    // under the Russian and the US layout.
    struct Case {
        std::string typed;
        std::u16string russian, us;
    } cases[] = {
        {"~", u"\u0401", u"~"},      {"`", u"\u0451", u"`"},       {"q", u"\u0439", u"q"},
        {"Q", u"\u0419", u"Q"},      {"z", u"\u044F", u"z"},       {",", u"\u0431", u","},
        {".", u"\u044E", u"."},      {"?", u",", u"?"},            {"#", u"\u2116", u"#"},
        {"@", u"\"", u"@"},          {"^", u":", u"^"},            {"&", u"?", u"&"},
        {"/", u".", u"/"},           {"\"", u"\u042D", u"\""},     {"1", u"1", u"1"},
        {" ", u" ", u" "},
    };
    // 0x419 is Russian and 0x409 is US English. The layout name is the same id as eight
    // hexadecimal digits.
    for (uint32_t layout : {0x419u, 0x409u}) {
        plat::input::SetKeyboardLayoutId(layout);
        ASSERT_EQ(plat::input::KeyboardLayoutName(), layout == 0x419 ? "00000419" : "00000409");
        for (const Case& c : cases) {
            auto box = Box(u"", 0);
            // Set under both layouts, to show that the permission alone maps nothing.
            box->SetAllowCyrillic(true);
            Type(*box, c.typed);
            EXPECT_EQ(box->GetText(), layout == 0x419 ? c.russian : c.us) << c.typed << " " << layout;
        }
    }

    // The mapping itself and its use only when allowed.
    plat::input::SetKeyboardLayoutId(0x419);
    // The mapping returns a Windows-1251 code, not Unicode: 0xE0 is the small Cyrillic a, U+0430.
    // Characters without a counterpart, such as digits, come back unchanged.
    EXPECT_EQ(GUI::Editbox::MapLatinToCyrillic('f'), 0xE0);
    EXPECT_EQ(GUI::Editbox::MapLatinToCyrillic('5'), '5');
    auto plain = Box(u"", 0);
    // The layout is still Russian here, yet the box keeps the "q" because Cyrillic was not allowed
    // for it.
    Type(*plain, "q");
    EXPECT_EQ(plain->GetText(), u"q");
    // With the upper case rule a small ya becomes a capital.
    auto upper = Box(u"", 0);
    upper->SetAllowCyrillic(true);
    upper->SetCharCase(GUI::Editbox::Upper);
    Type(*upper, "za");
    EXPECT_EQ(upper->GetText(), u"\u042F\u0424");
}

TEST_F(EditboxTest, KeypadKeysTypeTheirDigits)
{
    auto box = Box(u"", 0);
    // Key codes in keypad order, row by row from the top: 71 is 7, 75 is 4, 79 is 1 and 82 is 0.
    const int32_t keypad[] = {71, 72, 73, 75, 76, 77, 79, 80, 81, 82};
    for (int32_t key : keypad) {
        GUI::KeybEventArgs args = Key(box.get(), key);
        args.character = 0; // NumLock off: the server attaches nothing
        // With no character attached, the box has to take the digit from the key code alone.
        box->OnKeyDown(args);
    }
    EXPECT_EQ(box->GetText(), u"7894561230");
    // Minus, plus and point keep the server's character (none here).
    for (int32_t key : {74, 78, 83})
        Press(*box, key);
    EXPECT_EQ(box->GetText(), u"7894561230");
}

TEST_F(EditboxTest, EventsForTextPositionAndKeys)
{
    auto box = Box(u"ab", 2);
    auto text = Count(*box, "TextChanged");
    auto position = Count(*box, "PositionChanged");
    auto keys = Count(*box, "KeyDown");
    // "abc" with the caret at 3: one change of text and one of position. Left then moves the caret
    // to 2 without changing the text, and Backspace removes the "b".
    Type(*box, "c");
    EXPECT_EQ(text->count, 1);
    EXPECT_EQ(position->count, 1);
    Press(*box, K_Left);
    EXPECT_EQ(position->count, 2);
    Press(*box, K_Backspace);
    EXPECT_EQ(text->count, 2);
    EXPECT_EQ(box->GetText(), u"ac");
    box->EraseText(0, 1); // quiet
    EXPECT_EQ(text->count, 2);
    EXPECT_EQ(box->GetText(), u"c");
    // The typed "c", Left and Backspace; EraseText is not a key.
    EXPECT_EQ(keys->count, 3);
}

TEST_F(EditboxTest, FocusSelectsAllWithCopyPasteAndTheCaretBlinks)
{
    auto box = Box(u"hello", 1);
    box->SetAllowCopyPaste(true);
    GUI::WidgetEventArgs args(box.get());
    box->OnFocusGain(args);
    EXPECT_TRUE(box->IsFocused());
    EXPECT_EQ(box->GetSelectionStart(), 0u);
    EXPECT_EQ(box->GetSelectionEnd(), 5u);
    // The caret goes to the end of the selection, away from the 1 it was set to.
    EXPECT_EQ(box->GetCaret(), 5u);
    EXPECT_TRUE(box->IsCaretShown());

    box->SetCursorTimes(0.5f, 0.25f);
    // Shown for 0.5 seconds, hidden for 0.25. The running total goes to 0.25, shown; 0.625,
    // hidden; 0.75, a full cycle and shown again; then half a second more, hidden. The third step
    // works only if the 0.125 left over from the second is carried on. These fractions are exact
    // in binary, so the steps that land on a switch do not suffer from rounding.
    struct Step {
        float dt;
        bool shown;
    } steps[] = {{0.25f, true}, {0.375f, false}, {0.125f, true}, {0.5f, false}};
    for (const Step& s : steps) {
        box->Update(s.dt);
        EXPECT_EQ(box->IsCaretShown(), s.shown) << s.dt;
    }
    // A key restarts the blink.
    Press(*box, K_End);
    box->Update(0.25f);
    EXPECT_TRUE(box->IsCaretShown());

    // Losing the focus keeps caret and selection.
    box->SetSelection(1, 3);
    box->OnFocusLost(args);
    EXPECT_EQ(box->GetSelectionStart(), 1u);
    EXPECT_EQ(box->GetCaret(), 5u);
}

TEST_F(EditboxTest, TextSetFromOutsideClampsCaretAndSelectionBeforeTheNextEdit)
{
    auto box = Box(u"abcdef", 6);
    box->SetSelection(4, 6);
    box->SetText(u"ab");
    // The caret now lies beyond the two characters that are left. The next key has to bring caret
    // and selection back to 2 before it edits, which gives "abx" and caret 3.
    EXPECT_EQ(box->GetCaret(), 6u); // setting the text moves nothing
    Type(*box, "x");
    EXPECT_EQ(box->GetText(), u"abx");
    EXPECT_EQ(box->GetCaret(), 3u);
    box->SetText(u"");
    // The caret is still 3 over an empty text. It is unsigned, so stepping left from 0 without a
    // check would wrap to a huge index.
    Press(*box, K_Backspace);
    Press(*box, K_Left);
    EXPECT_EQ(box->GetCaret(), 0u);
}

TEST_F(EditboxTest, ClipboardTextReadsUnicodeThenWindows1251)
{
    // Both forms are present, and the Unicode one wins.
    cb::test::SetContents(cb::Contents{true, std::u16string(u"\u0416x"), std::string("ignored")});
    EXPECT_EQ(GUI::Editbox::GetClipboardText(), u"\u0416x");
    // Without Unicode the bytes are read as Windows-1251: C0 is U+0410, E1 is U+0431, A8 is
    // U+0401, B9 is U+2116, and ASCII stays the same.
    cb::test::SetContents(cb::Contents{true, std::nullopt, std::string("\xC0\xE1\xA8\xB9!")});
    EXPECT_EQ(GUI::Editbox::GetClipboardText(), u"\u0410\u0431\u0401\u2116!");
    cb::test::SetContents(cb::Contents{true, std::nullopt, std::nullopt});
    EXPECT_EQ(GUI::Editbox::GetClipboardText(), u"");
    // With the first field false the result is empty, although a text is there.
    cb::test::SetContents(cb::Contents{false, std::u16string(u"x"), std::nullopt});
    EXPECT_EQ(GUI::Editbox::GetClipboardText(), u"");

    // A copy that cannot be made leaves the clipboard as it was.
    cb::test::SetContents(cb::Contents{true, std::u16string(u"old"), std::nullopt});
    cb::test::FailNextWrite();
    EXPECT_FALSE(GUI::Editbox::CopyToClipboard(u"new"));
    EXPECT_EQ(GUI::Editbox::GetClipboardText(), u"old");
}

TEST_F(EditboxTest, PropertiesFromTheLayout)
{
    GUI::Editbox box("p");
    // The defaults before a layout sets anything. Colours are written alpha first, so 0x800000FF
    // is a half transparent blue.
    EXPECT_EQ(box.GetCursorChar(), '|');
    EXPECT_EQ(box.GetSelectionColor().ToARGB(), 0x800000FFu);
    EXPECT_EQ(box.GetDisabledTextColor().ToARGB(), 0xFF808080u);
    EXPECT_EQ(box.GetTextDrawFlags(), 16u);
    box.BeginFillProperties();
    box.Set("Centered", "1");
    box.Set("MaxLength", "12");
    box.Set("CharCase", "lower");
    box.Set("NormalTextColor", "0xFF102030");
    box.Set("DisabledTextColor", "0x80FFFFFF");
    box.Set("CursorOnTime", "0.25");
    box.Set("CursorOffTime", "0.5");
    // Only the first character of the value is used.
    box.Set("CursorChar", "_x");
    box.Set("CursorColor", "0xFFFF0000");
    box.Set("SelectionColor", "0x4000FF00");
    box.Set("AllowCopyPaste", "1");
    // Takes the default draw flag 16 away, so the flags read 0 below.
    box.Set("ForceIntXY", "0");
    // A value other than 1 also switches the permission on.
    box.Set("AllowCyrillic", "2");
    box.EndFillProperties();
    EXPECT_TRUE(box.IsCentered());
    EXPECT_EQ(box.GetMaxLength(), 12);
    EXPECT_EQ(box.GetCharCase(), 1);
    EXPECT_EQ(box.GetNormalTextColor().ToARGB(), 0xFF102030u);
    EXPECT_EQ(box.GetDisabledTextColor().ToARGB(), 0x80FFFFFFu);
    EXPECT_FLOAT_EQ(box.GetCursorOnTime(), 0.25f);
    EXPECT_FLOAT_EQ(box.GetCursorOffTime(), 0.5f);
    EXPECT_EQ(box.GetCursorChar(), '_');
    EXPECT_EQ(box.GetCursorColor().ToARGB(), 0xFFFF0000u);
    EXPECT_EQ(box.GetSelectionColor().ToARGB(), 0x4000FF00u);
    EXPECT_TRUE(box.IsCopyPasteAllowed());
    EXPECT_EQ(box.GetTextDrawFlags(), 0u);
    EXPECT_TRUE(box.IsCyrillicAllowed());
    // A word other than upper or lower leaves the case alone.
    box.BeginFillProperties();
    box.Set("CharCase", "mixed");
    box.EndFillProperties();
    // The 1 from "lower" is not kept: the unknown word ends in 2, the value that changes no
    // letters.
    EXPECT_EQ(box.GetCharCase(), 2);
    EXPECT_STREQ(box.GetTypeName(), "Editbox");
    EXPECT_TRUE(box.IsType("Editbox"));
    EXPECT_FALSE(box.IsType("Memo"));
    EXPECT_TRUE(box.CanFocus());
}
