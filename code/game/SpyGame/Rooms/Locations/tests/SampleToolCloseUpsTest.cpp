// The sample 1.Demo's close-ups worked with tools, as their room files and
// the inventory's tools make them: the candy machine and the hole patch
// unscrewed, the cabin's label cut free and taken, the tail pipe's fabric
// sampled with the quarter picked, the bench's drawers and false bottom.
#include "game/SpyGame/Rooms/MiniGames/tests/ToolRooms.h"

#include "game/SpyGame/Rooms/MiniGames/CScrewPanelRoom.h"
#include "game/SpyGame/Rooms/MiniGames/CTailPipe.h"
#include "game/SpyGame/items/CSpyItem.h"

using namespace tooltest;

namespace {

class SampleToolCloseUps : public ToolDriver<roomtest::DemoRoomDriver> {
protected:
    CRoomBase& Open(const std::string& name)
    {
        CRoomBase& opened = Enter(name);
        CloseMessage();
        return opened;
    }
};

TEST_F(SampleToolCloseUps, TheCandyMachineAndTheHolePatchUnscrewed)
{
    // The floor says how the screws come out until the last one is.
    Open("CandyMashine");
    EXPECT_TRUE(Visible("SCREW_HOWTO"));
    Inventory().PutItem("SCREWDRIVER_INV2");
    Hold("SCREWDRIVER_INV2");
    Unscrew("SCREW1");
    EXPECT_TRUE(Visible("SCREW_HOWTO"));
    Unscrew("SCREW2");
    EXPECT_TRUE(Visible("CN_OPEN"));
    EXPECT_FALSE(Visible("SCREW_HOWTO"));
    EXPECT_TRUE(Inventory().HasItem("SCREWDRIVER_INV2"));
    // Opened, it says what it holds: nothing, and why; a click on it says so again.
    EXPECT_NE(Message().find(u"Empty inside"), std::u16string::npos);
    CloseMessage();
    ClickOn("CN_OPEN");
    EXPECT_NE(Message().find(u"empty"), std::u16string::npos);
    CloseMessage();

    Open("HolePatched");
    EXPECT_TRUE(Visible("SCREW_HOWTO"));
    Hold("SCREWDRIVER_INV2");
    Unscrew("SCREW1");
    Unscrew("SCREW2");
    EXPECT_TRUE(Visible("SCREWS_REMOVED"));
    EXPECT_FALSE(Visible("SCREW_HOWTO"));
    EXPECT_TRUE(Inventory().HasItem("SCREWDRIVER_INV2")); // the panel's lid is still on
    // The screws out, the screen says what comes next.
    EXPECT_EQ(Message(), u"Both screws are out. A click on the PATCH takes it off.");
    CloseMessage();
    ClickOn("PATCH");
    EXPECT_FALSE(Visible("PATCH"));
    EXPECT_EQ(Message(), u"There is a hole behind the patch, and fibres caught in it. A click on the fibres bags them for the lab.");
    CloseMessage();
    Pick("FIBERS");
    EXPECT_TRUE(Visible("FINISHED"));
}

// A tool used on the patch, in the shop or up close, where it has no use
// there, gets Mira's word and goes back to the strip.
TEST_F(SampleToolCloseUps, AToolWithoutAUseOnThePatchSaysSoAndGoesBack)
{
    const struct {
        const char* room;
        const char* tool;
        const char* target;
    } cases[] = {
        {"HolePatched", "PLIERS", "PATCH"},
        {"HolePatched", "TWEEZERS", "PATCH"},
        {"MechanicsShop", "PLIERS", "HOLE_PATCH"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tool) + " on " + c.room);
        Open(c.room);
        Use(c.tool, c.target);
        EXPECT_NE(Message(), u"");
        EXPECT_EQ(room->GetItemOnCursor(), nullptr);
        EXPECT_TRUE(Inventory().HasItem(c.tool));
        CloseMessage();
        Enter("Hall");
    }
}

// The fibres in the hole are taken by the tweezers too, and the tweezers stay.
TEST_F(SampleToolCloseUps, TheTweezersTakeTheFibresInTheHole)
{
    Open("HolePatched");
    Inventory().PutItem("SCREWDRIVER_INV2");
    Hold("SCREWDRIVER_INV2");
    Unscrew("SCREW1");
    Unscrew("SCREW2");
    CloseMessage();
    ClickOn("PATCH");
    CloseMessage();
    Use("TWEEZERS", "FIBERS");
    ASSERT_TRUE(RunUntil(CRoomBase::StatePicked, 5.f));
    room->FinishPickItem();
    EXPECT_TRUE(Visible("FINISHED"));
    EXPECT_TRUE(Inventory().HasItem("TWEEZERS"));
}

TEST_F(SampleToolCloseUps, TheLabelIsCutFreeAndTaken)
{
    Open("TolvarCabinLabel");
    // Its fixings are drawn as push pins, red heads the screwdriver has no use on, not screws.
    Step();
    const auto red = [this](int x, int y) {
        const uint32_t p = Pixel(x, y);
        return (p >> 16) >= 0xB8 && ((p >> 8) & 0xFF) <= 0x30 && (p & 0xFF) <= 0x30;
    };
    for (const char* fixing : {"1", "2", "3", "4"}) {
        const auto [x, y] = On(fixing);
        EXPECT_TRUE(red(x + 2, y + 2)) << fixing << ": " << std::hex << Pixel(x + 2, y + 2);
        EXPECT_TRUE(red(x + 8, y)) << fixing << "'s rim: " << std::hex << Pixel(x + 8, y);
    }
    Use("TWEEZERS", "1");
    for (const char* fixing : {"2", "3", "4"})
        ClickOn(fixing);
    EXPECT_TRUE(Inventory().HasItem("TWEEZERS")); // a tool: back in the bag
    Use("TEST_KIT", "LABEL");
    EXPECT_TRUE(Visible("LABEL_DONE") && Visible("ALL_DONE"));
    EXPECT_FALSE(Visible("LABEL"));
}

// A wrong use's word ends once a screw comes out: the screwdriver was on
// screws after all. A screw out while the word still fades in ends it too.
TEST_F(SampleToolCloseUps, TheScrewdriversWrongUseWordEndsWithAScrewOut)
{
    for (const bool fadedIn : {true, false}) {
        SCOPED_TRACE(fadedIn ? "shown in full" : "still fading in");
        Open("CandyMashine");
        Inventory().PutItem("SCREWDRIVER_INV2");
        Hold("SCREWDRIVER_INV2");
        ClickOn("Front");
        const std::u16string refused = Message();
        ASSERT_NE(refused, u"");
        for (int i = 0; fadedIn && i < 100 && dialogs->message.GetFade() == CDialogMessage::FadeIn; ++i)
            Step();
        if (!fadedIn) // out within the frame the word began to show
            dynamic_cast<CScrewPanelRoom&>(*room).GetScrews()->RemoveAllScrews();
        else
            Unscrew("SCREW1");
        for (int i = 0; i < 100 && Message() == refused; ++i)
            Step();
        EXPECT_NE(Message(), refused);
        dialogs->message.Hide();
        room->ReleaseItemOnCursor(false);
    }
}

// Each pin out is told, the tweezers beside a pin are told where they go,
// and the words on the label follow the pins left.
TEST_F(SampleToolCloseUps, TheLabelsWordsFollowThePinsLeft)
{
    Open("TolvarCabinLabel");
    ClickOn("2");
    EXPECT_EQ(Message(), u"It is pinned at all four corners. Something fine could work the pins loose.");
    CloseMessage();
    Use("TWEEZERS", "1");
    EXPECT_EQ(Message(), u"One pin out; the label still hangs by the rest.");
    CloseMessage();
    ClickOn("LABEL"); // where the pin was: the label under it
    EXPECT_EQ(Message(), u"The tweezers are for the pins still in the label's corners.");
    CloseMessage();
    room->ReleaseItemOnCursor(false);
    ClickOn("2");
    EXPECT_EQ(Message(), u"Some pins are out; the rest still hold it. The tweezers work them loose.");
    CloseMessage();
    Use("TWEEZERS", "2");
    CloseMessage();
    for (const char* fixing : {"3", "4"})
        ClickOn(fixing);
    EXPECT_EQ(Message(), u"The last pin is out: the label hangs free. The test kit would lift it off whole for the lab.");
    EXPECT_TRUE(Inventory().HasItem("TWEEZERS"));
}

// Once the pins are out the label names the test kit; the kit on a pinned
// label and the shelf's second tweezers on a free one are told what fits,
// and the kit's take is told and shown.
TEST_F(SampleToolCloseUps, TheFreedLabelNamesTheTestKitAndTellsWhatItTook)
{
    const std::u16string taken = u"The test kit lifted the label off whole. It is sealed for the lab.";
    Open("TolvarCabinLabel");
    Use("TEST_KIT", "LABEL");
    EXPECT_EQ(Message(), u"The label is still pinned. The tweezers must work the pins out first.");
    EXPECT_TRUE(Visible("LABEL"));
    PutBack();
    Use("TWEEZERS", "1");
    for (const char* fixing : {"2", "3", "4"})
        ClickOn(fixing);
    EXPECT_EQ(Message(), u"The last pin is out: the label hangs free. The test kit would lift it off whole for the lab.");
    CloseMessage();
    ClickOn("LABEL");
    EXPECT_EQ(Message(), u"The label hangs free, no pin left. The test kit would lift it off whole for the lab.");
    CloseMessage();
    Use("TWEEZERS", "LABEL"); // the shelf's second pair
    EXPECT_EQ(Message(), u"No pin is left for the tweezers. The free label wants the test kit.");
    PutBack();
    EXPECT_TRUE(Inventory().HasItem("TWEEZERS"));
    Use("TEST_KIT", "LABEL");
    EXPECT_EQ(Message(), taken);
    EXPECT_TRUE(Visible("LABEL_DONE") && Visible("ALL_DONE"));
    EXPECT_TRUE(Inventory().HasItem("TEST_KIT"));
    CloseMessage();
    ClickOn("LABEL_DONE");
    EXPECT_EQ(Message(), taken);
}

TEST_F(SampleToolCloseUps, TheTailPipesFabricIsSampledAndTheQuarterPicked)
{
    auto& pipe = dynamic_cast<CTailPipe&>(Open("TailPipe"));
    EXPECT_NE(pipe.GetGlint(), nullptr);
    Use("TWEEZERS", "#M_FABRIC");
    Use("TEST_KIT", "#M_FABRIC_EXTRACTED");
    ASSERT_TRUE(RunUntil(CRoomBase::StatePicked, 5.f));
    room->FinishPickItem();
    EXPECT_TRUE(Inventory().HasItem("FABRIC_SAMPLE"));
    Pick("QUARTER1");
    EXPECT_TRUE(Visible("PUZZLEWON"));
}

TEST_F(SampleToolCloseUps, TheBenchsDrawersOpenAndItsFalseBottomComesOff)
{
    Open("SawMillBench");
    // Each drawer has its own word; the false bottom's names the awl and where it went.
    const struct {
        const char* drawer;
        const char16_t* text;
    } drawers[] = {{"DRIVER1", u"Shavings and bent nails."},
                   {"DRIVER2", u"Sandpaper and a tin of wax. Nothing to use here."},
                   {"DRIVER3", u"This drawer is shallower than the others."}};
    for (const auto& d : drawers) {
        ClickOn(d.drawer);
        EXPECT_FALSE(Visible(d.drawer)) << d.drawer;
        EXPECT_EQ(Message(), d.text) << d.drawer;
        CloseMessage();
    }
    EXPECT_TRUE(Visible("BOTTOM"));
    ClickOn("BOTTOM");
    EXPECT_EQ(Message(), u"The bottom sits tight. Fingers will not lift it; something thin and strong might, like the "
                         u"awl the note says went out to the cabin.");
    CloseMessage();
    Use("PENCIL_MILL", "BOTTOM");
    EXPECT_EQ(Message(), u"The pencil snapped on the bottom. It is a false one.");
    CloseMessage();
    Use("AWLI", "BOTTOM");
    EXPECT_FALSE(Visible("BOTTOM"));
}

// Under the lifted false bottom the hollow shows, empty, and says so; the
// bench's done flag (read by the Hall's plate) shows with it.
TEST_F(SampleToolCloseUps, TheBenchsLiftedBottomShowsTheEmptyHollowAndTheBenchIsDone)
{
    Open("SawMillBench");
    ClickOn("DRIVER3");
    CloseMessage();
    EXPECT_FALSE(Visible("HOLLOW"));
    Use("PENCIL_MILL", "BOTTOM");
    CloseMessage();
    EXPECT_FALSE(Visible("HOLLOW") || FlagVisible("SawMillBench:ALL_DONE"));
    Use("AWLI", "BOTTOM");
    EXPECT_EQ(Message(),
              u"The awl lifted the false bottom and broke doing it. The hollow under it is empty: whatever it hid is "
              u"gone.");
    CloseMessage();
    EXPECT_TRUE(Visible("HOLLOW"));
    EXPECT_TRUE(FlagVisible("SawMillBench:ALL_DONE"));
    ClickOn("HOLLOW");
    EXPECT_EQ(Message(), u"The hollow under the false bottom is empty. Nothing more to find at this bench.");
}

} // namespace
