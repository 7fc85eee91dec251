// The sample investigation's puzzles say on screen that they are solved: the
// solved state draws its plate where the room's picture table puts it.
#include "game/SpyGame/testing/RoomDriver.h"

#include <string>
#include <vector>

using namespace roomtest;

namespace {

class SamplePuzzlesSolved : public DemoRoomDriver {};

TEST_F(SamplePuzzlesSolved, PuzzleSolvedIsShown)
{
    struct Case {
        const char* room;
        const char* flag;
        int x, y; // inside the plate's frame
        std::vector<std::string> carried;
    };
    const Case cases[] = {
        {"DnaBench", "WINPUZZLE", 366, 454, {}},
        {"Bones", "PUZZLE_COMPLITE", 366, 44, {}},
        {"Stone", "PUZZLE_COMPLITE", 366, 24, {"PAPER_SYM1", "PAPER_SYM2", "PAPER_SYM3"}},
        {"Vase", "PUZZLEWON", 366, 44, {"PIECE_11", "PIECE_12", "PIECE_1", "PIECE_2"}},
    };
    constexpr uint32_t PlateGreen = 0x2A7A3A;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        for (const std::string& item : c.carried)
            Inventory().PutItem(item);
        CRoomBase& puzzle = Enter(c.room);
        CloseMessage();
        Step();
        EXPECT_NE(Pixel(c.x, c.y), PlateGreen) << "shown before it is solved";

        puzzle.Cheat();
        CloseMessage();
        for (int i = 0; i < 60; ++i)
            Step();
        EXPECT_TRUE(Item(c.flag).IsVisible());
        EXPECT_EQ(Pixel(c.x, c.y), PlateGreen) << "no word on screen that it is solved";
    }
}

} // namespace
