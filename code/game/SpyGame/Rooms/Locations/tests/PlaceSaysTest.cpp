// The sample's places answer every step with a word: the lab's fibre exam
// refuses a step out of order and says what comes first, the hole patch and
// the tail pipe say what was taken, the fourth-chapter square says that Tobin
// has no talk before the evidence is in, that it is done and the way out; the mechanic's shop, its patch and its paint machine
// say what comes first and what next; the town square's emptied places and
// the CAFE sign dropped astray say what they hold and where it goes, the
// lighting panel's screws where a screwdriver is, the barrel each apple, the
// desk's box the key that opens it; the candy machine's screws, the goat's
// stray rib and the second chest's cracked shuttle what they are; the cemetery's
// oaks and a press beside the store's photo answer too.
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/dialogs/CDialogMessage.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include <functional>
#include <string>
#include <vector>

using namespace roomtest;

namespace {

class PlaceSays : public DemoRoomDriver {
protected:
    // The room entered, its word closed, the flags set (another room's by its
    // key "Room:ITEM"), the room's own thing (if any) on the cursor.
    void Prepare(const std::string& name, const std::vector<std::string>& shown,
                 const std::vector<std::string>& hidden, const char* held)
    {
        Enter(name);
        CloseMessage();
        const auto set = [this](const std::string& item, bool visible) {
            CSpyItem* found = item.find(':') == std::string::npos ? &Item(item) : Flag(item);
            ASSERT_NE(found, nullptr) << item;
            found->SetVisible(visible);
        };
        for (const std::string& item : hidden)
            set(item, false);
        for (const std::string& item : shown)
            set(item, true);
        if (held) {
            Item(held).SetVisible(false);
            room->SetItemOnCursor(&Item(held), nullptr, nullptr, false);
        }
    }
};

const std::vector<std::string> FibreExam = {"FIBER_EXAM", "PREPARE_FIBER"};
// The slide's states, all at one place: one shown at a time.
const std::vector<std::string> Slides = {"SLIDE", "SLIDE_WITH_FIBER", "SLIDE_WITH_WETFIBER", "SLIP_AND_SLIDE_FIBER"};

TEST_F(PlaceSays, EveryStepOrRefusalHasAWord)
{
    struct Case {
        const char* name;
        const char* room;
        std::vector<std::string> shown, hidden;
        const char* held;
        const char* target;
        const char16_t* says;
        bool keepsHeld;
    };
    auto fibre = [](const char* slide) {
        std::vector<std::string> all = FibreExam;
        all.push_back(slide);
        return all;
    };
    const Case cases[] = {
        {"a fibre on the wet fibre's slide", "ForensicLab", fibre("SLIDE_WITH_WETFIBER"), Slides, "FIBER",
         "SLIDE_WITH_WETFIBER", u"The fibre is already on the slide.", true},
        {"a fibre on the dry fibre's slide", "ForensicLab", fibre("SLIDE_WITH_FIBER"), Slides, "FIBER",
         "SLIDE_WITH_FIBER", u"The fibre is already on the slide.", true},
        {"water on the bare slide", "ForensicLab", fibre("SLIDE"), Slides, "PIPETKA_WATER", "SLIDE",
         u"The slide is still bare: the fibre from the bag goes on it first.", true},
        {"the slip on the bare slide", "ForensicLab", fibre("SLIDE"), Slides, "SLIP", "SLIDE",
         u"The slide is still bare: the fibre from the bag goes on it first.", true},
        {"water twice", "ForensicLab", fibre("SLIDE_WITH_WETFIBER"), Slides, "PIPETKA_WATER", "SLIDE_WITH_WETFIBER",
         u"The fibre has its drop of water. The cover slip goes over it next.", true},
        {"the slip on the dry fibre", "ForensicLab", fibre("SLIDE_WITH_FIBER"), Slides, "SLIP", "SLIDE_WITH_FIBER",
         u"The fibre needs a drop of water first.", true},
        {"water on the blood dish", "ForensicLab", fibre("SLIDE"), Slides, "PIPETKA_WATER", "PETRI_DISH_BLOOD",
         u"That does not go there.", true},
        {"the hole's fibres taken", "HolePatched", {"FIBERS"}, {"PATCH"}, nullptr, "FIBERS",
         u"Fibres caught in the hole. Bagged as evidence and sent straight to the lab: nothing to carry.", false},
        {"the chest's note, its key beside the chest", "DonationBin", {"ChestKey"}, {}, nullptr, "PAPER",
         u"A note pinned to the lid: alms for the parish poor. The key to it lies beside the chest.", false},
        {"the chest's note, its key taken", "DonationBin", {}, {"ChestKey"}, nullptr, "PAPER",
         u"A note pinned to the lid: alms for the parish poor. Its key is in my bag now: it goes to the lock.",
         false},
        {"the pipe's quarter left", "TailPipe", {}, {}, nullptr, "QUARTER1",
         u"Only a quarter, nothing to do with the case. I drop it into the car's ashtray.", false},
        {"Tobin before the evidence is in", "TownSquareInv4", {}, {}, nullptr, "#M_LEGS_TOBIN_SAW",
         u"Tobin nods and goes on sawing. I have nothing to put to him yet: the saw mill (the traces on its saw, the "
         u"work clothes on its yard's line) and Ardelle's records come first.",
         false},
        {"the square before the evidence is in", "TownSquareInv4", {}, {}, nullptr, "BACKGROUND",
         u"Old Tobin, the caretaker, is at the tree with his saw, cutting up what the storm split. I have nothing to "
         u"put to him yet.",
         false},
        {"the square with the evidence in", "TownSquareInv4", {"EVIDENCE_IN"}, {}, nullptr, "BACKGROUND",
         u"Old Tobin, the caretaker, is at the tree with his saw, and the evidence is in. A word with him ends my "
         u"time in this square: I click him once I am done here.",
         false},
        {"the square after its last talk", "TownSquareInv4", {"FINAL_DLG"}, {}, nullptr, "BACKGROUND",
         u"Tobin has told me all he will. The square is done; the HALL sign at the top right leads back.", false},
        {"the pliers the dog guards", "MechanicsShop", {}, {}, nullptr, "PLIERS",
         u"The dog growls as I reach for the pliers. It has to be distracted first: the STICK at the bottom left, "
         u"held over the dog.",
         false},
        {"the machine switched off, the dog still there", "MechanicsShop", {"PaintMix:PUZZLEWON"}, {}, nullptr,
         "PAINT_MIXING_MACHINE",
         u"The paint machine is off, but the dog will not let me near it. The dog first: the STICK, held over it.",
         false},
        {"the machine pushed aside", "MechanicsShop", {"PaintMix:PUZZLEWON", "DOG_GONE", "LOCATION_UNLOCKED"},
         {"DOG", "PLIERS", "HolePatched:FINISHED"}, nullptr, "PAINT_MIXING_MACHINE",
         u"The machine rolls aside. Left now: the PATCH on the car's side, up close behind the hall's PATCH door.",
         false},
        {"the machine once aside", "MechanicsShop", {"PAINT_MIXING_MACHINE_MOVED", "DOG_GONE", "LOCATION_UNLOCKED"},
         {"DOG", "PLIERS", "PAINT_MIXING_MACHINE"}, nullptr, "PAINT_MIXING_MACHINE_MOVED",
         u"The paint machine, pushed out of the way.", false},
        {"the patch still screwed on", "HolePatched", {"PATCH"}, {"SCREWS_REMOVED"}, nullptr, "PATCH",
         u"The patch is screwed on. Both screws come out first, with the screwdriver.", false},
        {"the hole once its fibres are taken", "HolePatched", {"FINISHED"}, {"PATCH", "FIBERS"}, nullptr, "Hole",
         u"The hole behind the patch, empty: its fibres went to the lab.", false},
        {"a screw without the screwdriver", "HolePatched", {"PATCH"}, {}, nullptr, "SCREW2",
         u"A screw. The screwdriver turns it out: put it on the screw and circle anticlockwise.",
         false},
        {"the paint machine's red button before its targets", "PaintMix", {}, {}, nullptr, "BTN_RED_ON",
         u"Not yet: the red button switches the machine off once every target colour is mixed. LEFT shows how "
         u"many are still to go.",
         false},
        {"the square's first can emptied", "TownSquare", {}, {"BANNER_IN_TRASHCAN"}, nullptr, "#M_TRASHCAN",
         u"An empty trash can.", false},
        {"the second can emptied", "TownSquare", {"BARREL_SIGN"}, {"BARREL_SIGN_IN_TRASHCAN"}, nullptr,
         "#M_TRASHCAN2", u"An empty trash can.", false},
        {"the bench without its vest", "TownSquare", {}, {"VEST_ON_BENCH"}, nullptr, "#M_BENCH",
         u"An empty bench. The vest is gone from it.", false},
        {"the box without its bouquet", "TownSquare", {}, {"BOUQUET2"}, nullptr, "#M_BOX",
         u"An empty box. Its bouquet is gone.", false},
        {"the kite's stick left up", "TownSquare", {"STICK"}, {"KITE"}, nullptr, "STICK",
         u"The kite's stick, caught up there. Nothing hangs on it.", false},
        {"the CAFE sign's place before the table", "TownSquare", {}, {}, nullptr, "#M_COFFEE_SIGN_ON_TABLE_HOLDER",
         u"The CAFE sign stands on the table, and the table is not set up yet: the TABLE goes on the four dents "
         u"first.",
         false},
        {"the CAFE sign hung on the stick", "TownSquare", {"STICK"}, {"KITE"}, "COFFEE_SIGN_ON_TABLE", "STICK",
         u"The CAFE sign stands on the table, and the table is not set up yet: the TABLE goes on the four dents "
         u"first.",
         false},
        {"the CAFE sign beside the set table", "TownSquare", {"TABLE_OVER_INDENTS"}, {"TABLE"}, "COFFEE_SIGN_ON_TABLE",
         "STICK", u"The CAFE sign stands on the table: drop it on the TABLE on the dents.", false},
        {"the panel's screws without a screwdriver", "LightingPanel", {}, {}, nullptr, "SCREW1",
         u"The lid is screwed shut, and I have no screwdriver. The Hall has one: the SCR plate just above PANEL 2. "
         u"Another hangs on the tool rack in the CABIN (the Hall's CABIN door).",
         false},
        {"the candy machine's screw without a screwdriver", "CandyMashine", {}, {}, nullptr, "SCREW1",
         u"A screw holding the front. I need the screwdriver: take it from the inventory, hold it on the screw and "
         u"circle anticlockwise.",
         false},
        {"the stray rib beside the goat", "Bones", {}, {}, nullptr, "BONE01",
         u"A stray rib, not one of the numbered bones: the skeleton needs only the pieces 1, 2 and 3.", false},
        {"the cracked shuttle in the second chest", "Chest2", {"SHUTTLE"}, {}, nullptr, "SHUTTLE",
         u"The cracked shuttle: useless to the loom, so it stays here. The sound one lies in the Hall, by the LOOM "
         u"plate.",
         false},
        {"an apple bobbed for", "Barrel", {}, {}, nullptr, "APPLE1", u"It bobs away under the water. Another apple!",
         false},
        {"the desk's box, locked", "Desk", {}, {}, nullptr, "Box", u"Locked. It wants the brass key from the attic.",
         false},
        {"an oak over the graves", "HillcrestCemetery", {}, {}, nullptr, "Oak2",
         u"Old oaks over the graves. Nothing in their branches: the graves are what matter here.", false},
        {"a press beside the store's photo", "GeneralStore", {}, {}, "PHOTO_INSET", "COAT",
         u"I put the photo back on the wall.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prepare(c.room, c.shown, c.hidden, c.held);
        CSpyItem* held = room->GetItemOnCursor();
        ClickOn(c.target);
        EXPECT_EQ(Message(), c.says);
        if (c.keepsHeld) {
            EXPECT_EQ(room->GetItemOnCursor(), held);
        }
        if (room->GetItemOnCursor())
            room->ReleaseItemOnCursor(false);
        CloseMessage();
        for (const std::string& item : c.shown)
            if (item.find(':') != std::string::npos)
                Flag(item)->SetVisible(false);
    }
}

// A thing dropped beside its place in the storage facility stays held, is put
// nowhere else, and the word says where it goes.
TEST_F(PlaceSays, AStorageThingDroppedElsewhereSaysWhereItGoes)
{
    struct Case {
        const char* carried;
        const char* target;
        const char16_t* says;
    };
    const Case cases[] = {
        {"NECKLACE", "#M_2761", u"Not there: the necklace goes on the tiara's stand, at the left of the crate."},
        {"NECKLACE", "MOUTH_HALF", u"Not there: the necklace goes on the tiara's stand, at the left of the crate."},
        {"WOOD_HAND", "#M_TIARA", u"Not there: the wooden hand goes in the hand-shaped hollow on the metal box."},
        {"MASLENKA", "#M_2761", u"Not there: the oil is for the mask's stiff jaw, at the right."},
    };
    Prepare("StorageFacility", {}, {}, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.carried) + " on " + c.target);
        Inventory().PutItem(c.carried);
        DropOn(c.carried, c.target);
        EXPECT_EQ(Message(), c.says);
        ASSERT_NE(room->GetItemOnCursor(), nullptr);
        EXPECT_EQ(room->GetItemOnCursor()->GetName(), c.carried);
        for (const char* shown : {"CN_TIARA", "CN_METALBOX", "CN_MOUTH"})
            EXPECT_FALSE(Item(shown).IsVisible()) << shown;
        room->ReleaseItemOnCursor(false);
        Inventory().DelItem(c.carried);
        CloseMessage();
    }
}

// A slide shows what is on it: the wet fibre's picture differs from the dry
// one's, and the fibre goes on in either order of tries, then on to the slip.
TEST_F(PlaceSays, TheFibreExamFinishesAfterARefusedStep)
{
    std::vector<std::string> bare = FibreExam;
    bare.push_back("SLIDE");
    Prepare("ForensicLab", bare, Slides, "PIPETKA_WATER");
    ClickOn("SLIDE"); // refused: no fibre yet
    EXPECT_TRUE(Item("SLIDE").IsVisible());
    ClickAt(100, 450); // the table top takes the pipette back
    EXPECT_EQ(room->GetItemOnCursor(), nullptr);
    EXPECT_TRUE(Item("PIPETKA_WATER_TABLE").IsVisible());
    CloseMessage();
    ClickOn("FIBER_IN_BAG");
    ClickOn("SLIDE");
    EXPECT_TRUE(Item("SLIDE_WITH_FIBER").IsVisible());
    ClickOn("PIPETKA_WATER_TABLE");
    ClickOn("SLIDE_WITH_FIBER");
    EXPECT_TRUE(Item("SLIDE_WITH_WETFIBER").IsVisible());
    ClickOn("PETRI_DISH_WATER");
    ClickOn("FIBER_IN_BAG");
    ClickOn("SLIDE_WITH_WETFIBER"); // refused with its word, the fibre kept in hand
    EXPECT_TRUE(Item("SLIDE_WITH_WETFIBER").IsVisible());
    ClickAt(100, 450); // back into the bag
    EXPECT_EQ(room->GetItemOnCursor(), nullptr);
    CloseMessage();
    ClickOn("SLIP");
    ClickOn("SLIDE_WITH_WETFIBER");
    EXPECT_TRUE(Item("SLIP_AND_SLIDE_FIBER").IsVisible());
}

// The shed's entry word names its rubbing tools only while one is there: its
// own taken on an earlier visit, it says the shed is empty; a first visit
// never says they were taken.
TEST_F(PlaceSays, TheShedsEntryWordNamesOnlyToolsStillThere)
{
    const std::u16string listed =
        u"The caretaker's shed: rice paper, tape and a charcoal pencil. Enough to take a rubbing of a grave.";
    const std::u16string empty = u"The caretaker's shed, empty now: I have taken its rubbing tools already.";
    struct Case {
        const char* what;
        std::vector<std::string> taken;
        int entries;
        std::u16string says;
    };
    const Case cases[] = {
        {"the first visit, all there", {}, 1, listed},
        {"the first visit, its set gone", {"RICE_PAPER", "MASKING_TAPE", "CHARCOAL_PENCIL"}, 1,
         u"The caretaker's shed."},
        {"the first visit, one tool left", {"RICE_PAPER", "MASKING_TAPE"}, 1, listed},
        {"a later visit, all taken", {"RICE_PAPER", "MASKING_TAPE", "CHARCOAL_PENCIL"}, 2, empty},
        {"a later visit, one left", {"RICE_PAPER"}, 2, u"The caretaker's shed."},
    };
    for (const Case& c : cases) {
        for (const std::string& tool : c.taken) {
            CSpyItem* item = Flag("HillcrestCemeteryHO:" + tool);
            ASSERT_NE(item, nullptr) << tool;
            item->SetVisible(false);
        }
        for (int i = 0; i < c.entries; ++i) {
            Enter("Hall");
            Enter("HillcrestCemeteryHO");
        }
        EXPECT_EQ(Message(), c.says) << c.what;
        TearDown();
        SetUp();
    }
}

// A place says it is done as it ends and when entered again, and a first
// visit names every task of the place.
TEST_F(PlaceSays, APlaceSaysItIsDoneAndAFirstVisitNamesItsTasks)
{
    const struct {
        const char* what;
        const char* room;
        int entries; // the visits counted before this one
        std::function<void()> act;
        const char16_t* says; // the end of the line
    } cases[] = {
        {"the candy machine opened", "CandyMashine", 1, [this] { room->Cheat(); }, u"the candy machine is done."},
        {"the candy machine entered open", "CandyMashine", 1,
         [this] {
             Item("CN_OPEN").SetVisible(true);
             Enter("CandyMashine");
         },
         u"It is done."},
        {"the cabin's first visit", "TolvarCabinInterior", 0, [] {},
         u"the LABEL on the wall is to do too: the tweezers for its pins, then the test kit lifts it off."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i <= c.entries; ++i)
            mira->EnterToRoom(c.room);
        Enter(c.room);
        c.act();
        EXPECT_TRUE(Message().ends_with(c.says)) << testing::PrintToString(Message());
        TearDown();
        SetUp();
    }
}

} // namespace
