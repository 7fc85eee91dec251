/*
 * Checks that room classes are looked up by exact name in one shared registry, and that a
 * registered name creates a room.
 */
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <gtest/gtest.h>

TEST(RoomClassRegistry, NamesAreCaseSensitive)
{
    // The getter makes the registry on first use; a lookup never registers.
    EXPECT_FALSE(IsRoomClassRegistered("roombase"));
    EXPECT_FALSE(IsRoomClassRegistered("ROOMBASE"));
    EXPECT_FALSE(IsRoomClassRegistered(""));
    // Comparing addresses proves both calls return the same object, not equal copies.
    EXPECT_EQ(&GetRoomClassRegistry(), &GetRoomClassRegistry());
}

TEST(RoomClassRegistry, RoomBaseIsRegistered)
{
    EXPECT_TRUE(IsRoomClassRegistered("RoomBase"));
    std::unique_ptr<CRoomBase> room = GetRoomClassRegistry().Create("RoomBase");
    // ASSERT rather than EXPECT, since the lines below dereference the pointer.
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->GetClassName(), "RoomBase");
    EXPECT_EQ(room->GetState(), CRoomBase::StateCreated);
}
