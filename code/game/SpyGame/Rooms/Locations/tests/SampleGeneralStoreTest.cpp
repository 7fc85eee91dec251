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
    // Nothing lies on the shelf to find: no stars; the first line names it,
    // bare as it is, without promising anything on it.
    const std::u16string first = Message();
    EXPECT_NE(first.find(u"SHELF"), std::u16string::npos);
    EXPECT_NE(first.find(u"bare"), std::u16string::npos);
    EXPECT_EQ(first.find(u"wants a look"), std::u16string::npos);
    CloseMessage();
    EXPECT_NE(store.GetHatMoveSound(), nullptr);
    EXPECT_FALSE(Item("#M_GENERAL_STORE_HO").HasMagicStars());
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
    EXPECT_TRUE(Item("NEWSPAPER").IsVisible());
    EXPECT_EQ(Message(), u"The store's owner is missing, says the gazette. I put it back on the counter.");
    CloseMessage();
    EXPECT_EQ(ClickOn("#M_BACK"), CRoomBase::StateDoor);
}

// The store's CHEST is its own alms chest: a word, and the store stays; the
// attic's carved chest is not opened from here.
TEST_F(SampleGeneralStore, ItsChestIsTheStoresOwnAndSaysSo)
{
    Enter("GeneralStore");
    CloseMessage();
    EXPECT_EQ(ClickOn("#M_DONATION_BIN"), CRoomBase::StateRunning);
    EXPECT_EQ(Message(), u"The store's alms chest, for the parish poor. Plain and empty: not one of the carved "
                         u"chests from the attic.");
    EXPECT_EQ(room->GetName(), "GeneralStore");
    // The carved chest won in the Study, the store's own chest still answers.
    CloseMessage();
    ASSERT_NE(Flag("DonationBin:PUZZLEWON"), nullptr);
    Flag("DonationBin:PUZZLEWON")->SetVisible(true);
    Enter("GeneralStore");
    CloseMessage();
    ClickOn("#M_DONATION_BIN");
    EXPECT_EQ(Message(), u"The store's alms chest, for the parish poor. Plain and empty: not one of the carved "
                         u"chests from the attic.");
}

// A close-up opens only on a click on it: no event of the demo shows the
// photo inset, the shelf's close-up left does not, the photo does.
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
    CloseMessage();
    EXPECT_EQ(ClickOn("#M_GENERAL_STORE_HO"), CRoomBase::StateZoomRoom);
    Enter("GeneralStoreHO");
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

// An inset closes where it was shown: nothing flies off named as an
// inventory thing, so the screen never announces what the inventory does not get.
TEST_F(SampleGeneralStore, AnInsetClosesWithoutFlyingToTheInventory)
{
    Enter("GeneralStore");
    CloseMessage();
    for (const char* inset : {"NEWSPAPER_INSET", "PHOTO_INSET"}) {
        SCOPED_TRACE(inset);
        ClickOn(inset == std::string("PHOTO_INSET") ? "#M_PHOTO" : "NEWSPAPER");
        CloseMessage();
        ASSERT_TRUE(Item(inset).IsVisible());
        const size_t slots = Inventory().GetSlots().size();
        ClickOn(inset);
        EXPECT_TRUE(room->GetFlyList().empty());
        for (int i = 0; i < 300 && room->GetState() != CRoomBase::StatePicked; ++i)
            Step();
        room->FinishPickItem();
        EXPECT_FALSE(Item(inset).IsVisible());
        EXPECT_EQ(room->GetState(), CRoomBase::StateRunning);
        EXPECT_EQ(Inventory().GetSlots().size(), slots);
        CloseMessage();
    }
    EXPECT_TRUE(FlagVisible("GeneralStore:NEWSPAPER_VIEWED"));
}

// A press beside an open inset closes it and nothing beneath: the shelf's
// scene does not open behind the gazette or the photo.
TEST_F(SampleGeneralStore, APressBesideAnOpenInsetClosesItAloneWhereverItFalls)
{
    Flag("GeneralStore:NEWSPAPER_VIEWED")->SetVisible(true); // the photo's inset opens
    struct Case { const char* inset; const char* opener; int x, y; };
    // On the shelf, whose scene would open.
    for (const Case& c : {Case{"NEWSPAPER_INSET", "NEWSPAPER", 140, 300}, Case{"PHOTO_INSET", "#M_PHOTO", 140, 300}}) {
        SCOPED_TRACE(std::string(c.inset) + " " + std::to_string(c.x));
        Enter("GeneralStore");
        CloseMessage();
        ClickOn(c.opener);
        CloseMessage();
        ASSERT_TRUE(Item(c.inset).IsVisible());
        EXPECT_NE(ClickAt(c.x, c.y), CRoomBase::StateZoomRoom);
        for (int i = 0; i < 300 && room->GetState() != CRoomBase::StatePicked; ++i)
            Step();
        room->FinishPickItem();
        EXPECT_FALSE(Item(c.inset).IsVisible());
        EXPECT_EQ(room->GetState(), CRoomBase::StateRunning);
        CloseMessage();
    }
}

// The coat moves aside on the first press, and says so.
TEST_F(SampleGeneralStore, TheCoatSaysWhatItsMoveShowed)
{
    Enter("GeneralStore");
    CloseMessage();
    ClickOn("COAT");
    EXPECT_TRUE(Item("COAT_MOVED").IsVisible());
    EXPECT_NE(Message().find(u"pockets are empty"), std::u16string::npos);
}

// The shelf's stand-in scene: the first look does not call it searched
// before it was looked at; a later visit does.
TEST_F(SampleGeneralStore, TheShelfIsCalledSearchedOnlyAfterTheFirstLook)
{
    Enter("GeneralStoreHO");
    const std::u16string first = Message();
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first.find(u"searched"), std::u16string::npos);
    CloseMessage();
    Enter("GeneralStore");
    CloseMessage();
    Enter("GeneralStoreHO");
    EXPECT_NE(Message().find(u"searched"), std::u16string::npos);
}

} // namespace
