// The inventory room in the real game: the Attic's key picked into the strip,
// the game saved and left through the in-game menu, then continued: the key
// is back in the strip, and neither start misses the inventory room's class.
#include "game/app/testing/VornRun.h"
#include "game/manager/testing/GameTestSupport.h"

#include <gtest/gtest.h>

using namespace testkit::game;

namespace {

class VornPlayInventory : public VornGame {};

// After IntoTheHall: the Attic's key picked, back in the Hall; saved and left.
const std::string PickAndLeave = std::string(IntoTheHall) + TheAtticsKey + "wait_frames 10\n" + SaveAndQuit;

// Continue in the Hall; the strip opens under the mouse at the bottom.
const char* ContinueAndLook = R"(
wait_state 7
wait_frames 20
click 512 216              # Play: continue
wait_room Hall
wait_play 5
move 512 754               # the inventory strip opens
wait_frames 40
screenshot                 # 0: the Hall, the strip open
close
)";

TEST_F(VornPlayInventory, TheKeyPickedIsInTheStripAfterASaveAndContinue)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    ASSERT_EQ(Play("pick", PickAndLeave), 0) << ReadText(userFolder / "umbr.log");
    std::vector<std::string> log = Log();
    EXPECT_FALSE(HasFragment(log, "Not find class")) << ReadText(userFolder / "umbr.log");
    EXPECT_FALSE(HasFragment(log, "Error saving game"));

    ASSERT_EQ(Play("continue", ContinueAndLook), 0) << ReadText(userFolder / "umbr.log");
    log = Log();
    EXPECT_FALSE(HasFragment(log, "Not find class")) << ReadText(userFolder / "umbr.log");
    EXPECT_FALSE(HasFragment(log, "Failed load the save-file"));
    EXPECT_FALSE(HasFragment(log, "Serialization error"));

    // The brass key in the strip's first slot.
    const Shot shot = Screenshot(0);
    ASSERT_EQ(shot.width, 1024);
    EXPECT_TRUE(Shot::Near(shot.At(330, 716), 0xC89830, 16)) << std::hex << shot.At(330, 716);
}

} // namespace
