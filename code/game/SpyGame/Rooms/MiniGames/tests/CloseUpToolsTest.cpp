// The cabin label, the tail pipe and the saw mill bench over written rooms of
// rectangles, worked with the inventory's tools.
#include "ToolRooms.h"

#include "game/SpyGame/Rooms/MiniGames/CTailPipe.h"
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/MiniGames/SawMillBench.h"
#include "game/SpyGame/Rooms/MiniGames/TolvarCabinLabel.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/gfx/aParticleSystem.h"

using namespace tooltest;

namespace {

// Each builder below writes one small room, plays it and returns it as its concrete class. The
// tests use that reference for what only the class offers, and the inherited room pointer for the
// rest.
class CloseUpToolsTest : public ToolRoomTest {
protected:
    // The four numbered fixings lie inside LABEL's own rectangle, at its corners: LABEL spans x
    // 300 to 600 and y 200 to 400, and fixing 4 spans 580 to 600 and 380 to 400. A click on a
    // corner therefore has to reach the fixing and not the label around it. The three small items
    // start hidden, so their visibility shows progress.
    TolvarCabinLabel& Label()
    {
        return PlayWritten<TolvarCabinLabel>(ToolRoom(
            "Label", "TolvarCabinLabel",
            {{"BACKGROUND", 0, 0, 1024, 630},
             {"LABEL", 300, 200, 300, 200},
             {"1", 300, 200, 20, 20},
             {"2", 580, 200, 20, 20},
             {"3", 300, 380, 20, 20},
             {"4", 580, 380, 20, 20},
             {"CLICK_LABEL", 10, 10, 5, 5, false},
             {"LABEL_DONE", 20, 10, 5, 5, false},
             {"ALL_DONE", 30, 10, 5, 5, false}},
            "", "MSG_ABOUT_LABEL = \"Pinned at four corners.\"\n"));
    }
    // Each state of the fabric is a pair of items on one rectangle, a plain name and its "#M_"
    // twin. Tools are aimed at the twin, and both have to appear and vanish together.
    CTailPipe& Pipe()
    {
        return PlayWritten<CTailPipe>(ToolRoom("Pipe", "TailPipe",
                                               {{"BACKGROUND", 0, 0, 1024, 630},
                                                {"FABRIC", 540, 300, 80, 80},
                                                {"#M_FABRIC", 540, 300, 80, 80},
                                                {"FABRIC_EXTRACTED", 400, 300, 80, 80, false},
                                                {"#M_FABRIC_EXTRACTED", 400, 300, 80, 80, false},
                                                {"QUARTER1", 200, 450, 30, 30, true, "IsQuestItem = Inventory\n"},
                                                {"PUZZLEWON", 10, 10, 5, 5, false}}));
    }
    // Both forms of the bench share every drawer, text and section; they differ by one item only,
    // so any difference in behaviour comes from that item.
    SawMillBench& Bench(bool variant)
    {
        // The open drawers and BOTTOM are written visible, so finding them hidden at the start
        // shows that the room itself hid them. BOTTOM lies within DRIVER_OPEN3, and also overlaps
        // the closed DRIVER3.
        std::vector<Spot> spots = {{"BACKGROUND", 0, 0, 1024, 630},  {"DRIVER1", 100, 100, 100, 50},
                                   {"DRIVER_OPEN1", 100, 100, 100, 80}, {"DRIVER2", 300, 100, 100, 50},
                                   {"DRIVER_OPEN2", 300, 100, 100, 80}, {"DRIVER3", 500, 100, 100, 50},
                                   {"DRIVER_OPEN3", 500, 100, 100, 80}, {"BOTTOM", 520, 120, 60, 40},
                                   {"NOTE", 700, 300, 60, 40}};
        // The item's presence is what marks the variant: it is hidden, and IsVariant() is still
        // expected to be true.
        if (variant)
            spots.push_back({"7INV", 10, 10, 5, 5, false});
        auto layout = ToolRoom("Bench", "SawMillBench", spots, "",
                               "MSG_OPEN_1 = \"Odds and ends.\"\nMSG_OPEN_2 = \"Rags.\"\nMSG_OPEN_3 = \"A false bottom?\"\n"
                               "MSG_PENCIL_ON_NOTE = \"Nothing to write.\"\nMSG_PENCIL_ON_1OR2_OPEN = \"No use.\"\n"
                               "MSG_PENCIL_ON_3_OPEN = \"The pencil snapped.\"\nMSG_AWL_ON_3_OPEN = \"It came up.\"\n"
                               "MSG_NOTE = \"Tools at the cabin.\"\nMSG_BOTTOM_BY_HAND = \"It sits tight.\"\n");
        // GHOST has no item in the room, to try a name that can't be found. The lists are
        // separated once by a comma and once by a space, and both forms have to be read. BOTTOM is
        // among the third drawer's open items, so it appears only with that drawer.
        layout.investigation["room_ext.ini"] =
            "[Driver1]\nItemsClose = DRIVER1\nItemsOpen = DRIVER_OPEN1\n[Driver2]\nItemsClose = DRIVER2, GHOST\n"
            "ItemsOpen = DRIVER_OPEN2\n[Driver3]\nItemsClose = DRIVER3\nItemsOpen = DRIVER_OPEN3 BOTTOM\n";
        return PlayWritten<SawMillBench>(layout);
    }
};

TEST_F(CloseUpToolsTest, TheLabelsFourFixingsAreCutThenTheTestKitTakesIt)
{
    TolvarCabinLabel& label = Label();
    EXPECT_EQ(room->GetRoomFlags()[2], 0);
    for (int i = 0; i < 2; ++i) { // without a tool: the comment every time
        ClickOn("3");
        EXPECT_EQ(Message(), u"Pinned at four corners.");
        CloseMessage();
    }
    // CLICK_LABEL was written hidden, so the clicks without a tool have revealed it.
    EXPECT_TRUE(Visible("CLICK_LABEL"));
    // Wrong tool and target pairs, and the kit before the label is free: the base room's.
    for (const auto& [tool, target] : std::vector<std::pair<std::string, std::string>>{
             {"TEST_KIT", "LABEL"}, {"TWEEZERS", "LABEL"}, {"TEST_KIT", "1"}, {"OTHER", "2"}}) {
        Use(tool, target);
        EXPECT_TRUE(Visible("LABEL") && Visible("1") && Visible("2")) << tool << " " << target;
        // A refused tool stays on the cursor; it has to go back before the bag is checked and the
        // next pair is tried.
        PutBack();
        EXPECT_TRUE(Inventory().HasItem(tool)) << tool;
    }
    // Using the tweezers makes the first cut and leaves them on the cursor, so the plain clicks
    // that follow cut with them too. Only the fourth cut frees the label and sends them back.
    Use("TWEEZERS", "1");
    ClickOn("2");
    ClickOn("3");
    EXPECT_FALSE(label.IsLabelFree());
    EXPECT_TRUE(PuzzleRoom::IsNamed(room->GetItemOnCursor(), "TWEEZERS")); // three cuts keep them
    ClickOn("4");
    EXPECT_TRUE(label.IsLabelFree());
    EXPECT_EQ(room->GetItemOnCursor(), nullptr);
    EXPECT_TRUE(Inventory().HasItem("TWEEZERS")); // back in the bag

    // The freed label survives a save; the test kit then takes it.
    const auto saved = SaveRoom();
    // The cast to a reference throws if the loaded room is of another class, so the test can't go
    // on with a wrong one.
    auto& loaded = dynamic_cast<TolvarCabinLabel&>(LoadRoom(*saved));
    EXPECT_TRUE(loaded.IsLabelFree());
    Enter("Label");
    Use("TEST_KIT", "LABEL");
    EXPECT_FALSE(Visible("LABEL"));
    EXPECT_TRUE(Visible("LABEL_DONE") && Visible("ALL_DONE"));
    EXPECT_TRUE(Inventory().HasItem("TEST_KIT"));
}

TEST_F(CloseUpToolsTest, TheTailPipesFabricIsPulledOutAndSampled)
{
    // Both passes expect the same results, with the swab held or not. DropServers() ends each
    // pass, so that the next one plays a new room.
    for (const bool swab : {false, true}) {
        SCOPED_TRACE(swab);
        Pipe();
        if (swab)
            Inventory().PutItem("COTTON_SWAB_INV");
        Use("TEST_KIT", "#M_FABRIC"); // still in the pipe: the base room's
        PutBack();
        EXPECT_TRUE(Visible("FABRIC"));
        Use("TWEEZERS", "#M_FABRIC");
        EXPECT_FALSE(Visible("FABRIC") || Visible("#M_FABRIC"));
        EXPECT_TRUE(Visible("FABRIC_EXTRACTED") && Visible("#M_FABRIC_EXTRACTED"));
        EXPECT_TRUE(Inventory().HasItem("TWEEZERS"));
        Use("TWEEZERS", "#M_FABRIC_EXTRACTED"); // the base room's
        PutBack();
        EXPECT_TRUE(Visible("FABRIC_EXTRACTED"));

        Use("TEST_KIT", "#M_FABRIC_EXTRACTED");
        EXPECT_FALSE(Visible("FABRIC_EXTRACTED") || Visible("#M_FABRIC_EXTRACTED"));
        EXPECT_TRUE(Inventory().HasItem("TEST_KIT")); // kept, a swab held or not
        // The sample isn't in the bag as soon as the kit is used: the pick has to reach
        // StatePicked, within 5 seconds, and then be finished. The inventory check below depends
        // on both.
        ASSERT_TRUE(RunUntil(CRoomBase::StatePicked, 5.f));
        room->FinishPickItem();
        EXPECT_TRUE(Inventory().HasItem("FABRIC_SAMPLE"));
        EXPECT_FALSE(Visible("PUZZLEWON")); // the quarter is still there
        Pick("QUARTER1");
        EXPECT_TRUE(Visible("PUZZLEWON"));
        DropServers();
    }
}

TEST_F(CloseUpToolsTest, TheQuarterFirstMakesTheSampleWinAtOnce)
{
    Pipe();
    Pick("QUARTER1");
    EXPECT_FALSE(Visible("PUZZLEWON"));
    Use("TWEEZERS", "#M_FABRIC");
    Use("TEST_KIT", "#M_FABRIC_EXTRACTED");
    // The win is checked without running the pick to its end: with the quarter already taken,
    // using the kit is enough.
    EXPECT_TRUE(Visible("PUZZLEWON"));
    // The base block alone is saved; the items carry the progress.
    const auto saved = SaveRoom();
    EXPECT_TRUE(LoadRoom(*saved).FindItem("PUZZLEWON")->IsVisible());
}

TEST_F(CloseUpToolsTest, TheGlintRunsOnlyWhileTheFabricShowsAlsoPaused)
{
    CTailPipe& pipe = Pipe();
    aParticleSystem* glint = pipe.GetGlint();
    ASSERT_NE(glint, nullptr);
    // The point lies inside FABRIC, which spans x 540 to 620 and y 300 to 380.
    EXPECT_EQ(glint->GetPosition(), aVec2(575.f, 337.f));
    const float start = glint->GetClock();
    // The second argument is the paused flag; the glint's clock has to advance even so.
    room->Update(0.1f, true);
    EXPECT_GT(glint->GetClock(), start);
    Item("FABRIC").SetVisible(false);
    const float stopped = glint->GetClock();
    // This update is not a paused one, so the clock can stand still only because the fabric is
    // hidden.
    room->Update(0.1f, false);
    EXPECT_EQ(glint->GetClock(), stopped);
    // Moving the glint away makes a restart visible, since a restart puts it back at (575, 337).
    glint->MoveTo(aVec2(0.f, 0.f));
    Enter("Pipe"); // no restart without the fabric
    EXPECT_EQ(glint->GetPosition(), aVec2(0.f, 0.f));
    Item("FABRIC").SetVisible(true);
    Enter("Pipe");
    EXPECT_EQ(glint->GetPosition(), aVec2(575.f, 337.f));
}

TEST_F(CloseUpToolsTest, TheTailPipesCheatWinsWithTheSample)
{
    Pipe();
    Inventory().PutItem("TWEEZERS");
    Inventory().PutItem("TEST_KIT");
    room->Cheat();
    // The quarter was never picked here, so the cheat has to cover that condition as well.
    EXPECT_TRUE(Visible("PUZZLEWON"));
    EXPECT_TRUE(Inventory().HasItem("TWEEZERS"));
    EXPECT_TRUE(Inventory().HasItem("TEST_KIT"));
    EXPECT_TRUE(Inventory().HasItem("FABRIC_SAMPLE"));
    EXPECT_FALSE(Visible("FABRIC") || Visible("FABRIC_EXTRACTED"));
}

TEST_F(CloseUpToolsTest, BenchDrawersOpenForGoodWithTheirComments)
{
    SawMillBench& bench = Bench(false);
    ASSERT_EQ(bench.GetDrawers().size(), 3u);
    EXPECT_EQ(bench.GetDrawers()[1].itemsClose.size(), 1u); // the unknown name dropped
    for (const char* open : {"DRIVER_OPEN1", "DRIVER_OPEN2", "DRIVER_OPEN3", "BOTTOM"})
        EXPECT_FALSE(Visible(open)) << open;
    // The drawers are opened in the order 1, 3, 2, so each text has to follow its own drawer and
    // not the count of drawers opened.
    const struct {
        const char* drawer;
        const char* open;
        const char16_t* text;
    } cases[] = {{"DRIVER1", "DRIVER_OPEN1", u"Odds and ends."},
                 {"DRIVER3", "DRIVER_OPEN3", u"A false bottom?"},
                 {"DRIVER2", "DRIVER_OPEN2", u"Rags."}};
    for (const auto& c : cases) {
        ClickOn(c.drawer);
        EXPECT_FALSE(Visible(c.drawer)) << c.drawer;
        EXPECT_TRUE(Visible(c.open)) << c.drawer;
        EXPECT_EQ(Message(), c.text) << c.drawer;
        CloseMessage();
        ClickOn(c.open); // an open drawer stays open
        EXPECT_TRUE(Visible(c.open)) << c.drawer;
        CloseMessage();
    }
    // A bare hand on the note and on the false bottom is told what they want.
    for (const auto& [target, text] : {std::pair{"NOTE", u"Tools at the cabin."}, std::pair{"BOTTOM", u"It sits tight."}}) {
        // BOTTOM can be clicked here only because the loop above has opened the third drawer.
        ClickOn(target);
        EXPECT_EQ(Message(), text) << target;
        EXPECT_TRUE(Visible(target)) << target;
        CloseMessage();
    }
    const auto saved = SaveRoom();
    EXPECT_TRUE(LoadRoom(*saved).FindItem("DRIVER_OPEN3")->IsVisible());
}

TEST_F(CloseUpToolsTest, BenchToolsOnTheNoteTheDrawersAndTheBottom)
{
    Bench(false);
    // The first drawer supplies an open drawer to try tools on, and the third uncovers BOTTOM.
    for (const char* drawer : {"DRIVER1", "DRIVER3"}) {
        ClickOn(drawer);
        CloseMessage();
    }
    const struct {
        const char* tool;
        const char* target;
        const char16_t* text;
    } comments[] = {{"PENCIL_MILL", "NOTE", u"Nothing to write."},
                    {"PENCIL_MILL", "DRIVER_OPEN1", u"No use."},
                    {"AWLI", "DRIVER_OPEN1", u"No use."}};
    for (const auto& c : comments) {
        Use(c.tool, c.target);
        EXPECT_EQ(Message(), c.text) << c.tool << " " << c.target;
        PutBack();
        EXPECT_TRUE(Inventory().HasItem(c.tool)); // then the base room's, not used up
    }
    // The pencil is used up while BOTTOM stays, which leaves the awl something to lift. On BOTTOM
    // the texts for the open third drawer are shown, not the one for drawers 1 and 2.
    Use("PENCIL_MILL", "BOTTOM");
    EXPECT_EQ(Message(), u"The pencil snapped.");
    EXPECT_TRUE(Visible("BOTTOM"));
    EXPECT_FALSE(Inventory().HasItem("PENCIL_MILL"));
    CloseMessage();
    Use("AWLI", "BOTTOM");
    EXPECT_EQ(Message(), u"It came up.");
    EXPECT_FALSE(Visible("BOTTOM"));
    EXPECT_FALSE(Inventory().HasItem("AWLI"));
}

TEST_F(CloseUpToolsTest, TheMarkedBenchKeepsItsThirdDrawerAndGivesToolsToTheBase)
{
    SawMillBench& bench = Bench(true);
    EXPECT_TRUE(bench.IsVariant());
    ClickOn("DRIVER3");
    EXPECT_TRUE(Visible("DRIVER3"));
    EXPECT_FALSE(Visible("DRIVER_OPEN3"));
    ClickOn("DRIVER1");
    EXPECT_TRUE(Visible("DRIVER_OPEN1"));
    // The variant is written with the same texts as the plain bench, so an empty message means the
    // room kept silent, not that a text was lacking.
    EXPECT_EQ(Message(), u"");
    ClickOn("NOTE");
    EXPECT_EQ(Message(), u"");
    Use("PENCIL_MILL", "NOTE");
    EXPECT_EQ(Message(), u"");
    PutBack();
    EXPECT_TRUE(Inventory().HasItem("PENCIL_MILL"));
}

} // namespace
