// The comics player: counting pages, the fade sequence of a page switch,
// buttons per page and their fading, and the music hand-back.
#include "game/SpyGame/dialogs/tests/OverlaysTestSupport.h"
#include "umbr/gui/StaticImage.h"
#include "umbr/gui/WidgetEventArgs.h"

#include "ImageGen.h"

using namespace dialogstest;

namespace {

class ComicsTest : public OverlaysTest {
protected:
    ScenePlayer& Player() { return set->scenePlayer; }
    GUI::Widget* Picture() { return Find("Comics")->FindChild("picture", true); }
    GUI::Widget* Button(const char* name) { return Find("Comics")->FindChild(name, true); }
    void WritePages(const std::string& scene, std::initializer_list<int> numbers)
    {
        for (int n : numbers)
            WriteData("GameData/Language/English/Comics/" + scene + "_p" + std::to_string(n) + ".jpg",
                      imagegen::EncodeJpeg(imagegen::Blank(64, 48, 0xFF000000u | uint32_t(n * 60) << 16)));
    }
    void Page(int step)
    {
        GUI::WidgetEventArgs args(Button(step < 0 ? "prev" : "next"));
        Player().OnPageButton(args);
    }
    // Plays frames of dt until the picture is fully in (at most `limit` frames).
    void FadeIn(float dt = 0.05f, int limit = 100)
    {
        for (int i = 0; i < limit && (Player().GetShownPage() != Player().GetTargetPage() || Picture()->GetAlpha(true) < 1.f); ++i)
            Player().Update(dt);
    }
    std::string Shown()
    {
        std::string names;
        for (const char* name : {"prev", "next", "skip", "finish"})
            if (Button(name)->IsVisible(true))
                names += std::string(names.empty() ? "" : " ") + name;
        return names;
    }
};

TEST_F(ComicsTest, PagesAreCountedUpToTheFirstGap)
{
    WritePages("gap", {1, 2, 4});
    WritePages("late", {2, 3});
    BuildOverlays();
    Player().PlayScene("language:Comics/", "gap", true, "", "");
    EXPECT_TRUE(Player().IsPlaying());
    EXPECT_EQ(Player().GetPageCount(), 2);
    EXPECT_EQ(Player().GetPagePath(1), "language:Comics/gap_p2.jpg");
    Player().Stop();

    Player().PlayScene("language:Comics/", "late", true, "movie", "Test");
    EXPECT_EQ(log.CountLines("ScenePlayer::PlayScene - scene 'late' has 0 pages!"), 1);
    EXPECT_FALSE(Player().IsPlaying());
    EXPECT_FALSE(Find("Comics")->IsVisible(true));
    EXPECT_TRUE(Current().empty());
}

TEST_F(ComicsTest, APageSwitchFadesOutSwitchesAndFadesIn)
{
    WritePages("story", {1, 2, 3});
    BuildOverlays();
    Player().PlayScene("language:Comics/", "story", true, "", "");
    EXPECT_FLOAT_EQ(Picture()->GetAlpha(true), 0.f);
    // The first frame loads page 1 at once (nothing to fade out).
    Player().Update(0.1f);
    EXPECT_EQ(Player().GetShownPage(), 0);
    ASSERT_NE(dynamic_cast<GUI::StaticImage*>(Picture())->GetImage(), nullptr);
    EXPECT_EQ(Player().GetIdleTime(), -1.f);
    // FadeInTime 0.5: five frames of 0.1 s.
    for (float expect : {0.2f, 0.4f, 0.6f, 0.8f, 1.f}) {
        Player().Update(0.1f);
        EXPECT_NEAR(Picture()->GetAlpha(true), expect, 1e-4f);
    }
    // Next during the fade does nothing; at full alpha it targets the next page.
    Picture()->SetAlpha(0.5f);
    Page(+1);
    EXPECT_EQ(Player().GetTargetPage(), 0);
    Picture()->SetAlpha(1.f);
    Page(+1);
    EXPECT_EQ(Player().GetTargetPage(), 1);
    Page(+1); // a second click before the switch keeps the target
    EXPECT_EQ(Player().GetTargetPage(), 1);
    // FadeOutTime 0.25: out in 0.1 s steps, the switch when the next step would pass 0.
    Player().Update(0.1f);
    EXPECT_NEAR(Picture()->GetAlpha(true), 0.6f, 1e-4f);
    Player().Update(0.1f);
    EXPECT_NEAR(Picture()->GetAlpha(true), 0.2f, 1e-4f);
    EXPECT_EQ(Player().GetShownPage(), 0);
    Player().Update(0.1f);
    EXPECT_EQ(Picture()->GetAlpha(true), 0.f);
    EXPECT_EQ(Player().GetShownPage(), 1);
    FadeIn();
    EXPECT_EQ(Picture()->GetAlpha(true), 1.f);
    // Prev back below page 1 ends the comic.
    Page(-1);
    FadeIn();
    Page(-1);
    FadeIn();
    EXPECT_FALSE(Player().IsPlaying());
    EXPECT_FALSE(Find("Comics")->IsVisible(true));
}

TEST_F(ComicsTest, ButtonsDependOnThePageAndSkipPermission)
{
    WritePages("three", {1, 2, 3});
    WritePages("one", {1});
    BuildOverlays();
    struct Case {
        const char* scene;
        bool canSkip;
        std::vector<std::string> perPage;
    } cases[] = {
        {"three", true, {"next skip", "prev next skip", "prev finish"}},
        {"three", false, {"next", "prev next", "prev finish"}},
        {"one", true, {"finish"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + (c.canSkip ? " skippable" : ""));
        Player().PlayScene("language:Comics/", c.scene, c.canSkip, "", "");
        for (size_t page = 0; page < c.perPage.size(); ++page) {
            FadeIn();
            EXPECT_EQ(Shown(), c.perPage[page]) << "page " << page;
            Page(+1);
        }
        Player().Stop();
    }
}

TEST_F(ComicsTest, ButtonsShowAtEverySwitchAndFadeAfterTwoIdleSeconds)
{
    WritePages("story", {1, 2});
    BuildOverlays();
    Player().PlayScene("language:Comics/", "story", true, "", "");
    Button("next")->SetAlpha(0.f);
    Player().Update(0.1f);
    EXPECT_EQ(Button("next")->GetAlpha(true), 1.f);
    FadeIn(0.1f);
    // Idle time counts from the end of the fade-in; buttons stay full for 2 s.
    Player().Update(1.9f - Player().GetIdleTime());
    EXPECT_NEAR(Player().GetIdleTime(), 1.9f, 1e-4f);
    EXPECT_EQ(Button("next")->GetAlpha(true), 1.f);
    Player().Update(0.2f);
    EXPECT_NEAR(Button("next")->GetAlpha(true), 0.6f, 1e-4f);
    Player().Update(0.2f);
    Player().Update(0.2f);
    EXPECT_EQ(Button("next")->GetAlpha(true), 0.f);
    // Mouse motion counts as input: the buttons come back.
    MoveTo(300, 300);
    input->Update();
    Player().Update(0.1f);
    EXPECT_EQ(Player().GetIdleTime(), 0.f);
    EXPECT_NEAR(Button("next")->GetAlpha(true), 0.2f, 1e-4f);
    input->Update();
    Player().Update(0.1f);
    EXPECT_NEAR(Player().GetIdleTime(), 0.1f, 1e-4f);
    // A page switch shows them at once.
    Button("skip")->SetAlpha(0.f);
    Page(+1);
    Player().Update(0.01f);
    EXPECT_EQ(Button("skip")->GetAlpha(true), 1.f);
}

// A new scene shows its buttons with its first page, also after the last
// scene ended with them faded out.
TEST_F(ComicsTest, ANewScenesButtonsShowWithItsFirstPage)
{
    WritePages("story", {1, 2});
    BuildOverlays();
    Player().PlayScene("language:Comics/", "story", true, "", "");
    FadeIn(0.1f);
    for (int i = 0; i < 40; ++i)
        Player().Update(0.1f);
    ASSERT_EQ(Button("next")->GetAlpha(true), 0.f);
    Player().Stop();
    Player().PlayScene("language:Comics/", "story", true, "", "");
    EXPECT_EQ(Shown(), "next skip");
    for (const char* name : {"next", "skip"})
        EXPECT_EQ(Button(name)->GetAlpha(true), 1.f) << name;
    for (int i = 0; i < 5; ++i) {
        Player().Update(0.1f);
        EXPECT_EQ(Button("next")->GetAlpha(true), 1.f) << "frame " << i;
    }
}

// A click on the page is answered on every page once the buttons have faded:
// it turns the page where there is a next one, and on the last page (where it
// turns nothing) it brings back the buttons, prev and finish, even when no poll
// of the mouse saw the press.
TEST_F(ComicsTest, ScreenSaysAClickOnTheFadedPageBringsItsButtonsBack)
{
    WritePages("story", {1, 2, 3});
    BuildOverlays();
    const struct {
        int page;
        int shownAfter;
        const char* buttons;
    } cases[] = {{0, 1, "next"}, {1, 2, "finish"}, {2, 2, "finish"}};
    for (const auto& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.page + 1));
        Player().PlayScene("language:Comics/", "story", true, "", "");
        for (int i = 0; i < c.page; ++i) {
            FadeIn();
            Page(+1);
        }
        FadeIn();
        input->Update();
        for (int i = 0; i < 40; ++i) // idle: the buttons fade out
            Player().Update(0.1f);
        ASSERT_EQ(Button(c.buttons)->GetAlpha(true), 0.f);
        GUI::WidgetEventArgs click(Picture());
        Player().OnPageClick(click);
        Player().Update(0.1f);
        FadeIn();
        Player().Update(0.1f);
        EXPECT_EQ(Player().GetShownPage(), c.shownAfter);
        EXPECT_GT(Button(c.buttons)->GetAlpha(true), 0.f);
        EXPECT_TRUE(Button(c.buttons)->IsVisible(true));
        Player().Stop();
    }
}

TEST_F(ComicsTest, ABrokenPageIsLoggedAndTheComicGoesOn)
{
    WritePages("story", {1});
    WriteData("GameData/Language/English/Comics/story_p2.jpg", std::string("\xFF\xD8\xFF\xE0" "broken"));
    BuildOverlays();
    Player().PlayScene("language:Comics/", "story", true, "", "");
    ASSERT_EQ(Player().GetPageCount(), 2);
    FadeIn();
    log.Clear();
    Page(+1);
    FadeIn();
    EXPECT_EQ(Player().GetShownPage(), 1);
    EXPECT_TRUE(Player().IsPlaying());
    EXPECT_EQ(log.CountLines("Texture \"language:Comics/story_p2.jpg\" load failed (D3DXERR_INVALIDDATA)"), 1);
    EXPECT_EQ(Shown(), "prev finish");
}

TEST_F(ComicsTest, OwnMusicIsHandedBackAndNoMusicIsLeftAlone)
{
    WritePages("story", {1});
    BuildOverlays();
    ASSERT_TRUE(music->Play("investigation", "Test", false, true));
    Player().PlayScene("language:Comics/", "story", true, "", "");
    EXPECT_EQ(Current(), "investigation");
    Player().Stop();
    EXPECT_EQ(Current(), "investigation");

    Player().PlayScene("language:Comics/", "story", true, "movie", "Test");
    EXPECT_EQ(Current(), "movie");
    EXPECT_EQ(Player().GetSavedTrack(), "investigation");
    set->HideAllDialogs();
    EXPECT_FALSE(Player().IsPlaying());
    EXPECT_EQ(Current(), "investigation");
}

} // namespace
