// The notices and small dialogs: Ok codes, the personage help page, the
// intro's kept codes and the hint box's fade and hiding.
#include "game/SpyGame/dialogs/tests/DialogsTestSupport.h"

#include "SoundGen.h"

using namespace dialogstest;

namespace {

// Mira and mira differ only in case, which tests exact name matching. SearchFinishText names a
// text id, the words the notice falls back to when its event gives none. Hint is centred on 600,
// 340, where the hint tests rest the mouse.
const char* NoticesLayout = R"(
window LocFinish
{
    AreaRect    100 100 300 200
    Visible     0
    widget Ok
    {
        AreaRect    100 150 80 40
    }
}
window SearchFinish
{
    AreaRect    120 120 300 200
    Visible     0
    statictext SearchFinishText
    {
        AreaRect    10 10 280 100
        Text        notice_search_finish
    }
    widget Ok
    {
        AreaRect    100 150 80 40
    }
}
window PersonagesHelp
{
    AreaRect    140 140 400 300
    Visible     0
    widget Personages
    {
        AreaRect    0 0 200 200
        widget Mira
        {
            AreaRect    0 0 100 100
        }
        widget mira
        {
            AreaRect    0 0 100 100
        }
        widget Ivo
        {
            AreaRect    0 0 100 100
        }
    }
    statictext _pers_name
    {
        AreaRect    200 0 200 40
    }
    statictext _pers_about
    {
        AreaRect    200 50 200 100
    }
    widget _ok
    {
        AreaRect    300 250 80 40
    }
}
window _Intro
{
    AreaRect    0 700 1024 68
    Visible     0
    widget btn_skip
    {
        AreaRect    10 10 100 40
    }
    widget btn_next
    {
        AreaRect    900 10 100 40
    }
}
window Hint
{
    AreaRect    500 300 200 80
    Visible     0
    statictext text
    {
        AreaRect    5 5 190 70
    }
}
)";

// Fixture for the notices. Texts and sounds must be written before BuildNotices, because Build
// loads the lists it finds at that moment and then initialises the dialogs from them.
class NoticesTest : public DialogsTest {
protected:
    void BuildNotices() { Build(std::string(MessageLayout) + NoticesLayout); }
    void ClickOn(const char* name)
    {
        // The rectangle is on the screen: btn_skip, at 10, 10 in a window at 0, 700, is clicked at
        // 60, 730.
        const aRect r = Find(name)->GetRect();
        ClickAt(r.x + r.width / 2, r.y + r.height / 2);
    }
    // One frame of the set with the mouse at (x, y).
    void FrameAt(int x, int y, float dt)
    {
        // The mouse is moved before the frame, so the Step of this very frame sees the new
        // position. `dt` is passed on so that tests can count time exactly.
        MoveTo(x, y);
        Frame([this, dt] { Step(dt); }, [this] { Draw(); });
    }
};

// The same answer as the item dialogs' Continue: 3 after the click, 2 after the next drawing, 1
// once the set hides the dialog. The help page is opened with the plain Show here, so no personage
// is chosen.
TEST_F(NoticesTest, OkAnswersThreeUntilTheNextDrawing)
{
    BuildNotices();
    const struct {
        const char* window;
        const char* button;
        CDialogBase* dialog;
    } cases[] = {
        {"LocFinish", "Ok", &set->locFinish},
        {"SearchFinish", "Ok", &set->searchFinish},
        {"PersonagesHelp", "_ok", &set->helpPers},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        ASSERT_EQ(c.dialog->GetWindow(), Find(c.window));
        c.dialog->Show();
        ClickOn(c.button);
        EXPECT_EQ(c.dialog->GetState(), 3);
        Render([this] { Draw(); });
        EXPECT_EQ(c.dialog->GetState(), 2);
        set->HideAllDialogs();
        EXPECT_EQ(c.dialog->GetState(), 1);
    }
}

// The search notice says what its event gives it: a place without a list to
// search (a reel taken from a projector) has words of its own; an event
// without them keeps the search's words, also after a notice that had its own.
TEST_F(NoticesTest, ScreenSaysTheSearchNoticesOwnWordsWhereTheEventGivesThem)
{
    WriteData("GameData/Language/English/Text/Main.txt",
              "notice_search_finish = \"Every object on its list is found.\"\nreel_done = \"The reel is in hand.\"\n");
    BuildNotices();
    // The order matters: the empty id comes again after reel_done, which shows that a notice's own
    // words do not stick. An unknown id is not treated like an empty one: it shows the not-found
    // line.
    const struct {
        const char* textId;
        const char16_t* shown;
    } cases[] = {
        {"", u"Every object on its list is found."},
        {"reel_done", u"The reel is in hand."},
        {"", u"Every object on its list is found."},
        {"no_such_text", u"String 'no_such_text' not found!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.textId);
        // Called before every Show, also with an empty id, since that call is what brings the
        // layout's words back.
        set->searchFinish.SetTextById(c.textId, "");
        set->searchFinish.Show();
        EXPECT_EQ(Find("SearchFinishText")->GetText(), c.shown);
        set->searchFinish.Hide();
    }
}

// The name's text id is built from the child's name plus "_help", while the about id is used as
// given. A missing text leaves its field empty and goes to the log, unlike the search notice,
// which shows the not-found line.
TEST_F(NoticesTest, ShowPersonageShowsTheExactlyNamedChildAndTheTexts)
{
    WriteData("GameData/Language/English/Text/Main.txt", "Mira_help = \"Mira Vance\"\nMIRA_ABOUT = \"Detective\"\n");
    BuildNotices();
    const struct {
        const char* name;
        const char* about;
        bool mira, lowerMira, ivo;
        const char16_t* nameText;
        const char16_t* aboutText;
    } cases[] = {
        {"Mira", "MIRA_ABOUT", true, false, false, u"Mira Vance", u"Detective"},
        {"Ivo", "IVO_ABOUT", false, false, true, u"", u""},
        {"Nobody", "MIRA_ABOUT", false, false, false, u"", u"Detective"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Hidden first, so that a visible window afterwards is the work of ShowPersonage itself.
        set->helpPers.Hide();
        set->helpPers.ShowPersonage(c.name, c.about);
        EXPECT_EQ(set->helpPers.GetState(), 2);
        EXPECT_TRUE(Find("PersonagesHelp")->IsVisible(true));
        const auto& children = Find("Personages")->GetChildren();
        // The children are read by index in layout order, Mira, mira, Ivo, so the count has to
        // hold before they are touched.
        ASSERT_EQ(children.size(), 3u);
        EXPECT_EQ(children[0]->IsVisible(true), c.mira);
        EXPECT_EQ(children[1]->IsVisible(true), c.lowerMira);
        EXPECT_EQ(children[2]->IsVisible(true), c.ivo);
        EXPECT_EQ(Find("_pers_name")->GetText(), c.nameText);
        EXPECT_EQ(Find("_pers_about")->GetText(), c.aboutText);
    }
    EXPECT_TRUE(log.HasLine("aLocaleServer. String [Nobody_help] not found"));
    EXPECT_TRUE(log.HasLine("aLocaleServer. String [IVO_ABOUT] not found"));
}

// Unlike the notices, the intro keeps its code, 3 for skip and 4 for next, through drawings and
// through the set's HideAllDialogs. Only its own Show, back to 2, or Hide, to 1, clears it, so
// whoever reads the code must also reset it.
TEST_F(NoticesTest, IntroCodesStayUntilTheIntroHidesOrShowsIt)
{
    BuildNotices();
    CDialogIntro& intro = set->intro;
    set->HideAll();
    EXPECT_EQ(intro.GetState(), 1) << "the set leaves the intro alone";
    for (const auto& [button, code] : {std::pair{"btn_skip", 3}, std::pair{"btn_next", 4}}) {
        SCOPED_TRACE(button);
        intro.Show();
        ClickOn(button);
        EXPECT_EQ(intro.GetState(), code);
        // Several whole frames, because a single drawing is already enough to take back a notice's
        // 3.
        for (int i = 0; i < 3; ++i)
            Frame([this] { Step(); }, [this] { Draw(); });
        EXPECT_EQ(intro.GetState(), code);
        set->HideAllDialogs();
        EXPECT_EQ(intro.GetState(), code);
        intro.Show();
        EXPECT_EQ(intro.GetState(), 2);
        intro.Hide();
        EXPECT_EQ(intro.GetState(), 1);
    }
    intro.Show();
    intro.SetButtonsAlpha(0.25f);
    EXPECT_FLOAT_EQ(intro.GetSkipButton()->GetAlpha(true), 0.25f);
    EXPECT_FLOAT_EQ(intro.GetNextButton()->GetAlpha(true), 0.25f);
    // A hidden button takes no click: the state stays 2 where a click on a visible one would give
    // 4.
    intro.ShowNextButton(false);
    ClickOn("btn_next");
    EXPECT_EQ(intro.GetState(), 2);
    intro.ShowNextButton(true);
    EXPECT_TRUE(intro.GetNextButton()->IsVisible(true));
}

TEST_F(NoticesTest, HintFadesInAtFivePerSecondWhileTheMouseRests)
{
    BuildNotices();
    CDialogHint& hint = set->hint;
    // Brings the mouse to its place before the hint shows; otherwise the first shown frame would
    // count as a move and hide it.
    FrameAt(600, 340, 0.05f);
    hint.Show();
    // Each frame adds 5 * 0.05 = 0.25, so the hint is opaque after four frames and the fifth shows
    // that alpha stops at 1. The shown time keeps running to 5 * 0.05 = 0.25 seconds.
    const float alphas[] = {0.25f, 0.5f, 0.75f, 1.f, 1.f};
    for (float alpha : alphas) {
        FrameAt(600, 340, 0.05f);
        EXPECT_TRUE(hint.IsVisible());
        EXPECT_FLOAT_EQ(hint.GetAlpha(), alpha);
        EXPECT_FLOAT_EQ(Find("Hint")->GetAlpha(true), alpha);
    }
    EXPECT_FLOAT_EQ(hint.GetShownTime(), 0.25f);
}

TEST_F(NoticesTest, HintHidesInTheFirstFrameTheMouseMovesOrAButtonIsDown)
{
    BuildNotices();
    CDialogHint& hint = set->hint;
    // One cause at a time: a single pixel of movement without a button, or a button with the mouse
    // still at 600.
    const struct {
        const char* name;
        int button; // -1 none
        int x;
    } cases[] = {
        {"moved", -1, 601},
        {"left", 0, 600},
        {"right", 1, 600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Uses up the move back from the previous case's position while the hint is still hidden.
        FrameAt(600, 340, 0.05f);
        hint.Show();
        FrameAt(600, 340, 0.05f);
        FrameAt(600, 340, 0.05f);
        ASSERT_TRUE(hint.IsVisible());
        if (c.button >= 0)
            plat::input::inject::MouseButton(c.button, true);
        FrameAt(c.x, 340, 0.05f);
        EXPECT_FALSE(hint.IsVisible());
        EXPECT_EQ(hint.GetState(), 1);
        EXPECT_FLOAT_EQ(hint.GetStillTime(), 0.f);
        if (c.button >= 0) {
            // Released, with a frame to notice it, so the next case does not start with the button
            // down.
            plat::input::inject::MouseButton(c.button, false);
            FrameAt(c.x, 340, 0.05f);
        }
    }
    // Hidden, the hint does nothing but follow the mouse's rest.
    FrameAt(610, 340, 0.05f);
    EXPECT_FLOAT_EQ(hint.GetStillTime(), 0.f);
    // The frame before moved the mouse and left the rest at 0; this one does not, so its whole 0.5
    // counts. A rest alone does not show the hint.
    FrameAt(610, 340, 0.5f);
    EXPECT_FLOAT_EQ(hint.GetStillTime(), 0.5f);
    EXPECT_FALSE(hint.IsVisible());
}

TEST_F(NoticesTest, HintHidesAfterTwentySecondsShown)
{
    BuildNotices();
    CDialogHint& hint = set->hint;
    FrameAt(600, 340, 0.5f);
    hint.Show();
    // 39 frames of half a second make 19.5 seconds, still shown; the 40th reaches 20 and hides it.
    // Halves add up exactly in floating point, so the limit falls on that frame. The frame before
    // Show does not count.
    for (int i = 0; i < 39; ++i)
        FrameAt(600, 340, 0.5f);
    EXPECT_TRUE(hint.IsVisible());
    EXPECT_FLOAT_EQ(hint.GetShownTime(), 19.5f);
    FrameAt(600, 340, 0.5f);
    EXPECT_FALSE(hint.IsVisible());
}

TEST_F(NoticesTest, HintTakesItsSoundAndGivesTheLayoutItsSizeBack)
{
    WriteData("GameData/Sounds/show_hint.ogg", soundgen::EncodeOgg(soundgen::Tone(660.0, 0.1)));
    // The list has to exist before BuildNotices, or Build skips loading it and the hint finds no
    // sound of its own when it is initialised.
    WriteData("GameData/Sounds/_sounds.list", "show_hint.ogg {Volume = 0.7}\n");
    BuildNotices();
    EXPECT_NE(set->hint.GetShowSound(), nullptr);
    EXPECT_NE(set->hint.GetTextWidget(), nullptr);
    Find("Hint")->SetSize(20, 10);
    // Destroying the set must undo the size given above while the GUI still holds the widget.
    set.reset();
    EXPECT_EQ(Find("Hint")->GetArea(), aRect(500, 300, 200, 80));
}

} // namespace
