// Push buttons: strip cutting, text colours and layout, state choice (checked
// on the draw recorder), pushing, the transparent-pixel hit test.
#include "umbr/gui/testing/WidgetsTestSupport.h"

#include "umbr/gui/DrawRecorder.h"
#include "umbr/gui/Style.h"

using namespace testkit::widgets;
using GUI::ImageButton;
using GUI::MouseEventArgs;

namespace {

class Buttons : public WidgetsTest {
protected:
    // Wraps the property lines in an imagebutton block named Btn, so a test states only the
    // properties it is about.
    ImageButton* ScriptButton(const std::string& lines)
    {
        LoadScript("button.agui", "imagebutton Btn\n{\n" + lines + "\n}\n");
        return Find<ImageButton>("Btn");
    }
};

bool SameRect(const aRect& a, const aRect& b) { return a == b; }

} // namespace

// The image, or its ImageRect, is split into GlyphCount equal parts, by default four stacked
// vertically. The 100 x 160 strip gives parts of 160 / 4 = 40 rows, or 100 / 4 = 25 columns when
// horizontal.
TEST_F(Buttons, StripIsCutIntoStatePictures)
{
    images.Make("strip", 100, 160, [](int, int y) { return 0xFF000000u | uint32_t(y); });
    images.Make("other", 10, 10, [](int, int) { return 0xFFFFFFFFu; });
    struct Case {
        const char* lines;
        aRect normal, pushed, hover, disabled;
        int width, height;
    };
    // Stands for a state without a picture. Its width of 0 also tells the loop below to expect a
    // null hover image.
    const aRect none(0, 0, 0, 0);
    // In the ImageRect case 60 rows / 6 glyphs = 10 rows each, starting at row 100. In the
    // override case the size 10 x 10 comes from the normal picture, not from the strip's 100 x 40
    // glyphs; NormalImage without a rectangle shows the whole image.
    const Case cases[] = {
        // Four glyphs top to bottom: normal, pushed, hover, disabled; a size of 0 takes the glyph's.
        {"AreaRect 5 6 0 0\nImage strip", {0, 0, 100, 40}, {0, 40, 100, 40}, {0, 80, 100, 40}, {0, 120, 100, 40},
         100, 40},
        {"AreaRect 0 0 50 0\nImage strip\nLayout Horizontal", {0, 0, 25, 160}, {25, 0, 25, 160}, {50, 0, 25, 160},
         {75, 0, 25, 160}, 50, 160},
        // Two glyphs: only normal and pushed; the rest stay empty.
        {"AreaRect 0 0 0 0\nImage strip\nGlyphCount 2", {0, 0, 100, 80}, {0, 80, 100, 80}, none, none, 100, 80},
        // A part of the image; glyphs beyond the fourth are ignored.
        {"AreaRect 0 0 0 0\nImage strip\nImageRect 0 100 60 60\nGlyphCount 6", {0, 100, 60, 10}, {0, 110, 60, 10},
         {0, 120, 60, 10}, {0, 130, 60, 10}, 60, 10},
        // State images override the strip.
        {"AreaRect 0 0 0 0\nImage strip\nNormalImage other\nHoverImage other\nHoverRect 1 2 3 4", {0, 0, 10, 10},
         {0, 40, 100, 40}, {1, 2, 3, 4}, {0, 120, 100, 40}, 10, 10},
        // No glyphs at all below 1.
        {"AreaRect 0 0 7 8\nImage strip\nGlyphCount 0", none, none, none, none, 7, 8},
    };
    for (const Case& c : cases) {
        // Each case names its button Btn, so a fresh server keeps the previous one from being
        // found instead.
        NewServer();
        ImageButton* b = ScriptButton(c.lines);
        ASSERT_TRUE(b) << c.lines;
        EXPECT_TRUE(SameRect(b->GetImageRect(ImageButton::Normal), c.normal)) << c.lines;
        EXPECT_TRUE(SameRect(b->GetImageRect(ImageButton::Pushed), c.pushed)) << c.lines;
        EXPECT_TRUE(SameRect(b->GetImageRect(ImageButton::Hover), c.hover)) << c.lines;
        EXPECT_TRUE(SameRect(b->GetImageRect(ImageButton::Disabled), c.disabled)) << c.lines;
        EXPECT_EQ(b->GetWidth(), c.width) << c.lines;
        EXPECT_EQ(b->GetHeight(), c.height) << c.lines;
        EXPECT_EQ(b->GetImage(ImageButton::Hover) != nullptr, c.hover.width != 0) << c.lines;
    }
    // The held pictures are the button's own copies sharing the image data.
    const ImageButton* b = Find<ImageButton>("Btn");
    EXPECT_NE(b->GetImage(ImageButton::Normal), images.images["strip"].get());
}

TEST_F(Buttons, InvalidLayoutIsLoggedAndVertical)
{
    images.Make("strip", 20, 40, [](int, int) { return 0xFFFFFFFFu; });
    // Empties the log, so the count below covers only this load.
    TakeLog();
    ImageButton* b = ScriptButton("AreaRect 0 0 0 0\nImage strip\nLayout diagonal");
    EXPECT_EQ(CountLines(TakeLog(), "ImageButton::EndFillProperties - invalid layout type 'diagonal'"), 1);
    // Shows the vertical cut: 40 rows / 4 = 10, so pushed starts at row 10. A horizontal cut would
    // have given x 5 and width 5.
    EXPECT_TRUE(SameRect(b->GetImageRect(ImageButton::Pushed), aRect(0, 10, 20, 10)));
}

TEST_F(Buttons, TextColoursByState)
{
    // The four TextColor values are normal, hover, pushed and disabled, in that order;
    // TextPushedColor then replaces the third.
    ImageButton* b = ScriptButton("TextColor ffffffff ffff0000 ff00ff00 ff808080\nTextPushedColor 80102030");
    EXPECT_EQ(b->GetTextColor(), 0xFFFFFFFFu);
    b->SetHoverFade(1.f);
    EXPECT_EQ(b->GetTextColor(), 0xFFFF0000u);
    // The hover fade blends normal towards hover per channel.
    b->SetHoverFade(0.5f);
    // Green and blue run from 255 to 0, so halfway is 127.5 + 0.5 = 128, or 0x80; red is 255 in
    // both colours and stays.
    EXPECT_EQ(b->GetTextColor(), 0xFFFF8080u);
    // The hover fade is still 0.5 here: pushed ignores it. The push in turn stays on for the next
    // step, where disabled wins over it.
    b->SetPushed(true);
    EXPECT_EQ(b->GetTextColor(), 0x80102030u); // the later single property wins
    b->SetEnabled(false);
    EXPECT_EQ(b->GetTextColor(), 0xFF808080u);
    // Disabled through an ancestor.
    b->SetEnabled(true);
    // Push and hover are cleared so that only the root's disabling can explain the grey.
    b->SetPushed(false);
    b->SetHoverFade(0.f);
    server->GetRoot()->SetEnabled(false);
    EXPECT_EQ(b->GetTextColor(), 0xFF808080u);
}

TEST_F(Buttons, HoverFadeMovesTheTextColour)
{
    // Only blue differs between the two colours, so the blue byte reads directly as the fade.
    ImageButton* b = ScriptButton("TextNormalColor ff000000\nTextHoverColor ff0000ff\nFadeInTime 0.4\nFadeOutTime 0.2");
    GUI::WidgetEventArgs enter(b);
    b->OnMouseEnter(enter);
    b->Update(0.1f);
    EXPECT_EQ(b->GetTextColor(), 0xFF000040u); // a quarter: 0.25 x 255 + 0.5
    // 0.1 + 0.3 s completes the 0.4 s fade in.
    b->Update(0.3f);
    EXPECT_EQ(b->GetTextColor(), 0xFF0000FFu);
    GUI::WidgetEventArgs leave(b);
    b->OnMouseLeave(leave);
    // Fading out has its own time: 0.1 of 0.2 s leaves a half, 127.5 + 0.5 = 128 or 0x80.
    b->Update(0.1f);
    EXPECT_EQ(b->GetTextColor(), 0xFF000080u);
    b->Update(0.1f);
    EXPECT_EQ(b->GetTextColor(), 0xFF000000u);
}

TEST_F(Buttons, LeftPressPushesAnyReleaseLetsGo)
{
    ImageButton* b = ScriptButton("AreaRect 0 0 40 20");
    testkit::gui::Trace trace;
    trace.Watch(b, {"MouseDown", "MouseUp", "Click"});

    MouseEventArgs left = Mouse(b, MouseEventArgs::Left);
    b->OnMouseDown(left);
    EXPECT_TRUE(b->IsPushed());
    b->OnMouseUp(left);
    EXPECT_FALSE(b->IsPushed());
    // The release lies on the button, so Click follows, and it comes after MouseUp.
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"Btn:MouseDown", "Btn:MouseUp", "Btn:Click"}));

    // A right press does not push, and releases a push.
    b->OnMouseDown(left);
    MouseEventArgs right = Mouse(b, MouseEventArgs::Right);
    b->OnMouseDown(right);
    EXPECT_FALSE(b->IsPushed());
    // A release outside lets go without a click.
    b->OnMouseDown(left);
    // x 50 is past the button's width of 40.
    MouseEventArgs outside = Mouse(b, MouseEventArgs::Left, 50, 5);
    b->OnMouseUp(outside);
    EXPECT_FALSE(b->IsPushed());
    // One MouseDown for each of the left, right and left presses, then a MouseUp with no Click
    // after it.
    EXPECT_EQ(trace.Take(),
              (std::vector<std::string>{"Btn:MouseDown", "Btn:MouseDown", "Btn:MouseDown", "Btn:MouseUp"}));
}

TEST_F(Buttons, StateChoiceOnTheRecorder)
{
    images.Make("strip", 10, 40, [](int, int) { return 0xFFFFFFFFu; });
    // The 10 x 40 strip holds four 10 x 10 glyphs, so the source rectangle of a recorded call
    // tells which state was drawn.
    const aRect normal(0, 0, 10, 10), pushed(0, 10, 10, 10), hover(0, 20, 10, 10), disabled(0, 30, 10, 10);
    struct Case {
        const char* name;
        bool enabled, pushed;
        float hoverFade;
        bool fading;
        bool withDisabledImage;
        std::vector<std::pair<aRect, uint32_t>> draws;
    };
    // With no fade time a half hover still draws only the normal picture. With one, the normal
    // picture is drawn opaque and the hover picture over it at the fade's alpha, 0.5 giving 0x80.
    // Pushed replaces both, and disabled comes before pushed as long as it has an image; without
    // one the button is drawn by its other state.
    const Case cases[] = {
        {"normal", true, false, 0.f, false, true, {{normal, 0xFFFFFFFF}}},
        {"hovered", true, false, 1.f, false, true, {{hover, 0xFFFFFFFF}}},
        {"half hovered, no fade times", true, false, 0.5f, false, true, {{normal, 0xFFFFFFFF}}},
        {"cross-fade", true, false, 0.5f, true, true, {{normal, 0xFFFFFFFF}, {hover, 0x80FFFFFF}}},
        {"cross-fade at rest", true, false, 0.f, true, true, {{normal, 0xFFFFFFFF}}},
        {"pushed", true, true, 1.f, true, true, {{pushed, 0xFFFFFFFF}}},
        {"disabled", false, true, 1.f, false, true, {{disabled, 0xFFFFFFFF}}},
        {"disabled without its image", false, true, 0.f, false, false, {{pushed, 0xFFFFFFFF}}},
        {"disabled without its image at rest", false, false, 0.f, false, false, {{normal, 0xFFFFFFFF}}},
    };
    for (const Case& c : cases) {
        NewServer();
        ImageButton* b = ScriptButton("AreaRect 3 4 20 30\nImage strip");
        if (!c.withDisabledImage)
            b->SetDisabledImage(nullptr);
        b->SetEnabled(c.enabled);
        b->SetPushed(c.pushed);
        b->SetHoverFade(c.hoverFade);
        // A fade-out time alone is enough to switch cross-fading on.
        if (c.fading)
            b->SetFadeOutTime(0.5f);
        // Made after loading and just before Render, so it holds the draws of this one frame.
        GUI::DrawRecorder recorder;
        server->Render();
        // Must stop the test on a mismatch, because the loop indexes calls by the expected count.
        ASSERT_EQ(recorder.calls.size(), c.draws.size()) << c.name;
        for (size_t i = 0; i < c.draws.size(); ++i) {
            const auto& call = recorder.calls[i];
            EXPECT_TRUE(SameRect(call.source, c.draws[i].first)) << c.name << " " << i;
            EXPECT_EQ(call.color, c.draws[i].second) << c.name << " " << i;
            EXPECT_EQ(call.x, 3);
            EXPECT_EQ(call.y, 4);
            // The scale is the area over the glyph: 20 / 10 = 2 across and 30 / 10 = 3 down.
            EXPECT_FLOAT_EQ(call.scale.x, 2.f);
            EXPECT_FLOAT_EQ(call.scale.y, 3.f);
        }
    }
}

TEST_F(Buttons, AlphaAndRotationReachTheDraw)
{
    images.Make("strip", 10, 40, [](int, int) { return 0xFFFFFFFFu; });
    ImageButton* b = ScriptButton("AreaRect 0 0 0 0\nImage strip\nAlpha 0.5\nRotAngle 90\nRotCenter 5 6");
    GUI::DrawRecorder recorder;
    server->Render();
    ASSERT_EQ(recorder.calls.size(), 1u);
    // Alpha 0.5 becomes 127.5 + 0.5 = 128, or 0x80.
    EXPECT_EQ(recorder.calls[0].color, 0x80FFFFFFu);
    // Scripts give degrees, the draw call takes radians: 90 becomes pi / 2.
    EXPECT_NEAR(recorder.calls[0].angle, 3.1415927f / 2.f, 1e-6);
    EXPECT_TRUE(recorder.calls[0].hasCenter);
    EXPECT_FLOAT_EQ(recorder.calls[0].center.y, 6.f);
    // A rotated button is never transparent for clicks.
    b->SetTransparentAlpha(255);
    // The picture's 255 times alpha 0.5 is 127.5, below the threshold of 255, so it is the
    // rotation that makes this point count as solid.
    EXPECT_FALSE(b->IsTransparentAt(1, 1));
}

TEST_F(Buttons, TransparentHitFollowsTheDrawnPicture)
{
    // Opaque only in columns 32..47 of a 64 x 32 picture.
    images.Make("pic", 64, 32, [](int x, int) { return x >= 32 && x < 48 ? 0xFFFFFFFFu : 0x00FFFFFFu; });
    struct Case {
        const char* lines;
        int x, y;
        bool transparent;
    };
    // A point maps to a pixel by dividing by the drawing scale and adding the rectangle's offset:
    // with 64 drawn from 32 the scale is 2, so x 20 gives 20 / 2 + 32 = 42, an opaque column. The
    // pixel's alpha times the button's is then held against TransparentAlpha; in the last case 255
    // x 0.5 = 127.5 is just under 128.
    const Case cases[] = {
        // A rectangle at 0, 0 drawn 1:1 reads the pixel under the point.
        {"AreaRect 0 0 64 32\nNormalImage pic", 40, 5, false},
        {"AreaRect 0 0 64 32\nNormalImage pic", 10, 5, true},
        // The rectangle's offset: the point (5, 5) shows pixel (37, 5).
        {"AreaRect 0 0 32 32\nNormalImage pic\nNormalRect 32 0 32 32", 5, 5, false},
        {"AreaRect 0 0 32 32\nNormalImage pic\nNormalRect 32 0 32 32", 20, 5, true},
        // The drawing scale: drawn twice as large, (20, 10) shows (42, 5) and (40, 10) shows (52, 5).
        {"AreaRect 0 0 64 64\nNormalImage pic\nNormalRect 32 0 32 32", 20, 10, false},
        {"AreaRect 0 0 64 64\nNormalImage pic\nNormalRect 32 0 32 32", 40, 10, true},
        // Half the alpha falls below 128.
        {"AreaRect 0 0 64 32\nNormalImage pic\nAlpha 0.5", 40, 5, true},
    };
    for (const Case& c : cases) {
        NewServer();
        ImageButton* b = ScriptButton(std::string(c.lines) + "\nTransparentAlpha 128");
        EXPECT_EQ(b->IsTransparentAt(c.x, c.y), c.transparent) << c.lines << " at " << c.x << "," << c.y;
        // The GUI server's hit test lets the click through to what lies below.
        EXPECT_EQ(server->GetRoot()->GetChildAt(c.x, c.y, true, true) == nullptr, c.transparent) << c.lines;
        // No alpha can be below 0, so this threshold turns the test off, even for the clear
        // pixels.
        b->SetTransparentAlpha(0);
        EXPECT_FALSE(b->IsTransparentAt(c.x, c.y)) << "never transparent with 0";
    }
}

TEST_F(Buttons, TextLinesAlignedAndShiftedWhilePushed)
{
    // Glyphs are 10 wide and 12 high and fill their whole cell, so the pixel checks can probe the
    // exact corners of a line.
    aFont* font = MakeFont(10, 12);
    ImageButton* b =
        ScriptButton("AreaRect 10 10 100 60\nTextPushOffset 3 2\nTextColor ff00ff00 ff00ff00 ffff0000 ff000000");
    b->SetFont(font);
    b->SetText(u"OK\nCancel");
    // Two lines of 12 centred: the block starts at 10 + (60 - 24) / 2 = 28.
    RenderFrame();
    // Lines are centred one by one: 10 + (100 - 20) / 2 = 50, so "OK" covers columns 50 to 69 and
    // rows 28 to 39.
    EXPECT_EQ(Pixel(50, 28), 0xFF00FF00u); // "OK" is 20 wide: x 50
    EXPECT_EQ(Pixel(69, 39), 0xFF00FF00u);
    // The next three points lie one pixel outside that box to the left, right and top, and must
    // still show the black background.
    EXPECT_EQ(Pixel(49, 28), 0xFF000000u);
    EXPECT_EQ(Pixel(70, 28), 0xFF000000u);
    EXPECT_EQ(Pixel(50, 27), 0xFF000000u);
    // 10 + (100 - 60) / 2 = 30, and the second line starts one line height down, at 28 + 12 = 40.
    EXPECT_EQ(Pixel(30, 40), 0xFF00FF00u); // "Cancel" is 60 wide: x 30, y 40
    EXPECT_EQ(Pixel(89, 51), 0xFF00FF00u);
    EXPECT_EQ(Pixel(30, 52), 0xFF000000u);

    b->SetPushed(true);
    RenderFrame();
    // The push offset 3, 2 moves the corner from (50, 28) to (53, 30), and the third text colour
    // applies.
    EXPECT_EQ(Pixel(53, 30), 0xFFFF0000u);
    EXPECT_EQ(Pixel(52, 30), 0xFF000000u);

    // Left and bottom alignment with the extent; a carriage return is a character.
    b->SetPushed(false);
    // 0 aligns left and, in the next call, 2 aligns to the bottom; the extent then insets the text
    // from those two edges.
    b->SetTextHorzAlign(0);
    b->SetTextVertAlign(2);
    b->SetExtent(aVec2(4, 5));
    b->SetText(u"A\rB");
    RenderFrame();
    // x 10 + 4, y 10 + 60 - 5 - 12 = 53; the carriage return (no glyph in this
    // font) keeps both letters on one line.
    EXPECT_EQ(Pixel(14, 53), 0xFF00FF00u);
    EXPECT_EQ(Pixel(13, 53), 0xFF000000u);
    EXPECT_EQ(Pixel(14, 52), 0xFF000000u);
    // "A" covers columns 14 to 23 and "B" 24 to 33, so this is the last pixel of "B": bottom row
    // 53 + 11 = 64. A line break at the carriage return would have moved it.
    EXPECT_EQ(Pixel(33, 64), 0xFF00FF00u);
    EXPECT_EQ(Pixel(34, 64), 0xFF000000u);
}

TEST_F(Buttons, StyleButtonDrawsTheStyleOfItsState)
{
    // One image per style, so the image of a recorded call identifies the style that drew it.
    for (const char* name : {"sn", "sd", "sh", "sp"})
        images.Make(name, 6, 6, [](int, int) { return 0xFFFFFFFFu; });
    const std::string styles = "style N\n{\nImage sn\nAutoSlice all\nFillType stretch\nEdgeGlobal stretch\n}\n"
                               "style D\n{\nImage sd\nAutoSlice all\nFillType stretch\nEdgeGlobal stretch\n}\n"
                               "style H\n{\nImage sh\nAutoSlice all\nFillType stretch\nEdgeGlobal stretch\n}\n"
                               "style P\n{\nImage sp\nAutoSlice all\nFillType stretch\nEdgeGlobal stretch\n}\n";
    TakeLog();
    LoadScript("styles.agui", styles + "stylebutton SB\n{\nAreaRect 0 0 30 20\nNormalStyle N\nDisabledStyle D\n"
                                       "HoverStyle H\nPushedStyle P\n}\nstylebutton Bad\n{\nNormalStyle Nope\n}\n");
    // The unknown style is reported once.
    EXPECT_EQ(CountLines(TakeLog(), "Server::GetStyle - style 'Nope' not found!"), 1);
    auto* b = Find<GUI::StyleButton>("SB");
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->IsType("ButtonBase"));
    // Hidden, so that only SB adds to the recorded draws.
    Find<GUI::Widget>("Bad")->SetVisible(false);

    // The image of the first and the last style drawn, and the colour of the last.
    auto drawn = [&]() {
        GUI::DrawRecorder recorder;
        server->Render();
        // Consecutive calls with the same image are folded into one entry, because a sliced style
        // can take several draws.
        std::vector<const aImage*> first;
        for (const auto& call : recorder.calls)
            if (first.empty() || first.back() != call.image)
                first.push_back(call.image);
        return std::make_pair(first, recorder.calls.empty() ? 0u : recorder.calls.back().color);
    };
    const aImage* sn = images.images["sn"].get();
    const aImage* sd = images.images["sd"].get();
    const aImage* sh = images.images["sh"].get();
    const aImage* sp = images.images["sp"].get();
    EXPECT_EQ(drawn().first, (std::vector<const aImage*>{sn}));
    b->SetHoverFade(1.f);
    EXPECT_EQ(drawn().first, (std::vector<const aImage*>{sh}));
    // Without a fade time the full hover above drew H alone. Now N is drawn first and H over it
    // with 0.25 x 255 + 0.5 = 64, or 0x40.
    b->SetHoverFade(0.25f);
    b->SetFadeInTime(1.f);
    auto fade = drawn();
    EXPECT_EQ(fade.first, (std::vector<const aImage*>{sn, sh}));
    EXPECT_EQ(fade.second, 0x40FFFFFFu);
    // Pushed draws alone although the hover fade is still 0.25.
    b->SetPushed(true);
    EXPECT_EQ(drawn().first, (std::vector<const aImage*>{sp}));
    // The push is left on, which shows that the disabled style wins over it.
    b->SetEnabled(false);
    EXPECT_EQ(drawn().first, (std::vector<const aImage*>{sd}));
}

TEST_F(Buttons, TypeNames)
{
    ImageButton b("b");
    GUI::StyleButton s("s");
    EXPECT_STREQ(b.GetTypeName(), "ImageButton");
    EXPECT_TRUE(b.IsType("ButtonBase"));
    // IsType compares case exactly, unlike the class keys in scripts.
    EXPECT_FALSE(b.IsType("imagebutton"));
    EXPECT_STREQ(s.GetTypeName(), "StyleButton");
    // The two button classes share ButtonBase, but neither counts as the other.
    EXPECT_FALSE(s.IsType("ImageButton"));
    // The base class has no key of its own.
    TakeLog();
    // The factory's constructor registers no "buttonbase", so the request ends in the logged
    // failure.
    LoadScript("base.agui", "buttonbase XY\n{\n}\n");
    EXPECT_EQ(CountLines(TakeLog(), "WidgetFactory::NewWidget - cannot create widget 'XY' of unregistered class "
                                  "'buttonbase'"),
              1);
}
