// The staged sample game's layout holds every widget the game panel looks up,
// with its pictures and texts.
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/dialogs/CDialogSpyGamePanel.h"
#include "game/manager/testing/ManagerTestFixture.h"
#include "umbr/kernel/aLocaleServer.h"
#include "umbr/resources/aImageManager.h"

using namespace testkit::game;

namespace {
// Runs on the staged game under the build folder, so the layout, pictures and texts checked here
// are the real ones and not files a test wrote for itself.
class SampleGamePanel : public ManagerTest {
protected:
    std::filesystem::path DataFolder() const override { return std::filesystem::path(UMBR_BINARY_DIR) / "game"; }
};
} // namespace

TEST_F(SampleGamePanel, HoldsEveryWidgetThePanelLooksUp)
{
    // One portrait stands for the whole staged game: without it the test skips before any server
    // is made, so a build that has not staged the game does not count as a failure.
    if (!std::filesystem::exists(data / "GameData/Images/GamePanel/prt_Mira.png"))
        GTEST_SKIP() << "needs the staged game";
    MakeServers();
    hub->GetLocaleServer()->LoadFile("language:Text/Main.txt", "");
    hub->GetImageManager()->LoadList("images:Menu/_images.list", "Menu");
    hub->GetImageManager()->LoadList("images:GamePanel/_images.list", "GamePanel");
    hub->GetImageManager()->LoadList("images:InGame/_images.list", "");
    hub->GetImageManager()->LoadList("images:CE/_images.list", "");
    // Lines logged while the texts and picture lists loaded are dropped here, so the loop below
    // judges only the layout load and the widget initialisation.
    log.Clear();
    ASSERT_TRUE(gui->Load("gui:index.agui"));
    gui->InitializeWidgets();
    // The search is case-sensitive and matches anywhere in a line, and each offending line is
    // printed, so one run shows every complaint.
    for (const std::string& line : Log()) {
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
        EXPECT_EQ(line.find("Error"), std::string::npos) << line;
    }
    GUI::Widget* window = gui->GetRoot()->FindChild("_SpyGameInterface", true);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetArea().x, 0);
    EXPECT_EQ(window->GetArea().y, 0);
    EXPECT_TRUE(window->IsNotifyRender());
    // The search starts at the panel's window and not at the root, so a widget of the same name in
    // another window of index.agui cannot satisfy it.
    for (const char* name :
         {"panel_left", "personage_photo", "personage_name", "hint_button", "panel_right", "map_button", "cards_button",
          "menu_button", "back_button", "solve_button", "panel_inventory", "title_inventory", "arrow_left",
          "arrow_right", "area_inventory", "panel_ispy", "title_ispy", "panel_topics", "panel_restore",
          "title_restore", "help_for_item", "help_for_item_text", "help_for_room", "help_for_room_text",
          "panel_items", "panel_items_desc", "item_description_text", "item_description", "item0", "item1",
          "item2", "task1", "task2"})
        EXPECT_NE(window->FindChild(name, true), nullptr) << name;
    for (const char* name : {"hint_button", "map_button", "cards_button", "title_ispy"})
        EXPECT_TRUE(window->FindChild(name, true)->IsNotifyRender()) << name;
    for (const char* name : {"map_button", "cards_button"}) {
        const std::string image = window->FindChild(name, true)->Get("Image");
        EXPECT_NE(gui->GetImage(image), nullptr) << name << " blink picture " << image;
    }

    CDialogSpyGamePanel panel;
    panel.OneTimeInit();
    EXPECT_EQ(panel.GetState(), 1);
    // Lower bounds, so a layout with more slots still passes.
    EXPECT_GE(panel.GetIspySlots().size(), 3u);
    EXPECT_GE(panel.GetRestoreSlots().size(), 2u);
    EXPECT_NE(panel.GetIspySlots()[0].bar, nullptr);
    EXPECT_NE(panel.GetRestoreSlots()[0].bar, nullptr);
    EXPECT_EQ(window->FindChild("title_inventory", true)->GetText(), u"Inventory");
    CPersonage mira("Mira");
    // Cleared again so that the empty log below covers SetPersonage alone; here a single line of
    // any kind fails, a stricter check than the two phrases searched for above.
    log.Clear();
    panel.SetPersonage(&mira);
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(window->FindChild("personage_name", true)->GetText(), u"Mira");
}
