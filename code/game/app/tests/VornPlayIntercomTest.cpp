// The Hall's intercom and window lock in the real game: its cover opened, input B switched on,
// the three tiles that carry the current turned through every combination of
// their quarter turns (a connected circuit takes no more turns, so the sweep
// ends on it whatever the random layout was), the cover closed and the flat's
// number dialled; then the Hall's hairpin picked and the window lock solved
// through the panel's solve button; then the storage room's keypad typed
// "ADH"; last the cabin's hammer taken through the Hall's cabin door, the
// floor safe's board nailed off and its drums swept through every setting,
// the door tried at each, until it opens. Targets are those documented in
// tools/rooms/locations/ Intercom.cpp, WindowLock.cpp, StorageRoomLock.cpp,
// TolvarCabinInterior.cpp and TolvarCabinInteriorLockBox.cpp; the
// intercom's close-up lies at (212, 55), the keypad's and the safe's at (262, 115).
#include "game/app/testing/VornRun.h"

#include <string>

namespace {

using testkit::game::Shot;

// The corner of cell (1, 2) turns through its four quarter turns between
// single turns of the straights of cells (2, 2) and (5, 3).
std::string Sweep()
{
    const char* corner = "click 524 139\nwait_frames 14\n";
    std::string lines;
    for (const char* other : {"click 524 187\n", "click 572 331\n", "click 524 187\n", ""}) {
        for (int i = 0; i < 3; ++i)
            lines += corner;
        if (*other)
            lines += std::string(other) + "wait_frames 14\n";
    }
    return lines;
}

// The safe's drums (3, 2 and 2 symbols) turned through all their settings,
// the door tried before each turn: it opens at the code whatever the start.
std::string DrumSweep()
{
    const char* door = "click 637 315\nwait_frames 2\n";
    std::string lines;
    for (int third = 0; third < 2; ++third) {
        for (int second = 0; second < 2; ++second) {
            for (int first = 0; first < 3; ++first)
                lines += std::string(door) + "click 392 295\nwait_frames 13\n";
            lines += "click 452 295\nwait_frames 13\n";
        }
        lines += "click 512 295\nwait_frames 13\n";
    }
    return lines;
}

std::string Script()
{
    return std::string(testkit::game::IntoTheHall) + R"(
screenshot                 # 0: the Hall with the intercom's door and note
click 290 122              # the intercom's door
wait_room Intercom
wait_play 5
click 332 455              # the cover, beside the keys
wait_frames 5
click 342 275              # switch 2: input B
wait_frames 5
)" + Sweep() + R"(wait_frames 10
screenshot                 # 1: the circuit connected, outputs A and C lit
click 692 475              # the open box: the cover closed
wait_frames 5
click 578 395              # #
wait_frames 5
click 450 283              # 4
wait_frames 5
click 450 227              # 1
wait_frames 5
click 450 339              # 7
wait_frames 40
screenshot                 # 2: the door open, the event's words
click 230 300              # the wall beside the intercom: back to the Hall
wait_room Hall
wait_frames 10
click 270 234              # the hairpin
wait_frames 60
click 290 200              # the window's door
wait_room WindowLock
wait_play 5
wait_frames 10
click 512 23               # the solve button ...
wait_frames 20
click 402 442              # ... Yes: the pin goes in, the lock is solved
wait_frames 40
screenshot                 # 3: the window lock won
click 100 300              # the wall: back to the Hall
wait_room Hall
wait_frames 10
click 290 268              # the storage room's door
wait_room StorageRoomLock
wait_play 5
click 397 295              # ABC: A
wait_frames 50
click 497 295              # DEF: D
wait_frames 50
click 597 295              # GH: G ...
wait_frames 3
click 597 295              # ... H
wait_frames 50
click 636 370              # OK
wait_frames 40
screenshot                 # 4: the keypad opened
click 300 120              # beside the plate: back to the Hall
wait_room Hall
wait_frames 10
click 290 305              # the cabin's door
wait_room TolvarCabinInterior
wait_play 5
click 800 520              # the hammer
wait_frames 60
click 510 495              # the loose cover: the floor safe
wait_room TolvarCabinInteriorLockBox
wait_play 5
move 512 754               # the inventory strip opens
wait_frames 12
click 330 716              # the hammer from the first slot
click 452 295              # on the nail: the board comes off
wait_frames 20
screenshot                 # 5: the drums under the board
)" + DrumSweep() + R"(wait_frames 20
screenshot                 # 6: the safe open
close
)";
}

class VornPlayIntercom : public testkit::game::VornGame {};

TEST_F(VornPlayIntercom, TheCircuitIsRepairedAndTheNumberDialled)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs xvfb-run and the staged game";
    ASSERT_EQ(Play("intercom", Script()), 0) << testkit::game::ReadText(userFolder / "umbr.log");
    const std::vector<std::string> log = Log();
    for (const std::string& line : log) {
        EXPECT_EQ(line.find("String ["), std::string::npos) << line;
        EXPECT_EQ(line.find("Event system"), std::string::npos) << line;
        EXPECT_EQ(line.find("Intercom::"), std::string::npos) << line;
        EXPECT_EQ(line.find("timed out"), std::string::npos) << line;
        EXPECT_EQ(line.find("CLockField::"), std::string::npos) << line;
        EXPECT_EQ(line.find("CCodingDrumSet"), std::string::npos) << line;
    }
    const Shot hall = Screenshot(0), connected = Screenshot(1), open = Screenshot(2);
    ExpectPixel(hall, 258, 106, 0x3A4A5A, "the intercom's door");
    ExpectPixel(hall, 258, 150, 0xF0E8C8, "the note with the number");
    ExpectPixel(connected, 603, 130, 0xF0D020, "output A lit");
    ExpectPixel(connected, 603, 322, 0xF0D020, "output C lit");
    ExpectPixel(connected, 476, 235, 0xF0F000, "input B's cross tinted");
    ExpectPixel(open, 416, 499, 0x2A7A3A, "DOOR OPEN");
    const Shot window = Screenshot(3);
    ExpectPixel(window, 384, 474, 0x2A7A3A, "WINDOW OPEN");
    ExpectPixel(window, 704, 384, 0x2A5A7A, "UNLOCKED");
    const Shot keypad = Screenshot(4);
    ExpectPixel(keypad, 356, 429, 0x2A7A3A, "OPENED");
    const Shot drums = Screenshot(5), safe = Screenshot(6);
    ExpectPixel(drums, 400, 268, 0xE8E0C8, "the first drum, the board gone");
    ExpectPixel(drums, 600, 250, 0x505860, "the safe's door shut");
    ExpectPixel(safe, 600, 250, 0x2A7A3A, "OPEN");
}

} // namespace
