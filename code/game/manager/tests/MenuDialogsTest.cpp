// The main menu, the options dialog and the find-all question on small
// layouts written by the tests.
#include "game/dialogs/CMenuDialogs.h"
#include "game/manager/testing/ManagerTestFixture.h"
#include "game/manager/testing/TestLayouts.h"
#include "umbr/gui/Checkbox.h"
#include "umbr/gui/Slider.h"
#include "umbr/resources/aImageManager.h"
#include "umbr/resources/aSoundManager.h"
#include "umbr/sound/aChannelsGroup.h"
#include "umbr/video/aTheoraVideo.h"

#include "ImageGen.h"
#include "MenuGen.h"
#include "SoundGen.h"

using namespace testkit::game;

namespace {


class MenuDialogsTest : public ManagerTest {
protected:
    std::unique_ptr<CMenuDialogs> menus;

    void SetUp() override
    {
        ManagerTest::SetUp();
        WriteData("GameData/Language/English/GUI/menu.agui", MenuLayout);
        MakeServers();
    }
    void DropServers() override
    {
        menus.reset();
        ManagerTest::DropServers();
    }
    // The layout in, the dialogs made and initialised (after the menu queued its resources).
    void Build(bool queue = true)
    {
        gui->Load("gui:menu.agui");
        gui->InitializeWidgets();
        menus = std::make_unique<CMenuDialogs>();
        if (queue)
            menus->mainMenu.QueueMenuResources();
        menus->OneTimeInit();
    }
    void Step() { menus->Update(0.02f); }
    void Draw() { menus->Render(); }
    void ClickAt(int x, int y)
    {
        Click(x, y, [this] { Step(); }, [this] { Draw(); });
    }
    GUI::Widget* Find(const char* name) { return gui->GetRoot()->FindChild(name, true); }
    template <class T>
    T* FindAs(const char* name)
    {
        return dynamic_cast<T*>(Find(name));
    }
    // A sound loaded into a top-level group, which makes the group.
    void MakeGroup(const std::string& group)
    {
        WriteData("GameData/Sounds/tone.ogg", soundgen::EncodeOgg(soundgen::Tone(440.0, 0.1)));
        auto sound = std::make_unique<aSound>();
        ASSERT_TRUE(sound->Load("sounds:tone.ogg", group, false));
        m_sounds.push_back(std::move(sound));
    }
    float GroupVolume(const std::string& group)
    {
        aChannelsGroup* g = aSound::FindChannelsGroup(group);
        return g ? g->GetVolume() : -1.f;
    }
    std::vector<std::unique_ptr<aSound>> m_sounds;

    void TearDown() override
    {
        m_sounds.clear();
        ManagerTest::TearDown();
    }
};
} // namespace

TEST_F(MenuDialogsTest, MainMenuWaitsForItsResourcesAndInitialisesOnce)
{
    Build(false);
    EXPECT_EQ(menus->mainMenu.GetState(), 3);
    EXPECT_EQ(menus->mainMenu.GetWindow(), nullptr);
    EXPECT_EQ(menus->options.GetState(), 1);
    EXPECT_EQ(menus->findAll.GetState(), 1);

    menus->mainMenu.QueueMenuResources();
    EXPECT_EQ(menus->mainMenu.GetState(), 0);
    menus->mainMenu.QueueMenuResources(); // only from state 3
    EXPECT_EQ(menus->mainMenu.GetState(), 0);
    menus->mainMenu.OneTimeInit();
    EXPECT_EQ(menus->mainMenu.GetState(), 1);
    EXPECT_FALSE(menus->mainMenu.IsVisible());
    menus->mainMenu.Show();
    menus->mainMenu.OneTimeInit();
    EXPECT_EQ(menus->mainMenu.GetState(), 2);
    EXPECT_TRUE(menus->mainMenu.IsMoreGamesAvailable());
    // No mask picture: no video, the scale stays 1.
    EXPECT_FALSE(menus->mainMenu.GetVideo().IsPlaying());
    EXPECT_FLOAT_EQ(menus->mainMenu.GetVideoScale().x, 1.f);
}

TEST_F(MenuDialogsTest, MainMenuPlaysTheMaskedVideoScaledToTheScreenWidth)
{
    menugen::VideoSize size;
    size.frames = 6;
    WriteData("GameData/Video/MainMenu.ogv", menugen::EncodeVideo(size));
    WriteData("GameData/Images/Menu/menu_mask.png", imagegen::EncodePng(menugen::VideoMask(512, 232, 24)));
    WriteData("GameData/Images/Menu/_images.list", "menu_mask.png 8888 8888\n");
    hub->GetImageManager()->LoadList("images:Menu/_images.list", "Menu");
    Build();

    CDialogMainMenu& menu = menus->mainMenu;
    ASSERT_TRUE(menu.GetVideo().IsPlaying());
    EXPECT_FLOAT_EQ(menu.GetVideoScale().x, 2.f);
    EXPECT_FLOAT_EQ(menu.GetVideoScale().y, 2.f);

    menu.Show();
    for (int i = 0; i < 10; ++i)
        Frame([this] { Step(); }, [this] { Draw(); });
    // Above 306 the black background; below the top ramp of the mask, the sea.
    EXPECT_EQ(Pixel(200, 300), 0u);
    EXPECT_NE(Pixel(200, 306 + 2 * 100), 0u);
    EXPECT_NE(Pixel(1000, 306 + 2 * 200), 0u);
    // At the mask's first row the video is fully transparent.
    EXPECT_EQ(Pixel(200, 306), 0u);
}

TEST_F(MenuDialogsTest, HidingTheMoreGamesButtonClosesTheGapFromBothSides)
{
    struct Case {
        int moreGamesY;
        int shift;
    };
    const Case cases[] = {{260, 20}, {217, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moreGamesY);
        menus.reset();
        gui.reset();
        gui = std::make_unique<GUI::Server>(hub->GetImageManager(), hub->GetSoundManager());
        Build();
        ASSERT_NE(Find("MoreGames"), nullptr);
        Find("MoreGames")->SetPosition(400, c.moreGamesY);
        menus->mainMenu.HideMoreGames();
        EXPECT_EQ(Find("Play")->GetArea().y, 100 + c.shift);
        EXPECT_EQ(Find("Options")->GetArea().y, 140 + c.shift);
        EXPECT_EQ(Find("ChangeProfile")->GetArea().y, 180 + c.shift);
        EXPECT_EQ(Find("Credits")->GetArea().y, 220 + c.shift);
        EXPECT_EQ(Find("Exit")->GetArea().y, 300 - c.shift);
        EXPECT_FALSE(Find("MoreGames")->IsVisible(true));
        EXPECT_FALSE(menus->mainMenu.IsMoreGamesAvailable());
    }
    menus->mainMenu.ShowButtons(false);
    EXPECT_FALSE(Find("Play")->IsVisible(true));
    EXPECT_FALSE(Find("PanelCE")->IsVisible(true));
    menus->mainMenu.ShowButtons(true);
    EXPECT_TRUE(Find("Play")->IsVisible(true));
    EXPECT_TRUE(Find("PanelCE")->IsVisible(true));
    EXPECT_FALSE(Find("MoreGames")->IsVisible(true));
}

TEST_F(MenuDialogsTest, AClickLeavesItsCodeForOneFrame)
{
    Build();
    menus->mainMenu.Show();
    Frame([this] { Step(); }, [this] { Draw(); });
    struct Case {
        int x, y;
        int code;
    };
    const Case cases[] = {
        {500, 115, 4}, {500, 155, 5}, {500, 235, 7}, {500, 275, 8}, {500, 315, 9}, {500, 195, 10},
        {900, 275, 11}, {900, 195, 12}, {900, 115, 13}, {900, 235, 14}, {900, 155, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ClickAt(c.x, c.y);
        EXPECT_EQ(menus->mainMenu.GetState(), c.code);
        Render([this] { Draw(); });
        EXPECT_EQ(menus->mainMenu.GetState(), 2);
    }
    // Hidden, the last code stays until the menu is shown again.
    ClickAt(900, 195);
    menus->mainMenu.Hide();
    Render([this] { Draw(); });
    EXPECT_EQ(menus->mainMenu.GetState(), 1);
}

TEST_F(MenuDialogsTest, ExtrasAndNameFollowTheCalls)
{
    Build();
    menus->mainMenu.EnableExtras(false);
    EXPECT_FALSE(Find("Wallpapers")->IsEnabled(true));
    EXPECT_FALSE(Find("Soundtracks")->IsEnabled(true));
    EXPECT_TRUE(Find("Dossier")->IsEnabled(true));
    menus->mainMenu.EnableExtras(true);
    EXPECT_TRUE(Find("Wallpapers")->IsEnabled(true));
    menus->mainMenu.SetUserName("\xC0\xed\xed\xe0"); // Windows-1251
    EXPECT_EQ(Find("UserName")->GetText(), u"\u0410\u043d\u043d\u0430");
}

TEST_F(MenuDialogsTest, FindAllQuestionAnswersOnlyFromItsFrame)
{
    Build();
    menus->findAll.Show();
    Frame([this] { Step(); }, [this] { Draw(); });
    ClickAt(25, 15); // a button of the same name outside the frame
    EXPECT_EQ(menus->findAll.GetState(), 2);
    ClickAt(370, 415);
    EXPECT_EQ(menus->findAll.GetState(), 3);
    menus->findAll.Show();
    ClickAt(550, 415);
    EXPECT_EQ(menus->findAll.GetState(), 4);
}

TEST_F(MenuDialogsTest, OptionsShowTheProfileAndTheFullScreenSwitchDrivesWideScreen)
{
    Build();
    g_profile.soundVolume = 0.25f;
    g_profile.musicVolume = 0.5f;
    g_profile.ambientVolume = 0.75f;
    g_profile.voiceVolume = 1.f;
    g_profile.fullScreen = false;
    g_profile.wideScreen = true;
    g_profile.showTips = false;
    g_profile.vsync = true;
    CDialogOptions& options = menus->options;
    options.Show();
    EXPECT_EQ(options.GetState(), 2);
    EXPECT_FLOAT_EQ(FindAs<GUI::Slider>("sound_vol")->GetPosition(), 0.25f);
    EXPECT_FLOAT_EQ(FindAs<GUI::Slider>("music_vol")->GetPosition(), 0.5f);
    EXPECT_FLOAT_EQ(FindAs<GUI::Slider>("ambient_vol")->GetPosition(), 0.75f);
    EXPECT_FLOAT_EQ(FindAs<GUI::Slider>("voice_vol")->GetPosition(), 1.f);
    auto* full = FindAs<GUI::Checkbox>("fullscreen");
    auto* wide = FindAs<GUI::Checkbox>("widescreen");
    EXPECT_FALSE(full->IsChecked());
    EXPECT_FALSE(wide->IsEnabled(true));
    EXPECT_FALSE(wide->IsChecked()); // whatever the profile holds
    EXPECT_FALSE(FindAs<GUI::Checkbox>("show_tips")->IsChecked());
    EXPECT_TRUE(FindAs<GUI::Checkbox>("vsync")->IsChecked());
    EXPECT_TRUE(full->IsEnabled(true));

    Frame([this] { Step(); }, [this] { Draw(); });
    ClickAt(110, 310); // full screen on: wide screen can be chosen, still unchecked
    EXPECT_TRUE(full->IsChecked());
    EXPECT_TRUE(wide->IsEnabled(true));
    EXPECT_FALSE(wide->IsChecked());
    wide->SetChecked(true);
    Render([this] { Draw(); });
    ClickAt(110, 310); // off again: wide screen off and disabled
    EXPECT_FALSE(wide->IsEnabled(true));
    EXPECT_FALSE(wide->IsChecked());
    Render([this] { Draw(); });
    ClickAt(150, 415); // apply
    EXPECT_EQ(options.GetState(), 4);
    EXPECT_FALSE(g_profile.wideScreen);
    EXPECT_FALSE(g_profile.fullScreen);

    // The application cannot leave full screen: the switch is disabled.
    app->canToggle = false;
    options.Show();
    EXPECT_FALSE(full->IsEnabled(true));
    app->canToggle = true;
    options.RefreshFullscreenEnabled();
    EXPECT_TRUE(full->IsEnabled(true));
}

TEST_F(MenuDialogsTest, VolumesAreHeardWhileMovedAndKeptOnlyOnApply)
{
    MakeGroup("~SFX~");
    MakeGroup("~Ambients~");
    MakeGroup("DialogVoices");
    Build();
    g_profile.soundVolume = 0.5f;
    g_profile.ambientVolume = 0.5f;
    g_profile.voiceVolume = 0.5f;
    CDialogOptions& options = menus->options;
    options.ApplySettings();
    EXPECT_FLOAT_EQ(GroupVolume("~SFX~"), 0.5f);
    EXPECT_FLOAT_EQ(GroupVolume("~Ambients~"), 0.5f);
    EXPECT_FLOAT_EQ(GroupVolume("DialogVoices"), 0.5f);
    options.Show();

    FindAs<GUI::Slider>("sound_vol")->SetPosition(0.9f);
    FindAs<GUI::Slider>("ambient_vol")->SetPosition(0.1f);
    FindAs<GUI::Slider>("voice_vol")->SetPosition(0.2f);
    EXPECT_FLOAT_EQ(GroupVolume("~SFX~"), 0.9f);
    EXPECT_FLOAT_EQ(GroupVolume("~Ambients~"), 0.1f);
    EXPECT_FLOAT_EQ(GroupVolume("DialogVoices"), 0.5f); // no preview of the voices
    Frame([this] { Step(); }, [this] { Draw(); });
    ClickAt(350, 415); // cancel
    EXPECT_EQ(options.GetState(), 3);
    EXPECT_FLOAT_EQ(GroupVolume("~SFX~"), 0.5f);
    EXPECT_FLOAT_EQ(GroupVolume("~Ambients~"), 0.5f);
    EXPECT_FLOAT_EQ(g_profile.soundVolume, 0.5f);

    options.Show();
    EXPECT_FLOAT_EQ(FindAs<GUI::Slider>("sound_vol")->GetPosition(), 0.5f);
    FindAs<GUI::Slider>("sound_vol")->SetPosition(0.8f);
    FindAs<GUI::Slider>("voice_vol")->SetPosition(0.2f);
    Frame([this] { Step(); }, [this] { Draw(); });
    ClickAt(150, 415); // apply
    EXPECT_EQ(options.GetState(), 4);
    EXPECT_FLOAT_EQ(g_profile.soundVolume, 0.8f);
    EXPECT_FLOAT_EQ(g_profile.voiceVolume, 0.2f);
    EXPECT_FLOAT_EQ(GroupVolume("~SFX~"), 0.8f);
    EXPECT_FLOAT_EQ(GroupVolume("DialogVoices"), 0.2f);
}

TEST_F(MenuDialogsTest, ApplyingUnchangedDisplayOptionsLeavesTheDisplayAlone)
{
    Build();
    g_profile.fullScreen = graph->IsFullscreen();
    g_profile.wideScreen = graph->isWideScreen();
    g_profile.vsync = graph->IsVSync();
    menus->options.ApplySettings();
    EXPECT_EQ(app->resets, 0);
    g_profile.vsync = !graph->IsVSync();
    menus->options.ApplySettings();
    EXPECT_EQ(graph->IsVSync(), g_profile.vsync);
    EXPECT_EQ(app->resets, 1);
}
