// The journal in the real game: the Attic's key adds the demo's case notes,
// the panel's journal button blinks and the "journal" tip is used up (the
// player turned tips off, which uses a tip up as it comes); the book
// opens on the notes' last spread, turns its pages, the hint opens the guide
// on the investigation's spread (pressed with the key held, which goes back
// to the strip first), and a save and continue keep the pages.
#include "game/app/testing/VornRun.h"
#include "game/manager/testing/GameTestSupport.h"
#include "game/shell/Profile.h"
#include "game/shell/ProfilesManager.h"
#include "umbr/kernel/aFileServer.h"

#include <gtest/gtest.h>

using namespace testkit::game;

namespace {

class VornPlayJournal : public VornGame {};

// Screen pixels. The book's page rectangles: left (52, 60), right (551, 60),
// both 421 x 534; its buttons: page_prev (102, 652), page_next (722, 652),
// journal_close (902, 652). The panel's journal button (974, 618), its hint
// button (150, 728). The demo's notes: DemoCase_1 (220 high) and DemoCase_2
// on page 0, DemoCase_3 on page 1, DemoCase_4 on page 2; the guide's pages
// DemoGuide_1..6, one each, SGPages 3 (the spread of pages 2 and 3: "WHERE
// NEXT" and "STUCK? ONE").
constexpr int LeftX = 52, RightX = 551, PageY = 60;

// The Attic's key; back in the Hall the notes are in the journal.
const std::string PlayAndLeave = std::string(IntoTheHall) + TheAtticsKey + R"(
wait_frames 10
screenshot                 # 0: the journal button blinking
wait_frames 15
screenshot                 # 1: and a moment later
click 974 618              # the journal button: the book
wait_play 13
wait_frames 5
screenshot                 # 2: the notes' last spread, pages 2 and 3
click 102 652              # page_prev
wait_frames 5
screenshot                 # 3: pages 0 and 1
click 722 652              # page_next
wait_frames 5
screenshot                 # 4: pages 2 and 3 again
click 902 652              # journal_close
wait_play 5
wait_frames 5
move 512 754               # the inventory strip opens
wait_frames 40
click 330 716              # the key from its slot: held
move 600 300
wait_frames 3
cursor                     # the key's cursor
click 150 728              # the hint, the key held: the key back in the strip, the guide
wait_play 13
wait_frames 5
screenshot                 # 5: the guide's pages 2 and 3
click 902 652              # journal_close
wait_play 5
move 600 300
wait_frames 3
cursor                     # nothing held
wait_frames 10
)" + SaveAndQuit;

const char* ContinueAndOpen = R"(
wait_state 7
wait_frames 20
click 512 216              # Play: continue
wait_room Hall
wait_play 5
wait_frames 10
click 974 618              # the journal button
wait_play 13
wait_frames 5
screenshot                 # 6 (the numbers go on): the notes' spread kept
close
)";

// Panel fills of the pictures, a few pixels inside their ink rims.
constexpr uint32_t Case1 = 0xE8C890, Case3 = 0xA8C8E0, Case4 = 0xE0B0B0;
constexpr uint32_t Guide3 = 0xC8D8D8, Guide4 = 0xD8C0C0;

bool Fill(const Shot& shot, int x, int y, uint32_t color)
{
    return Shot::Near(shot.At(x + 8, y + 60), color, 10);
}

TEST_F(VornPlayJournal, TheNotesAddedTurnAndOpenAgainAfterASaveAndContinue)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    ASSERT_EQ(Play("journal", PlayAndLeave), 0) << ReadText(userFolder / "umbr.log");
    std::vector<std::string> log = Log();
    EXPECT_FALSE(HasFragment(log, "Not find class")) << ReadText(userFolder / "umbr.log");
    EXPECT_FALSE(HasFragment(log, "CJournal::")) << ReadText(userFolder / "umbr.log");
    EXPECT_FALSE(HasFragment(log, "Error saving game"));
    // The key held when the hint was pressed, and nothing held after it.
    std::vector<std::string> shapes;
    for (const std::string& line : log)
        if (const size_t at = line.find("shape \""); at != std::string::npos && line.find("cursor at") != std::string::npos)
            shapes.push_back(line.substr(at + 7, line.find('"', at + 7) - at - 7));
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_NE(shapes[0], "default") << "the key held";
    EXPECT_EQ(shapes[1], "default") << "the key back in the strip";

    // The blinking button: its light changes between two frames.
    const Shot blink0 = Screenshot(0), blink1 = Screenshot(1);
    ASSERT_EQ(blink0.width, 1024);
    int changed = 0;
    for (int y = 588; y < 648; ++y)
        for (int x = 934; x < 1014; ++x)
            changed += blink0.At(x, y) != blink1.At(x, y);
    EXPECT_GT(changed, 0);
    {
        aFileServer files;
        Profile::SetApplication("Vorn", "Lumvane Games");
        Profile current;
        ProfilesManager profiles(current);
        profiles.Load();
        EXPECT_TRUE(current.tipShownJournal);
    }

    const Shot opened = Screenshot(2);
    ASSERT_EQ(opened.width, 1024);
    EXPECT_TRUE(Fill(opened, LeftX, PageY, Case4)) << std::hex << opened.At(LeftX + 8, PageY + 60);
    const Shot first = Screenshot(3);
    EXPECT_TRUE(Fill(first, LeftX, PageY, Case1)) << std::hex << first.At(LeftX + 8, PageY + 60);
    EXPECT_TRUE(Fill(first, RightX, PageY, Case3)) << std::hex << first.At(RightX + 8, PageY + 60);
    const Shot again = Screenshot(4);
    EXPECT_TRUE(Fill(again, LeftX, PageY, Case4));
    const Shot guide = Screenshot(5);
    EXPECT_TRUE(Fill(guide, LeftX, PageY, Guide3)) << std::hex << guide.At(LeftX + 8, PageY + 60);
    EXPECT_TRUE(Fill(guide, RightX, PageY, Guide4)) << std::hex << guide.At(RightX + 8, PageY + 60);

    ASSERT_EQ(Play("continue", ContinueAndOpen), 0) << ReadText(userFolder / "umbr.log");
    log = Log();
    EXPECT_FALSE(HasFragment(log, "Failed load the save-file"));
    EXPECT_FALSE(HasFragment(log, "Serialization error"));
    const Shot kept = Screenshot(6);
    ASSERT_EQ(kept.width, 1024);
    // The pages as they were before the save, pixel for pixel.
    int differing = 0;
    for (int y = PageY; y < PageY + 534; y += 3)
        for (int x : {LeftX, RightX})
            for (int dx = 0; dx < 421; dx += 3)
                differing += kept.At(x + dx, y) != opened.At(x + dx, y);
    EXPECT_EQ(differing, 0);
}

} // namespace
