// The later town squares' gifts: handed over in their order on the first
// visit only, and a save of such a square is the base room's block alone.
#include "game/SpyGame/Rooms/Locations/CTownSquareInv5.h"
#include "game/SpyGame/Rooms/Locations/CTownSquareInv8.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include <filesystem>

using namespace roomtest;

namespace {

// Enters two town square classes on a small written room and compares the inventory, by item name
// and in order, with the gifts each should hand over. The fixture builds that room from a class
// name: Open writes it, Enter brings the handover about, and Held reads the result. Open has to
// come before Enter, and DropServers is called between two squares opened in one test.
struct Case {
    const char* roomClass;
    std::vector<std::string> gifts;
};

const Case Cases[] = {
    {"TownSquareInv5", {"HAMMER", "TWEEZERS", "TEST_KIT", "FLASH_INV"}},
    {"TownSquareInv8", {"LUMINOL", "TEST_KIT"}},
};

class TownSquareGifts : public WrittenRoomDriver {
protected:
    void SetUp() override
    {
        WrittenRoomDriver::SetUp();
        if (!Staged())
            GTEST_SKIP() << "needs the staged game (stage_game)";
    }
    void Open(const std::string& roomClass)
    {
        WrittenRoom square;
        square.name = roomClass;
        square.folder = "Rooms";
        square.data["room.ini"] = "[Room]\nClass = " + roomClass + "\nRoomSize = 1024 630\n";
        square.investigation["items_ext.ini"] = "[BENCH]\nObject = bench\n";
        square.text["layouts.list"] = "@bench {X=10, Y=10, Width=50, Height=20}\n";
        // Covers the gifts of both cases, so one written room serves either class: FLASH_INV is
        // needed by the first case only and LUMINOL by the second only.
        for (const char* item : {"HAMMER", "TWEEZERS", "TEST_KIT", "FLASH_INV", "LUMINOL"}) {
            const std::string object = "o_" + std::string(item);
            square.inventoryItems += "[" + std::string(item) + "]\nObject = " + object + "\nIsQuestItem = Inventory\n";
            square.inventoryLayouts += "@" + object + " {X=0, Y=0, Width=20, Height=20}\n";
        }
        OpenWritten(square);
    }
    std::vector<std::string> Held()
    {
        std::vector<std::string> names;
        for (const CSpyItem* item : Inventory().GetItems())
            names.push_back(item->GetName());
        return names;
    }
};

TEST_F(TownSquareGifts, TheFirstVisitGivesTheListInOrderAndLaterVisitsNothing)
{
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.roomClass);
        Open(c.roomClass);
        EXPECT_TRUE(Held().empty());
        Enter(c.roomClass);
        EXPECT_EQ(mira->GetRoomEnterCount(c.roomClass), 1);
        EXPECT_EQ(Held(), c.gifts);
        // The gifts are taken out again, otherwise the empty check after the second entry could
        // not tell a second handover from items left over from the first.
        for (const std::string& gift : c.gifts)
            Inventory().DelItem(gift);
        room->Leave();
        mira->EnterToRoom("Hall"); // back from elsewhere
        Enter(c.roomClass);
        EXPECT_EQ(mira->GetRoomEnterCount(c.roomClass), 2);
        EXPECT_TRUE(Held().empty());
        DropServers();
    }
}

// The second square opened in the same test writes its own files, never
// into the staged game through the folder the first one linked.
TEST_F(TownSquareGifts, TheSecondSquareLeavesTheStagedGameAlone)
{
    // Read from the staged tree and not from the test's own data folder, so a write that went
    // through a linked folder shows up as changed text.
    const std::filesystem::path staged = StagedFolder() / "GameData/_Locations/Rooms/TownSquareInv8/room.ini";
    const std::string before = testkit::game::ReadText(staged);
    Open("TownSquareInv5");
    DropServers();
    Open("TownSquareInv8");
    EXPECT_EQ(testkit::game::ReadText(staged), before);
    EXPECT_FALSE(std::filesystem::is_symlink(data / "GameData/_Locations/Rooms/TownSquareInv8"));
}

TEST_F(TownSquareGifts, ASaveHoldsTheBaseRoomsBlockAlone)
{
    Open("TownSquareInv5");
    Enter("TownSquareInv5");
    std::shared_ptr<aSerialize::aSerializeUnit> unit = SaveRoom();
    // Equal bytes mean the square adds no field of its own after the base room's block.
    EXPECT_EQ(unit->GetData(), SaveBaseRoom()->GetData());
}

} // namespace
