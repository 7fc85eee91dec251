// The blood exam played in the real game: from the Study's microscope
// (620, 220, 64 x 80; its arm at 665, 250) into the room, Mira's words
// closed, the light slider stepped twice, the focus marker dragged to its
// stop, lens x100 and the green filter pressed; the upload runs in its
// dialog, then the exam's flag shows and the dialog is gone. Then to the lab
// (door 440, 140) by the Study's floor (250, 610): its blood slide prepared
// and put under the lab's microscope brings the cell view up at once, the
// microscope being set already.
#include "game/app/testing/VornRun.h"

using namespace testkit::game;

namespace {

const std::string Script = std::string(IntoTheHall) + R"(
click 880 320              # the door to the Study
wait_room Study
wait_play 5
wait_frames 30
click 420 650              # Mira's word on the Study closed
wait_frames 10
click 665 250              # the microscope's arm
wait_room BloodExamMicroscope
wait_play 5
wait_frames 30
click 420 650              # her first word at the microscope closed
wait_frames 10
screenshot                 # 0: the exam at its starting settings
)" + BloodSettings + R"(
wait_frames 60             # a second's wait, then the upload under way
screenshot                 # 1: the dialog, its bar part full
wait_frames 270            # the three-second upload done
screenshot                 # 2: the result, the dialog gone
click 920 15               # the panel's back
wait_room Study
wait_play 5
wait_frames 10
click 250 610              # the floor: the Hall
wait_room Hall
wait_play 5
)" + IntoTheLabWithTheBloodDrop + R"(
click 555 487              # the cover glass
wait_frames 4
click 575 437              # on the slide
wait_frames 4
click 575 437              # the covered slide
wait_frames 4
click 100 200              # under the microscope: its image is here
wait_frames 10
screenshot                 # 3: the lab's cell view, her word below it
close
)";

} // namespace

TEST_F(VornGame, PlayTheBloodExamToItsWinFlag)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    ASSERT_EQ(Play("microscope", Script), 0) << ReadText(userFolder / "umbr.log");
    const std::vector<std::string> log = Log();
    EXPECT_TRUE(HasLine(log, "umbr Engine stopped"));
    for (const std::string& line : log) {
        EXPECT_EQ(line.find("timed out"), std::string::npos) << line;
        for (const char* item : {"SelectorItem", "MarkerItem", "LimiterItem"})
            EXPECT_NE(line, std::string(item) + " not found");
        EXPECT_NE(line, "PointsNumber is too large value.");
        EXPECT_EQ(line.find("Serialization error"), std::string::npos) << line;
    }

    const Shot start = Screenshot(0);
    const Shot sending = Screenshot(1);
    const Shot done = Screenshot(2);
    ASSERT_EQ(start.width, 1024);
    ASSERT_EQ(sending.width, 1024);
    ASSERT_EQ(done.width, 1024);
    constexpr uint32_t Bar = 0x080CD1;    // blue at 191/255 over the dialog
    constexpr uint32_t Dialog = 0x203048; // the upload dialog (262, 200, 500 x 160)
    constexpr uint32_t Words = 0xF0F0F0;  // "SENDING IMAGE TO THE LAB" (282, 230, 460 x 30)
    // At the start: no dialog, no result.
    EXPECT_FALSE(start.Has(292, 300, 440, 24, Bar, 24));
    EXPECT_FALSE(Shot::Near(start.At(370, 20), 0x2A7A3A, 16));
    // Under way: the dialog with its words, the bar (292, 300, 440 x 24) filled from the left only.
    EXPECT_TRUE(Shot::Near(sending.At(600, 215), Dialog, 16)) << std::hex << sending.At(600, 215);
    EXPECT_TRUE(sending.Has(282, 230, 460, 30, Words, 16));
    EXPECT_TRUE(Shot::Near(sending.At(294, 312), Bar, 24)) << std::hex << sending.At(294, 312);
    EXPECT_FALSE(Shot::Near(sending.At(730, 312), Bar, 24)) << std::hex << sending.At(730, 312);
    // Done: the result shows and the dialog, its words and its bar are gone.
    EXPECT_TRUE(Shot::Near(done.At(370, 20), 0x2A7A3A, 16)) << std::hex << done.At(370, 20); // "BLOOD ANALYSED"
    EXPECT_FALSE(Shot::Near(done.At(600, 215), Dialog, 16)) << "the dialog over the slide: " << std::hex << done.At(600, 215);
    EXPECT_FALSE(done.Has(282, 230, 460, 30, Words, 16)) << "the upload's words stay";
    EXPECT_FALSE(done.Has(292, 300, 440, 24, Bar, 24)) << "the upload's bar stays";

    // In the lab the slide under the set microscope opens the cell view and
    // its heading at once, without a zoom or a second visit.
    const Shot lab = Screenshot(3);
    constexpr uint32_t Wall = 0xD8DCE0;
    EXPECT_FALSE(Shot::Near(lab.At(270, 377), Wall, 8)) << "the cell view's heading: " << std::hex << lab.At(270, 377);
    EXPECT_TRUE(lab.Has(262, 60, 500, 300, 0x603913, 24)) << "dead cells in the view";
}
