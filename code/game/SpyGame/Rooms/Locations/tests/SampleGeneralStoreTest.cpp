// The sample investigation's general store: entered by the Hall's door, the
// shelf's stand-in scene finishes on entry, the way out then waits for the
// newspaper, and the photo inset opens on a click on the photo once it was read.
#include "game/SpyGame/Rooms/Locations/CGeneralStore.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "umbr/kernel/aOptionsFile.h"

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

// A close-up opens only on a click on it: no event of the demo shows the
// photo inset, the carved chest's close-up left does not, the photo does.
TEST_F(SampleGeneralStore, ThePhotoInsetOpensOnlyOnAClickOnThePhoto)
{
    aOptionsFile events(Demo + "_events.ini");
    for (events.FirstSection(); !events.IsSectionsEnd(); events.NextSection())
        EXPECT_NE(events.GetValueDef("ShowItem", ""), "GeneralStore:PHOTO_INSET")
            << events.GetValueDef("EventName", "");

    Enter("GeneralStore");
    CloseMessage();
    ClickOn("#M_PHOTO"); // before the newspaper: words only
    EXPECT_FALSE(Item("PHOTO_INSET").IsVisible());
    CloseMessage();
    ClickOn("NEWSPAPER");
    ClickOn("NEWSPAPER_INSET");
    room->FinishPickEffects();
    ASSERT_TRUE(FlagVisible("GeneralStore:NEWSPAPER_VIEWED"));
    EXPECT_EQ(ClickOn("#M_DONATION_BIN"), CRoomBase::StateZoomRoom);
    Enter("DonationBin");
    Enter("GeneralStore");
    for (int i = 0; i < 10; ++i)
        Step();
    EXPECT_FALSE(Item("PHOTO_INSET").IsVisible());
    CloseMessage();
    ClickOn("#M_PHOTO");
    EXPECT_TRUE(Item("PHOTO_INSET").IsVisible());
    CloseMessage();
    ClickOn("PHOTO_INSET");
    room->FinishPickEffects();
    EXPECT_FALSE(Item("PHOTO_INSET").IsVisible());
    EXPECT_FALSE(Inventory().HasItem("SQUARE_PAPER"));
}

} // namespace
