// The keypad lock in a written room: symbol keys ABC, DEF and GH, the five
// special keys, five display cells (text objects) and the lights, all
// rectangles; the accepted word is "ADH", the open text "OPEN".
#include "game/SpyGame/Rooms/MiniGames/CStorageRoomLock.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"

using namespace roomtest;

namespace {

// One item of the keypad room and its place; an item with visible false is written with "Visible =
// 0" and starts hidden.
struct Spot {
    const char* item;
    int x, y;
    bool visible;
};

// Builds the room as the text of its files. Without withData the [Data] section is left out, and
// with it the pause, the roles of the special keys and the accepted words.
WrittenRoom Keypad(bool withData = true)
{
    const std::vector<Spot> spots = {
        {"BACKGROUND", 0, 0, true}, {"K_ABC", 100, 300, true},   {"K_DEF", 150, 300, true},
        {"K_GH", 200, 300, true},   {"K_ENTER", 100, 350, true}, {"K_CLEAR", 150, 350, true},
        {"K_LEFT", 200, 350, true}, {"K_RIGHT", 250, 350, true}, {"K_BACK", 300, 350, true},
        {"MARKER", 100, 240, true}, {"GREEN", 400, 100, false},  {"RED", 450, 100, false},
        {"FINISHED", 500, 100, false}};
    WrittenRoom layout;
    layout.name = "Keypad";
    std::string items, layouts, objects;
    for (const Spot& spot : spots) {
        std::string object = spot.item;
        // The object takes the item's name in lower case, K_ABC becoming k_abc. The cast is needed
        // because tolower is undefined for a negative char.
        for (char& c : object)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        // The background covers the whole 600 x 400 room; every other item of this list is a 40 x
        // 40 square.
        const bool whole = std::string(spot.item) == "BACKGROUND";
        items += "[" + std::string(spot.item) + "]\nObject = " + object + "\n" + (spot.visible ? "" : "Visible = 0\n");
        layouts += "@" + object + " {X=" + std::to_string(spot.x) + ", Y=" + std::to_string(spot.y) +
                   ", Width=" + (whole ? "600" : "40") + ", Height=" + (whole ? "400" : "40") + "}\n";
    }
    for (int i = 1; i <= 5; ++i) {
        const std::string n = std::to_string(i);
        items += "[LED" + n + "]\nObject = led" + n + "\n";
        // The cells stand 40 apart and are 30 wide, so they do not overlap: LED1 is at X 100, LED5
        // at 260.
        objects += "[led" + n + "]\nClass = text\nX = " + std::to_string(60 + 40 * i) +
                   "\nY = 200\nWidth = 30\nHeight = 30\nFont = Main\nTextColor = FFFFFFFF\n";
    }
    // The lists mix commas and spaces as separators. The key "ghost" and the cell LED_GHOST name
    // items that the room does not have: the tests expect five cells and no log line with NOPE.
    layout.data["room.ini"] =
        "[Room]\nClass = StorageRoomLock\nRoomSize = 600 400\n"
        "[Keys]\nitems = abc, def gh, enter, clear, left, right, back, ghost\n"
        "[abc]\nnormal = K_ABC\nsymbols = SYM_A, SYM_B, SYM_C\n[def]\nnormal = K_DEF\nsymbols = SYM_D SYM_E SYM_F\n"
        "[gh]\nnormal = K_GH\nsymbols = SYM_G, SYM_H\n[enter]\nnormal = K_ENTER\n[clear]\nnormal = K_CLEAR\n"
        "[left]\nnormal = K_LEFT\n[right]\nnormal = K_RIGHT\n[back]\nnormal = K_BACK\n[ghost]\nnormal = NOPE\n" +
        std::string(withData ? "[Data]\ntimeSwitchSymbol = 0.3\nkeyEnter = K_ENTER\nkeyClear = K_CLEAR\n"
                               "keyLeft = K_LEFT\nkeyRight = K_RIGHT\nkeyBackspace = K_BACK\ntargetText = WORD1, WORD2\n"
                             : "") +
        "[Leds]\nitems = LED1, LED2, LED3, LED4, LED5, LED_GHOST\n";
    layout.investigation["items_ext.ini"] = items;
    layout.text["layouts.list"] = layouts;
    layout.text["objects.ini"] = objects;
    layout.text["room.txt"] = "SYM_A = \"A\"\nSYM_B = \"B\"\nSYM_C = \"C\"\nSYM_D = \"D\"\nSYM_E = \"E\"\nSYM_F = \"F\"\n"
                              "SYM_G = \"G\"\nSYM_H = \"H\"\nWORD1 = \"ADH\"\nWORD2 = \"BEE\"\nOpenText = \"OPEN\"\n";
    return layout;
}

class StorageRoomLockTest : public WrittenRoomDriver {
protected:
    void SetUp() override
    {
        WrittenRoomDriver::SetUp();
        if (!Staged())
            GTEST_SKIP() << "needs the staged game (stage_game)";
    }
    // The cast to a reference throws if the current room is of another class, so a test fails
    // there and does not go on with a null pointer.
    CStorageRoomLock& Lock() { return dynamic_cast<CStorageRoomLock&>(*room); }
    // The cells as text, '.' for an empty one.
    std::string Cells()
    {
        std::string text;
        for (const CSpyItem* led : Lock().GetLeds()) {
            const std::u16string cell = led->GetText();
            text += cell.empty() ? '.' : char(cell[0]);
        }
        return text;
    }
    // a, d, g: the symbol keys; < > the cursor keys; b backspace; c clear;
    // e enter; w a pause past timeSwitchSymbol.
    void Play(const std::string& actions)
    {
        for (char action : actions) {
            const char* key = action == 'a'   ? "K_ABC"
                              : action == 'd' ? "K_DEF"
                              : action == 'g' ? "K_GH"
                              : action == '<' ? "K_LEFT"
                              : action == '>' ? "K_RIGHT"
                              : action == 'b' ? "K_BACK"
                              : action == 'c' ? "K_CLEAR"
                              : action == 'e' ? "K_ENTER"
                                              : nullptr;
            // Any character that is not a key waits, not only 'w'. Twenty frames of 20 ms are 0.4
            // s, past the 0.3 s of timeSwitchSymbol.
            if (key) {
                const auto [x, y] = On(key);
                Press(x, y);
                Release();
            } else {
                for (int i = 0; i < 20; ++i)
                    Step();
            }
        }
    }
};

TEST_F(StorageRoomLockTest, Typing)
{
    PlayWritten<CStorageRoomLock>(Keypad());
    ASSERT_EQ(Lock().GetLeds().size(), 5u);
    EXPECT_FLOAT_EQ(Lock().GetTimeSwitchSymbol(), 0.3f);
    // Here cells is the display with its gaps and entered is the room's own text without them:
    // "A.D.." reads as "AD".
    struct Case {
        const char* what;
        const char* actions;
        const char* cells;
        int32_t cursor;
        const char* entered;
    };
    // The ABC key runs A, B, C and round to A, so "aaaa" ends on A in the same cell. In "awd>b"
    // the D goes to cell 1, the cursor moves on to cell 2, and backspace removes the D and steps
    // back to 1.
    const Case cases[] = {
        {"three presses", "aaa", "C....", 0, "C"},
        {"a fourth press", "aaaa", "A....", 0, "A"},
        {"a pause keeps the letter waiting", "aw", "A....", 0, "A"},
        {"a slow second press cycles in place", "awa", "B....", 0, "B"},
        {"slow presses cycle round", "awawawa", "A....", 0, "A"},
        {"X then Y commits X", "ad", "AD...", 1, "AD"},
        {"X, a pause, then Y commits X", "awdw", "AD...", 1, "AD"},
        {"the last cell takes nothing", "awdwgwdwa", "ADGD.", 4, "ADGD"},
        {"right moves on once from a waiting letter", "a>", "A....", 1, "A"},
        {"right after a pause moves on once too", "aw>", "A....", 1, "A"},
        {"right, then the same key types anew", "aw>a", "AA...", 1, "AA"},
        {"backspace on the first cell", "b", ".....", 0, ""},
        {"backspace takes the waiting letter", "awdwb", "A....", 1, "A"},
        {"backspace after right takes the letter left", "awd>b", "A....", 1, "A"},
        {"clear", "awdwc", ".....", 0, ""},
        {"gaps are skipped", "aw>>dw", "A.D..", 2, "AD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one room, so each starts with a pause and a clear. The ASSERT below
        // stops the test if letters of the case before are left, as every later result would be
        // wrong.
        Play("wc");
        ASSERT_EQ(Cells(), ".....");
        Play(c.actions);
        EXPECT_EQ(Cells(), c.cells);
        EXPECT_EQ(Lock().GetCursor(), c.cursor);
        const std::u16string entered = Lock().GetEnteredText();
        EXPECT_EQ(std::string(entered.begin(), entered.end()), c.entered);
    }
    EXPECT_FALSE(Item("FINISHED").IsVisible());
    EXPECT_FALSE(log.HasFragment("NOPE"));
}

TEST_F(StorageRoomLockTest, EnterLightsAndTheOpenLock)
{
    PlayWritten<CStorageRoomLock>(Keypad());
    // This byte is 1 while the lock is shut and must turn 0 once it opens, by the word or by
    // Cheat.
    EXPECT_EQ(room->GetRoomFlags()[2], 1);
    Play("awdwe");
    EXPECT_EQ(Cells(), "AD...");
    EXPECT_TRUE(Item("RED").IsVisible());
    // The light runs for one second; the tolerance allows for the frames the key press itself
    // took.
    EXPECT_NEAR(Lock().GetLightTimer(), 1.f, 0.05f);
    // About 0.4 s is left after this update, so the red light stays on; the next 0.5 s runs past
    // the end.
    room->Update(0.6f, true); // the timers run while the game is paused
    EXPECT_TRUE(Item("RED").IsVisible());
    room->Update(0.5f, true);
    EXPECT_FALSE(Item("RED").IsVisible() || Item("GREEN").IsVisible());
    // A refused word stays in the cells. The first press commits the waiting D and puts G in the
    // third cell, the second turns it into H.
    Play("ggw"); // H in the cell after D
    EXPECT_EQ(Cells(), "ADH..");
    Play("e");
    EXPECT_EQ(Cells(), "OPEN.");
    EXPECT_TRUE(Item("GREEN").IsVisible() && Item("FINISHED").IsVisible());
    EXPECT_EQ(room->GetRoomFlags()[2], 0);
    // Open: the keys reach the room only.
    Play("c");
    EXPECT_EQ(Cells(), "OPEN.");
    Play("ww");
    // With the two pauses before it this makes 80 frames, 1.6 s, enough for the green light to go
    // out.
    for (int i = 0; i < 40; ++i)
        Step();
    EXPECT_FALSE(Item("GREEN").IsVisible());
}

// Cheat is called with a letter still waiting. It must replace that letter with the open text and
// leave the same items shown and the same flag byte as the right word does.
TEST_F(StorageRoomLockTest, CheatOpensSilently)
{
    PlayWritten<CStorageRoomLock>(Keypad());
    Play("aw");
    room->Cheat();
    EXPECT_EQ(Cells(), "OPEN.");
    EXPECT_TRUE(Item("FINISHED").IsVisible() && Item("GREEN").IsVisible());
    EXPECT_EQ(room->GetRoomFlags()[2], 0);
}

TEST_F(StorageRoomLockTest, ALoadRestoresTheCursorOnly)
{
    PlayWritten<CStorageRoomLock>(Keypad());
    // A goes to cell 0, D to cell 1, and the right key moves the cursor to cell 2.
    Play("awd>");
    ASSERT_EQ(Lock().GetCursor(), 2);
    auto saved = SaveRoom();
    LoadRoom(*saved);
    EXPECT_EQ(Lock().GetCursor(), 2);
    EXPECT_EQ(Lock().GetCurrentKey(), nullptr);

    // A cursor outside the cells comes back inside them.
    for (const auto& [stored, expected] : {std::pair{9, 4}, {-3, 0}}) {
        // A save written by hand in the order the lock reads it: the base block first, then the
        // cursor. With five cells, 9 is brought back to 4 and -3 to 0.
        aSerialize::aSerializeUnit unit;
        unit.BeginSave(true);
        aSerialize::SerializeBase<CRoomBase>(unit, *room);
        int32_t cursor = stored;
        aSerialize::SerializeValue(unit, cursor);
        unit.End();
        LoadRoom(unit);
        EXPECT_EQ(Lock().GetCursor(), expected) << stored;
    }
}

TEST_F(StorageRoomLockTest, WithoutDataThePauseIsHalfASecond)
{
    PlayWritten<CStorageRoomLock>(Keypad(false));
    EXPECT_FLOAT_EQ(Lock().GetTimeSwitchSymbol(), 0.5f);
    // The enter key and the words were named in the dropped section, so this press must open
    // nothing.
    Play("ae");
    EXPECT_FALSE(Item("FINISHED").IsVisible());
}

} // namespace

namespace {

// The sample's keypad (close-up at (262, 115)): A, D and H typed, OK pressed.

class SampleStorageRoomLock : public DemoRoomDriver {
protected:
    CStorageRoomLock& Open()
    {
        auto& lock = dynamic_cast<CStorageRoomLock&>(Enter("StorageRoomLock"));
        CloseMessage();
        return lock;
    }
    // A click on a key, then that many frames.
    void PressKey(const char* key, int frames)
    {
        const auto [x, y] = On(key);
        Press(x, y);
        Release();
        for (int i = 0; i < frames; ++i)
            Step();
    }
};

TEST_F(SampleStorageRoomLock, TheWordOpensIt)
{
    CStorageRoomLock& lock = Open();
    ASSERT_EQ(lock.GetLeds().size(), 5u);
    EXPECT_EQ(room->GetRoomFlags()[2], 1);
    PressKey("KEY_ABC", 30);
    PressKey("KEY_DEF", 30);
    // No frames pass between the two presses: the first shows G, the second turns it into H.
    PressKey("KEY_GH", 0);
    PressKey("KEY_GH", 30);
    EXPECT_EQ(lock.GetEnteredText(), u"ADH");
    PressKey("KEY_ENTER", 0);
    EXPECT_TRUE(FlagVisible("StorageRoomLock:FINISHED"));
    EXPECT_EQ(lock.GetEnteredText(), u"OPEN");
}

// A key clicked again changes its letter in place at any pace, past the
// 1.2 s its key stays down too (75 frames of 20 ms); the cursor moves on
// only with the player's next key.
TEST_F(SampleStorageRoomLock, AMousesPaceCyclesTheLetterInItsCell)
{
    CStorageRoomLock& lock = Open();
    // A pause of at least a second means that the 30-frame waits, 0.6 s each, end inside it.
    EXPECT_GE(lock.GetTimeSwitchSymbol(), 1.f);
    // Three presses run D, E, F in the first cell, whether 0.6 s or 1.5 s lies between them.
    for (const int frames : {30, 75, 30})
        PressKey("KEY_DEF", frames);
    EXPECT_EQ(lock.GetEnteredText(), u"F");
    EXPECT_EQ(lock.GetCursor(), 0);
    // Two more seconds without a key must not move the cursor.
    for (int i = 0; i < 100; ++i)
        Step();
    EXPECT_EQ(lock.GetCursor(), 0);
    PressKey("KEY_GH", 75);
    PressKey("KEY_GH", 75);
    EXPECT_EQ(lock.GetEnteredText(), u"FH");
    EXPECT_EQ(lock.GetCursor(), 1);
    PressKey("KEY_RIGHT", 75);
    EXPECT_EQ(lock.GetCursor(), 2);
    // The cursor counts from 0 and the cells from 1, so cursor 2 puts the marker over LED3.
    EXPECT_EQ(Item("MARKER").GetPosition().x, Item("LED3").GetPosition().x);
    PressKey("KEY_BACK", 75);
    EXPECT_EQ(lock.GetEnteredText(), u"F");
    PressKey("KEY_CLEAR", 75);
    // This leaves A, D and a waiting G; the next press of the same key turns G into H and
    // completes the word.
    for (const char* key : {"KEY_ABC", "KEY_DEF", "KEY_GH"})
        PressKey(key, 75);
    PressKey("KEY_GH", 75);
    PressKey("KEY_ENTER", 0);
    EXPECT_TRUE(FlagVisible("StorageRoomLock:FINISHED"));
}

} // namespace
