// The inventory room of the sample game: its class, its items by key whether
// or not an inventory holds them, its save block and a save and continue.
#include "game/SpyGame/Rooms/CRoomInventory.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "umbr/kernel/testing/aSerializeTestUtil.h"

using namespace roomtest;

namespace {

class RoomInventory : public DemoDriver {
protected:
    CRoomBase& InventoryRoom() { return *rooms->GetRoom("Inventory"); }
};

// Needs no running game: the room is made straight from the registry, so this checks the
// registration and the class's constant answers alone.
TEST(RoomInventoryClass, IsRegisteredAndNotPlayable)
{
    const std::shared_ptr<CRoomBase> made = GetRoomClassRegistry().Create("Inventory");
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<CRoomInventory*>(made.get()), nullptr);
    EXPECT_EQ(made->GetClassName(), "Inventory");
    EXPECT_FALSE(made->IsPlayableRoom());
    const uint8_t* flags = made->GetRoomFlags();
    // The four bytes are copied into a vector so that one comparison covers them all and a failure
    // prints them.
    EXPECT_EQ(std::vector<uint8_t>(flags, flags + 4), (std::vector<uint8_t>{1, 1, 0, 1}));
}

TEST_F(RoomInventory, TheSampleMakesItsOwnClassWithoutAMissingClassLine)
{
    EXPECT_NE(dynamic_cast<CRoomInventory*>(&InventoryRoom()), nullptr);
    EXPECT_EQ(InventoryRoom().entityName, "Inventory : Inventory");
    EXPECT_FALSE(log.HasFragment("Not find class"));
}

// Carrying an item must not move it out of its room's reach: the same pointer is expected before
// it is put in the inventory, while it is there and after it is taken out. An unknown key gives
// null.
TEST_F(RoomInventory, ItsItemsAreFoundByKeyWhetherOrNotCarried)
{
    CSpyItem* key = rooms->GetItemByFullName("Inventory:KEY_INV");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key, InventoryRoom().FindItem("KEY_INV"));
    EXPECT_FALSE(Inventory().HasItem("KEY_INV"));
    Inventory().PutItem("KEY_INV");
    ASSERT_TRUE(Inventory().HasItem("KEY_INV"));
    EXPECT_EQ(rooms->GetItemByFullName("Inventory:KEY_INV"), key);
    Inventory().DelItem("KEY_INV");
    EXPECT_EQ(rooms->GetItemByFullName("Inventory:KEY_INV"), key);
    EXPECT_EQ(rooms->GetItemByFullName("Inventory:NO_SUCH_ITEM"), nullptr);
}

TEST_F(RoomInventory, ItsBlockIsTheBaseDataInAnUnnamedChildAndNothingAfter)
{
    std::shared_ptr<aSerialize::aSerializeUnit> block = RoomBlock("Inventory");
    ASSERT_NE(block, nullptr);
    // The rooms manager's own version byte of the room's entity block.
    EXPECT_EQ(block->GetData(), testkit::serialize::Bytes{0});
    EXPECT_EQ(block->GetNamedCount(), 0u);
    ASSERT_EQ(block->GetUnnamedCount(), 1u);
    std::shared_ptr<aSerialize::aSerializeUnit> base = block->BeginChild("", 0);
    ASSERT_NE(base, nullptr);

    // The child holds the version byte 0, then exactly what the base writes.
    CRoomBase& inventory = InventoryRoom();
    aSerialize::aSerializeUnit plain;
    plain.BeginSave(true);
    // The qualified call goes past virtual dispatch, so the reference bytes are the base's own
    // even if the inventory class overrides Serialize.
    inventory.CRoomBase::Serialize(plain, 0);
    testkit::serialize::Bytes expected = {0};
    expected.insert(expected.end(), plain.GetData().begin(), plain.GetData().end());
    plain.End();
    EXPECT_EQ(base->GetData(), expected);
}

TEST_F(RoomInventory, ASaveAndContinueRestoresItsItemsState)
{
    CSpyItem& key = *InventoryRoom().FindItem("KEY_INV");
    CSpyItem& piece = *InventoryRoom().FindItem("PIECE_1");
    // The test saves the opposite of whatever the sample starts with. If the key starts hidden, it
    // is saved shown, hidden again below, and must come back shown.
    const bool keyShown = key.IsVisible();
    key.SetVisible(!keyShown);
    key.SetPicked(true);
    key.SetUserData("opened");
    piece.SetDisabled(true);
    log.Clear();
    std::shared_ptr<aSerialize::aSerializeUnit> saved = SaveRooms();

    // After the reset each value is also set by hand to differ from the saved one, so the state
    // found after the load can only come from the save.
    ResetGame();
    key.SetVisible(keyShown);
    key.SetPicked(false);
    key.SetUserData("");
    piece.SetDisabled(false);
    LoadRooms(*saved);

    EXPECT_EQ(key.IsVisible(), !keyShown);
    EXPECT_TRUE(key.IsPicked());
    EXPECT_EQ(key.GetUserData(), "opened");
    EXPECT_TRUE(piece.IsDisabled());
    EXPECT_FALSE(log.HasFragment("Error")) << log.Text();
}

} // namespace
