// Every room that opens an inset over itself (the store's gazette and photo,
// the cars' letter, the robot's plan) closes it on a press beside it, and
// that press reaches nothing beneath: no door, no close-up.
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include <string>

using namespace roomtest;

namespace {

class InsetTakesAPress : public DemoRoomDriver {};

TEST_F(InsetTakesAPress, APressBesideAnOpenInsetClosesItAlone)
{
    const struct {
        const char *room, *inset;
        int x, y; // beside the inset, on a door or a close-up
    } cases[] = {
        {"GeneralStore", "NEWSPAPER_INSET", 140, 300}, // the shelf's scene
        {"GeneralStore", "PHOTO_INSET", 140, 300},
        {"RestStopCarInteriorNoemie", "LETTER_AND_PHOTO_INSET", 940, 450}, // the way out
        {"RestStopCarInteriorVelora", "LETTER_AND_PHOTO_INSET", 940, 450},
        {"StorageRobot", "ROLL_UP_INSET", 840, 360}, // the ENTER button
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.room) + " " + c.inset);
        Enter(c.room);
        CloseMessage();
        Step();
        Item(c.inset).SetVisible(true);
        const uint32_t state = ClickAt(c.x, c.y);
        EXPECT_NE(state, CRoomBase::StateDoor);
        EXPECT_NE(state, CRoomBase::StateZoomRoom);
        for (int i = 0; i < 300 && room->GetState() != CRoomBase::StatePicked; ++i)
            Step();
        if (room->GetState() == CRoomBase::StatePicked)
            room->FinishPickItem();
        EXPECT_FALSE(Item(c.inset).IsVisible());
        EXPECT_EQ(room->GetState(), CRoomBase::StateRunning);
        CloseMessage();
    }
}

} // namespace
