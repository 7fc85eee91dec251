// The storage room's keypad in the real game, typed at a mouse's pace: one
// click every 0.6 s (15 frames of 40 ms: move, press, release, 12 more).
// The code "ADH" is on Tobin's note under the plate; H is the GH key pressed
// twice, which must change the letter in its cell rather than type a second
// G in the next one, however long the hand takes between the two presses. Targets are those documented in
// tools/rooms/locations/StorageRoomLock.cpp; the close-up lies at (262, 115).
#include "game/app/testing/VornRun.h"

namespace {

using testkit::game::Shot;

// A click, then the rest of the 0.6 s before the next one.
std::string Click(int x, int y, const char* what)
{
    return "click " + std::to_string(x) + " " + std::to_string(y) + "  # " + what + "\nwait_frames 12\n";
}

std::string Script()
{
    return std::string(testkit::game::IntoTheHall) + R"(
click 290 257              # the storage room's door
wait_room StorageRoomLock
wait_play 5
wait_frames 10
screenshot                 # 0: the keypad with its note
)" + Click(397, 295, "ABC: A") +
           Click(497, 295, "DEF: D, which puts A in the first cell") + Click(597, 295, "GH: G") +
           "wait_frames 30             # a slow hand: 1.7 s before the next press\n"
           "screenshot                 # 1: G in the third cell\n" + Click(597, 295, "GH again: H in its place") +
           "screenshot                 # 2: H in the third cell, the fourth empty\n" + Click(636, 370, "OK") +
           R"(wait_frames 10
screenshot                 # 3: the keypad opened
close
)";
}

// Whether a display cell (0 to 4) shows a letter: the LEDs' green ink in it.
bool CellLit(const Shot& shot, int cell)
{
    return shot.Has(262 + 90 + 64 * cell + 4, 115 + 60 + 4, 48, 42, 0x60FF60, 24);
}

// Whether a cell's pixels differ between two screenshots.
bool CellChanged(const Shot& a, const Shot& b, int cell)
{
    for (int y = 115 + 60; y < 115 + 110; ++y)
        for (int x = 262 + 90 + 64 * cell; x < 262 + 146 + 64 * cell; ++x)
            if (a.At(x, y) != b.At(x, y))
                return true;
    return false;
}

class VornPlayKeypad : public testkit::game::VornGame {};

TEST_F(VornPlayKeypad, ClicksAtAMousesPaceTypeTheNotesCode)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    ASSERT_EQ(Play("keypad", Script()), 0) << testkit::game::ReadText(userFolder / "umbr.log");
    for (const std::string& line : testkit::game::FaultLines(Log()))
        ADD_FAILURE() << line;
    const Shot plate = Screenshot(0), first = Screenshot(1), second = Screenshot(2), open = Screenshot(3);
    ExpectPixel(plate, 386, 490, 0xF4ECB0, "the note under the plate");
    for (int cell = 0; cell < 5; ++cell)
        EXPECT_FALSE(CellLit(plate, cell)) << "an empty display: cell " << cell;
    for (const Shot* shot : {&first, &second}) {
        EXPECT_TRUE(CellLit(*shot, 0) && CellLit(*shot, 1) && CellLit(*shot, 2)) << "A, D and the GH key's letter";
        EXPECT_FALSE(CellLit(*shot, 3)) << "the second press changed the third cell's letter, typed nothing new";
    }
    EXPECT_TRUE(CellChanged(first, second, 2)) << "G became H";
    ExpectPixel(open, 356, 429, 0x2A7A3A, "OPENED");
}

} // namespace
