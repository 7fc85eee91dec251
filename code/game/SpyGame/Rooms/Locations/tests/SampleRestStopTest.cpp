// The sample investigation's rest stop and cliff top, played headless: the
// first visit's gifts and delay, the ambulance, the lid squash read back from
// the screen, the board and the dumpster's gate, the forensic-lab test, the
// quarter, the nuts, the hammer, the steps, the seagulls and glints while
// paused, and the saves of both rooms.
#include "game/SpyGame/Rooms/Locations/CRestStop.h"
#include "game/SpyGame/Rooms/Locations/CRestStopCliffTop.h"
#include "game/SpyGame/Rooms/Locations/ForensicLabDue.h"
#include "game/SpyGame/puzzles/CAnimPlayerFrwdBack.h"
#include "game/SpyGame/puzzles/CItemsMover.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "platform/input/Inject.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/gfx/aParticleSystem.h"
#include "umbr/sound/aSound.h"
#include "umbr/util/aRandom.h"

using namespace roomtest;

namespace {

// Pixels are compared with these two colours for exact equality: whichever one shows at the
// sampled point tells whether the lid still covers it.
constexpr uint32_t LidFrame = 0x202020; // the lid plate's dark frame
constexpr uint32_t Floor = 0x6A6A6A;    // the rest stop's floor behind it
// The sampled row lies one pixel above the lid's last row, so a small squash is enough to uncover
// it. The lid is 30 pixels high: at zoom 0.85 it is 25.5 high and ends near row 415, which leaves
// row 418 to the floor.
constexpr int LidX = 150, LidBottomY = 418; // the lid spans 390 to 419

// Plays two rooms through the driver's simulated clicks, drops and frames, and sets what other
// rooms would have decided straight into their flags, inventory and room infos. Entering a room is
// what makes it look at those flags, so most tests set flags first, then enter, or go through the
// Hall and back to get a new entry. The Ready helpers clear the entry's words away; the plain ones
// leave them up to be read. Save tests compare a room's raw blocks before and after a reset and
// load.
class SampleRestStop : public DemoRoomDriver {
protected:
    // Not a plain getter: each call enters the room again, with all that an entry sets off. The
    // cast is to a reference, so a room of another class throws instead of giving null.
    CRestStop& Stop() { return dynamic_cast<CRestStop&>(Enter("RestStop")); }
    CRestStopCliffTop& Top() { return dynamic_cast<CRestStopCliffTop&>(Enter("RestStopCliffTop")); }
    // Keys have the form "Room:ITEM", which reaches an item of a room that is not the current one.
    // The assertion returns from this helper alone: on an unknown key the failure is recorded and
    // the calling test goes on.
    void SetFlag(const std::string& key, bool visible)
    {
        CSpyItem* flag = Flag(key);
        ASSERT_NE(flag, nullptr) << key;
        flag->SetVisible(visible);
    }
    bool Shown(const std::string& item) { return Item(item).IsVisible(); }
    void Frames(float seconds)
    {
        // Runs whole frames until the time is covered, so a length that is not a multiple of the
        // frame rounds up. The small margin absorbs float error in the sum: without it a total a
        // hair under the target would cost one frame more.
        for (float t = 0.f; t < seconds - 1e-4f; t += FrameTime)
            Step();
    }
    // The rest stop entered, its first-visit delay over and its words closed.
    CRestStop& StopReady()
    {
        CRestStop& stop = Stop();
        // The extra tenth of a second carries the room past the frame in which the delay reaches
        // zero. The entry's words come up at that point, so closing the message has to follow the
        // wait.
        Frames(CRestStop::EntryDialogDelay + 0.1f);
        CloseMessage();
        return stop;
    }
    CRestStopCliffTop& TopReady()
    {
        // No wait is needed here, unlike in StopReady: the words of this room are up as soon as it
        // is entered.
        CRestStopCliffTop& top = Top();
        CloseMessage();
        return top;
    }
    // Reads what the last drawn frame left, so a change needs a Step before it can be seen. The
    // mask drops the top byte: a texel of 0xFF202020 compares equal to LidFrame.
    uint32_t Pixel(int x, int y) { return graph->getDevice()->BackBuffer()->TexelAt(x, y) & 0xFFFFFF; }
    void Holds(const std::string& item, bool held)
    {
        // Brings the bag to the wanted state whatever an earlier table row left in it. The check
        // before putting keeps a second copy of the item out.
        if (held && !Inventory().HasItem(item))
            Inventory().PutItem(item);
        else if (!held)
            Inventory().DelItem(item);
    }
    // Everything the forensic lab needs, each row switching one thing off.
    void LabState(bool laptopWon, bool swab, bool fabric, int labEntries, bool labFinished)
    {
        // All five conditions are written on each call, so no row of a table depends on the row
        // before it.
        SetFlag("LaptopRestore:PUZZLEWON", laptopWon);
        Holds("COTTON_SWAB_INV", swab);
        Holds("FABRIC_SAMPLE", fabric);
        // The count is written directly because really entering the lab would change the current
        // room. Zero means the lab has not been visited yet.
        mira->GetRoomInfo("ForensicLab").enterCount = labEntries;
        SetFlag("ForensicLab:LOCATIONFINISHED", labFinished);
    }
    // A room's block, data of the root and of each unnamed child, as saved.
    static std::vector<std::vector<uint8_t>> Blocks(aSerialize::aSerializeUnit& unit)
    {
        // The root's data goes first, so index 0 is the root and child number i lands at index i +
        // 1.
        std::vector<std::vector<uint8_t>> blocks{unit.GetData()};
        unit.BeginLoad();
        for (size_t i = 0; i < unit.GetUnnamedCount(); ++i)
            blocks.push_back(unit.BeginChild("", 0)->GetData());
        // The load was begun just to walk the children and is called off here. SaveResetLoad
        // begins another one on the same unit right afterwards.
        unit.Abort();
        return blocks;
    }
    // The room saved, the game reset and the block read back into the room.
    void SaveResetLoad(CRoomBase& played, std::vector<std::vector<uint8_t>>& before)
    {
        // SaveRoom takes no argument and works on the driver's current room, so that has to be the
        // played one first.
        room = &played;
        auto saved = SaveRoom();
        // Copied out before the reset, so the caller compares against the bytes of the played
        // state.
        before = Blocks(*saved);
        ResetGame();
        saved->BeginLoad();
        // The unit is in loading mode after BeginLoad, so this same Serialize call reads the block
        // into the room. The room object itself outlives the reset, and the caller's reference to
        // it stays usable.
        played.Serialize(*saved, 0);
        saved->End();
        // Set again after the reset so that the caller's next SaveRoom writes this room and not
        // another one.
        room = &played;
    }
};

// ---- the rest stop ---------------------------------------------------------

TEST_F(SampleRestStop, TheFirstVisitGivesToolsAndHoldsClicksAndTheStripForTwoSeconds)
{
    // Set before the entry, since the entry decides whether the ambulance starts. The test needs
    // it driving to show that the room keeps running while clicks are held.
    SetFlag("VeloraBody:FINISHED", true);
    CRestStop& stop = Stop();
    EXPECT_TRUE(Inventory().HasItem("TWEEZERS"));
    EXPECT_TRUE(Inventory().HasItem("TEST_KIT"));
    EXPECT_FALSE(dialogs->panel.inventorySlide.canShow);
    EXPECT_EQ(dialogs->panel.inventorySlide.state, CDialogSpyGamePanel::Closed);

    // Paused, or not the active room: the delay waits.
    EXPECT_EQ(stop.Update(0.5f, true), uint32_t(CRoomBase::StateRunning));
    // Still exactly the full two seconds: the entry takes no time off the delay, and neither does
    // the paused half second just asked for.
    EXPECT_EQ(stop.GetEntryDialogDelay(), 2.f);

    // Taken before the click, whose own frames move the ambulance on. The comparison below then
    // shows time passing in the room although the click does nothing yet.
    const float ambulanceX = Item("AMBULANCE").GetPosition().x;
    dialogs->message.Hide();
    EXPECT_EQ(ClickOn("Quarter"), uint32_t(CRoomBase::StateRunning));
    EXPECT_FALSE(Item("Quarter").IsDisabled()) << "no click handled during the delay";
    EXPECT_GT(Item("AMBULANCE").GetPosition().x, ambulanceX) << "the ambulance drives meanwhile";
    EXPECT_FALSE(FlagVisible("RestStop:SHOWENTRYDIALOG"));

    stop.Leave();
    // The room has been left but is still updated by hand, unpaused. This remainder must survive
    // that update, which shows that being inactive stops the delay just as a pause does.
    const float left = stop.GetEntryDialogDelay();
    stop.Update(0.5f, false);
    EXPECT_EQ(stop.GetEntryDialogDelay(), left);
    Enter("RestStop");
    EXPECT_FALSE(dialogs->panel.inventorySlide.canShow);
    // Running just the remainder and a small margin has to end the delay, so coming back resumes
    // the wait where it stopped.
    Frames(left + 0.05f);
    EXPECT_EQ(stop.GetEntryDialogDelay(), 0.f);
    EXPECT_TRUE(FlagVisible("RestStop:SHOWENTRYDIALOG"));
    EXPECT_TRUE(dialogs->panel.inventorySlide.canShow);
    CloseMessage();
    ClickOn("Quarter");
    EXPECT_TRUE(Item("Quarter").IsDisabled()) << "picked once the delay is over";
    EXPECT_EQ(stop.GetEntryItem(), &Item("Quarter"));
}

// The first visit's first click, on the hammer before the entry's word: the
// press is kept through the delay and picks it once the delay is over.
TEST_F(SampleRestStop, OneClickOnTheHammerDuringTheFirstVisitsDelayPicksIt)
{
    CRestStop& stop = Stop();
    // Without a running delay the click below would be an ordinary pick and the test would prove
    // nothing.
    ASSERT_GT(stop.GetEntryDialogDelay(), 0.f);
    ClickOn("Hammer");
    // The click's own frames must not use the delay up, or the pick could have come from the click
    // directly. From here on frames alone run, with no second press.
    EXPECT_GT(stop.GetEntryDialogDelay(), 0.f);
    Frames(CRestStop::EntryDialogDelay + 0.1f);
    EXPECT_TRUE(Item("Hammer").IsDisabled()) << "picked by the one click";
    EXPECT_TRUE(FlagVisible("RestStop:SHOWENTRYDIALOG"));
}

// The word box lies over the ground's lower part: a press on it over the
// hammer (put down there) picks the hammer and closes the box, and its
// release leaves the next word up.
TEST_F(SampleRestStop, APressOnTheWordBoxOverTheHammerPicksItAndClosesTheBox)
{
    StopReady();
    // Moved to a place under the message box, so that one point belongs to both the hammer and the
    // box.
    Item("Hammer").SetPosition(aVec2(620.f, 590.f), true);
    room->ShowMessage("DumpsterLid", true);
    Step();
    const auto [x, y] = On("Hammer");
    ASSERT_TRUE(dialogs->IsPointOverMessage(x, y)) << "the box covers the hammer";
    Press(x, y);
    EXPECT_TRUE(Item("Hammer").IsDisabled()) << "picked";
    EXPECT_FALSE(dialogs->message.IsVisible());
    // A new text goes up between press and release. Were the release handled as a click of its
    // own, it would close this text, and the message check after it would fail.
    dialogs->message.ShowText(u"The next word.");
    Release();
    Step();
    EXPECT_EQ(Message(), u"The next word.") << "the press's release is not a second click";
    // Over the bare ground the box takes the press itself.
    const auto [bx, by] = std::pair{300, 600};
    // Same box, but no item beneath this point, so the press has nothing to pick and just closes
    // the message.
    ASSERT_TRUE(dialogs->IsPointOverMessage(bx, by));
    Press(bx, by);
    Release();
    Step();
    EXPECT_FALSE(dialogs->message.IsVisible());
}

// The drive starts on an entry that finds the body examined, and a flag records that it has
// started. The first entry here comes before the body, the second starts the drive, and the third
// finds both flags set and must not start it again.
TEST_F(SampleRestStop, TheAmbulanceLeavesOnceAfterTheBodyAndNeverAgain)
{
    CRestStop& stop = StopReady();
    EXPECT_FALSE(stop.GetAmbulanceMover()->IsMoving()) << "the body not examined yet";
    stop.Leave();
    SetFlag("VeloraBody:FINISHED", true);
    Enter("RestStop");
    EXPECT_TRUE(FlagVisible("RestStop:AMBULANCE_MOVING_STARTED"));
    EXPECT_TRUE(stop.IsAmbulanceMoving());
    // The sound may be null, so the pointer is tested first and IsPlaying is not called on
    // nothing.
    ASSERT_TRUE(stop.GetAmbulanceSound() && stop.GetAmbulanceSound()->IsPlaying());
    // The cap of 300 frames keeps a mover that never stops from hanging the run; the check after
    // the loop then fails instead.
    for (int i = 0; i < 300 && stop.GetAmbulanceMover()->IsMoving(); ++i)
        Step();
    EXPECT_FALSE(stop.GetAmbulanceMover()->IsMoving());
    EXPECT_FALSE(Shown("AMBULANCE"));
    EXPECT_FALSE(Shown("AMBULANCE_LIGHT"));
    EXPECT_GE(Item("AMBULANCE").GetPosition().x, 1024.f);
    // A fresh entry is needed here, because that is the moment at which the drive could be started
    // a second time.
    Enter("Hall");
    Enter("RestStop");
    EXPECT_FALSE(stop.GetAmbulanceMover()->IsMoving());
    EXPECT_FALSE(Shown("AMBULANCE"));
}

// Leaving cuts the drive short: the sound stops and the mover gives up its items. The body's flag
// is still set on the way back, so it is the record of the started drive that keeps the ambulance
// away.
TEST_F(SampleRestStop, LeavingDuringTheDriveRemovesTheAmbulanceForGood)
{
    SetFlag("VeloraBody:FINISHED", true);
    CRestStop& stop = Stop();
    // Long enough to be under way, far too short to finish, so the entry of the Hall below really
    // interrupts the drive.
    Frames(0.3f);
    ASSERT_TRUE(stop.GetAmbulanceSound()->IsPlaying());
    Enter("Hall");
    EXPECT_FALSE(stop.GetAmbulanceSound()->IsPlaying());
    EXPECT_FALSE(stop.IsAmbulanceMoving());
    EXPECT_TRUE(stop.GetAmbulanceMover()->GetItems().empty());
    Enter("RestStop");
    EXPECT_FALSE(Shown("AMBULANCE"));
    EXPECT_FALSE(Shown("AMBULANCE_LIGHT"));
    EXPECT_FALSE(stop.GetAmbulanceMover()->IsMoving());
}

TEST_F(SampleRestStop, ASaveDuringTheDriveKeepsTheMoverAndRoundTripsByteForByte)
{
    SetFlag("VeloraBody:FINISHED", true);
    CRestStop& stop = Stop();
    // Gives the mover time to pick up speed. The assertion on a speed above zero matters because a
    // reloaded zero would equal a saved zero and prove nothing.
    Frames(0.4f);
    const float speed = stop.GetAmbulanceMover()->GetSpeed();
    ASSERT_GT(speed, 0.f);
    std::vector<std::vector<uint8_t>> before;
    SaveResetLoad(stop, before);
    // Index 0 is the root's data, 1 the base block and 2 the mover's.
    ASSERT_EQ(before.size(), 3u) << "the base block, then the mover's child block";
    // The speed is a float of four bytes, and the version and the flag take one byte each: 4 + 1 +
    // 1 = 6.
    EXPECT_EQ(before[2].size(), 6u) << "version, speed and moving flag";
    EXPECT_EQ(stop.GetAmbulanceMover()->GetSpeed(), speed);
    EXPECT_TRUE(stop.GetAmbulanceMover()->IsMoving());
    EXPECT_TRUE(stop.IsAmbulanceMoving());
    // The entry delay is saved along with the drive: 2 seconds less the 0.4 played leaves about
    // 1.6. The tolerance covers the error of taking off one frame at a time.
    EXPECT_NEAR(stop.GetEntryDialogDelay(), CRestStop::EntryDialogDelay - 0.4f, 1e-4f);
    // No frame runs between the load and this second save, since a single Step would change the
    // speed or the delay and with them the bytes.
    EXPECT_EQ(Blocks(*SaveRoom()), before);
}

// The shut lid names the pry tool: asked for while it is still nailed down on
// the cliff top, named as carried once it is in the bag.
TEST_F(SampleRestStop, TheShutLidAsksForTheBoardOnlyWhileItIsNotCarried)
{
    const std::pair<bool, std::u16string> rows[] = {
        {false, u"The lid will not budge. I need something to pry it with: that board nailed down on the cliff top, "
                u"with a hammer to pull its nails."},
        {true, u"The lid will not budge by hand. The board in my bag would pry it: use it on the dumpster."},
    };
    for (const auto& [carried, line] : rows) {
        SCOPED_TRACE(carried ? "the board carried" : "the board on the cliff top");
        Holds("BOARD", carried);
        StopReady();
        ClickOn("#M_DUMPSTER");
        EXPECT_EQ(Message(), line);
        // The test framework sets a game up once per test, not once per table row, so the row
        // rebuilds it by hand. The closing SetUp also runs after the last row and leaves a game
        // for the framework's own TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(SampleRestStop, AClickOnTheShutDumpsterSquashesTheLidOnScreenAndEachClickRestartsIt)
{
    CRestStop& stop = StopReady();
    EXPECT_EQ(stop.GetLidZoomChangeSpeed(), 0.5f); // the sample's [Data]
    // Draws the room with the message closed, so that the pixel read next shows the lid at rest.
    Step();
    EXPECT_EQ(Pixel(LidX, LidBottomY), LidFrame) << "the lid at full height";
    ClickOn("#M_DUMPSTER");
    EXPECT_TRUE(stop.IsLidZooming());
    EXPECT_EQ(stop.GetLidZoom(), 1.f);
    EXPECT_TRUE(FlagVisible("RestStop:DUMPSTER_CLICKED"));
    // The click reaches into the other room: the board on the cliff top gets its hand cursor
    // although that room is not the current one.
    EXPECT_EQ(Flag("RestStopCliffTop:BOARD")->GetCursorName(), "custom_hand");
    EXPECT_EQ(Message(), u"The lid will not budge. I need something to pry it with: that board nailed down on the cliff top, with a hammer to pull its nails.");
    Frames(0.3f);
    // At 0.5 per second, 0.3 seconds take 0.15 off, so the zoom stands near 0.85. The tolerance of
    // 0.011 allows for about 0.02 seconds of frame rounding.
    EXPECT_NEAR(stop.GetLidZoom(), 1.f - 0.5f * 0.3f, 0.011f);
    EXPECT_EQ(Pixel(LidX, LidBottomY), Floor) << "the lid squashed up from its bottom";
    CloseMessage();
    ClickOn("#M_DUMPSTER");
    // The first squash is still under way at this click, so a zoom of exactly 1 shows a restart
    // and not a squash that carried on.
    EXPECT_EQ(stop.GetLidZoom(), 1.f) << "restarted";
    EXPECT_TRUE(stop.IsLidZooming());
    // Going on at 0.5 per second, the zoom would stand near 0.74 by now. Finding exactly 1 shows
    // that it ended on the way and was put back to full height.
    Frames(0.52f);
    EXPECT_FALSE(stop.IsLidZooming());
    EXPECT_EQ(stop.GetLidZoom(), 1.f) << "snapped back";
    EXPECT_EQ(Pixel(LidX, LidBottomY), LidFrame);
}

TEST_F(SampleRestStop, TheBoardOpensTheDumpsterAndOtherThingsGoToTheBase)
{
    StopReady();
    // The tweezers are already in the bag as a gift of the first visit, so they need no PutItem.
    DropOn("TWEEZERS", "#M_DUMPSTER");
    EXPECT_TRUE(Shown("DUMPSTER_LID"));
    EXPECT_FALSE(Shown("DUMPSTER_LID_OPENED"));
    // A refused item stays on the cursor and has to be let go before the next one is dropped.
    room->ReleaseItemOnCursor(false);
    Inventory().PutItem("BOARD");
    DropOn("BOARD", "#M_DUMPSTER");
    EXPECT_FALSE(Shown("DUMPSTER_LID"));
    EXPECT_TRUE(Shown("DUMPSTER_LID_OPENED"));
    EXPECT_EQ(Item("#M_DUMPSTER").GetCursorName(), "glass");
    // The board is used up by the lid: it must be gone from the bag and, as checked next, from the
    // cursor too.
    EXPECT_FALSE(Inventory().HasItem("BOARD"));
    EXPECT_EQ(room->GetItemOnCursor(), nullptr);
}

TEST_F(SampleRestStop, TheOpenDumpsterLeadsToItsCloseUpWhileTheSearchesAllow)
{
    // Searched and emptied (the Hall's plate opens it too), it says so instead.
    struct Row {
        // The close-up is refused in the gap between the first search's end and the second's
        // start, and when the dumpster is both searched and emptied. Either of those last two
        // alone still lets it open, which the fifth and seventh rows show.
        bool firstFinished, secondStarted, opens;
        bool searched = false, emptied = false;
    };
    const Row rows[] = {{false, false, true},         {true, false, false},       {true, true, true},
                        {false, true, true},          {false, false, true, true}, {false, false, false, true, true},
                        {false, false, true, false, true}};
    StopReady();
    // Swaps the two lid plates by hand, which gives an open dumpster without needing the board.
    Item("DUMPSTER_LID").SetVisible(false);
    Item("DUMPSTER_LID_OPENED").SetVisible(true);
    for (const Row& row : rows) {
        Item("FIRST_ISPY_FINISHED").SetVisible(row.firstFinished);
        Item("SECOND_ISPY_STARTED").SetVisible(row.secondStarted);
        SetFlag("Dumpster:HO_FINISHED", row.searched);
        SetFlag("Dumpster:CATPIECES_ININV", row.emptied);
        CloseMessage();
        const uint32_t state = ClickOn("#M_DUMPSTER");
        EXPECT_EQ(room->GetState() == CRoomBase::StateZoomRoom, row.opens)
            << row.firstFinished << row.secondStarted << row.searched << row.emptied << " state " << state;
        // A refused click must leave the target empty. As the first row opens and the second
        // refuses, this also catches a target left over from the row before.
        EXPECT_EQ(room->GetZoomRoomTarget(), row.opens ? "Dumpster" : "");
        if (row.searched && row.emptied) {
            EXPECT_EQ(Message(), u"The dumpster is searched already, and the cup's pieces are in the bag: they go "
                                 u"together on the picnic table up on the cliff top.");
        }
        if (row.opens) {
            // An opening click leaves the room in its zoom state with a target set. Entering again
            // returns it to running for the next row; refused rows stay in the room and need no
            // such step.
            Enter("RestStop");
            CloseMessage();
        }
    }
}

// Once the cup stands whole on the cliff top, the hint and the searched
// dumpster no longer send the player up with its pieces.
TEST_F(SampleRestStop, TheHintAndTheSearchedDumpsterFollowTheCup)
{
    // The shared tail leaves out its first word because the hint starts a sentence with "They"
    // while the dumpster's line goes on with "they".
    const std::u16string toTable = u"go together on the picnic table up on the cliff top.";
    struct Row {
        const char* what;
        bool cupWhole;
    };
    const Row rows[] = {{"the pieces in the bag", false}, {"the cup made whole", true}};
    CRestStop& stop = StopReady();
    Item("DUMPSTER_LID").SetVisible(false);
    Item("DUMPSTER_LID_OPENED").SetVisible(true);
    SetFlag("Dumpster:HO_FINISHED", true);
    SetFlag("Dumpster:CATPIECES_ININV", true);
    for (const Row& row : rows) {
        SetFlag("RestStopCliffTop:CUP_WHOLE", row.cupWhole);
        CloseMessage();
        stop.OnHint();
        const std::u16string hint = Message();
        EXPECT_FALSE(hint.empty()) << row.what;
        // Each row checks both wordings: with the cup in pieces the text must end at the table and
        // not say "whole again", and with the cup whole the reverse. A text that mixed the two
        // would fail.
        EXPECT_EQ(hint.ends_with(u"They " + toTable), !row.cupWhole) << row.what;
        EXPECT_EQ(hint.find(u"whole again") != std::u16string::npos, row.cupWhole) << row.what;
        CloseMessage();
        ClickOn("#M_DUMPSTER");
        const std::u16string said = Message();
        EXPECT_FALSE(said.empty()) << row.what;
        EXPECT_EQ(said.ends_with(u"they " + toTable), !row.cupWhole) << row.what;
        EXPECT_EQ(said.find(u"whole again") != std::u16string::npos, row.cupWhole) << row.what;
    }
}

TEST_F(SampleRestStop, TheForensicLabIsDueOnlyWhenEveryTestHolds)
{
    struct Row {
        bool laptopWon, swab, fabric;
        int labEntries;
        bool labFinished, due;
    };
    // The first row has everything in place and is the one row that is due; each of the others
    // spoils a single condition, so a condition dropped from the test would show up as one failing
    // row.
    const Row rows[] = {{true, true, true, 0, false, true},  {false, true, true, 0, false, false},
                        {true, false, true, 0, false, false}, {true, true, false, 0, false, false},
                        {true, true, true, 1, false, false},  {true, true, true, 0, true, false}};
    CRestStop& stop = StopReady();
    for (const Row& row : rows) {
        LabState(row.laptopWon, row.swab, row.fabric, row.labEntries, row.labFinished);
        EXPECT_EQ(IsForensicLabDue(stop), row.due) << row.laptopWon << row.swab << row.fabric << row.labEntries
                                                   << row.labFinished;
    }
}

TEST_F(SampleRestStop, WithTheLabDueTheFirstClickOnlyClosesTheMessage)
{
    struct Row {
        const char* room;
        // The buttons behave differently once the lab is due on the cliff top: the right one
        // leaves the message up there, the left one closes it. At the rest stop, where the search
        // is still open, the right one closes it.
        int button; // 0 left, 1 right
        bool closes;
    };
    const Row rows[] = {{"RestStop", 1, true}, {"RestStopCliffTop", 1, false}, {"RestStopCliffTop", 0, true}};
    StopReady();
    LabState(true, true, true, 0, false);
    Frames(0.1f);
    // The lab's own five conditions hold, yet this room also waits for its dumpster. The cliff top
    // has no such wait, and its flag is checked after the rows.
    EXPECT_FALSE(FlagVisible("RestStop:GOTO_FORENSICLAB")) << "the dumpster's search is not done";
    for (const Row& row : rows) {
        if (room->GetName() != row.room) {
            Enter(row.room);
            CloseMessage();
        }
        // The name is wrapped in a std::string so that the text is compared; two plain character
        // pointers would be compared by address.
        room->ShowMessage(row.room == std::string("RestStop") ? "DumpsterLid" : "Steps", true);
        MoveTo(500, 150); // clear of the message box
        // The button is injected directly because the rows need the right button as well as the
        // left. Press and release are fed in separately, with a frame between them so that the
        // room sees the button down.
        plat::input::inject::MouseButton(row.button, true);
        Step();
        plat::input::inject::MouseButton(row.button, false);
        input->Update();
        Frames(0.5f);
        EXPECT_EQ(!dialogs->message.IsVisible(), row.closes) << row.room << " button " << row.button;
        // The click is spent on the message: it must not send the player off to another room as
        // well.
        EXPECT_EQ(room->GetState(), uint32_t(CRoomBase::StateRunning));
        CloseMessage();
    }
    EXPECT_TRUE(FlagVisible("RestStopCliffTop:GOTO_FORENSICLAB")) << "the cliff top needs no search";
}

TEST_F(SampleRestStop, TheGlintShowsUntilTheTailPipeIsWon)
{
    CRestStop& stop = StopReady();
    ASSERT_NE(stop.GetGlint(), nullptr);
    EXPECT_EQ(stop.GetGlint()->GetPosition().x, CRestStop::GlintX);
    EXPECT_EQ(stop.GetGlint()->GetPosition().y, CRestStop::GlintY);
    Frames(0.3f);
    // The glint's clock stands in for its drawing. It advances with each step the room gives it,
    // so an unchanged value after another 0.3 seconds shows that the room has stopped stepping it.
    const float clock = stop.GetGlint()->GetClock();
    EXPECT_GT(clock, 0.f);
    SetFlag("TailPipe:PUZZLEWON", true);
    Frames(0.3f);
    EXPECT_EQ(stop.GetGlint()->GetClock(), clock) << "no longer stepped";
}

// ---- the cliff top ---------------------------------------------------------

TEST_F(SampleRestStop, TheQuarterWorksTheBinocularsByTheRules)
{
    // A quarter is taken when the lamp is off and either the first search is not won or the
    // laptop's keys are placed. The stars come with an accepted quarter unless the second search
    // is won too, as in the last row.
    struct Row {
        bool on, won, won2, keysPlaced;
        bool accepted, stars;
    };
    const Row rows[] = {
        {false, false, false, false, true, true},  {true, false, false, false, false, false},
        {false, true, false, false, false, false}, {false, true, false, true, true, true},
        {false, true, true, true, true, false},
    };
    CRestStopCliffTop& top = TopReady();
    for (const Row& row : rows) {
        SetFlag("RestStopCliffTop:BINOCULARS_ON", row.on);
        SetFlag("Binoculars:PUZZLEWON", row.won);
        SetFlag("Binoculars:PUZZLEWON2", row.won2);
        SetFlag("LaptopRestore:KEYS_PLACED", row.keysPlaced);
        // Clears the marks of an accepted quarter from the row before; otherwise a refused one
        // would still show the stars and the glass cursor.
        Item("BINOCULARS").SetMagicStars(false);
        Item("BINOCULARS").SetCursorName("custom_hand");
        Inventory().PutItem("QUARTER1");
        DropOn("QUARTER1", "BINOCULARS");
        EXPECT_EQ(!Inventory().HasItem("QUARTER1"), row.accepted) << row.on << row.won << row.keysPlaced;
        EXPECT_EQ(Item("BINOCULARS").GetCursorName() == "glass", row.accepted);
        // A refused quarter must not switch a lit lamp off, so the lamp is on if it was on already
        // or has just been paid for.
        EXPECT_EQ(top.IsBinocularsOn(), row.on || row.accepted);
        EXPECT_EQ(Item("BINOCULARS").HasMagicStars(), row.stars) << row.won << row.won2;
        // In refused rows the quarter is still held. Cursor and bag are both emptied so that the
        // next row starts with just the one it is given.
        room->ReleaseItemOnCursor(false);
        Inventory().DelItem("QUARTER1");
    }
    SetFlag("RestStopCliffTop:BINOCULARS_ON", true);
    ClickOn("BINOCULARS");
    EXPECT_EQ(room->GetZoomRoomTarget(), "Binoculars");
}

// A plain click on the binoculars always answers: the close-up once the lamp
// is lit, else a line (the coin they take, or that both searches are done).
TEST_F(SampleRestStop, APlainClickOnTheBinocularsAlwaysAnswers)
{
    const std::u16string coin = u"Coin-operated binoculars. They take quarters.";
    struct Row {
        const char* what;
        bool won, secondPart, won2, keysPlaced;
        bool done;
    };
    // The answer turns on the second search being won: just those two rows are done. The last row
    // has the first search won but no second part yet, and still gets the line about the coin.
    const Row rows[] = {
        {"nothing done", false, false, false, false, false},
        {"the first list done", false, true, false, false, false},
        {"the first list done, the keys placed", false, true, false, true, false},
        {"the Hall's search won, before the keys", true, true, true, false, true},
        {"the Hall's search won, after the keys", true, true, true, true, true},
        {"won, the second part not yet started", true, false, false, false, false},
    };
    for (const Row& row : rows) {
        SetFlag("Binoculars:PUZZLEWON", row.won);
        SetFlag("Binoculars:SECOND_PART_STARTED", row.secondPart);
        SetFlag("Binoculars:PUZZLEWON2", row.won2);
        SetFlag("LaptopRestore:KEYS_PLACED", row.keysPlaced);
        // The lamp is off in each row, so no click may open the close-up and a spoken line is the
        // answer to look for.
        SetFlag("RestStopCliffTop:BINOCULARS_ON", false);
        // The flags are set first and the room is then entered anew, so that the entry works with
        // this row's state.
        Enter("Hall");
        TopReady();
        CloseMessage();
        ClickOn("BINOCULARS");
        const std::u16string said = Message();
        EXPECT_FALSE(said.empty()) << row.what;
        EXPECT_EQ(said == coin, !row.done) << row.what;
        EXPECT_EQ(said.find(u"Nothing more to see") != std::u16string::npos, row.done) << row.what;
        EXPECT_EQ(room->GetZoomRoomTarget(), "") << row.what;
        CloseMessage();
    }
}

TEST_F(SampleRestStop, EntryStartsTheSecondPartAndSaysEachTextOncePerGame)
{
    TopReady(); // the binoculars were won on an earlier visit
    Enter("Hall");
    SetFlag("Binoculars:PUZZLEWON", true);
    SetFlag("LaptopRestore:KEYS_PLACED", true);
    // Entered without closing the message, because the entry's line is what is read below.
    CRestStopCliffTop& top = Top();
    EXPECT_TRUE(FlagVisible("Binoculars:SECOND_PART_STARTED"));
    EXPECT_EQ(Item("BINOCULARS").GetCursorName(), "custom_hand");
    EXPECT_TRUE(top.IsWhereSeagullShown());
    const std::u16string seagull =
        u"The laptop's keys are back. The seagull still has something shiny in its beak: nuts might make it let go.";
    const std::u16string cup = u"The broken cup from the dumpster: a cup stood up here, its ring is still on the picnic table.";
    EXPECT_EQ(Message(), seagull);
    EXPECT_TRUE(Item("SEAGULL_WITHKEY").IsVisible()) << "the seagull the line speaks of is on screen";
    CloseMessage();
    // The lab has nothing to do with the cup: done, it brings no word here.
    SetFlag("ForensicLab:LOCATIONFINISHED", true);
    // Leaves and comes back, since the lines belong to an entry; a flag changed while standing in
    // the room would not bring one up.
    Enter("Hall");
    Top();
    EXPECT_NE(Message(), cup);
    CloseMessage();
    // A piece of the dumpster's cup carried up names the table it goes on, once.
    Inventory().PutItem("CUP_PIECE1");
    Enter("Hall");
    Top();
    EXPECT_EQ(Message(), cup);
    CloseMessage();
    Enter("Hall");
    Top();
    EXPECT_NE(Message(), cup);
    // The piece is still in the bag and the keys are still placed, so both reasons to speak
    // remain. Silence on both lines shows that each is remembered as said.
    EXPECT_NE(Message(), seagull);
}

// The laptop's keys placed before the cliff top is first seen: the first visit
// has its own first line; the line on the keys comes on a later visit while
// the seagull still holds its key, and never once it has let go.
class CliffTopKeysLine : public SampleRestStop {
protected:
    const std::u16string seagull =
        u"The laptop's keys are back. The seagull still has something shiny in its beak: nuts might make it let go.";
    // The first visit with the keys placed, the seagull fed or not there;
    // what the next visit says.
    std::u16string NextVisitSays(bool fed)
    {
        SetFlag("LaptopRestore:KEYS_PLACED", true);
        CRestStopCliffTop& top = Top();
        EXPECT_EQ(Message(), u"The lookout above the rest stop. A seagull is watching me.");
        // The first visit's own line must not use up the one about the keys: that one has to stay
        // unsaid to be available on the next visit.
        EXPECT_FALSE(top.IsWhereSeagullShown());
        CloseMessage();
        if (fed) {
            Inventory().PutItem("NUTS");
            // Fed during the first visit, before the line had a chance to come, which takes away
            // its reason for good.
            DropOn("NUTS", "#M_SEAGULL");
            EXPECT_FALSE(Shown("SEAGULL_WITHKEY"));
            CloseMessage();
        }
        Enter("Hall");
        Top();
        // Kept in a copy, as the third visit below replaces the message on screen.
        const std::u16string said = Message();
        CloseMessage();
        Enter("Hall");
        Top();
        EXPECT_NE(Message(), seagull) << "once";
        return said;
    }
};

TEST_F(CliffTopKeysLine, TheSeagullStillHoldingItsKeyHearsItOnTheNextVisit)
{
    EXPECT_EQ(NextVisitSays(false), seagull);
}

TEST_F(CliffTopKeysLine, TheSeagullFedNeverHearsIt)
{
    // Checks just that the line on the keys stays away; what else this visit may say is left open.
    EXPECT_NE(NextVisitSays(true), seagull);
}

TEST_F(SampleRestStop, TheNutsWorkOnlyAfterTheLaptopKeysAndTheKeyIsPicked)
{
    CRestStopCliffTop& top = TopReady();
    Inventory().PutItem("NUTS");
    DropOn("NUTS", "#M_SEAGULL");
    EXPECT_TRUE(Shown("SEAGULL_WITHKEY")) << "refused before the laptop's keys";
    EXPECT_EQ(Message(), u"The seagull will not trade its key for nuts yet. The broken laptop in the Hall comes first: "
                         u"put its keys back.");
    EXPECT_FALSE(Shown("POWER_KEY"));
    // The refused nuts are not used up: they leave the cursor here and are dropped again below
    // without being put into the bag a second time.
    room->ReleaseItemOnCursor(false);
    SetFlag("LaptopRestore:KEYS_PLACED", true);
    DropOn("NUTS", "#M_SEAGULL");
    EXPECT_FALSE(Shown("SEAGULL_WITHKEY"));
    EXPECT_FALSE(Shown("#M_SEAGULL"));
    // The trade swaps a whole set of plates at once: the seagull with the key and its click area
    // go, while the key, the key's click area, the nuts and the seagull with nuts come up.
    EXPECT_TRUE(Shown("POWER_KEY"));
    EXPECT_TRUE(Shown("#M_POWER_KEY"));
    EXPECT_TRUE(Shown("NUTS"));
    EXPECT_TRUE(Shown("SEAGULL_WITHNUTS"));
    EXPECT_TRUE(top.GetSeagullWithNutsPlayer()->IsActive());
    EXPECT_FALSE(Inventory().HasItem("NUTS"));
    ASSERT_NE(top.GetGlint(), nullptr);
    EXPECT_EQ(top.GetGlint()->GetPosition().x, CRestStopCliffTop::GlintX);
    EXPECT_EQ(top.GetGlint()->GetPosition().y, CRestStopCliffTop::GlintY);
    ClickOn("#M_POWER_KEY");
    EXPECT_FALSE(Shown("#M_POWER_KEY"));
    EXPECT_TRUE(Item("POWER_KEY").IsDisabled()) << "picked";
    EXPECT_EQ(Message(), u"The seagull's key, in my bag now: a power key, for something that runs on a battery.");
    // A picked item flies to the inventory and is not in it at the moment of the click. Ending the
    // flight here lets the next check find it.
    room->FinishPickEffects();
    EXPECT_TRUE(Inventory().HasItem("POWER_KEY")) << "the key flown into the inventory";
}

TEST_F(SampleRestStop, TheHammerPicksTheBoardAndTheBoardTalksOfTheDumpster)
{
    TopReady();
    ClickOn("BOARD");
    EXPECT_EQ(Message(), u"A board nailed down tight: it would make a good pry bar for a heavy lid. A hammer would pull its nails.");
    CloseMessage();
    // Stands for the click on the shut lid at the rest stop. The board's line changes with it,
    // from what the board is like to what it is needed for.
    SetFlag("RestStop:DUMPSTER_CLICKED", true);
    ClickOn("BOARD");
    EXPECT_EQ(Message(), u"That board would pry the dumpster's lid open, if I could get it loose. The hammer at the rest stop would pull its nails.");
    CloseMessage();
    Inventory().PutItem("HAMMER");
    DropOn("HAMMER", "BOARD");
    EXPECT_TRUE(Item("BOARD").IsDisabled());
    EXPECT_TRUE(Inventory().HasItem("HAMMER")); // a tool: kept
    // The board is disabled at once but arrives in the bag when its flight ends, so the flight is
    // finished first.
    room->FinishPickEffects();
    EXPECT_TRUE(Inventory().HasItem("BOARD")) << "the board flown into the inventory";
}

// The picnic table names the dumpster's cup pieces only once the dumpster
// has shown them: its lid opened, or a piece carried or put down. A click at
// the table's left edge (480, 330, 140 x 70), clear of the pieces.
TEST_F(SampleRestStop, ThePicnicTableNamesTheCupPiecesOnceTheDumpsterShowedThem)
{
    const std::u16string empty = u"A picnic table. A cup stood here: its ring is still on the wood, but the cup is gone.";
    const std::u16string pieces = u"A picnic table. A cup stood here: its ring is still on the wood. The broken cup's "
                                  u"pieces from the dumpster go together here.";
    struct Row {
        const char* what;
        bool lidOpened;
        const char* carried; // "" for none
        const char* onTable; // "" for none
        // Refers to one of the two strings above, which must outlive the table; a text written
        // directly into a row would not be kept by this reference.
        const std::u16string& says;
    };
    const Row rows[] = {{"the dumpster still shut", false, "", "", empty},
                        {"the dumpster's lid opened", true, "", "", pieces},
                        {"a piece carried up", false, "CUP_PIECE2", "", pieces},
                        {"a piece on the table", false, "", "CUP_ON_TABLE1", pieces}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SetFlag("RestStop:DUMPSTER_LID_OPENED", row.lidOpened);
        // An empty string reads as false through its first character. The piece is touched when a
        // row names it or the row before left it in the bag: the third row puts it in and the
        // fourth takes it out.
        if (*row.carried || Inventory().HasItem("CUP_PIECE2"))
            Holds("CUP_PIECE2", *row.carried != 0);
        TopReady();
        // Set after the entry, so the click has to look at the table's state at that moment.
        Item("CUP_ON_TABLE1").SetVisible(*row.onTable != 0);
        // One pixel inside the left edge at 480 and halfway down: 330 + 35 = 365.
        ClickAt(481, 365);
        EXPECT_EQ(Message(), row.says);
        CloseMessage();
        Enter("Hall");
    }
}

// The dumpster's cup pieces go together on the picnic table: each put down
// shows there and leaves the inventory; the third makes the cup whole.
TEST_F(SampleRestStop, TheCupPiecesGoTogetherOnThePicnicTable)
{
    SetFlag("RestStop:DUMPSTER_LID_OPENED", true);
    TopReady();
    ClickOn("CUP_TABLE");
    EXPECT_EQ(Message(), u"A picnic table. A cup stood here: its ring is still on the wood. The broken cup's pieces "
                         u"from the dumpster go together here.");
    CloseMessage();
    Inventory().PutItem("TWEEZERS");
    DropOn("TWEEZERS", "CUP_TABLE");
    EXPECT_TRUE(Inventory().HasItem("TWEEZERS")) << "not a piece: not taken";
    room->ReleaseItemOnCursor(false);
    CloseMessage();
    // The pieces go down in the order 2, 1, 3, so the closing line must depend on all three lying
    // there and not on piece 3 following piece 2.
    const struct {
        const char* piece;
        const char* target; // a piece already down takes the next one too
        const char16_t* says;
    } cases[] = {
        {"CUP_PIECE2", "CUP_TABLE",
         u"A piece of the cup, put down on the table. The other pieces from the dumpster go with it."},
        {"CUP_PIECE1", "CUP_ON_TABLE2",
         u"A piece of the cup, put down on the table. The other pieces from the dumpster go with it."},
        {"CUP_PIECE3", "CUP_TABLE",
         u"The three pieces fit: the cup that stood on this table, whole again. Someone had coffee up here. The rest "
         u"stop is done."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.piece);
        Inventory().PutItem(c.piece);
        DropOn(c.piece, c.target);
        EXPECT_EQ(Message(), c.says);
        EXPECT_FALSE(Inventory().HasItem(c.piece));
        // Checked for each piece: one left on the cursor would still be held after it was put down
        // on the table.
        EXPECT_EQ(room->GetItemOnCursor(), nullptr);
        CloseMessage();
    }
    EXPECT_TRUE(Item("CUP_WHOLE").IsVisible());
    // The whole cup replaces the loose pieces, so none of them may stay visible beside it.
    for (const char* piece : {"CUP_ON_TABLE1", "CUP_ON_TABLE2", "CUP_ON_TABLE3"})
        EXPECT_FALSE(Item(piece).IsVisible()) << piece;
    ClickOn("CUP_WHOLE");
    EXPECT_EQ(Message(), u"The cup, whole again on the picnic table. Nothing more to do with it.");
}

TEST_F(SampleRestStop, TheStepsOpenOnAnEntryOnceTheBinocularsTasksAreDone)
{
    TaskInfo task;
    // One item still to find makes the list unfinished; an empty list counts as done.
    task.itemsLeft = 1;
    mira->GetRoomInfo("Binoculars").iSpyTasks = {task};
    CRestStopCliffTop& top = TopReady();
    EXPECT_FALSE(top.AreBinocularsTasksDone());
    EXPECT_TRUE(Item("#M_STEPS").IsDisabled());
    mira->GetRoomInfo("Binoculars").iSpyTasks.clear();
    EXPECT_TRUE(Item("#M_STEPS").IsDisabled()) << "only an entry opens them";
    // Clearing the list changed nothing for the steps while the player stood there. They are
    // looked at again on the next entry, so the test leaves and returns.
    Enter("Hall");
    Top();
    EXPECT_FALSE(Item("#M_STEPS").IsDisabled());
}

// The steps answer a click on their STEPS label, above the drawn steps,
// before the binoculars' lists are done and after.
TEST_F(SampleRestStop, TheStepsAnswerAtTheirLabelBeforeAndAfterTheBinoculars)
{
    const struct {
        bool listsDone;
        std::u16string says;
    } rows[] = {
        {false, u"Steps down to the cliff's ledge. Not yet: there is more to see through the binoculars first."},
        {true, u"Steps down to the cliff's ledge. The binoculars have shown me all there is down there: no need to "
               u"climb down."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.listsDone);
        TaskInfo task;
        // Both rows build the open list and the second one empties it again, so the rows differ in
        // nothing but the list being done.
        task.itemsLeft = 1;
        mira->GetRoomInfo("Binoculars").iSpyTasks = {task};
        if (row.listsDone)
            mira->GetRoomInfo("Binoculars").iSpyTasks.clear();
        TopReady();
        CloseMessage();
        EXPECT_EQ(ClickAt(816, 271), CRoomBase::StateRunning); // the label's top left
        EXPECT_EQ(Message(), row.says);
        CloseMessage();
        // Leaves the room so that the next row's TopReady is a new entry, which is when the steps
        // follow the list.
        Enter("Hall");
    }
}

TEST_F(SampleRestStop, TheSeagullsAndTheGlintRunWhilePaused)
{
    // A fixed seed makes the random sequence, and so this run, the same each time.
    a_srand(7);
    CRestStopCliffTop& top = TopReady();
    CAnimPlayerFrwdBack* gull = top.GetSeagullWithKeyPlayer();
    ASSERT_TRUE(gull && gull->IsActive());
    Item("POWER_KEY").SetVisible(true);
    // Started by hand so that the glint is running before the pause and its clock has something to
    // advance.
    top.GetGlint()->FireAt(aVec2(CRestStopCliffTop::GlintX, CRestStopCliffTop::GlintY));
    const float pause = gull->GetPause();
    const float clock = top.GetGlint()->GetClock();
    top.Update(0.1f, true);
    // Either outcome shows the seagull was stepped: its pause has shrunk, or the pause ran out
    // within the tenth of a second and it is playing backwards.
    EXPECT_TRUE(gull->GetPause() < pause || gull->IsForward() == false);
    EXPECT_GT(top.GetGlint()->GetClock(), clock);
}

TEST_F(SampleRestStop, TheCliffTopRoundTripsByteForByteAndTheNutsPlayerStartsIdle)
{
    CRestStopCliffTop& top = TopReady();
    SetFlag("LaptopRestore:KEYS_PLACED", true);
    Inventory().PutItem("NUTS");
    DropOn("NUTS", "#M_SEAGULL");
    // Must be active when saved, or finding it idle after the load would say nothing.
    ASSERT_TRUE(top.GetSeagullWithNutsPlayer()->IsActive());
    Frames(0.2f);
    const float pause = top.GetSeagullWithKeyPlayer()->GetPause();
    std::vector<std::vector<uint8_t>> before;
    SaveResetLoad(top, before);
    ASSERT_EQ(before.size(), 3u) << "the base block, then the key seagull's player";
    // The pause is a float of four bytes, and version, direction and active take one byte each: 4
    // + 3 = 7.
    EXPECT_EQ(before[2].size(), 7u) << "version, direction, active, pause";
    EXPECT_TRUE(top.GetSeagullWithKeyPlayer()->IsActive());
    EXPECT_EQ(top.GetSeagullWithKeyPlayer()->GetPause(), pause);
    // The saved blocks hold the key seagull's player and none for this one, so its activity is
    // lost on a load while the other player's comes back.
    EXPECT_FALSE(top.GetSeagullWithNutsPlayer()->IsActive());
    EXPECT_EQ(Blocks(*SaveRoom()), before);
}

} // namespace
