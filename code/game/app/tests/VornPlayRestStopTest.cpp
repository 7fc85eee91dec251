// The rest stop and the cliff top in the real game: the laptop's keys placed
// by the solve button first (the seagull wants them done), then the Hall's
// door, the first visit's two seconds with the strip held shut while the
// ambulance drives out, the entry word, the squashed lid, the quarter, nuts
// and hammer picked; on the cliff top the quarter into the binoculars, the
// hammer freeing the board, the nuts to the seagull and the power key it
// drops picked; down again the board opening the dumpster and its close-up
// "Dumpster"; at last, by the Hall, back up into the binoculars' close-up.
// Targets are those documented in tools/rooms/locations/RestStop.cpp,
// RestStopCliffTop.cpp, Dumpster.cpp and tools/rooms/HallCodes.cpp; the strip's
// slots lie 92 pixels apart from (328, 718), scrolled to its newest five; an item used
// up gives its place to the next, the hammer is kept.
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
constexpr uint32_t Key = 0xC89830;       // the power key, in the beak, on the ground and in the strip
constexpr uint32_t Ground = 0x7A6A5A;    // the cliff top's ground
constexpr uint32_t Nuts = 0xA0703A;      // the nuts put down for the seagull
constexpr uint32_t Board = 0x8A5A2A;     // the board in the strip
constexpr uint32_t OpenLid = 0x1A4A2A;   // the dumpster's lid standing open
constexpr uint32_t Bottle = 0x2A7A3A;    // the dumpster close-up's first thing

// Whether the script's wait for that room ended with the room reached: the
// next command was run and no wait timed out.
bool Reached(const std::vector<std::string>& log, const std::string& room)
{
    const std::string wait = "Input script: wait_room " + room;
    for (size_t i = 0; i < log.size(); ++i) {
        if (log[i].find(wait) == std::string::npos)
            continue;
        for (size_t j = i + 1; j < log.size(); ++j)
            if (log[j].find("Input script: ") != std::string::npos)
                return log[j].find("timed out") == std::string::npos;
    }
    return false;
}

std::string Script()
{
    return std::string(IntoTheHall) + R"(
click 215 200              # the broken laptop's door
wait_room LaptopRestore
wait_play 5
wait_frames 5
click 512 23               # solve: its keys placed
wait_play 22
wait_frames 10
click 402 442              # Yes
wait_frames 5
click 440 650              # Mira's words closed
wait_frames 3
click 920 15               # the panel's back to the Hall
wait_room Hall
wait_play 5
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
click 765 540              # the quarter, the nuts and the hammer picked
wait_frames 3
click 720 535
wait_frames 3
click 645 537
wait_frames 3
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
wait_frames 3
move 512 754
wait_frames 25
click 604 718              # the hammer
wait_frames 3
click 570 535              # on the board: the board picked
wait_frames 3
move 512 754
wait_frames 25
click 512 718              # the nuts, slid into the quarter's place
wait_frames 3
click 140 357              # on the seagull: the key dropped
wait_frames 10
screenshot                 # 4: the seagull at the nuts, the key lying there
click 135 411              # the power key picked
wait_frames 40
screenshot                 # 5: the key's word
click 965 45               # down to the rest stop
wait_room RestStop
wait_play 5
click 440 650              # Mira's words closed
move 512 754
wait_frames 25
screenshot                 # 6: the board and the key in the strip
click 604 718              # the board, after the kept hammer
wait_frames 3
click 200 470              # on the dumpster: it opens
wait_frames 10
screenshot                 # 7: the dumpster open
click 200 470              # its close-up
wait_room Dumpster
wait_play 5
wait_frames 5
screenshot                 # 8: the dumpster's close-up
click 985 45               # back to the Hall
wait_room Hall
wait_play 5
click 590 200              # the rest stop
wait_room RestStop
wait_play 5
click 65 45                # up to the cliff top
wait_room RestStopCliffTop
wait_play 5
click 440 650              # Mira's words closed
wait_frames 3
click 340 310              # the binoculars' close-up
wait_room Binoculars
wait_play 5
wait_frames 5
screenshot                 # 9: through the binoculars
close
)";
}

TEST_F(VornPlayRestStop, TheAmbulanceTheLidTheSeagullsKeyAndTheDumpsterOpenedWithTheBoard)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    ASSERT_EQ(Play("reststop", Script()), 0) << ReadText(userFolder / "umbr.log");
    const std::vector<std::string> log = Log();
    for (const std::string& line : log) {
        EXPECT_EQ(line.find("String ["), std::string::npos) << line;
        EXPECT_EQ(line.find("Event system"), std::string::npos) << line;
        EXPECT_EQ(line.find("Script"), std::string::npos) << line;
        EXPECT_EQ(line.find("Dumpster initialization error"), std::string::npos) << line;
    }
    for (const char* room : {"LaptopRestore", "RestStopCliffTop", "Dumpster", "Binoculars"})
        EXPECT_TRUE(Reached(log, room)) << room;

    const Shot delay = Screenshot(0);
    ExpectPixel(delay, 650, 320, Floor, "the ambulance already on its way during the delay");
    ExpectPixel(delay, 512, 716, 0x000000, "the strip held shut");
    EXPECT_TRUE(delay.Has(600, 260, 424, 80, Ambulance, 4)) << "the ambulance still in the picture";

    const Shot over = Screenshot(1);
    EXPECT_FALSE(over.Has(0, 240, 1024, 120, Ambulance, 4)) << "the ambulance gone";

    ExpectPixel(Screenshot(2), 150, 418, Floor, "the lid squashed up from its bottom edge");

    const Shot cliff = Screenshot(3);
    ExpectPixel(cliff, 505, 705, Quarter, "the quarter in the strip");
    ExpectPixel(cliff, 172, 355, Key, "the key in the seagull's beak");
    ExpectPixel(cliff, 125, 400, Ground, "no key on the ground yet");

    const Shot fed = Screenshot(4);
    ExpectPixel(fed, 172, 355, Ground, "the seagull's head down at the nuts");
    ExpectPixel(fed, 200, 405, Nuts, "the nuts on the ground");
    ExpectPixel(fed, 124, 401, Key, "the key dropped");

    EXPECT_TRUE(Screenshot(5).Has(400, 600, 400, 60, 0xEBDFC0, 8)) << "a word as the key is picked";

    const Shot strip = Screenshot(6);
    ExpectPixel(strip, 590, 700, Board, "the board in the strip, after the kept hammer");
    ExpectPixel(strip, 685, 700, Key, "the power key in the strip");

    const Shot open = Screenshot(7);
    ExpectPixel(open, 110, 340, OpenLid, "the lid standing open");
    ExpectPixel(open, 110, 400, Floor, "the shut lid gone");

    ExpectPixel(Screenshot(8), 70, 270, Bottle, "the dumpster's close-up");
    ExpectPixel(Screenshot(9), 40, 40, Dark, "the dark around the binoculars' lens");
}

} // namespace
