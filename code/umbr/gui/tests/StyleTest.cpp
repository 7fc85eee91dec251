// Frame styles and windows drawn on the draw recorder.
#include "umbr/gui/testing/DrawTestSupport.h"

#include "umbr/gfx/aSprite.h"
#include "umbr/gui/DrawFunctions.h"
#include "umbr/gui/DrawRecorder.h"
#include "umbr/gui/Style.h"
#include "umbr/gui/Window.h"

using namespace testkit::gui;
using Call = GUI::DrawRecorder::Call;

namespace {

// A recorded draw as "source@x,y*sx,sy" for compact tables.
std::string Text(const Call& c)
{
    // Large enough for the longest text: six ints of up to 11 characters, two %g values of up to
    // 13 and seven separators make 99. %g drops trailing zeros, so a scale of 1 prints as "1" and
    // 4.5 as "4.5".
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%d %d %d %d@%d,%d*%g,%g", c.source.x, c.source.y, c.source.width,
                  c.source.height, c.x, c.y, c.scale.x, c.scale.y);
    return buffer;
}

// Keeps the order of the calls, so comparing with a list checks the order and number of draws as
// well as their values.
std::vector<std::string> Texts(const std::vector<Call>& calls)
{
    std::vector<std::string> out;
    for (const Call& c : calls)
        out.push_back(Text(c));
    return out;
}

// Style tests share two plain images: "wide" divides evenly by three in both directions, while the
// width of "odd" leaves a remainder. A test builds a style from script lines, then checks its
// fields, the log or the calls it draws.
class GUIStyle : public DrawTest {
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        images.Make("wide", 96, 48, [](int, int) { return 0xFFFFFFFFu; });
        images.Make("odd", 100, 30, [](int, int) { return 0xFFFFFFFFu; });
        // Empties the log after the set-up, so each test counts only lines of its own scripts.
        TakeLog();
    }
    // Wraps the lines in a style block, loads it and looks the style up by name in the server.
    // Each line must end in a newline, since the closing brace follows directly. The name also
    // names the script file, so use a different one for each style.
    GUI::Style* Style(const std::string& name, const std::string& lines)
    {
        Load(name + ".agui", "style " + name + "\n{\n" + lines + "}\n");
        return server->GetStyle(name);
    }
};

} // namespace

TEST_F(GUIStyle, AutoSliceCutsThreeByThree)
{
    GUI::Style* all = Style("all", "Image wide\nAutoSlice ALL\nEdgeGlobal stretch\nFillType tile\n");
    ASSERT_NE(all, nullptr);
    // 96 / 3 = 32 and 48 / 3 = 16 give the cell size; each part is then offset by whole cells.
    EXPECT_EQ(all->GetTopLeft(), aRect(0, 0, 32, 16));
    EXPECT_EQ(all->GetTop(), aRect(32, 0, 32, 16));
    EXPECT_EQ(all->GetTopRight(), aRect(64, 0, 32, 16));
    EXPECT_EQ(all->GetInterior(), aRect(32, 16, 32, 16));
    EXPECT_EQ(all->GetBottomRight(), aRect(64, 32, 32, 16));
    // The smallest size is what the corners need side by side: 32 + 32 wide and 16 + 16 high.
    EXPECT_EQ(all->GetMinWidth(), 64);
    EXPECT_EQ(all->GetMinHeight(), 32);

    // 100 pixels: cells of 33, the last column is never used.
    GUI::Style* odd = Style("odd", "Image odd\nAutoSlice all\nEdgeGlobal tile\nFillType none\n");
    // 100 / 3 is cut to 33, so the third column starts at 66 and ends at 98, leaving column 99
    // out.
    EXPECT_EQ(odd->GetTopRight(), aRect(66, 0, 33, 10));
    EXPECT_EQ(odd->GetBottomLeft(), aRect(0, 20, 33, 10));

    // A rectangle of the image.
    GUI::Style* part = Style("part", "Image wide\nAutoSlice 10 4 30 9\nEdgeGlobal tile\nFillType none\n");
    // The rectangle starts at 10, 4 and is 30 x 9, so cells are 10 x 3. The right part lies two
    // cells across and one down: 10 + 20 = 30 and 4 + 3 = 7.
    EXPECT_EQ(part->GetRight(), aRect(30, 7, 10, 3));
    EXPECT_TRUE(TakeLog().size() == 6); // the three scripts started and finished, nothing else
}

TEST_F(GUIStyle, EdgeAndFillTypes)
{
    // Neither edge types nor a fill type are given, so each of the four edges and the fill logs an
    // empty value and falls back to none. The Left rectangle is there to show that it is then
    // ignored, while the corner is still read.
    GUI::Style* bare = Style("bare", "Image wide\nTopLeft 0 0 4 4\nLeft 0 4 4 4\n");
    std::vector<std::string> log = TakeLog();
    EXPECT_EQ(CountLines(log, "Style::MakeFromScript - invalid NAME = ''"), 4);
    EXPECT_EQ(CountLines(log, "Style::MakeFromScript - invalid FillType = ''"), 1);
    for (auto edge : {GUI::Style::EdgeLeft, GUI::Style::EdgeTop, GUI::Style::EdgeRight, GUI::Style::EdgeBottom})
        EXPECT_EQ(bare->GetEdgeType(edge), GUI::Style::FillNone);
    EXPECT_EQ(bare->GetFillType(), GUI::Style::FillNone);
    EXPECT_EQ(bare->GetLeft(), aRect()); // skipped while its edge is none
    EXPECT_EQ(bare->GetTopLeft(), aRect(0, 0, 4, 4));

    // Only "wavy" may be logged: type names ignore case, and "none" is a valid choice. The unknown
    // name leaves its edge at none without affecting the others.
    GUI::Style* mixed = Style("mixed", "Image wide\nEdgeLeft Stretch\nEdgeTop tile\nEdgeRight none\n"
                                       "EdgeBottom wavy\nFillType STRETCH\nLeft 0 4 4 4\nInterior 4 4 8 8\n");
    log = TakeLog();
    EXPECT_EQ(CountLines(log, "Style::MakeFromScript - invalid NAME = 'wavy'"), 1);
    EXPECT_EQ(mixed->GetEdgeType(GUI::Style::EdgeLeft), GUI::Style::FillStretch);
    EXPECT_EQ(mixed->GetEdgeType(GUI::Style::EdgeTop), GUI::Style::FillTile);
    EXPECT_EQ(mixed->GetEdgeType(GUI::Style::EdgeBottom), GUI::Style::FillNone);
    EXPECT_EQ(mixed->GetFillType(), GUI::Style::FillStretch);
    EXPECT_EQ(mixed->GetLeft(), aRect(0, 4, 4, 4));
    EXPECT_EQ(mixed->GetInterior(), aRect(4, 4, 8, 8));

    // EdgeGlobal overrides the single edges. "nonsense" is not even reported, so EdgeLeft is not
    // examined here.
    GUI::Style* global = Style("global", "Image wide\nEdgeGlobal tile\nEdgeLeft nonsense\nFillType none\n");
    log = TakeLog();
    EXPECT_EQ(log.size(), 2u); // started and finished only
    EXPECT_EQ(global->GetEdgeType(GUI::Style::EdgeLeft), GUI::Style::FillTile);

    // A bad global value has its own message, logged once rather than once for each edge.
    Style("badglobal", "Image wide\nEdgeGlobal diagonal\nFillType none\n");
    EXPECT_EQ(CountLines(TakeLog(), "Style::MakeFromScript - invalid EdgeType = 'diagonal'"), 1);
}

TEST_F(GUIStyle, NineSliceNumbers)
{
    // Corners 8 x 6, edges stretched, interior tiled.
    GUI::Style* frame = Style("frame", "Image wide\nEdgeGlobal stretch\nFillType tile\n"
                                       "TopLeft 0 0 8 6\nTopRight 40 0 8 6\nBottomLeft 0 20 8 6\n"
                                       "BottomRight 40 20 8 6\nLeft 0 6 8 4\nTop 8 0 16 6\nRight 40 6 8 4\n"
                                       "Bottom 8 20 16 6\nInterior 10 8 20 10\n");
    GUI::DrawRecorder recorder;
    // The corners take 8 pixels left and right and 6 above and below, leaving 48 - 16 = 32 by 30 -
    // 12 = 18 inside, starting at 108, 56. The expected list also fixes the order: interior,
    // edges, then corners, so corners end on top where parts overlap.
    frame->Draw(aRect(100, 50, 48, 30), 0xFFFFFFFF);
    EXPECT_EQ(Texts(recorder.calls), (std::vector<std::string>{
                                         // interior 32 x 18 tiled from 20 x 10: two columns, two rows
                                         "10 8 20 10@108,56*1,1",
                                         "10 8 12 10@128,56*1,1",
                                         "10 8 20 8@108,66*1,1",
                                         "10 8 12 8@128,66*1,1",
                                         "8 0 16 6@108,50*2,1",   // top: 32 / 16
                                         "8 20 16 6@108,74*2,1",  // bottom
                                         "0 6 8 4@100,56*1,4.5",  // left: 18 / 4
                                         "40 6 8 4@140,56*1,4.5", // right
                                         "0 0 8 6@100,50*1,1",
                                         "40 0 8 6@140,50*1,1",
                                         "0 20 8 6@100,74*1,1",
                                         "40 20 8 6@140,74*1,1",
                                     }));

    // Narrower than its two top corners: no top or bottom edge, no interior,
    // the corners still drawn (overlapping).
    recorder.calls.clear();
    // 12 - 8 - 8 is negative, so nothing is left between the corners. The right column starts at
    // 12 - 8 = 4 and covers part of the left one. The height still leaves 18, so the side edges
    // keep their scale of 4.5.
    frame->Draw(aRect(0, 0, 12, 30), 0x80FFFFFF);
    EXPECT_EQ(Texts(recorder.calls), (std::vector<std::string>{"0 6 8 4@0,6*1,4.5", "40 6 8 4@4,6*1,4.5",
                                                               "0 0 8 6@0,0*1,1", "40 0 8 6@4,0*1,1",
                                                               "0 20 8 6@0,24*1,1", "40 20 8 6@4,24*1,1"}));
    for (const Call& c : recorder.calls)
        EXPECT_EQ(c.color, 0x80FFFFFFu);

    // A transparent colour draws nothing.
    recorder.calls.clear();
    // Only the alpha decides this: the other three channels are still full white.
    frame->Draw(aRect(0, 0, 48, 30), 0x00FFFFFF);
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(GUIStyle, TilingFillsWithClippedLastTiles)
{
    aImage* image = images.images["wide"].get();
    GUI::DrawRecorder recorder;
    // 100 x 50 takes columns of 30, 30, 30 and 10 and rows of 30 and 20. The last tiles use a
    // smaller piece of the source at scale 1 instead of being squeezed, and tiles run row by row.
    GUI::DrawImageTiled(image, aRect(5, 6, 30, 30), aRect(0, 0, 100, 50), 0xFFFFFFFF);
    EXPECT_EQ(Texts(recorder.calls), (std::vector<std::string>{
                                         "5 6 30 30@0,0*1,1", "5 6 30 30@30,0*1,1", "5 6 30 30@60,0*1,1",
                                         "5 6 10 30@90,0*1,1", "5 6 30 20@0,30*1,1", "5 6 30 20@30,30*1,1",
                                         "5 6 30 20@60,30*1,1", "5 6 10 20@90,30*1,1"}));
    // A destination smaller than the source: one cut tile.
    recorder.calls.clear();
    GUI::DrawImageTiled(image, aRect(0, 0, 30, 30), aRect(7, 8, 12, 5), 0xFFFFFFFF);
    EXPECT_EQ(Texts(recorder.calls), (std::vector<std::string>{"0 0 12 5@7,8*1,1"}));
    // Nothing to tile with.
    recorder.calls.clear();
    // A source of zero width gives no step from one tile to the next, so it must be turned away
    // before tiling, as must a null image.
    GUI::DrawImageTiled(image, aRect(0, 0, 0, 30), aRect(0, 0, 100, 50), 0xFFFFFFFF);
    GUI::DrawImageTiled(nullptr, aRect(0, 0, 30, 30), aRect(0, 0, 100, 50), 0xFFFFFFFF);
    EXPECT_TRUE(recorder.calls.empty());

    // 30 / 10 = 3 across and 10 / 20 = 0.5 down; the two directions scale independently.
    GUI::DrawImageScaled(image, aRect(0, 0, 10, 20), aRect(3, 4, 30, 10), 0xFF000000);
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(Text(recorder.calls[0]), "0 0 10 20@3,4*3,0.5");
}

TEST_F(GUIStyle, WindowDrawsItsStylesWithItsAlpha)
{
    // With edges and fill set to none only corners are drawn: four each for normal and hover, and
    // one for off, which defines just its top left. The different images of normal and hover tell
    // their calls apart.
    Load("window.agui", "style normal\n{\n  Image wide\n  AutoSlice all\n  EdgeGlobal none\n  FillType none\n}\n"
                        "style hover\n{\n  Image odd\n  AutoSlice all\n  EdgeGlobal none\n  FillType none\n}\n"
                        "style off\n{\n  Image wide\n  TopLeft 1 1 1 1\n  EdgeGlobal none\n  FillType none\n}\n"
                        "window win\n{\n  AreaRect 10 10 100 100\n  NormalStyle normal\n  HoverStyle hover\n"
                        "  DisabledStyle off\n  Alpha 0.5\n  FadeInTime 1\n}\n");
    auto* window = dynamic_cast<GUI::Window*>(server->GetRoot()->FindChild("win", false));
    ASSERT_NE(window, nullptr);
    // Halfway through the fade the normal style keeps the window's full alpha of 0.5 and the hover
    // style is drawn over it at 0.5 x 0.5 = 0.25.
    window->SetHoverFade(0.5f);
    GUI::DrawRecorder recorder;
    window->DrawSelf();
    ASSERT_EQ(recorder.calls.size(), 8u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(recorder.calls[i].image, images.images["wide"].get());
        EXPECT_EQ(recorder.calls[i].color, 0x80FFFFFFu); // 0.5 x 255 + 0.5 = 128
        EXPECT_EQ(recorder.calls[i + 4].image, images.images["odd"].get());
        EXPECT_EQ(recorder.calls[i + 4].color, 0x40FFFFFFu); // 0.25 x 255 + 0.5 = 64
    }

    recorder.calls.clear();
    // The hover fade is still at 0.5, so the single call also shows that a disabled window draws
    // neither the normal nor the hover style.
    window->SetEnabled(false);
    window->DrawSelf();
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(Text(recorder.calls[0]), "1 1 1 1@10,10*1,1");
}

namespace {
class GUIDrawFunctions : public DrawTest {};
} // namespace

TEST_F(GUIDrawFunctions, SpritesAndImageHandles)
{
    // Two frames of 8 x 4, red then blue, so the colour on the device tells which frame was drawn.
    aImage* strip = images.Make("strip", 16, 4, [](int x, int) { return x < 8 ? 0xFFFF0000u : 0xFF0000FFu; });
    aSprite sprite;
    sprite.createFromGrid(strip, nullptr, 8, 4, 2);
    sprite.setFrame(1);
    const aVec2 center(4.f, 2.f);
    {
        // The block ends the recorder before the drawing on the device below.
        GUI::DrawRecorder recorder;
        // 16 / 8 = 2 and 12 / 4 = 3. The next two calls, with a transparent colour and without a
        // sprite, must add nothing to the list.
        GUI::DrawSpriteScaled(&sprite, aRect(10, 20, 16, 12), 0xFFFFFFFF, 0.5f, &center);
        GUI::DrawSpriteScaled(&sprite, aRect(10, 20, 16, 12), 0x00FFFFFF);
        GUI::DrawSpriteScaled(nullptr, aRect(10, 20, 16, 12), 0xFFFFFFFF);
        ASSERT_EQ(recorder.calls.size(), 1u);
        const Call& c = recorder.calls[0];
        EXPECT_EQ(c.sprite, &sprite);
        EXPECT_EQ(c.x, 10);
        EXPECT_FLOAT_EQ(c.scale.x, 2.f);
        EXPECT_FLOAT_EQ(c.scale.y, 3.f);
        EXPECT_FLOAT_EQ(c.angle, 0.5f);
        EXPECT_TRUE(c.hasCenter);
    }
    // On the device: the second frame (blue) stretched.
    graph->setClearColor(0xFF000000);
    ASSERT_TRUE(graph->beginScene());
    // Smoothing could mix colours from beyond the frame into its border pixels, and the exact
    // comparisons look at corners.
    graph->setLinearFilter(false);
    GUI::DrawSpriteScaled(&sprite, aRect(10, 20, 16, 12), 0xFFFFFFFF);
    graph->endScene();
    EXPECT_EQ(Pixel(10, 20), 0xFF0000FFu);
    // 10 + 16 - 1 = 25 and 20 + 12 - 1 = 31: the last covered pixel, with background right beside
    // it.
    EXPECT_EQ(Pixel(25, 31), 0xFF0000FFu);
    EXPECT_EQ(Pixel(26, 31), 0xFF000000u);

    // A widget's own handle: a copy sharing the picture, the whole image by default.
    std::unique_ptr<aImage> held;
    // Filled with values that fit no expected result, so the check below proves that the rectangle
    // was overwritten.
    aRect rect(5, 5, 5, 5);
    GUI::AssignImage(strip, nullptr, held, rect);
    ASSERT_TRUE(held);
    EXPECT_NE(held.get(), strip);
    EXPECT_EQ(held->getData(), strip->getData());
    EXPECT_EQ(rect, aRect(0, 0, 16, 4));
    const aRect part(8, 0, 8, 4);
    GUI::AssignImage(strip, &part, held, rect);
    EXPECT_EQ(rect, part);
    aImage* same = held.get();
    // Source and target are the same object here, so releasing the old handle before copying would
    // destroy the picture being assigned.
    GUI::AssignImage(same, nullptr, held, rect); // its own handle: kept
    EXPECT_EQ(held.get(), same);
    rect = aRect(3, 3, 7, 7);
    // A null image releases the handle and moves the rectangle to the origin, but its size of 7 x
    // 7 stays.
    GUI::AssignImage(nullptr, nullptr, held, rect);
    EXPECT_FALSE(held);
    EXPECT_EQ(rect, aRect(0, 0, 7, 7));
}
