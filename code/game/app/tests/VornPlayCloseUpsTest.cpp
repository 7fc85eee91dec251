// The Hall's close-ups of single objects in the real game, each opened by its
// small door in the column below the laptops (see tools/rooms/HallCodes.cpp)
// and stepped back from by a click on its floor. Every close-up (600 x 420)
// lies at (212, 105); its targets are those of its tools/rooms/locations file
// moved by that offset. Picked items fly to the inventory strip's first slot
// (330, 716) and are used from there once the strip is opened.
#include "game/app/testing/VornRun.h"

#include <string>

namespace {

using testkit::game::Shot;

// Back to the Hall from a close-up: its floor.
const char* const Back = "click 232 505\nwait_room Hall\nwait_frames 5\n";

std::string Into(const char* room, int x, int y)
{
    return "click " + std::to_string(x) + " " + std::to_string(y) + "\nwait_room " + room + "\nwait_play 5\n";
}

// A room item picked, the strip opened, the item taken from its first slot
// and used on a target.
std::string PickAndUse(int x, int y, int targetX, int targetY)
{
    return "click " + std::to_string(x) + " " + std::to_string(y) +
           "\nwait_frames 50\nmove 512 754\nwait_frames 30\nclick 330 716\nwait_frames 5\nclick " + std::to_string(targetX) + " " +
           std::to_string(targetY) + "\nwait_frames 5\n";
}

std::string Script()
{
    std::string s = testkit::game::IntoTheHall;
    s += Into("HistoryBook", 197, 245) + "click 732 485\nclick 732 485\nwait_frames 5\n";
    s += "screenshot                 # 0: the book at its last page, THE PHOTO\n";
    s += Back;
    s += Into("Player", 233, 245) + "click 322 435              # the cassette into the deck\nwait_frames 15\n";
    s += "screenshot                 # 1: the tape playing, its first subtitle\n";
    s += "click 512 325              # PAUSE\nclick 442 325              # PLAY\n";
    s += "wait_frames 120\nscreenshot                 # 2: the tape over\n";
    s += Back;
    s += Into("BagSanta", 197, 269) + "click 512 305\nwait_frames 3\nscreenshot                 # 3: the note\n";
    s += Back;
    s += Into("Clipboard", 233, 269) + PickAndUse(302, 455, 512, 295) + "screenshot                 # 4\n";
    s += Back;
    s += Into("DropBox", 197, 293) + "click 500 340              # the photo out\nwait_frames 3\n";
    s += "screenshot                 # 5: the photo in front of the envelope\n";
    s += Back;
    s += Into("FuseBox", 233, 293) + PickAndUse(272, 465, 582, 285) + PickAndUse(332, 465, 442, 285);
    s += "screenshot                 # 6: the light on\n";
    s += Back;
    s += Into("Barrel", 233, 365) + "click 312 325\nclick 407 325\nclick 502 325\n";
    s += "wait_frames 5\nscreenshot                 # 7: three apples out\n";
    s += Back;
    s += Into("VeloraBody", 197, 341) + "click 100 300              # outside: the words close\nwait_frames 20\n";
    s += "screenshot                 # 8: SEEN\nclose\n";
    return s;
}

class VornPlayCloseUps : public testkit::game::VornGame {};

TEST_F(VornPlayCloseUps, EachCloseUpAnswersItsItem)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs xvfb-run and the staged game";
    ASSERT_EQ(Play("closeups", Script()), 0) << testkit::game::ReadText(userFolder / "umbr.log");
    for (const std::string& line : Log()) {
        EXPECT_EQ(line.find("String ["), std::string::npos) << line;
        EXPECT_EQ(line.find("Cannot find item"), std::string::npos) << line;
        EXPECT_EQ(line.find("CPlayer::"), std::string::npos) << line;
        EXPECT_EQ(line.find("timed out"), std::string::npos) << line;
    }
    ExpectPixel(Screenshot(0), 416, 470, 0x2A7A3A, "THE PHOTO");
    ExpectPixel(Screenshot(1), 442, 355, 0x40F040, "PLAY lit");
    ExpectPixel(Screenshot(2), 636, 129, 0x2A7A3A, "TAPE OVER");
    ExpectPixel(Screenshot(3), 466, 259, 0xE8E0C8, "the sack's note");
    ExpectPixel(Screenshot(4), 366, 189, 0xE8E0C8, "the clipboard open");
    ExpectPixel(Screenshot(5), 596, 409, 0x2A5A7A, "PHOTO OUT");
    const Shot fuses = Screenshot(6);
    ExpectPixel(fuses, 466, 149, 0xF0E040, "the light on");
    ExpectPixel(fuses, 636, 459, 0x2A7A3A, "POWER");
    ExpectPixel(Screenshot(7), 596, 459, 0x2A7A3A, "APPLES OUT");
    ExpectPixel(Screenshot(8), 236, 429, 0x2A5A7A, "SEEN");
}

} // namespace
