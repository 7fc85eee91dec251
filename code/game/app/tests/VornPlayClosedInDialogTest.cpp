// The window closed while a dialog waits for its answer, then the game started
// again and continued: each time play goes on in the room the dialog was
// opened in, and the next click is answered. In turn: the caretaker's
// conversation, a shard's pick-item dialog (the shard is kept), the fourth
// chapter square with Tobin's word up (his final talk waits for the case's
// evidence), the vase's solve confirmation; and in a game
// of its own at the film projector, the caretaker's identification of the can
// (the reel it opens is kept), the search-finished notice and Mira's help
// page, each followed by what comes next in its story.
//
// Click targets, in game pixels (see VornPlayStudyTest.cpp and
// VornPlayTownSquareTest.cpp): Study: the caretaker (895, 450), the shards
// (120, 455), (170, 485), (120, 515), (170, 535), the vase (270, 445), its
// floor leads to the Hall (250, 610); the pick-item dialog's Continue (512,
// 546); a speech bubble (450, 650); the main menu's Play (512, 216); the game
// panel's solve button (512, 23), its question's Yes (402, 442); the Hall's
// doors to the Study (880, 320) and to the fourth chapter's square (980,
// 410); Tobin in the square (610, 265), the square's way back to the Hall
// (985, 45). The projector (see
// VornPlayOverlaysTest.cpp): the Hall's door (915, 500), the movie's Skip
// (672, 708), the comic's Next (920, 734) and Finish there on its last page, the can
// (332, 425), the reel (512, 405), the caretaker's conversation goes on by a
// click at (512, 600).
#include "game/app/testing/VornRun.h"

#include <gtest/gtest.h>

#include <string>

using namespace testkit::game;

namespace {

class VornPlayClosedInDialog : public VornGame {};

// From the main menu: Play continues the saved game.
const char* Continue = R"(
wait_state 7
wait_frames 10
click 512 216              # Play: continue
)";

constexpr uint32_t Clay = 0xC0703A; // the vase's pieces
constexpr uint32_t Won = 0x2A7A3A;  // "WHOLE AGAIN"
constexpr uint32_t ReelPurple = 0x5A2A6A; // the projector's reel

// From the Hall into the Study and a talk with the caretaker.
const char* TheCaretakersTalk = R"(
click 880 320              # the door to the Study
wait_room Study
wait_play 5
click 450 650              # the first bubble
wait_frames 10
click 895 450              # the caretaker
wait_play 15
wait_frames 30
)";

TEST_F(VornPlayClosedInDialog, EachDialogClosedContinuesIntoPlay)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs xvfb-run and the staged game";
    const std::string conversation = std::string(IntoTheHall) + R"(
)" + TheCaretakersTalk + R"(
screenshot                 # 0: the conversation
close
)";
    const std::string shard = std::string(Continue) + R"(
wait_room Study
wait_play 5
wait_frames 20
screenshot                 # 1: the Study again, no conversation
click 120 455              # the first shard
wait_play 9
wait_frames 10
screenshot                 # 2: its pick-item dialog
close
)";
    const std::string square = std::string(Continue) + R"(
wait_room Study
wait_play 5
wait_frames 20
screenshot                 # 3: the Study again, no dialog
click 250 610              # the floor: the Hall
wait_room Hall
wait_play 5
click 980 410              # the fourth chapter's square
wait_room TownSquareInv4
wait_play 5
click 610 265              # Tobin: the evidence not in, he goes on sawing
wait_frames 30
screenshot                 # 4: his word up
close
)";
    const std::string vase = std::string(Continue) + R"(
wait_room TownSquareInv4
wait_play 5
wait_frames 20
screenshot                 # 5: the square, no dialog
click 985 45               # the way back
wait_room Hall
wait_play 5
click 880 320              # the door to the Study
wait_room Study
wait_play 5
wait_frames 10
click 170 485              # the other three shards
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
move 512 754
wait_frames 40
screenshot                 # 6: the Vase with the first shard's piece
click 512 23               # the solve button
wait_play 22
wait_frames 10
screenshot                 # 7: its question
close
)";
    const std::string whole = std::string(Continue) + R"(
wait_room Vase
wait_play 5
wait_frames 20
screenshot                 # 8: the Vase again, no question
click 512 23               # the solve button
wait_play 22
wait_frames 10
click 402 442              # Yes
wait_frames 30
click 450 650
wait_frames 60
screenshot                 # 9: whole
close
)";
    const std::pair<const char*, const std::string*> runs[] = {
        {"conversation", &conversation}, {"shard", &shard}, {"square", &square}, {"vase", &vase}, {"whole", &whole}};
    for (const auto& [name, script] : runs) {
        ASSERT_EQ(Play(name, *script), 0) << name << "\n" << ReadText(userFolder / "umbr.log");
        const std::vector<std::string> log = Log();
        for (const char* bad : {"timed out", "Error saving game", "Failed load the save-file", "Serialization error"})
            EXPECT_FALSE(HasFragment(log, bad)) << name << ": " << bad << "\n" << ReadText(userFolder / "umbr.log");
    }

    const Shot square4 = Screenshot(5), pieces = Screenshot(6), won = Screenshot(9);
    ExpectPixel(square4, 100, 100, 0x8AA0B8, "square 4: the sky");
    ExpectPixel(pieces, 600, 700, Clay, "the Vase: a fourth piece in the strip, so the first shard was kept");
    ExpectPixel(won, 512, 260, Clay, "the Vase: the neck");
    ExpectPixel(won, 380, 50, Won, "WHOLE AGAIN");
}

TEST_F(VornPlayClosedInDialog, EachProjectorDialogClosedContinuesIntoItsStory)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs xvfb-run and the staged game";
    const std::string ident = std::string(IntoTheHall) + R"(
click 915 500              # the projector's door
wait_room Projector
wait_play 17               # the movie
click 672 708              # Skip, three times to its end
wait_frames 5
click 672 708
wait_frames 5
click 672 708
wait_play 16               # the comic
wait_frames 60
move 900 700
wait_frames 30
click 920 734              # Next
wait_frames 90
move 900 720
wait_frames 30
click 920 734              # Next: the last page
wait_frames 90
move 900 720
wait_frames 30
click 920 734              # Finish
wait_play 5
wait_frames 30
click 332 425              # the film can
wait_play 9
click 512 546              # Continue
wait_play 11               # the caretaker's identification
wait_frames 20
screenshot                 # 0: the identification
close
)";
    const std::string searched = std::string(Continue) + R"(
wait_room Projector
wait_play 5
wait_frames 20
screenshot                 # 1: the projector, the reel in it
click 512 405              # the reel
wait_play 9
click 512 546              # Continue
wait_play 27               # the search finished
wait_frames 20
screenshot                 # 2: its notice
close
)";
    const std::string help = std::string(Continue) + R"(
wait_room Projector
wait_play 8                # Mira's help page, the story going on
wait_frames 20
screenshot                 # 3: the help page
close
)";
    const std::string talk = std::string(Continue) + R"(
wait_room Projector
wait_play 15               # the caretaker's word
wait_frames 30
click 512 600              # Mira's line
wait_frames 30
click 512 600              # his: the end
wait_play 5
wait_frames 30
screenshot                 # 4: the projector after its story
close
)";
    // Met at the projector, the caretaker's first talk in the Study greets Mira as known.
    const std::string study = std::string(Continue) + R"(
wait_room Projector
wait_play 5
click 920 15               # back to the Hall
wait_room Hall
wait_play 5
)" + TheCaretakersTalk + R"(
screenshot                 # 5: his greeting
close
)";
    const std::pair<const char*, const std::string*> runs[] = {
        {"ident", &ident}, {"searched", &searched}, {"help", &help}, {"talk", &talk}, {"study", &study}};
    for (const auto& [name, script] : runs) {
        ASSERT_EQ(Play(name, *script), 0) << name << "\n" << ReadText(userFolder / "umbr.log");
        const std::vector<std::string> log = Log();
        for (const char* bad : {"timed out", "Error saving game", "Failed load the save-file", "Serialization error"})
            EXPECT_FALSE(HasFragment(log, bad)) << name << ": " << bad << "\n" << ReadText(userFolder / "umbr.log");
    }

    const Shot identified = Screenshot(0), reel = Screenshot(1), notice = Screenshot(2), page = Screenshot(3),
               after = Screenshot(4);
    EXPECT_TRUE(identified.Has(502, 409, 200, 120, ReelPurple, 8)) << "identification: the reel";
    ExpectPixel(reel, 480, 380, ReelPurple, "continued: the reel the identification opens, in the projector");
    EXPECT_FALSE(Shot::Near(notice.At(300, 300), reel.At(300, 300), 8)) << "search finished: its frame";
    EXPECT_FALSE(Shot::Near(page.At(250, 250), reel.At(250, 250), 8)) << "continued: the help page comes";
    EXPECT_FALSE(after.Has(470, 360, 80, 80, ReelPurple, 8)) << "continued: the story ends, the reel picked";
    EXPECT_TRUE(Shot::Near(after.At(40, 40), reel.At(40, 40), 8)) << "continued: the projector in play";
    EXPECT_FALSE(Shot::Near(Screenshot(5).At(40, 40), reel.At(40, 40), 8)) << "the Study's talk";
}

} // namespace
