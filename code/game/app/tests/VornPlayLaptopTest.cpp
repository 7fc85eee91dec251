// The laptop rooms in the real game: the Hall's laptop door opens Ardelle's
// laptop, whose search form is typed with scripted keys (Enter moves to the
// next field, and from the fourth searches), then the records are clicked to
// the solving one.
// Targets (game pixels; tools/rooms/locations/ArdelleLaptop.cpp and
// tools/rooms/HallCodes.cpp document the rooms):
//   Hall: the laptop door (215, 130)
//   ArdelleLaptop: RECORDS (630, 360), the Tessavan record (500, 170)
#include "game/app/testing/VornRun.h"

using namespace testkit::game;

namespace {

const std::string LaptopWalk = std::string(IntoTheHall) + R"(
click 215 130              # the laptop door
wait_room ArdelleLaptop
wait_play 5
wait_frames 10
type tessavan ardelle
key 28
type night ferry
key 28
type pier 9
key 28
type 1987
wait_frames 5
screenshot                 # 0: the form filled in
key 28                     # search
wait_frames 30
screenshot                 # 1: the results
click 630 360              # RECORDS
wait_frames 30
click 500 170              # the Tessavan record
wait_frames 30
screenshot                 # 2: the solving record
close
)";

class VornPlayLaptop : public VornGame {};

TEST_F(VornPlayLaptop, TheSearchIsTypedAndTheSolvingRecordOpened)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs xvfb-run and the staged game";
    ASSERT_EQ(Play("laptop", LaptopWalk), 0) << ReadText(userFolder / "umbr.log");
    const std::vector<std::string> log = Log();
    for (const std::string& line : log) {
        const bool ours = line.find("ArdelleLaptop") != std::string::npos || line.find("sys_s") != std::string::npos;
        EXPECT_FALSE(ours && line.find("not found") != std::string::npos) << line;
        EXPECT_EQ(line.find("Not find class"), std::string::npos) << line;
        EXPECT_EQ(line.find("timed out"), std::string::npos) << line;
    }
    const Shot form = Screenshot(0), results = Screenshot(1), record = Screenshot(2);
    ExpectPixel(form, 730, 128, 0xFFFFFF, "form: the first field");
    EXPECT_TRUE(form.Has(400, 115, 140, 25, 0x203050, 40)) << "form: the typed names";
    ExpectPixel(form, 512, 23, 0x808040, "form: the solve button");
    ExpectPixel(results, 730, 128, 0xDCE4EE, "results: the page over the form");
    ExpectPixel(record, 440, 445, 0x2A7A3A, "record: SOLVED shown");
    ExpectPixel(record, 512, 23, 0x5A4634, "record: the solve button gone");
}

} // namespace
