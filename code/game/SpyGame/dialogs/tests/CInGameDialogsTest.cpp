// The dialog set: the order of its calls, the personage photo's clickability,
// drawing without the message box, and hiding.
#include "game/SpyGame/dialogs/tests/DialogsTestSupport.h"

using namespace dialogstest;

namespace {

using Calls = std::vector<std::string>;

// Whole call lists are compared, so a member added, dropped or moved in OneTimeInit or Update
// fails here until the list is changed to match.
TEST_F(DialogsTest, OneTimeInitAndUpdateReachTheMembersInOrder)
{
    Build();
    set.reset(); // one set at a time
    log.Clear();
    set = std::make_unique<CInGameDialogs>();
    // The trace has to be attached before OneTimeInit, or the calls under test would go
    // unrecorded.
    set->trace = [this](const std::string& call) { calls.push_back(call); };
    set->OneTimeInit();
    EXPECT_EQ(calls, (Calls{"panel.OneTimeInit",           "message.OneTimeInit",      "endNotice.Init",
                            "itemIdent.OneTimeInit",       "pickItem.OneTimeInit",     "pickEvidence.OneTimeInit",
                            "invCard.OneTimeInit",         "hint.OneTimeInit",         "eventForItem.OneTimeInit",
                            "inGameMenu.OneTimeInit",      "confirmSaveExit.OneTimeInit", "scenePlayer.OneTimeInit",
                            "searchFinish.OneTimeInit",    "locFinish.OneTimeInit",    "solveConfirm.OneTimeInit",
                            "tipManager.Init",             "helpPers.OneTimeInit",     "speakPersonages.OneTimeInit",
                            "phoneRing.OneTimeInit",       "yesNo.OneTimeInit",        "flashPlayer.OneTimeInit",
                            "journal.OneTimeInit",         "map.OneTimeInitMap",       "mapCE.OneTimeInitMap",
                            "intro.OneTimeInit"}));
    calls.clear();
    Step();
    // The GUI is updated ahead of the dialogs. The order differs from initialisation: endNotice
    // comes third there but after the hint here.
    EXPECT_EQ(calls, (Calls{"GUI.Update", "panel.Update", "message.Update", "hint.Update", "endNotice.Update",
                            "scenePlayer.Update", "tipManager.Update", "speakPersonages.Update", "phoneRing.Update",
                            "flashPlayer.Update"}));
    // Dialogs of this set are hidden and ready.
    EXPECT_EQ(set->message.GetState(), 1);
    EXPECT_EQ(set->yesNo.GetState(), 1);
    EXPECT_EQ(set->endNotice.GetPhase(), CInvestigationEndNotice::PhaseIdle);
    EXPECT_EQ(set->hint.GetState(), 1);
    EXPECT_EQ(set->pickItem.GetState(), 1);
}

// The 23 hide calls match the 25 entries of the OneTimeInit list less the panel and the intro.
// HideAll puts the panel in front of the same run, which makes 24.
TEST_F(DialogsTest, HideAllDialogsLeavesThePanelAndIntroAlone)
{
    Build();
    set->message.ShowText(u"Visible");
    set->yesNo.Show();
    set->HideAllDialogs();
    EXPECT_FALSE(set->message.IsVisible() && Find("_Message")->IsVisible(true));
    EXPECT_FALSE(Find("DialogYesNo")->IsVisible(true));
    EXPECT_EQ(set->yesNo.GetState(), 1);
    EXPECT_EQ(calls.front(), "message.Hide");
    EXPECT_EQ(calls.back(), "mapCE.Hide");
    EXPECT_EQ(calls.size(), 23u);
    for (const std::string& call : calls) {
        // rfind with position 0 can match at the start of the string alone, so a result of 0 means
        // that the call begins with that prefix.
        EXPECT_NE(call.rfind("panel.", 0), 0u) << call;
        EXPECT_NE(call.rfind("intro.", 0), 0u) << call;
    }
    // The recorded calls are dropped so that the count of 24 covers HideAll alone.
    calls.clear();
    set->HideAll();
    ASSERT_EQ(calls.size(), 24u);
    EXPECT_EQ(calls.front(), "panel.Hide");
    EXPECT_EQ(calls[1], "message.Hide");
}

// Static means that the photo takes no clicks. Outside find-all mode the step makes it clickable
// just when a text is kept and the box is closed. In find-all mode the step leaves the flag as it
// was.
TEST_F(DialogsTest, PersonagePhotoTakesClicksOnlyWithAKeptTextAndTheBoxClosed)
{
    // The panel's window with its photo only.
    Build(std::string(MessageLayout) + R"(
window _SpyGameInterface
{
    AreaRect    0 0 1024 768
    Visible     0
    widget panel_left
    {
        AreaRect    0 568 200 200
        imagebutton personage_photo
        {
            AreaRect    10 10 100 120
        }
    }
}
)");
    ASSERT_NE(set->panel.GetPhoto(), nullptr);
    GUI::Widget& photo = *set->panel.GetPhoto();
    // In the four cases outside find-all mode the flag starts opposite to the expected value, so a
    // step that did nothing would fail. In the three find-all cases both values are equal, so a
    // step that touched the flag wrongly would fail.
    const struct {
        bool text;
        bool visible;
        bool findAll;
        bool before; // the photo's flag before the step
        bool expected;
    } cases[] = {
        {false, false, false, false, true}, {true, false, false, true, false}, {true, true, false, false, true},
        {false, true, false, false, true},  {true, false, true, true, true},    {false, false, true, false, false},
        {true, true, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "text " << c.text << " visible " << c.visible << " find-all " << c.findAll);
        set->message.Hide();
        set->message.Update(1.f); // no fade left over
        set->message.SetText(c.text ? u"Kept" : u"");
        if (c.visible)
            set->message.Show();
        g_profile.findAllMode = c.findAll;
        // The flag is set after the box has been prepared, which leaves the step as the one thing
        // that can change it.
        photo.SetStatic(c.before);
        // A step of zero seconds updates the photo without moving a fade along.
        Step(0.f);
        EXPECT_EQ(photo.IsStatic(), c.expected);
    }
}

// Leaving the message out of a draw must not count as hiding it: the window stays visible, its
// state stays 2, and the next full draw shows it again.
TEST_F(DialogsTest, RenderWithoutTheMessageLeavesItOpen)
{
    Build();
    set->message.ShowText(u"Box");
    set->message.Update(1.f); // faded in
    ASSERT_TRUE(set->message.IsVisible());
    const aRect box = set->message.GetBox()->GetRect();
    // Two pixels inside the corner, the sample hits the box's red fill.
    const int x = box.x + 2, y = box.y + 2;
    Render([this] { Draw(true); });
    EXPECT_EQ(Pixel(x, y), 0xFF0000u);
    Render([this] { Draw(false); });
    EXPECT_EQ(Pixel(x, y), 0u);
    EXPECT_TRUE(Find("_Message")->IsVisible(true));
    EXPECT_EQ(set->message.GetState(), 2);
    Render([this] { Draw(true); });
    EXPECT_EQ(Pixel(x, y), 0xFF0000u);
}

// A click leaves its code, 3 for the left button and 4 for the right one, in GetState. The next
// draw turns it back to 2, the open state, so a caller has to read the answer before that draw.
TEST_F(DialogsTest, YesNoCodeLastsUntilTheWindowDrawsAgain)
{
    Build();
    for (const auto& [x, code] : {std::pair{20, 3}, std::pair{70, 4}}) {
        set->yesNo.text->SetText(u"Really?");
        set->yesNo.Show();
        // A full frame puts the window up before it is clicked.
        Frame([this] { Step(); }, [this] { Draw(); });
        ClickAt(x, 70);
        EXPECT_EQ(set->yesNo.GetState(), code);
        Render([this] { Draw(); });
        EXPECT_EQ(set->yesNo.GetState(), 2);
        set->yesNo.Hide();
        EXPECT_EQ(set->yesNo.GetState(), 1);
    }
    EXPECT_EQ(set->yesNo.loadedRect, aRect(0, 0, 100, 100));
}

} // namespace
