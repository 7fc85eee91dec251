// The sample game folder's GUI scripts load into the expected tree.
#include "umbr/gui/testing/DrawTestSupport.h"

#include "umbr/gui/Style.h"
#include "umbr/gui/Window.h"
#include "umbr/kernel/aFileServer.h"

using namespace testkit::gui;

namespace {
class GUISampleData : public DrawTest {};
} // namespace

// Takes the sample scripts through load, initialization and one drawn frame, checking numbers that
// depend on the 320 x 240 screen and the sizes of the generated pictures.
TEST_F(GUISampleData, TestLayout)
{
    images.Make("tiles", 96, 64, [](int x, int y) { return ((x / 8 + y / 8) & 1) ? 0xFF603010u : 0xFFC08040u; });
    images.Make("badge", 128, 128, [](int, int) { return 0xFFFFFFFFu; });
    // Both assigns must be set before the loads, whose paths start with "gamedata:".
    aFileServer::get()->setAssign("gamedata", std::string(UMBR_SOURCE_DIR) + "/data/sample/GameData/");
    aFileServer::get()->setAssign("fonts", Path("Fonts") + "/"); // the font files are not needed here
    server->Load("gamedata:GUI/Fonts.agui");
    server->Load("gamedata:GUI/GUITest.agui");
    server->InitializeWidgets();
    // The log is taken before the tree is examined, so it covers loading and initialization only.
    const std::vector<std::string> log = TakeLog();
    for (const std::string& line : log) {
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
        EXPECT_EQ(line.find("invalid"), std::string::npos) << line;
        EXPECT_EQ(line.find("Error in script"), std::string::npos) << line;
    }

    GUI::Widget* root = server->GetRoot();
    // Gives null when the page is missing and also when it is not a Window.
    auto* page = dynamic_cast<GUI::Window*>(root->FindChild("GuiTestPage", false));
    ASSERT_NE(page, nullptr);
    // A 480 x 320 page centred on (160, 120) starts at (-80, -40), beyond the screen's top-left
    // corner.
    EXPECT_EQ(page->GetRect(), aRect(160 - 240, 120 - 160, 480, 320));
    EXPECT_EQ(page->GetNormalStyle(), server->GetStyle("PanelFrame"));
    EXPECT_EQ(page->GetHoverStyle(), server->GetStyle("PanelGlow"));
    EXPECT_NE(page->GetFont(true), nullptr);
    std::vector<std::string> names;
    for (const GUI::Widget* w : page->GetChildren())
        names.push_back(w->GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"GuiTestTools", "GuiTestInfo", "GuiTestClose", "GuiTestHelp",
                                               "GuiTestModal"}));
    // The lower-case name still has to find "GuiTestTools".
    auto* tools = dynamic_cast<GUI::Window*>(page->FindChild("guitesttools", false));
    ASSERT_NE(tools, nullptr);
    EXPECT_TRUE(tools->IsDraggable());
    EXPECT_EQ(tools->GetFont(false), page->GetFont(true));
    EXPECT_EQ(dynamic_cast<GUI::Window*>(page->FindChild("GuiTestInfo", false))->GetNormalStyle(),
              server->GetStyle("PanelTiled"));
    GUI::Widget* close = page->FindChild("GuiTestClose", false);
    // Screen coordinates: (328, 240), which leaves 8 pixels between the button and the page's
    // right and bottom edges.
    EXPECT_EQ(close->GetRect(), aRect(-80 + 480 - 72, -40 + 320 - 40, 64, 32));
    EXPECT_EQ(close->GetHotkeyKey(), 0x01);
    EXPECT_EQ(page->GetDrawOrder().back()->GetName(), "GuiTestModal");

    GUI::Style* disabled = server->GetStyle("PanelDisabled");
    ASSERT_NE(disabled, nullptr);
    // A 16-pixel border inside a 96 x 64 picture leaves 64 x 32.
    EXPECT_EQ(disabled->GetInterior(), aRect(16, 16, 64, 32));
    // A third of 96 x 64, rounded down, is 32 x 21; the right column starts at 64.
    EXPECT_EQ(server->GetStyle("PanelFrame")->GetTopRight(), aRect(64, 0, 32, 21));

    // Drawn without trouble.
    graph->setClearColor(0xFF000000);
    ASSERT_TRUE(graph->beginScene());
    server->Render();
    graph->endScene();
    // The scene was cleared to opaque black, so another colour here means that something was drawn
    // at the centre.
    EXPECT_NE(Pixel(160, 120), 0xFF000000u);
}
