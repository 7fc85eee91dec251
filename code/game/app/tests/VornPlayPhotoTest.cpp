// The pin lock, the decanting table and the photo comparison in the real
// game. The Hall's lock door (630, 163, 70 x 60) opens the pin lock: four
// pins clicked (pin n at 320 + 100(n - 1), 230), the rest left to the panel's
// solve button (512, 23) and its Yes (402, 442); a click beside the lock
// (100, 300) steps back. The table's door (630, 226) opens the decanting table
// (tools/rooms/locations/LabelIdentification.cpp documents its targets):
// poured to 2-5-3, the tablet dropped into vessel 2, vessel 2 taken up and
// the game saved as the window closes. Continued, vessel 2 stands dark in its
// place and on the tray solves the table; the wall (900, 300) steps back.
// The Hall's computer (630, 100) opens the comparison; the PHOTO shortcut
// (100, 240) opens the program; the left figure 1 (90, 160) and the right
// figure 2 (550, 170) are picked and analysed (ANALYSE at 110, 340). The scan
// reveals both figures' details (tools/rooms/locations/Compare.cpp documents
// the room) and the match raises "MATCHING", to which the demo's event
// answers with its message (shown over the pairing's own comment).
#include "game/app/testing/VornRun.h"

using namespace testkit::game;

namespace {

// A new game: the lock opened, the table poured and the game saved.
const std::string Script = std::string(IntoTheHall) + R"(
click 665 193              # the lock's door
wait_room LockPick
wait_play 5
wait_frames 20
click 420 650              # Mira's first word closed
wait_frames 10
)" + [] {
    std::string pins;
    for (int n : {1, 3, 2, 5})
        pins += "click " + std::to_string(320 + 100 * (n - 1)) + " 230\nwait_frames 80\n";
    return pins;
}() + R"(
screenshot                 # 0: the pick under pin 5
click 512 23               # the solve button ...
wait_frames 20
click 402 442              # ... Yes
wait_frames 40
screenshot                 # 1: the lock open, the event's words
click 420 650              # the message closed
wait_frames 10
click 920 15               # the panel's back to the Hall
wait_room Hall
wait_play 5
click 665 256              # the table's door
wait_room LabelIdentification
wait_play 5
wait_frames 20
click 420 650              # Mira's first word closed
wait_frames 10
)" + [] {
    const int x[] = {0, 190, 390, 570};
    std::string pours;
    for (const auto& [from, into] :
         std::vector<std::pair<int, int>>{{1, 2}, {2, 3}, {3, 1}, {2, 3}, {3, 1}, {2, 3}, {1, 2}, {2, 3}})
        pours += "click " + std::to_string(x[from]) + " 420\nwait_frames 5\nclick " + std::to_string(x[into]) +
                 " 420\nwait_frames 5\n";
    return pours;
}() + R"(
wait_frames 10
click 420 650              # five units: the message closed
wait_frames 10
click 750 220              # the tablet ...
wait_frames 5
click 390 420              # ... into vessel 2
wait_frames 10
click 390 420              # vessel 2 taken up
wait_frames 5
move 660 320               # held by its middle: the vessel's corner at 600, 200
wait_frames 10
screenshot                 # 2: the dark vessel 2 and its label on the cursor
close                      # saved as the window closes
)";

// Continued at the table: solved, then back in the Hall the comparison.
const char* Continue = R"(
wait_state 7
wait_frames 20
click 512 216              # Play: continue
wait_room LabelIdentification
wait_play 5
wait_frames 20
click 420 650              # Mira's word closed
wait_frames 10
screenshot                 # 3: the table continued, vessel 2 dark in its place
click 390 420              # vessel 2 ...
wait_frames 5
click 820 420              # ... on the tray
wait_frames 40
screenshot                 # 4: the tray dark, SOLVED, the event's words
click 420 650              # the message closed
wait_frames 10
click 920 15               # the panel's back to the Hall
wait_room Hall
wait_play 5
click 665 130              # the computer
wait_room Compare
wait_play 5
wait_frames 30
click 420 650              # Mira's first word closed
wait_frames 10
click 100 240              # the PHOTO shortcut
wait_frames 5
click 90 160               # the left photo's first man
wait_frames 5
click 550 170              # the right photo's second man
wait_frames 5
screenshot                 # 5: both picked
click 110 340              # ANALYSE
wait_frames 20
screenshot                 # 6: "Analysing..." under way
wait_frames 140            # the scan, 2.36 s at up to 60 frames a second
screenshot                 # 7: the details revealed, "MATCHING", the event's message
close
)";

constexpr uint32_t Green = 0x00FF00, Hat = 0x2040C0, Scar = 0xC02020, Boot = 0x8A5020, Matching = 0x2A7A3A,
                   Balloon = 0xE9DEBF, Steel = 0xC0C8D0, Handle = 0x404850, Dark = 0x3A1850, Label = 0xF0D040,
                   Wall = 0x2A2420;

class VornPlayPhoto : public VornGame {};

TEST_F(VornPlayPhoto, TheLockOpensTheTableIsSolvedOverASaveAndThePairingIsFound)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    ASSERT_EQ(Play("photo", Script), 0) << ReadText(userFolder / "umbr.log");
    const std::vector<std::string> log = Log();
    for (const char* bad : {"timed out", "Not find class", "LockPick::", "LabelIdentification::", "Error saving game"})
        EXPECT_FALSE(HasFragment(log, bad)) << bad;
    const Shot stroked = Screenshot(0), opened = Screenshot(1), carried = Screenshot(2);
    ExpectPixel(stroked, 700, 430, Steel, "lock: the pick's shaft under pin 5");
    ExpectPixel(stroked, 500, 430, Handle, "lock: the pick's handle");
    EXPECT_FALSE(stroked.Has(362, 40, 300, 60, Matching, 16)) << "lock: still shut";
    EXPECT_TRUE(opened.Has(362, 40, 300, 60, Matching, 16)) << "lock: OPEN";
    ExpectPixel(carried, 620, 420, Dark, "table: the dark vessel 2 on the cursor");
    ExpectPixel(carried, 625, 225, Label, "table: its label drawn with it");
    ExpectPixel(carried, 350, 430, Wall, "table: vessel 2's place empty");

    ASSERT_EQ(Play("continue", Continue), 0) << ReadText(userFolder / "umbr.log");
    const std::vector<std::string> again = Log();
    EXPECT_TRUE(HasLine(again, "umbr Engine stopped"));
    for (const std::string& line : again) {
        for (const char* bad : {"timed out", "CComparePhoto", "Figure item", "Highlight item", "GetFont - font 'sys_b'",
                                "Event system", "Not find class", "Failed load the save-file", "Serialization error"})
            EXPECT_EQ(line.find(bad), std::string::npos) << line;
    }
    EXPECT_TRUE(HasFragment(again, "Input script: click 110 340"));
    const Shot continued = Screenshot(3), solved = Screenshot(4);
    ExpectPixel(continued, 350, 430, Dark, "table: vessel 2 dark in its place");
    ExpectPixel(continued, 355, 235, Label, "table: its label in place");
    ExpectPixel(solved, 820, 420, Dark, "table: the tray dark");
    EXPECT_TRUE(solved.Has(362, 30, 300, 60, Matching, 16)) << "table: SOLVED";

    const Shot picked = Screenshot(5);
    ASSERT_EQ(picked.width, 1024);
    // The green selection frames round both men; nothing compared yet.
    EXPECT_TRUE(Shot::Near(picked.At(57, 150), Green, 16)) << std::hex << picked.At(57, 150);
    EXPECT_TRUE(Shot::Near(picked.At(517, 160), Green, 16)) << std::hex << picked.At(517, 160);
    EXPECT_FALSE(picked.Has(700, 62, 110, 30, Hat, 16));

    // The hint (360, 320, 300 x 40, letters F0F0F0) says "Analysing..." only while the scan runs.
    constexpr uint32_t HintInk = 0xF0F0F0;
    const Shot analysing = Screenshot(6);
    EXPECT_TRUE(analysing.Has(360, 320, 300, 40, HintInk, 16)) << "the hint while analysing";
    const Shot revealed = Screenshot(7);
    ASSERT_EQ(revealed.width, 1024);
    EXPECT_FALSE(revealed.Has(360, 320, 300, 40, HintInk, 16)) << "the hint stays after the result";
    // Each window's man with his hat, scar and boots, and "MATCHING".
    for (const int x : {700, 865}) {
        EXPECT_TRUE(revealed.Has(x, 62, 110, 30, Hat, 16)) << x;
        EXPECT_TRUE(revealed.Has(x + 10, 140, 90, 30, Scar, 16)) << x;
        EXPECT_TRUE(revealed.Has(x, 250, 110, 25, Boot, 16)) << x;
    }
    EXPECT_TRUE(revealed.Has(680, 350, 315, 60, Matching, 16));
    // The event's message in its balloon over the strip.
    EXPECT_TRUE(Shot::Near(revealed.At(300, 650), Balloon, 8)) << std::hex << revealed.At(300, 650);
}

} // namespace
