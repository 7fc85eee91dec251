// The sample investigation's general store: entered by the Hall's door, the
// shelf's stand-in scene finishes on entry, the way out then waits for the
// newspaper, and the photo inset shows once it was read.
#include "game/SpyGame/Rooms/Locations/CGeneralStore.h"
#include "game/SpyGame/testing/RoomDriver.h"

using namespace roomtest;

namespace {

class SampleGeneralStore : public DemoRoomDriver {};

TEST_F(SampleGeneralStore, TheWayOutWaitsForTheNewspaperAfterTheShelf)
{
    CRoomBase& hall = Enter("Hall");
    EXPECT_EQ(ClickOn("GeneralStoreDoor"), CRoomBase::StateDoor);
    EXPECT_EQ(hall.GetDoorTarget(), "GeneralStore");

    auto& store = dynamic_cast<CGeneralStore&>(Enter("GeneralStore"));
    CloseMessage();
    EXPECT_NE(store.GetHatMoveSound(), nullptr);
    EXPECT_TRUE(Item("#M_GENERAL_STORE_HO").HasMagicStars());
    EXPECT_EQ(ClickOn("#M_GENERAL_STORE_HO"), CRoomBase::StateZoomRoom);
    EXPECT_EQ(store.GetZoomRoomTarget(), "GeneralStoreHO");

    Flag("GeneralStoreHO:LOCATIONFINISHED")->SetVisible(true); // the demo's event
    Enter("GeneralStore");
    CloseMessage();
    EXPECT_FALSE(Item("#M_GENERAL_STORE_HO").HasMagicStars());
    ClickOn("#M_BACK");
    EXPECT_EQ(Message(), u"I should read that newspaper first.");
    CloseMessage();
    ClickOn("NEWSPAPER");
    ClickOn("NEWSPAPER_INSET");
    room->FinishPickEffects();
    EXPECT_TRUE(FlagVisible("GeneralStore:NEWSPAPER_VIEWED"));
    EXPECT_FALSE(Inventory().HasItem("SQUARE_PAPER"));
    EXPECT_EQ(ClickOn("#M_BACK"), CRoomBase::StateDoor);
}

} // namespace
