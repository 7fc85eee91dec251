// The general store on a written room: the photo's texts before and after,
// the newspaper opened once, the insets closed by their pick with nothing
// added to the inventory, the coat moved, the way out held after the
// hidden-object scene until the newspaper was read (and open, logged once,
// when the data lacks the flag), and the flags of the scene and the donation
// bin on entry.
#include "game/SpyGame/Rooms/Locations/CGeneralStore.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "umbr/kernel/testing/aSerializeTestUtil.h"

using namespace roomtest;
using testkit::serialize::Bytes;

namespace {

// With viewedFlag false the room has no NEWSPAPER_VIEWED item at all. That differs from a hidden
// one: hidden means the newspaper is still unread, absent means there is no flag to look up.
WrittenRoom StoreLayout(bool viewedFlag = true)
{
    WrittenRoom layout;
    layout.name = "GeneralStore";
    layout.folder = "Rooms";
    layout.data["room.ini"] = "[Room]\nClass = GeneralStore\nRoomSize = 1024 630\n";
    std::string items, layouts;
    // Items are 60 wide and x moves on by 80, so neighbours keep a gap of 20 and a click lands on
    // one of them: #M_GENERAL_STORE_HO at 20, #M_PHOTO at 100, and so on to COAT_MOVED at 740,
    // well inside the room's 1024.
    int x = 20;
    const auto add = [&](const std::string& name, bool visible, const std::string& extra = "") {
        items += "[" + name + "]\nObject = " + name + "\nVisible = " + (visible ? "1" : "0") + "\n" + extra;
        layouts += "@" + name + " {X=" + std::to_string(x) + ", Y=200, Width=60, Height=60}\n";
        x += 80;
    };
    for (const char* name : {"#M_GENERAL_STORE_HO", "#M_PHOTO", "NEWSPAPER", "COAT", "#M_BACK"})
        add(name, true);
    add("#M_DONATION_BIN", true, "Class = Door\nUseRoom = GeneralStore\n"); // a way in, as into the chest
    // Both insets are quest items that carry CLIPPING, so the tests can check that the pick
    // closing them leaves it out of the inventory.
    add("NEWSPAPER_INSET", false, "IsQuestItem = Inventory\nItem = CLIPPING\n");
    add("PHOTO_INSET", false, "IsQuestItem = Inventory\nItem = CLIPPING\n");
    if (viewedFlag)
        add("NEWSPAPER_VIEWED", false);
    add("COAT_MOVED", false);
    layout.investigation["items_ext.ini"] = items;
    layout.investigation["Mira.ai"] = "[ROOM]\nBackItem = #M_BACK\n[#M_DONATION_BIN]\nUseTo = ONESELF\n"
                                      "[NEWSPAPER_INSET]\nUseTo = GeneralStore:COAT\n"
                                      "[PHOTO_INSET]\nUseTo = GeneralStore:COAT\n";
    layout.text["layouts.list"] = layouts;
    layout.text["room.txt"] = "PhotoBeforeDialog = \"Before\"\nPhotoAfterDialog = \"After\"\nLookNewspaper = \"Read it\"\n"
                              "NewspaperBack = \"Back on the counter\"\n";
    // CLIPPING is defined for the inventory too, so finding it absent after a pick is not down to
    // an unknown item.
    layout.inventoryItems = "[CLIPPING]\nObject = clipping\nIsQuestItem = Inventory\n";
    layout.inventoryLayouts = "@clipping {X=0, Y=0, Width=40, Height=40}\n";
    return layout;
}

class Store : public WrittenRoomDriver {
protected:
    void SetUp() override
    {
        WrittenRoomDriver::SetUp();
        if (!Staged())
            GTEST_SKIP() << "needs the staged game (stage_game)";
    }
    CGeneralStore& Open()
    {
        OpenWritten(StoreLayout());
        // A room of another class makes this reference cast throw std::bad_cast, so the test fails
        // here and not at some later check.
        return dynamic_cast<CGeneralStore&>(Enter("GeneralStore"));
    }
    bool Shown(const std::string& name) { return Item(name).IsVisible(); }
    // The message of a click, closed again.
    std::u16string Said(const std::string& item)
    {
        ClickOn(item);
        const std::u16string text = Message();
        CloseMessage();
        return text;
    }
    // An inset clicked and its pick's effects run to their end: the room's state after.
    uint32_t CloseInset(const std::string& inset)
    {
        ClickOn(inset);
        // Callers check visibility, messages and the inventory right after this, so the effects
        // have to be run out before the state is read.
        room->FinishPickEffects();
        return room->GetState();
    }
};

TEST_F(Store, TheWayOutWaitsForTheNewspaperOnceTheSceneIsDone)
{
    Open();
    EXPECT_EQ(Said("#M_PHOTO"), u"Before");
    EXPECT_EQ(ClickOn("#M_BACK"), CRoomBase::StateBack) << "before the scene the way out is open";

    // Setting the flag takes two steps: its room is written, then its item is shown, as a hidden
    // flag item counts as unset. The click above ended in StateBack, so the store has to be
    // entered again before the next one.
    WriteFlagRoom("GeneralStoreHO", "LOCATIONFINISHED");
    Flag("GeneralStoreHO:LOCATIONFINISHED")->SetVisible(true);
    Enter("GeneralStore");
    EXPECT_EQ(Said("#M_BACK"), u"Read it");
    EXPECT_EQ(room->GetState(), CRoomBase::StateRunning);
    // The finished scene alone does not change the photo's text; the newspaper has to be read
    // first.
    EXPECT_EQ(Said("#M_PHOTO"), u"Before");

    // The newspaper and its inset swap places: one is hidden while the other is shown, and closing
    // the inset swaps them back.
    ClickOn("NEWSPAPER");
    EXPECT_FALSE(Shown("NEWSPAPER"));
    EXPECT_TRUE(Shown("NEWSPAPER_INSET"));
    EXPECT_EQ(CloseInset("NEWSPAPER_INSET"), CRoomBase::StateRunning);
    EXPECT_FALSE(Shown("NEWSPAPER_INSET"));
    // Closing runs through a pick, yet the inset must not be left marked as picked.
    EXPECT_FALSE(Item("NEWSPAPER_INSET").IsPicked());
    EXPECT_TRUE(Shown("NEWSPAPER")) << "back on the counter";
    EXPECT_EQ(Message(), u"Back on the counter");
    CloseMessage();
    EXPECT_TRUE(Shown("NEWSPAPER_VIEWED"));
    EXPECT_FALSE(Inventory().HasItem("CLIPPING"));

    EXPECT_EQ(Said("#M_PHOTO"), u"After");
    ASSERT_TRUE(Shown("PHOTO_INSET"));
    // The open inset takes the next press, the way out the one after.
    EXPECT_EQ(CloseInset("PHOTO_INSET"), CRoomBase::StateRunning);
    EXPECT_FALSE(Shown("PHOTO_INSET"));
    EXPECT_EQ(ClickOn("#M_BACK"), CRoomBase::StateBack);
}

TEST_F(Store, WithoutTheNewspaperFlagTheWayOutIsLoggedOnceAndOpen)
{
    OpenWritten(StoreLayout(false));
    WriteFlagRoom("GeneralStoreHO", "LOCATIONFINISHED");
    Flag("GeneralStoreHO:LOCATIONFINISHED")->SetVisible(true);
    // Cleared after the setup, so the count at the end covers the two entries below and nothing
    // earlier.
    log.Clear();
    // The second pass repeats both entry and click: the way out must answer StateBack again
    // without adding a second log line.
    for (int pass = 0; pass < 2; ++pass) {
        Enter("GeneralStore");
        EXPECT_EQ(ClickOn("#M_BACK"), CRoomBase::StateBack) << pass;
        EXPECT_EQ(Message(), u"") << pass;
    }
    EXPECT_EQ(log.CountLines("CItemFlags::Read(). No flag item 'GeneralStore:NEWSPAPER_VIEWED'"), 1u) << log.Text();
}

TEST_F(Store, ThePhotoInsetClosesTheCoatMovesAndTheOtherRoomsFlagsShowOnEntry)
{
    CGeneralStore& store = Open();
    EXPECT_FALSE(Item("#M_GENERAL_STORE_HO").HasMagicStars()) << "nothing to find on the shelf: no stars";
    EXPECT_FALSE(Item("#M_DONATION_BIN").IsDisabled());

    // The bin is tried with its flag missing, then present but hidden, then shown. Only the last
    // disables it and gives it the default cursor; the shelf has no stars in any of the three.
    WriteFlagRoom("GeneralStoreHO", "LOCATIONFINISHED");
    WriteFlagRoom("DonationBin", "PUZZLEWON");
    Enter("GeneralStore");
    EXPECT_FALSE(Item("#M_GENERAL_STORE_HO").HasMagicStars());
    EXPECT_FALSE(Item("#M_DONATION_BIN").IsDisabled());
    Flag("GeneralStoreHO:LOCATIONFINISHED")->SetVisible(true);
    Flag("DonationBin:PUZZLEWON")->SetVisible(true);
    Enter("GeneralStore");
    EXPECT_FALSE(Item("#M_GENERAL_STORE_HO").HasMagicStars());
    EXPECT_TRUE(Item("#M_DONATION_BIN").IsDisabled());
    EXPECT_EQ(Item("#M_DONATION_BIN").GetCursorName(), "default");

    // Shown directly, without a click on the photo. Closing this inset must not count as reading
    // the newspaper, so NEWSPAPER_VIEWED stays hidden.
    Item("PHOTO_INSET").SetVisible(true);
    EXPECT_EQ(CloseInset("PHOTO_INSET"), CRoomBase::StateRunning);
    EXPECT_FALSE(Shown("PHOTO_INSET"));
    EXPECT_FALSE(Shown("NEWSPAPER_VIEWED"));
    EXPECT_FALSE(Inventory().HasItem("CLIPPING"));

    ClickOn("COAT");
    EXPECT_FALSE(Shown("COAT"));
    EXPECT_TRUE(Shown("COAT_MOVED"));

    EXPECT_EQ(store.GetHatMoveSound(), nullptr);
    std::shared_ptr<aSerialize::aSerializeUnit> unit = SaveRoom();
    // The room's own data is this one byte, so it holds nothing about the coat, although
    // COAT_MOVED is still shown after the load.
    EXPECT_EQ(unit->GetData(), (Bytes{0})) << "the hat sound absent here";
    dynamic_cast<CGeneralStore&>(LoadRoom(*unit));
    EXPECT_TRUE(Shown("COAT_MOVED"));
}

} // namespace
