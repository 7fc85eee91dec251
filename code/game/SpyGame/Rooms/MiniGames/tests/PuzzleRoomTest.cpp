/*
 * Checks the conversion of hexadecimal ARGB text to four floats, and that the room registry
 * creates a CAssembleCup from its class name.
 */
#include "game/SpyGame/Rooms/MiniGames/CAssembleCup.h"
#include "game/SpyGame/Rooms/MiniGames/PuzzleRoom.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"

#include <gtest/gtest.h>

TEST(PuzzleRoom, ArgbTextToFloats)
{
    struct Case {
        const char* text;
        std::array<float, 4> argb;
    };
    // The floats come in the text's order, alpha first, each byte divided by 255: in 80FF0033 the
    // 80 is 128 and the 33 is 51. Short text fills from the blue end, so FF leaves alpha at 0.
    const Case cases[] = {
        {"FF00FF00", {1.f, 0.f, 1.f, 0.f}},
        {"80FF0033", {128.f / 255.f, 1.f, 0.f, 51.f / 255.f}},
        {"FF", {0.f, 0.f, 0.f, 1.f}},  // short: the low bytes
        {"zz", {0.f, 0.f, 0.f, 0.f}},  // not hexadecimal
        {"", {0.f, 0.f, 0.f, 0.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::array<float, 4> got = PuzzleRoom::ArgbToFloats(c.text);
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(got[i], c.argb[i]) << i;
    }
}

TEST(AssembleCup, IsRegisteredUnderItsClassName)
{
    EXPECT_TRUE(IsRoomClassRegistered("AssembleCup"));
    const std::shared_ptr<CRoomBase> room = GetRoomClassRegistry().Create("AssembleCup");
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->GetClassName(), "AssembleCup");
    EXPECT_NE(dynamic_cast<CAssembleCup*>(room.get()), nullptr);
}
