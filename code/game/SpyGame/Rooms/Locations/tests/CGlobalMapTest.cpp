// The global map room over the real map dialogs: locations forwarded to the
// dialog of the current mode, clicks accepted or refused by the store
// tutorial, the find-all numbers and the save in both modes.
#include "game/SpyGame/Rooms/Locations/CGlobalMap.h"
#include "game/SpyGame/dialogs/CInGameDialogs.h"
#include "game/SpyGame/testing/RoomDriver.h"
#include "game/shell/Profile.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace roomtest;

namespace {

// The three tutorial items of the stand-in town square, each shown or not.
const std::vector<std::string> TutorialItems = {"#M_LEGS_TOBIN", "MAP_ENABLE", "CLICK_ON_STORE"};

// A name mapped to false gives a hidden item, while a name left out gives no item at all. The
// tutorial treats the two differently, so callers choose between them on purpose.
WrittenRoom TownSquare(const std::map<std::string, bool>& items)
{
    WrittenRoom layout;
    layout.name = "TownSquareInv4";
    layout.folder = "Rooms";
    layout.data["room.ini"] = "[Room]\nClass = RoomBase\nRoomSize = 1024 630\n";
    std::string written, layouts;
    int i = 0;
    for (const auto& [name, visible] : items) {
        const std::string object = "obj" + std::to_string(i);
        written += "[" + name + "]\nObject = " + object + "\nVisible = " + (visible ? "1" : "0") + "\n";
        // The index advances here, after the object name was built from it, so name and position
        // agree: obj0 at X=10, obj1 at 60, obj2 at 110.
        layouts += "@" + object + " {X=" + std::to_string(10 + 50 * i++) + ", Y=10, Width=40, Height=40}\n";
    }
    layout.investigation["items_ext.ini"] = written;
    layout.text["layouts.list"] = layouts;
    return layout;
}

// The farm button of the sample map layouts.
constexpr int FarmX = 300, FarmY = 295;

class GlobalMapTest : public WrittenRoomDriver {
protected:
    void SetUp() override
    {
        WrittenRoomDriver::SetUp();
        if (!Staged())
            GTEST_SKIP() << "needs the staged game (stage_game)";
        // A static member outlives the room and the test that set it, so it is cleared both before
        // and after each test.
        CGlobalMap::storeTutorialDone = false;
    }
    void TearDown() override
    {
        // The find-all mode sits in the global profile and would otherwise carry over into the
        // next test.
        g_profile.findAllMode = false;
        CGlobalMap::storeTutorialDone = false;
        WrittenRoomDriver::TearDown();
    }

    // The game opened on the town square with those items, and the map room
    // made from the staged data, reset and named after the investigation.
    CGlobalMap& Open(const std::map<std::string, bool>& items, const std::string& investigation = "Test")
    {
        OpenWritten(TownSquare(items));
        EXPECT_TRUE(rooms->AddRoom("GlobalMap", Test + "GlobalMap/", nullptr));
        // The order counts: the room is added, its queued loading is run, and only then is it
        // initialised and fetched.
        LoadQueued();
        EXPECT_TRUE(rooms->AfterLoadInitRoom("GlobalMap", 0, 0));
        auto* map = dynamic_cast<CGlobalMap*>(rooms->GetRoom("GlobalMap"));
        EXPECT_NE(map, nullptr);
        map->Reset();
        map->SetInvestigationName(investigation);
        return *map;
    }
    // The mode is read at each call, so a test must set findAllMode before Open and keep it
    // unchanged while it uses Dialog or Other.
    CDialogMap& Dialog() { return g_profile.findAllMode ? dialogs->mapCE : dialogs->map; }
    CDialogMap& Other() { return g_profile.findAllMode ? dialogs->map : dialogs->mapCE; }
    std::map<std::string, std::string> Locations(CDialogMap& dialog)
    {
        std::map<std::string, std::string> out;
        dialog.GetLocations(out);
        return out;
    }
    // The map entered and shown, the farm clicked: the dialog's state after that frame.
    int ClickFarm()
    {
        // A second call in the same test finds the map already entered and clicks again without a
        // new entry.
        if (room != rooms->GetRoom("GlobalMap"))
            Enter("GlobalMap");
        Dialog().Show();
        At(FarmX, FarmY);
        Button(true);
        // The press gets a frame of its own, so that the dialog sees the button down before it
        // sees it released.
        Step();
        Button(false);
        Step(); // the button clicks on its release
        return Dialog().GetState();
    }
};

} // namespace

TEST_F(GlobalMapTest, LocationsReachTheCurrentModesDialogOnly)
{
    for (const bool findAll : {false, true}) {
        SCOPED_TRACE(findAll ? "find-all" : "normal");
        g_profile.findAllMode = findAll;
        CGlobalMap& map = Open({});
        // An entry put straight into the other dialog serves as a witness: neither the NULL for
        // the same Lake nor the Reset below may touch it.
        Other().AddLocation("Lake", "Study");
        EXPECT_TRUE(map.AddLocation("Farm", "Hall"));
        EXPECT_FALSE(map.AddLocation("Nowhere", "Hall")); // no button
        EXPECT_TRUE(map.AddLocation("Lake", "Attic"));
        EXPECT_FALSE(map.AddLocation("Lake", "NULL")); // hidden and forgotten
        // Lake was added and then withdrawn by NULL, and Nowhere was refused, so Farm alone is
        // left.
        EXPECT_EQ(Locations(Dialog()), (std::map<std::string, std::string>{{"Farm", "Hall"}}));
        map.Reset();
        EXPECT_TRUE(Locations(Dialog()).empty());
        EXPECT_EQ(Locations(Other()), (std::map<std::string, std::string>{{"Lake", "Study"}}));
        // The polled answers.
        EXPECT_FALSE(map.CanUseCards());
        EXPECT_TRUE(map.CanUseMap());
        EXPECT_FALSE(map.IsPlayableRoom());
        EXPECT_EQ(map.GetRoomFlags()[1], 0);
        // The servers are dropped so that the next mode's Open starts from fresh dialogs and
        // rooms.
        DropServers();
    }
}

TEST_F(GlobalMapTest, AClickIsAcceptedOrRefusedByTheStoreTutorial)
{
    struct Row {
        const char* investigation;
        const char* entrance;
        std::map<std::string, bool> items; // a missing key: no such item
        int state;                         // the dialog's state after the click
        const char* message;               // the refusal's text id, or null
    };
    // The base case: all three items exist and are hidden. The two helpers below copy it and
    // change one item, with() setting its visibility and without() removing it.
    const std::map<std::string, bool> none = {{"#M_LEGS_TOBIN", false}, {"MAP_ENABLE", false}, {"CLICK_ON_STORE", false}};
    auto with = [&](const std::string& name, bool visible) {
        std::map<std::string, bool> items = none;
        items[name] = visible;
        return items;
    };
    auto without = [&](const std::string& name) {
        std::map<std::string, bool> items = none;
        items.erase(name);
        return items;
    };
    // State 2 is a refusal, 4 an accepted click. A refusal needs 4.Investigation, the CrystalBarn
    // entrance, all three items present, and both #M_LEGS_TOBIN and MAP_ENABLE hidden;
    // CLICK_ON_STORE then just picks the text. From the third row on, each row breaks one of these
    // conditions and is accepted.
    const Row rows[] = {
        {"4.Investigation", "CrystalBarn", none, 2, "NOT_CLICK_ON_STORE"},
        {"4.Investigation", "CrystalBarn", with("CLICK_ON_STORE", true), 2, "CLICK_ON_STORE"},
        {"4.Investigation", "CrystalBarn", with("#M_LEGS_TOBIN", true), 4, nullptr},
        {"4.Investigation", "CrystalBarn", with("MAP_ENABLE", true), 4, nullptr},
        {"4.Investigation", "CrystalBarn", without("#M_LEGS_TOBIN"), 4, nullptr},
        {"4.Investigation", "CrystalBarn", without("MAP_ENABLE"), 4, nullptr},
        {"4.Investigation", "CrystalBarn", without("CLICK_ON_STORE"), 4, nullptr},
        {"4.Investigation", "Hall", none, 4, nullptr},
        {"3.Investigation", "CrystalBarn", none, 4, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.investigation) + " " + row.entrance + " " + std::to_string(row.items.size()));
        // An accepted click can leave this set, and the rows after it would then be accepted
        // whatever their items say.
        CGlobalMap::storeTutorialDone = false;
        CGlobalMap& map = Open(row.items, row.investigation);
        // The farm button is used in every row; it is the entrance behind it that the tutorial
        // looks at.
        ASSERT_TRUE(map.AddLocation("Farm", row.entrance));
        EXPECT_EQ(ClickFarm(), row.state);
        if (row.message) {
            const std::u16string text = dialogs->message.GetLastText();
            EXPECT_TRUE(dialogs->message.IsVisible());
            EXPECT_EQ(text, std::string(row.message) == "CLICK_ON_STORE"
                                ? u"First have a look at the store on the town square."
                                : u"Something in the town square needs looking at first.");
        } else {
            // An accepted click must also hand on the entrance that was added, not the location's
            // name Farm.
            EXPECT_EQ(Dialog().GetSelectedEntrance(), row.entrance);
        }
        DropServers();
    }
}

TEST_F(GlobalMapTest, OnceAcceptedTheTutorialNeverRefusesAgain)
{
    CGlobalMap& map = Open({{"#M_LEGS_TOBIN", true}, {"MAP_ENABLE", false}, {"CLICK_ON_STORE", false}},
                           "4.Investigation");
    ASSERT_TRUE(map.AddLocation("Farm", "CrystalBarn"));
    EXPECT_EQ(ClickFarm(), 4);
    EXPECT_TRUE(CGlobalMap::storeTutorialDone);
    // All three items are now hidden, the very setting that is refused in the first row of the
    // test above, so only storeTutorialDone can let the second click through.
    rooms->GetItem("TownSquareInv4", "#M_LEGS_TOBIN")->SetVisible(false);
    // A new game: the room reset, the flag stays.
    map.Reset();
    // Reset emptied the dialog's locations, so the farm has to be added again before it can be
    // clicked.
    ASSERT_TRUE(map.AddLocation("Farm", "CrystalBarn"));
    EXPECT_EQ(ClickFarm(), 4);
}

TEST_F(GlobalMapTest, EnteringTheFindAllMapCountsTheOpenTasks)
{
    g_profile.findAllMode = true;
    CGlobalMap& map = Open({});
    map.AddLocation("Farm", "Hall");
    map.AddLocation("Lake", "Study");
    // A missing text widget gives an empty string, which fails the comparison instead of crashing
    // on a null pointer.
    auto total = [&] {
        GUI::Widget* text = dialogs->mapCE.GetWindow()->FindChild("AllObjectNotFound", true);
        return text ? text->GetText() : u"";
    };
    Enter("GlobalMap");
    EXPECT_EQ(total(), u"Objects still to find: 0");
    room->Leave();
    // The counts are kept by entrance, Hall and Study, not by location, Farm and Lake. They are
    // set between two entries because the total is worked out on entry: 0 the first time, then 3 +
    // 4 = 7.
    personages->SetFindAllItemsCount("Hall", 3);
    personages->SetFindAllItemsCount("Study", 4);
    room = nullptr;
    Enter("GlobalMap");
    EXPECT_EQ(total(), u"Objects still to find: 7");
}

TEST_F(GlobalMapTest, SaveAndContinueKeepTheLocationsAndTheFindAllMarks)
{
    for (const bool findAll : {false, true}) {
        SCOPED_TRACE(findAll ? "find-all" : "normal");
        g_profile.findAllMode = findAll;
        CGlobalMap& map = Open({});
        // Saved as false and turned to true before the load, so finding false again proves that
        // the value came from the save.
        map.mapEnabled = false;
        map.AddLocation("Lake", "Study");
        map.AddLocation("Farm", "Hall");
        // Locations are marked complete by their entrance. Both modes make the same calls, but
        // only the find-all dialog reports any marks afterwards.
        Dialog().SetLocationCompleted("Study");
        Dialog().SetLocationCompleted("Hall");
        // The map was not entered here, so the driver's current room is set by hand for SaveRoom.
        room = &map;
        std::shared_ptr<aSerialize::aSerializeUnit> unit = SaveRoom();
        // Emptied before loading, so the locations found afterwards can only have come from the
        // unit.
        map.Reset();
        map.mapEnabled = true;
        unit->BeginLoad();
        map.Serialize(*unit, 0);
        unit->End();
        EXPECT_FALSE(map.mapEnabled);
        EXPECT_EQ(Locations(Dialog()), (std::map<std::string, std::string>{{"Farm", "Hall"}, {"Lake", "Study"}}));
        // The marks come back in the order they were set, Study before Hall, unlike the locations
        // above, which the map sorts by name.
        EXPECT_EQ(Dialog().GetCompletedLocations(),
                  findAll ? (std::vector<std::string>{"Study", "Hall"}) : std::vector<std::string>{});
        // Cleared before the servers go, so that the driver keeps no pointer to a room that goes
        // with them.
        room = nullptr;
        DropServers();
    }
}
