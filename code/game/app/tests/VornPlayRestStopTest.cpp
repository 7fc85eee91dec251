// The rest stop and the cliff top in the real game: the Hall's door, the first
// visit's two seconds with the strip held shut while the ambulance drives out,
// the entry word, the squashed lid, the quarter picked; on the cliff top the
// quarter into the binoculars and their close-up. Targets are those documented
// in tools/rooms/locations/RestStop.cpp and RestStopCliffTop.cpp.
#include "game/app/testing/VornRun.h"

#include <gtest/gtest.h>

#include <string>

using namespace testkit::game;

namespace {

class VornPlayRestStop : public VornGame {};

constexpr uint32_t Floor = 0x6A6A6A;     // the rest stop's asphalt
constexpr uint32_t Ambulance = 0xF4F4F4; // the ambulance's body
constexpr uint32_t Quarter = 0xC0C0C8;   // the quarter's plate
constexpr uint32_t Dark = 0x101018;      // the mask around the binoculars' lens

std::string Script()
{
    return std::string(IntoTheHall) + R"(
click 590 200              # the rest stop's door in the Hall
wait_room RestStop
wait_play 5
wait_frames 12
screenshot                 # 0: the first visit's delay: the ambulance driving, the strip shut
wait_frames 45
screenshot                 # 1: the delay over: the ambulance gone, the word on screen
click 440 650              # the word closed
wait_frames 5
click 200 470              # the shut dumpster: the lid squashes
wait_frames 5
screenshot                 # 2: the lid squashed
click 440 650              # its text closed
click 345 575              # the quarter picked
wait_frames 40
click 65 45                # up to the cliff top
wait_room RestStopCliffTop
wait_play 5
click 440 650              # Mira's words closed
move 512 754               # the strip opens
wait_frames 25
screenshot                 # 3: the strip with the quarter
click 512 718              # the quarter
wait_frames 3
click 340 310              # on the binoculars: the lamp lit
wait_frames 5
click 340 310              # the binoculars' close-up
wait_room Binoculars
wait_play 5
wait_frames 5
screenshot                 # 4: through the binoculars
close
)";
}

TEST_F(VornPlayRestStop, TheAmbulanceTheLidAndTheQuarterIntoTheBinoculars)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs xvfb-run and the staged game";
    ASSERT_EQ(Play("reststop", Script()), 0) << ReadText(userFolder / "umbr.log");
    const std::vector<std::string> log = Log();
    for (const std::string& line : log) {
        EXPECT_EQ(line.find("String ["), std::string::npos) << line;
        EXPECT_EQ(line.find("Event system"), std::string::npos) << line;
        EXPECT_EQ(line.find("Script"), std::string::npos) << line;
    }

    const Shot delay = Screenshot(0);
    ExpectPixel(delay, 650, 320, Floor, "the ambulance already on its way during the delay");
    ExpectPixel(delay, 512, 716, 0x000000, "the strip held shut");
    EXPECT_TRUE(delay.Has(600, 260, 424, 80, Ambulance, 4)) << "the ambulance still in the picture";

    const Shot over = Screenshot(1);
    EXPECT_FALSE(over.Has(0, 240, 1024, 120, Ambulance, 4)) << "the ambulance gone";

    ExpectPixel(Screenshot(2), 150, 418, Floor, "the lid squashed up from its bottom edge");
    ExpectPixel(Screenshot(3), 505, 705, Quarter, "the quarter in the strip");
    ExpectPixel(Screenshot(4), 40, 40, Dark, "the dark around the binoculars' lens");
}

} // namespace
