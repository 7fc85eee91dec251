// The Hall's plates in the sample investigation played with its events: each
// plate is marked done once its place is, not at a step before, and stays so
// through a save and Continue. A place that another place also opens, done
// there, says so when entered by its plate.
#include "InvestigationTestSupport.h"

#include "game/SpyGame/CInventory.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/Investigation/CSavedGame.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/Locations/CHall.h"
#include "game/SpyGame/Rooms/MiniGames/CStorageRobot.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/puzzles/CDialControl.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace investtest;

namespace {

// Drives the sample by presses and by flags set directly, and compares the Hall's marks with what
// has been done so far. The helpers look things up in the current room, so a test goes to a place
// first, acts there, lets frames settle and then asks Marked. Settle closes boxes as they come, so
// a test that needs a message to stay up runs plain PlayFrames instead. The tests keep their cases
// in tables of lambdas run in order over one game, where a later step builds on what the earlier
// ones left behind.
class HallPlates : public PlayedDemoTest {
protected:
    // Frames until play goes on, every box closed as it comes.
    void Settle(int frames = 1) override { SettleClosingBoxes(frames); }
    // A press on the middle of a thing of the current room.
    void ClickOn(const std::string& name)
    {
        // The name is looked up in the current room alone, so the caller must already be there. A
        // failed ASSERT returns from this helper only: the test goes on, and a later check may
        // fail because of it.
        CSpyItem* item = inv->GetCurrentRoom()->FindItem(name);
        ASSERT_NE(item, nullptr) << name;
        const aVec2 at = item->GetPosition();
        // The position is cut to whole pixels before half the size is added: x 100.6 with width 41
        // gives 100 + 20 = 120.
        PressAt(int(at.x) + item->GetWidth() / 2, int(at.y) + item->GetHeight() / 2);
    }
    // A press just inside the left edge of a thing of the current room.
    void ClickAtEdge(const std::string& name)
    {
        CSpyItem* item = inv->GetCurrentRoom()->FindItem(name);
        ASSERT_NE(item, nullptr) << name;
        const aVec2 at = item->GetPosition();
        PressAt(int(at.x) + 2, int(at.y) + item->GetHeight() / 2);
    }
    // An inventory item onto the pointer.
    void Take(const char* name)
    {
        CInventory& inventory = personages->GetCurrentPersonage()->GetInventory();
        // The item must be in the inventory already, by Give, PickInto or play.
        CSpyItem* item = inventory.FindItem(name);
        ASSERT_NE(item, nullptr) << name;
        // Put straight onto the room's pointer, with no press on the strip, so the strip need not
        // be open.
        inv->GetCurrentRoom()->SetItemOnCursor(item, nullptr, nullptr, false);
    }
    // A flag of a place ("Room:ITEM") shown or hidden, as its room does.
    void Show(const std::string& key, bool shown = true)
    {
        // The full name reaches a room that is not the current one, so a place can be brought to a
        // state without being entered.
        CSpyItem* item = rooms->GetItemByFullName(key);
        ASSERT_NE(item, nullptr) << key;
        item->SetVisible(shown);
        // Frames run after each flag, so when a step sets several, the events meet them one at a
        // time and in that order.
        Settle();
    }
    void Give(const char* item)
    {
        EXPECT_NE(personages->GetCurrentPersonage()->GetInventory().PutItem(item), nullptr) << item;
    }
    // An item of the room given, taken onto the pointer and used on a thing.
    void UseOn(const char* item, const std::string& target)
    {
        // The order matters: Take searches the inventory that Give fills, and the click applies
        // what the pointer holds by then.
        Give(item);
        Take(item);
        ClickOn(target);
        Settle(5);
    }
    // A click on a thing that goes to the inventory, its flight waited out.
    void PickInto(const std::string& thing, const char* into)
    {
        ClickOn(thing);
        // Ends as soon as the item is there. The bound of 300 makes a pick that never lands fail
        // at the check below instead of hanging the test.
        for (int i = 0; i < 300 && !personages->GetCurrentPersonage()->GetInventory().HasItem(into); ++i)
            Settle();
        EXPECT_TRUE(personages->GetCurrentPersonage()->GetInventory().HasItem(into)) << thing;
    }
    // The game saved, closed and continued from its save in a fresh investigation.
    void SaveAndContinue()
    {
        // Must be written before Leave and Close, while the investigation still holds the state to
        // save.
        CSavedGame saved(*inv);
        ASSERT_TRUE(saved.Save("1.Demo"));
        inv->Leave();
        inv->Close();
        // From here inv is another investigation with rooms of its own. Pointers to rooms, items
        // or the personage taken before this call must not be used after it; look them up again.
        MakeInvestigation();
        inv->Load(Base, "1.Demo");
        LoadQueued();
        inv->Create();
        // The inventory room does not come with the investigation's own load, so it is added,
        // loaded and reset by hand before the save is read.
        ASSERT_TRUE(rooms->AddRoom("Inventory", "gamedata:_Locations/Global/Inventory/", inv.get()));
        LoadQueued();
        rooms->AfterLoadInitRoom("Inventory", 0, 0);
        rooms->GetRoom("Inventory")->Reset();
        // The save is read through a second object made on the new investigation, as the first was
        // made on the one just closed.
        CSavedGame fresh(*inv);
        aStringList list;
        // The length is that of the whole text: six characters of the name and the line break make
        // 7.
        list.SetText("1.Demo\n", 7);
        ASSERT_EQ(fresh.Open(list, false, "CSpyMain::ContinuePlay()"), "1.Demo");
        // Reset comes before the read, so that the saved state is laid over a starting state and
        // not the other way round.
        inv->Reset(false);
        ASSERT_TRUE(fresh.ReadInvestigation());
        inv->Resume(true);
        Settle();
    }
};

// Each plate against the way its place is finished: not marked at the steps
// before, marked once the last one is done, and still so after the game is
// saved and continued.
TEST_F(HallPlates, EachPlateIsMarkedOnceItsPlaceIsDoneAndNotBefore)
{
    // One stage of a place: play brings it about, and marked is what the plate must show right
    // after. Steps with an empty play check the state as it stands.
    struct Step {
        const char* what;
        std::function<void()> play;
        bool marked;
    };
    // The steps of a row run in order in one game and are not undone between them, so each starts
    // where the last one stopped, its room included.
    struct Row {
        const char* plate;
        std::vector<Step> steps;
    };
    // Building the table plays nothing; the lambdas run in the loop below. The rows share a single
    // game too, so what one row leaves in the inventory or in a room is there for the next.
    const std::vector<Row> table = {
        {"BagSantaDoor",
         {{"at first", [] {}, false},
          {"the sack opened on its letter",
           [&] {
               Go("BagSanta");
               ClickOn("BAG_SANTA");
               Settle();
           },
           true}}},
        {"TrunkOpenedDoor",
         {{"at first", [] {}, false},
          {"opened and left", [&] { Go("TrunkOpened"); Go("Hall"); }, false},
          {"the jack looked at",
           [&] {
               // The step before has entered and left this place without a mark, so the press on
               // the jack is the only thing this visit adds.
               Go("TrunkOpened");
               ClickAtEdge("Jack");
               Settle();
               Go("Hall");
           },
           true}}},
        {"YarnShelfDoor",
         {{"at first", [] {}, false},
          {"opened and left", [&] { Go("YarnShelf"); Go("Hall"); }, false},
          {"the yarn looked at",
           [&] {
               Go("YarnShelf");
               ClickAtEdge("Yarn");
               Settle();
               Go("Hall");
           },
           true}}},
        {"HistoryBookDoor",
         {{"at first", [] {}, false},
          {"opened on its first page and left", [&] { Go("HistoryBook"); Go("Hall"); }, false},
          {"turned to the photo's page",
           [&] {
               Go("HistoryBook");
               // It takes two presses of NEXT to get to the photo's page, with a Settle after each
               // so that the turn is over before the button is looked up again.
               for (int i = 0; i < 2; ++i) {
                   ClickAtEdge("NEXT");
                   Settle();
               }
               Go("Hall");
           },
           true}}},
        {"VeloraBodyDoor",
         {{"at first", [] {}, false},
          {"opened and left at once",
           [&] {
               // Entered by a jump and plain frames, because Settle would close her words as they
               // come, and here the room has to be left with them unread.
               ASSERT_TRUE(inv->JumpToRoom("VeloraBody", false, false));
               for (int i = 0; i < 3; ++i)
                   PlayFrames(1);
               Go("Hall");
           },
           false},
          {"its words read and closed",
           [&] {
               ASSERT_TRUE(inv->JumpToRoom("VeloraBody", false, false));
               // Waits up to 40 frames for the words. The frames after Hide below let play notice
               // the closing before the room is left.
               for (int i = 0; i < 40 && !dialogs->message.IsVisible(); ++i)
                   PlayFrames(1);
               ASSERT_TRUE(dialogs->message.IsVisible());
               PlayFrames(3);
               dialogs->message.Hide();
               PlayFrames(3);
               Go("Hall");
           },
           true}}},
        {"Square5Door",
         {{"not visited", [] {}, false}, {"its things handed over", [&] { Go("TownSquareInv5"); }, true}}},
        {"Square8Door",
         {{"not visited", [] {}, false}, {"its things handed over", [&] { Go("TownSquareInv8"); }, true}}},
        {"CabinDoor",
         {{"the floor safe open", [&] { Show("TolvarCabinInteriorLockBox:DOOR_OPEN"); }, false},
          {"the label's close-up done too", [&] { Show("TolvarCabinLabel:ALL_DONE"); }, true}}},
        {"MechanicsShopDoor",
         {{"the dog gone", [&] { Show("MechanicsShop:DOG_GONE"); Show("MechanicsShop:LOCATION_UNLOCKED"); }, false},
          {"the pliers taken", [&] { Show("MechanicsShop:PLIERS", false); }, false},
          {"the paint machine off and pushed aside",
           [&] {
               Show("PaintMix:PUZZLEWON");
               // The machine is two items: the one standing in the way is hidden and the one
               // pushed aside is shown.
               Show("MechanicsShop:PAINT_MIXING_MACHINE", false);
               Show("MechanicsShop:PAINT_MIXING_MACHINE_MOVED");
           },
           false},
          {"the car's patch done", [&] { Show("HolePatched:FINISHED"); }, true}}},
        {"CarVeloraDoor",
         {{"the engine stopped, the glove box open, HELP on the glass",
           [&] {
               // This step ends inside the car on purpose: the next one clicks the cup without
               // entering again.
               Go("RestStopCarInteriorVelora");
               ClickOn("KEY_ON");
               Settle(20);
               // The thing in the room and the item it becomes have different names here, which is
               // why PickInto takes both.
               PickInto("KEYS", "CAR_KEYS");
               Take("CAR_KEYS");
               ClickOn("GLOVE_COMPARTMENT");
               Settle(40);
               PickInto("LIPSTICK", "LIPSTICK");
               Take("LIPSTICK");
               ClickOn("#M_GLASS");
               Settle(40);
           },
           false},
          {"the cup tipped, and the car left at once",
           [&] {
               ClickOn("COFFE_CUP");
               // Just two frames pass between the cup and the way out, so the mark may not depend
               // on staying to see what follows.
               Settle(2);
               Go("Hall");
           },
           true}}},
        {"Binoculars",
         {{"the first list done",
           [&] {
               Go("Binoculars");
               // Cheat finishes the list in play. This first call does the first list, which must
               // not mark the plate; the call in the next step does the second.
               inv->GetCurrentRoom()->Cheat();
               Settle(20);
               Go("Hall");
           },
           false},
          {"the second list done and the seagull gone",
           [&] {
               Go("Binoculars");
               Settle(5);
               inv->GetCurrentRoom()->Cheat();
               Settle(20);
               Go("Hall");
           },
           true}}},
        {"RobotDoor",
         {{"the necklace and the book fetched",
           [&] {
               Show("StorageRobot:NECKLACE_TAKEN");
               Show("StorageRobot:BOOK_TAKEN");
           },
           false},
          {"the roll-up fetched and taken", [&] { Show("StorageRobot:ROLL_UP_TAKEN"); }, true}}},
        {"Intercom",
         {{"the wiring connected",
           [&] {
               Go("Intercom");
               // The two presses aim at spots and not at named items, so they are offsets from the
               // room's position: for a room at 100, 50 the first lands at 220, 450.
               const aVec2 at = inv->GetCurrentRoom()->GetPosition();
               PressAt(int(at.x) + 120, int(at.y) + 400);
               Settle(2);
               inv->GetCurrentRoom()->Cheat();
               Settle(10);
               PressAt(int(at.x) + 480, int(at.y) + 420);
               Settle(2);
           },
           false},
          {"the flat's number dialled",
           [&] {
               // The step before stays at the intercom, so the keys are found in the current room.
               // They are pressed in this order, and frames settle after the last.
               for (const char* key : {"#N_KEY_RE", "#N_KEY4", "#N_KEY1", "#N_KEY7"})
                   ClickOn(key);
               Settle(5);
           },
           true}}},
        {"CemeteryDoor",
         {{"at first", [] {}, false}, {"the three rubbings taken", [&] { Show("Graves:PUZZLE_WIN"); }, true}}},
        {"DropBoxDoor",
         {{"the box opened, the envelope slit",
           [&] {
               Go("DropBox");
               UseOn("CARD", "#M_KEY_CARD");
               UseOn("OTPARIVATEL", "#M_ENVELOPE");
           },
           false},
          {"the photo out",
           [&] {
               const CSpyItem& photo = Item("DropBox", "PHOTO");
               // Pressed at three quarters of the width, not in the middle. The multiplication
               // comes first, so width 90 gives 270 / 4 = 67; dividing 3 by 4 first would give 0.
               PressAt(int(photo.GetPosition().x) + photo.GetWidth() * 3 / 4,
                       int(photo.GetPosition().y) + photo.GetHeight() / 2);
               Settle();
           },
           true}}},
        {"CarNoemieDoor",
         {{"the spilled coffee clicked",
           [&] {
               Go("RestStopCarInteriorNoemie");
               ClickOn("SLOSHED_COFFE");
               Settle(10);
           },
           false},
          {"its sample taken with the test kit",
           [&] {
               // The same coffee was clicked with an empty hand in the step before and left the
               // plate unmarked; it is the kit that counts.
               UseOn("TEST_KIT", "SLOSHED_COFFE");
               // The swab comes from using the kit, without a further click, so PickInto does not
               // fit. If it never arrives the loop just ends, and the check of the plate decides.
               for (int i = 0; i < 300 && !personages->GetCurrentPersonage()->GetInventory().HasItem("COTTON_SWAB_INV"); ++i)
                   Settle();
           },
           true}}},
        {"MillWorkshopDoor",
         {{"entered", [&] { Go("SawMillWorkshop"); }, false},
          {"the hand saw taken", [&] { PickInto("HAND_SAW", "HAND_SAW"); }, true}}},
        {"RestStopDoor",
         {{"the dumpster searched, its pieces taken, back at the rest stop",
           [&] {
               // The search is not played: its flags are shown and its three pieces given by hand,
               // for the next two steps to take from the inventory.
               Show("Dumpster:HO_FINISHED");
               Show("Dumpster:CATPIECES_ININV");
               for (const char* piece : {"CUP_PIECE1", "CUP_PIECE2", "CUP_PIECE3"})
                   Give(piece);
               Go("RestStop");
               Settle(100);
           },
           false},
          {"two pieces on the cliff top's table",
           [&] {
               Go("RestStopCliffTop");
               // Two of the three pieces go down, and the player stays at the table with the third
               // still in the inventory for the last step.
               for (const char* piece : {"CUP_PIECE1", "CUP_PIECE2"}) {
                   Take(piece);
                   ClickOn("CUP_TABLE");
                   Settle(5);
               }
           },
           false},
          {"the cup whole",
           [&] {
               Take("CUP_PIECE3");
               ClickOn("CUP_TABLE");
               Settle(5);
           },
           true}}},
    };
    Go("Hall");
    std::vector<const char*> done;
    for (const Row& row : table) {
        // The traces put the plate and the step into the message of any failure inside them, as
        // the checks share one line.
        SCOPED_TRACE(row.plate);
        for (const Step& step : row.steps) {
            SCOPED_TRACE(step.what);
            step.play();
            // Gives the events frames to react to the last action before the mark is read.
            Settle(3);
            EXPECT_EQ(Marked(row.plate), step.marked);
        }
        done.push_back(row.plate);
    }
    // The last row ends on the cliff top; from here the list of plates and the save are both taken
    // in the Hall.
    Go("Hall");
    // Gives names, not item pointers, because the list is compared across SaveAndContinue, which
    // builds new rooms. The Hall is looked up at each call for the same reason.
    const auto marked = [this] {
        std::vector<std::string> names;
        for (const CSpyItem* plate : dynamic_cast<CHall&>(*rooms->GetRoom("Hall")).DonePlates())
            names.push_back(plate->GetName());
        return names;
    };
    const std::vector<std::string> before = marked();
    // A counter-check: a Hall that marked plates regardless of play would pass the checks for the
    // played ones.
    EXPECT_EQ(std::count(before.begin(), before.end(), "Stone"), 0) << "a place not played";
    SaveAndContinue();
    for (const char* plate : done)
        EXPECT_TRUE(Marked(plate)) << plate << " after Continue";
    // The whole list must match, order included, so a plate gained by the save fails here as well
    // as one lost.
    EXPECT_EQ(marked(), before);
}

// A place that another place also opens (the square's barrel, the book the
// storage robot fetches, the body at the rest stop, the log yard's workshop
// door), done through that way in: its Hall plate is marked, and entered by
// the plate the place says it is done already and names the other way in.
TEST_F(HallPlates, APlaceDoneFromAnotherWayInSaysSoEnteredByItsPlate)
{
    // The plate and room are the same place seen from the Hall and by its own name. The line is
    // the id of the entry text expected once doneThere has run, and otherWay a phrase that text
    // must contain.
    struct Row {
        const char* plate;
        const char* room;
        std::function<void()> doneThere;
        const char* line;
        const char16_t* otherWay;
    };
    const std::vector<Row> table = {
        {"BarrelDoor", "Barrel",
         [&] {
             Go("Barrel");
             for (const char* apple : {"APPLE1", "APPLE2", "APPLE3"}) {
                 ClickOn(apple);
                 Settle();
             }
         },
         "mira_barrel_done", u"square"},
        {"HistoryBookDoor", "HistoryBook",
         [&] {
             Go("HistoryBook");
             for (int i = 0; i < 2; ++i) {
                 ClickAtEdge("NEXT");
                 Settle();
             }
         },
         "mira_historybook_done", u"storage robot"},
        {"VeloraBodyDoor", "VeloraBody",
         [&] {
             // Jumped into with plain frames again, so that her words appear and are closed here
             // by Hide and not by Settle.
             ASSERT_TRUE(inv->JumpToRoom("VeloraBody", false, false));
             for (int i = 0; i < 40 && !dialogs->message.IsVisible(); ++i)
                 PlayFrames(1);
             PlayFrames(3);
             dialogs->message.Hide();
             PlayFrames(3);
         },
         "mira_velorabody_done", u"rest stop"},
        {"MillWorkshopDoor", "SawMillWorkshop", [&] { Go("SawMillWorkshop"); PickInto("HAND_SAW", "HAND_SAW"); },
         "mira_sawmill_workshop_done", u"log yard"},
    };
    // This reference may be kept over all rows, since nothing in this test replaces the
    // investigation.
    CPersonage& mira = *personages->GetCurrentPersonage();
    for (const Row& row : table) {
        SCOPED_TRACE(row.plate);
        Go("Hall");
        EXPECT_FALSE(Marked(row.plate)) << "not done";
        // The entry line is checked before and after, so a line that was the done one from the
        // start cannot pass.
        EXPECT_NE(mira.GetRoomInfo(row.room).enterToRoom, row.line);
        row.doneThere();
        Go("Hall");
        EXPECT_TRUE(Marked(row.plate)) << "done through the other way in";
        EXPECT_EQ(mira.GetRoomInfo(row.room).enterToRoom, row.line);
        ClickOn(row.plate);
        // Waits for both the room and its message. Plain frames, as Settle would close the message
        // before it is read.
        for (int i = 0; i < 100 && (Current() != row.room || !dialogs->message.IsVisible()); ++i)
            PlayFrames(1);
        ASSERT_EQ(Current(), row.room);
        // GetLastText may still hold an earlier message, so with no box showing an empty text is
        // compared and the checks fail.
        const std::u16string said = dialogs->message.IsVisible() ? dialogs->message.GetLastText() : u"";
        EXPECT_EQ(said, Text(row.line, row.room));
        // Matching the text by its id would accept any wording; these two checks hold the wording
        // itself, for the barrel "already" and "square".
        EXPECT_NE(said.find(u"already"), std::u16string::npos);
        EXPECT_NE(said.find(row.otherWay), std::u16string::npos);
        // Closes the box before the next row goes back to the Hall.
        Settle();
    }
}

// The cabin played as a player plays it, its label lifted off and its floor
// safe opened in either order: the CABIN plate waits for the second and is
// marked once both are done, and the cabin's entry line says so.
TEST_F(HallPlates, TheCabinIsMarkedOnceItsLabelAndItsSafeAreDoneInEitherOrder)
{
    // Both halves are kept as functions so the table can run them in either order. Each goes to
    // its close-up by itself and ends back in the cabin.
    const std::function<void()> label = [&] {
        Go("TolvarCabinLabel");
        Give("TWEEZERS");
        for (const char* pin : {"1", "2", "3", "4"}) {
            // Covers both outcomes of a pin: tweezers still held are used again, and those that
            // left the pointer are taken anew.
            if (!inv->GetCurrentRoom()->GetItemOnCursor())
                Take("TWEEZERS");
            ClickOn(pin);
            Settle();
        }
        UseOn("TEST_KIT", "LABEL");
        // Makes sure the played path truly ended the close-up, so that a missing mark later points
        // at the plate and not at the steps.
        ASSERT_TRUE(Item("TolvarCabinLabel", "ALL_DONE").IsVisible());
        Go("TolvarCabinInterior");
    };
    const std::function<void()> safe = [&] {
        Go("TolvarCabinInteriorLockBox");
        UseOn("HAMMER", "#M_GVOZD");
        inv->GetCurrentRoom()->Cheat(); // the drums turned to the calendar's code
        Settle(3);
        // With the drums set the door is still shut; it takes a press of its own to show
        // DOOR_OPEN.
        ClickOn("DOOR_CLOSE");
        Settle(5);
        ASSERT_TRUE(Item("TolvarCabinInteriorLockBox", "DOOR_OPEN").IsVisible());
        Go("TolvarCabinInterior");
    };
    struct Row {
        const char* what;
        std::function<void()> first, second;
    };
    const Row table[] = {{"the label, then the safe", label, safe}, {"the safe, then the label", safe, label}};
    bool fresh = true;
    for (const Row& row : table) {
        SCOPED_TRACE(row.what);
        if (!fresh) {
            // The first order leaves the cabin done, so the second needs a new game. The
            // framework's own SetUp and TearDown enclose the test, so this pair keeps them
            // balanced. The two lambdas reach inv through the fixture and so see the new one.
            TearDown();
            SetUp();
        }
        fresh = false;
        Go("Hall");
        Go("TolvarCabinInterior");
        EXPECT_FALSE(Marked("CabinDoor")) << "at first";
        row.first();
        Go("Hall");
        EXPECT_FALSE(Marked("CabinDoor")) << "one of the two done";
        Go("TolvarCabinInterior");
        row.second();
        Go("Hall");
        EXPECT_TRUE(Marked("CabinDoor")) << "both done";
        EXPECT_EQ(personages->GetCurrentPersonage()->GetRoomInfo("TolvarCabinInterior").enterToRoom, "mira_cabin_done");
    }
}

// No plate lies over another: each is clicked and marked whole.
TEST_F(HallPlates, NoPlateCoversAnother)
{
    Go("Hall");
    const auto& places = dynamic_cast<CHall&>(*rooms->GetRoom("Hall")).Places();
    // Guards the loops below, which would pass without checking anything on an empty or shortened
    // list.
    ASSERT_GT(places.size(), 40u);
    // The inner loop starts after i, so each pair is compared once and no plate with itself: 41
    // plates give 41 * 40 / 2 = 820 pairs.
    for (size_t i = 0; i < places.size(); ++i)
        for (size_t j = i + 1; j < places.size(); ++j) {
            const CSpyItem& a = *places[i].first;
            const CSpyItem& b = *places[j].first;
            const aVec2 pa = a.GetPosition(), pb = b.GetPosition();
            // Two plates are apart if they are separated along at least one axis. Shared edges are
            // allowed: one at x 100 with width 50 and another at x 150 pass, while at x 149 they
            // would also have to differ in height.
            const bool apart = pa.x + float(a.GetWidth()) <= pb.x || pb.x + float(b.GetWidth()) <= pa.x ||
                               pa.y + float(a.GetHeight()) <= pb.y || pb.y + float(b.GetHeight()) <= pa.y;
            EXPECT_TRUE(apart) << a.GetName() << " and " << b.GetName();
        }
}

// The storage robot played as a player plays it, never leaving its room:
// repaired, its three boxes fetched in turn and what they bring taken. The
// plate waits for the last and marks then.
TEST_F(HallPlates, TheRobotsPlateMarksOnceItsTasksArePlayedThrough)
{
    Go("Hall");
    Go("StorageRobot");
    // Kept for the whole test, including the return from the book, as the room is not rebuilt on
    // the way.
    auto* robot = dynamic_cast<CStorageRobot*>(inv->GetCurrentRoom());
    ASSERT_NE(robot, nullptr);
    // The loose thing in the room and the inventory item it turns into; the next table pairs that
    // item with the place it goes to.
    const std::pair<const char*, const char*> parts[] = {
        {"ChainLoose", "CHAIN"}, {"GearLoose", "GEAR"}, {"BandLoose", "RUBBER_BAND"}, {"ClawLoose", "MECHANICAL_CLAW"}};
    for (const auto& [loose, part] : parts)
        PickInto(loose, part);
    const std::pair<const char*, const char*> places[] = {{"CHAIN", "CHAIN_PH"},
                                                          {"GEAR", "GEAR_WHEEL_PH"},
                                                          {"RUBBER_BAND", "RUBBER_BAND_PH"},
                                                          {"MECHANICAL_CLAW", "MECHANICAL_CLAW_PH"}};
    for (const auto& [part, place] : places) {
        Take(part);
        ClickOn(place);
        Settle();
    }
    // Checked before an address is dialled, so that a repair gone wrong is not taken for a failed
    // fetch.
    ASSERT_TRUE(robot->IsRepaired());
    const auto fetch = [&](int address) {
        const char* const dials[] = {"D_SECTION", "D_ROW", "D_SHELF", "D_BIN"};
        // Splits the address into its four digits, first to last: 2761 gives 2, then 27 % 10 = 7,
        // then 276 % 10 = 6, then 1.
        const int digits[] = {address / 1000, address / 100 % 10, address / 10 % 10, address % 10};
        for (int i = 0; i < 4; ++i) {
            // Clicks until the dial shows its digit, ten times at most. A dial that already shows
            // it gets no click.
            for (int n = 0; n < 10 && robot->GetDial(i)->GetValue() != digits[i]; ++n) {
                ClickOn(dials[i]);
                PlayFrames(2);
            }
            ASSERT_EQ(robot->GetDial(i)->GetValue(), digits[i]) << dials[i];
        }
        ClickOn("ENTER");
        // Runs until the robot is back at rest; the bound turns a run that never ends into the
        // failure below.
        for (int i = 0; i < 2000 && robot->IsBusy(); ++i)
            PlayFrames(1);
        ASSERT_FALSE(robot->IsBusy());
        Settle();
    };
    fetch(2761);
    PickInto("NECKLACE", "NECKLACE_INV");
    Settle(3);
    // Asked while still in the robot's room. The first two of its three tasks must leave the plate
    // unmarked.
    EXPECT_FALSE(Marked("RobotDoor")) << "the necklace taken";
    fetch(8734);
    ASSERT_TRUE(Item("StorageRobot", "BOOK").IsVisible());
    ClickOn("BOOK");
    Settle(3);
    // The press on the book can open it over this room, and the dials are looked up in the current
    // room, so the robot's room is made current again before the next address.
    Go("StorageRobot");
    EXPECT_FALSE(Marked("RobotDoor")) << "the book read";
    fetch(8721);
    ASSERT_TRUE(Item("StorageRobot", "ROLL_UP").IsVisible());
    PickInto("ROLL_UP", "STORAGE_PLAN");
    Settle(3);
    // Its tasks over, ENTER no longer sends it out: Mira says it is done.
    EXPECT_FALSE(robot->IsRobotNeeded());
    if (Item("StorageRobot", "ROLL_UP_INSET").IsVisible()) {
        ClickOn("ENTER"); // the plan's inset takes the first press
        PlayFrames(2);
    }
    ClickOn("ENTER");
    // Plain frames, so that the message stays up for the checks that follow.
    PlayFrames(3);
    // Still idle after ENTER: the press gave the message and did not start another run.
    EXPECT_FALSE(robot->IsBusy());
    ASSERT_TRUE(dialogs->message.IsVisible());
    EXPECT_NE(dialogs->message.GetLastText().find(u"Nothing more to do here"), std::u16string::npos);
    EXPECT_EQ(personages->GetCurrentPersonage()->GetRoomInfo("StorageRobot").enterToRoom, "mira_robot_spent");
    Go("Hall");
    EXPECT_TRUE(Marked("RobotDoor")) << "the roll-up taken";
}

} // namespace
