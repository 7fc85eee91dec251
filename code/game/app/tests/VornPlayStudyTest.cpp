// The Study of the demo played in the real game: the caretaker's conversation,
// the vase's shards picked up and the Vase puzzle completed by hand and by the
// solve button; blind clicks in the Attic freeze the cursor, its hint button
// rings a find, and the vase still opens once the attic's key is taken (the
// key is put down beside it).
//
// Click targets, in game pixels (room pixels plus the panel below):
//   Study: the caretaker (895, 450), the vase (270, 445), the shards (120, 455),
//          (170, 485), (120, 515), (170, 535); a speech bubble (450, 650)
//   conversation: a line goes on by a click in the menu (512, 600); the first
//          topic (512, 495); Skip (770, 625)
//   pick-item dialog: Continue (512, 546)
//   Vase: the inventory strip's first slot (330, 716); a held piece drops by its
//          centre: the base halves at (472, 430) and (552, 430), the body at
//          (512, 350), the neck at (512, 260); the solve
//          button (512, 23) and its question's Yes (402, 442)
#include "game/app/testing/VornRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

using namespace testkit::game;

namespace {

class VornPlayStudy : public VornGame {
protected:
    void ExpectPixel(const Shot& shot, int x, int y, uint32_t colour, const char* what) const
    {
        ASSERT_EQ(shot.width, 1024) << what;
        EXPECT_TRUE(Shot::Near(shot.At(x, y), colour, 16)) << what << ": " << std::hex << shot.At(x, y);
    }
};

// From the Hall into the Study, the first bubble closed.
const std::string IntoTheStudy = std::string(IntoTheHall) + R"(
click 880 320              # the door to the Study
wait_room Study
wait_play 5
click 450 650              # the first bubble
wait_frames 10
)";

// The four shards, each through the pick-item dialog, then into the Vase.
const char* PickTheShards = R"(
click 120 455
wait_play 9
click 512 546
wait_play 5
click 170 485
wait_play 9
click 512 546
wait_play 5
click 120 515
wait_play 9
click 512 546
wait_play 5
click 170 535
wait_play 9
click 512 546
wait_play 5
click 270 445              # the vase
wait_room Vase
wait_play 5
click 450 650              # Mira's bubble
wait_frames 10
)";

constexpr uint32_t Clay = 0xC0703A;   // the vase's pieces
constexpr uint32_t Bubble = 0xEBDFC0; // a speech bubble
constexpr uint32_t Won = 0x2A7A3A;    // "WHOLE AGAIN"

} // namespace

TEST_F(VornPlayStudy, TheCaretakerTalksAndTheVaseIsPutTogetherByHand)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    const std::string script = IntoTheStudy + R"(
click 895 450              # the caretaker
wait_frames 30
click 512 600              # Mira's greeting, his, his name
wait_frames 30
click 512 600
wait_frames 30
click 512 600
wait_frames 30
screenshot                 # 0: the topics
click 512 495              # the old farm
wait_frames 30
click 512 600
wait_frames 30
click 512 600
wait_frames 30
screenshot                 # 1: the farm asked, the key added
click 770 625              # Skip
wait_play 5
wait_frames 20
screenshot                 # 2: back in the Study
)" + PickTheShards + R"(
move 512 754
wait_frames 40
screenshot                 # 3: the Vase, every piece still in the strip
click 330 716              # the base's left half
wait_frames 10
move 472 430
wait_frames 5
click 472 430
wait_frames 30
click 330 716              # its right half
wait_frames 10
move 552 430
wait_frames 5
click 552 430
wait_frames 30
click 330 716              # the body
wait_frames 10
move 512 350
wait_frames 5
click 512 350
wait_frames 30
click 330 716              # the neck
wait_frames 10
move 512 260
wait_frames 5
click 512 260
wait_frames 30
screenshot                 # 4: whole, "LastMsg"
click 450 650
wait_frames 60
screenshot                 # 5: "WHOLE AGAIN" and the story's word on it
close
)";
    ASSERT_EQ(Play("study", script), 0) << ReadText(userFolder / "umbr.log");
    for (const std::string& line : Log())
        EXPECT_EQ(line.find("timed out"), std::string::npos) << line;

    const Shot topics = Screenshot(0), asked = Screenshot(1), back = Screenshot(2);
    ExpectPixel(topics, 884, 500, 0x3A5A8A, "conversation: Mira's portrait, on the right");
    EXPECT_TRUE(topics.Has(850, 656, 170, 20, 0xFFFFFF, 40)) << "the caretaker's name on the panel";
    // The second topic line: "The attic" first, "The brass key" (wider) once the farm was asked.
    EXPECT_FALSE(topics.Has(468, 514, 14, 16, 0xFFFFFF, 80));
    EXPECT_TRUE(asked.Has(468, 514, 14, 16, 0xFFFFFF, 80));
    ExpectPixel(back, 770, 625, 0x2A2A30, "no Skip button after the conversation");
    EXPECT_FALSE(back.Has(850, 656, 170, 20, 0xFFFFFF, 40)) << "his name leaves the panel with the conversation";

    const Shot strip = Screenshot(3), whole = Screenshot(4), won = Screenshot(5);
    ExpectPixel(strip, 450, 430, 0x40384A, "no base half put by itself, only its outline");
    ExpectPixel(strip, 330, 700, Clay, "a piece in the strip");
    ExpectPixel(strip, 530, 250, 0x40384A, "no neck yet, only its outline");
    ExpectPixel(whole, 450, 430, Clay, "the base");
    ExpectPixel(whole, 512, 350, Clay, "the body");
    ExpectPixel(whole, 512, 260, Clay, "the neck");
    ExpectPixel(whole, 600, 620, Bubble, "the last message");
    ExpectPixel(won, 380, 50, Won, "WHOLE AGAIN");
    ExpectPixel(won, 600, 620, Bubble, "the event's message");
}

TEST_F(VornPlayStudy, TheSolveButtonCompletesTheVase)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    const std::string script = IntoTheStudy + PickTheShards + R"(
click 512 23               # the solve button
wait_frames 10
click 402 442              # Yes
wait_frames 30
screenshot                 # 0: whole, "LastMsg"
click 450 650
wait_frames 60
screenshot                 # 1: "WHOLE AGAIN"
close
)";
    ASSERT_EQ(Play("solve", script), 0) << ReadText(userFolder / "umbr.log");
    const Shot whole = Screenshot(0), won = Screenshot(1);
    ExpectPixel(whole, 512, 260, Clay, "the neck");
    ExpectPixel(whole, 472, 330, Clay, "the body");
    ExpectPixel(whole, 380, 50, 0x40384A, "nothing won while the message shows");
    ExpectPixel(won, 380, 50, Won, "WHOLE AGAIN");
    ExpectPixel(won, 330, 716, 0x3A4450, "the strip emptied");
}

TEST_F(VornPlayStudy, BlindClicksInTheAtticFreezeTheCursorAndTheVaseStillOpensWithTheKeyHeld)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    const std::string script = std::string(IntoTheHall) + R"(
click 60 300               # the ladder
wait_room Attic
wait_play 5
wait_frames 10
clicks 300 250 3           # three quick clicks on nothing (bare wall)
move 900 100               # swallowed while the cursor drifts on its own
cursor
move 880 120
cursor
wait_frames 30
screenshot                 # 0: the penalty's text
wait_play 5                # the cursor is let go: play again
move 300 200
wait_frames 2
cursor
wait_frames 60
screenshot                 # 1: before the hint
click 150 728              # the hint button
move 512 100
wait_frames 40
screenshot                 # 2: a ring of stars round one of the finds
)" + TheAtticsFinds + R"(
click 880 320
wait_room Study
wait_play 5
click 450 650
wait_frames 10
click 270 445              # the vase, open with the key held
wait_room Vase
wait_play 5
wait_frames 20
screenshot                 # 3: the Vase, the key put down beside the pedestal
close
)";
    ASSERT_EQ(Play("attic", script), 0) << ReadText(userFolder / "umbr.log");
    std::vector<std::pair<int, int>> cursor;
    for (const std::string& line : Log()) {
        EXPECT_EQ(line.find("timed out"), std::string::npos) << line;
        EXPECT_EQ(line.find("CLICK_PENALTY"), std::string::npos) << line;
        int x = 0, y = 0;
        if (const size_t at = line.find("cursor at "); at != std::string::npos &&
            std::sscanf(line.c_str() + at, "cursor at %d %d", &x, &y) == 2)
            cursor.emplace_back(x, y);
    }
    // During the freeze the pointer walks its trajectory: the scripted moves
    // do not take it there.
    ASSERT_EQ(cursor.size(), 3u);
    EXPECT_NE(cursor[0], std::make_pair(900, 100)) << "the first move is swallowed";
    EXPECT_NE(cursor[1], std::make_pair(880, 120)) << "the second move is swallowed";
    EXPECT_EQ(cursor[2], std::make_pair(300, 200)) << "the cursor follows the mouse again";
    const Shot penalty = Screenshot(0), before = Screenshot(1), hint = Screenshot(2), vase = Screenshot(3);
    // The hint's stars (white) ring a find still to pick some 60 pixels out,
    // where no white was before. The script's fixed seed draws the find
    // at (192, 532) in every run: what only shows (the key's glint, the
    // stars, the items' animation restarts) draws apart from the game.
    const auto whiteRing = [](const Shot& shot, int x, int y) {
        int white = 0;
        for (int yy = y - 80; yy <= y + 80; ++yy)
            for (int xx = x - 80; xx <= x + 80; ++xx) {
                const int d2 = (xx - x) * (xx - x) + (yy - y) * (yy - y);
                if (d2 >= 45 * 45 && d2 <= 80 * 80 && Shot::Near(shot.At(xx, yy), 0xFFFFFF, 8))
                    ++white;
            }
        return white;
    };
    const std::pair<int, int> finds[] = {{312, 482}, {732, 312}, {192, 532}, {624, 532}};
    for (const auto& [x, y] : finds)
        EXPECT_EQ(whiteRing(before, x, y), 0) << "white before the hint at " << x << "," << y;
    EXPECT_GE(whiteRing(hint, 192, 532), 40) << "the find at 192,532 ringed";
    for (const auto& [x, y] : {std::pair{624, 532}, {732, 312}})
        EXPECT_EQ(whiteRing(hint, x, y), 0) << "no ring at " << x << "," << y;
    ExpectPixel(penalty, 400, 620, Bubble, "the penalty's message");
    ExpectPixel(penalty, 570, 650, Bubble, "its bubble, wider than the Attic's own");
    ExpectPixel(vase, 735, 532, 0xD0A020, "the attic's key beside the pedestal");
    EXPECT_FALSE(vase.Has(505, 255, 10, 10, Clay, 16)) << "the vase still in pieces";
}

// The clock, the moving picture and the shelves each answer a click with
// Mira's word in her bubble, closed before the next.
TEST_F(VornPlayStudy, TheClockThePictureAndTheShelvesAnswerAClick)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    std::string script = IntoTheStudy;
    int shot = 0;
    for (const char* place : {"732 132", "168 172", "900 204"}) { // the clock, the picture, the top shelf
        script += "move 150 80\nwait_frames 5\nscreenshot                 # " + std::to_string(shot) +
                  ": nothing said\nclick " + place + "\nwait_frames 15\nscreenshot                 # " +
                  std::to_string(shot + 1) + ": her word\nclick 450 650\nwait_frames 15\n";
        shot += 2;
    }
    script += "close\n";
    ASSERT_EQ(Play("walls", script), 0) << ReadText(userFolder / "umbr.log");
    for (const std::string& line : Log())
        EXPECT_EQ(line.find("timed out"), std::string::npos) << line;
    for (int i = 0; i < shot; i += 2) {
        SCOPED_TRACE(i / 2);
        EXPECT_FALSE(Shot::Near(Screenshot(i).At(600, 620), Bubble, 16)) << "no bubble before the click";
        ExpectPixel(Screenshot(i + 1), 600, 620, Bubble, "Mira's bubble");
    }
}

// The desk opens the Desk close-up: while it is hovered its pointing arrow
// bobs over the note's place on the desk top.
TEST_F(VornPlayStudy, TheHoveredDeskShowsItsArrow)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    const std::string script = IntoTheStudy + R"(
move 150 80                # the wall: nothing hovered
wait_frames 10
screenshot                 # 0: no arrow
move 600 410               # the desk's top
wait_frames 10
screenshot                 # 1: the arrow
close
)";
    ASSERT_EQ(Play("arrow", script), 0) << ReadText(userFolder / "umbr.log");
    for (const std::string& line : Log())
        EXPECT_EQ(line.find("timed out"), std::string::npos) << line;
    const Shot idle = Screenshot(0), hovered = Screenshot(1);
    // The arrow's shaft (both of its frames) centred on the note's place (520, 420).
    constexpr uint32_t Arrow = 0xF0D040;
    EXPECT_FALSE(Shot::Near(idle.At(520, 414), Arrow, 16)) << "no arrow while the desk is not hovered";
    ExpectPixel(hovered, 520, 414, Arrow, "the desk's arrow");
    ExpectPixel(hovered, 520, 408, Arrow, "the desk's arrow, higher on its shaft");
}
