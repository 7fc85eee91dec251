// The lighthouse door on a written room: each use of the flyer, the
// screwdriver and the two keys, with the flags and items it needs, the text
// it shows and whether the base room then handles it; the flyer pulled back
// only once the key has fallen; a save is the base room's block alone.
#include "game/SpyGame/Rooms/Locations/CLighthouseDoor.h"
#include "game/SpyGame/testing/RoomDriver.h"

using namespace roomtest;

namespace {

// Plays a written door room and checks which uses change it. SetUp turns tables of items into the
// room's ini and layout texts, and the tests then set flags by showing items directly, drop or
// click, and compare the message, the visible items and the inventory. Visibility is the room's
// state here: a flag such as CLICK_ON_DOOR counts as set when its item is shown. Shown reduces
// that state to a list of names in the order of Watched, so one comparison catches a missing
// change as well as an unwanted one. Tests that run several cases reset the game and enter the
// room again for each.
class LighthouseDoor : public WrittenRoomDriver {
protected:
    void SetUp() override
    {
        WrittenRoomDriver::SetUp();
        if (!Staged())
            GTEST_SKIP() << "needs the staged game (stage_game)";
        WrittenRoom door;
        door.name = "LighthouseDoor";
        door.folder = "Rooms";
        door.data["room.ini"] = "[Room]\nClass = LighthouseDoor\nRoomSize = 1024 630\n";
        // The object name ties an item to its rectangle: it must match an @ entry in layouts.list
        // below. The extra text goes in raw after the Visible line, so it has to bring its own
        // line breaks.
        const struct {
            const char* item;
            const char* object;
            bool visible;
            const char* extra;
        } items[] = {
            {"#M_DOOR", "door", true, ""},
            {"#M_KEYAREA", "keyarea", true, ""},
            {"#M_WINDOW", "window", true, ""},
            {"CLICK_ON_DOOR", "flag1", false, ""},
            {"CLICK_ON_WINDOW", "flag2", false, ""},
            {"CLICK_ON_KEYAREA", "flag3", false, ""},
            {"FLYER_IN", "flyer_in", false, ""},
            {"FLYER_OUT", "flyer_out", false, ""},
            {"KEY_FALL", "key_fall", false, ""},
            {"LIGHTHOUSE_KEY_I", "key", false, "IsQuestItem = Inventory\nItem = LIGHTHOUSE_KEY\n"},
            {"#M_LIGHTHOUSE_HO", "stairs", false, ""},
        };
        // Appends one section per row; CLICK_ON_DOOR, for example, becomes [CLICK_ON_DOOR], Object
        // = flag1, Visible = 0, each on its own line.
        for (const auto& i : items)
            door.investigation["items_ext.ini"] += "[" + std::string(i.item) + "]\nObject = " + i.object +
                                                  "\nVisible = " + (i.visible ? "1" : "0") + "\n" + i.extra;
        door.text["layouts.list"] = "@door {X=300, Y=100, Width=200, Height=380}\n"
                                    "@keyarea {X=520, Y=300, Width=40, Height=40}\n"
                                    "@window {X=600, Y=100, Width=100, Height=80}\n"
                                    "@flag1 {X=0, Y=600, Width=4, Height=4}\n"
                                    "@flag2 {X=10, Y=600, Width=4, Height=4}\n"
                                    "@flag3 {X=20, Y=600, Width=4, Height=4}\n"
                                    "@flyer_in {X=300, Y=500, Width=100, Height=30}\n"
                                    "@flyer_out {X=100, Y=500, Width=100, Height=60}\n"
                                    "@key_fall {X=420, Y=500, Width=40, Height=20}\n"
                                    "@key {X=120, Y=510, Width=40, Height=20}\n"
                                    "@stairs {X=800, Y=100, Width=100, Height=300}\n";
        // Each key has a different text, so comparing Message() with one of them also tells which
        // key was shown.
        door.text["room.txt"] = "KEY_FALL = \"key fell\"\nNOT_FLYER = \"not flyer\"\nOPEN_DOOR = \"open door\"\n"
                                "BAD_USE = \"bad use\"\nFLYER_BACK = \"flyer back\"\nKEY_PUSHED = \"key pushed\"\n"
                                "KEY_FALL_HELD = \"fell, one held\"\nKEY_FALL_GONE = \"fell, none left\"\n";
        // The o_ prefix is built once and used in both texts, so item and layout agree: FLYER gets
        // Object = o_FLYER and the rectangle @o_FLYER.
        for (const char* held : {"FLYER", "SCREWDRIVER_CR", "SCREWDRIVER_INV2", "LIGHTHOUSE_KEY", "TOOLBOX_KEY"}) {
            const std::string object = "o_" + std::string(held);
            door.inventoryItems += "[" + std::string(held) + "]\nObject = " + object + "\nIsQuestItem = Inventory\n";
            door.inventoryLayouts += "@" + object + " {X=0, Y=0, Width=20, Height=20}\n";
        }
        PlayWritten<CLighthouseDoor>(door);
    }
    // Keeps the order of the names passed in, not the order in which items became visible; an
    // expected list in another order fails even with the same items.
    std::vector<std::string> Shown(const std::vector<std::string>& names)
    {
        std::vector<std::string> shown;
        for (const std::string& name : names)
            if (Item(name).IsVisible())
                shown.push_back(name);
        return shown;
    }
    // CLICK_ON_DOOR and CLICK_ON_WINDOW are left out, so a case that shows them first does not
    // list them in shownAfter. CLICK_ON_KEYAREA is in, because the toolbox key is expected to show
    // it.
    const std::vector<std::string> Watched = {"#M_DOOR",  "#M_KEYAREA", "#M_WINDOW",        "CLICK_ON_KEYAREA",
                                              "FLYER_IN", "FLYER_OUT",  "LIGHTHOUSE_KEY_I", "KEY_FALL",
                                              "#M_LIGHTHOUSE_HO"};
};

struct UseCase {
    const char* name;
    std::vector<std::string> before; // items shown first
    const char* carried;
    const char* target;
    std::u16string message;
    std::vector<std::string> shownAfter; // of Watched, in its order
    bool usedUp;                         // false: the base room handles it and the item stays
};

TEST_F(LighthouseDoor, EachUseActsOnlyWhenItsConditionsHold)
{
    // The three items visible from the start. A case that expects idle says that the use changed
    // nothing among the watched items.
    const std::vector<std::string> idle = {"#M_DOOR", "#M_KEYAREA", "#M_WINDOW"};
    // Cases come in pairs that differ in one condition. With FLYER_IN shown, SCREWDRIVER_CR on the
    // key area hides #M_WINDOW, shows KEY_FALL and is used up; without it the message is "not
    // flyer", the list stays idle and the item is kept. An empty message means that no text is
    // expected.
    const UseCase cases[] = {
        {"flyer under the checked door", {"CLICK_ON_DOOR", "CLICK_ON_WINDOW"}, "FLYER", "#M_DOOR", u"",
         {"#M_DOOR", "#M_KEYAREA", "#M_WINDOW", "FLYER_IN"}, true},
        {"flyer before the window was checked", {"CLICK_ON_DOOR"}, "FLYER", "#M_DOOR", u"", idle, false},
        {"flyer before the door was checked", {"CLICK_ON_WINDOW"}, "FLYER", "#M_DOOR", u"", idle, false},
        // No Hall here: no other screwdriver is named.
        {"screwdriver with the flyer in", {"FLYER_IN"}, "SCREWDRIVER_CR", "#M_KEYAREA", u"fell, none left",
         {"#M_DOOR", "#M_KEYAREA", "FLYER_IN", "KEY_FALL"}, true},
        {"screwdriver before the flyer", {}, "SCREWDRIVER_CR", "#M_KEYAREA", u"not flyer", idle, false},
        // The Hall's screwdriver pushes the key too, and stays.
        {"Hall's screwdriver with the flyer in", {"FLYER_IN"}, "SCREWDRIVER_INV2", "#M_KEYAREA", u"key pushed",
         {"#M_DOOR", "#M_KEYAREA", "FLYER_IN", "KEY_FALL"}, false},
        {"Hall's screwdriver before the flyer", {}, "SCREWDRIVER_INV2", "#M_KEYAREA", u"not flyer", idle, false},
        {"Hall's screwdriver once the key fell", {"FLYER_IN", "KEY_FALL"}, "SCREWDRIVER_INV2", "#M_KEYAREA", u"",
         {"#M_DOOR", "#M_KEYAREA", "#M_WINDOW", "FLYER_IN", "KEY_FALL"}, false},
        {"lighthouse key", {}, "LIGHTHOUSE_KEY", "#M_KEYAREA", u"open door", {"#M_WINDOW", "#M_LIGHTHOUSE_HO"}, true},
        {"toolbox key", {}, "TOOLBOX_KEY", "#M_KEYAREA", u"bad use",
         {"#M_DOOR", "#M_KEYAREA", "#M_WINDOW", "CLICK_ON_KEYAREA"}, false},
        {"screwdriver on the door", {"FLYER_IN"}, "SCREWDRIVER_CR", "#M_DOOR", u"",
         {"#M_DOOR", "#M_KEYAREA", "#M_WINDOW", "FLYER_IN"}, false},
        {"lighthouse key on the door", {}, "LIGHTHOUSE_KEY", "#M_DOOR", u"", idle, false},
    };
    for (const UseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the reset, flags and items shown by one case would count as conditions met in
        // the next.
        ResetGame();
        Enter("LighthouseDoor");
        for (const std::string& name : c.before)
            Item(name).SetVisible(true);
        Inventory().PutItem(c.carried);
        DropOn(c.carried, c.target);
        EXPECT_EQ(Message(), c.message);
        EXPECT_EQ(Shown(Watched), c.shownAfter);
        // An item that was not used up may still hang on the cursor or be back in the inventory;
        // either place counts as kept. This is read before the cleanup below, which empties both.
        const bool kept = room->GetItemOnCursor() != nullptr || Inventory().HasItem(c.carried);
        EXPECT_EQ(kept, !c.usedUp);
        if (room->GetItemOnCursor())
            room->ReleaseItemOnCursor(false);
        Inventory().DelItem(c.carried);
        CloseMessage();
    }
}

TEST_F(LighthouseDoor, TheKeyFallsWithAWordOnWhereAnotherScrewdriverIs)
{
    // Gives the room a Hall to look into, which the cases of the test above do without; there the
    // same drop ends in "fell, none left".
    WriteFlagRoom("Hall", "Screwdriver");
    // The bag is decisive before the plate: with a screwdriver in both places the text is "fell,
    // one held", and "key fell" needs the plate's one shown and none in the bag.
    const struct {
        const char* name;
        bool onHallPlate;
        bool inBag;
        std::u16string message;
    } cases[] = {
        {"still on the Hall's plate", true, false, u"key fell"},
        {"taken from the Hall, in the bag", false, true, u"fell, one held"},
        {"in the bag, another on the plate", true, true, u"fell, one held"},
        {"neither", false, false, u"fell, none left"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetGame();
        Enter("LighthouseDoor");
        // Set in both directions, so a case does not depend on how the Hall's flag item starts
        // out.
        rooms->GetRoom("Hall")->FindItem("Screwdriver")->SetVisible(c.onHallPlate);
        if (c.inBag)
            Inventory().PutItem("SCREWDRIVER_INV2");
        Item("FLYER_IN").SetVisible(true);
        Inventory().PutItem("SCREWDRIVER_CR");
        DropOn("SCREWDRIVER_CR", "#M_KEYAREA");
        EXPECT_EQ(Message(), c.message);
        Inventory().DelItem("SCREWDRIVER_INV2");
        CloseMessage();
    }
}

TEST_F(LighthouseDoor, TheFlyerComesBackWithTheKeyOnlyAfterTheKeyFell)
{
    // Two clicks on the same item in the same room; KEY_FALL is what changes between them, so it
    // alone decides whether the flyer comes back.
    Item("FLYER_IN").SetVisible(true);
    ClickOn("FLYER_IN");
    EXPECT_EQ(Shown(Watched), (std::vector<std::string>{"#M_DOOR", "#M_KEYAREA", "#M_WINDOW", "FLYER_IN"}));

    EXPECT_FALSE(Inventory().HasItem("LIGHTHOUSE_KEY"));

    // Pulled back, the flyer and the key on it go into the inventory: nothing
    // stays at the door, and the word replaces the one still up.
    Item("KEY_FALL").SetVisible(true);
    // Leaves a message up on purpose, so the last check sees "flyer back" take its place.
    room->ShowMessage("KEY_FALL", true);
    ClickOn("FLYER_IN");
    // FLYER_OUT and LIGHTHOUSE_KEY_I are watched and must be absent: neither the flyer nor the key
    // may be left lying in the scene. KEY_FALL stays shown.
    EXPECT_EQ(Shown(Watched), (std::vector<std::string>{"#M_DOOR", "#M_KEYAREA", "#M_WINDOW", "KEY_FALL"}));
    EXPECT_TRUE(Inventory().HasItem("LIGHTHOUSE_KEY"));
    EXPECT_TRUE(Inventory().HasItem("FLYER"));
    EXPECT_EQ(Message(), u"flyer back");
}

TEST_F(LighthouseDoor, ASaveHoldsTheBaseRoomsBlockAlone)
{
    // Both flags are needed for the door to take the flyer. With one missing FLYER_IN would stay
    // hidden, and the check after the load would have nothing to find.
    Item("CLICK_ON_DOOR").SetVisible(true);
    Item("CLICK_ON_WINDOW").SetVisible(true);
    Inventory().PutItem("FLYER");
    DropOn("FLYER", "#M_DOOR");
    std::shared_ptr<aSerialize::aSerializeUnit> unit = SaveRoom();
    // Both units are taken from the same state, so equal bytes mean that the door's class adds
    // none of its own.
    EXPECT_EQ(unit->GetData(), SaveBaseRoom()->GetData());
    ResetGame();
    Enter("LighthouseDoor");
    LoadRoom(*unit);
    EXPECT_TRUE(Item("FLYER_IN").IsVisible());
}

} // namespace
