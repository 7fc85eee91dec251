// The real game on the staged sample: the paint machine from the Hall's door,
// its three targets (drawn from the three mixes of two valves) mixed by
// cycling every mix, each after the clear button, until the batch is done;
// the machine switched off with the red button. Then the loom's parts picked
// in the Hall, the loom equipped from the inventory and embroidered after its
// pattern: the left area red, the middle one blue.
#include "game/app/testing/VornRun.h"

#include <gtest/gtest.h>

using namespace testkit::game;

namespace {

class VornPlayColours : public VornGame {};

// Three cycles of one try of each mix (the clear button, then the two
// valves), each cycle followed by a wait longer than a match's glow (two
// seconds at up to 100 frames a second): a cycle always starts with no glow,
// so each one matches the target then shown, in any order of the targets.
std::string MixCycles()
{
    std::string script;
    for (int i = 0; i < 3; ++i) {
        for (const auto& [first, second] : {std::pair{160, 280}, {280, 400}, {160, 400}})
            script += "click 280 495\nclick 160 " + std::to_string(first) + "\nclick 160 " + std::to_string(second) +
                      "\nwait_frames 4\n";
        script += "wait_frames 210\n";
    }
    return script;
}

// The loom's four parts, each from the first slot of the inventory strip onto the fabric.
std::string Equip()
{
    std::string script;
    for (int i = 0; i < 4; ++i)
        script += "move 512 754\nwait_frames 12\nclick 330 716\nclick 500 270\n";
    return script;
}

// Hall targets are listed in tools/rooms/HallMaze.cpp, the machine's in
// tools/rooms/locations/PaintMix.cpp, the loom's in Loom.cpp.
const std::string PaintRun = R"(
click 515 192              # the Hall's door to the paint machine
wait_room PaintMix
wait_play 5
wait_frames 10
screenshot                 # 0: the first target
)" + MixCycles() + R"(
screenshot                 # 1: the batch done
click 300 620              # its message closed
wait_frames 10
click 900 490              # the red button
wait_frames 20
screenshot                 # 2: switched off
click 300 620              # the event's message closed
wait_frames 10
click 920 15               # the panel's back to the Hall
wait_room Hall
wait_play 5
)";

const std::string LoomRun = R"(
click 515 282              # the shuttle
wait_play 5
click 515 315              # the pattern
wait_play 5
click 495 353              # the red yarn
wait_play 5
click 535 353              # the blue yarn
wait_play 5
click 515 242              # the Hall's door to the loom
wait_room Loom
wait_play 5
)" + Equip() + R"(
move 512 300
wait_frames 20
screenshot                 # 3: the loom equipped
click 400 470              # the shuttle
click 805 330              # loaded with red
click 366 270              # the left area
click 875 330              # loaded with blue
click 500 270              # the middle area: the pattern is on the fabric
move 512 60
wait_frames 20
screenshot                 # 4: embroidered
close
)";

TEST_F(VornPlayColours, ThePaintIsMixedAndTheLoomEmbroidered)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    ASSERT_EQ(Play("colours", IntoTheHall + PaintRun + LoomRun), 0) << ReadText(userFolder / "umbr.log");
    for (const std::string& line : Log())
        for (const char* fault : {"Not find class", "timed out", "target colours can be drawn"})
            EXPECT_EQ(line.find(fault), std::string::npos) << line;
    const Shot start = Screenshot(0), done = Screenshot(1), off = Screenshot(2), equipped = Screenshot(3),
               embroidered = Screenshot(4);
    const uint32_t target = start.At(500, 150);
    EXPECT_TRUE(Shot::Near(target, 0x808000, 16) || Shot::Near(target, 0x008080, 16) ||
                Shot::Near(target, 0x800080, 16))
        << std::hex << target;
    ExpectPixel(start, 500, 350, 0x000000, "machine: the empty mix");
    ExpectPixel(done, 500, 150, 0x505860, "machine: the target gone with the batch");
    ExpectPixel(off, 500, 150, 0x101010, "machine: the screen off");
    ExpectPixel(off, 872, 462, 0x501010, "machine: the red button off, beside its label");
    ExpectPixel(equipped, 360, 470, 0x8A5A2A, "loom: the shuttle on it");
    ExpectPixel(equipped, 805, 330, 0xC02020, "loom: the red spool");
    ExpectPixel(embroidered, 366, 135, 0xC02020, "loom: the left area red");
    ExpectPixel(embroidered, 500, 135, 0x2040C0, "loom: the middle area blue");
    ExpectPixel(embroidered, 633, 135, 0xE8DCC0, "loom: the right area bare");
}

} // namespace
