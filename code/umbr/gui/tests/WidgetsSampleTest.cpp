// The sample layout with every button and static widget, loaded from the
// sample game folder and drawn headless; known pixels are compared.
#include "umbr/gui/testing/WidgetsTestSupport.h"

#include "umbr/gui/Scrollbar.h"
#include "umbr/gui/Window.h"
#include "umbr/kernel/aFileServer.h"

#include <set>

using namespace testkit::widgets;

namespace {

constexpr uint32_t TileNormal = 0xFF2040C0, TilePushed = 0xFFC04020, TileHover = 0xFF20C040, TileDisabled = 0xFF808080;
constexpr uint32_t BoxNormal = 0xFF404040;
constexpr uint32_t White = 0xFFFFFFFF;

class WidgetsSample : public WidgetsTest {
protected:
    void SetUp() override
    {
        screenW = 640;
        screenH = 480;
        WidgetsTest::SetUp();
        // The pictures the layout names, in plain bands of colour.
        images.Make("tiles", 96, 64, [](int, int y) {
            const uint32_t band[4] = {TileNormal, TilePushed, TileHover, TileDisabled};
            return band[y / 16];
        });
        images.Make("stencil", 64, 64, [](int, int y) {
            const uint32_t band[4] = {BoxNormal, 0xFF606060, 0xFF909090, 0xFF202020};
            return band[y / 16];
        });
        images.Make("badge", 128, 128, [](int, int) { return White; });
        images.Make("shapes", 256, 192, [](int x, int) {
            const uint32_t frame[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};
            return frame[x / 64];
        });
        // Fixed-advance fonts under the names of the sample font list.
        LoadScript("fonts.agui", "fontlist\n{\nMain " + WriteFontFiles("main", 8, 12) + "\nSmall " +
                                     WriteFontFiles("small", 6, 10) + "\n}\n");
        aFileServer::get()->setAssign("gamedata", std::string(UMBR_SOURCE_DIR) + "/data/sample/GameData/");
        TakeLog();
        server->Load("gamedata:GUI/Widgets.agui");
        server->InitializeWidgets();
    }
    // Left press and release inside, as the GUI server delivers them.
    static void Click(GUI::Widget* w)
    {
        GUI::MouseEventArgs a = Mouse(w, GUI::MouseEventArgs::Left);
        w->OnMouseDown(a);
        w->OnMouseUp(a);
    }
};

} // namespace

TEST_F(WidgetsSample, LoadsEveryWidgetKind)
{
    for (const std::string& line : TakeLog()) {
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
        EXPECT_EQ(line.find("invalid"), std::string::npos) << line;
        EXPECT_EQ(line.find("Error"), std::string::npos) << line;
    }
    GUI::Widget* page = server->GetRoot()->FindChild("WidgetsPage", false);
    ASSERT_TRUE(page);
    std::set<std::string> kinds;
    std::vector<GUI::Widget*> stack{page};
    while (!stack.empty()) {
        GUI::Widget* w = stack.back();
        stack.pop_back();
        kinds.insert(w->GetTypeName());
        stack.insert(stack.end(), w->GetChildren().begin(), w->GetChildren().end());
    }
    for (const char* kind : {"ImageButton", "StyleButton", "Checkbox", "RadioButton", "OptionButton", "StaticText",
                             "StaticImage", "StaticAnim", "Shape", "Tooltip"})
        EXPECT_EQ(kinds.count(kind), 1u) << kind;

    auto* story = Find<GUI::StaticText>("WidgetsStory");
    ASSERT_TRUE(story);
    EXPECT_NE(story->GetVScroll(), nullptr);
    EXPECT_EQ(story->GetHorzFormatting(), GUI::StaticText::FormatWidth);
    EXPECT_EQ(Find<GUI::ImageButton>("WidgetsPlay")->GetWidth(), 96);
    EXPECT_TRUE(Find<GUI::Checkbox>("WidgetsSound")->IsChecked());
    EXPECT_TRUE(Find<GUI::RadioButton>("WidgetsNormal")->IsChecked());
    EXPECT_EQ(Find<GUI::RadioButton>("WidgetsHard")->GetGroupId(), 1);
}

TEST_F(WidgetsSample, RendersAtKnownPixels)
{
    auto* detail = Find<GUI::OptionButton>("WidgetsDetail");
    detail->AddOption(u"Low");
    detail->AddOption(u"High");
    detail->SetSelected(1);
    server->Update(0.f); // lays the texts out
    RenderFrame();

    // The page (480 x 360, centred) starts at (80, 60) with its frame's corner.
    EXPECT_EQ(Pixel(80, 60), TileNormal);
    // Title: "Widgets " (64 pixels) and "sample" (48) centred in 448 from x 96: 264.
    EXPECT_EQ(Pixel(264, 68), White);
    EXPECT_EQ(Pixel(263, 68) == White, false);
    EXPECT_EQ(Pixel(328, 68), 0xFFFFD040u);
    // The image button's normal strip picture; "Play" centred over it in white.
    EXPECT_EQ(Pixel(97, 101), TileNormal);
    EXPECT_EQ(Pixel(128, 102), White);
    EXPECT_EQ(Pixel(127, 102), TileNormal);
    // Check box "Sound": box at the left, the mark shown, the text 6 pixels
    // beside the box.
    EXPECT_EQ(Pixel(96, 152), BoxNormal);
    EXPECT_EQ(Pixel(100, 154), White);
    EXPECT_EQ(Pixel(126, 154), White);
    // Check box "Music": box at the right, unchecked: no mark.
    EXPECT_EQ(Pixel(236, 186), BoxNormal);
    EXPECT_EQ(Pixel(232, 184), BoxNormal);
    // Radio group: "Normal" checked, "Easy" not.
    EXPECT_EQ(Pixel(100, 242), White);
    EXPECT_EQ(Pixel(100, 218), BoxNormal);
    // Option button: the label at the left, the option ending 4 pixels from the right.
    EXPECT_EQ(Pixel(100, 298), White);
    EXPECT_EQ(Pixel(268, 298), White);
    EXPECT_EQ(Pixel(299, 309), White);
    // Justified story: "A", then "small" in its own colour after a stretched blank.
    EXPECT_EQ(Pixel(336, 148), 0xFFE0E0E0u);
    EXPECT_EQ(Pixel(368, 148), 0xFFFF8040u);
    EXPECT_EQ(Pixel(367, 148) == 0xFFFF8040u, false);
    // The story's scroll bar beside it: the thumb at the top of the track.
    EXPECT_EQ(Pixel(540, 148), TileNormal);
    EXPECT_EQ(Pixel(539, 148) == TileNormal, false);
    // Static image tinted; the animation's first frame; the shapes.
    EXPECT_EQ(Pixel(340, 240), 0xFFFFE0C0u);
    EXPECT_EQ(Pixel(420, 240), 0xFFFF0000u);
    EXPECT_EQ(Pixel(464, 236), 0xFF40A0FFu);
    EXPECT_EQ(Pixel(470, 245), 0xFF204060u);
    EXPECT_EQ(Pixel(465, 304), 0xFFFFD040u);
    // The tooltip's children: its back and its text in the small font.
    EXPECT_EQ(Pixel(336, 332), White);
    EXPECT_EQ(Pixel(340, 335), 0xFF303030u);
    EXPECT_EQ(Pixel(344, 336), 0xFFFFFF80u);
}

TEST_F(WidgetsSample, StatesShowOnTheNextFrame)
{
    auto* play = Find<GUI::ImageButton>("WidgetsPlay");
    play->SetPushed(true);
    RenderFrame();
    EXPECT_EQ(Pixel(97, 101), TilePushed);
    EXPECT_EQ(Pixel(128, 102), TilePushed); // the text moved by the push offset
    EXPECT_EQ(Pixel(129, 103), 0xFFC0C0C0u);

    // Hovered with fade times: the hover picture fades in over the normal one.
    play->SetPushed(false);
    GUI::WidgetEventArgs enter(play);
    play->OnMouseEnter(enter);
    server->Update(0.2f);
    RenderFrame();
    EXPECT_EQ(Pixel(97, 101), TileHover);
    EXPECT_EQ(Pixel(128, 102), 0xFFFFE080u);

    play->SetEnabled(false);
    RenderFrame();
    EXPECT_EQ(Pixel(97, 101), TileDisabled);
    EXPECT_EQ(Pixel(128, 102), 0xFF808080u);

    // The wheel moves the story's bar by a line height (14); drawing skips whole
    // lines of the average height (a little more here: one line is larger), so
    // the first line is gone after two notches.
    auto* story = Find<GUI::StaticText>("WidgetsStory");
    GUI::MouseEventArgs wheel = Mouse(story, GUI::MouseEventArgs::None);
    wheel.wheel = -1.f;
    story->OnMouseWheel(wheel);
    RenderFrame();
    EXPECT_FLOAT_EQ(story->GetVOffset(), 14.f);
    EXPECT_EQ(Pixel(368, 148), 0xFFFF8040u);
    story->OnMouseWheel(wheel);
    RenderFrame();
    EXPECT_EQ(Pixel(368, 148) == 0xFFFF8040u, false);
    EXPECT_EQ(Pixel(336, 148), 0xFFE0E0E0u);

    // A click on "Easy" unchecks "Normal".
    Click(Find<GUI::RadioButton>("WidgetsEasy"));
    // The animation steps at 4 frames a second.
    server->Update(0.25f);
    RenderFrame();
    EXPECT_EQ(Pixel(100, 218), White);
    EXPECT_EQ(Pixel(100, 242), BoxNormal);
    EXPECT_EQ(Pixel(420, 240), 0xFF00FF00u);
}
