// The decanting table on a copy of the sample room "LabelIdentification" with
// texts of its own: vessels 1 to 3 clicked at (190, 420), (390, 420) and
// (570, 420), the tablet at (750, 220), the tray at (820, 420), the table's
// background at (900, 560). A vessel's label (DASH<n>) lies 30, 20 from its
// vessel's corner for vessel 1.
#include "game/SpyGame/Rooms/MiniGames/LabelIdentification.h"

#include "SampleRoomCopy.h"

#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/gfx/aGraphServer.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeException.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/sound/aSound.h"

#include <filesystem>

using namespace roomtest;

namespace {

// Plays a pouring puzzle through mouse clicks and checks the amounts, visible items, sounds,
// messages and saves that follow. The fixture writes the room, and its helpers turn vessel numbers
// into clicks and the table's state into short strings such as "2-5-3", so a test reads as a list
// of moves. A solution has a fixed order: measure five units in vessel 2, drop the tablet into it,
// then carry the darkened vessel to the tray. Tests of the later stages go through MeasureFive
// first; the others check refused moves, saves in mid-play, damaged saves and a room with an item
// missing.
const std::pair<int, int> VesselAt[] = {{190, 420}, {390, 420}, {570, 420}};
constexpr int TabletX = 750, TabletY = 220, TrayX = 820, TrayY = 420;

class LabelIdentificationTest : public WrittenRoomDriver {
protected:
    void SetUp() override
    {
        WrittenRoomDriver::SetUp();
        // Layout copies this sample room out of the staged folder, so its room.ini has to be there
        // as well. A skip raised in SetUp keeps the test body from running.
        if (!Staged() ||
            !std::filesystem::exists(StagedFolder() / "GameData/_Locations/Puzzles/LabelIdentification/room.ini"))
            GTEST_SKIP() << "needs the staged game (stage_game)";
    }
    WrittenRoom Layout()
    {
        WrittenRoom layout = SampleRoomCopy(StagedFolder(), "LabelIdentification", "Puzzles");
        // Short ASCII texts, each different, let a test tell from the message alone which event
        // raised it.
        layout.text["room.txt"] = "room_labels = \"Table\"\nMSG_5_DONE = \"five\"\nMSG_TABLET_IN = \"tray\"\nMSG_WRONG_ACTION = \"wrong\"\n";
        layout.investigation.erase("Mira.ai");
        return layout;
    }
    LabelIdentification& Open() { return PlayWritten<LabelIdentification>(Layout()); }
    // Casts whatever room the driver holds at the moment of the call; a room of another class
    // makes the reference cast throw std::bad_cast.
    LabelIdentification& Table() { return dynamic_cast<LabelIdentification&>(*room); }

    // Takes 1 to 3, while the table's own vessel indices run from 0; 0 would read before the start
    // of VesselAt.
    void ClickVessel(int n) { ClickAt(VesselAt[n - 1].first, VesselAt[n - 1].second); }
    // Vessel from carried and dropped on vessel into (1-based).
    void Pour(int from, int into)
    {
        ClickVessel(from);
        ClickVessel(into);
    }
    std::string Amounts()
    {
        std::string text;
        for (int32_t amount : Table().GetAmounts())
            text += (text.empty() ? "" : "-") + std::to_string(amount);
        return text;
    }
    // The names of the vessels' current items, and no other level item shown.
    std::string Shown()
    {
        // Walks every level item of all three vessels, so one left visible by mistake adds a name
        // and fails the comparison. Names come out vessel by vessel, and null levels are skipped.
        std::string text;
        for (int k = 0; k < 3; ++k)
            for (CSpyItem* level : Table().GetLevels(k))
                if (level && level->IsVisible())
                    text += (text.empty() ? "" : " ") + level->GetName();
        return text;
    }
    std::string TakeMessage()
    {
        // Narrowing each char16_t to char is enough for the ASCII texts set in Layout; other
        // characters would be mangled. The text is read before the message is closed.
        std::string text;
        for (char16_t c : Message())
            text += char(c);
        CloseMessage();
        return text;
    }
    aSound& Sound(const std::string& id)
    {
        aSound* sound = room->GetSound(id);
        EXPECT_NE(sound, nullptr) << id;
        return *sound;
    }
    // Called between two clicks, so that a sound found playing afterwards was started by the
    // second click and is not left over from the first.
    void Quiet()
    {
        for (const char* id : {"liquid_pour", "liquid_put", "liquid_take", "liquid_pill_put"})
            Sound(id).Stop();
    }
    // The mask drops the alpha byte, so colours compare as plain RGB. The value is that of the
    // last frame drawn, so a change needs a new frame before it can be seen.
    uint32_t Pixel(int x, int y) { return graph->getDevice()->BackBuffer()->TexelAt(x, y) & 0xFFFFFFu; }
    // Poured to 2-5-3.
    void MeasureFive()
    {
        // Counts on the starting 10-0-0: the same eight pours from other amounts would end
        // elsewhere.
        for (const auto& [from, into] : std::vector<std::pair<int, int>>{
                 {1, 2}, {2, 3}, {3, 1}, {2, 3}, {3, 1}, {2, 3}, {1, 2}, {2, 3}})
            Pour(from, into);
        // The last pour raises the message for the measured five; closing it leaves the next
        // TakeMessage to read the text of a later move.
        CloseMessage();
    }
};

TEST_F(LabelIdentificationTest, PoursReachFiveThenAreRefused)
{
    LabelIdentification& table = Open();
    EXPECT_EQ(Amounts(), "10-0-0");
    EXPECT_EQ(Shown(), "BOX1_10 BOX2_0 BOX3_0");
    // A pour moves the smaller of what the carried vessel holds and what still fits into the
    // other, the vessels holding 10, 7 and 3. The first moves 7 of 10 and leaves 3-7-0; the last
    // moves only 2 of 7, as vessel 3 already has 1, and leaves 2-5-3.
    const std::tuple<int, int, const char*> pours[] = {{1, 2, "3-7-0"}, {2, 3, "3-4-3"}, {3, 1, "6-4-0"},
                                                       {2, 3, "6-1-3"}, {3, 1, "9-1-0"}, {2, 3, "9-0-1"},
                                                       {1, 2, "2-7-1"}, {2, 3, "2-5-3"}};
    for (const auto& [from, into, after] : pours) {
        SCOPED_TRACE(after);
        ClickVessel(from);
        // The selected index is 0-based, and -1 means that no vessel is carried.
        EXPECT_EQ(table.GetSelectedVessel(), from - 1);
        EXPECT_EQ(room->GetItemOnCursor(), table.GetVessels()[size_t(from - 1)]);
        EXPECT_FALSE(Item("#S_BOX" + std::to_string(from)).IsVisible());
        EXPECT_FALSE(Item("DASH" + std::to_string(from)).IsVisible());
        Quiet();
        ClickVessel(into);
        EXPECT_EQ(Amounts(), after);
        EXPECT_TRUE(Sound("liquid_pour").IsPlaying());
        EXPECT_EQ(room->GetItemOnCursor(), nullptr);
        EXPECT_EQ(table.GetSelectedVessel(), -1);
        EXPECT_TRUE(Item("#S_BOX" + std::to_string(from)).IsVisible());
        EXPECT_TRUE(Item("DASH" + std::to_string(from)).IsVisible());
        // Must stay false through the first seven pours and turn true with the last, when vessel 2
        // holds exactly 5.
        EXPECT_EQ(table.IsFiveDone(), std::string(after) == "2-5-3");
    }
    EXPECT_EQ(Shown(), "BOX1_2 BOX2_5 BOX3_3");
    EXPECT_EQ(TakeMessage(), "five");
    EXPECT_TRUE(Item("5_DONE").IsVisible());

    // Vessel 1 has 8 units free here, so it is the measured five and not a lack of space that
    // stops the pour.
    Pour(3, 1); // refused: the vessel back unchanged
    EXPECT_EQ(Amounts(), "2-5-3");
    EXPECT_EQ(TakeMessage(), "wrong");
    EXPECT_EQ(room->GetItemOnCursor(), nullptr);
    EXPECT_TRUE(Item("BOX3_3").IsVisible());
    EXPECT_EQ(Item("BOX3_3").GetPosition(), aVec2(520.f, 300.f));
}

TEST_F(LabelIdentificationTest, PoursOfNothingPutTheVesselBack)
{
    LabelIdentification& table = Open();
    struct Case {
        int from, into;
        const char* after;
    };
    // From an empty vessel; into a full one; the vessel dropped on the tray
    // or the table.
    const Case cases[] = {{2, 1, "10-0-0"}, {1, 3, "7-0-3"}, {1, 3, "7-0-3"}, {1, 0, "7-0-3"}, {1, -1, "7-0-3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + ">" + std::to_string(c.into));
        const std::string before = Amounts();
        ClickVessel(c.from);
        Quiet();
        if (c.into > 0)
            ClickVessel(c.into);
        else
            ClickAt(c.into == 0 ? TrayX : 900, c.into == 0 ? TrayY : 560);
        EXPECT_EQ(Amounts(), c.after);
        // Unchanged amounts must come with the put-back sound and changed ones with the pouring
        // sound, so one pair of checks serves both kinds of row.
        EXPECT_EQ(Sound("liquid_put").IsPlaying(), before == c.after);
        EXPECT_EQ(Sound("liquid_pour").IsPlaying(), before != c.after);
        EXPECT_EQ(room->GetItemOnCursor(), nullptr);
        EXPECT_TRUE(table.GetVessels()[size_t(c.from - 1)]->IsVisible());
    }
    EXPECT_FALSE(table.IsFiveDone());
    EXPECT_FALSE(Item("TRAY_DARK").IsVisible());
}

struct TabletCase {
    const char* name;
    bool measured;
    int x, y;
};

// GoogleTest finds this by argument-dependent lookup, so it has to share the namespace of
// TabletCase; without it a failing case would be printed as raw bytes.
void PrintTo(const TabletCase& c, std::ostream* out) { *out << c.name; }

class LabelTabletMisplaced : public LabelIdentificationTest, public ::testing::WithParamInterface<TabletCase> {};

TEST_P(LabelTabletMisplaced, GoesBackWithAMarkAndTheBadClick)
{
    const TabletCase& c = GetParam();
    Open();
    if (c.measured)
        MeasureFive();
    // Counted before the tablet is picked up, so the single extra mark expected below also shows
    // that the pick-up itself leaves none.
    const size_t marks = room->GetClickMarks().size();
    ClickAt(TabletX, TabletY);
    ASSERT_EQ(room->GetItemOnCursor(), &Item("TABLET"));
    EXPECT_FALSE(Item("TABLET").IsVisible());
    ClickAt(c.x, c.y);
    EXPECT_EQ(TakeMessage(), "wrong");
    EXPECT_EQ(room->GetItemOnCursor(), nullptr);
    EXPECT_TRUE(Item("TABLET").IsVisible());
    EXPECT_EQ(Item("TABLET").GetPosition(), aVec2(720.f, 200.f));
    EXPECT_EQ(room->GetClickMarks().size(), marks + 1);
    EXPECT_TRUE(room->GetBadClickSound() && room->GetBadClickSound()->IsPlaying());
    // Levels are indexed by the amount held. Entry 5 of vessel 2 must still be the plain item,
    // since only a tablet dropped correctly puts the dark one in use.
    EXPECT_EQ(Table().GetLevels(1)[5]->GetName(), "BOX2_5");
}

// The first two cases drop the tablet into the wrong vessel after the measuring, the third into
// the right vessel before it. The names become part of the test names, so they must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(LabelIdentification, LabelTabletMisplaced,
                         ::testing::Values(TabletCase{"IntoTheThreeUnitVessel", true, 570, 420},
                                           TabletCase{"IntoAVesselOfTwo", true, 190, 420},
                                           TabletCase{"IntoTheEmptyStart", false, 390, 420},
                                           TabletCase{"OnTheTray", true, TrayX, TrayY},
                                           TabletCase{"OnTheTable", false, 900, 560}),
                         [](const ::testing::TestParamInfo<TabletCase>& info) { return std::string(info.param.name); });

TEST_F(LabelIdentificationTest, TheTabletDarkensTheFiveUnitVessel)
{
    LabelIdentification& table = Open();
    MeasureFive();
    ClickAt(TabletX, TabletY);
    ClickVessel(2);
    EXPECT_FALSE(Item("TABLET").IsVisible());
    EXPECT_EQ(room->GetItemOnCursor(), nullptr);
    EXPECT_TRUE(Sound("liquid_pill_put").IsPlaying());
    // GetVessels gives the item each vessel currently shows, so the dark item replaces the plain
    // one there while vessels 1 and 3 keep theirs.
    EXPECT_EQ(table.GetVessels()[1]->GetName(), "BOX2_5DARK");
    EXPECT_EQ(Shown(), "BOX1_2 BOX2_5DARK BOX3_3");
    EXPECT_EQ(Message(), u"tray"); // the five's word gives way to the tray's
}

TEST_F(LabelIdentificationTest, TheDarkVesselOnTheTraySolves)
{
    LabelIdentification& table = Open();
    MeasureFive();
    ClickVessel(2); // still plain: put back
    ClickAt(TrayX, TrayY);
    EXPECT_FALSE(table.IsSolved());
    ClickAt(TabletX, TabletY);
    ClickVessel(2);
    Pour(2, 1); // with the tablet gone pours are the base's: the vessel stays carried
    // As the vessel is still on the cursor, the click on the tray below drops it without another
    // pick-up.
    EXPECT_EQ(room->GetItemOnCursor(), table.GetVessels()[1]);
    EXPECT_EQ(Amounts(), "2-5-3");
    EXPECT_EQ(Message(), u"tray");
    ClickAt(TrayX, TrayY);
    EXPECT_TRUE(table.IsSolved());
    // Solving empties vessel 2 from 5 to 0, so its empty item is shown again and the dark liquid
    // appears on the tray.
    EXPECT_EQ(Amounts(), "2-0-3");
    EXPECT_TRUE(Item("TRAY_DARK").IsVisible());
    EXPECT_TRUE(Item("PUZZLE_COMPLITE").IsVisible());
    EXPECT_EQ(room->GetRoomFlags()[2], 0);
    EXPECT_EQ(room->GetItemOnCursor(), nullptr);
    EXPECT_EQ(Shown(), "BOX1_2 BOX2_0 BOX3_3");

    ClickVessel(1); // solved: no pick-up
    EXPECT_EQ(room->GetItemOnCursor(), nullptr);
    EXPECT_EQ(table.GetSelectedVessel(), -1);
}

TEST_F(LabelIdentificationTest, TheCarriedVesselDrawsItsLabelAtTheCursor)
{
    Open();
    constexpr uint32_t Label = 0xF0D040;
    // A frame has to be drawn before the back buffer can be probed.
    Step();
    // Vessel 1 has its corner at 120, 150, so its label starts at 150, 170 and this point lies 10,
    // 5 inside it.
    EXPECT_EQ(Pixel(160, 175), Label); // in the scene
    ClickVessel(1);
    At(600, 300); // the vessel drawn from 530, 150: its label from 560, 170
    EXPECT_EQ(Pixel(600, 175), Label) << std::hex << Pixel(600, 175);
    EXPECT_NE(Pixel(160, 175), Label) << std::hex << Pixel(160, 175);
    // The label's own item stays hidden, so the label seen at the cursor is drawn along with the
    // carried vessel.
    EXPECT_FALSE(Item("DASH1").IsVisible());

    ClickVessel(1 + 1); // poured and put back
    At(600, 300);
    EXPECT_NE(Pixel(600, 175), Label);
    EXPECT_EQ(Pixel(160, 175), Label);
}

TEST_F(LabelIdentificationTest, CheatCountsEvenWhenSolved)
{
    LabelIdentification& table = Open();
    const int32_t before = table.GetSolveCount();
    table.Cheat();
    EXPECT_TRUE(table.IsSolved());
    EXPECT_TRUE(Item("PUZZLE_COMPLITE").IsVisible());
    EXPECT_EQ(table.GetRoomFlags()[2], 0);
    table.Cheat();
    // Both calls count, the second on a table already solved, hence two more than before.
    EXPECT_EQ(table.GetSolveCount(), before + 2);
}

TEST_F(LabelIdentificationTest, ASaveAfterTheTabletKeepsTheDarkVesselByteForByte)
{
    Open();
    MeasureFive();
    ClickAt(TabletX, TabletY);
    ClickVessel(2);
    auto saved = SaveRoom();
    LabelIdentification& loaded = dynamic_cast<LabelIdentification&>(LoadRoom(*saved));
    Enter("LabelIdentification");
    // Loading and entering again must not alter anything that is saved, or the second save would
    // differ from the first.
    EXPECT_EQ(SaveRoom()->GetData(), saved->GetData());
    EXPECT_EQ(Amounts(), "2-5-3");
    EXPECT_TRUE(loaded.IsFiveDone());
    EXPECT_FALSE(loaded.IsNotEntered());
    // The amounts alone would also fit the plain BOX2_5, so a refresh after loading has to
    // remember that the tablet was used.
    loaded.UpdateVessels();
    EXPECT_EQ(Shown(), "BOX1_2 BOX2_5DARK BOX3_3");
    ClickVessel(2);
    ClickAt(TrayX, TrayY);
    EXPECT_TRUE(loaded.IsSolved());
}

class LabelSaveCarrying : public LabelIdentificationTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LabelSaveCarrying, PutsTheCarriedThingBackInPlace)
{
    const bool tablet = GetParam();
    Open();
    // Moves 3 units to get 7-0-3, so the vessel put back must show BOX1_7 and not its starting
    // item.
    Pour(1, 3);
    if (tablet)
        ClickAt(TabletX, TabletY);
    else
        ClickVessel(1);
    ASSERT_NE(room->GetItemOnCursor(), nullptr);
    // PrepareSave does the putting back, and what it writes to this unit is not used; the save
    // that gets loaded is made afterwards, with nothing carried.
    aSerialize::aSerializeUnit scratch;
    room->PrepareSave(scratch);
    room->ReleaseItemOnCursor(false); // as the game does after it
    EXPECT_EQ(Table().GetSelectedVessel(), -1);
    EXPECT_TRUE(Item(tablet ? "TABLET" : "BOX1_7").IsVisible());
    auto saved = SaveRoom();
    LabelIdentification& loaded = dynamic_cast<LabelIdentification&>(LoadRoom(*saved));
    Enter("LabelIdentification");
    EXPECT_EQ(loaded.GetSelectedVessel(), -1);
    EXPECT_TRUE(Item("BOX1_7").IsVisible());
    EXPECT_EQ(Item("BOX1_7").GetPosition(), aVec2(120.f, 150.f));
    EXPECT_TRUE(Item("#S_BOX1").IsVisible());
    EXPECT_TRUE(Item("TABLET").IsVisible());
    EXPECT_EQ(Item("TABLET").GetPosition(), aVec2(720.f, 200.f));
    // The loaded table must still play: all 7 units of vessel 1 fit into the empty vessel 2.
    Pour(1, 2);
    EXPECT_EQ(Amounts(), "0-7-3");
}

INSTANTIATE_TEST_SUITE_P(LabelIdentification, LabelSaveCarrying, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Tablet" : "Vessel");
                         });

TEST_F(LabelIdentificationTest, ABrokenSaveRaisesTheArchiveError)
{
    Open();
    struct Case {
        const char* name;
        std::vector<int32_t> amounts;
        int32_t selected;
        int32_t names;
    };
    // Each row breaks one field and leaves the others valid. Vessel 2 holds at most 7, so 8 is too
    // much; a selected vessel must be -1 to 2; amounts and names must number three each.
    const Case cases[] = {{"TwoAmounts", {10, 0}, -1, 3},
                          {"FourAmounts", {10, 0, 0, 0}, -1, 3},
                          {"AnAmountBeyondItsVessel", {10, 8, 0}, -1, 3},
                          {"ANegativeAmount", {10, -1, 0}, -1, 3},
                          {"SelectedThree", {10, 0, 0}, 3, 3},
                          {"SelectedMinusTwo", {10, 0, 0}, -2, 3},
                          {"TwoNames", {10, 0, 0}, -1, 2},
                          {"FourNames", {10, 0, 0}, -1, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto unit = std::make_shared<aSerialize::aSerializeUnit>();
        unit->BeginSave(true);
        // Written by hand in the order the room reads it back: the base room, the two flags, the
        // amounts, the selected vessel, the five's flag, then the number of names and the names. A
        // change to the room's saved fields has to be repeated here, or these cases would fail for
        // the wrong reason.
        aSerialize::SerializeBase<CRoomBase>(*unit, *room);
        bool notEntered = false, solved = false, five = false;
        std::vector<int32_t> amounts = c.amounts;
        int32_t selected = c.selected, count = c.names;
        aSerialize::SerializeValue(*unit, notEntered);
        aSerialize::SerializeValue(*unit, solved);
        aSerialize::SerializeIntVector(*unit, amounts);
        aSerialize::SerializeValue(*unit, selected);
        aSerialize::SerializeValue(*unit, five);
        aSerialize::SerializeValue(*unit, count);
        // Writes as many names as the count announces, so a wrong count is the only thing amiss
        // and the data does not simply run out.
        for (int32_t i = 0; i < count; ++i) {
            std::string name = "BOX1_10";
            aSerialize::SerializeString(*unit, name);
        }
        unit->End();
        EXPECT_THROW(LoadRoom(*unit), aSerialize::aSerializeException);
    }
}

TEST_F(LabelIdentificationTest, AMissingLevelItemTurnsThePuzzleOff)
{
    WrittenRoom layout = Layout();
    std::string& items = layout.investigation["items_ext.ini"];
    const size_t at = items.find("[BOX2_3]");
    ASSERT_NE(at, std::string::npos);
    // Replaces the 8 characters of the section header, so the item's data stays but no item has
    // the name BOX2_3.
    items.replace(at, 8, "[SOMETHING]");
    LabelIdentification& table = PlayWritten<LabelIdentification>(layout);
    EXPECT_TRUE(log.HasLine("LabelIdentification::AfterLoadInit. Item 'BOX2_3' is missing; the puzzle is off."));
    EXPECT_FALSE(table.IsPlayable());
    // One missing level of vessel 2 stops the whole table: even vessel 1, whose items are
    // complete, cannot be picked up.
    ClickVessel(1);
    EXPECT_EQ(room->GetItemOnCursor(), nullptr);
    for (int i = 0; i < 3; ++i)
        Step();
    // The solve action does not depend on the puzzle being playable, so the room can still be
    // finished.
    table.Cheat();
    EXPECT_TRUE(table.IsSolved());
}

} // namespace
