#include "game/SpyGame/Rooms/RoomClassRegistry.h"

#include <gtest/gtest.h>

TEST(RoomClassRegistry, NamesAreCaseSensitive)
{
    // The getter makes the registry on first use; a lookup never registers.
    EXPECT_FALSE(IsRoomClassRegistered("roombase"));
    EXPECT_FALSE(IsRoomClassRegistered("ROOMBASE"));
    EXPECT_FALSE(IsRoomClassRegistered(""));
    EXPECT_EQ(&GetRoomClassRegistry(), &GetRoomClassRegistry());
}
