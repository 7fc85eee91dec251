// The game played into the Hall's two close-ups: the goat's bones put together
// by hand in "Bones", the gravestone's discs turned upright in "Stone"; the
// log shows the events that answer each finished puzzle, and screenshots show
// the whole skeleton and the lit discs at known pixels. Targets are those
// documented in tools/rooms/Goat.cpp.
#include "game/app/testing/VornRun.h"
#include "game/manager/testing/GameTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace testkit::game;

namespace {

class VornPlayBonesStone : public VornGame {};

constexpr uint32_t Bone = 0xE8E0C8;  // a bone's middle
constexpr uint32_t Face = 0xB0B0B0;  // a lit disc's face
constexpr uint32_t Mark = 0xE0B030;  // a disc's mark
constexpr uint32_t Plate = 0x2A7A3A; // a solved room's plate
constexpr uint32_t Bubble = 0xEBDFBF; // Mira's speech bubble

// Thirteen drags of 15 degrees against the turn on a disc pressed at r pixels
// left of the centre (512, 300): every start angle (30 to 180 degrees) passes
// within the 8 degrees either side of upright that lock it; drags on a locked
// disc do nothing.
std::string TurnDisc(int r)
{
    const double step = 15.0 * 3.14159265358979 / 180.0;
    const int x = 512 - int(std::lround(r * std::cos(step)));
    const int y = 300 - int(std::lround(r * std::sin(step)));
    std::string lines;
    for (int i = 0; i < 13; ++i)
        lines += "drag " + std::to_string(512 - r) + " 300 " + std::to_string(x) + " " + std::to_string(y) + "\n";
    return lines;
}

std::string Script()
{
    return std::string(IntoTheHall) + R"(
click 210 430              # the heap of bones
wait_room Bones
wait_frames 30
click 680 454              # the spine (560, 420) ...
click 490 454              # ... beside the skull (250, 400)
wait_frames 5
click 875 154              # the legs (820, 120) ...
click 665 424              # ... beside the spine
wait_frames 60
screenshot                 # 0: the skeleton whole, its word shown
click 920 15               # the panel's back to the Hall
wait_room Hall
wait_frames 30
click 305 374              # the small gravestone
wait_room Stone
wait_frames 30
click 430 650              # Mira's word closes
wait_frames 10
screenshot                 # 1: the discs as they were left
click 477 300              # the inner disc: a click turns it a twelfth towards upright
wait_frames 10
screenshot                 # 2: the inner disc turned
)" + TurnDisc(130) + TurnDisc(80) + TurnDisc(35) +
           R"(wait_frames 60
screenshot                 # 3: the discs lit, the word shown
wait_frames 10
close
)";
}

TEST_F(VornPlayBonesStone, TheBonesAreAssembledAndTheDiscsLinedUp)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    ASSERT_EQ(Play("bones_stone", Script()), 0) << ReadText(userFolder / "umbr.log");
    // Every text found, every event read; the events answer with their words.
    for (const std::string& line : Log()) {
        EXPECT_EQ(line.find("String ["), std::string::npos) << line;
        EXPECT_EQ(line.find("Event system"), std::string::npos) << line;
    }

    const Shot bones = Screenshot(0);
    ASSERT_EQ(bones.width, 1024);
    for (const auto& [x, y] : {std::pair{310, 460}, {430, 454}, {637, 490}}) // skull, spine, a leg
        EXPECT_TRUE(Shot::Near(bones.At(x, y), Bone, 4)) << x << "," << y << " " << std::hex << bones.At(x, y);
    EXPECT_EQ(bones.At(380, 60), Plate);                       // "ASSEMBLED"
    EXPECT_TRUE(Shot::Near(bones.At(300, 620), Bubble, 6));    // the event's words

    // A click on a disc turns it: the inner disc's ring is drawn anew.
    const Shot before = Screenshot(1), clicked = Screenshot(2);
    bool turned = false;
    for (int y = 250; y < 350 && !turned; y += 2)
        for (int x = 462; x < 562 && !turned; x += 2)
            turned = !Shot::Near(before.At(x, y), clicked.At(x, y), 4);
    EXPECT_TRUE(turned) << "the inner disc turned by a click";

    const Shot stone = Screenshot(3);
    for (const auto& [x, y] : {std::pair{512, 180}, {512, 230}, {512, 300}}) // the discs and the centre, lit
        EXPECT_TRUE(Shot::Near(stone.At(x, y), Face, 4)) << x << "," << y << " " << std::hex << stone.At(x, y);
    for (int y : {160, 210, 260}) // each disc's mark at its top
        EXPECT_TRUE(Shot::Near(stone.At(512, y), Mark, 4)) << y << " " << std::hex << stone.At(512, y);
    EXPECT_EQ(stone.At(380, 40), Plate); // "LIT"
    EXPECT_TRUE(Shot::Near(stone.At(300, 620), Bubble, 6));
}

} // namespace
