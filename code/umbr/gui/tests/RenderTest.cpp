// A layout rendered on the headless device, read back at known points.
#include "umbr/gui/testing/DrawTestSupport.h"

#include "umbr/gui/Window.h"

using namespace testkit::gui;

namespace {

// A 12 x 12 picture of nine 4 x 4 cells, each its own colour.
constexpr uint32_t Cells[3][3] = {
    {0xFFFF0000, 0xFF00FF00, 0xFF0000FF}, // top-left, top, top-right
    {0xFFFFFF00, 0xFFFFFFFF, 0xFF00FFFF}, // left, interior, right
    {0xFFFF00FF, 0xFF808080, 0xFF400000}, // bottom-left, bottom, bottom-right
};
constexpr uint32_t Clear = 0xFF000000;

class GUIRender : public DrawTest {
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        images.Make("panel", 12, 12, [](int x, int y) { return Cells[y / 4][x / 4]; });
        images.Make("solid", 4, 4, [](int, int) { return 0xFF2040C0u; });
        Load("layout.agui",
             "; a panel with a child reaching past its right edge, a hidden child and a half-transparent box\n"
             "#define FRAME \"EdgeGlobal stretch\"\n"
             "style panel\n{\n  Image panel\n  AutoSlice all\n  $FRAME$\n  FillType stretch\n}\n"
             "style solid\n{\n  Image solid\n  AutoSlice all\n  $FRAME$\n  FillType tile\n}\n"
             "window main\n{\n  AreaRect 20 20 100 60\n  NormalStyle panel\n"
             "  window child\n  {\n    AreaRect 90 10 40 20\n    NormalStyle solid\n  }\n"
             "  window free\n  {\n    AreaRect 90 40 40 10\n    NormalStyle solid\n    ClipByParent 0\n  }\n"
             "  window hidden\n  {\n    AreaRect 10 30 20 20\n    NormalStyle solid\n    Visible 0\n  }\n"
             "}\n"
             "window overlay\n{\n  AreaRect 200 100 50 50\n  NormalStyle solid\n  Alpha 0.5\n}\n");
    }
    void Frame()
    {
        graph->setClearColor(Clear);
        ASSERT_TRUE(graph->beginScene());
        graph->setLinearFilter(false);
        server->Render();
        graph->endScene();
    }
};

} // namespace

TEST_F(GUIRender, LayoutPixels)
{
    ASSERT_EQ(server->GetRoot()->GetWidth(), 320);
    Frame();
    struct Point {
        int x, y;
        uint32_t color;
    } points[] = {
        {20, 20, Cells[0][0]},   // main: corners unscaled
        {23, 23, Cells[0][0]},
        {119, 20, Cells[0][2]},
        {20, 79, Cells[2][0]},
        {119, 79, Cells[2][2]},
        {60, 21, Cells[0][1]},   // edges stretched
        {21, 50, Cells[1][0]},
        {118, 50, Cells[1][2]},
        {60, 78, Cells[2][1]},
        {60, 50, Cells[1][1]},   // interior stretched
        {40, 60, Cells[1][1]},   // the hidden child is not drawn
        {115, 35, 0xFF2040C0},   // child inside main
        {125, 35, Clear},        // child beyond main's right edge: clipped
        {125, 65, 0xFF2040C0},   // a child that is not clipped
        {19, 19, Clear},
        {120, 50, Clear},
    };
    for (const Point& p : points)
        EXPECT_EQ(Pixel(p.x, p.y), p.color) << p.x << "," << p.y;

    // Half-transparent box over black: each channel about halved.
    const uint32_t half = Pixel(225, 125);
    EXPECT_NEAR(int((half >> 16) & 255), 0x20 / 2, 1);
    EXPECT_NEAR(int((half >> 8) & 255), 0x40 / 2, 1);
    EXPECT_NEAR(int(half & 255), 0xC0 / 2, 1);

    // Hiding the panel hides its children; the viewport is back as it was.
    const aRect viewport = graph->getViewport();
    server->GetRoot()->FindChild("main", false)->SetVisible(false);
    Frame();
    EXPECT_EQ(Pixel(60, 50), Clear);
    EXPECT_EQ(Pixel(115, 35), Clear);
    EXPECT_EQ(Pixel(125, 65), Clear);
    EXPECT_EQ(graph->getViewport(), viewport);
}
