// The first-time tips: the tips file, the counters over investigations, the
// balloon's place and height, closing and fading, the don't-show box and the
// save block.
#include "game/SpyGame/dialogs/testing/TipLayout.h"
#include "game/SpyGame/dialogs/tests/DialogsTestSupport.h"
#include "umbr/gui/Server.h"
#include "umbr/gui/Window.h"
#include "umbr/gui/WidgetEventArgs.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeException.h"
#include "umbr/kernel/aSerializeValues.h"

#include <algorithm>
#include <cstdint>

using namespace dialogstest;

namespace {

// Drives the tip manager on a small layout, with the tips file written by each test and time moved
// by hand. ShowTip checks and spends a tip's counters and puts the balloon up at timer 0; Update
// counts the timer up while the balloon fades in. An accepted click turns the timer negative, and
// the tip goes when it is back at 0. NextLevel and ResetCounters renew the counters, and the save
// block carries them. BuildTips has to come first, since it creates what the other helpers use.
class TipTest : public DialogsTest {
protected:
    CTipManager& Tips() { return set->tipManager; }
    void BuildTips(const std::string& ini, const std::string& more = "")
    {
        // Both files must be there before Build, because the tips are expected to be loaded as
        // soon as it returns.
        WriteData("GameData/tips.ini", ini);
        WriteData("GameData/Language/English/Text/Main.txt", "tip.short = \"one line\"\n");
        Build(testkit::game::TipLayout + more);
        // Glyphs of a fixed size make text heights predictable: a line is 12 high, and the balloon
        // sizes expected below are worked out from that.
        font = std::make_unique<aFont>("fixture");
        font->loader = std::make_shared<FixedLoader>(FontAdvance, FontHeight);
        font->reset();
        Find("text")->SetFont(font.get());
        // The profile is global, so a test that switched tips off would otherwise leave them off
        // for the next one.
        g_profile.showTips = true;
    }
    void Press(const char* name)
    {
        // The event goes straight to the widget, with no mouse position and no time passing, so a
        // test decides exactly at which timer value a click arrives.
        GUI::WidgetEventArgs args(Find(name));
        Find(name)->LaunchEvent("Click", args);
    }
    // Asks the widget, while IsTipShown asks the manager; the closing tests check that the two
    // agree.
    bool Shown() { return Find("ToolTip")->IsVisible(true); }
};

// "short" may show once in each of two investigations and has no point of its own. "corner" has a
// point and no counters, so it may show without limit. The two times add up to the 2.5 s a click
// on the balloon has to wait.
const char* Ini = R"([General]
FadeTime = 0.5
CloseAnywhereTime = 2
[short]
TimesPerLevel = 1
LevelsCount = 2
[corner]
Quarter = 0
X = 40
Y = 50
Width = 200
)";

TEST_F(TipTest, FileSkipsItsFirstSectionAndAddsTheUserTip)
{
    // The first section is left out whatever its name, so "short" does not become a tip here.
    BuildTips("[short]\nFadeTime = 1\n[General]\nFadeTime = 0.25\nCloseAnywhereTime = 1\n[corner]\nQuarter = 2\n");
    const auto& tips = Tips().GetTips();
    // The map is sorted by character code: capitals come before the underscore, and that before
    // small letters.
    std::vector<std::string> names;
    for (const auto& [name, tip] : tips)
        names.push_back(name);
    // "General" is not the first section here, so it is taken for a tip.
    EXPECT_EQ(names, (std::vector<std::string>{"General", "_UserTip_", "corner"}));
    // The section gives a quarter and nothing else, so the other values are defaults; -1 in a
    // counter means no limit.
    const CTipManager::TipRecord& corner = tips.at("corner");
    EXPECT_EQ(corner.quarter, 2);
    EXPECT_EQ(corner.width, 300);
    EXPECT_EQ(corner.showsLeft, -1);
    EXPECT_EQ(corner.levelsLeft, -1);
    EXPECT_EQ(corner.textFormatting, 1);
    EXPECT_EQ(tips.at("_UserTip_").width, 0);
    EXPECT_FALSE(Tips().ShowTip("short", 0, 0, -1, u""));
    EXPECT_TRUE(std::ranges::count(Log(), std::string("CTipManager::FindTip - tip 'short' not defined")));
}

TEST_F(TipTest, CountedPerInvestigationAlsoWhileTipsAreOff)
{
    BuildTips(Ini);
    for (bool showTips : {true, false}) {
        SCOPED_TRACE(showTips);
        // The first pass used the counters up, so the second needs them full again.
        Tips().ResetCounters(true);
        g_profile.showTips = showTips;
        for (int investigation = 0; investigation < 2; ++investigation) {
            // The return value follows the option, but the show is spent either way. That is why
            // the checks after the loop still refuse when the pass ran with tips off.
            EXPECT_EQ(Tips().ShowTip("short", 100, 100, -1, u""), showTips);
            EXPECT_EQ(Tips().IsTipShown(), showTips);
            EXPECT_FALSE(Tips().ShowTip("short", 100, 100, -1, u""));
            // Moving on takes one from the levels, renews the shows for the next investigation and
            // takes down a tip that is still up.
            Tips().NextLevel();
            EXPECT_FALSE(Tips().IsTipShown());
        }
        // With the option on again, a refusal can come from the counters alone: both of the tip's
        // levels are spent.
        g_profile.showTips = true;
        EXPECT_FALSE(Tips().ShowTip("short", 100, 100, -1, u""));
        Tips().NextLevel();
        EXPECT_FALSE(Tips().ShowTip("short", 100, 100, -1, u""));
    }
    // A tip not shown in an investigation keeps its levels.
    EXPECT_EQ(Tips().GetTips().at("corner").levelsLeft, -1);
}

TEST_F(TipTest, BalloonSideAndHeightFollowThePointAndTheText)
{
    BuildTips(Ini);
    GUI::Server* server = GUI::Server::Find();
    const struct {
        int x, y, quarter;
        const char16_t* text;
        // With no quarter given, the half of the screen decides: 1 is added for the right half,
        // from x 512, and 2 for the lower half, below y 384. So 512, 385 gives 3 and 511, 384
        // gives 0.
        int styleQuarter;
        // The point lies 30 in from the balloon's near side. Quarters 0 and 2 start at x - 30,
        // quarters 1 and 3 at x - width + 30; 2 and 3 stand above the point. For 600, 500 in
        // quarter 3 that is 600 - 300 + 30 = 330 and 500 - 100 = 400.
        aRect balloon;
        // Text starts 10 down, or 30 when the balloon hangs below its point. The box follows 8
        // under the text: 10 + 12 + 8 = 30 for one line, 10 + 60 + 8 = 78 for five.
        int textY, boxY;
    } cases[] = {
        // One line (12): the layout's height wins.
        {600, 500, -1, u"one", 3, aRect(330, 400, 300, 100), 10, 30},
        {100, 100, -1, u"one", 0, aRect(70, 100, 300, 100), 30, 50},
        {600, 100, -1, u"one", 1, aRect(330, 100, 300, 100), 30, 50},
        {100, 500, -1, u"one", 2, aRect(70, 400, 300, 100), 10, 30},
        {512, 385, -1, u"one", 3, aRect(242, 285, 300, 100), 10, 30},
        {511, 384, -1, u"one", 0, aRect(481, 384, 300, 100), 30, 50},
        // A given quarter wins over the point.
        {600, 500, 0, u"one", 0, aRect(570, 500, 300, 100), 30, 50},
        // Five lines (60): 60 + 2 x 10 + 20 + 20 + 8 = 128.
        {600, 500, 3, u"a\nb\nc\nd\ne", 3, aRect(330, 372, 300, 128), 10, 78},
        // A balloon that would leave the 1024 x 768 screen is moved onto it, its side kept.
        {10, 100, 1, u"one", 1, aRect(0, 100, 300, 100), 30, 50},
        {1000, 700, 0, u"one", 0, aRect(724, 668, 300, 100), 30, 50},
        {100, 20, 2, u"one", 2, aRect(70, 0, 300, 100), 10, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x * 1000 + c.y);
        // "short" has one show per investigation, so without this the second row would be refused.
        Tips().ResetCounters(true);
        ASSERT_TRUE(Tips().ShowTip("short", c.x, c.y, c.quarter, c.text));
        EXPECT_EQ(Find("balloon")->GetArea(), c.balloon);
        EXPECT_EQ(Find("text")->GetArea().y, c.textY);
        EXPECT_EQ(Find("text")->GetArea().x, 10);
        EXPECT_EQ(Find("dont_show")->GetArea().y, c.boxY);
        EXPECT_EQ(Find("close")->GetArea().y, c.boxY);
        EXPECT_EQ(static_cast<GUI::Window*>(Find("balloon"))->GetNormalStyle(),
                  server->GetStyle("tip_style" + std::to_string(c.styleQuarter)));
        // The balloon counts as visible at once but starts fully transparent; its alpha rises with
        // the updates.
        EXPECT_FLOAT_EQ(Find("balloon")->GetAlpha(true), 0.f);
        EXPECT_TRUE(Shown());
        Tips().HideTip();
        EXPECT_EQ(Tips().FindTip("short")->quarter, c.quarter); // a given quarter stays with the tip
        // Otherwise the remembered quarter would decide in later calls that pass -1.
        Tips().FindTip("short")->quarter = -1;
    }
    // The tip's own point when none is given, its text from "tip.<name>".
    ASSERT_TRUE(Tips().ShowTip("corner", -1, -1, -1, u""));
    // The tip's X of 40 less 30 gives 10, and quarter 0 hangs it from its Y of 50.
    EXPECT_EQ(Find("balloon")->GetArea(), aRect(10, 50, 200, 100));
    Tips().HideTip();
    Tips().ResetCounters(true);
    ASSERT_TRUE(Tips().ShowTip("short", 100, 100, -1, u""));
    EXPECT_EQ(Find("text")->GetText(), u"one line");
    // Without buttons: half the check box's offset below the text.
    CTipManager::TipRecord& tip = *Tips().FindTip("short");
    // Called directly, this goes past the counters: the tip's one show was spent just above.
    Tips().ShowTipBalloon(tip, 100, 100, false, u"a\nb\nc\nd\ne\nf\ng");
    EXPECT_EQ(Find("balloon")->GetArea().height, 84 + 20 + 20 + 4);
    EXPECT_FALSE(Find("dont_show")->IsVisible(true));
    EXPECT_FALSE(Find("close")->IsVisible(true));
}

TEST_F(TipTest, ClicksCloseAfterTheirTimesAndTheBalloonFades)
{
    BuildTips(Ini);
    // An eighth is exact in binary, so the sums have no rounding error and the timer can be
    // compared for equality.
    const float dt = 0.125f;
    // Balloon click: nothing until FadeTime + CloseAnywhereTime (2.5 s).
    ASSERT_TRUE(Tips().ShowTip("corner", -1, -1, -1, u""));
    Press("balloon");
    Tips().Update(dt);
    EXPECT_EQ(Tips().GetTimer(), dt);
    // With the update above this makes 19 steps, 2.375 s, one step short of the time. A timer
    // still above 0 shows that none of the clicks was accepted.
    for (int i = 0; i < 18; ++i) {
        Press("balloon");
        Tips().Update(dt);
    }
    EXPECT_GT(Tips().GetTimer(), 0.f);
    EXPECT_FLOAT_EQ(Find("balloon")->GetAlpha(true), 1.f);
    Press("ToolTip");
    EXPECT_GT(Tips().GetTimer(), 0.f);
    while (Tips().GetTimer() < 2.5f)
        Tips().Update(dt);
    Press("balloon");
    // Closing sets the timer to minus the fade time. One step later it is -0.375, and 0.375 / 0.5
    // gives the alpha of 0.75.
    EXPECT_FLOAT_EQ(Tips().GetTimer(), -0.5f);
    Tips().Update(dt);
    EXPECT_FLOAT_EQ(Find("balloon")->GetAlpha(true), 0.75f);
    for (int i = 0; i < 3; ++i)
        Tips().Update(dt);
    EXPECT_FALSE(Tips().IsTipShown());
    EXPECT_FALSE(Shown());

    // Close button: not at 0, at once above 0; the fade-out starts from the current alpha.
    ASSERT_TRUE(Tips().ShowTip("corner", -1, -1, -1, u""));
    Press("close");
    EXPECT_EQ(Tips().GetTimer(), 0.f);
    Tips().Update(dt);
    Tips().Update(dt);
    Press("close");
    // After two steps the balloon is half faded in, at alpha 0.5. The timer goes to -0.25 instead
    // of -0.5, so the fade-out goes on from there without a jump to full.
    EXPECT_FLOAT_EQ(Tips().GetTimer(), -0.25f);
    Tips().Update(dt);
    EXPECT_FLOAT_EQ(Find("balloon")->GetAlpha(true), 0.25f);
    Tips().Update(dt);
    EXPECT_FALSE(Tips().IsTipShown());
}

TEST_F(TipTest, WithoutFadeTimeTheBalloonIsWholeAndClosesAtOnce)
{
    BuildTips("[General]\nCloseAnywhereTime = 0.25\n[corner]\n");
    // The missing key is logged and the fade time acts as 0.
    EXPECT_TRUE(std::ranges::count(Log(), std::string("aOptionsFile. Cannot find key: [General].FadeTime")));
    ASSERT_TRUE(Tips().ShowTip("corner", 100, 100, -1, u""));
    Tips().Update(0.125f);
    EXPECT_FLOAT_EQ(Find("balloon")->GetAlpha(true), 1.f);
    Press("close");
    // With no fade the click itself hides the tip; no update is needed.
    EXPECT_FALSE(Tips().IsTipShown());
    EXPECT_FALSE(Shown());
    ASSERT_TRUE(Tips().ShowTip("corner", 100, 100, -1, u""));
    Tips().Update(0.125f);
    Press("balloon");
    // At 0.125 s the click comes before the 0.25 s of CloseAnywhereTime; two steps later, at 0.375
    // s, it closes the tip.
    EXPECT_TRUE(Tips().IsTipShown());
    Tips().Update(0.125f);
    Tips().Update(0.125f);
    Press("balloon");
    EXPECT_FALSE(Tips().IsTipShown());
}

TEST_F(TipTest, DontShowBoxTogglesTheOptionAndItsMark)
{
    BuildTips(Ini);
    ASSERT_TRUE(Tips().ShowTip("corner", -1, -1, -1, u""));
    GUI::Widget* mark = Find("dont_show_auto_check");
    // The mark stands for "don't show", so it is visible exactly when the showTips option is off.
    EXPECT_FALSE(mark->IsVisible(true));
    Press("dont_show"); // timer still 0
    EXPECT_TRUE(g_profile.showTips);
    Tips().Update(0.125f);
    Press("dont_show");
    EXPECT_FALSE(g_profile.showTips);
    EXPECT_TRUE(mark->IsVisible(true));
    // Switching tips off leaves the present one up until it is closed.
    EXPECT_TRUE(Tips().IsTipShown());
    Press("dont_show");
    EXPECT_TRUE(g_profile.showTips);
    EXPECT_FALSE(mark->IsVisible(true));
}

// A "<TipManager>" block with the given entries.
void WriteBlock(aSerialize::aSerializeUnit& root, const std::vector<std::pair<std::string, int32_t>>& entries)
{
    // Version byte, number of entries, then for each one its name and a child with version,
    // autoShow and the two counters. The values carry no names of their own, so this order has to
    // match what the tip manager reads.
    auto block = root.BeginChild("<TipManager>", 0);
    uint8_t version = 0;
    block->SerializeRaw(&version, 1);
    uint32_t count = uint32_t(entries.size());
    block->SerializeSize(count);
    for (auto [name, showsLeft] : entries) {
        aSerialize::SerializeString(*block, name);
        auto entry = block->BeginChild("", 0);
        uint8_t entryVersion = 0, autoShow = 0;
        // Differs from the level counts in the tips files here, so a 7 found afterwards must have
        // come from the block.
        int32_t levelsLeft = 7;
        entry->SerializeRaw(&entryVersion, 1);
        entry->SerializeRaw(&autoShow, 1);
        aSerialize::SerializeValue(*entry, showsLeft);
        aSerialize::SerializeValue(*entry, levelsLeft);
        entry->End();
    }
    block->End();
}

TEST_F(TipTest, PlacesAndCountsFromTheFileOrASaveStayInRange)
{
    BuildTips("[General]\nFadeTime = 0.5\n"
              "[far]\nQuarter = 3\nX = 2147483647\nY = -2147483648\nWidth = 99999999999\n"
              "[near]\nX = -5\nY = 70000\nWidth = -10\n"
              "[counts]\nTimesPerLevel = -2147483648\nLevelsCount = -7\n"
              "[short]\nTimesPerLevel = 1\nLevelsCount = 8\n");
    // Points are held within 32767 either way, widths between 0 and 32767, and counters at -1 or
    // more: 70000 becomes 32767, a width of -10 becomes 0, and -7 levels become -1, no limit.
    const struct {
        const char* name;
        int32_t x, y, width, timesPerLevel, levelsCount;
    } rows[] = {{"far", 32767, -32767, 32767, -1, -1},
                {"near", -5, 32767, 0, -1, -1},
                {"counts", 0, 0, 300, -1, -1},
                {"short", 0, 0, 300, 1, 8}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const CTipManager::TipRecord& tip = *Tips().FindTip(r.name);
        EXPECT_EQ(tip.x, r.x);
        EXPECT_EQ(tip.y, r.y);
        EXPECT_EQ(tip.width, r.width);
        EXPECT_EQ(tip.timesPerLevel, r.timesPerLevel);
        EXPECT_EQ(tip.levelsCount, r.levelsCount);
        EXPECT_TRUE(Tips().ShowTip(r.name, -1, -1, -1, u"one"));
        Tips().HideTip();
    }
    // The far corner: to the left of the point by the width, above it by the
    // height, far past the screen: the balloon is held on it, at its top left.
    ASSERT_TRUE(Tips().ShowTip("far", -1, -1, -1, u"one"));
    // By the usual sum the left edge would be 32767 - 32767 + 30 = 30. A balloon wider than the
    // screen can't fit at the right edge either, and the left edge wins.
    EXPECT_EQ(Find("balloon")->GetArea().x, 0);
    EXPECT_EQ(Find("balloon")->GetArea().y, 0);
    Tips().NextLevel();

    // Counters at the smallest a save may hold run neither down nor over.
    aSerialize::aSerializeUnit saved;
    saved.BeginSave(true);
    WriteBlock(saved, {{"short", INT32_MIN}, {"counts", INT32_MIN}});
    saved.End();
    saved.BeginLoad();
    aSerialize::SerializeEntity(saved, Tips());
    saved.End();
    // The loaded value is taken as it is and not raised to -1, so the counting code has to cope
    // with it.
    EXPECT_EQ(Tips().FindTip("short")->showsLeft, INT32_MIN);
    for (const char* name : {"short", "counts"}) {
        SCOPED_TRACE(name);
        // Set by hand because the block brought 7 for the levels and turned autoShow off.
        Tips().FindTip(name)->showsLeft = INT32_MIN;
        Tips().FindTip(name)->levelsLeft = INT32_MIN;
        Tips().FindTip(name)->autoShow = true;
        // Negative counters mean no limit, so the tip shows. Taking one from the smallest int
        // would overflow, which is undefined in C++, so both must stay as they are.
        EXPECT_TRUE(Tips().ShowTip(name, 100, 100, -1, u"one"));
        EXPECT_EQ(Tips().FindTip(name)->showsLeft, INT32_MIN);
        Tips().NextLevel();
        EXPECT_EQ(Tips().FindTip(name)->levelsLeft, INT32_MIN);
    }
    // The shows are renewed from TimesPerLevel all the same.
    EXPECT_EQ(Tips().FindTip("short")->showsLeft, 1);
}

TEST_F(TipTest, SaveBlockRoundTripDropsUnknownNamesAndKeepsMissingTips)
{
    BuildTips(Ini);
    // Spends the one show, so that the saved 0 differs from the 1 that the reset below puts back.
    Tips().ShowTip("short", 100, 100, -1, u"");
    aSerialize::aSerializeUnit saved;
    saved.BeginSave(true);
    aSerialize::SerializeEntity(saved, Tips());
    saved.End();
    Tips().ResetCounters(true);
    saved.BeginLoad();
    aSerialize::SerializeEntity(saved, Tips());
    saved.End();
    EXPECT_EQ(Tips().GetTips().at("short").showsLeft, 0);
    EXPECT_EQ(Tips().GetTips().at("short").levelsLeft, 2);

    Tips().ResetCounters(true);
    aSerialize::aSerializeUnit other;
    other.BeginSave(true);
    // The unknown name comes first: its entry has to be read to its end, or the values for
    // "corner" after it would come out wrong.
    WriteBlock(other, {{"gone", 5}, {"corner", 3}});
    other.End();
    other.BeginLoad();
    aSerialize::SerializeEntity(other, Tips());
    other.End();
    const auto& tips = Tips().GetTips();
    EXPECT_FALSE(tips.contains("gone"));
    EXPECT_EQ(tips.at("corner").showsLeft, 3);
    EXPECT_EQ(tips.at("corner").levelsLeft, 7);
    EXPECT_FALSE(tips.at("corner").autoShow);
    // This tip is not in the block, so it keeps the counters it had before loading.
    EXPECT_EQ(tips.at("short").showsLeft, 1);
    EXPECT_EQ(tips.at("short").levelsLeft, 2);

    // A block cut short is reported to the loader, which drops the saved game.
    aSerialize::aSerializeUnit cut;
    cut.BeginSave(true);
    {
        auto block = cut.BeginChild("<TipManager>", 0);
        uint8_t version = 0;
        block->SerializeRaw(&version, 1);
        // Promises three entries and writes none, so reading the first one runs past the end of
        // the block.
        uint32_t count = 3;
        block->SerializeSize(count);
        block->End();
    }
    cut.End();
    cut.BeginLoad();
    EXPECT_THROW(aSerialize::SerializeEntity(cut, Tips()), aSerialize::aSerializeException);
    // The load stopped halfway, so the unit is abandoned instead of ended normally.
    cut.Abort();
}

// Mira's word said while a tip is up lies under the tip: its time to be read
// waits while the tip shows, and runs whole once the tip is gone.
TEST_F(TipTest, AWordSaidUnderATipWaitsForTheTipToClose)
{
    BuildTips(Ini, MessageLayout);
    Find("message_text")->SetFont(font.get()); // the tips' font took the place of the box's
    CDialogMessage& word = set->message;
    const auto said = [&] {
        word.ShowText(u"A word said while the tip shows.");
        Step(0.5f);
    };
    struct Case {
        const char* what;
        bool tip;
        float waited; // seconds after the word, the tip up meanwhile
        bool shown;
    };
    const Case cases[] = {
        {"no tip: gone after its time", false, 12.f, false},
        {"under a tip: still there", true, 12.f, true},
        {"under a tip for a minute: still there", true, 60.f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one set, so both the word and the tip of the previous case are taken
        // down first.
        word.Hide();
        Tips().HideTip();
        if (c.tip) {
            ASSERT_TRUE(Tips().ShowTip("corner", -1, -1, -1, u""));
        }
        said();
        for (float t = 0.f; t < c.waited; t += 0.1f)
            Step(0.1f);
        EXPECT_EQ(word.IsVisible(), c.shown);
        if (!c.tip)
            continue;
        // Time under the tip must not count as reading time, not even a full minute.
        EXPECT_FALSE(word.IsRead());
        Tips().HideTip();
        // Once uncovered it shows as long as its words take to read (3 s and
        // a quarter second a word here), then goes.
        for (float t = 0.f; t < 4.f; t += 0.1f)
            Step(0.1f);
        // The sentence has seven words, so it needs 3 + 7 x 0.25 = 4.75 s: still there after about
        // 4 s uncovered, gone after about 8.
        EXPECT_TRUE(word.IsVisible());
        for (float t = 0.f; t < 4.f; t += 0.1f)
            Step(0.1f);
        EXPECT_FALSE(word.IsVisible());
    }
}

} // namespace
