// Edit boxes on the text items EDIT1 to EDIT3 of the test room "Codes"
// (101 x 30 at x 100; left/top, right/bottom and centred, borders 4 and 3),
// typed with keys injected in the engine's key numbers.
#include "CodesRoom.h"

#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/items/objects/CSpyObjText.h"

#include "umbr/gfx/aGraphServer.h"
#include "umbr/kernel/a_string.h"
#include "umbr/gui/testing/WidgetsTestSupport.h"
#include "umbr/sound/aSound.h"

using namespace codestest;

namespace {

constexpr uint8_t Shift = 42;

std::string TextBox(const std::string& name, int y, const std::string& horz, const std::string& vert)
{
    return "[" + name + "]\nClass = text\nX = 100\nY = " + std::to_string(y) +
           "\nWidth = 101\nHeight = 30\nFont = sys_s\nTextColor = FFFFFFFF\nColor = 0\nHorzFormat = " + horz +
           "\nVertFormat = " + vert + "\nHorzBorders = 4\nVertBorders = 3\nWordWrap = 0\n";
}

class EditBoxTest : public CodesTest {
protected:
    void SetUp() override
    {
        CodesTest::SetUp();
        if (IsSkipped())
            return;
        OpenCodes("[Codes]\nBoxes = EDIT1, EDIT2, EDIT3\n", "",
                  TextBox("edit1", 300, "left", "top") + TextBox("edit2", 340, "right", "bottom") +
                      TextBox("edit3", 380, "center", "center"));
        // Fixed 8 x 12 glyphs, so that widths and caret places are known.
        aFont* font = BoxFont(std::make_shared<testkit::widgets::FixedLoader>(8, 12));
        for (const char* name : {"EDIT1", "EDIT2", "EDIT3"})
            dynamic_cast<CSpyObjText&>(*Item(name).GetMainObject()).SetFont(font);
        click = Codes().GetSound("click");
        ASSERT_NE(click, nullptr);
    }
    chp::cEditBoxManager& Edits() { return Codes().edits; }
    chp::cEditBox& Box(size_t i) { return *Edits().GetBoxes().at(i); }
    std::string Focused()
    {
        const chp::cEditBox* box = Edits().GetFocused();
        return box ? box->GetItem()->GetName() : "none";
    }
    // Keys tapped one after another, with Shift held over them when asked.
    void Type(const std::vector<uint8_t>& keys, bool shift = false)
    {
        if (shift)
            KeyDown(Shift);
        for (uint8_t key : keys)
            Tap(key);
        if (shift)
            KeyUp(Shift);
    }
    // Only the caret drawn on a cleared screen.
    void DrawCaret(const chp::cEditBox& box)
    {
        graph->beginScene();
        box.RenderCaret();
        graph->endScene();
    }
    bool White(int x, int y) const { return Pixel(x, y) == 0xFFFFFFu; }

    aSound* click = nullptr;
};

TEST_F(EditBoxTest, KeysTypeTheCharactersOfAUsLayout)
{
    struct Case {
        const char* name;
        bool caps, num, shift;
        std::vector<uint8_t> keys;
        std::string typed;
    };
    const std::vector<Case> cases = {
        {"letters and digits", false, false, false, {30, 48, 2, 11}, "ab10"},
        {"Shift", false, false, true, {30, 48}, "AB"},
        {"Caps Lock", true, false, false, {30, 48, 3}, "AB2"},
        {"Caps Lock with Shift", true, false, true, {30, 48}, "ab"},
        {"keypad digits, Num Lock off", false, false, false, {79, 80, 81, 75, 76, 77, 71, 72, 73, 82}, "1234567890"},
        {"keypad digits, Num Lock on", false, true, false, {82, 79}, "01"},
        {"keypad operators", false, true, false, {55, 74, 78, 83, 181}, ""},
        {"punctuation", false, false, false, {57, 40, 12, 52, 53}, " '-./"},
        {"punctuation with Shift", false, false, true, {9, 13, 12}, "*+_"},
        {"other punctuation", false, false, false, {39, 26, 27, 43, 51, 13, 41}, ""},
        {"other punctuation with Shift", false, false, true, {2, 3, 40, 53, 57}, ""},
    };
    for (const Case& c : cases) {
        Edits().Reset();
        Edits().SetFocus("EDIT1");
        plat::input::inject::SetLockKeys(c.caps, c.num, false);
        Type(c.keys, c.shift);
        EXPECT_EQ(Box(0).GetText(), c.typed) << c.name;
    }
    plat::input::inject::SetLockKeys(false, false, false);

    // Keys pressed in the same frame: each typed, in the order they came.
    Edits().Reset();
    Edits().SetFocus("EDIT1");
    KeyDown(48);
    KeyDown(30);
    Step();
    EXPECT_EQ(Box(0).GetText(), "ba");
    EXPECT_EQ(Item("EDIT1").GetText(), u"ba");
    EXPECT_TRUE(Box(1).GetText().empty());
}

// Presses and releases all within one frame, as a fast typist or a scripted
// "type" gives them: every character arrives, in order, with its own Shift.
TEST_F(EditBoxTest, KeysTypedWithinOneFrameAllArriveInOrderWithTheirShift)
{
    struct Press {
        uint8_t key;
        bool shift;
    };
    struct Case {
        const char* name;
        std::vector<Press> presses;
        std::string typed;
        int32_t caret;
    };
    const std::vector<Case> cases = {
        {"a word", {{25, false}, {18, false}, {19, false}, {49, false}}, "pern", 4},
        {"Shift on the first only", {{35, true}, {23, false}, {23, false}, {9, true}}, "Hii*", 4},
        {"the same key four times", {{30, false}, {30, true}, {30, false}, {30, true}}, "aAaA", 4},
        {"caret keys between", {{30, false}, {48, false}, {203, false}, {46, false}, {14, false}}, "ab", 1},
        {"Home then a letter", {{30, false}, {199, false}, {48, false}}, "ba", 1},
    };
    for (const Case& c : cases) {
        Edits().Reset();
        Box(0).SetText("", true);
        Edits().SetFocus("EDIT1");
        bool shift = false;
        for (const Press& p : c.presses) {
            if (p.shift != shift)
                p.shift ? plat::input::inject::KeyDown(Shift) : plat::input::inject::KeyUp(Shift);
            shift = p.shift;
            plat::input::inject::KeyDown(p.key);
            plat::input::inject::KeyUp(p.key);
        }
        if (shift)
            plat::input::inject::KeyUp(Shift);
        Step();
        EXPECT_EQ(Box(0).GetText(), c.typed) << c.name;
        EXPECT_EQ(Box(0).GetCaret(), c.caret) << c.name;
        EXPECT_EQ(Item("EDIT1").GetText(), a_cp1251ToWide(c.typed)) << c.name;
        Step();
        EXPECT_EQ(Box(0).GetText(), c.typed) << c.name << ": nothing typed again";
    }

    // Enter among them: the keys before it are typed, the handler called once.
    Edits().Reset();
    Box(1).SetText("", true);
    Edits().SetFocus("EDIT2");
    for (uint8_t key : {uint8_t(30), uint8_t(48), uint8_t(28)}) {
        plat::input::inject::KeyDown(key);
        plat::input::inject::KeyUp(key);
    }
    Step();
    EXPECT_EQ(Box(1).GetText(), "ab");
    EXPECT_EQ(Codes().enters, 1);
}

TEST_F(EditBoxTest, CaretKeysMoveAndEraseAndNothingAtTheEndsPlaysNoSound)
{
    Edits().SetFocus("EDIT1");
    Type({30, 48, 46}); // "abc"
    EXPECT_EQ(Box(0).GetCaret(), 3);
    EXPECT_TRUE(click->IsPlaying());
    const std::pair<uint8_t, int> moves[] = {{205, 3}, {203, 2}, {199, 0}, {203, 0}, {207, 3}};
    for (const auto& [key, caret] : moves) {
        Tap(key);
        EXPECT_EQ(Box(0).GetCaret(), caret) << int(key);
    }
    click->Stop();
    Tap(211); // Delete at the end
    Tap(199);
    Tap(14); // Backspace at 0
    EXPECT_EQ(Box(0).GetText(), "abc");
    EXPECT_FALSE(click->IsPlaying());
    Tap(211); // Delete at 0
    EXPECT_EQ(Box(0).GetText(), "bc");
    EXPECT_TRUE(click->IsPlaying());
    Tap(207);
    Tap(14);
    EXPECT_EQ(Box(0).GetText(), "b");
    EXPECT_EQ(Box(0).GetCaret(), 1);
    Tap(203);
    Tap(30); // typed at the caret
    EXPECT_EQ(Box(0).GetText(), "ab");
    EXPECT_EQ(Box(0).GetCaret(), 1);
}

TEST_F(EditBoxTest, TypingStopsOnceTheTextIsAsWideAsTheLimit)
{
    ASSERT_EQ(Box(0).GetWidthLimit(), 76); // 101 - 25
    Edits().SetFocus("EDIT1");
    Type(std::vector<uint8_t>(12, 30));
    // 9 glyphs are 72 wide, so a tenth passes the limit; no eleventh.
    EXPECT_EQ(Box(0).GetText(), std::string(10, 'a'));
    click->Stop();
    Tap(48);
    EXPECT_FALSE(click->IsPlaying());
}

TEST_F(EditBoxTest, AHeldKeyTypesOnceThenAfterTheDelayThenAtTheRepeatRate)
{
    Edits().SetFocus("EDIT1");
    KeyDown(30);
    Step();
    EXPECT_EQ(Box(0).GetText(), "a");
    for (int i = 0; i < 33; ++i) // 0.66 s
        Step();
    EXPECT_EQ(Box(0).GetText(), "a");
    for (int i = 0; i < 3; ++i) // past 0.7 s
        Step();
    EXPECT_EQ(Box(0).GetText(), "aa");
    for (int i = 0; i < 15; ++i) // 0.3 s more: one every 0.05 s, counted in whole 0.02 s frames
        Step();
    EXPECT_EQ(Box(0).GetText(), std::string(7, 'a'));
    KeyUp(30);
    Step();
    EXPECT_EQ(Box(0).GetLastKey(), -1);
    Step();
    EXPECT_EQ(Box(0).GetText(), std::string(7, 'a'));
}

TEST_F(EditBoxTest, EnterCallsTheEnterHandlerAndNotTheChangeHandler)
{
    int changes = 0;
    for (size_t i = 0; i < 3; ++i)
        Box(i).SetChangeHandler([&] { ++changes; });
    Edits().SetFocus("EDIT2");
    Type({30});
    EXPECT_EQ(changes, 1);
    for (uint8_t enter : {uint8_t(28), uint8_t(156)}) {
        KeyDown(enter);
        KeyDown(48); // typed in the same frame: Enter comes first
        Step();
        KeyUp(enter);
        KeyUp(48);
        Step();
    }
    EXPECT_EQ(Codes().enters, 2);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Box(1).GetText(), "a");
}

TEST_F(EditBoxTest, TabAndShiftTabMoveTheFocusWithTheirResults)
{
    struct Case {
        const char* from;
        bool shift;
        const char* to;
        int result;
    };
    const Case cases[] = {
        {"EDIT1", false, "EDIT2", 2}, {"EDIT2", false, "EDIT3", 0}, {"EDIT3", false, "EDIT1", 1},
        {"EDIT1", true, "EDIT3", 1},  {"EDIT2", true, "EDIT1", 0},  {"EDIT3", true, "EDIT2", 0},
    };
    for (const Case& c : cases) {
        Edits().SetFocus(c.from);
        if (c.shift)
            KeyDown(Shift);
        KeyDown(15);
        Step();
        EXPECT_EQ(Codes().lastResult, c.result) << c.from << (c.shift ? " shift" : "");
        EXPECT_EQ(Focused(), c.to) << c.from << (c.shift ? " shift" : "");
        KeyUp(15);
        if (c.shift)
            KeyUp(Shift);
        Step();
    }
    // A hidden box is passed over; without a focus Tab does nothing.
    Edits().ShowEditBox("EDIT2", false);
    EXPECT_FALSE(Item("EDIT2").IsVisible());
    Edits().SetFocus("EDIT1");
    Tap(15);
    EXPECT_EQ(Focused(), "EDIT3");
    Edits().KillFocus();
    Tap(15);
    EXPECT_EQ(Focused(), "none");
    Edits().ShowEditBox("EDIT2", true);

    // FocusNext runs to the last box, then clears the focus.
    Edits().SetFocus("EDIT2");
    EXPECT_TRUE(Edits().FocusNext());
    EXPECT_EQ(Focused(), "EDIT3");
    EXPECT_FALSE(Edits().FocusNext());
    EXPECT_EQ(Focused(), "none");
}

TEST_F(EditBoxTest, AClickFocusesTheBoxUnderTheMouse)
{
    const auto [x, y] = On("EDIT3");
    Press(x, y);
    EXPECT_EQ(Focused(), "none"); // on release
    Release();
    EXPECT_EQ(Focused(), "EDIT3");
    EXPECT_EQ(Codes().lastResult, 2);
    Press(600, 100);
    Release(); // a release elsewhere keeps the focus
    EXPECT_EQ(Focused(), "EDIT3");
    Type({30});
    EXPECT_EQ(Box(2).GetText(), "a");
}

TEST_F(EditBoxTest, TheCaretBlinksAtItsPlaceForEachFormatting)
{
    struct Case {
        size_t box;
        int x, y; // top-left of the caret's 8 x 12 box
    };
    // "ab" with the caret after "a": left/top adds the borders; right/bottom
    // the width less the text and border, the height less the glyph and
    // border; centred half the width less half the text, half the height
    // less half the glyph (50.5 drawn on the whole pixel 51).
    const Case cases[] = {{0, 100 + 8 + 4, 300 + 3}, {1, 100 + 8 + 101 - 16 - 4, 340 + 30 - 12 - 3},
                          {2, 100 + 8 + 51 - 8, 380 + 15 - 6}};
    for (const Case& c : cases) {
        Box(c.box).SetText("ab", true);
        Box(c.box).SetCaret(1);
        Edits().SetFocus(Box(c.box).GetItem()->GetName());
        Step(); // the blink starts shown
        DrawCaret(Box(c.box));
        EXPECT_TRUE(White(c.x + 2, c.y + 2)) << c.box;
        EXPECT_TRUE(White(c.x + 5, c.y + 10)) << c.box;
        EXPECT_FALSE(White(c.x - 2, c.y + 4)) << c.box;
        EXPECT_FALSE(White(c.x + 9, c.y + 4)) << c.box;
        EXPECT_FALSE(White(c.x + 4, c.y - 2)) << c.box;
        EXPECT_FALSE(White(c.x + 4, c.y + 13)) << c.box;
    }
    // 0.7 s shown, 0.7 s hidden.
    chp::cEditBox& box = Box(0);
    Edits().SetFocus("EDIT1");
    Tap(205); // a key shows the caret again
    for (int i = 0; i < 30; ++i)
        Step();
    DrawCaret(box);
    EXPECT_TRUE(White(100 + 16 + 4 + 2, 305));
    for (int i = 0; i < 10; ++i)
        Step();
    DrawCaret(box);
    EXPECT_FALSE(White(100 + 16 + 4 + 2, 305));
    for (int i = 0; i < 35; ++i)
        Step();
    DrawCaret(box);
    EXPECT_TRUE(White(100 + 16 + 4 + 2, 305));
}

TEST_F(EditBoxTest, TheSavedBoxesComeBackWithTheFocusedOneOrNone)
{
    Edits().SetFocus("EDIT1");
    Type({30, 48});
    Edits().SetFocus("EDIT3");
    Type({46});
    Tap(203);
    const auto saved = SaveRoom();
    CodesRoom& loaded = dynamic_cast<CodesRoom&>(LoadRoom(*saved));
    ASSERT_EQ(loaded.edits.GetBoxes().size(), 3u);
    EXPECT_EQ(loaded.edits.GetBoxes()[0]->GetText(), "ab");
    EXPECT_EQ(loaded.FindItem("EDIT1")->GetText(), u"ab");
    EXPECT_EQ(loaded.edits.GetBoxes()[2]->GetText(), "c");
    EXPECT_EQ(loaded.edits.GetBoxes()[2]->GetCaret(), 1); // a load puts the caret at the end
    EXPECT_EQ(Focused(), "EDIT3");

    // No focus is saved as the box count, and loads as no focus.
    loaded.edits.KillFocus();
    aSerialize::aSerializeUnit unit;
    unit.BeginSave(true);
    loaded.edits.Serialize(unit, 0);
    unit.End();
    ASSERT_EQ(unit.GetData().size(), 4u);
    EXPECT_EQ(unit.GetData()[0], 3);
    const auto again = SaveRoom();
    CodesRoom& reloaded = dynamic_cast<CodesRoom&>(LoadRoom(*again));
    EXPECT_EQ(reloaded.edits.GetFocused(), nullptr);
    Enter("Codes");
    Type({30});
    for (const auto& box : reloaded.edits.GetBoxes())
        EXPECT_NE(box->GetText(), "aba");
}

} // namespace
