// The Hall's close-ups of single objects in the real game, each opened by its
// small door in the column below the laptops (see tools/rooms/HallCodes.cpp)
// and stepped back from by a click on its floor. Every close-up (600 x 420)
// lies at (212, 105); its targets are those of its tools/rooms/locations file
// moved by that offset. Picked items fly to the inventory strip's first slot
// (330, 716) and are used from there once the strip is opened (clicked up
// and clicked on the target, or dragged there and let go). Words fade in
// and out for a third of a second; a click in that time only finishes them,
// so the body close-up waits before and after closing its words (a click on
// them; one on its BACK bar or outside it would also step back). Back in the
// Hall at the end, the doors of the close-ups done are marked done.
#include "game/app/testing/VornRun.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using testkit::game::Shot;

// Back to the Hall from a close-up: its floor.
const char* const Back = "click 100 300\nwait_room Hall\nwait_play 5\n"; // beside the close-up

std::string Into(const char* room, int x, int y)
{
    return "click " + std::to_string(x) + " " + std::to_string(y) + "\nwait_room " + room + "\nwait_play 5\n";
}

// Picked items fly for 2.7 s of game time (68 frames at the game's longest
// frame step, 0.04 s); a second one picked with them lands 1.7 s later. The
// pointer holds the inventory strip open meanwhile.
std::string PickAndWait(const std::vector<std::pair<int, int>>& items, int frames)
{
    std::string s;
    for (const auto& [x, y] : items)
        s += "click " + std::to_string(x) + " " + std::to_string(y) + "\n";
    return s + "move 512 754\nwait_frames " + std::to_string(frames) + "\n";
}

// The item in the strip's first slot used on a target.
std::string UseFirst(int targetX, int targetY)
{
    return "click 330 716\nwait_frames 3\nclick " + std::to_string(targetX) + " " + std::to_string(targetY) + "\nwait_frames 2\n";
}

std::string Script()
{
    std::string s = testkit::game::IntoTheHall;
    s += Into("HistoryBook", 197, 245) + "click 732 485\nclick 732 485\nwait_frames 5\n";
    s += "screenshot                 # 0: the book at its last page, THE PHOTO\n";
    s += Back;
    // The twelve-second tape and its subtitles run on the game's clock.
    s += Into("Player", 233, 245) + "click 322 435              # the cassette into the deck\nwait_frames 5\n";
    s += "click 512 325              # PAUSE\nscreenshot                 # 1: the tape paused at its first subtitle\n";
    s += "click 442 325              # PLAY\n";
    s += "wait_frames 640\nscreenshot                 # 2: the tape over\n";
    s += Back;
    s += Into("BagSanta", 197, 269) + "click 512 305\nwait_frames 2\nscreenshot                 # 3: the note\n";
    s += Back;
    s += Into("Clipboard", 233, 269) + PickAndWait({{302, 455}}, 75) + UseFirst(512, 295) + "screenshot                 # 4\n";
    s += Back;
    // The card opens the box, the knife slits the envelope, then the photo comes out.
    s += Into("DropBox", 197, 293) + PickAndWait({{252, 445}}, 75) + UseFirst(692, 205) + "wait_frames 10\n";
    s += PickAndWait({{372, 470}}, 75) + UseFirst(350, 300) + "wait_frames 10\n";
    s += "click 500 340              # the photo out\nwait_frames 2\n";
    s += "screenshot                 # 5: the photo in front of the envelope\n";
    s += Back;
    s += Into("FuseBox", 233, 293) + PickAndWait({{272, 465}, {332, 465}}, 120);
    s += "click 512 640              # the fuses' word closes\nwait_frames 15\n";
    s += "click 582 285              # an empty socket, nothing held: Mira names the fuse in the strip\nwait_frames 15\n";
    s += "screenshot                 # 6: her word\nclick 512 640\nwait_frames 15\n";
    s += "drag 330 716 582 285 0     # the first fuse dragged out of the strip onto its socket, in one frame\nwait_frames 2\n";
    s += "move 512 754\nwait_frames 3\n" + UseFirst(442, 285);
    s += "screenshot                 # 7: the light on\n";
    s += Back;
    // Each apple's word fades in before the next click. Emptied, the barrel
    // stays open: its word closed, a press where an apple floated gets
    // Mira's word that it is empty.
    s += Into("Barrel", 233, 365) + "click 312 325\nwait_frames 15\nclick 407 325\nwait_frames 15\nclick 502 325\n";
    s += "wait_frames 15\nclick 512 640              # the word closes\nwait_frames 15\n";
    s += "click 312 325              # where the first apple floated\nwait_frames 15\n";
    s += "screenshot                 # 8: three apples out, the word that the barrel is empty\n";
    s += Back;
    s += Into("InfoBoard", 197, 317) + "click 512 285              # the map\nwait_frames 10\n";
    s += "screenshot                 # 9: the map's words\n";
    s += Back;
    s += Into("MusicBox", 233, 317) + PickAndWait({{302, 455}}, 75) + UseFirst(642, 335) + "screenshot                 # 10: the dancer\n";
    s += Back;
    s += Into("TrunkOpened", 233, 341) + "click 414 335              # the jack, at its left end: the boot is done\n" + Back; // it closes with a thud
    s += Into("YarnShelf", 197, 365) + "screenshot                 # 11: the yarn\n";
    s += Back;
    s += Into("VeloraBody", 197, 341) + "wait_frames 12             # the words in\nclick 512 640              # on the words: they close\nmove 100 300\n";
    s += "wait_frames 12\nscreenshot                 # 12: SEEN, no words\n";
    s += Back;
    // Again, its words up: one click on BACK goes back.
    s += Into("VeloraBody", 197, 341) + "wait_frames 12\n" + Back;
    s += Into("InfoBoard", 197, 317) + "screenshot                 # 13: READ since it was left\n";
    s += std::string(Back) + "screenshot                 # 14: the Hall, the doors of the close-ups done\nclose\n";
    return s;
}

class VornPlayCloseUps : public testkit::game::VornGame {};

TEST_F(VornPlayCloseUps, EachCloseUpAnswersItsItem)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    ASSERT_EQ(Play("closeups", Script()), 0) << testkit::game::ReadText(userFolder / "umbr.log");
    for (const std::string& line : Log()) {
        EXPECT_EQ(line.find("String ["), std::string::npos) << line;
        EXPECT_EQ(line.find("Cannot find item"), std::string::npos) << line;
        EXPECT_EQ(line.find("CPlayer::"), std::string::npos) << line;
        EXPECT_EQ(line.find("timed out"), std::string::npos) << line;
        EXPECT_EQ(line.find("trunk_door_close"), std::string::npos) << line;
    }
    ExpectPixel(Screenshot(0), 416, 470, 0x2A7A3A, "THE PHOTO");
    ExpectPixel(Screenshot(1), 512, 355, 0xF0F040, "PAUSE lit");
    ExpectPixel(Screenshot(2), 636, 129, 0x2A7A3A, "TAPE OVER");
    ExpectPixel(Screenshot(3), 466, 259, 0xE8E0C8, "the sack's note");
    ExpectPixel(Screenshot(4), 366, 189, 0xE8E0C8, "the clipboard open");
    ExpectPixel(Screenshot(5), 596, 409, 0x2A5A7A, "PHOTO OUT");
    ExpectPixel(Screenshot(6), 700, 640, 0xE9DEBF, "Mira's word on the socket, the fuse in the strip");
    const Shot fuses = Screenshot(7);
    ExpectPixel(fuses, 466, 149, 0xF0E040, "the light on");
    ExpectPixel(fuses, 636, 459, 0x2A7A3A, "POWER");
    const Shot barrel = Screenshot(8);
    ExpectPixel(barrel, 596, 459, 0x2A7A3A, "APPLES OUT");
    ExpectPixel(barrel, 700, 640, 0xE9DEBF, "Mira's word that the barrel is empty");
    ExpectPixel(Screenshot(9), 600, 635, 0xE9DEBF, "the map's words, wider than the board's own");
    ExpectPixel(Screenshot(10), 372, 195, 0xD0A0C0, "the dancer");
    ExpectPixel(Screenshot(11), 400, 235, 0xA04A8A, "the yarn");
    const Shot body = Screenshot(12);
    ExpectPixel(body, 236, 429, 0x2A5A7A, "SEEN");
    ExpectPixel(body, 530, 660, 0x000000, "the words closed");
    ExpectPixel(Screenshot(13), 636, 470, 0x2A7A3A, "the board READ");
    // Each low door done wears the green band over its foot (23 high, the
    // band its last 7 rows) with a white tick in its middle, under its name.
    const Shot hall = Screenshot(14);
    const struct {
        const char* door;
        int x, y;
    } done[] = {{"BAG", 180, 258},   {"DROP", 180, 282}, {"FUSE", 216, 282},
                {"MUSIC", 216, 306}, {"TRUNK", 216, 330}};
    for (const auto& d : done) {
        SCOPED_TRACE(d.door);
        ExpectPixel(hall, d.x + 1, d.y + 21, 0x1E6A2E, "the band over the door's foot");
        ExpectPixel(hall, d.x + 13, d.y + 19, 0xFFFFFF, "the tick on the band");
        ExpectPixel(hall, d.x + 1, d.y + 1, 0x3CC85A, "the frame round the door");
    }
    ExpectPixel(hall, 181, 355, 0x202020, "the YARN door's rim: its yarn not looked at");
}

} // namespace
