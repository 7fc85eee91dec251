// The storage facility on a written room: the wooden hand's place
// (#M_WOOD_HAND at 100, 100), the tiara's stand (#M_TIARA at 250, 100), the
// crate beside it (#M_2761 at 400, 100), the mouth (MOUTH_HALF at 550, 100) and the metal box
// (BOX_METAL at 700, 100), each 100 x 100, the open box (BOX_METAL_OPEN)
// hidden in the box's place; the items that show a thing in place are hidden
// flags. The sample's box is drawn open once all three are in place.
#include "game/SpyGame/Rooms/Locations/CStorageFacility.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/testing/RoomDriver.h"

using namespace roomtest;

namespace {

const char* const Shown[] = {"CN_METALBOX", "CN_TIARA", "CN_MOUTH"};

class StorageFacility : public WrittenRoomDriver {
protected:
    void SetUp() override
    {
        WrittenRoomDriver::SetUp();
        if (!Staged())
            GTEST_SKIP() << "needs the staged game (stage_game)";
    }
    void Open(bool clickFlag)
    {
        WrittenRoom store;
        store.name = "StorageFacility";
        store.folder = "Rooms";
        store.data["room.ini"] = "[Room]\nClass = StorageFacility\nRoomSize = 1024 630\n";
        std::string items, layouts;
        int x = 100;
        for (const char* area : {"#M_WOOD_HAND", "#M_TIARA", "#M_2761", "MOUTH_HALF", "BOX_METAL"}) {
            items += "[" + std::string(area) + "]\nObject = o" + std::to_string(x) + "\n";
            layouts += "@o" + std::to_string(x) + " {X=" + std::to_string(x) + ", Y=100, Width=100, Height=100}\n";
            x += 150;
        }
        items += "[BOX_METAL_OPEN]\nObject = open_box\nVisible = 0\n";
        layouts += "@open_box {X=700, Y=100, Width=100, Height=100}\n";
        std::vector<std::string> flags(std::begin(Shown), std::end(Shown));
        flags.push_back("ALL_DONE");
        if (clickFlag)
            flags.push_back("BOX_METAL_CLICK");
        for (const std::string& flag : flags) {
            items += "[" + flag + "]\nObject = f" + std::to_string(x) + "\nVisible = 0\n";
            layouts += "@f" + std::to_string(x) + " {X=" + std::to_string(x - 600) + ", Y=400, Width=8, Height=8}\n";
            x += 10;
        }
        store.investigation["items_ext.ini"] = items;
        store.text["layouts.list"] = layouts;
        store.text["room.txt"] = "SM_STORAGEFACILITY_METALBOX = \"A metal box\"\n"
                                 "SM_STORAGEFACILITY_METALBOX_OPEN = \"An open box\"\n";
        for (const char* item : {"WOOD_HAND", "NECKLACE", "MASLENKA"}) {
            store.inventoryItems += "[" + std::string(item) + "]\nObject = i_" + item + "\nIsQuestItem = Inventory\n";
            store.inventoryLayouts += "@i_" + std::string(item) + " {X=0, Y=0, Width=40, Height=40}\n";
        }
        OpenWritten(store);
        Enter("StorageFacility");
    }
    std::string Carried() { return room->GetItemOnCursor() ? room->GetItemOnCursor()->GetName() : ""; }
    std::string ShownNow()
    {
        std::string names;
        for (const char* name : Shown)
            if (Item(name).IsVisible())
                names += std::string(names.empty() ? "" : " ") + name;
        return names;
    }
};

TEST_F(StorageFacility, EachThingGoesToItsOwnPlaceOnly)
{
    const struct {
        const char* carried;
        const char* target;
        const char* shown; // empty: refused, still carried
    } cases[] = {
        {"WOOD_HAND", "#M_WOOD_HAND", "CN_METALBOX"},
        {"NECKLACE", "#M_TIARA", "CN_TIARA"},
        {"NECKLACE", "#M_2761", ""}, // the crate beside the stand is not the stand
        {"MASLENKA", "MOUTH_HALF", "CN_MOUTH"},
        {"WOOD_HAND", "MOUTH_HALF", ""},
        {"NECKLACE", "#M_WOOD_HAND", ""},
        {"MASLENKA", "#M_TIARA", ""},
        {"WOOD_HAND", "BOX_METAL", ""},
    };
    Open(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.carried) + " on " + c.target);
        for (const char* name : Shown)
            Item(name).SetVisible(false);
        Inventory().PutItem(c.carried);
        DropOn(c.carried, c.target);
        EXPECT_EQ(ShownNow(), c.shown);
        if (*c.shown) {
            EXPECT_EQ(Carried(), "");
            EXPECT_FALSE(Inventory().HasItem(c.carried)) << "used up";
        } else {
            EXPECT_EQ(Carried(), c.carried);
            room->ReleaseItemOnCursor(false);
            Inventory().DelItem(c.carried);
        }
        CloseMessage();
    }
}

TEST_F(StorageFacility, EveryClickOnTheMetalBoxShowsItsText)
{
    for (const bool clickFlag : {true, false}) {
        SCOPED_TRACE(clickFlag ? "with the click flag" : "without it");
        Open(clickFlag);
        for (int click = 0; click < 3; ++click) {
            ClickOn("BOX_METAL");
            EXPECT_EQ(Message(), u"A metal box") << click;
            if (clickFlag) {
                EXPECT_TRUE(Item("BOX_METAL_CLICK").IsVisible());
            }
            CloseMessage();
        }
        EXPECT_EQ(ShownNow(), "");
        DropServers();
    }
}

const struct {
    const char* carried;
    const char* target;
} Places[] = {{"WOOD_HAND", "#M_WOOD_HAND"}, {"NECKLACE", "#M_TIARA"}, {"MASLENKA", "MOUTH_HALF"}};

// The last thing in place opens the box: it is drawn open where it stood,
// and answers a click as open.
TEST_F(StorageFacility, AllThreeInPlaceShowTheBoxOpen)
{
    Open(true);
    for (const auto& place : Places) {
        EXPECT_TRUE(Item("BOX_METAL").IsVisible());
        EXPECT_FALSE(Item("BOX_METAL_OPEN").IsVisible());
        Inventory().PutItem(place.carried);
        DropOn(place.carried, place.target);
        CloseMessage();
    }
    EXPECT_TRUE(Item("ALL_DONE").IsVisible());
    EXPECT_TRUE(Item("BOX_METAL_OPEN").IsVisible());
    EXPECT_FALSE(Item("BOX_METAL").IsVisible());
    ClickAt(750, 150);
    EXPECT_EQ(Message(), u"An open box");
}

TEST_F(StorageFacility, ASaveHoldsTheBaseRoomsBlockAlone)
{
    Open(true);
    Inventory().PutItem("NECKLACE");
    DropOn("NECKLACE", "#M_TIARA");
    ExpectBaseBlockAlone();
}

class SampleStorageFacility : public DemoRoomDriver {};

// The sample's metal box (560, 380, 160 x 110): shut, its front metal above
// its BOX; once all three are in place, open, its inside dark there.
TEST_F(SampleStorageFacility, TheBoxIsDrawnOpenOnceAllThreeAreInPlace)
{
    constexpr uint32_t Inside = 0x181A1E;
    Enter("StorageFacility");
    CloseMessage();
    Step();
    EXPECT_EQ(Pixel(640, 420), 0x8890A0u) << std::hex << Pixel(640, 420);
    for (const auto& place : Places) {
        Inventory().PutItem(place.carried);
        DropOn(place.carried, place.target);
        CloseMessage();
    }
    EXPECT_TRUE(FlagVisible("StorageFacility:ALL_DONE"));
    Step();
    EXPECT_EQ(Pixel(640, 420), Inside) << std::hex << Pixel(640, 420);
}

} // namespace
