// The game played into the Hall's binoculars: the first search of three in
// the centred view, its last find taken where the pan has brought it, in the
// lens's left edge band; the search over, the binoculars close by themselves
// and a press on the Hall at once is not taken (it was aimed at the lens).
// Then, after the event, the second part: the scene panned
// to its top-left corner from the dark around the lens, the second search, the
// briar that drops the rock, the seagull gone and the room finished, its Hall
// plate then ticked DONE with a word that says so. Targets
// are those documented in tools/rooms/locations/Binoculars.cpp.
#include "game/app/testing/VornRun.h"
#include "game/manager/testing/GameTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace testkit::game;

namespace {

class VornPlayBinoculars : public VornGame {};

constexpr uint32_t Dark = 0x101018;  // the mask around the lens
constexpr uint32_t Shell = 0xF0C0B0; // the first search's shell
constexpr uint32_t Cliff = 0x7A6A5A; // the cliff in the scene's corner
constexpr uint32_t Gull = 0xF8F8F8;  // the seagull
constexpr uint32_t MessagePaper = 0xEEE3C2; // the message box
constexpr int TickX = 568, TickY = 151;     // a stroke of the tick on the plate's DONE band

std::string Script()
{
    return std::string(IntoTheHall) + R"(
click 590 130              # the binoculars
wait_room Binoculars
wait_play 5
wait_frames 5
screenshot                 # 0: the centred view through the lens
click 312 136              # shell, buoy
wait_frames 5
click 712 186
wait_frames 5
move 800 280               # the lens's right edge: the scene pans left, the anchor out of view
wait_frames 35
move 224 332               # the left edge: the scene pans back until the anchor comes under the pointer
wait_frames 30
screenshot                 # 1: the anchor held still in the left edge band
click 224 332              # the anchor, taken there
wait_room Hall             # the search done: back in the Hall
wait_play 5
click 290 122              # the intercom's door at once: not taken
wait_frames 15
click 590 130              # the second part
wait_room Binoculars
wait_play 5
move 216 64                # the lens's top-left edge: the scene pans to its top-left corner
wait_frames 75
move 400 250               # inside the lens: the panning stops
wait_frames 2
screenshot                 # 2: the cliff in view, the seagull in its nest
click 296 200              # kite, bottle, crab, oar
wait_frames 5
click 716 200
wait_frames 5
click 416 440
wait_frames 5
click 676 440
wait_frames 100
screenshot                 # 3: the second list found, her word names the seagull left
click 300 620              # the message closed
wait_frames 5
click 342 385              # the briar: the rock falls
wait_frames 150            # the rock falls, the seagull flies off, then her word
screenshot                 # 4: the seagull gone from the nest
click 300 620              # the message closed: the search ends
wait_room Hall
wait_play 5
wait_frames 10
screenshot                 # 5: back in the Hall, the binoculars' plate ticked DONE and her word says so
close
)";
}

TEST_F(VornPlayBinoculars, TheRockScaresTheSeagullAndTheSecondSearchEnds)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    ASSERT_EQ(Play("binoculars", Script()), 0) << ReadText(userFolder / "umbr.log");
    const std::vector<std::string> log = Log();
    for (const std::string& line : log) {
        EXPECT_EQ(line.find("String ["), std::string::npos) << line;
        EXPECT_EQ(line.find("Event system"), std::string::npos) << line;
        EXPECT_EQ(line.find("Script"), std::string::npos) << line;
    }

    const Shot centred = Screenshot(0);
    ExpectPixel(centred, 40, 40, Dark, "the dark around the lens");
    ExpectPixel(centred, 312, 126, Shell, "the shell in the lens");

    constexpr uint32_t Anchor = 0x606878;
    const Shot edge = Screenshot(1);
    EXPECT_TRUE(edge.Has(210, 314, 24, 34, Anchor, 8)) << "the anchor under the pointer in the left edge band";
    ExpectPixel(edge, 140, 332, Dark, "the dark beside the lens");
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& line) {
                                return line.find("A press just after a close-up closed by itself") != std::string::npos;
                            }),
              1)
        << "the press on the Hall just after the search ended";

    const Shot corner = Screenshot(2);
    ExpectPixel(corner, 450, 250, Cliff, "the cliff at the scene's corner");
    EXPECT_TRUE(corner.Has(580, 350, 90, 60, Gull, 8)) << "the seagull in its nest";

    const Shot listFound = Screenshot(3);
    EXPECT_TRUE(listFound.Has(300, 620, 200, 40, MessagePaper, 12)) << "a word after the last find";
    EXPECT_TRUE(listFound.Has(580, 350, 90, 60, Gull, 8)) << "the seagull still in its nest";

    const Shot gone = Screenshot(4);
    EXPECT_FALSE(gone.Has(440, 340, 180, 80, Gull, 8)) << "the nest empty";

    // The Hall's plate (555, 100, 70 x 60) wears the DONE band over its foot,
    // with its tick, and her word says the binoculars are done.
    const Shot hall = Screenshot(5);
    ExpectPixel(hall, 556, 158, 0x1E6A2E, "Hall: the binoculars' plate banded DONE");
    ExpectPixel(hall, TickX, TickY, 0xFFFFFF, "Hall: the tick on the binoculars' band");
    EXPECT_TRUE(hall.Has(300, 620, 200, 40, MessagePaper, 12)) << "the word that the binoculars are done";
}

} // namespace
