// The first-time tips on the staged game's tip manager: the order of the
// checks, the tips option using tips up, the hint-button delay, the map tips,
// refused tips, the once-per-run transition tip, the panel's tips waiting
// for Mira's balloon, and the save block.
#include "game/SpyGame/CInventory.h"
#include "game/SpyGame/Rooms/TaskInfo.h"
#include "game/SpyGame/dialogs/TipEvents.h"
#include "game/SpyGame/dialogs/tests/SampleGameTest.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeException.h"
#include "umbr/kernel/aSerializeValues.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

class TipEventsTest : public dialogstest::SampleGameTest {
protected:
    TipEvents tips;
    std::map<std::string, aRect> balloons; // where each shown tip's balloon went

    bool Prepare()
    {
        if (!Build())
            return false;
        tips.Init(set.get(), nullptr);
        return true;
    }
    CTipManager& Manager() { return set->tipManager; }
    void OpenStrip(bool open)
    {
        set->panel.inventorySlide.state = open ? CDialogSpyGamePanel::Open : CDialogSpyGamePanel::Closed;
    }
    // The tip on screen, named by its text; "" when none.
    std::string OnScreen()
    {
        if (!Manager().IsTipShown())
            return "";
        const std::u16string shown = Find("ToolTip")->FindChild("text", true)->GetText();
        for (const auto& [name, tip] : Manager().GetTips())
            if (Text(("tip." + name).c_str()) == shown)
                return name;
        return "?";
    }
    // Each Update's tip, the tip closed after it, until `steps` are done.
    std::vector<std::string> Shown(int steps, float dt)
    {
        std::vector<std::string> names;
        for (int i = 0; i < steps; ++i) {
            const bool put = tips.Update(dt);
            EXPECT_EQ(put, Manager().IsTipShown()) << "step " << i;
            if (put) {
                names.push_back(OnScreen());
                balloons[names.back()] = Manager().GetBalloon()->GetArea();
            }
            Manager().HideTip();
        }
        return names;
    }
};

TEST_F(TipEventsTest, ChecksRunInOrderAndEachTipComesOnce)
{
    if (!Prepare())
        GTEST_SKIP() << "needs the staged game";
    Profile& p = g_profile;
    p.inventoryTrigger = p.inventoryScrollTrigger = p.journalTrigger = p.listTrigger = true;
    p.mapDisabledTrigger = p.mapTrigger = p.journalGuideTrigger = p.transitionTrigger = true;
    p.inventoryScrollAnchor = 3;
    CInventory::TipAnchor() = {300, 695};
    MoveTo(300, 200);
    input->Update();
    OpenStrip(true);
    // The map button came enabled before "mapdisable" was shown: "map" only.
    EXPECT_EQ(Shown(60, 0.1f), (std::vector<std::string>{"inventory", "inventoryscroll", "journal", "listho", "map",
                                                         "journalguide", "transition", "hintbtn"}));
    EXPECT_TRUE(p.tipShownMapDisable);
    EXPECT_TRUE(p.hintButtonUsed);
    EXPECT_EQ(Manager().GetTips().at("inventoryscroll").quarter, 3);
    // Balloons below their point end on it; the inventory tip and the way-out
    // tip lie over the panel, below the room's things (the room ends at 630).
    const aRect inventory = balloons["inventory"], scroll = balloons["inventoryscroll"];
    EXPECT_EQ(scroll.y + scroll.height, 705);
    for (const char* name : {"inventory", "transition"}) {
        EXPECT_GE(balloons[name].y, 630) << name;
        EXPECT_LE(balloons[name].y + balloons[name].height, 768) << name;
    }
    EXPECT_LT(inventory.x, 300) << "its tail at the slot's x 300";
    EXPECT_GE(balloons["hintbtn"].x, 180) << "the hint button it tells of (x 120 to 180) stays in sight";
    // Game runs click the way-out tip's buttons where its point (400, 640) puts them.
    EXPECT_EQ(balloons["transition"].y, 640);
    EXPECT_FALSE(tips.Update(10.f));
}

TEST_F(TipEventsTest, EachSituationShowsUsesUpOrWaits)
{
    if (!Prepare())
        GTEST_SKIP() << "needs the staged game";
    const struct Case {
        const char* what;
        std::function<void(Profile&)> set;
        bool stripOpen;
        float dt;
        const char* shown; // "" none
        std::function<bool(const Profile&)> after;
    } cases[] = {
        {"tips off: the third item uses the inventory tip up", [](Profile& p) {
             p.showTips = false;
             p.inventoryTrigger = true;
         }, true, 0.02f, "", [](const Profile& p) { return p.tipShownInventory; }},
        {"the inventory tip waits for the open strip", [](Profile& p) { p.inventoryTrigger = true; }, false, 0.02f, "",
         [](const Profile& p) { return !p.tipShownInventory; }},
        {"hint button: not yet at 4.9 s", [](Profile& p) { p.tipShownInventory = true; }, true, 4.9f, "",
         [](const Profile& p) { return !p.tipShownHintBtn && !p.hintButtonUsed; }},
        {"hint button: at 5.1 s", [](Profile& p) { p.tipShownInventory = true; }, true, 5.1f, "hintbtn",
         [](const Profile& p) { return p.tipShownHintBtn && p.hintButtonUsed; }},
        {"hint button clicked before", [](Profile& p) {
             p.tipShownInventory = true;
             p.hintButtonUsed = true;
         }, true, 60.f, "", [](const Profile& p) { return !p.tipShownHintBtn; }},
        {"hint button waits for the inventory tip", [](Profile&) {}, true, 60.f, "",
         [](const Profile& p) { return !p.tipShownHintBtn; }},
        {"map disabled alone", [](Profile& p) { p.mapDisabledTrigger = true; }, true, 0.02f, "mapdisable",
         [](const Profile& p) { return p.tipShownMapDisable && !p.tipShownMap; }},
        {"tips off: map tips used up, the next check runs", [](Profile& p) {
             p.showTips = false;
             p.mapDisabledTrigger = p.mapTrigger = p.journalGuideTrigger = true;
         }, true, 0.02f, "", [](const Profile& p) {
             return p.tipShownMapDisable && p.tipShownMap && p.tipShownJournalGuide;
         }},
        {"transition", [](Profile& p) { p.transitionTrigger = true; }, true, 0.02f, "transition",
         [](const Profile& p) { return p.tipShownTransition; }},
        {"the first item held", [](Profile& p) { p.heldItemTrigger = true; }, true, 0.02f, "helditem",
         [](const Profile& p) { return p.tipShownHeldItem; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_profile = Profile();
        Manager().ResetCounters(true);
        tips.Reset();
        c.set(g_profile);
        OpenStrip(c.stripOpen);
        EXPECT_EQ(tips.Update(c.dt), *c.shown != 0);
        EXPECT_EQ(OnScreen(), c.shown);
        EXPECT_TRUE(c.after(g_profile));
        Manager().HideTip();
    }
    // The tips over the panel wait while Mira's balloon is up there, unused,
    // and come once it is gone; the inventory's own tip does not wait.
    for (const char* name : {"hintbtn", "transition"}) {
        SCOPED_TRACE(name);
        g_profile = Profile();
        Manager().ResetCounters(true);
        tips.Reset();
        g_profile.tipShownInventory = true;
        g_profile.transitionTrigger = std::string(name) == "transition";
        g_profile.hintButtonUsed = g_profile.transitionTrigger; // the transition tip alone
        OpenStrip(true);
        set->message.ShowText(u"A word of Mira's.");
        EXPECT_FALSE(tips.Update(6.f));
        EXPECT_FALSE(tips.Update(6.f));
        EXPECT_FALSE(g_profile.tipShownHintBtn || g_profile.tipShownTransition);
        set->message.Hide();
        EXPECT_TRUE(tips.Update(6.f));
        EXPECT_EQ(OnScreen(), name);
        Manager().HideTip();
    }
    // The list's tip that waited for her words while the list was found to its end is
    // used up unseen; with something left on the list it comes.
    for (const bool found : {true, false}) {
        SCOPED_TRACE(found ? "the list found" : "something left");
        g_profile = Profile();
        Manager().ResetCounters(true);
        tips.Reset();
        g_profile.tipShownInventory = g_profile.hintButtonUsed = true;
        g_profile.listTrigger = true;
        std::vector<TaskInfo> list(2);
        for (TaskInfo& task : list) {
            task.items.push_back({"Attic:lamp"});
            task.itemsLeft = 1;
        }
        set->panel.SetIspyList(&list, "Attic", false);
        set->message.ShowText(u"A word of Mira's.");
        EXPECT_FALSE(tips.Update(0.02f));
        for (TaskInfo& task : list)
            task.itemsLeft = found ? 0 : task.itemsLeft;
        set->message.Hide();
        EXPECT_EQ(tips.Update(0.02f), !found);
        EXPECT_EQ(OnScreen(), found ? "" : "listho");
        EXPECT_TRUE(g_profile.tipShownListHo);
        Manager().HideTip();
        set->panel.SetIspyList(nullptr, "", false);
    }
    g_profile = Profile();
    Manager().ResetCounters(true);
    tips.Reset();
    g_profile.inventoryTrigger = true;
    set->message.ShowText(u"A word of Mira's.");
    EXPECT_TRUE(tips.Update(0.02f));
    EXPECT_EQ(OnScreen(), "inventory");
    Manager().HideTip();
    set->message.Hide();
    // A used-up tip stays used up when the option comes back on.
    g_profile = Profile();
    g_profile.showTips = false;
    g_profile.inventoryTrigger = true;
    OpenStrip(true);
    EXPECT_FALSE(tips.Update(0.02f));
    g_profile.showTips = true;
    EXPECT_FALSE(tips.Update(0.02f));
    EXPECT_FALSE(Manager().IsTipShown());
}

TEST_F(TipEventsTest, ARefusedTipKeepsItsShownFlagAndTheTransitionComesOncePerRun)
{
    if (!Prepare())
        GTEST_SKIP() << "needs the staged game";
    // The journal tip has no shows left for this investigation.
    ASSERT_TRUE(Manager().ShowTip("journal", -1, -1, -1, u""));
    Manager().HideTip();
    g_profile.journalTrigger = true;
    EXPECT_FALSE(tips.Update(0.02f));
    EXPECT_TRUE(g_profile.tipShownJournal);
    EXPECT_FALSE(Manager().IsTipShown());

    g_profile.transitionTrigger = true;
    EXPECT_EQ(Shown(3, 0.02f), std::vector<std::string>{"transition"});
    g_profile.transitionTrigger = true;
    EXPECT_TRUE(Shown(3, 0.02f).empty());

    // Nothing before Init.
    TipEvents idle;
    g_profile = Profile();
    g_profile.journalTrigger = true;
    EXPECT_FALSE(idle.Update(0.02f));
    EXPECT_FALSE(g_profile.tipShownJournal);
}

// A "<TipEvents>" block: version 0, the saved flag byte, then `rest`.
void Block(aSerialize::aSerializeUnit& unit, const std::vector<uint8_t>& rest)
{
    unit.BeginSave(true);
    auto block = unit.BeginChild("<TipEvents>", 0);
    uint8_t version = 0, saved = 0;
    block->SerializeRaw(&version, 1);
    block->SerializeRaw(&saved, 1);
    if (!rest.empty())
        block->SerializeRaw(const_cast<uint8_t*>(rest.data()), rest.size());
    block->End();
    unit.End();
}

std::vector<uint8_t> FloatBytes(float value)
{
    std::vector<uint8_t> bytes(4);
    std::memcpy(bytes.data(), &value, 4);
    return bytes;
}

TEST(TipEvents, SaveBlockRoundTripAndDamagedBlocks)
{
    g_profile = Profile();
    g_profile.tipShownInventory = true;
    g_profile.hintButtonUsed = false;
    TipEvents saved;
    saved.Init(nullptr, nullptr);
    EXPECT_FALSE(saved.Update(2.5f)) << "no dialog set";

    // The delay of a loaded game: the saved flag byte, then the float.
    aSerialize::aSerializeUnit unit;
    Block(unit, FloatBytes(2.5f));
    TipEvents loaded;
    unit.BeginLoad();
    aSerialize::SerializeEntity(unit, loaded);
    unit.End();
    EXPECT_EQ(loaded.GetHintButtonTime(), 2.5f);
    EXPECT_FALSE(loaded.GetSavedFlag());

    aSerialize::aSerializeUnit again;
    again.BeginSave(true);
    aSerialize::SerializeEntity(again, loaded);
    again.End();
    TipEvents copy;
    again.BeginLoad();
    aSerialize::SerializeEntity(again, copy);
    again.End();
    EXPECT_EQ(copy.GetHintButtonTime(), 2.5f);
    copy.Reset();
    EXPECT_EQ(copy.GetHintButtonTime(), 0.f);

    // A cut block throws and changes nothing; a delay that is no number counts from zero.
    aSerialize::aSerializeUnit cut;
    Block(cut, {0x00, 0x00});
    cut.BeginLoad();
    EXPECT_THROW(aSerialize::SerializeEntity(cut, loaded), aSerialize::aSerializeException);
    EXPECT_EQ(loaded.GetHintButtonTime(), 2.5f);
    for (float odd : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -3.f}) {
        aSerialize::aSerializeUnit bad;
        Block(bad, FloatBytes(odd));
        bad.BeginLoad();
        aSerialize::SerializeEntity(bad, loaded);
        bad.End();
        EXPECT_EQ(loaded.GetHintButtonTime(), 0.f) << odd;
    }
    g_profile = Profile();
}

} // namespace
