// The story's overlays and dialogs in the real game, at the film projector
// that a door of the Hall opens: the Flash movie with its music and the comic
// with another (the investigation's music back after both), the caretaker's
// identification of the film can, the search finished once the reel is
// picked, Mira's help page and the caretaker's word; the quiet events after it
// take the reel from the inventory.
//
// Click targets, in game pixels:
//   Hall: the projector's door (915, 500)
//   Projector (a close-up at 212, 105): the film can (332, 425), the reel (512, 405)
//   Flash player: Skip (672, 708) steps to the next key frame (40, 80), then ends
//   comic: Next (920, 734), Finish in Next's place on the last page; the buttons show when the mouse moves
//   pick-item dialog: Continue (512, 546); item identification: Continue (512, 571)
//   search finished: Ok (512, 452); personage help: Ok (512, 571)
//   conversation: a line goes on by a click in the menu (512, 600)
#include "game/app/testing/VornRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace testkit::game;

namespace {

class VornPlayOverlays : public VornGame {};

constexpr uint32_t PageOne = 0x2050A0;   // the comic's first page outside its panels
constexpr uint32_t PageTwo = 0x30A040;   // its second page
constexpr uint32_t ComicPaper = 0xF4ECD8; // a panel of a page
constexpr uint32_t ReelPurple = 0x5A2A6A; // the reel's plate
constexpr uint32_t CanGrey = 0x8A8A90;   // the can's plate

// Whether any pixel of the rectangle is far from the colour.
bool AnyOther(const Shot& shot, int x, int y, int w, int h, uint32_t colour)
{
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx)
            if (!Shot::Near(shot.At(xx, yy), colour, 24))
                return true;
    return false;
}

// The music lines the script logs, in order.
std::vector<std::string> MusicLines(const std::vector<std::string>& log)
{
    std::vector<std::string> lines;
    for (const std::string& line : log)
        if (const size_t at = line.find("Input script: music \""); at != std::string::npos)
            lines.push_back(line.substr(at + 20));
    return lines;
}

} // namespace

TEST_F(VornPlayOverlays, TheProjectorPlaysTheMovieTheComicAndEveryDialogOfItsStory)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    const std::string script = IntoTheHall + R"(
music                      # the investigation's track
click 915 500              # the projector's door
wait_room Projector
wait_play 17               # the movie
wait_frames 10
screenshot                 # 0: the movie
music                      # its own track
click 672 708              # Skip: key frame 40
wait_frames 5
click 672 708              # Skip: key frame 80
wait_frames 5
click 672 708              # Skip: the end
wait_play 16               # the comic
wait_frames 60
screenshot                 # 1: its first page
music                      # the comic's track
move 900 700               # the buttons come
wait_frames 30
click 920 734              # Next
wait_frames 90
screenshot                 # 2: the second page
move 900 720
wait_frames 30
click 920 734              # Next: the last page
wait_frames 90
move 900 720
wait_frames 30
screenshot                 # 3: the last page, Finish where Next was
click 920 734              # Finish
wait_play 5
wait_frames 30
music                      # the investigation's track again
screenshot                 # 4: the projector, the can in place
click 332 425              # the film can
wait_play 9
click 512 546              # Continue
wait_play 11               # the caretaker opens the can
wait_frames 20
screenshot                 # 5: the identification, the reel shown
click 512 571              # Continue
wait_play 5
wait_frames 30
screenshot                 # 6: the reel in the projector, the can gone
click 512 405              # the reel
wait_play 9
click 512 546              # Continue
wait_play 27               # the search finished
wait_frames 20
screenshot                 # 7: the search-finished notice
click 512 452              # Ok
wait_play 8                # Mira's help page
wait_frames 20
screenshot                 # 8: the help page
click 512 571              # Ok
wait_play 15               # the caretaker's word
wait_frames 30
click 512 600              # Mira's line
wait_frames 30
click 512 600              # his: the end
wait_play 5
wait_frames 30
screenshot                 # 9: the projector after its story
close
)";
    ASSERT_EQ(Play("overlays", script), 0) << ReadText(userFolder / "umbr.log");
    const std::vector<std::string> log = Log();
    for (const char* fault : {"timed out", "not find class", "Not find class", "not found required key",
                              "Error play flash", "has 0 pages", "not founded", "Cannot find image: Caretaker",
                              "String [demo_projector", "String [Mira_about", "String [mira_", "String [caretaker_"})
        EXPECT_FALSE(HasFragment(log, fault)) << fault << "\n" << ReadText(userFolder / "umbr.log");

    // The movie's track, the comic's, then the investigation's again.
    const std::vector<std::string> music = MusicLines(log);
    ASSERT_EQ(music.size(), 4u) << ReadText(userFolder / "umbr.log");
    EXPECT_EQ(music[0], "\"Tension\"");
    EXPECT_EQ(music[1], "\"story_movie\"");
    EXPECT_EQ(music[2], "\"vorn_thoughts_about_the_past\"");
    EXPECT_EQ(music[3], "\"Tension\"");

    // The movie over the whole screen: black around its area, the panel hidden.
    const Shot movie = Screenshot(0);
    ExpectPixel(movie, 40, 40, 0x000000, "movie: the black around it");
    ExpectPixel(movie, 512, 360, 0x000000, "movie: its empty stage");
    ExpectPixel(movie, 512, 740, 0x000000, "movie: no panel below it");
    EXPECT_TRUE(AnyOther(movie, 592, 690, 160, 36, 0x000000)) << "movie: its Skip button";

    // The comic's pages, full screen, one after the other.
    const Shot first = Screenshot(1), second = Screenshot(2);
    ExpectPixel(first, 30, 300, PageOne, "comic: page one's margin");
    ExpectPixel(first, 200, 200, ComicPaper, "comic: page one's first panel");
    ExpectPixel(second, 30, 300, PageTwo, "comic: page two's margin");
    ExpectPixel(second, 256, 384, PageTwo, "comic: page two's circle");

    // The projector: the can in place, no reel yet.
    const Shot before = Screenshot(4);
    ExpectPixel(before, 300, 445, CanGrey, "projector: the can");
    EXPECT_FALSE(before.Has(470, 360, 80, 80, ReelPurple, 8)) << "projector: no reel yet";

    // The caretaker names the reel: his portrait and the reel in the dialog.
    const Shot ident = Screenshot(5);
    EXPECT_TRUE(ident.Has(502, 409, 200, 120, ReelPurple, 8)) << "identification: the reel";

    const Shot reel = Screenshot(6);
    ExpectPixel(reel, 480, 380, ReelPurple, "projector: the reel shown");

    // The notice, the help page: their frames over the dimmed room.
    const Shot searched = Screenshot(7), help = Screenshot(8), after = Screenshot(9);
    EXPECT_FALSE(Shot::Near(searched.At(300, 300), reel.At(300, 300), 8)) << "search finished: its frame";
    EXPECT_FALSE(Shot::Near(help.At(250, 250), reel.At(250, 250), 8)) << "help: its frame";
    // After the story: the reel gone from the projector and the room back.
    EXPECT_FALSE(after.Has(470, 360, 80, 80, ReelPurple, 8)) << "projector: the reel picked";
    EXPECT_TRUE(Shot::Near(after.At(40, 40), before.At(40, 40), 8)) << "projector: back in play";
}

// Escape over the movie closes it as the pause menu closes on Escape: no
// comic follows, play steps back to the Hall, and the projector plays the
// movie again on the next look.
TEST_F(VornPlayOverlays, EscapeOverTheMovieStepsBackAndItPlaysAgain)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    const std::string script = IntoTheHall + R"(
click 915 500              # the projector's door
wait_room Projector
wait_play 17               # the movie
wait_frames 10
key 1                      # Escape
wait_room Hall
wait_play 5
wait_frames 20
screenshot                 # 0: back in the Hall, no comic
click 915 500              # the projector's door again
wait_room Projector
wait_play 17               # the movie again
wait_frames 10
screenshot                 # 1: the movie
close
)";
    ASSERT_EQ(Play("escape", script), 0) << ReadText(userFolder / "umbr.log");
    const std::vector<std::string> log = Log();
    for (const char* fault : {"timed out", "Error play flash", "has 0 pages"})
        EXPECT_FALSE(HasFragment(log, fault)) << fault << "\n" << ReadText(userFolder / "umbr.log");

    const Shot hall = Screenshot(0);
    ExpectPixel(hall, 880, 320, 0x7A4E24, "the Hall's door to the Study");
    EXPECT_FALSE(hall.Has(0, 0, 60, 600, PageOne, 8)) << "no comic page";
    const Shot movie = Screenshot(1);
    ExpectPixel(movie, 40, 40, 0x000000, "the movie again: the black around it");
    EXPECT_TRUE(AnyOther(movie, 592, 690, 160, 36, 0x000000)) << "the movie again: its Skip button";
}
