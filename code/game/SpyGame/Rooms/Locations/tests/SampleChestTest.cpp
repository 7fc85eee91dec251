// The sample investigation's carved chests: opened from the Attic, the key and
// the pliers picked beside the chest, the lock opened, "OBJE" cut in two
// halves in its own row and the winning block slid out, gone from the grid;
// the second chest's seventh block slid up.
#include "game/SpyGame/Rooms/MiniGames/CDonationBin.h"
#include "game/SpyGame/Rooms/MiniGames/CDonationBin2.h"
#include "game/SpyGame/testing/RoomDriver.h"

using namespace roomtest;

namespace {

class SampleChest : public DemoRoomDriver {
protected:
    // The Attic's item opens the room, which is entered.
    template <typename Room>
    Room& FromTheAttic(const std::string& item, const std::string& name)
    {
        CRoomBase& attic = Enter("Attic");
        EXPECT_EQ(ClickOn(item), CRoomBase::StateZoomRoom);
        EXPECT_EQ(attic.GetZoomRoomTarget(), name);
        return dynamic_cast<Room&>(Enter(name));
    }
    // Pressed at one point, held over another for a second, released.
    void Slide(int x0, int y0, int x1, int y1)
    {
        Press(x0, y0);
        for (int i = 0; i < 50; ++i)
            At(x1, y1);
        Release();
    }
};

TEST_F(SampleChest, TheAtticOpensItAndTheHoseComesOut)
{
    auto& chest = FromTheAttic<CDonationBin>("CarvedChest", "DonationBin");
    ASSERT_EQ(chest.GetBlocks().size(), 5u);
    // The key and the pliers picked beside the chest.
    for (const char* item : {"ChestKey", "Pliers"}) {
        ClickOn(item);
        // The investigation ends a pick once the item has flown.
        ASSERT_TRUE(RunUntil(CRoomBase::StatePicked, 5.f)) << item;
        chest.FinishPickItem();
    }
    EXPECT_TRUE(Inventory().HasItem("DONATIONBIN_KEY"));
    EXPECT_TRUE(Inventory().HasItem("PLIERS"));
    Hold("DONATIONBIN_KEY");
    // Pressed through the opening of the lock's shackle (15, 12 of its 30 x 36): the lock
    // still, not the lid around it.
    const aVec2 lock = Item("LOCK").GetPosition();
    Press(int(lock.x) + 15, int(lock.y) + 12);
    Release();
    EXPECT_FALSE(Item("DOOR").IsVisible());
    CloseMessage();
    // The chest's floor: the middles of row 3's first cell and of the cell
    // under the slot, both empty.
    Step();
    const uint32_t underBar = Pixel(312, 430), underSlot = Pixel(472, 190);
    Hold("PLIERS");
    const auto [ex, ey] = On("OBJE");
    Press(ex, ey);
    Release();
    ASSERT_EQ(chest.GetBlocks().size(), 6u);
    // The bar's halves lie in its row (row 2, y 310 to 390), not over the next.
    for (const char* half : {"OBJG", "OBJH"}) {
        SCOPED_TRACE(half);
        EXPECT_TRUE(Item(half).IsVisible());
        EXPECT_GE(Item(half).GetPosition().y, 310.f);
        EXPECT_LE(Item(half).GetPosition().y + float(Item(half).GetHeight()), 390.f);
    }
    Step();
    EXPECT_EQ(Pixel(312, 430), underBar) << std::hex << Pixel(312, 430);
    Slide(632, 270, 472, 270);
    EXPECT_EQ(chest.GetBlocks()[3].col, 2);
    Slide(472, 270, 472, 190);
    Step();
    EXPECT_TRUE(chest.IsWon());
    EXPECT_TRUE(Inventory().HasItem("HOSE"));
    EXPECT_TRUE(rooms->GetItemByFullName("DonationBin:PUZZLEWON")->IsVisible());
    // D went out through the slot: its cell is empty again.
    EXPECT_FALSE(Item("OBJD").IsVisible());
    CloseMessage();
    Step();
    EXPECT_EQ(Pixel(472, 190), underSlot) << std::hex << Pixel(472, 190);
}

// The pliers are taken by a click anywhere on their picture (pliers 240, 510, 80 x 40),
// not only on their hinge; the close-up stays open.
TEST_F(SampleChest, PliersTakenByAClickAnywhereOnTheirPicture)
{
    const std::pair<int, int> points[] = {{244, 514}, {260, 530}, {280, 518}, {300, 540}, {316, 546}};
    for (const auto& [x, y] : points) {
        SCOPED_TRACE(testing::Message() << x << ", " << y);
        auto& chest = FromTheAttic<CDonationBin>("CarvedChest", "DonationBin");
        CloseMessage();
        EXPECT_NE(ClickAt(x, y), CRoomBase::StateBack);
        ASSERT_TRUE(RunUntil(CRoomBase::StatePicked, 5.f));
        chest.FinishPickItem();
        EXPECT_TRUE(Inventory().HasItem("PLIERS"));
        TearDown();
        SetUp();
    }
}

// A block dragged towards the slot and let go above the grid (or anywhere off
// it) stays in the chest, and so does the player.
TEST_F(SampleChest, ADragLetGoOffTheGridStaysInTheCloseUp)
{
    const std::pair<int, int> ends[] = {{312, 100}, {200, 190}, {312, 560}};
    for (const auto& [x, y] : ends) {
        SCOPED_TRACE(testing::Message() << x << ", " << y);
        auto& chest = FromTheAttic<CDonationBin>("CarvedChest", "DonationBin");
        CloseMessage();
        ClickOn("ChestKey");
        ASSERT_TRUE(RunUntil(CRoomBase::StatePicked, 5.f));
        chest.FinishPickItem();
        Hold("DONATIONBIN_KEY");
        const auto [lx, ly] = On("LOCK");
        Press(lx, ly);
        Release();
        ASSERT_FALSE(Item("DOOR").IsVisible());
        CloseMessage();
        // Block A at column 0, row 0 (its middle 312, 190).
        Press(312, 190);
        for (int i = 0; i < 25; ++i)
            At(x, y);
        Release();
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(Step(), CRoomBase::StateRunning);
        EXPECT_EQ(chest.GetDraggedBlock(), -1);
        TearDown();
        SetUp();
    }
}

TEST_F(SampleChest, TheSecondChestsSeventhBlockSlidesUpAndWins)
{
    auto& chest = FromTheAttic<CDonationBin2>("CarvedChest2", "Chest2");
    ASSERT_EQ(chest.GetBlocks().size(), 7u);
    Slide(512, 390, 512, 230);
    Step();
    EXPECT_TRUE(chest.IsWon());
    EXPECT_TRUE(Item("SHUTTLE").IsVisible());
    EXPECT_TRUE(rooms->GetItemByFullName("Chest2:WINPUZZLE")->IsVisible());
}

} // namespace
