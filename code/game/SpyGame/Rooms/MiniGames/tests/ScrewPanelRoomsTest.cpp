// The candy machine and the hole patch over written rooms: two screws each,
// turned out by circling the mouse with the screwdriver; the lighting panel's
// lid and the mechanic's shop's patch are flag rooms beside them.
#include "ToolRooms.h"

#include "game/SpyGame/Rooms/MiniGames/CCandyMashine.h"
#include "game/SpyGame/Rooms/MiniGames/CHolePatched.h"
#include "game/SpyGame/items/CSpyItem.h"

using namespace tooltest;

namespace {

// Shared by both rooms, so each layout has to contain items named SCREW1 and SCREW2.
const std::string Screws = "[ScrewsData]\nscrewItems = SCREW1, SCREW2\nscrewDriver = SCREWDRIVER_INV2\n";

class ScrewPanelRoomsTest : public ToolRoomTest {
protected:
    CCandyMashine& Candy()
    {
        // CN_OPEN starts hidden; its becoming visible is how the tests see that the machine has
        // opened.
        return PlayWritten<CCandyMashine>(ToolRoom("Candy", "CandyMashine",
                                                   {{"BACKGROUND", 0, 0, 1024, 630},
                                                    {"SCREW1", 300, 300, 20, 20},
                                                    {"SCREW2", 600, 300, 20, 20},
                                                    {"CN_OPEN", 400, 100, 50, 50, false}},
                                                   Screws));
    }
    // The hole patch; the lighting panel's lid hidden or shown.
    CHolePatched& Hole(bool lidOff)
    {
        // The order matters: the written room is opened first, then the two flag rooms are added
        // and their flags set, and only then is Patch entered, so the flags already stand when the
        // room is entered.
        OpenWritten(ToolRoom("Patch", "HolePatched",
                             {{"BACKGROUND", 0, 0, 1024, 630},
                              {"PATCH", 250, 250, 500, 120},
                              {"SCREW1", 300, 300, 20, 20},
                              {"SCREW2", 600, 300, 20, 20},
                              {"SCREWS_REMOVED", 10, 10, 5, 5, false},
                              {"FINISHED", 20, 10, 5, 5, false},
                              {"FIBERS", 100, 500, 40, 40, true, "IsQuestItem = Inventory\n"},
                              {"THREAD", 200, 500, 40, 40, true, "IsQuestItem = Inventory\n"}},
                             Screws, "Hole = \"A hole behind the patch.\"\n"));
        WriteFlagRoom("LightingPanel", "LID");
        rooms->GetItemByFullName("LightingPanel:LID")->SetVisible(!lidOff);
        WriteFlagRoom("MechanicsShop", "HOLE_PATCH");
        rooms->GetItemByFullName("MechanicsShop:HOLE_PATCH")->SetVisible(true);
        return dynamic_cast<CHolePatched&>(Enter("Patch"));
    }
};

// Unscrews by hand: after the first screw the machine stays shut and the screwdriver stays on the
// cursor; the second opens it, empties the cursor and puts the tool back in the inventory.
TEST_F(ScrewPanelRoomsTest, TheCandyMachinesLastScrewOpensItAndGivesTheScrewdriverBack)
{
    CCandyMashine& candy = Candy();
    Inventory().PutItem("SCREWDRIVER_INV2");
    Hold("SCREWDRIVER_INV2");
    Unscrew("SCREW1");
    EXPECT_FALSE(Visible("SCREW1"));
    EXPECT_FALSE(Visible("CN_OPEN"));
    EXPECT_EQ(room->GetItemOnCursor()->GetName(), "SCREWDRIVER_INV2");
    Unscrew("SCREW2");
    EXPECT_TRUE(Visible("CN_OPEN"));
    EXPECT_EQ(room->GetItemOnCursor(), nullptr);
    EXPECT_TRUE(Inventory().HasItem("SCREWDRIVER_INV2"));
    EXPECT_TRUE(candy.GetScrews()->GetScrews().empty());

    // The screws' block survives a save; a fresh room has both screws again.
    const auto saved = SaveRoom();
    // The list of screws must still be empty after loading, although the room's data names two.
    auto& loaded = dynamic_cast<CCandyMashine&>(LoadRoom(*saved));
    EXPECT_TRUE(loaded.GetScrews()->GetScrews().empty());
    EXPECT_TRUE(loaded.FindItem("CN_OPEN")->IsVisible());
}

// The cheat is called with the screwdriver on the cursor, so it must also return the tool, not
// just hide the screws and show CN_OPEN.
TEST_F(ScrewPanelRoomsTest, TheCandyMachinesCheatOpensItAndReturnsAHeldScrewdriver)
{
    Candy();
    Inventory().PutItem("SCREWDRIVER_INV2");
    Hold("SCREWDRIVER_INV2");
    room->Cheat();
    EXPECT_TRUE(Visible("CN_OPEN"));
    EXPECT_FALSE(Visible("SCREW1") || Visible("SCREW2"));
    EXPECT_EQ(room->GetItemOnCursor(), nullptr);
    EXPECT_TRUE(Inventory().HasItem("SCREWDRIVER_INV2"));
}

TEST_F(ScrewPanelRoomsTest, TheHolePatchKeepsTheScrewdriverWithThePanelsLidOnOrOff)
{
    // Both passes expect the same result: the lid's state must not change what happens to the
    // screwdriver.
    for (const bool lidOff : {false, true}) {
        SCOPED_TRACE(lidOff);
        Hole(lidOff);
        Inventory().PutItem("SCREWDRIVER_INV2");
        Hold("SCREWDRIVER_INV2");
        Unscrew("SCREW1");
        // One screw is still in, so the flag has to wait for the second.
        EXPECT_FALSE(Visible("SCREWS_REMOVED"));
        Unscrew("SCREW2");
        EXPECT_TRUE(Visible("SCREWS_REMOVED"));
        EXPECT_EQ(room->GetItemOnCursor(), nullptr);
        EXPECT_TRUE(Inventory().HasItem("SCREWDRIVER_INV2"));
        // Ends the pass before Hole builds the same three rooms again with the other lid state.
        DropServers();
    }
}

TEST_F(ScrewPanelRoomsTest, ThePatchComesOffOnlyAfterTheScrewsAndTheFibresFinish)
{
    CHolePatched& hole = Hole(false);
    ClickOn("PATCH"); // screws left: the base room's click
    EXPECT_TRUE(Visible("PATCH"));
    EXPECT_TRUE(FlagVisible("MechanicsShop:HOLE_PATCH"));
    // Takes the screws out without the mouse or a screwdriver; SCREWS_REMOVED must appear just as
    // it does after unscrewing by hand.
    hole.GetScrews()->RemoveAllScrews();
    ASSERT_TRUE(Visible("SCREWS_REMOVED"));
    // The same click as before now hides the patch, shows the room's Hole text and also clears
    // HOLE_PATCH in the mechanic's shop, a flag kept in another room.
    ClickOn("PATCH");
    EXPECT_FALSE(Visible("PATCH"));
    EXPECT_EQ(Message(), u"A hole behind the patch.");
    EXPECT_FALSE(FlagVisible("MechanicsShop:HOLE_PATCH"));
    CloseMessage();

    // THREAD goes first and must leave FINISHED hidden; picking FIBERS after it shows the flag.
    for (const char* picked : {"THREAD", "FIBERS"}) {
        // A pick runs in three steps: PickItem starts it, frames run until the room reaches
        // StatePicked (at most 5 s), and FinishPickItem completes it. FINISHED is read only after
        // the last step.
        ASSERT_TRUE(room->PickItem(&Item(picked), false, 0.f, 0.f)) << picked;
        ASSERT_TRUE(RunUntil(CRoomBase::StatePicked, 5.f)) << picked;
        room->FinishPickItem();
        EXPECT_EQ(Visible("FINISHED"), std::string(picked) == "FIBERS") << picked;
    }

    // Saved with the screws out and the fibres picked, so the loaded room must come back finished
    // and without screws.
    const auto saved = SaveRoom();
    auto& loaded = dynamic_cast<CHolePatched&>(LoadRoom(*saved));
    EXPECT_TRUE(loaded.GetScrews()->GetScrews().empty());
    EXPECT_TRUE(loaded.FindItem("FINISHED")->IsVisible());
}

TEST_F(ScrewPanelRoomsTest, TheHolePatchsCheatNeedsTheScrewdriver)
{
    CHolePatched& hole = Hole(false);
    // The inventory holds no screwdriver yet, so screws, patch and both rooms' flags must stay as
    // they were.
    room->Cheat(); // nothing at all
    EXPECT_EQ(hole.GetScrews()->GetScrews().size(), 2u);
    EXPECT_TRUE(Visible("PATCH"));
    EXPECT_FALSE(Visible("FINISHED"));
    EXPECT_TRUE(FlagVisible("MechanicsShop:HOLE_PATCH"));

    // Having the screwdriver in the inventory is enough; it is not taken on the cursor. The cheat
    // then does the whole puzzle at once: screws out, patch off, FINISHED shown without picking
    // THREAD or FIBERS, and the shop's flag cleared.
    Inventory().PutItem("SCREWDRIVER_INV2");
    room->Cheat();
    EXPECT_TRUE(hole.GetScrews()->GetScrews().empty());
    EXPECT_TRUE(Visible("SCREWS_REMOVED"));
    EXPECT_FALSE(Visible("PATCH"));
    EXPECT_TRUE(Visible("FINISHED"));
    EXPECT_FALSE(FlagVisible("MechanicsShop:HOLE_PATCH"));
}

} // namespace
