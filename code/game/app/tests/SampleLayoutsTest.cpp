// The staged sample game's GUI layouts hold every widget the menus and the
// profiles dialog look up, with their fonts and pictures.
#include "game/dialogs/CMenuDialogs.h"
#include "game/manager/testing/ManagerTestFixture.h"
#include "umbr/gui/Checkbox.h"
#include "umbr/gui/Slider.h"
#include "umbr/resources/aImageManager.h"

using namespace testkit::game;

namespace {
class SampleLayouts : public ManagerTest {
protected:
    std::filesystem::path DataFolder() const override { return std::filesystem::path(UMBR_BINARY_DIR) / "game"; }
};
} // namespace

TEST_F(SampleLayouts, HoldEveryWidgetTheMenusLookUp)
{
    if (!std::filesystem::exists(data / "GameData/Language/English/GUI/index.agui"))
        GTEST_SKIP() << "needs the staged game";
    MakeServers();
    hub->GetImageManager()->LoadList("images:GamePanel/_images.list", "GamePanel");
    hub->GetImageManager()->LoadList("images:Menu/_images.list", "Menu");
    hub->GetImageManager()->LoadList("images:LoadingScreen/_images.list", "LoadingScreen");
    Log(); // what came before
    log.Clear();
    ASSERT_TRUE(gui->Load("gui:index.agui"));
    gui->InitializeWidgets();
    for (const std::string& line : Log()) {
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
        EXPECT_EQ(line.find("Error"), std::string::npos) << line;
        EXPECT_EQ(line.find("invalid"), std::string::npos) << line;
    }
    EXPECT_NE(gui->GetFont("sys_b"), nullptr);
    EXPECT_NE(gui->GetFont("sys_s"), nullptr);

    GUI::Widget* root = gui->GetRoot();
    auto under = [](GUI::Widget* parent, const char* name) {
        return parent ? parent->FindChild(name, true) : nullptr;
    };
    GUI::Widget* menu = under(root, "MainMenu");
    ASSERT_NE(menu, nullptr);
    for (const char* name : {"Background", "Play", "Options", "Credits", "MoreGames", "Exit", "ChangeProfile",
                             "UserName", "Welcome", "GameLogo", "PanelCE"})
        EXPECT_NE(under(menu, name), nullptr) << name;
    for (const char* name : {"Epilogue", "Soundtracks", "Dossier", "Findallmode", "Wallpapers"})
        EXPECT_NE(under(under(menu, "PanelCE"), name), nullptr) << name;
    GUI::Widget* options = under(root, "OptionsMenu");
    ASSERT_NE(options, nullptr);
    for (const char* name : {"sound_vol", "ambient_vol", "music_vol", "voice_vol"})
        EXPECT_NE(dynamic_cast<GUI::Slider*>(under(options, name)), nullptr) << name;
    for (const char* name : {"fullscreen", "widescreen", "show_tips", "vsync"})
        EXPECT_NE(dynamic_cast<GUI::Checkbox*>(under(options, name)), nullptr) << name;
    EXPECT_NE(under(options, "btn_apply"), nullptr);
    EXPECT_NE(under(options, "btn_cancel"), nullptr);
    GUI::Widget* frame = under(under(root, "FindAllDialogYesNo"), "FindAllWidnowYN");
    ASSERT_NE(frame, nullptr);
    EXPECT_NE(under(frame, "btn_yes"), nullptr);
    EXPECT_NE(under(frame, "btn_no"), nullptr);
    for (const char* name : {"FadeProfileList", "profiles_list", "create_new_profile", "confirm_profile_delete"})
        EXPECT_NE(under(root, name), nullptr) << name;

    // The dialogs take their widgets; the profiles list has its rows.
    CMenuDialogs menus;
    menus.mainMenu.QueueMenuResources();
    menus.OneTimeInit();
    EXPECT_EQ(menus.mainMenu.GetState(), 1);
    EXPECT_EQ(menus.options.GetState(), 1);
    EXPECT_EQ(menus.findAll.GetState(), 1);
    profiles->OneTimeInit(root);
    EXPECT_GT(profiles->GetRowCount(), 0u);
    // The more-games button sits half-way, so hiding it closes the gap evenly.
    const int credits = under(menu, "Credits")->GetArea().y;
    const int exit = under(menu, "Exit")->GetArea().y;
    menus.mainMenu.HideMoreGames();
    EXPECT_EQ(under(menu, "Exit")->GetArea().y - under(menu, "Credits")->GetArea().y, exit - credits - 2 * 31);
}
