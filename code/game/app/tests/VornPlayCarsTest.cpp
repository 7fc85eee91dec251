// The rest-stop cars in the real game: the test kit and fabric sample picked
// in the Hall; the first car's radio switched on (its lamp lit), a vent
// flipped and the coffee sample taken with the kit from the strip; then the
// second car: the key pulled and the keys taken, the glove compartment opened
// with them, the lipstick taken, the cup tipped into its coffee and the
// lipstick put on the fogged glass, which brings the message and the fade to
// black; once done the car shows again with its done plate, as the first one
// does, and back in the Hall both cars' plates are banded DONE.
#include "game/app/testing/VornRun.h"

namespace {

using testkit::game::Shot;

// Hall targets: the test kit (347, 245), the fabric sample (383, 245), the
// doors into the first car (365, 130) and the second (365, 195). Car targets
// are listed in tools/rooms/locations/RestStopCarInterior*.cpp; the strip's
// slots lie 92 pixels apart from (328, 718); the test kit keeps the first.
const std::string CarsWalk = std::string(testkit::game::IntoTheHall) + R"(
click 347 245              # the test kit
wait_frames 60
click 383 245              # the fabric sample
wait_frames 60
click 365 130              # into the first car
wait_room RestStopCarInteriorNoemie
wait_play 5
wait_frames 30
click 495 305              # the radio on
wait_frames 20
click 95 255               # the left vent flips
wait_frames 60
screenshot                 # 0: the radio lamp lit, the vent down
move 512 754               # the strip opens
wait_frames 60
click 328 718              # the test kit onto the cursor
wait_frames 5
click 620 520              # on the spilled coffee: the swab flies in
wait_frames 120
move 512 754               # the strip opens
wait_frames 60
screenshot                 # 1: the coffee sample taken, the swab in the strip
click 950 450              # out
wait_room Hall
wait_play 5
click 365 195              # into the second car
wait_room RestStopCarInteriorVelora
wait_play 5
wait_frames 30
click 325 320              # the key pulled: the engine stops
wait_frames 30
click 325 320              # the keys taken
wait_frames 120
screenshot                 # 2: the keys in the strip, held open
click 604 718              # the car keys (after the kit, the fabric and the swab)
wait_frames 5
click 790 370              # on the glove compartment: it opens
wait_frames 60
click 845 382              # the lipstick taken
wait_frames 120
click 620 455              # the coffee cup spills
wait_frames 60
click 604 718              # the lipstick, in the car keys' place
wait_frames 5
click 510 150              # on the glass: the message fades in
wait_frames 90
screenshot                 # 3: the message on the glass
click 440 650              # the text closed
wait_frames 60
click 440 650              # "LastMessage" closed: fade, then black
wait_frames 40
screenshot                 # 4: black, the strip still there
wait_frames 300
screenshot                 # 5: the car again, its done plate over the goal
click 950 450              # out
wait_room Hall
wait_play 5
wait_frames 5
screenshot                 # 6: the Hall, both cars' plates DONE
close
)";

// The rest stop's first visit hands over a test kit; back in the Hall (the
// rest stop's way back at 965, 67) the KIT plate is taken too: no word while
// it flies, one word once it has joined the kit carried.
const std::string KitTwiceWalk = std::string(testkit::game::IntoTheHall) + R"(
click 590 200              # the rest stop's door
wait_room RestStop
wait_play 5
wait_frames 60
click 440 650              # her word: the tweezers and the kit are in the bag
wait_frames 5
click 965 67               # back to the Hall
wait_room Hall
wait_play 5
click 440 650              # the Hall's word closed
wait_frames 20
click 347 245              # the KIT plate
wait_frames 10
screenshot                 # 0: the kit flying, no word
wait_frames 80
screenshot                 # 1: one word, the kit joined the one carried
close
)";

// The first car's letter read: its inset in the top left corner, the letter's
// words above the photo that was folded in it (tools/rooms/locations/CarInterior.cpp).
const std::string LetterWalk = std::string(testkit::game::IntoTheHall) + R"(
click 365 130              # into the first car
wait_room RestStopCarInteriorNoemie
wait_play 5
wait_frames 30
click 275 420              # the letter
wait_frames 30
screenshot                 # 0: the letter open, Mira's word on it
close
)";

constexpr uint32_t Bubble = 0xEBDFC0; // a speech bubble

class VornPlayCars : public testkit::game::VornGame {};

TEST_F(VornPlayCars, TheKitPlateTakenWithAKitGivenSaysOneWord)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    ASSERT_EQ(Play("kittwice", KitTwiceWalk), 0) << testkit::game::ReadText(userFolder / "umbr.log");
    for (const std::string& line : testkit::game::FaultLines(Log()))
        ADD_FAILURE() << line;
    const Shot flying = Screenshot(0), landed = Screenshot(1);
    EXPECT_FALSE(flying.Has(400, 600, 400, 60, Bubble, 8)) << "a word while it flies";
    EXPECT_TRUE(landed.Has(400, 600, 400, 60, Bubble, 8)) << "no word once it landed";
}

TEST_F(VornPlayCars, TheLetterShowsItsWordsAndThePhotoFoldedInIt)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    ASSERT_EQ(Play("letter", LetterWalk), 0) << testkit::game::ReadText(userFolder / "umbr.log");
    for (const std::string& line : testkit::game::FaultLines(Log()))
        ADD_FAILURE() << line;
    const Shot letter = Screenshot(0);
    ExpectPixel(letter, 134, 140, 0xF4F0D8, "the letter's paper");
    ExpectPixel(letter, 34, 112, 0x8AA0B4, "the photo in it");
    EXPECT_TRUE(letter.Has(14, 50, 100, 30, 0x283048, 8)) << "the letter's words";
    EXPECT_TRUE(letter.Has(400, 600, 400, 60, Bubble, 8)) << "Mira's word on it";
}

TEST_F(VornPlayCars, TheCoffeeSampleInTheFirstCarAndTheSecondCarToItsClosing)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    ASSERT_EQ(Play("cars", CarsWalk), 0) << testkit::game::ReadText(userFolder / "umbr.log");
    const std::vector<std::string> log = Log();
    for (const std::string& line : log) {
        EXPECT_EQ(line.find("Not find class"), std::string::npos) << line;
        EXPECT_EQ(line.find("String '"), std::string::npos) << line;
        EXPECT_EQ(line.find("No item"), std::string::npos) << line;
    }
    const Shot first = Screenshot(0), sample = Screenshot(1), second = Screenshot(2), glass = Screenshot(3),
               black = Screenshot(4), done = Screenshot(5);
    ExpectPixel(first, 570, 305, 0x30E040, "first car: the radio lamp lit");
    ExpectPixel(first, 95, 262, 0x505060, "first car: the left vent down");
    EXPECT_FALSE(Shot::Near(first.At(450, 75), 0xB02030, 16)) << "first car: no HELP on its glass";
    ExpectPixel(first, 700, 40, 0x7098B8, "first car: clear glass");
    ExpectPixel(second, 700, 40, 0xC4CED8, "second car: the fogged glass");
    ExpectPixel(sample, 512, 705, 0xE8E8F0, "first car: the swab in the strip's third slot, the kit kept");
    ExpectPixel(second, 325, 320, 0x3A3A44, "second car: the key gone from the ignition");
    ExpectPixel(second, 604, 705, 0xE0C040, "second car: the keys in the held-open strip");
    ExpectPixel(glass, 790, 370, 0x201810, "second car: the glove compartment open");
    ExpectPixel(glass, 620, 520, 0x6A4020, "second car: the coffee spilled");
    ExpectPixel(glass, 620, 455, 0x2A2A32, "second car: the cup no longer stands");
    ExpectPixel(glass, 570, 525, 0xE8E8E8, "second car: the cup lying in the coffee");
    ExpectPixel(glass, 450, 75, 0xB02030, "second car: the message on the glass");
    ExpectPixel(black, 600, 100, 0x000000, "second car: faded to black");
    ExpectPixel(black, 450, 75, 0x000000, "second car: the message under the black");
    ExpectPixel(sample, 216, 215, 0x2A7A3A, "first car: the done plate over the goal");
    ExpectPixel(done, 216, 215, 0x2A7A3A, "second car: the done plate over the goal");
    ExpectPixel(done, 450, 75, 0xB02030, "second car: the message on the glass again");
    const Shot hall = Screenshot(6);
    ExpectPixel(hall, 331, 158, 0x1E6A2E, "Hall: the first car's plate banded DONE");
    ExpectPixel(hall, 331, 223, 0x1E6A2E, "Hall: the second car's plate banded DONE");
}

} // namespace
