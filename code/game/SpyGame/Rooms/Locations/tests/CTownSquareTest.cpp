// The town square on a written room: carried objects put in place or falling
// back, inventory items used on the scene, the restore tasks on the game
// panel, the vases' data, the wire and the paper's glint, and the save.
#include "game/SpyGame/Rooms/Locations/CTownSquare.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "umbr/gfx/aParticleSystem.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/kernel/testing/aSerializeTestUtil.h"
#include "umbr/sound/aSound.h"
#include "umbr/util/aRandom.h"

#include <algorithm>
#include <cstring>

using namespace roomtest;

namespace {

// Plays the square with clicks at fixed spots and checks which items show, what the cursor
// carries, which restore tasks are ticked and what a save holds. SquareLayout turns the Spots
// table into a written room, Open enters it, and PlayDrops runs the tables of drops, resetting
// panel and room before each row. Two small flag rooms stand beside the square; it looks at their
// flags on entry, so a test sets a flag and then enters again. Later tests follow the vases, the
// wire and the glint over time, and compare the saved bytes.
struct Spot {
    const char* name;
    int x, y, w, h;
    bool shown;
};

// Items in draw order (later ones lie on top).
const Spot Spots[] = {
    {"#M_TABLE_NOT_FALLOFF", 300, 230, 400, 250, false},
    {"#M_BANNER_SKIPAREA", 700, 215, 100, 100, false},
    {"#M_TABLE_PLACE", 390, 290, 180, 90, true},
    {"TABLE", 250, 395, 120, 60, true},
    {"TABLE_OVER_INDENTS", 400, 300, 160, 70, false},
    {"#S_TABLE_OVER_INDENTS", 420, 280, 40, 20, false},
    {"#M_BANNER_ON_TABLE_HOLDER", 410, 250, 80, 40, true},
    {"#M_COFFEE_SIGN_ON_TABLE_HOLDER", 500, 250, 50, 40, true},
    {"BANNER_ON_TABLE", 410, 250, 80, 40, false},
    {"COFFEE_SIGN_ON_TABLE", 500, 250, 50, 40, false},
    {"#M_TRASHCAN", 850, 460, 60, 90, true},
    {"BANNER_IN_TRASHCAN", 855, 470, 50, 30, true},
    {"#M_TRASHCAN2", 940, 460, 70, 90, true},
    {"BARREL_SIGN_IN_TRASHCAN", 945, 470, 50, 30, true},
    {"BARREL", 720, 360, 80, 100, true},
    {"BARREL_SIGN", 720, 330, 80, 30, false},
    {"WATER_IN_BARREL", 725, 362, 70, 12, false},
    {"APPLES_IN_BARREL", 730, 374, 60, 14, false},
    {"#M_BARREL_WITH_APPLES", 720, 360, 80, 100, false},
    {"COFFEE_SIGN", 200, 330, 60, 50, true},
    {"STATUE", 100, 60, 90, 200, true},
    {"VEST_ON_STATUE", 120, 110, 50, 40, false},
    {"#M_BENCH", 200, 470, 120, 50, true},
    {"VEST_ON_BENCH", 220, 480, 60, 30, true},
    {"VEST", 0, 0, 50, 40, false},
    {"BLACK_BAG", 330, 520, 50, 60, true},
    {"BLACK_BAG_OPENED", 0, 0, 50, 60, false},
    {"#M_AREA1", 650, 120, 60, 40, false},
    {"#M_AREA2", 720, 120, 60, 40, false},
    {"#M_AREA3", 790, 120, 60, 40, false},
    {"#M_AREA4", 880, 120, 60, 40, false},
    {"LEAVES1", 650, 120, 60, 40, false},
    {"LEAVES2", 720, 120, 60, 40, false},
    {"LEAVES3", 790, 120, 60, 40, false},
    {"LEAVES4", 880, 120, 60, 40, false},
    {"VASE1", 250, 200, 40, 60, true},
    {"VASE2", 330, 200, 40, 60, true},
    {"BOUQUET1", 590, 110, 40, 50, true},
    {"BOUQUET1_ON_CURSOR", 0, 0, 40, 50, false},
    {"BOUQUET1_IN_VASE", 0, 0, 40, 50, false},
    {"#M_BOX", 930, 370, 60, 80, true},
    {"BOUQUET2", 940, 380, 40, 50, true},
    {"BOUQUET2_ON_CURSOR", 0, 0, 40, 50, false},
    {"BOUQUET2_IN_VASE", 0, 0, 40, 50, false},
    {"#M_WATER_SPIGOT", 820, 380, 30, 30, true},
    {"GARDEN_HOSE", 810, 420, 30, 30, false},
    {"#M_GARDEN_HOSE", 810, 420, 30, 30, false},
    {"GHOSTED_HOSE", 0, 0, 30, 30, false},
    {"CRATE", 850, 300, 70, 60, true},
    {"CRATE_OPENED", 850, 300, 70, 60, false},
    {"APPLES_IN_CRATE", 860, 310, 50, 20, false},
    {"KITE", 560, 40, 50, 50, true},
    {"STICK", 560, 70, 40, 20, false},
    {"WIRE", 640, 60, 200, 10, true},
    {"PAPER_ON_WIRE", 700, 70, 30, 30, true},
    {"PAPER_ON_GROUND", 678, 450, 30, 30, false},
    {"LightingPanelBox", 20, 220, 70, 70, true},
};

const char* const TaskIds[] = {"TownSquare:T0", "TownSquare:T1", "TownSquare:T2", "TownSquare:T3", "TownSquare:T4",
                               "TownSquare:T5", "TownSquare:T6", "TownSquare:T7", "TownSquare:T8"};

// What a test may vary in the written room; the defaults give the complete square.
struct Data {
    std::vector<std::string> without;
    bool restorePanel = true;
    // An entry reads: carried item = item shown in the vase, then its x and y. BOUQUET1_ON_CURSOR
    // dropped on VASE1 thus shows BOUQUET1_IN_VASE at (255, 190).
    std::string vases = "[VASE1]\nBOUQUET1_ON_CURSOR = BOUQUET1_IN_VASE, 255, 190\n"
                        "BOUQUET2_ON_CURSOR = BOUQUET2_IN_VASE 255 190\n"
                        "[VASE2]\nBOUQUET1_ON_CURSOR = BOUQUET1_IN_VASE, 335, 190\n"
                        "BOUQUET2_ON_CURSOR = BOUQUET2_IN_VASE, 335, 190\n";
};

WrittenRoom SquareLayout(const Data& data = {})
{
    WrittenRoom layout;
    layout.name = "TownSquare";
    layout.folder = "Rooms";
    layout.data["room.ini"] = "[Room]\nClass = TownSquare\nRoomSize = 1024 630\n" + data.vases;
    std::string items, layouts;
    int n = 0;
    for (const Spot& spot : Spots) {
        // Skipped before the number is used, so a left-out item has neither a section nor a
        // layout.
        if (std::find(data.without.begin(), data.without.end(), spot.name) != data.without.end())
            continue;
        // The running number ties an item's section to its layout line. The first spot of the full
        // table gives "[#M_TABLE_NOT_FALLOFF]" with "Object = o0" and "Visible = 0", and the
        // layout "@o0 {X=300, Y=230, Width=400, Height=250}".
        const std::string object = "o" + std::to_string(n++);
        items += std::string("[") + spot.name + "]\nObject = " + object + "\nVisible = " + (spot.shown ? "1" : "0") +
                 "\n";
        layouts += "@" + object + " {X=" + std::to_string(spot.x) + ", Y=" + std::to_string(spot.y) +
                   ", Width=" + std::to_string(spot.w) + ", Height=" + std::to_string(spot.h) + "}\n";
    }
    layout.investigation["items_ext.ini"] = items;
    if (data.restorePanel)
        layout.investigation["room_ext.ini"] = "[RestorePanel]\ntask = TownSquare:T0 TownSquare:T1,TownSquare:T2, TownSquare:T3 TownSquare:T4 "
                                                    "TownSquare:T5 TownSquare:T6 TownSquare:T7 TownSquare:T8\n";
    layout.text["layouts.list"] = layouts;
    // The keys stand here without the room's name, while the tasks name them with it: T0 is the
    // text of "TownSquare:T0". Task71 is the line that takes the place of T6 while one bouquet is
    // missing.
    layout.text["room.txt"] = "T0 = \"Table\"\nT1 = \"Banner\"\nT2 = \"Barrel sign\"\nT3 = \"Coffee\"\n"
                              "T4 = \"Vest\"\nT5 = \"Leaves\"\nT6 = \"Bouquets\"\nT7 = \"Lights\"\nT8 = \"Apples\"\n"
                              "Task71 = \"One more bouquet\"\nStrewLeaves = \"Strew\"\nEnoughLeaves = \"Enough\"\n"
                              "PaperTakenInInv = \"A paper\"\nBarrel = \"Empty barrel\"\nWaterSpigot = \"A spigot\"\n"
                              "SpigotHasHose = \"One hose is enough\"\n";
    // Whatever a test puts into the inventory is declared here and given a layout below, so a new
    // "inv:" row with another item needs an entry in both lists.
    layout.inventoryItems = "[HOSE]\nObject = hose\nIsQuestItem = Inventory\n"
                            "[HOSE_COIL]\nObject = coil\nIsQuestItem = Inventory\n"
                            "[HAMMER_INV2]\nObject = hammer\nIsQuestItem = Inventory\n"
                            "[HAMMER]\nObject = hammer2\nIsQuestItem = Inventory\n"
                            "[APPLES]\nObject = apples\nIsQuestItem = Inventory\n"
                            "[LIGHTING_PANEL_MANUAL]\nObject = manual\nIsQuestItem = Inventory\n";
    layout.inventoryLayouts = "@hose {X=0, Y=0, Width=40, Height=40}\n@coil {X=0, Y=0, Width=40, Height=40}\n@hammer {X=0, Y=0, Width=40, Height=40}\n"
                              "@hammer2 {X=0, Y=0, Width=40, Height=40}\n"
                              "@apples {X=0, Y=0, Width=40, Height=40}\n@manual {X=0, Y=0, Width=40, Height=40}\n";
    return layout;
}

// Declared ahead because PlayDrops takes a list of these, while the full type follows only after
// the fixture.
struct DropCase;

class TownSquare : public WrittenRoomDriver {
protected:
    void SetUp() override
    {
        WrittenRoomDriver::SetUp();
        if (!Staged())
            GTEST_SKIP() << "needs the staged game (stage_game)";
    }
    CTownSquare& Square() { return dynamic_cast<CTownSquare&>(*room); }
    // The square entered, beside the rooms "Barrel" and "LightingPanel"
    // holding the flags it reads (hidden), unless told to leave them out.
    CTownSquare& Open(const Data& data = {}, bool flagRooms = true)
    {
        OpenWritten(SquareLayout(data));
        // The flag rooms are written before the entry, since the square looks at their flags while
        // it is being entered.
        if (flagRooms) {
            WriteFlagRoom("Barrel", "APPLE_TAKEN");
            WriteFlagRoom("LightingPanel", "PUZZLEWON");
        }
        return dynamic_cast<CTownSquare&>(Enter("TownSquare"));
    }
    // The key is the room and the item joined by a colon, as in "Barrel:APPLE_TAKEN". A failed
    // ASSERT leaves only this helper, so the calling test still goes on.
    void SetFlag(const std::string& key, bool on)
    {
        CSpyItem* flag = Flag(key);
        ASSERT_NE(flag, nullptr) << key;
        flag->SetVisible(on);
    }

    const std::vector<CDialogSpyGamePanel::TaskSlot>& Slots() { return dialogs->panel.GetRestoreSlots(); }
    // Gives the indices of the ticked slots in rising order, and slot i holds task i. Comparing
    // the whole list therefore also catches a task ticked by mistake.
    std::vector<int> Done()
    {
        std::vector<int> done;
        for (size_t i = 0; i < Slots().size(); ++i)
            if (Slots()[i].done)
                done.push_back(int(i));
        return done;
    }
    // A slot that does not exist or has no text reads as an empty string, so a test may ask for
    // any index, even on a panel without a list.
    std::u16string SlotText(size_t i) { return i < Slots().size() && Slots()[i].text ? Slots()[i].text->GetText() : u""; }
    // Each case on the square reset and entered again.
    void PlayDrops(const std::vector<DropCase>& cases);
    std::string Carried() { return room->GetItemOnCursor() ? room->GetItemOnCursor()->GetName() : ""; }
    bool Shown(const std::string& name) { return Item(name).IsVisible(); }
};

} // namespace

namespace {

// Where the tests drop things (see Spots).
constexpr std::pair<int, int> Nowhere{620, 520};       // y >= 215, no item, outside every area
constexpr std::pair<int, int> NearTable{320, 250};     // inside "#M_TABLE_NOT_FALLOFF" only
constexpr std::pair<int, int> TablePlace{450, 360};    // "#M_TABLE_PLACE"
// This point also lies inside "#M_TABLE_NOT_FALLOFF", so nearness alone decides here: 18 pixels
// from the place still counts, while NearTable, 70 pixels to its left, does not.
constexpr std::pair<int, int> BesidePlace{372, 300};   // 18 left of "#M_TABLE_PLACE", near enough
constexpr std::pair<int, int> BannerHolder{450, 270};  // "#M_BANNER_ON_TABLE_HOLDER"
constexpr std::pair<int, int> CoffeeHolder{525, 270};  // "#M_COFFEE_SIGN_ON_TABLE_HOLDER"
constexpr std::pair<int, int> High{400, 150};          // y < 215, no item
// Like Nowhere it lies below the 215 line, so it is the area alone that keeps the banner from
// falling back.
constexpr std::pair<int, int> SkipArea{750, 250};      // inside "#M_BANNER_SKIPAREA" only
// At y = 530 the point is clear of the banner lying in the can from 470 to 500, so the can itself
// is hit. Trashcan2 keeps clear of its sign in the same way.
constexpr std::pair<int, int> Trashcan{880, 530};      // "#M_TRASHCAN"
constexpr std::pair<int, int> Trashcan2{1000, 530};    // "#M_TRASHCAN2"
// Low on the barrel, below the sign, the water and the apples, which take up the heights from 330
// to 388 and may be shown by the time of the click.
constexpr std::pair<int, int> Barrel{760, 440};        // "BARREL"
// Above the vest's place on the statue, which begins at y = 110.
constexpr std::pair<int, int> Statue{145, 80};         // "STATUE"
// To the right of the vest, which ends at x = 280.
constexpr std::pair<int, int> Bench{300, 505};         // "#M_BENCH"
constexpr std::pair<int, int> Area1{680, 140};          // "#M_AREA1"
constexpr std::pair<int, int> Vase1{270, 230};         // "VASE1"
constexpr std::pair<int, int> Vase2{350, 230};         // "VASE2"
// To the left of the second bouquet, which begins at x = 940, so the box is hit whether the
// bouquet stands in it or not.
constexpr std::pair<int, int> Box{935, 440};           // "#M_BOX"
constexpr std::pair<int, int> Spigot{835, 395};        // "#M_WATER_SPIGOT"
constexpr std::pair<int, int> Crate{885, 330};         // "CRATE"

// One row of a drop table: pick something up, click at a point, then compare the square with the
// lists. PlayDrops makes every row start from a reset square, so rows do not depend on each other.
struct DropCase {
    const char* what;
    const char* pick; // a scene item clicked, or "inv:NAME" held from the inventory
    std::pair<int, int> at;
    // Set after the reset and the entry, for example TABLE_OVER_INDENTS where a row needs the
    // table already in place.
    std::vector<std::string> before; // items shown first
    std::vector<std::string> shown, hidden;
    int task; // the task ticked, -1 none
    // Name of the item carried after the drop, empty when the cursor is free.
    const char* cursor;
    // Whether the drop was passed on to the base room, which PlayDrops recognises by a new click
    // mark.
    bool base;
    bool kept = false; // an inventory thing not used up: back in the inventory
};

// The number opening each text groups the rows by what is carried, from 1 for the table to 12 for
// the apples. Rows of one group differ mostly in the drop point or in what is shown first: the
// banner dropped on its holder is placed when TABLE_OVER_INDENTS is shown and falls back to the
// trash can when it is not.
const std::vector<DropCase>& DropCases()
{
    // Row 1.3 traced: the click on TABLE hides it and puts TABLE_OVER_INDENTS on the cursor. The
    // drop at (320, 250) is inside the area but too far from the place, so nothing is placed,
    // nothing falls back, the table stays carried and the base gets the click.
    static const std::vector<DropCase> cases = {
        {"1.1 table on its place", "TABLE", TablePlace, {}, {"TABLE_OVER_INDENTS"}, {"TABLE"}, 0, "", false},
        {"1.1 table beside its place", "TABLE", BesidePlace, {}, {"TABLE_OVER_INDENTS"}, {"TABLE"}, 0, "", false},
        {"1.2 table outside the area", "TABLE", Nowhere, {}, {"TABLE"}, {"TABLE_OVER_INDENTS"}, -1, "", false},
        {"1.3 table inside the area", "TABLE", NearTable, {}, {}, {"TABLE", "TABLE_OVER_INDENTS"}, -1,
         "TABLE_OVER_INDENTS", true},
        {"2.1 banner on the table", "BANNER_IN_TRASHCAN", BannerHolder, {"TABLE_OVER_INDENTS"}, {"BANNER_ON_TABLE"},
         {"BANNER_IN_TRASHCAN", "#M_BANNER_ON_TABLE_HOLDER"}, 1, "", false},
        {"2.1 banner, no table: falls back", "BANNER_IN_TRASHCAN", BannerHolder, {}, {"BANNER_IN_TRASHCAN"},
         {"BANNER_ON_TABLE"}, -1, "", false},
        {"2.2 banner in the trash can", "BANNER_IN_TRASHCAN", Trashcan, {}, {"BANNER_IN_TRASHCAN"}, {}, -1, "", false},
        {"2.3 banner low outside the skip area", "BANNER_IN_TRASHCAN", Nowhere, {}, {"BANNER_IN_TRASHCAN"}, {}, -1, "",
         false},
        {"2.4 banner high", "BANNER_IN_TRASHCAN", High, {}, {}, {"BANNER_IN_TRASHCAN"}, -1, "BANNER_ON_TABLE", true},
        {"2.4 banner in the skip area", "BANNER_IN_TRASHCAN", SkipArea, {}, {}, {"BANNER_IN_TRASHCAN"}, -1,
         "BANNER_ON_TABLE", true},
        {"3.1 barrel sign on the barrel", "#M_TRASHCAN2", Barrel, {}, {"BARREL_SIGN"}, {"BARREL_SIGN_IN_TRASHCAN"}, 2,
         "", false},
        {"3.2 barrel sign back in its can", "#M_TRASHCAN2", Trashcan2, {}, {"BARREL_SIGN_IN_TRASHCAN"},
         {"BARREL_SIGN"}, -1, "", false},
        {"3.3 barrel sign elsewhere", "#M_TRASHCAN2", Nowhere, {}, {}, {"BARREL_SIGN", "BARREL_SIGN_IN_TRASHCAN"}, -1,
         "BARREL_SIGN", true},
        {"4.1 coffee sign on the table", "COFFEE_SIGN", CoffeeHolder, {"TABLE_OVER_INDENTS"}, {"COFFEE_SIGN_ON_TABLE"},
         {"COFFEE_SIGN", "#M_COFFEE_SIGN_ON_TABLE_HOLDER"}, 3, "", false},
        {"4.2 coffee sign, no table", "COFFEE_SIGN", CoffeeHolder, {}, {"COFFEE_SIGN"}, {"COFFEE_SIGN_ON_TABLE"}, -1,
         "", false},
        {"4.2 coffee sign anywhere", "COFFEE_SIGN", High, {}, {"COFFEE_SIGN"}, {"COFFEE_SIGN_ON_TABLE"}, -1, "", false},
        {"5.1 vest on the statue", "VEST_ON_BENCH", Statue, {}, {"VEST_ON_STATUE"}, {"VEST_ON_BENCH", "VEST"}, 4, "",
         false},
        {"5.2 vest on the bench", "VEST_ON_BENCH", Bench, {}, {"VEST_ON_BENCH"}, {"VEST"}, -1, "", false},
        {"5.3 vest elsewhere", "VEST_ON_BENCH", Nowhere, {}, {}, {"VEST_ON_BENCH"}, -1, "VEST", true},
        {"6.2 bag with no area", "BLACK_BAG", Nowhere, {}, {"BLACK_BAG"}, {"LEAVES1"}, -1, "", false},
        {"6.3 bag over an area", "BLACK_BAG", Area1, {}, {"LEAVES1"}, {"BLACK_BAG", "LEAVES2"}, -1, "BLACK_BAG_OPENED",
         false},
        {"7.1 bouquet 1 back", "BOUQUET1", Trashcan2, {}, {"BOUQUET1"}, {}, -1, "", false},
        {"7.2 bouquet 1 in a vase", "BOUQUET1", Vase1, {}, {"BOUQUET1_IN_VASE"}, {"BOUQUET1"}, -1, "", false},
        {"7.3 bouquet 1 elsewhere", "BOUQUET1", Nowhere, {}, {}, {"BOUQUET1"}, -1, "BOUQUET1_ON_CURSOR", true},
        {"8.1 bouquet 2 back", "BOUQUET2", Box, {}, {"BOUQUET2"}, {}, -1, "", false},
        {"8.2 bouquet 2 in a vase", "BOUQUET2", Vase2, {}, {"BOUQUET2_IN_VASE"}, {"BOUQUET2"}, -1, "", false},
        {"9 hose on the spigot", "inv:HOSE", Spigot, {}, {"GARDEN_HOSE", "#M_GARDEN_HOSE"}, {}, -1, "", false},
        {"9 hose elsewhere", "inv:HOSE", Barrel, {}, {}, {"GARDEN_HOSE"}, -1, "HOSE", true},
        {"9 the square's coil on the spigot", "inv:HOSE_COIL", Spigot, {}, {"GARDEN_HOSE", "#M_GARDEN_HOSE"}, {}, -1,
         "", false},
        {"9 a second hose on the fitted spigot", "inv:HOSE", Spigot, {"GARDEN_HOSE"}, {"GARDEN_HOSE"}, {}, -1, "",
         false, true},
        {"10.1 hose end on the barrel", "GARDEN_HOSE", Barrel, {"GARDEN_HOSE"}, {"WATER_IN_BARREL"}, {"GHOSTED_HOSE"},
         -1, "", false},
        {"10.2 hose end anywhere else", "GARDEN_HOSE", Nowhere, {"GARDEN_HOSE"}, {}, {"GHOSTED_HOSE", "WATER_IN_BARREL"},
         -1, "", false},
        {"11 hammer on the crate", "inv:HAMMER_INV2", Crate, {}, {"CRATE_OPENED", "APPLES_IN_CRATE"}, {}, -1, "", false,
         true},
        {"11 another hammer on the crate", "inv:HAMMER", Crate, {}, {"CRATE_OPENED", "APPLES_IN_CRATE"}, {}, -1, "",
         false, true},
        {"11 hammer on an opened crate", "inv:HAMMER_INV2", Crate, {"CRATE_OPENED"}, {}, {"APPLES_IN_CRATE"}, -1,
         "HAMMER_INV2", true},
        {"12 apples into the water", "inv:APPLES", Barrel, {"WATER_IN_BARREL"},
         {"APPLES_IN_BARREL", "#M_BARREL_WITH_APPLES"}, {}, -1, "", false},
        {"12 apples, no water", "inv:APPLES", Barrel, {}, {}, {"APPLES_IN_BARREL"}, -1, "APPLES", true},
    };
    return cases;
}

// On a square without the fallback areas and the vest's place on the statue.
const std::vector<std::string> MissingData = {"#M_TABLE_NOT_FALLOFF", "#M_BANNER_SKIPAREA", "VEST_ON_STATUE"};
// The counterparts of rows above with the opposite result. A table dropped at Nowhere falls back
// on the full square, but with no area to be outside of it stays on the cursor. The vest still
// ticks task 4 on the statue, yet remains carried because there is no item to show in its place.
const std::vector<DropCase>& MissingDataCases()
{
    static const std::vector<DropCase> cases = {
        {"1 no fallback area", "TABLE", Nowhere, {}, {}, {"TABLE"}, -1, "TABLE_OVER_INDENTS", true},
        {"2 no skip area", "BANNER_IN_TRASHCAN", Nowhere, {}, {}, {"BANNER_IN_TRASHCAN"}, -1, "BANNER_ON_TABLE", true},
        {"5.1 no vest on the statue", "VEST_ON_BENCH", Statue, {}, {}, {"VEST_ON_BENCH"}, 4, "VEST", true},
    };
    return cases;
}

void TownSquare::PlayDrops(const std::vector<DropCase>& cases)
{
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts as a new game. The panel is emptied before the entry because the entry
        // is what hands it the task list, and a tick kept from the row before would turn up in
        // Done().
        room->Leave();
        dialogs->panel.ResetRestorePanel();
        room->Reset();
        Enter("TownSquare");
        // Shown only after the reset and the entry, as the reset puts the items back to their
        // starting visibility.
        for (const std::string& name : c.before)
            Item(name).SetVisible(true);
        const std::string pick = c.pick;
        if (pick.starts_with("inv:")) {
            // An inventory row has to own the item before it can hold it; the first four
            // characters, "inv:", are cut off, so "inv:HOSE" becomes HOSE.
            Inventory().PutItem(pick.substr(4));
            ASSERT_NE(Hold(pick.substr(4)), nullptr);
        } else {
            // The row names what is clicked, which need not be what ends up carried: a click on
            // "#M_TRASHCAN2" picks up the barrel sign.
            ClickOn(pick);
            ASSERT_NE(room->GetItemOnCursor(), nullptr);
        }
        // Counted after the pick-up and just before the drop, so a mark left by the first click is
        // not taken for the drop's.
        const size_t marks = room->GetClickMarks().size();
        ClickAt(c.at.first, c.at.second);
        for (const std::string& name : c.shown)
            EXPECT_TRUE(Shown(name)) << name;
        for (const std::string& name : c.hidden)
            EXPECT_FALSE(Shown(name)) << name;
        EXPECT_EQ(Done(), c.task < 0 ? std::vector<int>{} : std::vector<int>{c.task});
        EXPECT_EQ(Carried(), c.cursor);
        EXPECT_EQ(room->GetClickMarks().size() > marks, c.base);
        // Asked only when the square dealt with the drop itself; a drop passed to the base leaves
        // the thing on the cursor, which is checked above.
        if (pick.starts_with("inv:") && !c.base) {
            EXPECT_EQ(Inventory().HasItem(pick.substr(4)), c.kept) << "used up or kept";
        }
        // Rows such as 1.3 end with something still carried, and the next row has to begin with a
        // free cursor.
        room->SetItemOnCursor(nullptr, nullptr, nullptr, false);
    }
}

TEST_F(TownSquare, EachCarriedObjectIsPutInPlaceFallsBackOrGoesToTheBase)
{
    Open();
    PlayDrops(DropCases());
}

TEST_F(TownSquare, MissingDataEndsInTheBaseHandling)
{
    // Only the list of left-out items is given; the restore section and the vases keep their
    // defaults.
    Open(Data{MissingData});
    PlayDrops(MissingDataCases());
}

TEST_F(TownSquare, PlacedObjectsStandAtTheirOwnPlacesWithTheirCursors)
{
    Open();
    ClickOn("TABLE");
    ClickAt(TablePlace.first, TablePlace.second);
    // The place comes from the table of spots, (400, 300), and not from the drop point (450, 360).
    EXPECT_EQ(Item("TABLE_OVER_INDENTS").GetPosition(), aVec2(400.f, 300.f));
    EXPECT_EQ(Item("#S_TABLE_OVER_INDENTS").GetPosition(), aVec2(420.f, 280.f));

    ClickAt(Trashcan2.first, Trashcan2.second);
    ClickAt(Barrel.first, Barrel.second);
    EXPECT_EQ(Item("BARREL_SIGN").GetPosition(), aVec2(720.f, 330.f));
    EXPECT_EQ(Item("#M_TRASHCAN2").GetCursorName(), "default");
    EXPECT_EQ(Item("#M_WATER_SPIGOT").GetCursorName(), "custom_hand");
    // The click that set the sign on the barrel must not speak as well; the barrel tells its
    // message only at the next click.
    EXPECT_EQ(Message(), u"");
    ClickAt(Barrel.first, Barrel.second);
    EXPECT_EQ(Message(), u"Empty barrel");
    CloseMessage();
    ClickAt(Spigot.first, Spigot.second);
    EXPECT_EQ(Message(), u"A spigot");
    CloseMessage();

    Inventory().PutItem("HOSE");
    DropOn("HOSE", "#M_WATER_SPIGOT");
    EXPECT_EQ(Item("#M_WATER_SPIGOT").GetCursorName(), "default");
    // The fitted hose stays where it is, and a click on it takes up its loose end as a separate
    // item, GHOSTED_HOSE. Dropped on the barrel, that end brings the water.
    ClickOn("GARDEN_HOSE");
    EXPECT_EQ(Carried(), "GHOSTED_HOSE");
    ClickAt(Barrel.first, Barrel.second);
    EXPECT_EQ(Item("BARREL").GetCursorName(), "default");
    ClickOn("GARDEN_HOSE");
    EXPECT_EQ(Carried(), "") << "no hose end once the barrel holds water";

    Inventory().PutItem("HAMMER_INV2");
    DropOn("HAMMER_INV2", "CRATE");
    EXPECT_TRUE(Item("CRATE").IsDisabled());
    EXPECT_EQ(Item("CRATE").GetCursorName(), "default");

    // Taking the kite uncovers the stick, which is hidden in a fresh square.
    ClickOn("KITE");
    EXPECT_FALSE(Shown("KITE"));
    EXPECT_TRUE(Shown("STICK"));
}

TEST_F(TownSquare, APressOnlyActsInTheFrameTheButtonWentDown)
{
    Open();
    MoveTo(310, 425); // the table
    Button(true);
    Step();
    EXPECT_EQ(Carried(), "TABLE_OVER_INDENTS");
    // A press at this point would place the table and tick task 0, so holding the button or
    // letting it go must not be taken for one.
    MoveTo(TablePlace.first, TablePlace.second);
    Step(); // held
    Button(false);
    Step(); // released
    EXPECT_EQ(Carried(), "TABLE_OVER_INDENTS");
    EXPECT_FALSE(Shown("TABLE_OVER_INDENTS"));
    EXPECT_TRUE(Done().empty());
}

TEST_F(TownSquare, LeavesAreStrewnAreaByAreaUntilTheBagGoesBack)
{
    CTownSquare& square = Open();
    ClickOn("BLACK_BAG");
    ClickOn("#M_AREA1");
    EXPECT_EQ(Message(), u"Strew");
    CloseMessage();
    ClickOn("#M_AREA1"); // already strewn: the bag stays, no message again
    EXPECT_EQ(Message(), u"");
    // The written room brings no sound files, so a missing sound passes; where there is one, it
    // has to be playing after a strew.
    EXPECT_TRUE(square.GetRoomSound(CTownSquare::GarbageStrew) == nullptr ||
                square.GetRoomSound(CTownSquare::GarbageStrew)->IsPlaying());
    // With areas 2 and 3 three of the four are strewn, which is not enough: the bag stays carried
    // and task 5 open until the last one.
    for (const char* area : {"#M_AREA2", "#M_AREA3"})
        ClickOn(area);
    EXPECT_EQ(Carried(), "BLACK_BAG_OPENED");
    EXPECT_TRUE(Done().empty());
    ClickOn("#M_AREA4");
    EXPECT_EQ(Carried(), "");
    EXPECT_TRUE(Shown("BLACK_BAG"));
    EXPECT_EQ(Done(), std::vector<int>{5});
    EXPECT_EQ(Message(), u"Enough");
    CloseMessage();

    // A second game (a reset) starts afresh: its first strew tells again.
    square.Leave();
    // The reset has to clear the memory of the first message too, not just the leaves, or the new
    // game would strew in silence.
    square.Reset();
    Enter("TownSquare");
    EXPECT_FALSE(square.IsStrewLeavesShown());
    ClickOn("BLACK_BAG");
    ClickOn("#M_AREA2");
    EXPECT_EQ(Message(), u"Strew");
    EXPECT_TRUE(Shown("LEAVES2"));
    CloseMessage();
    ClickOn("#M_AREA3");
    EXPECT_EQ(Message(), u"");
}

TEST_F(TownSquare, RestoreTasksReachThePanelAndTheFlagsTickTheirsOnEntry)
{
    CTownSquare& square = Open();
    ASSERT_GE(Slots().size(), 9u) << "the sample panel has nine restore slots";
    EXPECT_EQ(square.GetRestoreTaskIds(), std::vector<std::string>(std::begin(TaskIds), std::end(TaskIds)));
    EXPECT_EQ(SlotText(0), u"Table");
    EXPECT_EQ(SlotText(8), u"Apples");
    EXPECT_NE(dialogs->panel.GetRestoreSlide().state, CDialogSpyGamePanel::Closed);
    square.Leave();
    // 200 frames of 0.02 s give the panel 4 s to slide shut. Only the dialogs are updated, since
    // the square has been left.
    for (int i = 0; i < 200; ++i)
        dialogs->Update(FrameTime, nullptr, true);
    EXPECT_EQ(dialogs->panel.GetRestoreSlide().state, CDialogSpyGamePanel::Closed);

    // Everything is set while the square is left, because the flags are looked at on the way in:
    // PUZZLEWON ticks task 7 and APPLE_TAKEN ticks task 8.
    Item("APPLES_IN_BARREL").SetVisible(true);
    SetFlag("LightingPanel:PUZZLEWON", true);
    SetFlag("Barrel:APPLE_TAKEN", true);
    Enter("TownSquare");
    EXPECT_EQ(Done(), (std::vector<int>{7, 8}));
    EXPECT_TRUE(square.IsAppleTaskDone());
    EXPECT_FALSE(Shown("#M_BARREL_WITH_APPLES"));
    EXPECT_FALSE(Shown("APPLES_IN_BARREL")) << "the emptied barrel shows no apples";

    // Task 8 once per game: a fresh list gets task 7 again, not task 8.
    square.Leave();
    dialogs->panel.ResetRestorePanel();
    Enter("TownSquare");
    EXPECT_EQ(Done(), (std::vector<int>{7}));
}

TEST_F(TownSquare, WithoutARestoreSectionTheListIsEmptyAndTicksDoNothing)
{
    Data data;
    data.restorePanel = false;
    CTownSquare& square = Open(data);
    EXPECT_TRUE(square.GetRestoreTaskIds().empty());
    EXPECT_EQ(SlotText(0), u"");
    // Placing the table would tick task 0. With an empty list there is nothing to tick, and the
    // placing itself still has to go through.
    ClickOn("TABLE");
    ClickAt(TablePlace.first, TablePlace.second);
    EXPECT_TRUE(Shown("TABLE_OVER_INDENTS"));
}

TEST_F(TownSquare, OneBouquetRenamesTaskSixUntilTheSecondTicksItsOwnLineAndALoadKeepsTheName)
{
    CTownSquare& square = Open();
    ClickOn("BOUQUET1");
    ClickAt(Vase1.first, Vase1.second);
    // The vase's data decide the position: neither the item's own (0, 0) nor the drop point (270,
    // 230) may show through.
    EXPECT_EQ(Item("BOUQUET1_IN_VASE").GetPosition(), aVec2(255.f, 190.f));
    EXPECT_EQ(square.GetRestoreTaskTextId(), "TownSquare:Task71");
    EXPECT_EQ(SlotText(6), u"One more bouquet");
    EXPECT_TRUE(Done().empty());

    // A filled vase takes nothing more.
    ClickOn("BOUQUET2");
    // A vase that refuses a bouquet leaves it on the cursor and lets the base room have the click,
    // which shows as one more mark.
    const size_t marks = room->GetClickMarks().size();
    ClickAt(Vase1.first, Vase1.second);
    EXPECT_EQ(Carried(), "BOUQUET2_ON_CURSOR");
    EXPECT_GT(room->GetClickMarks().size(), marks);

    // Saved with the bouquet on the cursor: it is back at rest first.
    ASSERT_NO_FATAL_FAILURE(room->PrepareSave(*std::make_shared<aSerialize::aSerializeUnit>()));
    EXPECT_EQ(Carried(), "");
    EXPECT_TRUE(Shown("BOUQUET2"));
    std::shared_ptr<aSerialize::aSerializeUnit> unit = SaveRooms();
    ResetGame();
    // The reset gives task 6 its own text back, so the other text seen after the load can only
    // come from the save.
    EXPECT_EQ(SlotText(6), u"Bouquets");
    LoadRooms(*unit);
    EXPECT_EQ(SlotText(6), u"One more bouquet");
    EXPECT_TRUE(square.GetVases()[0]->filled);
    EXPECT_FALSE(square.GetVases()[1]->filled);

    Enter("TownSquare");
    ClickOn("BOUQUET2");
    ClickAt(Vase2.first, Vase2.second);
    EXPECT_TRUE(Shown("BOUQUET2_IN_VASE"));
    // One bouquet ticks nothing; task 6 is done only when both stand in vases, here one saved as
    // filled and one filled after the load.
    EXPECT_EQ(Done(), std::vector<int>{6});
    EXPECT_EQ(SlotText(6), u"Bouquets") << "the struck line is the task's own, not the word for one missing";
    EXPECT_EQ(square.GetRestoreTaskTextId(), "TownSquare:T6");
}

TEST_F(TownSquare, VaseSectionsKeepOnlyWellFormedEntriesOfKnownItems)
{
    Data data;
    // Of these five entries one survives. The first lacks its y, the second names no item of the
    // room, the third is complete, the fourth repeats the key of the third, and the last has a
    // number too many. So BOUQUET2_ON_CURSOR keeps 3.5 and 4, and BOUQUET1_ON_CURSOR is not
    // accepted at all.
    data.vases = "[VASE1]\nBOUQUET1_ON_CURSOR = BOUQUET1_IN_VASE, 1\nNO_SUCH_ITEM = BOUQUET1_IN_VASE, 1, 2\n"
                 "BOUQUET2_ON_CURSOR = BOUQUET2_IN_VASE, 3.5, 4\nBOUQUET2_ON_CURSOR = BOUQUET1_IN_VASE, 5, 6\n"
                 "BOUQUET1_ON_CURSOR = BOUQUET1_IN_VASE, 7, 8, 9\n";
    CTownSquare& square = Open(data);
    EXPECT_FALSE(log.HasFragment("aOptionsFile")) << log.Text();
    ASSERT_EQ(square.GetVases().size(), 2u);
    const auto& first = square.GetVases()[0]->accepted;
    ASSERT_EQ(first.size(), 1u);
    // The entries are keyed by the room's item itself and not by its name, so addresses are
    // compared.
    EXPECT_EQ(first.begin()->first, &Item("BOUQUET2_ON_CURSOR"));
    EXPECT_EQ(first.begin()->second->item, &Item("BOUQUET2_IN_VASE"));
    EXPECT_EQ(first.begin()->second->x, 3.5f);
    EXPECT_EQ(first.begin()->second->y, 4.f);
    EXPECT_TRUE(square.GetVases()[1]->accepted.empty()) << "no section";

    // A bouquet only goes where its vase lists it.
    ClickOn("BOUQUET1");
    // VASE1 accepts only the second bouquet and VASE2 has no entries, so the first one stays on
    // the cursor after both clicks.
    ClickAt(Vase1.first, Vase1.second);
    EXPECT_EQ(Carried(), "BOUQUET1_ON_CURSOR");
    ClickAt(Vase2.first, Vase2.second);
    EXPECT_EQ(Carried(), "BOUQUET1_ON_CURSOR");
}

TEST_F(TownSquare, TheWireTremblesForThreeSecondsThenThePaperFallsUnderTheGlint)
{
    CTownSquare& square = Open();
    ASSERT_NE(square.GetGlint(), nullptr);
    // This flag is what sets the wire trembling. It is set after the first entry, so the square
    // has to be left and entered again for it to count.
    SetFlag("Barrel:APPLE_TAKEN", true);
    square.Leave();
    Enter("TownSquare");
    aSound* ring = square.GetRoomSound(CTownSquare::Ring);
    // The written room has no sounds; the sample's ring is played by its own test.
    EXPECT_TRUE(!ring || ring->IsPlaying());

    a_srand(7);
    const aVec2 wireAt(640.f, 60.f), paperAt(700.f, 70.f);
    // Two updates of 0.004 s add up to 0.008 s, just short of the 0.01 s step, so the wire may not
    // have moved yet.
    square.Update(0.004f, false);
    square.Update(0.004f, false);
    EXPECT_EQ(Item("WIRE").GetPosition(), wireAt) << "no step before 0.01 s";
    square.Update(0.004f, true);
    EXPECT_FLOAT_EQ(square.GetShakeElapsed(), 0.008f) << "paused";
    bool moved = false;
    // Begins at 2 for the two updates above; the paused one adds no time and is not counted. The
    // limit of 2000, or 8 s, only keeps a paper that never falls from holding up the test.
    int updates = 2;
    while (!Shown("PAPER_ON_GROUND") && updates < 2000) {
        square.Update(0.004f, false);
        ++updates;
        const aVec2 wire = Item("WIRE").GetPosition() - wireAt;
        // Wire and paper have to share the same offset in every update, or the paper would come
        // loose from the wire. Each axis is either in place or one pixel off.
        EXPECT_EQ(Item("PAPER_ON_WIRE").GetPosition() - paperAt, wire);
        EXPECT_TRUE((wire.x == 0.f || wire.x == 1.f) && (wire.y == 0.f || wire.y == 1.f));
        moved = moved || wire.x != 0.f || wire.y != 0.f;
        // 300 updates are 1.2 s, so the break falls well inside the three seconds.
        if (updates == 300) {
            // Leaving stops the ring; the trembling waits for the next entry.
            square.Leave();
            EXPECT_TRUE(!ring || !ring->IsPlaying());
            const float elapsed = square.GetShakeElapsed();
            // An update while the square is left must not add time, so it stays out of the count
            // and the sum below still comes to 3 s.
            square.Update(0.004f, false);
            EXPECT_EQ(square.GetShakeElapsed(), elapsed);
            Enter("TownSquare");
            EXPECT_TRUE(!ring || ring->IsPlaying());
        }
    }
    EXPECT_TRUE(moved);
    // About 750 counted updates of 0.004 s make the 3 s, with the time before and after the break
    // taken together.
    EXPECT_NEAR(float(updates) * 0.004f, 3.f, 0.01f);
    EXPECT_FALSE(Shown("PAPER_ON_WIRE"));
    EXPECT_TRUE(!ring || !ring->IsPlaying());
    EXPECT_TRUE(square.IsGlintOn());
    // The middle of the paper on the ground: 678 + 30 / 2 = 693 and 450 + 30 / 2 = 465.
    EXPECT_EQ(square.GetGlint()->GetPosition(), aVec2(693.f, 465.f));

    ClickOn("PAPER_ON_GROUND");
    EXPECT_FALSE(square.IsGlintOn());
}

TEST_F(TownSquare, TheGlintMarksThePanelWhileItsManualIsHeldAndItIsUnsolved)
{
    CTownSquare& square = Open();
    EXPECT_FALSE(square.IsGlintOn());
    Inventory().PutItem("LIGHTING_PANEL_MANUAL");
    // Getting the manual does not light the glint by itself; the square notices it on the next
    // entry.
    square.Leave();
    Enter("TownSquare");
    EXPECT_TRUE(square.IsGlintOn());
    EXPECT_EQ(square.GetGlint()->GetPosition(), aVec2(55.f, 255.f)) << "the middle of the panel's box";
    square.Leave();
    EXPECT_FALSE(square.IsGlintOn());
    SetFlag("LightingPanel:PUZZLEWON", true);
    // The manual is still in the inventory, so it is the solved puzzle alone that keeps the glint
    // off this time.
    Enter("TownSquare");
    EXPECT_FALSE(square.IsGlintOn());
}

TEST_F(TownSquare, MissingFlagRoomsReadAsHidden)
{
    CTownSquare& square = Open({}, false);
    // Ten frames with no time counted show that the trembling never began: a flag whose room is
    // missing counts as not set.
    for (int i = 0; i < 10; ++i)
        Step();
    EXPECT_EQ(square.GetShakeElapsed(), 0.f);
    EXPECT_TRUE(Done().empty());
    EXPECT_TRUE(Shown("PAPER_ON_WIRE"));
}

TEST_F(TownSquare, PrepareSavePutsEachCarriedObjectBackAtRest)
{
    // Pairs of the item clicked and the item that has to show once the carried thing is back. They
    // differ for the barrel sign, which is picked up by clicking its can.
    const std::pair<const char*, const char*> rests[] = {
        {"TABLE", "TABLE"},           {"BANNER_IN_TRASHCAN", "BANNER_IN_TRASHCAN"},
        {"#M_TRASHCAN2", "BARREL_SIGN_IN_TRASHCAN"}, {"COFFEE_SIGN", "COFFEE_SIGN"},
        {"VEST_ON_BENCH", "VEST_ON_BENCH"}, {"BLACK_BAG", "BLACK_BAG"},
        {"BOUQUET1", "BOUQUET1"},     {"BOUQUET2", "BOUQUET2"}};
    Open();
    for (const auto& [pick, rest] : rests) {
        SCOPED_TRACE(pick);
        ClickOn(pick);
        CSpyItem* carried = room->GetItemOnCursor();
        ASSERT_NE(carried, nullptr);
        // The unit is only there for the call; what matters is the change to the cursor and the
        // items before anything is saved.
        room->PrepareSave(*std::make_shared<aSerialize::aSerializeUnit>());
        EXPECT_EQ(Carried(), "");
        // The item that was on the cursor has to be hidden again, or the thing would show twice:
        // as carried and at its resting place.
        EXPECT_FALSE(carried->IsVisible());
        EXPECT_TRUE(Shown(rest));
    }
    ClickOn("BLACK_BAG");
    ClickOn("#M_AREA1");
    room->PrepareSave(*std::make_shared<aSerialize::aSerializeUnit>());
    EXPECT_TRUE(Shown("BLACK_BAG"));
    EXPECT_TRUE(Shown("LEAVES1")) << "strewn leaves stay";

    // Anything else stays on the cursor for the caller.
    Inventory().PutItem("HOSE");
    // The hose belongs to the inventory and has no resting place in the square, so PrepareSave
    // leaves it where it is.
    Hold("HOSE");
    room->PrepareSave(*std::make_shared<aSerialize::aSerializeUnit>());
    EXPECT_EQ(Carried(), "HOSE");
}

TEST_F(TownSquare, TheSaveBlockHoldsTheRoomsFieldsAfterTheBaseAndTheVasesWithoutACount)
{
    using testkit::serialize::Bytes;
    Open();
    ClickOn("BOUQUET1");
    ClickAt(Vase2.first, Vase2.second);
    ClickOn("BLACK_BAG");
    ClickOn("#M_AREA1");
    // The cursor is emptied directly instead of through PrepareSave, so the opened bag is no
    // longer carried when the room is saved.
    room->SetItemOnCursor(nullptr, nullptr, nullptr, false);

    std::shared_ptr<aSerialize::aSerializeUnit> unit = SaveRoom();
    // The base room is saved as a child unit, so the square's own bytes begin with its first
    // field.
    EXPECT_EQ(unit->GetUnnamedCount(), 1u) << "the base block";
    const Bytes data = unit->GetData();
    // Eighteen bytes in all: a flag, four floats of four bytes each, and the glint's flag. Their
    // order is the save format, so a field moved or put in between makes this fail.
    const Bytes head = {1,                       // "StrewLeaves" shown
                        0x0A, 0xD7, 0x23, 0x3C,  // step interval 0.01
                        0, 0, 0, 0,              // step timer
                        0, 0, 0x40, 0x40,        // duration 3.0
                        0, 0, 0, 0,              // elapsed
                        0};                      // glint off
    const std::string id = "TownSquare:Task71";
    // The text goes through the serializer and is not spelled out in bytes, so the check does not
    // depend on how a string is stored.
    aSerialize::aSerializeUnit text;
    text.BeginSave(true);
    std::string written = id;
    aSerialize::SerializeString(text, written);
    text.End();
    Bytes tail = text.GetData();
    // The vases come last, one byte each and with no count before them. A load has to know their
    // number from the room itself, so adding or reordering vases shifts what a saved block means.
    tail.insert(tail.end(), {6, 0, 0, 0, // the renamed task
                             0,          // task 8 not ticked
                             0, 1});     // VASE1 empty, VASE2 filled
    // More than the two ends together, since further data lies between them; it is not compared
    // here.
    ASSERT_GT(data.size(), head.size() + tail.size());
    EXPECT_EQ(Bytes(data.begin(), data.begin() + long(head.size())), head);
    EXPECT_EQ(Bytes(data.end() - long(tail.size()), data.end()), tail);

    auto& loaded = dynamic_cast<CTownSquare&>(LoadRoom(*unit));
    EXPECT_TRUE(loaded.IsStrewLeavesShown());
    EXPECT_FALSE(loaded.GetVases()[0]->filled);
    EXPECT_TRUE(loaded.GetVases()[1]->filled);
    EXPECT_EQ(loaded.GetRestoreTaskTextId(), id);
    EXPECT_TRUE(Shown("LEAVES1"));
}

} // namespace
