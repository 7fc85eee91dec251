// What a new game shows in the real game in its first rooms: the film's
// subtitles, the map button's tip (which waits for the film's end and for
// Mira's first words to go) wholly on the screen over the Hall, pointing at the
// map button and clear of the Hall's title, and the Hall's sign with its text; the log names nothing that
// is not found and no file that does not open.
//
// Click targets, in game pixels:
//   intro: Skip (104, 738); Hall: the map button's tip: Close (MapTipCloseX, MapTipCloseY)
//   Hall: the sign 400, 40  224 x 48 (room pixels, the room at the top)
#include "game/app/testing/VornRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace testkit::game;

namespace {

class VornPlayTexts : public VornGame {};

const std::string IntroToTheHall = R"(
wait_state 8
type Ann
key 28
wait_state 7
wait_frames 10
click 512 216              # Play: the intro
wait_room Intro
wait_play 5
move 920 738               # the intro's buttons fade in
wait_frames 60
click 920 738              # Next: past the text card to the film
wait_frames 40
screenshot                 # 0: the film with its first subtitle
click 104 738              # Skip
wait_room Hall
wait_play 18               # the map button's tip
wait_frames 30
screenshot                 # 1: the tip
)" + ClickMapTipClose + R"(
wait_play 5
wait_frames 10
screenshot                 # 2: the tip closed
move 512 300               # off the inventory strip, which the Close's place raised
wait_frames 90
screenshot                 # 3: the Hall
close
)";

constexpr uint32_t SignText = 0xF8F0D8; // the Hall sign's letters
constexpr uint32_t SignPlate = 0x603818;
constexpr uint32_t TipBorder = 0x6B4A2A;
constexpr uint32_t TipPaper = 0xF8F1E2;
constexpr uint32_t TipText = 0x302010;
constexpr uint32_t TipClose = 0x43506B; // its Close button
constexpr uint32_t MessagePaper = 0xE9DEBF; // Mira's word's box

} // namespace

TEST_F(VornPlayTexts, TheIntrosTipAndSubtitlesAndTheHallSignShow)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs xvfb-run and the staged game";
    ASSERT_EQ(Play("texts", IntroToTheHall), 0) << ReadText(userFolder / "umbr.log");
    EXPECT_EQ(FaultLines(Log()), std::vector<std::string>{});

    const Shot film = Screenshot(0), tip = Screenshot(1), word = Screenshot(2), hall = Screenshot(3);
    ASSERT_EQ(tip.width, 1024);
    ASSERT_EQ(film.width, 1024);
    ASSERT_EQ(hall.width, 1024);

    // The tip's frame below and left of the map button (874, 618), over the
    // panel, wholly on the screen and clear of the Hall's FILM door and the
    // table's finds: the brown border on all four sides around the pale
    // paper, the panel beside it, and the Hall's title (80, 16) as without
    // the tip.
    for (const auto& [x, y] : {std::pair{563, 700}, {864, 700}, {700, 648}, {700, 758}})
        ExpectPixel(tip, x, y, TipBorder, "the tip's border");
    ExpectPixel(tip, 650, 662, TipPaper, "the tip's paper");
    // Its Close where the runs click it, and the tip gone after that click.
    ExpectPixel(tip, MapTipCloseX, MapTipCloseY, TipClose, "the tip's Close");
    EXPECT_FALSE(Shot::Near(hall.At(650, 690), TipPaper, 16)) << "the tip closed";
    ExpectPixel(tip, 555, 700, hall.At(555, 700), "left of the tip");
    ExpectPixel(tip, 890, 500, hall.At(890, 500), "the FILM door");
    EXPECT_TRUE(tip.Has(568, 678, 290, 40, TipText, 40)) << "the tip's text";
    for (int x = 80; x < 180; x += 4)
        ExpectPixel(tip, x, 30, hall.At(x, 30), "the Hall's title");

    // The tip waited for Mira's words, which speak over the panel too: none
    // stands beside it, and its Close brought none up.
    for (const Shot* shot : {&tip, &word})
        EXPECT_FALSE(Shot::Near(shot->At(600, 610), MessagePaper, 16)) << "a word of Mira's beside the tip";

    // The subtitle: white letters in the black band above the film's picture.
    EXPECT_TRUE(film.Has(112, 18, 800, 60, 0xFFFFFF, 40)) << "the first subtitle";

    // The sign's plate and its letters.
    ExpectPixel(hall, 404, 44, SignPlate, "the sign's plate");
    EXPECT_TRUE(hall.Has(400, 40, 224, 48, SignText, 40)) << "the sign's letters";
}
