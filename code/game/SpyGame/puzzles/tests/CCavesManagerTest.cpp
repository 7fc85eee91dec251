// A maze of four caves over rectangles: EXIT1..EXIT4 are shared by the caves
// that name them; cave 3's links hold a target 0, an entry without an
// underscore and a missing exit item; cave 4 has no links.
#include "ControlBlock.h"
#include "ControlRoom.h"

#include "game/SpyGame/puzzles/CCavesManager.h"

#include <set>

using namespace puzzletest;

namespace {

// The last row's names and the exits are the only ones that resolve to items here. GHOST and EXIT9
// are named in the settings but have no box, which is how the tests reach the lookups that find
// nothing.
const std::vector<Box> Boxes = {{"EXIT1", 10, 10, 20, 20},  {"EXIT2", 40, 10, 20, 20},
                                {"EXIT3", 70, 10, 20, 20},  {"EXIT4", 100, 10, 20, 20},
                                {"ROCK", 10, 100, 20, 20},  {"ELECTRIC_SAW", 40, 100, 20, 20},
                                {"LAMP", 70, 100, 20, 20},  {"BAT", 100, 100, 20, 20}};
// A link is written target_exit: "3_1" under cave2 means that EXIT1 leads from cave 2 to cave 3.
// Item lists split at commas and at spaces alike, so "ELECTRIC_SAW, GHOST LAMP" gives three
// entries.
const std::string Ini = "[PuzzleData]\ncavesCount = 4\n"
                        "[CaveLinks]\ncave1 = 2_1\ncave2 = 3_1, 1_2\ncave3 = 2_3, 0_4, 7, 1_9\n"
                        "[CaveItems]\ncave1 = ROCK\ncave2 = ELECTRIC_SAW, GHOST LAMP\ncave3 = BAT\n"
                        "[Other]\nkey = 1\n";

// The room's answers, and what it was asked.
struct Maze : CCavesManagerDelegate {
    // Item names the room refuses. Left empty, it makes every item available.
    std::set<std::string> unavailable;
    bool won = false, passable = true;
    // Questions of both kinds in the order they came. The list keeps growing, so a test that wants
    // an exact match clears it first.
    std::vector<std::string> asked;
    bool CanGoThroughExit(int32_t cave, CSpyItem* exit) override
    {
        asked.push_back("exit " + std::to_string(cave) + " " + exit->GetName());
        return passable;
    }
    bool IsObjectAvailable(int32_t cave, CSpyItem* item) override
    {
        asked.push_back("available " + std::to_string(cave) + " " + item->GetName());
        return !unavailable.contains(item->GetName());
    }
    bool IsPuzzleWon() override { return won; }
};

class CavesManagerTest : public ControlRoomTest {
protected:
    // Opens the room only if the test has not done so. A test can therefore change the settings
    // before its first manager is built, and a second call gives another manager over the same
    // items. The manager is handed a pointer to the fixture's maze, which outlives the managers
    // held in the test bodies.
    std::unique_ptr<CCavesManager> Make()
    {
        if (!room)
            OpenRoom(Ini, Boxes);
        auto caves = std::make_unique<CCavesManager>(room);
        caves->SetDelegate(&maze);
        return caves;
    }
    // One digit for each item in the order of the loop, '1' for visible. "1001000" is EXIT1 and
    // ROCK. EXIT4 is left out because no link names it as a usable exit.
    std::string Shown()
    {
        std::string shown;
        for (const char* name : {"EXIT1", "EXIT2", "EXIT3", "ROCK", "ELECTRIC_SAW", "LAMP", "BAT"})
            shown += Item(name).IsVisible() ? '1' : '0';
        return shown;
    }
    Maze maze;
};

} // namespace

TEST_F(CavesManagerTest, LinksNameTheExitsAndDropBrokenEntries)
{
    auto caves = Make();
    ASSERT_EQ(caves->GetCaves().size(), 4u);
    EXPECT_EQ(caves->GetCurrentCave(), -1);
    CCave* second = caves->FindCave(2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetExitTarget(&Item("EXIT1")), 3);
    EXPECT_EQ(second->GetExitTarget(&Item("EXIT2")), 1);
    // 0 is the answer for an item that is no exit of this cave, and for null, so a link to target
    // 0 could not be told from no link at all.
    EXPECT_EQ(second->GetExitTarget(&Item("EXIT3")), 0);
    EXPECT_EQ(second->GetExitTarget(nullptr), 0);
    // 0_4, 7 and 1_9 (no EXIT9) are dropped.
    const std::map<CSpyItem*, int32_t> third = {{&Item("EXIT3"), 2}};
    EXPECT_EQ(caves->FindCave(3)->GetExits(), third);
    EXPECT_TRUE(caves->FindCave(4)->GetExits().empty());
    EXPECT_EQ(caves->FindCave(5), nullptr);
    // The warning is for a cave that ends up with no exits. Cave 3 lost three of its four entries
    // but kept 2_3, so it is not mentioned.
    EXPECT_EQ(log.CountLines("Warning! Cave #4 doesn't have exits."), 1u);
    EXPECT_FALSE(log.HasFragment("Cave #3"));
    // The unknown name keeps its empty place in the list.
    EXPECT_EQ(caves->FindCave(2)->GetItems(),
              (std::vector<CSpyItem*>{&Item("ELECTRIC_SAW"), nullptr, &Item("LAMP")}));
}

TEST_F(CavesManagerTest, CavesCountIsBounded)
{
    OpenRoom(Ini, Boxes);
    const std::string limit = "CCavesManager: cavesCount 100000000 is more than 256; 256 used";
    // The bound itself passes in silence: 256 gives 256 caves and no message, while a larger count
    // is cut to 256 and logged once. Zero and negative counts give an empty list without that
    // message.
    const struct {
        const char* count;
        size_t caves;
        size_t logged;
    } rows[] = {{"100000000", 256, 1}, {"256", 256, 0}, {"0", 0, 0}, {"-7", 0, 0}};
    for (const auto& r : rows) {
        // The room stays open across the rows, so each manager reads the count just written here.
        room->GetSettings().SetSectionValue("PuzzleData", "cavesCount", r.count);
        log.Clear();
        auto caves = Make();
        EXPECT_EQ(caves->GetCaves().size(), r.caves) << r.count;
        EXPECT_EQ(log.CountLines(limit), r.logged) << r.count;
    }
}

TEST_F(CavesManagerTest, ReadingLeavesTheRoomsSectionWhereItWas)
{
    OpenRoom(Ini, Boxes);
    // Selecting a section the manager does not need makes a moved cursor visible after the manager
    // has been built.
    ASSERT_TRUE(room->GetSettings().SelectSection("Other"));
    // The copy's cursor moves, the room's stays.
    aOptionsFile copy = room->GetSettings();
    ASSERT_TRUE(copy.SelectSection("CaveLinks"));
    EXPECT_EQ(room->GetSettings().GetSectionName(), "Other");
    auto caves = Make();
    EXPECT_EQ(caves->GetCaves().size(), 4u);
    EXPECT_EQ(room->GetSettings().GetSectionName(), "Other");
}

TEST_F(CavesManagerTest, WalkingGoesOnlyThroughTheCurrentCavesExits)
{
    auto caves = Make();
    caves->SelectFirstCave();
    EXPECT_EQ(caves->GetCurrentCave(), 1);
    EXPECT_EQ(Shown(), "1111111"); // nothing shown or hidden yet
    // Showing a cave also hides what belongs only to other caves. Cave 1 has EXIT1 and ROCK, which
    // leaves "1001000".
    caves->ShowCave(1);
    EXPECT_EQ(Shown(), "1001000");
    EXPECT_FALSE(caves->GoThroughExit(&Item("EXIT2"))); // cave 2's exit
    EXPECT_FALSE(caves->GoThroughExit(nullptr));
    EXPECT_EQ(caves->GetCurrentCave(), 1);
    EXPECT_EQ(Shown(), "1001000");
    // The same item leads on from each cave by that cave's own link: EXIT1 goes from cave 1 to 2,
    // and from cave 2 to 3.
    EXPECT_TRUE(caves->GoThroughExit(&Item("EXIT1")));
    EXPECT_EQ(caves->GetCurrentCave(), 2);
    EXPECT_EQ(Shown(), "1100110");
    maze.asked.clear();
    maze.passable = false;
    EXPECT_FALSE(caves->GoThroughExit(&Item("EXIT1")));
    // The exit question is the only one asked, so a refusal comes before any item is looked at for
    // showing or hiding.
    EXPECT_EQ(maze.asked, std::vector<std::string>{"exit 2 EXIT1"});
    EXPECT_EQ(caves->GetCurrentCave(), 2);
    // An unknown number is stored but shows nothing.
    caves->SetCurrentCave(9);
    EXPECT_EQ(caves->GetCurrentCave(), 9);
    EXPECT_EQ(Shown(), "1100110");
    maze.passable = true;
    // The room would let this pass. It fails because there is no cave 9 to hold a link for EXIT1.
    EXPECT_FALSE(caves->GoThroughExit(&Item("EXIT1")));
}

TEST_F(CavesManagerTest, AvailabilityIsAskedAtEveryShowAndTheWonSawStays)
{
    auto caves = Make();
    caves->SetCurrentCave(2);
    EXPECT_EQ(Shown(), "1100110");
    // An unavailable item is neither shown nor hidden. Both were visible in cave 2, and they stay
    // so in cave 1 though they do not belong there.
    maze.unavailable = {"LAMP", "EXIT2"};
    caves->SetCurrentCave(1);
    EXPECT_EQ(Shown(), "1101010"); // LAMP and EXIT2 keep what they had
    // LAMP belongs to cave 2, yet the question carries the number of the cave being shown. Cave 1
    // has not been shown before, so this entry comes from the move just made.
    EXPECT_NE(std::find(maze.asked.begin(), maze.asked.end(), "available 1 LAMP"), maze.asked.end());
    maze.unavailable.clear();
    // Showing the same cave again asks afresh, and now hides the two items left over from before.
    caves->ShowCave(1);
    EXPECT_EQ(Shown(), "1001000");

    // Once the puzzle is won, ELECTRIC_SAW keeps the visibility it has. The test sets it by hand
    // both ways: shown in cave 3, which does not list it, and hidden in cave 2, which does.
    maze.won = true;
    Item("ELECTRIC_SAW").SetVisible(true);
    caves->SetCurrentCave(3);
    EXPECT_EQ(Shown(), "0010101"); // the saw stays shown
    Item("ELECTRIC_SAW").SetVisible(false);
    caves->SetCurrentCave(2);
    EXPECT_EQ(Shown(), "1100010"); // ... and hidden
}

TEST_F(CavesManagerTest, WithoutARoomDelegateNothingIsAvailableAndNoExitIsRefused)
{
    auto caves = Make();
    caves->SetDelegate(nullptr);
    EXPECT_FALSE(caves->IsPuzzleWon());
    EXPECT_FALSE(caves->IsObjectAvailable(&Item("ROCK")));
    caves->SetCurrentCave(2);
    // With no item available, moving to cave 2 changes no visibility, so all the boxes stay as the
    // room opened them.
    EXPECT_EQ(Shown(), "1111111");
    EXPECT_TRUE(caves->GoThroughExit(&Item("EXIT2")));
    EXPECT_EQ(caves->GetCurrentCave(), 1);
}

TEST_F(CavesManagerTest, SaveKeepsTheCurrentCaveOnly)
{
    auto caves = Make();
    caves->SetCurrentCave(3);
    auto loaded = Make();
    SaveInto(*caves, *loaded);
    EXPECT_EQ(loaded->GetCurrentCave(), 3);

    // After a leading zero byte comes the cave number 3 as four bytes, lowest first. Exits, items
    // and visibility are not in the block.
    EXPECT_EQ(BlockBytes(*caves), (std::vector<uint8_t>{0, 3, 0, 0, 0}));
}

TEST_F(CavesManagerTest, NoPuzzleDataGivesNoCaves)
{
    // The link alone creates no cave, because the number of caves comes from the missing section.
    // Selecting the first cave then leaves -1 in place.
    OpenRoom("[CaveLinks]\ncave1 = 2_1\n", Boxes);
    CCavesManager caves(room);
    EXPECT_TRUE(caves.GetCaves().empty());
    caves.SelectFirstCave();
    EXPECT_EQ(caves.GetCurrentCave(), -1);
    EXPECT_FALSE(caves.GoThroughExit(&Item("EXIT1")));
}
