// The places of the sample 1.Demo where players who read only the screen got
// stuck for good: each room's refusal line and its own hint name where the
// way on is, the step they name then works, and the room shows it is done.
// Its Hall plate then shows it too.
#include "game/SpyGame/Rooms/Locations/CHall.h"
#include "game/SpyGame/Rooms/Locations/CRestStop.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/testing/DemoClassRooms.h"

#include <functional>
#include <string>
#include <vector>

using namespace roomtest;

namespace {

class StuckPlaces : public DemoClassRoomDriver {
protected:
    std::string Said()
    {
        std::string text;
        for (char16_t c : Message())
            text += char(c);
        CloseMessage();
        return text;
    }
    // The room's own hint, its line taken.
    std::string Hint()
    {
        for (int i = 0; i < 50; ++i)
            Step();
        CloseMessage();
        EXPECT_FALSE(room->OnHint()) << "the room's own hint, not the guide";
        return Said();
    }
    void Put(const std::string& item, const std::string& target)
    {
        Inventory().PutItem(item);
        DropOn(item, target);
    }
    // A click on a thing to take it, its pick played to the end.
    void Take(const std::string& item)
    {
        ClickOn(item);
        ASSERT_TRUE(RunUntil(CRoomBase::StatePicked, 5.f)) << item;
        room->FinishPickItem();
    }
};

TEST_F(StuckPlaces, StuckPlacesHaveCluesAndTheStepsTheyNameWork)
{
    struct Place {
        const char* room;
        std::function<void()> enter;
        std::function<std::string()> refusal; // what the room says where the player stuck
        std::vector<const char*> clue;        // words the first words or refusal, and the first hint, hold
        std::function<void()> follow;         // the steps the clue names
        const char* doneItem;                 // shown once the place is done
        const char* doneWord;                 // in the line the last step brings
        const char* doneHint;                 // in the hint afterwards
    };
    const std::vector<Place> table = {
        {"StorageFacility", [&] { Enter("StorageFacility"); },
         [&] {
             ClickOn("BOX_METAL");
             return Said();
         },
         {"hand"},
         [&] {
             Put("WOOD_HAND", "#M_WOOD_HAND");
             Put("NECKLACE", "#M_TIARA");
             EXPECT_FALSE(Item("ALL_DONE").IsVisible()) << "two of three";
             Put("MASLENKA", "MOUTH_HALF");
         },
         "ALL_DONE", "done", "done"},
        {"SawMillLogs", [&] { Enter("SawMillLogs"); },
         [&] {
             Inventory().PutItem("HAND_SAW");
             DropOn("HAND_SAW", "#M_LOG_BLOCK");
             room->ReleaseItemOnCursor(false);
             return Said();
         },
         {"FUSE", "Hall"},
         [&] {
             for (const char* flag : {"FuseBox:WAS_ENTER", "FuseBox:ALL_DONE"})
                 Flag(flag)->SetVisible(true); // the fuse box entered and both fuses in
             DropOn("HAND_SAW", "#M_LOG_BLOCK");
         },
         "LOGS_CUT", "done", "done"},
        {"Loom", [&] { Enter("Loom"); },
         [&] {
             ClickOn("FABRIC");
             return Said();
         },
         {"Hall"},
         [&] {
             for (const char* part : {"LOOM_SHUTTLE", "LOOM_DIAGRAM", "LOOM_SPOOL_RED", "LOOM_SPOOL_BLUE"})
                 Put(part, "FABRIC");
             Item("START_PZL").SetVisible(true); // the demo's event on the loom equipped
             ClickOn("SHUTTLE");
             ClickOn("SPOOL_RED");
             ClickAt(366, 270); // the left area
             ClickOn("SPOOL_BLUE");
             ClickAt(500, 270); // the middle one
         },
         "WIN_PZL", "", "done"},
        {"RestStop",
         [&] {
             Enter("RestStop");
             for (float t = 0.f; t < CRestStop::EntryDialogDelay + 0.1f; t += FrameTime)
                 Step();
         },
         [&] {
             ClickOn("#M_DUMPSTER");
             return Said();
         },
         {"board", "cliff top", "hammer"},
         [&] {
             Enter("RestStopCliffTop");
             CloseMessage();
             Put("HAMMER", "BOARD");
             room->FinishPickEffects();
             EXPECT_TRUE(Inventory().HasItem("BOARD")) << "the board freed by the hammer";
             Enter("RestStop");
             CloseMessage();
             DropOn("BOARD", "#M_DUMPSTER");
         },
         "DUMPSTER_LID_OPENED", "", "search"},
        {"MusicBox", [&] { Enter("MusicBox"); },
         [&] {
             ClickOn("#M_WINDING_KEY");
             return Said();
         },
         {"KEY"},
         [&] {
             Take("Winder");
             EXPECT_TRUE(Inventory().HasItem("WINDING_KEY")) << "the key beside the box";
             CloseMessage();
             DropOn("WINDING_KEY", "#M_WINDING_KEY");
         },
         "CN_OPEN", "done", "done"},
        {"TailPipe", [&] { Enter("TailPipe"); },
         [&] {
             ClickOn("#M_FABRIC");
             return Said();
         },
         {"weezers", "CABIN", "KIT"},
         [&] {
             Put("TWEEZERS", "#M_FABRIC");
             Put("TEST_KIT", "#M_FABRIC_EXTRACTED");
             ASSERT_TRUE(RunUntil(CRoomBase::StatePicked, 5.f));
             room->FinishPickItem();
             EXPECT_TRUE(Inventory().HasItem("FABRIC_SAMPLE"));
             CloseMessage();
             EXPECT_FALSE(Item("PUZZLEWON").IsVisible()) << "the quarter still lies there";
             EXPECT_NE(Hint().find("QUARTER"), std::string::npos) << "the hint names the quarter left";
             Take("QUARTER1");
         },
         "PUZZLEWON", "done", "done"},
    };
    for (const Place& place : table) {
        SCOPED_TRACE(place.room);
        place.enter();
        const std::string first = Said();
        EXPECT_FALSE(first.empty()) << "Mira's first words";
        const std::string refusal = place.refusal();
        const std::string hint = Hint();
        for (const char* word : place.clue) {
            EXPECT_NE((first + refusal).find(word), std::string::npos) << word << " in: " << first << " / " << refusal;
            EXPECT_NE(hint.find(word), std::string::npos) << word << " in: " << hint;
        }
        EXPECT_FALSE(Item(place.doneItem).IsVisible());
        place.follow();
        EXPECT_TRUE(Item(place.doneItem).IsVisible()) << place.doneItem;
        const std::string last = Said();
        EXPECT_NE(last.find(place.doneWord), std::string::npos) << last;
        const std::string after = Hint();
        EXPECT_NE(after.find(place.doneHint), std::string::npos) << after;
    }
}

// Once a place is done its things answer with what they are now, not with
// the refusal: the storage box and its latch opened, the logs cut.
TEST_F(StuckPlaces, StuckPlacesDoneAnswerWithTheirDoneWords)
{
    struct Case {
        const char* room;
        const char* done;
        const char* clicked;
        const char* refusal;
    };
    const Case cases[] = {
        {"StorageFacility", "ALL_DONE", "BOX_METAL", "locked tight"},
        {"StorageFacility", "ALL_DONE", "BOX_METAL_CLICK", "locked tight"}, // the latch the box's click shows
        {"SawMillLogs", "LOGS_CUT", "#M_LOG_BLOCK", "power"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        Enter(c.room);
        CloseMessage();
        Item(c.done).SetVisible(false);
        ClickOn(c.clicked);
        EXPECT_NE(Said().find(c.refusal), std::string::npos);
        Item(c.done).SetVisible(true);
        ClickOn(c.clicked);
        const std::string now = Said();
        EXPECT_FALSE(now.empty());
        EXPECT_EQ(now.find(c.refusal), std::string::npos) << now;
    }
}

// The rest stop's hint goes on past the open lid: the search, the cup's
// pieces, then done there, the pieces for the cliff top's table; the Hall's
// plate waits for the cup, whole on that table.
TEST_F(StuckPlaces, TheRestStopsHintFollowsTheSearchToTheEnd)
{
    Enter("RestStop");
    for (float t = 0.f; t < CRestStop::EntryDialogDelay + 0.1f; t += FrameTime)
        Step();
    CloseMessage();
    ASSERT_NE(Flag("Dumpster:HO_FINISHED"), nullptr);
    ASSERT_NE(Flag("Dumpster:CATPIECES_ININV"), nullptr);
    Flag("Dumpster:HO_FINISHED")->SetVisible(true);
    const std::string pieces = Hint();
    EXPECT_NE(pieces.find("pieces"), std::string::npos) << pieces;
    Flag("Dumpster:CATPIECES_ININV")->SetVisible(true);
    const std::string done = Hint();
    EXPECT_NE(done.find("has given what it had"), std::string::npos) << done;

    auto* hall = dynamic_cast<CHall*>(&Enter("Hall"));
    ASSERT_NE(hall, nullptr);
    bool shown = false;
    for (const CSpyItem* plate : hall->DonePlates())
        shown = shown || plate->GetName() == "RestStopDoor";
    EXPECT_FALSE(shown) << "the Hall's REST STOP plate waits for the cup";
}

// A tool that does not work on the pipe's fabric stays in hand, the fabric
// stays as it was, and the word names the tool that works.
TEST_F(StuckPlaces, TheTailPipeNamesTheToolThatWorks)
{
    struct Case {
        const char* tool;
        const char* target;
        bool out; // the fabric already pulled out
        const char* named;
    };
    const Case cases[] = {
        {"TEST_KIT", "#M_FABRIC", false, "weezers"},
        {"SCREWDRIVER_INV2", "#M_FABRIC", false, "weezers"},
        {"TWEEZERS", "#M_FABRIC_EXTRACTED", true, "KIT"},
        {"SCREWDRIVER_INV2", "#M_FABRIC_EXTRACTED", true, "KIT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tool) + " on " + c.target);
        Enter("TailPipe");
        CloseMessage();
        for (const char* item : {"FABRIC", "#M_FABRIC"})
            Item(item).SetVisible(!c.out);
        for (const char* item : {"FABRIC_EXTRACTED", "#M_FABRIC_EXTRACTED"})
            Item(item).SetVisible(c.out);
        Put(c.tool, c.target);
        ASSERT_NE(room->GetItemOnCursor(), nullptr);
        EXPECT_EQ(room->GetItemOnCursor()->GetName(), c.tool) << "kept in hand";
        EXPECT_NE(Said().find(c.named), std::string::npos);
        EXPECT_EQ(Item("FABRIC").IsVisible(), !c.out);
        EXPECT_EQ(Item("FABRIC_EXTRACTED").IsVisible(), c.out);
        room->ReleaseItemOnCursor(false);
        Inventory().DelItem(c.tool);
    }
}

// The music box's hint follows the player: the key to take, then the box to
// wind with it.
TEST_F(StuckPlaces, TheMusicBoxsHintFollowsTheKey)
{
    Enter("MusicBox");
    CloseMessage();
    EXPECT_NE(Hint().find("take it"), std::string::npos);
    Take("Winder");
    CloseMessage();
    const std::string wind = Hint();
    EXPECT_NE(wind.find("inventory"), std::string::npos) << wind;
    EXPECT_EQ(wind.find("take it"), std::string::npos) << wind;
}

// The Hall's plates of those places wear DONE once their done things show.
TEST_F(StuckPlaces, StuckPlacesDoneShowOnTheirHallPlates)
{
    auto* hall = dynamic_cast<CHall*>(&Enter("Hall"));
    ASSERT_NE(hall, nullptr);
    CloseMessage();
    const std::vector<std::pair<std::string, std::string>> places = {
        {"PipeDoor", "TailPipe:PUZZLEWON"},
        {"BenchDoor", "SawMillBench:ALL_DONE"},
        {"SawMillDoor", "SawMillExteriorCE:MILL_DONE"},
        {"StorageFacilityDoor", "StorageFacility:ALL_DONE"},
        {"LoomDoor", "Loom:WIN_PZL"},
        {"MillLogsDoor", "SawMillLogs:LOGS_CUT"},
        {"CemeteryDoor", "Graves:PUZZLE_WIN"},
        {"GeneralStoreDoor", "GeneralStore:ALL_DONE"},
        {"MillWorkshopDoor", "SawMillWorkshop:SAW_TAKEN"},
        {"TownSquareDoor", "TownSquare:ALL_DONE"},
        {"RobotExDoor", "StorageRobotEx:LAMP_OUT"},
        {"WoodsDoor", "OstridWoods:ShaftDone"},
        {"BarrelDoor", "Barrel:APPLE_TAKEN"},
        {"DropBoxDoor", "DropBox:LI_PHOTO"},
        {"VeloraBodyDoor", "VeloraBody:FINISHED"},
        {"HistoryBookDoor", "HistoryBook:PHOTO_FOUND"},
        {"MusicBoxDoor", "MusicBox:CN_OPEN"},
        {"Square4Door", "TownSquareInv4:FINAL_DLG"},
    };
    std::vector<std::string> expected;
    for (const auto& [plate, flag] : places) {
        SCOPED_TRACE(plate);
        ASSERT_NE(Flag(flag), nullptr);
        Flag(flag)->SetVisible(true);
        expected.push_back(plate);
        std::vector<std::string> done;
        for (const CSpyItem* shown : hall->DonePlates())
            done.push_back(shown->GetName());
        EXPECT_EQ(done, expected);
    }
}

} // namespace
