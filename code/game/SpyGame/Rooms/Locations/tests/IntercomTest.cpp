// The intercom: the sample close-up of 1.Demo (cells of 48 x 48 from (240, 60)
// of the close-up, placed at (212, 55); tiles by [SQUARES] of its room.ini) and
// a written room of hotspots, one column of seven crosses, where every input
// reaches every output.
#include "game/SpyGame/Rooms/MiniGames/Intercom.h"
#include "game/SpyGame/items/CSpyItemManager.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "platform/input/Inject.h"
#include "umbr/kernel/aLocaleServer.h"
#include "umbr/kernel/aSerializeException.h"

#include <algorithm>
#include <functional>
#include <cmath>
#include <string>
#include <vector>

using namespace roomtest;

namespace {

constexpr float HalfPi = 1.5707964f;
constexpr int X0 = 212, Y0 = 55;

// Open sides (left, right, top, bottom) as "LRTB" with '-' for closed.
std::string Sides(int type, float angle)
{
    std::string text;
    for (int side = 0; side < 4; ++side)
        text += Intercom::IsSideOpen(type, angle, side) ? "LRTB"[side] : '-';
    return text;
}

TEST(IntercomSides, EveryTypeAtEveryQuarterTurn)
{
    struct Row {
        int type;
        const char* at0;
        const char* at90;
        const char* at180;
        const char* at270;
    };
    const Row rows[] = {{1, "-RT-", "L-T-", "L--B", "-R-B"},
                        {2, "LR--", "--TB", "LR--", "--TB"},
                        {3, "L-TB", "LR-B", "-RTB", "LRT-"},
                        {4, "LRTB", "LRTB", "LRTB", "LRTB"},
                        {5, "----", "----", "----", "----"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        EXPECT_EQ(Sides(row.type, 0.f), row.at0);
        EXPECT_EQ(Sides(row.type, 1.5707964f), row.at90);
        EXPECT_EQ(Sides(row.type, 3.1415927f), row.at180);
        EXPECT_EQ(Sides(row.type, 4.712389f), row.at270);
        // Within 0.01; just below a full turn is 0; turns before and after wrap.
        EXPECT_EQ(Sides(row.type, 1.5707964f + 0.009f), row.at90);
        EXPECT_EQ(Sides(row.type, 6.2831855f - 0.005f), row.at0);
        EXPECT_EQ(Sides(row.type, -1.5707964f), row.at270);
        EXPECT_EQ(Sides(row.type, 4.f * 3.1415927f + 3.1415927f), row.at180);
    }
    // Between the quarter turns a corner is closed and a T-piece open all round.
    EXPECT_EQ(Sides(1, 0.7f), "----");
    EXPECT_EQ(Sides(3, 0.7f), "LRTB");
    EXPECT_EQ(Sides(2, 0.02f), "----");
}

class SampleIntercom : public DemoRoomDriver {
protected:
    Intercom& Open()
    {
        auto& played = dynamic_cast<Intercom&>(Enter("Intercom"));
        CloseMessage();
        return played;
    }
    // The middle of cell (row, column) on the screen.
    static std::pair<int, int> Cell(int row, int column)
    {
        return {X0 + 240 + 48 * (column - 1) + 24, Y0 + 60 + 48 * (row - 1) + 24};
    }
    void ClickCell(int row, int column, bool right = false)
    {
        const auto [x, y] = Cell(row, column);
        MoveTo(x, y);
        plat::input::inject::MouseButton(right ? 1 : 0, true);
        Step();
        plat::input::inject::MouseButton(right ? 1 : 0, false);
        input->Update();
    }
    void Settle(float seconds = 0.4f)
    {
        for (float t = 0.f; t < seconds; t += FrameTime)
            Step();
    }
    const Intercom::SquareItem& Square(Intercom& intercom, int row, int column)
    {
        const Intercom::SquareItem* square = intercom.FindSquare(row, column);
        EXPECT_NE(square, nullptr) << row << column;
        return *square;
    }
    std::string Lit(const Intercom& intercom)
    {
        std::string text;
        for (int32_t lit : intercom.GetLitOutputs())
            text += lit ? '1' : '0';
        return text;
    }
    // A text of the intercom's own section.
    std::u16string Text(const char* id) { return hub->GetLocaleServer()->GetString(id, "Intercom"); }
    // Opens the cover (a click on it beside the keys) and selects input B.
    void ToInputB()
    {
        ClickAt(X0 + 120, Y0 + 400);
        CloseMessage();
        ClickOn("SW_2");
    }
};

TEST_F(SampleIntercom, TheHallsDoorOpensIt)
{
    CRoomBase& hall = Enter("Hall");
    CloseMessage();
    Step();
    EXPECT_TRUE(Item("IntercomNote").IsVisible());
    uint32_t state = ClickOn("Intercom");
    for (int i = 0; i < 100 && state != CRoomBase::StateZoomRoom; ++i)
        state = Step();
    EXPECT_EQ(state, CRoomBase::StateZoomRoom);
    EXPECT_EQ(hall.GetZoomRoomTarget(), "Intercom");
}

TEST_F(SampleIntercom, LayoutWithPinnedTicks)
{
    Intercom& intercom = Open();
    ASSERT_EQ(intercom.GetSquares().size(), 14u);
    std::string quarters;
    for (const Intercom::SquareItem& square : intercom.GetSquares()) {
        SCOPED_TRACE(square.tile->GetName());
        EXPECT_EQ(square.marker->GetName(), "M_" + square.tile->GetName());
        EXPECT_EQ(square.tile->GetName(), std::to_string(square.row) + std::to_string(square.column));
        const aVec2 at = square.marker->GetPosition();
        EXPECT_FLOAT_EQ(at.x, float(X0 + 240 + 48 * (square.column - 1)));
        EXPECT_FLOAT_EQ(at.y, float(Y0 + 60 + 48 * (square.row - 1)));
        EXPECT_EQ(square.tile->GetPosition().x, at.x);
        const float q = square.tile->GetAngle() / HalfPi;
        EXPECT_FLOAT_EQ(q, std::round(q));
        quarters += char('0' + int(std::lround(q)));
        // Tile and marker lie just under the first switch's on-item.
        const auto& order = room->GetItemManager()->GetDrawOrder();
        const auto tile = std::find(order.begin(), order.end(), square.tile);
        const auto on = std::find(order.begin(), order.end(), &Item("SW_1_ON"));
        EXPECT_LT(tile, on);
        EXPECT_GT(tile, std::find(order.begin(), order.end(), &Item("SW_1")));
    }
    EXPECT_EQ(quarters, "01121302003323");
    EXPECT_FALSE(Item("SQ_1").IsVisible());
    EXPECT_TRUE(Item("STARTA").IsVisible());
    EXPECT_FALSE(Item("STARTB").IsVisible());
    EXPECT_EQ(room->GetRoomFlags()[2], 0);
}

// The plate by the switches says which input they select; the first switch
// of a visit has Mira say which input each setting feeds.
TEST_F(SampleIntercom, ThePlateByTheSwitchesSaysTheSelectedSource)
{
    Open();
    ClickAt(X0 + 120, Y0 + 400);
    CloseMessage();
    struct Case {
        const char* press;
        const char* source;
        bool told; // Mira's line on the switches
    };
    const Case cases[] = {{nullptr, "SOURCEA", false}, {"SW_1", "SOURCEC", true},     {"SW_2", "SOURCED", false},
                          {"SW_1_ON", "SOURCEB", false}, {"SW_2_ON", "SOURCEA", false}, {"again", "SOURCEA", false},
                          {"SW_2", "SOURCEB", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + (c.press ? c.press : ""));
        if (c.press && std::string(c.press) == "again") {
            room->Leave();
            Open();
        } else if (c.press) {
            ClickOn(c.press);
        }
        for (const char* each : {"SOURCEA", "SOURCEB", "SOURCEC", "SOURCED"})
            EXPECT_EQ(Item(each).IsVisible(), std::string(each) == c.source) << each;
        EXPECT_EQ(Message(), c.told ? Text("mira_intercom_switches") : u"");
        CloseMessage();
    }
    for (const char16_t* setting : {u"none on is A", u"switch 1 alone C", u"switch 2 alone B", u"both D"})
        EXPECT_NE(Text("mira_intercom_switches").find(setting), std::u16string::npos);
}

TEST_F(SampleIntercom, ASecondAfterLoadInitKeepsTheTilesItMade)
{
    const size_t items = rooms->GetRoom("Intercom")->GetItemManager()->GetItems().size();
    log.Clear();
    ASSERT_TRUE(rooms->AfterLoadInitRoom("Intercom", 0, 0));
    EXPECT_FALSE(log.HasFragment("Intercom::AfterLoadInit"));
    EXPECT_FALSE(log.HasFragment("CloneItem"));
    EXPECT_EQ(rooms->GetRoom("Intercom")->GetItemManager()->GetItems().size(), items);
    Intercom& intercom = Open();
    ASSERT_EQ(intercom.GetSquares().size(), 14u);
    for (const Intercom::SquareItem& square : intercom.GetSquares()) {
        ASSERT_NE(square.tile, nullptr);
        ASSERT_NE(square.marker, nullptr);
        EXPECT_EQ(square.tile->GetName(), std::to_string(square.row) + std::to_string(square.column));
    }
}

TEST_F(SampleIntercom, TilesTurnAndTheCurrentFlows)
{
    Intercom& intercom = Open();
    ToInputB();
    EXPECT_EQ(intercom.GetActiveInputRow(), 3);
    EXPECT_TRUE(Item("STARTB").IsVisible() && !Item("STARTA").IsVisible());
    EXPECT_EQ(room->GetRoomFlags()[2], 1);
    // The input's cross is tinted; a turning tile is never part of the current.
    const Intercom::SquareItem& cross = Square(intercom, 3, 1);
    EXPECT_EQ(cross.connected, 1);
    EXPECT_EQ(cross.tile->GetColor(), 0xFFFFFF00u);
    const float start = cross.tile->GetAngle();
    ClickCell(3, 1);
    EXPECT_EQ(cross.rotating, 1);
    EXPECT_FLOAT_EQ(cross.remaining, HalfPi);
    EXPECT_EQ(cross.connected, 0);
    EXPECT_EQ(cross.tile->GetColor(), 0xFFFFFFFFu);
    EXPECT_EQ(Lit(intercom), "0000");
    // pi/2 per time_rotate (0.2 s): a frame of 0.02 s turns it by a tenth of a quarter.
    const float step = 1.5707963705062866f / 0.2f * FrameTime;
    EXPECT_FLOAT_EQ(cross.tile->GetAngle(), start); // the press comes after this frame's turning
    Step();
    EXPECT_NEAR(cross.tile->GetAngle(), start + step, 1e-5f);
    ClickCell(3, 1); // still turning: only the flag
    EXPECT_NEAR(cross.remaining, HalfPi - 2.f * step, 1e-5f);
    Settle();
    EXPECT_EQ(cross.rotating, 0);
    EXPECT_FLOAT_EQ(cross.tile->GetAngle(), start + HalfPi);
    EXPECT_EQ(cross.connected, 1);
    EXPECT_TRUE(intercom.GetTurning().empty());
    ClickCell(3, 1, true);
    EXPECT_FLOAT_EQ(cross.remaining, -HalfPi);
    Settle();
    EXPECT_FLOAT_EQ(cross.tile->GetAngle(), start);
}

// The hints tell, in order, and never turn a tile: the last one makes the
// first tile of the solution still wrong blink; only SOLVE connects.
TEST_F(SampleIntercom, IntercomHintTellsAndTurnsNoTile)
{
    Intercom& intercom = Open();
    const auto hint = [&] {
        CloseMessage();
        EXPECT_FALSE(room->OnHint());
        return Message();
    };
    EXPECT_EQ(hint(), Text("HINT_PRESS_RESH"));
    ClickOn("#N_KEY_RE");
    EXPECT_EQ(Message(), Text("MSG_PRESS_RESETKA"));
    ClickOn("#N_KEY5");
    EXPECT_EQ(Message(), Text("MSG_PRESS_KEYPAD"));
    EXPECT_FALSE(intercom.IsCoverOpen());
    EXPECT_EQ(hint(), Text("HINT_OPEN_INTERCOM"));
    ToInputB();
    ClickOn("SW_2"); // back to input A
    EXPECT_EQ(hint(), u"The current should come from input B. Try the switches.");
    ClickOn("SW_2");
    EXPECT_EQ(hint(), u"Turn the tiles so the wires lead from B to the outputs A and C.");
    ClickCell(7, 3);
    Settle();
    const auto angles = [&] {
        std::vector<float> all;
        for (const Intercom::SquareItem& square : intercom.GetSquares())
            all.push_back(square.tile->GetAngle());
        return all;
    };
    const auto right = [&](int row, int column, float degrees) {
        const float a = Square(intercom, row, column).tile->GetAngle(), s = degrees / 180.f * 3.1415927f;
        return std::fabs(std::sin(a) - std::sin(s)) < 0.1f && std::fabs(std::cos(a) - std::cos(s)) < 0.1f;
    };
    // The [SOLVE] tiles in order: 12 at 270, 22 at 90, 53 at 0.
    struct Tile {
        int row, column;
        float degrees;
    };
    const Tile solution[] = {{1, 2, 270.f}, {2, 2, 90.f}, {5, 3, 0.f}};
    for (const Tile& tile : solution) {
        SCOPED_TRACE(std::to_string(tile.row) + std::to_string(tile.column));
        if (right(tile.row, tile.column, tile.degrees))
            continue;
        const std::vector<float> before = angles();
        for (int press = 0; press < 3; ++press)
            EXPECT_EQ(hint(), Text("HINT_ON_B_AND_ROTATE"));
        EXPECT_EQ(angles(), before) << "no tile turned by a hint";
        EXPECT_FALSE(intercom.IsConnected());
        const CSpyItem* blinking = Square(intercom, tile.row, tile.column).tile;
        EXPECT_EQ(blinking->GetHintMode(), 1) << "the wrong tile blinks";
        for (int turns = 0; turns < 4 && !right(tile.row, tile.column, tile.degrees); ++turns) {
            ClickCell(tile.row, tile.column);
            Settle();
        }
    }
    EXPECT_TRUE(intercom.IsConnected()) << "turned by the player";
    EXPECT_EQ(Message(), Text("MSG_CONNECT"));
    EXPECT_EQ(hint(), u"The wiring holds. Close the cover.");
    CloseMessage();
    ClickAt(X0 + 480, Y0 + 420);
    EXPECT_FALSE(intercom.IsCoverOpen());
    EXPECT_EQ(hint(), u"Press #, then flat 4's three-digit code: the note under the intercom in the hall has it.");
}

// While the line is dead every word the intercom answers with says what it
// lacks and where: its wiring, behind the cover; the cover shows it too. Once
// mended, no word calls it dead.
TEST_F(SampleIntercom, IntercomSaysWhatItNeedsUntilItsWiringIsMended)
{
    struct Case {
        const char* what;
        std::function<void()> press;
        const char* said;
    };
    const Case dead[] = {
        {"the hint first", [&] { EXPECT_FALSE(room->OnHint()); }, "HINT_PRESS_RESH"},
        {"the hash", [&] { ClickOn("#N_KEY_RE"); }, "MSG_PRESS_RESETKA"},
        {"a digit", [&] { ClickOn("#N_KEY4"); }, "MSG_PRESS_KEYPAD"},
        {"the hint after the hash", [&] { EXPECT_FALSE(room->OnHint()); }, "HINT_OPEN_INTERCOM"},
    };
    const auto names = [](const std::u16string& words, const std::u16string& part) {
        return words.find(part) != std::u16string::npos;
    };
    Intercom& intercom = Open();
    // Mira's first look names it as well.
    const std::u16string first = Text("mira_intercom_first");
    EXPECT_TRUE(names(first, u"wiring") && names(first, u"cover")) << std::string(first.begin(), first.end());
    for (const Case& c : dead) {
        SCOPED_TRACE(c.what);
        CloseMessage();
        c.press();
        const std::u16string said = Message();
        EXPECT_EQ(said, Text(c.said));
        EXPECT_TRUE(names(said, u"dead")) << std::string(said.begin(), said.end());
        EXPECT_TRUE(names(said, u"wiring") && names(said, u"cover")) << std::string(said.begin(), said.end());
        EXPECT_FALSE(intercom.IsCoverOpen());
    }
    // The cover's sticker: its pale plate right of the keys, dark letters on it.
    const aVec2 cover = Item("TOP").GetPosition();
    Step();
    EXPECT_EQ(Pixel(int(cover.x) + 346, int(cover.y) + 332) & 0xFFFFFF, 0xE8E0C0u);
    bool letters = false;
    for (int x = 350; x < 468 && !letters; ++x)
        letters = (Pixel(int(cover.x) + x, int(cover.y) + 344) & 0xFF) < 0x60;
    EXPECT_TRUE(letters) << "LIFT COVER";

    ToInputB();
    room->Cheat();
    ASSERT_TRUE(intercom.IsConnected());
    EXPECT_FALSE(names(Message(), u"dead"));
    CloseMessage();
    ClickAt(X0 + 480, Y0 + 420); // the cover closed
    // Wired, the cover no longer asks for it: its bare grey where the sticker was.
    Step();
    EXPECT_FALSE(Item("STICKER").IsVisible());
    for (const auto& [x, y] : {std::pair{346, 332}, {360, 344}, {472, 382}})
        EXPECT_EQ(Pixel(int(cover.x) + x, int(cover.y) + y) & 0xFFFFFF, 0x8C9098u) << x << ", " << y;
    for (const char* key : {"#N_KEY_RE", "#N_KEY4"}) {
        CloseMessage();
        ClickOn(key);
        EXPECT_FALSE(names(Message(), u"dead")) << key;
    }
    EXPECT_FALSE(room->OnHint());
    EXPECT_FALSE(names(Message(), u"dead"));
}

TEST_F(SampleIntercom, SolveStopsTurningTilesAndConnectsOnce)
{
    Intercom& intercom = Open();
    room->Cheat(); // the cover is closed: nothing
    EXPECT_FALSE(intercom.IsConnected());
    ToInputB();
    ClickOn("SW_1"); // input C
    ClickCell(1, 2);
    Step();
    room->Cheat();
    EXPECT_TRUE(intercom.GetTurning().empty());
    EXPECT_EQ(intercom.GetActiveInputRow(), 3);
    Settle();
    EXPECT_FLOAT_EQ(Square(intercom, 1, 2).tile->GetAngle(), 270.f / 180.f * 3.1415927f);
    EXPECT_TRUE(intercom.IsConnected());
    EXPECT_EQ(Lit(intercom).substr(0, 1), "1");
    EXPECT_EQ(Lit(intercom)[2], '1');
    EXPECT_EQ(room->GetRoomFlags()[2], 0);
    EXPECT_FALSE(Item("OPEN").IsDisabled());
    EXPECT_EQ(Message(), Text("MSG_CONNECT"));
    CloseMessage();
    intercom.CurrentFlow(); // the connect step runs once
    EXPECT_EQ(Message(), u"");
    // Tiles take no more turns and the highlight stays off.
    const float angle = Square(intercom, 2, 2).tile->GetAngle();
    ClickCell(2, 2);
    Settle();
    EXPECT_FLOAT_EQ(Square(intercom, 2, 2).tile->GetAngle(), angle);
    EXPECT_FALSE(Item("CELLSELECT").IsVisible());
}

// Mended, the intercom's words follow the player: closing the cover ends the
// word that asks for it and says what the keys do, and where its door leads;
// a first key pressed without the hash says the number starts with it, the
// keys after it and the hash say nothing. Mira's entry lines name its door.
TEST_F(SampleIntercom, ItsWordsFollowTheCoverAndTheKeys)
{
    const auto names = [](const std::u16string& words, const std::u16string& part) {
        return words.find(part) != std::u16string::npos;
    };
    for (const char* line : {"mira_intercom_first", "mira_intercom_enter"}) {
        const std::u16string said = Text(line);
        EXPECT_TRUE(names(said, u"street door")) << line;
    }
    Intercom& intercom = Open();
    ToInputB();
    room->Cheat();
    Settle();
    ASSERT_TRUE(intercom.IsConnected());
    ASSERT_EQ(Message(), Text("MSG_CONNECT"));
    ClickAt(X0 + 480, Y0 + 420); // the cover's edge closed, its word still up
    ASSERT_FALSE(intercom.IsCoverOpen());
    const std::u16string closed = Message();
    EXPECT_FALSE(names(closed, u"close the cover")) << std::string(closed.begin(), closed.end());
    EXPECT_EQ(closed, Text("MSG_COVER_CLOSED"));
    EXPECT_TRUE(names(closed, u"#") && names(closed, u"street door"));
    const struct {
        const char* key;
        const char* said; // empty: nothing new said
    } keys[] = {{"#N_KEY4", "MSG_HASH_FIRST"}, {"#N_KEY1", ""}, {"#N_KEY_RE", ""}, {"#N_KEY4", ""}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.key);
        CloseMessage();
        ClickOn(k.key);
        EXPECT_EQ(Message(), *k.said ? Text(k.said) : u"");
    }
    EXPECT_TRUE(names(Text("MSG_HASH_FIRST"), u"press # first"));
}

TEST_F(SampleIntercom, CellHighlightFollowsTheMarker)
{
    Intercom& intercom = Open();
    ToInputB();
    const auto [x, y] = Cell(2, 2);
    At(x, y);
    At(x, y);
    ASSERT_TRUE(Item("CELLSELECT").IsVisible());
    const aVec2 at = Item("CELLSELECT").GetPosition();
    EXPECT_FLOAT_EQ(at.x + 26.f, float(X0 + 240 + 48 + 24));
    EXPECT_FLOAT_EQ(at.y + 26.f, float(Y0 + 60 + 48 + 24));
    ClickCell(2, 2);
    Step();
    EXPECT_FALSE(Item("CELLSELECT").IsVisible()); // turning
    At(X0 + 500, Y0 + 300);
    EXPECT_FALSE(Item("CELLSELECT").IsVisible());
    EXPECT_EQ(intercom.GetTurning().size(), 1u);
}

TEST_F(SampleIntercom, TheKeypadTakesTheNumberAfterTheHash)
{
    Intercom& intercom = Open();
    ToInputB();
    room->Cheat();
    CloseMessage();
    ClickAt(X0 + 480, Y0 + 420); // the cover closed
    ASSERT_FALSE(intercom.IsCoverOpen());
    EXPECT_TRUE(Item("TOP").IsVisible() && Item("#N_KEY4").IsVisible());
    aSound* four = room->GetSound("intercom_tone_4");
    ASSERT_NE(four, nullptr);
    // The cover's display shows what has been dialled since the hash.
    CSpyItem& display = Item("DIALLED");
    EXPECT_TRUE(display.IsVisible());
    ClickOn("#N_KEY4"); // before the hash: shown and heard, not dialled
    EXPECT_TRUE(four->IsPlaying());
    EXPECT_FALSE(intercom.IsDialling());
    EXPECT_EQ(display.GetText(), u"4");
    ClickOn("#N_KEY_RE");
    EXPECT_TRUE(intercom.IsDialling());
    EXPECT_TRUE(room->GetSound("intercom_dialtone")->IsPlaying());
    // The places still to dial show as blanks after the hash.
    const struct {
        const char* key;
        std::u16string shown;
    } dialled[] = {{"#N_KEY4", u"#4__"}, {"#N_KEY1", u"#41_"}, {"#N_KEY8", u"#418"}};
    EXPECT_EQ(display.GetText(), u"#___");
    for (const auto& d : dialled) {
        ClickOn(d.key);
        EXPECT_EQ(display.GetText(), d.shown) << d.key;
    }
    EXPECT_EQ(display.GetText(), u"#418");
    EXPECT_EQ(Message(), u"Nobody answers there. Press # and try again.");
    EXPECT_FALSE(room->GetSound("intercom_dialtone")->IsPlaying());
    CloseMessage();
    // Later keys play but are not compared until the next hash; the display
    // keeps its last eight places.
    for (const char* key : {"#N_KEY4", "#N_KEY1", "#N_KEY7", "#N_KEY_ZV", "#N_KEY0"})
        ClickOn(key);
    EXPECT_TRUE(room->GetSound("intercom_tone_0")->IsPlaying());
    EXPECT_EQ(intercom.GetDialledKeys().size(), 8u);
    EXPECT_EQ(display.GetText(), u"418417*0");
    EXPECT_FALSE(intercom.IsNumberAccepted());
    EXPECT_EQ(Message(), u"");
    ClickOn("#N_KEY_RE");
    EXPECT_TRUE(intercom.GetDialledKeys().empty());
    EXPECT_EQ(display.GetText(), u"#___");
    for (const char* key : {"#N_KEY4", "#N_KEY1", "#N_KEY7"})
        ClickOn(key);
    EXPECT_EQ(display.GetText(), u"#417");
    EXPECT_TRUE(intercom.IsNumberAccepted());
    EXPECT_TRUE(Item("PUZZLE_COMPLITE").IsVisible());
    EXPECT_TRUE(FlagVisible("Intercom:PUZZLE_COMPLITE"));
}

// The clear key right of the hash empties the whole entry, the hash too: a
// wrong key taken back, or a call that went unanswered, the hash and the
// three keys tried anew. While the line is dead it is a key like the others;
// it goes with the keys when the cover is lifted.
TEST_F(SampleIntercom, TheClearKeyEmptiesTheEntry)
{
    Intercom& intercom = Open();
    CSpyItem& clear = Item("#N_KEY_CL");
    EXPECT_EQ(clear.GetPosition(), aVec2(X0 + 402.f, Y0 + 318.f));
    ClickOn("#N_KEY_CL");
    EXPECT_EQ(Message(), Text("MSG_PRESS_KEYPAD"));
    EXPECT_FALSE(intercom.IsCoverOpen());
    CloseMessage();
    ToInputB();
    EXPECT_FALSE(clear.IsVisible());
    room->Cheat();
    CloseMessage();
    ClickAt(X0 + 480, Y0 + 420); // the cover closed
    ASSERT_FALSE(intercom.IsCoverOpen());
    EXPECT_TRUE(clear.IsVisible());
    CSpyItem& display = Item("DIALLED");
    aSound* tone = room->GetSound("intercom_dialtone");
    ClickOn("#N_KEY_RE");
    for (const char* key : {"#N_KEY4", "#N_KEY2"})
        ClickOn(key);
    EXPECT_EQ(display.GetText(), u"#42_");
    ClickOn("#N_KEY_CL");
    EXPECT_TRUE(intercom.GetDialledKeys().empty());
    EXPECT_FALSE(intercom.IsDialling());
    EXPECT_EQ(display.GetText(), u"");
    EXPECT_FALSE(tone->IsPlaying());
    EXPECT_TRUE(room->GetSound("intercom_tone_clear")->IsPlaying());
    for (const char* key : {"#N_KEY_RE", "#N_KEY4", "#N_KEY1", "#N_KEY8"})
        ClickOn(key);
    EXPECT_EQ(Message(), Text("MSG_WRONG_NUMBER"));
    EXPECT_FALSE(tone->IsPlaying());
    CloseMessage();
    ClickOn("#N_KEY_CL");
    EXPECT_EQ(display.GetText(), u"");
    ClickOn("#N_KEY_RE");
    EXPECT_EQ(display.GetText(), u"#___");
    EXPECT_TRUE(tone->IsPlaying());
    for (const char* key : {"#N_KEY4", "#N_KEY1", "#N_KEY7"})
        ClickOn(key);
    EXPECT_EQ(display.GetText(), u"#417");
    EXPECT_TRUE(intercom.IsNumberAccepted());
}

// Wired and closed as a player goes on, without waiting for the words to
// end: each key pressed once the keypad shows counts, the first one too.
TEST_F(SampleIntercom, EveryKeyPressedOnceTheKeypadShowsCounts)
{
    Intercom& intercom = Open();
    ToInputB();
    room->Cheat(); // connected: its word stays up
    ClickAt(X0 + 480, Y0 + 420); // the cover closed
    ASSERT_FALSE(intercom.IsCoverOpen());
    ClickOn("#N_KEY_RE");
    EXPECT_TRUE(intercom.IsDialling()) << "the first key after the cover";
    for (const char* key : {"#N_KEY4", "#N_KEY1", "#N_KEY7"})
        ClickOn(key);
    EXPECT_EQ(intercom.DialledText(), u"#417");
    EXPECT_TRUE(intercom.IsNumberAccepted());
}

// The first press once the cover is closed, at a key's edge, shows on the
// display at once, whatever the key; so does each press after it.
TEST_F(SampleIntercom, EachKeyShowsOnTheDisplayAsItIsPressed)
{
    const struct {
        const char* first;
        std::u16string shown, thenTwo;
    } cases[] = {{"#N_KEY_RE", u"#___", u"#2__"}, {"#N_KEY4", u"4", u"42"}, {"#N_KEY0", u"0", u"02"}, {"#N_KEY_ZV", u"*", u"*2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        Intercom& intercom = Open();
        ToInputB();
        room->Cheat();
        ClickAt(X0 + 480, Y0 + 420); // the cover closed, the connected word still up
        ASSERT_FALSE(intercom.IsCoverOpen());
        CSpyItem& key = Item(c.first);
        const aVec2 at = key.GetPosition();
        ClickAt(int(at.x) + 1, int(at.y) + key.GetHeight() - 2);
        EXPECT_EQ(Item("DIALLED").GetText(), c.shown);
        ClickOn("#N_KEY2");
        EXPECT_EQ(Item("DIALLED").GetText(), c.thenTwo);
        ClickOn("#N_KEY_CL");
        EXPECT_EQ(Item("DIALLED").GetText(), u"");
    }
}

// The plate on the cover answers with its word, the line dead or mended:
// # and a three-digit code, as the keypad wants, the code itself left to the
// hall's note. It never lifts the cover nor dials.
TEST_F(SampleIntercom, TheCoversPlateAsksForHashAndAThreeDigitCode)
{
    const std::u16string word = Text("mira_intercom_plate");
    for (const std::u16string part : {u"three-digit code", u"flat 4", u"#"})
        EXPECT_NE(word.find(part), std::u16string::npos) << std::string(part.begin(), part.end());
    EXPECT_EQ(word.find(u"417"), std::u16string::npos);
    for (const char* id : {"HINT_ENTER_NUMBER", "MSG_COVER_CLOSED"})
        EXPECT_NE(Text(id).find(u"three-digit code"), std::u16string::npos) << id;
    Intercom& intercom = Open();
    for (const bool mended : {false, true}) {
        SCOPED_TRACE(mended ? "mended" : "dead");
        if (mended) {
            ToInputB();
            room->Cheat();
            ClickAt(X0 + 480, Y0 + 420); // the cover closed
            ASSERT_TRUE(intercom.IsConnected());
        }
        CloseMessage();
        ClickOn("TEXT2");
        EXPECT_EQ(Message(), word);
        EXPECT_FALSE(intercom.IsCoverOpen());
        EXPECT_EQ(Item("DIALLED").GetText(), u"");
    }
}

TEST_F(SampleIntercom, ASaveWhileTilesTurnKeepsTheirFinalAngles)
{
    Intercom& intercom = Open();
    ToInputB();
    const float start = Square(intercom, 2, 2).tile->GetAngle();
    ClickCell(2, 2);
    Step();
    auto saved = SaveRooms();
    EXPECT_FLOAT_EQ(Square(intercom, 2, 2).tile->GetAngle(), start + HalfPi);
    EXPECT_TRUE(intercom.GetTurning().empty());
    std::vector<uint32_t> colours;
    for (const auto& square : intercom.GetSquares())
        colours.push_back(square.tile->GetColor());
    const std::string lit = Lit(intercom);

    ResetGame();
    LoadRooms(*saved);
    for (size_t i = 0; i < colours.size(); ++i)
        EXPECT_EQ(intercom.GetSquares()[i].tile->GetColor(), colours[i]) << i;
    EXPECT_EQ(Lit(intercom), lit);
    EXPECT_FLOAT_EQ(Square(intercom, 2, 2).tile->GetAngle(), start + HalfPi);
    EXPECT_TRUE(intercom.IsCoverOpen());
    EXPECT_EQ(intercom.GetActiveInputRow(), 3);
}

} // namespace

namespace {

// One column of seven crosses (hotspots of 40 x 40 from (10, 10)): every
// input reaches every output. Items named in `without` are left out.
WrittenRoom Wires(const std::vector<std::string>& without = {})
{
    struct Spot {
        std::string item;
        int x, y, w, h;
        bool visible;
    };
    std::vector<Spot> spots = {{"BACKGROUND", 0, 0, 400, 400, true}, {"M_SQ", 10, 10, 40, 40, true},
                               {"OPEN", 100, 300, 50, 50, false},    {"TOP", 200, 300, 50, 50, true},
                               {"TEXT2", 200, 360, 50, 20, true},     {"CELLSELECT", 0, 0, 44, 44, false},
                               {"PUZZLE_COMPLITE", 300, 300, 40, 40, false}};
    for (int t = 1; t <= 4; ++t)
        spots.push_back({"SQ_" + std::to_string(t), 10, 10, 40, 40, true});
    for (int n = 1; n <= 2; ++n) {
        spots.push_back({"SW_" + std::to_string(n), 300, 30 * n, 20, 20, true});
        spots.push_back({"SW_" + std::to_string(n) + "_ON", 300, 30 * n, 20, 20, false});
    }
    for (int i = 0; i < 4; ++i) {
        const std::string letter(1, char('A' + i));
        spots.push_back({"START" + letter, 60, 20 + 80 * i, 20, 20, false});
        spots.push_back({"END" + letter, 80, 20 + 80 * i, 20, 20, false});
    }
    const char* keys[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "_ZV", "_RE"};
    for (int k = 0; k < 12; ++k)
        spots.push_back({std::string("#N_KEY") + keys[k], 150 + 22 * (k % 6), 100 + 22 * (k / 6), 20, 20, true});
    WrittenRoom layout;
    layout.name = "Wires";
    std::string items, layouts;
    for (const Spot& spot : spots) {
        if (std::find(without.begin(), without.end(), spot.item) != without.end())
            continue;
        std::string object = spot.item;
        for (char& c : object)
            c = c == '#' ? 'h' : char(std::tolower(static_cast<unsigned char>(c)));
        items += "[" + spot.item + "]\nObject = " + object + "\nVisible = " + (spot.visible ? "1" : "0") + "\n";
        layouts += "@" + object + " {X=" + std::to_string(spot.x) + ", Y=" + std::to_string(spot.y) +
                   ", Width=" + std::to_string(spot.w) + ", Height=" + std::to_string(spot.h) + "}\n";
    }
    layout.data["room.ini"] = "[Room]\nClass = Intercom\nRoomSize = 400 400\n[Options]\ntime_rotate = 0.5\n"
                              "markerPrefix = M_\nwidth = 1\nheight = 7\n[SQUARES]\n11 = 4\n21 = 4\n31 = 4\n41 = 4\n"
                              "51 = 4\n61 = 4\n71 = 4\n";
    layout.investigation["items_ext.ini"] = items;
    layout.text["layouts.list"] = layouts;
    layout.text["room.txt"] = "MSG_CONNECT = \"connected\"\n";
    return layout;
}

class WiresTest : public WrittenRoomDriver {
protected:
    void SetUp() override
    {
        WrittenRoomDriver::SetUp();
        if (!Staged())
            GTEST_SKIP() << "needs the staged game (stage_game)";
    }
    std::string Lit(const Intercom& intercom)
    {
        std::string text;
        for (int32_t lit : intercom.GetLitOutputs())
            text += lit ? '1' : '0';
        return text;
    }
};

TEST_F(WiresTest, OnlyInputBConnectsOutputsAAndC)
{
    Intercom& intercom = PlayWritten<Intercom>(Wires());
    ClickOn("TOP");
    ASSERT_TRUE(intercom.IsCoverOpen());
    // Switches (1, 2): off off A, off on B, on off C, on on D.
    struct Case {
        const char* press;
        int32_t row;
        bool connected;
    };
    const Case cases[] = {{nullptr, 1, false}, {"SW_1", 5, false}, {"SW_2_ON", 7, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        if (c.press)
            ClickOn(c.press);
        EXPECT_EQ(intercom.GetActiveInputRow(), c.row);
        intercom.CurrentFlow();
        EXPECT_EQ(Lit(intercom), "1111"); // B and D light too, without connecting
        EXPECT_TRUE(Item("ENDB").IsVisible() && Item("ENDD").IsVisible());
        EXPECT_EQ(intercom.IsConnected(), c.connected);
    }
    ClickOn("SW_1_ON");
    EXPECT_EQ(intercom.GetActiveInputRow(), 3);
    EXPECT_TRUE(intercom.IsConnected());
    EXPECT_EQ(Message(), u"connected");
}

TEST_F(WiresTest, ASaveOfAnotherSquareCountIsRefused)
{
    PlayWritten<Intercom>(Wires());
    auto saved = SaveRoom();
    WriteData("GameData/_Locations/Puzzles/Wires/room.ini",
              written.data["room.ini"].substr(0, written.data["room.ini"].find("71 = 4")));
    try {
        LoadRoom(*saved);
        ADD_FAILURE() << "six squares took a save of seven";
    } catch (const aSerialize::aSerializeException& e) {
        EXPECT_EQ(e.GetCode(), aSerialize::EXC_SIZE_TYPE);
    }
}

TEST_F(WiresTest, MissingItemsAreLoggedOnceAndSkipped)
{
    Intercom& intercom = PlayWritten<Intercom>(Wires({"M_SQ", "OPEN", "CELLSELECT", "ENDD", "#N_KEY_RE"}));
    for (const char* name : {"OPEN", "CELLSELECT", "ENDD", "#N_KEY_RE", "M_11", "M_71"}) {
        const std::string line = std::string("Intercom::AfterLoadInit(). Error, item '") + name + "' not found";
        EXPECT_TRUE(log.HasLine(line)) << name;
    }
    EXPECT_FALSE(log.HasFragment("'TOP'"));
    // Squares without markers are not laid out and take no clicks.
    ASSERT_EQ(intercom.GetSquares().size(), 7u);
    for (const auto& square : intercom.GetSquares()) {
        EXPECT_EQ(square.marker, nullptr);
        EXPECT_EQ(square.tile->GetAngle(), 0.f);
        EXPECT_EQ(square.tile->GetPosition().y, Item("SQ_4").GetPosition().y); // the template's place
    }
    ClickOn("TOP");
    ASSERT_TRUE(intercom.IsCoverOpen());
    ClickAt(30, 30);
    EXPECT_TRUE(intercom.GetTurning().empty());
    room->Cheat();
    EXPECT_TRUE(intercom.IsConnected());
    Step();
    intercom.OnHint();
}

} // namespace
