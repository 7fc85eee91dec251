// The photo comparison on a copy of the sample room "Compare" (room pixels
// are screen pixels): the shortcut at (100, 240); the left photo's figures
// L_FIG1 (90, 160) and L_FIG2 (230, 170), the right one's R_FIG1 (410, 160)
// and R_FIG2 (550, 170); ANALYSE (110, 340), NEW (270, 340). The one pairing
// is L_FIG1 with R_FIG2, whose details lie at y 62, 140 and 250. The scan
// line starts at y -14 here, so it sweeps 300 pixels down to y 286.
#include "game/SpyGame/Rooms/MiniGames/CComparePhoto.h"
#include "game/SpyGame/puzzles/CButton.h"
#include "game/SpyGame/puzzles/CCompareWindow.h"
#include "game/SpyGame/puzzles/CPhotoArea.h"
#include "SampleRoomCopy.h"

#include <filesystem>
#include <functional>

using namespace roomtest;

namespace {

// Relative to the staged game's folder. SetUp looks for the room's room.ini under it, so a tree
// staged without this room skips the tests instead of failing them.
const std::string Data = "GameData/_Locations/Puzzles/Compare";

// The room's layouts without the line of that object: the room has no item of it.
void DropObject(WrittenRoom& layout, const std::string& object)
{
    // The fatal assertions below return from this helper alone: a test that names an absent object
    // is marked as failed but still runs on.
    std::string& layouts = layout.text["layouts.list"];
    const size_t at = layouts.find(object + " {");
    ASSERT_NE(at, std::string::npos) << object;
    // The search would also stop inside a longer name that ends in this one. Demanding a line
    // start keeps the erase from cutting another object's line in two.
    ASSERT_TRUE(at == 0 || layouts[at - 1] == '\n') << object;
    // The count runs one past the newline, so no empty line stays behind: an object at 90 with its
    // newline at 120 gives 31 characters.
    layouts.erase(at, layouts.find('\n', at) + 1 - at);
}

// A test first calls Open, which writes and enters a changed copy of the room, and then usually
// OpenProgram, since the photos take no clicks while the desktop is up. After that it picks
// figures, clicks ANALYSE and lets time pass with Frames. A frame is 0.02 s and the scan covers
// 300 pixels in 3 s, so the line moves 2 pixels a frame; the frame counts in the tests rest on
// that.
class ComparePhotoTest : public WrittenRoomDriver {
protected:
    void SetUp() override
    {
        WrittenRoomDriver::SetUp();
        if (!Staged() || !std::filesystem::exists(StagedFolder() / Data / "room.ini"))
            GTEST_SKIP() << "needs the staged game (stage_game)";
    }
    // The sample room copied, changed by the edit, opened and entered.
    CComparePhoto& Open(const std::function<void(WrittenRoom&)>& edit = {})
    {
        WrittenRoom layout = SampleRoomCopy(StagedFolder(), "Compare", "Puzzles");
        std::string& layouts = layout.text["layouts.list"];
        // 22 is the length of the text searched for. If the sample's scan line is ever placed
        // elsewhere, the search gives npos and replace throws, so the tests stop here rather than
        // run with wrong distances.
        layouts.replace(layouts.find("scanline {X=680, Y=50}"), 22, "scanline {X=680, Y=-14}");
        // The edit comes last, because it may drop the scan line's own entry, which the
        // replacement above has to find.
        if (edit)
            edit(layout);
        return PlayWritten<CComparePhoto>(layout);
    }
    CComparePhoto& Room() { return dynamic_cast<CComparePhoto&>(*room); }
    void Click(int x, int y)
    {
        Press(x, y);
        Release();
    }
    void OpenProgram() { Click(100, 240); }
    // Figures picked on both photos by presses.
    void Pick(std::pair<int, int> left, std::pair<int, int> right)
    {
        Click(left.first, left.second);
        Click(right.first, right.second);
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Step();
    }
    // One digit per name in the order given, 1 for visible, so a single comparison checks a whole
    // group and a failure shows which item differs: {"BL1", "BR1", "BL1_HAT"} gives "110" when
    // only the detail is hidden.
    std::string Shown(std::initializer_list<const char*> names)
    {
        std::string shown;
        for (const char* name : names)
            shown += Item(name).IsVisible() ? '1' : '0';
        return shown;
    }
    std::u16string TextOf(const std::string& name) { return Item(name).GetText(); }

    static constexpr std::pair<int, int> L1{90, 160}, L2{230, 170}, R1{410, 160}, R2{550, 170};
    static constexpr std::pair<int, int> Analyse{110, 340}, New{270, 340};
};

TEST_F(ComparePhotoTest, TheDesktopGivesWayToTheProgramOnlyThroughItsShortcut)
{
    CComparePhoto& compare = Open();
    EXPECT_TRUE(compare.IsIntroShown());
    // Room flag 2 stands at 1 while the room is unsolved; the tests that solve it expect 0.
    EXPECT_EQ(Room().GetRoomFlags()[2], 1);
    At(100, 240);
    EXPECT_EQ(Shown({"APP4_SHORTCUT_HL"}), "1");
    At(100, 120);
    EXPECT_EQ(Shown({"APP4_SHORTCUT_HL"}), "0");
    Click(100, 120); // the other shortcut
    // L_FIG1 lies under the desktop here, so this press must select nothing.
    Click(L1.first, L1.second);
    EXPECT_TRUE(compare.IsIntroShown());
    EXPECT_EQ(compare.GetSelectedLeft(), nullptr);
    OpenProgram();
    EXPECT_FALSE(compare.IsIntroShown());
    EXPECT_EQ(Shown({"APP_FRAME", "APP1_SHORTCUT", "APP4_SHORTCUT", "APP4_SHORTCUT_HL"}), "0000");
    // Open but with nothing picked: ANALYSE is enabled only once both photos have a figure.
    EXPECT_EQ(compare.GetMatchButton()->GetState(), CButton::Disabled);
}

TEST_F(ComparePhotoTest, TheMatchingPairIsRevealedUnderAThreeSecondScan)
{
    CComparePhoto& compare = Open();
    OpenProgram();
    Pick(L1, R2);
    EXPECT_EQ(compare.GetSelectedLeft(), &Item("L_FIG1"));
    EXPECT_EQ(compare.GetSelectedRight(), &Item("R_FIG2"));
    EXPECT_EQ(compare.GetMatchButton()->GetState(), CButton::Normal);
    Click(Analyse.first, Analyse.second);
    ASSERT_TRUE(compare.IsScanning());
    EXPECT_TRUE(compare.IsMatchFound());
    EXPECT_EQ(compare.GetResultMessage(), "MSG_SAME_MAN");
    EXPECT_EQ(TextOf("HINT"), u"Analysing...");
    EXPECT_EQ(Shown({"LWIN", "BL1", "RWIN", "BR2", "SCANLINE"}), "11111");
    EXPECT_EQ(compare.GetScanEnd().y, 286.f);

    // 80 frames are 160 pixels, from y -14 to 146. That is past the details at 62 and 140 and
    // short of the one at 250, hence two of three on each side.
    Frames(80); // the line at about y 146: two details of three
    EXPECT_EQ(Shown({"BL1_HAT", "BL1_SCAR", "BL1_BOOT", "BR2_HAT", "BR2_SCAR", "BR2_BOOT"}), "110110");
    // 145 frames since the click, 2.9 s, so the scan must still run. The six frames after it make
    // 151, or 3.02 s, just past its end.
    Frames(146 - 80 - 1); // 2.9 s
    EXPECT_TRUE(compare.IsScanning());
    Frames(6);
    EXPECT_FALSE(compare.IsScanning());
    EXPECT_EQ(Shown({"BL1_BOOT", "BR2_BOOT", "SCANLINE", "MATCHING"}), "1101");
    EXPECT_EQ(TextOf("COMPARE_RESULT"), u"MATCH");
    EXPECT_EQ(TextOf("HINT"), u"") << "no analysis after its result";
    EXPECT_NE(Message().find(u"one man on both photos"), std::u16string::npos);
    EXPECT_EQ(compare.GetMatchedCount(), 1);
    EXPECT_TRUE(compare.IsSolved());
    EXPECT_EQ(Room().GetRoomFlags()[2], 0);
    EXPECT_EQ(Item("L_FIG1").GetColor(), CPhotoFigure::DisabledColor);
    EXPECT_EQ(Item("R_FIG2").GetColor(), CPhotoFigure::DisabledColor);
    EXPECT_TRUE(compare.GetLeftWindow()->IsMatched());
}

TEST_F(ComparePhotoTest, AWrongPairEndsWithNoMatchAndANewComparisonStartsOver)
{
    CComparePhoto& compare = Open();
    OpenProgram();
    Pick(L1, R1);
    Click(Analyse.first, Analyse.second);
    EXPECT_FALSE(compare.IsMatchFound());
    Click(L2.first, L2.second); // the photos are closed while analysing
    EXPECT_EQ(compare.GetSelectedLeft(), &Item("L_FIG1"));
    // 3.2 s, ten frames more than the scan takes.
    Frames(160);
    EXPECT_FALSE(compare.IsScanning());
    // The two pictures stay up after a failed comparison, but the line has passed over their
    // details without revealing any.
    EXPECT_EQ(Shown({"BL1", "BR1", "BL1_HAT", "BR1_HOOD", "MATCHING"}), "11000");
    EXPECT_EQ(TextOf("COMPARE_RESULT"), u"NO MATCH");
    EXPECT_EQ(TextOf("HINT"), u"");
    EXPECT_EQ(compare.GetMatchOtherButton()->GetState(), CButton::Normal);
    // ANALYSE stays off until NEW has cleared the result, so the same wrong pair cannot simply be
    // run again.
    EXPECT_EQ(compare.GetMatchButton()->GetState(), CButton::Disabled);
    EXPECT_EQ(compare.GetMatchedCount(), 0);

    Click(New.first, New.second);
    EXPECT_FALSE(compare.IsAnalysing());
    EXPECT_EQ(Shown({"LWIN", "BL1", "RWIN", "BR1", "L_FIG1_HL", "R_FIG1_HL"}), "000000");
    EXPECT_EQ(compare.GetSelectedLeft(), nullptr);
    EXPECT_EQ(compare.GetMatchOtherButton()->GetState(), CButton::Disabled);
    EXPECT_EQ(TextOf("HINT"), u"Pick a man on each photo.");
    EXPECT_EQ(TextOf("COMPARE_RESULT"), u"");
    // A failed comparison does not use a figure up: L_FIG1 can be picked again for its true
    // partner.
    Pick(L1, R2);
    EXPECT_EQ(compare.GetMatchButton()->GetState(), CButton::Normal);
}

TEST_F(ComparePhotoTest, AnalysingWithADeselectedSideRunsOnWhatTheWindowsShow)
{
    CComparePhoto& compare = Open();
    OpenProgram();
    Pick(L1, R2);
    // The handler is called directly, which takes the right figure back while L_FIG1 is still
    // picked. The same two figures match in the test above; here the analysis opens no window and
    // ends in NO MATCH.
    compare.OnFigureDeselected(compare.GetRightArea(), &Item("R_FIG2"));
    Click(Analyse.first, Analyse.second);
    EXPECT_EQ(Shown({"LWIN", "BL1", "BR2"}), "000");
    EXPECT_FALSE(compare.IsMatchFound());
    Frames(160);
    EXPECT_EQ(TextOf("COMPARE_RESULT"), u"NO MATCH");
}

TEST_F(ComparePhotoTest, TheLastOfThreePairingsWinsAndThenTheRoomIgnoresClicks)
{
    CComparePhoto& compare = Open([](WrittenRoom& layout) {
        std::string& ini = layout.data["room.ini"];
        // The list is written with a comma and a space as separators on purpose of the count
        // below: both must split it, giving three pairings.
        ini.replace(ini.find("pairs = SameMan"), 15, "pairs = SameMan, Second Third");
        ini += "\n[Second]\nleftFigure = BL2\nrightFigure = BR1\ntextMsg = MSG_SAME_MAN\n"
               "[Third]\nleftFigure = BL1\nrightFigure = BR1\ntextMsg = MSG_SAME_MAN\n";
    });
    ASSERT_EQ(compare.GetMatchPairs().size(), 3u);
    OpenProgram();
    // The third pairing reuses L_FIG1 and R_FIG1, each already part of a found one. Calling the
    // handlers directly makes the loop independent of whether a press would still pick them.
    const std::pair<const char*, const char*> pairs[] = {{"L_FIG1", "R_FIG2"}, {"L_FIG2", "R_FIG1"}, {"L_FIG1", "R_FIG1"}};
    for (const auto& [left, right] : pairs) {
        SCOPED_TRACE(left + std::string(" ") + right);
        // NEW comes first in each round, to clear the previous round's analysis before new figures
        // are selected.
        compare.OnButtonClicked(compare.GetMatchOtherButton());
        compare.OnFigureSelected(compare.GetLeftArea(), &Item(left));
        compare.OnFigureSelected(compare.GetRightArea(), &Item(right));
        compare.OnButtonClicked(compare.GetMatchButton());
        EXPECT_TRUE(compare.IsMatchFound());
        Frames(160);
        CloseMessage();
    }
    EXPECT_EQ(compare.GetMatchedCount(), 3);
    EXPECT_TRUE(compare.IsSolved());
    EXPECT_EQ(Shown({"MATCHING"}), "1");
    EXPECT_EQ(compare.GetMatchOtherButton()->GetState(), CButton::Disabled);

    // Solved: no click reaches the buttons, the photos or the base room.
    const size_t marks = Room().GetClickMarks().size();
    // NEW is enabled by hand so that a click getting through would show: it would close the
    // windows and disable the button again, and the two checks after the clicks would fail.
    compare.GetMatchOtherButton()->Enable();
    Click(New.first, New.second);
    Click(L2.first, L2.second);
    Click(900, 500);
    EXPECT_EQ(compare.GetMatchOtherButton()->GetState(), CButton::Normal);
    EXPECT_EQ(Shown({"BL1", "BR1"}), "11");
    EXPECT_EQ(Room().GetClickMarks().size(), marks);
    EXPECT_FALSE(compare.OnClick(FrameTime));
}

TEST_F(ComparePhotoTest, CheatFindsEveryPairingWithoutTheBaseSolve)
{
    CComparePhoto& compare = Open();
    // The base room counts its solves; an equal count afterwards shows that Cheat finished the
    // pairings without going through the base room's solve.
    const int32_t solves = Room().GetSolveCount();
    compare.Cheat();
    EXPECT_EQ(compare.GetMatchedCount(), 1);
    EXPECT_TRUE(compare.IsSolved());
    EXPECT_EQ(Shown({"MATCHING"}), "1");
    EXPECT_EQ(Room().GetRoomFlags()[2], 0);
    EXPECT_EQ(Room().GetSolveCount(), solves);
}

TEST_F(ComparePhotoTest, ASaveDuringTheScanContinuesIt)
{
    Open();
    OpenProgram();
    Pick(L1, R2);
    Click(Analyse.first, Analyse.second);
    // 50 frames are 100 pixels, from y -14 to 86: the detail at 62 is out, the one at 140 is not.
    Frames(50); // the line at about y 86
    auto saved = SaveRoom();
    CComparePhoto& loaded = dynamic_cast<CComparePhoto&>(LoadRoom(*saved));
    Enter("Compare");
    EXPECT_TRUE(loaded.IsScanning());
    EXPECT_TRUE(loaded.IsMatchFound());
    EXPECT_FALSE(loaded.IsIntroShown());
    EXPECT_EQ(loaded.GetSelectedLeft(), &Item("L_FIG1"));
    EXPECT_EQ(loaded.GetSelectedRight(), &Item("R_FIG2"));
    // The end is kept from the start of the scan. Measured anew from the line's place at load it
    // would be 86 + 300 = 386, and the sweep would run too far.
    EXPECT_EQ(loaded.GetScanEnd().y, 286.f);
    EXPECT_EQ(Shown({"BL1", "BL1_HAT", "BL1_SCAR", "SCANLINE"}), "1101");
    // With the 50 frames before the save this makes 160, past the 150 of a full scan; a scan
    // restarted by the load would still be running after 110.
    Frames(110);
    EXPECT_FALSE(loaded.IsScanning());
    EXPECT_TRUE(loaded.IsSolved());
    EXPECT_EQ(Shown({"BL1_BOOT", "BR2_BOOT", "MATCHING"}), "111");
}

TEST_F(ComparePhotoTest, MissingItemsAreLoggedOnceAndTheirStepsSkipped)
{
    CComparePhoto& compare = Open([](WrittenRoom& layout) {
        for (const char* object : {"scanline", "left_photo", "matching", "app4_shortcut"})
            DropObject(layout, object);
    });
    for (const char* name : {"SCANLINE", "LEFT_PHOTO", "MATCHING", "APP4_SHORTCUT"})
        EXPECT_EQ(log.CountLines(std::string("CComparePhoto::AfterLoadInit. Item '") + name + "' is not found."), 1u)
            << name;
    EXPECT_FALSE(compare.IsIntroShown()); // no shortcut: the program is open
    Click(R2.first, R2.second);
    // There is no LEFT_PHOTO item to press on, so the left figure goes straight to the handler.
    // The right one was picked before it, so the order of the sides does not matter either.
    compare.OnFigureSelected(compare.GetLeftArea(), &Item("L_FIG1"));
    Click(Analyse.first, Analyse.second);
    Step();
    EXPECT_FALSE(compare.IsScanning()); // no line to sweep: over at once
    EXPECT_EQ(Shown({"BL1_HAT", "BL1_BOOT", "BR2_BOOT"}), "111");
    EXPECT_TRUE(compare.IsSolved());
}

} // namespace
