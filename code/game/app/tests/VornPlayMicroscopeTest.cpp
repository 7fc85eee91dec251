// The blood exam played in the real game: from the Study's microscope
// (620, 220, 64 x 80; its arm at 665, 250) into the room, Mira's words
// closed, the light slider stepped twice, the focus marker dragged to its
// stop, lens x100 and the green filter pressed; the upload runs in its
// dialog, then the exam's flag shows and the dialog is gone.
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
}
