// Words of the sample investigation 1.Demo end with their state: each case
// brings a room to a state, changes it as a player does, and reads the line
// (and the lamp) that shows half a second later. A wrong use's word lasts
// while its item is in hand, and after that as long as it takes to read.
#include "game/SpyGame/Rooms/MiniGames/CPlayer.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include <functional>
#include <vector>

using namespace roomtest;

namespace {

class SampleStaleWords : public DemoRoomDriver {
protected:
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            Step();
    }
    std::string Carried() { return room->GetItemOnCursor() ? room->GetItemOnCursor()->GetName() : ""; }
};

TEST_F(SampleStaleWords, EachStateShowsItsOwnLineAndLamp)
{
    const std::u16string flashlight = u"The flashlight is for somewhere dark.";
    const std::u16string gear = u"Not there. The gear goes on the bench's place marked GEAR.";
    // The flashlight tried on the chain's place, still in hand.
    const auto heldFlashlight = [this] {
        CloseMessage();
        Inventory().PutItem("FLASH_INV");
        DropOn("FLASH_INV", "CHAIN_PH");
    };
    struct Case {
        const char* what;
        const char* room;
        std::function<void()> before; // after the entry
        std::u16string shownBefore;
        std::function<void()> change;
        std::u16string shownAfter; // empty: no line
        const char* lamp = nullptr;
        bool lit = false;
    };
    const Case cases[] = {
        {"the hand saw taken from the bench", "SawMillWorkshop", [] {},
         u"The mill's workshop. A hand saw lies on the bench.",
         [this] {
             ClickOn("HAND_SAW");
             ASSERT_TRUE(RunUntil(CRoomBase::StatePicked, 5.f));
             room->FinishPickItem();
         },
         u"I have the hand saw. It could cut the log pile in the yard, once the mill's power is back to slacken the "
         u"winch's chain on it."},
        {"a wrong use's word, the item put back at once", "StorageRobot", heldFlashlight, flashlight,
         [this] { room->ReleaseItemOnCursor(false); }, flashlight},
        {"a wrong use's word, the item put back and the word read", "StorageRobot", heldFlashlight, flashlight,
         [this] {
             room->ReleaseItemOnCursor(false);
             Frames(250);
         },
         u""},
        {"a loose part's word while the part is held", "StorageRobot",
         [this] {
             CloseMessage();
             Inventory().PutItem("GEAR");
             DropOn("GEAR", "BACKGROUND");
         },
         gear, [this] { Frames(400); }, gear},
        {"the tape in the deck", "Player", [this] { Frames(20); },
         u"An old cassette deck. The tape beside it is labelled 'Mira'. I should put it in and listen.",
         [this] { Item("KASETA_IN").SetVisible(true); }, u"", "PLAY_ON", true},
        {"the tape run out", "Player",
         [this] {
             Frames(20);
             Item("KASETA_IN").SetVisible(true);
             Frames(25);
         },
         u"",
         [this] {
             auto& deck = dynamic_cast<CPlayer&>(*room);
             for (int i = 0; i < 1000 && !deck.IsFinished(); ++i)
                 Step();
             ASSERT_TRUE(deck.IsFinished());
             EXPECT_TRUE(Item("ALL_DONE").IsVisible());
         },
         u"", "PLAY_ON", false},
        {"clean work clothes on the bucket", "SawMillExteriorCE",
         [this] {
             CloseMessage();
             Inventory().PutItem("PANTS_MILL");
         },
         u"", [this] { DropOn("PANTS_MILL", "BUCKET"); },
         u"These work clothes are clean: nothing on them for the lab, not yet. They need to go into the mill first: take all three from the line, the trousers with them, and go in by the mill's door."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Enter(c.room);
        Step();
        c.before();
        Frames(2);
        EXPECT_EQ(Message(), c.shownBefore);
        c.change();
        Frames(25);
        EXPECT_EQ(Message(), c.shownAfter);
        if (c.lamp) {
            EXPECT_EQ(Item(c.lamp).IsVisible(), c.lit) << c.lamp;
        }
        TearDown();
        SetUp();
    }
}

// A line that names a step ends as soon as the step is done, read or not,
// and a first line whose step is done is not said on entry (as after a game
// saved on the first visit is loaded): each case enters a room, brings its
// line, does the step as a player does and reads the line half a second later.
TEST_F(SampleStaleWords, LinesThatNameAStepEndWithIt)
{
    const char* const loomParts[] = {"LOOM_SHUTTLE", "LOOM_DIAGRAM", "LOOM_SPOOL_RED", "LOOM_SPOOL_BLUE"};
    const auto none = [] {};
    struct Case {
        const char* what;
        const char* room;
        std::function<void()> before; // before the entry
        std::function<void()> says;    // after the entry: the line comes
        std::u16string line;
        std::function<void()> step;
        std::u16string after;
    };
    const std::u16string logs = u"The mill's log yard. Logs piled high, waiting for the saw.";
    const Case cases[] = {
        {"the lab's water", "ForensicLab", none,
         [this] {
             for (const char* shown : {"FIBER_EXAM", "PREPARE_FIBER", "SLIDE_WITH_FIBER"})
                 Item(shown).SetVisible(true);
             Item("SLIDE").SetVisible(false);
             CloseMessage();
             ClickOn("SLIP");
             ClickOn("SLIDE_WITH_FIBER");
         },
         u"The fibre needs a drop of water first.",
         [this] {
             ClickAt(100, 450); // the slip back on the table
             ClickOn("PIPETKA_WATER_TABLE");
             ClickOn("SLIDE_WITH_FIBER");
             EXPECT_TRUE(Item("SLIDE_WITH_WETFIBER").IsVisible());
         },
         u""},
        {"the loom's parts put on", "Loom",
         [this, &loomParts] {
             for (const char* part : loomParts)
                 Inventory().PutItem(part);
         },
         none,
         u"An embroidery loom, missing its shuttle, its pattern and its yarn. I carry them with me: each goes on the "
         u"loom from the strip.",
         [this, &loomParts] {
             for (const char* part : loomParts)
                 DropOn(part, "FABRIC");
             EXPECT_TRUE(Item("SHUTTLE").IsVisible());
             EXPECT_TRUE(Item("SPOOL_BLUE").IsVisible());
         },
         u""},
        {"the store's newspaper taken up", "GeneralStore", none, none,
         u"The general store. A newspaper lies on the counter. The SHELF at the left looks bare; going over it will "
         u"make sure.",
         [this] { ClickOn("NEWSPAPER"); }, u""},
        {"the logs cut", "SawMillLogs",
         [this] {
             Flag("FuseBox:ALL_DONE")->SetVisible(true);
             Inventory().PutItem("HAND_SAW");
         },
         none, logs, [this] { DropOn("HAND_SAW", "#M_LOG_BLOCK"); },
         u"The hand saw cuts the top log through. Nothing was hidden in the pile. The log yard is done."},
        {"the loom equipped before its first visit", "Loom",
         [this] {
             for (const char* part : {"SHUTTLE", "DIAGRAM", "SPOOL_RED", "SPOOL_BLUE"})
                 Flag(std::string("Loom:") + part)->SetVisible(true);
         },
         none, u"The loom.", none, u"The loom."},
        {"the shelf gone over before the store's first visit", "GeneralStore",
         [this] { Flag("GeneralStoreHO:LOCATIONFINISHED")->SetVisible(true); }, none, u"The general store.", none,
         u"The general store."},
        {"the logs cut before the yard's first visit", "SawMillLogs",
         [this] { Flag("SawMillLogs:LOGS_CUT")->SetVisible(true); }, none, u"", none, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        Enter(c.room);
        Step();
        c.says();
        Frames(2);
        EXPECT_EQ(Message(), c.line);
        c.step();
        Frames(25); // its fade out, well before a long line is read
        EXPECT_EQ(Message(), c.after);
        TearDown();
        SetUp();
    }
}

// A line that names a step says what is still to do: a thing already carried
// or a step already taken is not asked for again. Each case sets the state
// before the entry, enters and acts as a player does, and reads the line.
TEST_F(SampleStaleWords, LinesNameOnlyWhatIsStillToDo)
{
    const std::pair<int, int> vessel[] = {{190, 420}, {390, 420}, {570, 420}};
    const auto pourFive = [this, vessel] {
        for (const auto& [from, into] :
             std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 0}, {1, 2}, {2, 0}, {1, 2}, {0, 1}, {1, 2}}) {
            ClickAt(vessel[from].first, vessel[from].second);
            ClickAt(vessel[into].first, vessel[into].second);
        }
    };
    const auto loomParts = [this] {
        for (const char* part : {"LOOM_SHUTTLE", "LOOM_DIAGRAM", "LOOM_SPOOL_RED", "LOOM_SPOOL_BLUE"})
            Inventory().PutItem(part);
    };
    const auto shopReady = [this](bool patched) {
        return [this, patched] {
            Flag("PaintMix:PUZZLEWON")->SetVisible(true);
            Flag("HolePatched:FINISHED")->SetVisible(patched);
        };
    };
    struct Case {
        const char* what;
        const char* room;
        std::function<void()> before; // before the entry
        std::function<void()> act;    // after the entry, its line closed
        std::u16string shown;
    };
    const Case cases[] = {
        {"the loom's parts left in the Hall", "Loom", [] {}, [] {},
         u"An embroidery loom, missing its shuttle, its pattern and its yarn: SHUTTLE, PATTERN, RED and BLUE yarn. "
         u"Those not in my strip yet lie in the Hall, just under the LOOM plate."},
        {"the loom's parts carried in", "Loom", loomParts, [] {},
         u"An embroidery loom, missing its shuttle, its pattern and its yarn. I carry them with me: each goes on the "
         u"loom from the strip."},
        {"the machine moved, the patch still on", "MechanicsShop", shopReady(false),
         [this] {
             Item("DOG_GONE").SetVisible(true);
             ClickOn("PAINT_MIXING_MACHINE");
         },
         u"The machine rolls aside. Left now: the PATCH on the car's side, up close behind the hall's PATCH door."},
        {"the machine moved, the patch already off", "MechanicsShop", shopReady(true),
         [this] {
             Item("DOG_GONE").SetVisible(true);
             ClickOn("PAINT_MIXING_MACHINE");
         },
         u"The machine rolls aside. The patch is off already: the shop is done."},
        {"five poured", "LabelIdentification", [] {}, pourFive, u"Five units exactly. Now the tablet."},
        {"the tablet in the five", "LabelIdentification", [] {},
         [this, pourFive] {
             pourFive();
             Frames(25); // the word faded in, as a player reads it
             ClickAt(750, 220); // the tablet into vessel 2
             ClickAt(390, 420);
         },
         u"The tablet darkens the five. Now onto the tray with it: carry that vessel there and pour."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        Enter(c.room);
        Step();
        if (std::string(c.room) != "Loom") {
            CloseMessage();
            c.act();
        }
        Frames(25);
        EXPECT_EQ(Message(), c.shown);
        TearDown();
        SetUp();
    }
}

// A place's words match what it holds and what the player has done: each case
// sets the state before the entry, enters, acts as a player does and reads the
// line; what the line must not say any more is checked too.
TEST_F(SampleStaleWords, PlacesSayWhatTheyHoldAndWhatIsLeft)
{
    const auto none = [] {};
    const auto flags = [this](std::vector<const char*> keys) {
        return [this, keys] {
            for (const char* key : keys)
                Flag(key)->SetVisible(true);
        };
    };
    const auto click = [this](const char* name) {
        return [this, name] {
            CloseMessage();
            ClickOn(name);
        };
    };
    const auto drop = [this](const char* held, const char* on) {
        return [this, held, on] {
            CloseMessage();
            DropOn(held, on);
        };
    };
    const auto loomReady = [this] {
        CloseMessage();
        for (const char* part : {"LOOM_SHUTTLE", "LOOM_DIAGRAM", "LOOM_SPOOL_RED", "LOOM_SPOOL_BLUE"}) {
            Inventory().PutItem(part);
            DropOn(part, "FABRIC");
        }
        Item("START_PZL").SetVisible(true);
        CloseMessage();
    };
    const std::u16string shuttleFirst =
        u"The shuttle comes first: I take it from the loom, touch a spool to load its yarn, then stitch the fabric.";
    struct Case {
        const char* what;
        const char* room;
        std::function<void()> before; // before the entry
        std::function<void()> act;    // after the entry
        std::u16string shown;
        std::u16string stale; // a piece the line no longer holds
    };
    const Case cases[] = {
        {"square 8's first visit", "TownSquareInv8", none, none,
         u"The square at dusk. The lab's courier left a parcel for me here: luminol and a test kit, in my bag now. "
         u"Nothing else waits in the square.",
         u"what I asked for"},
        {"the luminol used on square 8", "TownSquareInv8", none, drop("LUMINOL", "BACKGROUND"),
         u"No use for luminol there. It shows washed-off blood: the saw mill's saw, inside its casing, is where to "
         u"spray it.",
         u"I should look closer"},
        {"square 5's box clicked", "TownSquareInv5", none, click("#M_BOX"),
         u"The tool box on the market table. It is empty: the hammer, tweezers, test kit and flashlight are in my bag.",
         u""},
        {"the hammer on square 5's box", "TownSquareInv5", none, drop("HAMMER", "#M_BOX"),
         u"Nothing to do with the box: it is empty, and its tools stay in my bag for the places that need them.",
         u"cliff top"},
        {"Tobin with the mill done, the records not", "TownSquareInv4", flags({"SawMillExteriorCE:MILL_DONE"}),
         click("#M_LEGS_TOBIN_SAW"),
         u"Tobin nods and goes on sawing. I have nothing to put to him yet: Ardelle's records come first.",
         u"saw mill"},
        {"Tobin with the records found, the mill not", "TownSquareInv4", flags({"ArdelleLaptop:PUZZLE_COMPLITE"}),
         click("#M_LEGS_TOBIN_SAW"),
         u"Tobin nods and goes on sawing. I have nothing to put to him yet: the saw mill comes first, the traces on "
         u"its saw and the work clothes on its yard's line.",
         u"records"},
        {"Tobin with neither", "TownSquareInv4", none, click("#M_LEGS_TOBIN_SAW"),
         u"Tobin nods and goes on sawing. I have nothing to put to him yet: the saw mill (the traces on its saw, the "
         u"work clothes on its yard's line) and Ardelle's records come first.",
         u""},
        {"a spool clicked on the ready loom, nothing in hand", "Loom", none,
         [this, loomReady] {
             loomReady();
             ClickOn("SPOOL_RED");
         },
         shuttleFirst, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        Enter(c.room);
        Step();
        c.act();
        Frames(25);
        const std::u16string line = Message();
        EXPECT_EQ(line, c.shown);
        if (!c.stale.empty()) {
            EXPECT_EQ(line.find(c.stale), std::u16string::npos);
        }
        TearDown();
        SetUp();
    }
}

// Each clue a player needs is on screen without the hint: the entry line or
// the thing's own line names what it is for; the sack and the cabin's
// calendar agree on the month.
TEST_F(SampleStaleWords, CluesStandInTheLinesNotOnlyInTheHint)
{
    const auto none = [] {};
    const auto click = [this](const char* name) {
        return [this, name] {
            CloseMessage();
            ClickOn(name);
        };
    };
    struct Case {
        const char* what;
        const char* room;
        std::function<void()> act; // after the entry
        std::u16string names;
    };
    const Case cases[] = {
        {"Noemie's spilled coffee", "RestStopCarInteriorNoemie", click("SLOSHED_COFFE"), u"test kit"},
        {"Velora's fogged glass", "RestStopCarInteriorVelora", click("#M_GLASS"), u"lipstick"},
        {"Velora's locked glove compartment", "RestStopCarInteriorVelora", click("GLOVE_COMPARTMENT"), u"KEYS"},
        {"the square's first line", "TownSquare", none, u"four dents"},
        {"the cliff top's seagull", "RestStopCliffTop", click("#M_SEAGULL"), u"Nuts"},
        {"the cliff top's board", "RestStopCliffTop", click("BOARD"), u"pry"},
        {"the cliff top's steps", "RestStopCliffTop", click("#M_STEPS"), u"Steps down"},
        {"the sack's month", "BagSanta", none, u"March"},
        {"the calendar's month", "TolvarCabinInterior", click("Calendar"), u"March"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Enter(c.room);
        Step();
        c.act();
        Frames(25);
        EXPECT_NE(Message().find(c.names), std::u16string::npos) << testing::PrintToString(Message());
        TearDown();
        SetUp();
    }
}

} // namespace
