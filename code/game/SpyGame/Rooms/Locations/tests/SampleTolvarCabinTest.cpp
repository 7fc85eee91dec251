// The sample investigation's cabin and its floor safe: the loose cover always
// opens the safe's close-up, and the hammer on it takes the safe's board and
// nail away first; other uses go to the base room. The room saves the base
// room's block alone.
#include "game/SpyGame/Rooms/Locations/TolvarCabinInterior.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/testing/RoomDriver.h"

using namespace roomtest;

namespace {

const std::string LockBox = "TolvarCabinInteriorLockBox";

class SampleTolvarCabin : public DemoRoomDriver {
protected:
    void Into()
    {
        ASSERT_NE(dynamic_cast<TolvarCabinInterior*>(&Enter("TolvarCabinInterior")), nullptr);
        CloseMessage();
    }
    std::string Carried() { return room->GetItemOnCursor() ? room->GetItemOnCursor()->GetName() : ""; }
    bool BoardOn() { return FlagVisible(LockBox + ":BOARD_OPEN") && FlagVisible(LockBox + ":#M_GVOZD"); }
};

TEST_F(SampleTolvarCabin, TheLooseCoverAlwaysOpensTheLockBoxAndASaveIsTheBaseRoomsBlock)
{
    for (const bool boardOn : {true, false}) {
        SCOPED_TRACE(boardOn ? "board on" : "board off");
        Flag(LockBox + ":BOARD_OPEN")->SetVisible(boardOn);
        for (int click = 0; click < 2; ++click) {
            Into();
            EXPECT_EQ(ClickOn("LOOSE_COVER"), CRoomBase::StateZoomRoom);
            EXPECT_EQ(room->GetZoomRoomTarget(), LockBox);
        }
    }

    ExpectBaseBlockAlone();
}

TEST_F(SampleTolvarCabin, TheHammerOnTheCoverTakesTheBoardAndNailOffThenOpensTheLockBox)
{
    const struct {
        const char* carried;
        const char* target;
        bool pulled;
        uint32_t state = CRoomBase::StateRunning; // the hammer's miss
    } cases[] = {
        {"TWEEZERS", "LOOSE_COVER", false},
        // A close-up the hammer is not for opens, as with nothing held.
        {"HAMMER", "#M_LABEL", false, CRoomBase::StateZoomRoom},
        {"HAMMER", "LOOSE_COVER", true},
        {"HAMMER_INV2", "LOOSE_COVER", true}, // the town square's hammer does as well
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.carried) + " on " + c.target);
        Into();
        Inventory().PutItem(c.carried);
        const uint32_t state = DropOn(c.carried, c.target);
        EXPECT_EQ(!BoardOn(), c.pulled);
        EXPECT_EQ(Item("LOOSE_COVER").IsVisible(), !c.pulled);
        if (c.pulled) {
            EXPECT_EQ(state, CRoomBase::StateZoomRoom);
            EXPECT_EQ(room->GetZoomRoomTarget(), LockBox);
            EXPECT_EQ(Carried(), "");
            EXPECT_TRUE(Inventory().HasItem(c.carried)) << "a tool: kept";
        } else {
            EXPECT_EQ(state, c.state);
            EXPECT_EQ(Carried(), c.carried);
            room->ReleaseItemOnCursor(false);
        }
        CloseMessage();
    }
    Enter(LockBox);
    EXPECT_FALSE(Item("BOARD_OPEN").IsVisible());
    EXPECT_FALSE(Item("#M_GVOZD").IsVisible());
}

} // namespace
