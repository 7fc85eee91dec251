// The woods on a written room: the old mine (#M_MINEMAZE at 100, 100), the
// mine shaft (#M_MINESHAFT at 300, 100), both close-ups, and the door back
// (HallDoor at 500, 100). Only the way into the mine maze is handed on.
#include "game/SpyGame/Rooms/Locations/COstridWoods.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "umbr/kernel/aSerializeChild.h"

using namespace roomtest;

namespace {

// Leaves a written woods room by its three exits and checks which item, if any, the room offers as
// entry item to the room that follows. SetUp only opens the written room; the tests enter it
// themselves, since entering is also what must clear an earlier entry item. The exits are clicked
// and the returned state is compared, without going on into the target rooms. The last test takes
// a save apart to show that it is the base room's block wrapped in a child.
class OstridWoods : public WrittenRoomDriver {
protected:
    void SetUp() override
    {
        WrittenRoomDriver::SetUp();
        if (!Staged())
            GTEST_SKIP() << "needs the staged game (stage_game)";
        WrittenRoom woods;
        woods.name = "OstridWoods";
        woods.folder = "Rooms";
        woods.data["room.ini"] = "[Room]\nClass = OstridWoods\nRoomSize = 1024 630\n";
        // The class of an item decides the state its click returns: ZoomRoom gives StateZoomRoom,
        // Door gives StateDoor.
        woods.investigation["items_ext.ini"] =
            "[#M_MINEMAZE]\nClass = ZoomRoom\nObject = mine\nUseRoom = MineMaze\n"
            "[#M_MINESHAFT]\nClass = ZoomRoom\nObject = shaft\nUseRoom = MineMaze5Inv\n"
            "[HallDoor]\nClass = Door\nObject = door\nUseRoom = Hall\n";
        woods.text["layouts.list"] = "@mine {X=100, Y=100, Width=100, Height=100}\n"
                                     "@shaft {X=300, Y=100, Width=100, Height=100}\n"
                                     "@door {X=500, Y=100, Width=100, Height=100}\n";
        woods.investigation["Mira.ai"] = "[#M_MINEMAZE]\nUseTo = ONESELF\n[#M_MINESHAFT]\nUseTo = ONESELF\n"
                                         "[HallDoor]\nUseTo = ONESELF\n";
        OpenWritten(woods);
    }
    // Turns a null entry item into "none", so both outcomes compare as text; no item of this room
    // has that name.
    std::string Handed()
    {
        const CSpyItem* item = room->GetEntryItem();
        return item ? item->GetName() : "none";
    }
};

TEST_F(OstridWoods, OnlyTheWayIntoTheMineMazeIsHandedToTheNextRoom)
{
    const struct {
        const char* exit;
        uint32_t state;
        const char* handed;
    } cases[] = {
        {"#M_MINEMAZE", CRoomBase::StateZoomRoom, "#M_MINEMAZE"},
        {"#M_MINESHAFT", CRoomBase::StateZoomRoom, "none"},
        {"HallDoor", CRoomBase::StateDoor, "none"},
    };
    // The mine maze comes first, so the later cases would see its item if entering again did not
    // clear it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exit);
        Enter("OstridWoods");
        EXPECT_EQ(Handed(), "none") << "nothing before an exit";
        EXPECT_EQ(ClickOn(c.exit), c.state);
        EXPECT_EQ(Handed(), c.handed);
    }
    // Back from the mine, the way in is not handed on by whatever leaves next.
    Enter("OstridWoods");
    ClickOn("#M_MINEMAZE");
    Enter("OstridWoods");
    EXPECT_EQ(Handed(), "none");
    EXPECT_EQ(ClickOn("HallDoor"), CRoomBase::StateDoor);
    EXPECT_EQ(Handed(), "none");
}

TEST_F(OstridWoods, ASaveHoldsTheBaseBlockAloneAsAnUnnamedChild)
{
    Enter("OstridWoods");
    // Taken from the same entered room as the full save below, so the two can be compared byte by
    // byte.
    std::shared_ptr<aSerialize::aSerializeUnit> base = SaveBaseRoom();

    std::shared_ptr<aSerialize::aSerializeUnit> unit = SaveRoom();
    EXPECT_TRUE(unit->GetData().empty()) << "nothing after the base";
    EXPECT_EQ(unit->GetNamedCount(), 0u);
    ASSERT_EQ(unit->GetUnnamedCount(), 1u);
    unit->BeginLoad();
    std::shared_ptr<aSerialize::aSerializeUnit> child = unit->BeginChild("", 0);
    // The child holds one byte more than the base block: a 0 in front, then the base bytes
    // unchanged.
    std::vector<uint8_t> expected = {0}; // the version byte
    expected.insert(expected.end(), base->GetData().begin(), base->GetData().end());
    EXPECT_EQ(child->GetData(), expected);
    EXPECT_EQ(child->GetUnnamedCount(), base->GetUnnamedCount());
    EXPECT_EQ(child->GetNamedCount(), base->GetNamedCount());
    // The child was only looked at, not read to its end, so the load is broken off.
    unit->Abort();
}

} // namespace
