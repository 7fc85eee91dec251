// The Hall's plates in the real game. The cabin: the Hall's test kit taken,
// the cabin's tweezers, its label's four pins cut and the label lifted with
// the kit, then the hammer on the loose cover and the floor safe's drums
// swept until the door opens; back in the Hall the CABIN plate wears its tick.
// The workshop played through the log yard's door: its hand saw taken, the
// Hall's WORKSHOP plate wears DONE, and the workshop entered by that plate
// says it is done already. Targets are those documented in
// tools/rooms/locations/ TolvarCabinInterior.cpp, TolvarCabinLabel.cpp,
// TolvarCabinInteriorLockBox.cpp, SawMillLogs.cpp and SawMillWorkshop.cpp; the
// Hall's plates: CABIN (255, 292, 34 x 26), LOG YARD (630, 345), WORKSHOP
// (630, 398, 70 x 45), the test kit (346, 244).
#include "game/app/testing/VornRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace testkit::game;

namespace {

class VornPlayHallPlates : public VornGame {};

// From the Hall: the door at (x, y) to the room, Mira's first word there closed.
std::string ThroughTheDoor(int x, int y, const std::string& room)
{
    return "click " + std::to_string(x) + " " + std::to_string(y) + "\nwait_room " + room +
           "\nwait_play 5\nwait_frames 5\nclick 440 650\nwait_frames 3\n";
}

std::string Script()
{
    return std::string(IntoTheHall) + R"(
click 346 244              # the test kit (the strip's first slot)
wait_frames 60
click 272 305              # the cabin's door
wait_room TolvarCabinInterior
wait_play 5
click 285 350              # the tweezers (second slot)
wait_frames 60
click 660 190              # the label
wait_room TolvarCabinLabel
wait_play 5
move 512 754
wait_frames 12
click 420 716              # the tweezers on the four pins
click 404 247
wait_frames 5
click 620 247
wait_frames 5
click 404 363
wait_frames 5
click 620 363
wait_frames 10
move 512 754
wait_frames 12
click 330 716              # the test kit lifts the free label
click 512 305
wait_frames 20
click 100 300              # beside the close-up: back to the cabin
wait_room TolvarCabinInterior
wait_play 5
click 800 520              # the hammer (third slot)
wait_frames 60
move 512 754
wait_frames 30
click 510 716
click 510 495              # on the loose cover: the floor safe opens, its board off
wait_room TolvarCabinInteriorLockBox
wait_play 5
wait_frames 20
)" + CabinSafeDrumSweep() + R"(wait_frames 20
screenshot                 # 0: the safe open
click 100 300              # back to the cabin, then the Hall
wait_room TolvarCabinInterior
wait_play 5
click 74 300
wait_room Hall
wait_play 5
wait_frames 20
screenshot                 # 1: CABIN ticked
)" + ThroughTheDoor(665, 365, "SawMillLogs") +
           ThroughTheDoor(780, 290, "SawMillWorkshop") + R"(
click 500 355              # the hand saw
wait_frames 60
click 960 67               # the workshop's way to the Hall
wait_room Hall
wait_play 5
wait_frames 20
screenshot                 # 2: WORKSHOP done
click 665 420              # the WORKSHOP plate
wait_room SawMillWorkshop
wait_play 5
wait_frames 10
screenshot                 # 3: its line: done already, the log yard's door
close
)";
}

constexpr uint32_t DoneBand = 0x1E6A2E; // the Hall's band over a done plate's foot
constexpr uint32_t Balloon = 0xE9DEBF;  // Mira's balloon

TEST_F(VornPlayHallPlates, TheCabinIsTickedAndTheWorkshopDoneThroughTheYardSaysSo)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    ASSERT_EQ(Play("plates", Script()), 0) << ReadText(userFolder / "umbr.log");
    const std::vector<std::string> log = Log();
    EXPECT_TRUE(HasLine(log, "umbr Engine stopped"));
    EXPECT_EQ(FaultLines(log), std::vector<std::string>{});
    const Shot safe = Screenshot(0), cabin = Screenshot(1), workshop = Screenshot(2), entered = Screenshot(3);
    ExpectPixel(safe, 637, 250, 0x2A7A3A, "the safe's door open");
    ExpectPixel(cabin, 256, 316, DoneBand, "CABIN's tick band");
    ExpectPixel(workshop, 632, 440, DoneBand, "WORKSHOP's DONE band");
    ExpectPixel(workshop, 256, 316, DoneBand, "CABIN still ticked");
    ExpectPixel(entered, 300, 640, Balloon, "the workshop's word on entry");
}

} // namespace
