// StaticImage, StaticAnim, Shape and Tooltip.
#include "umbr/gui/testing/WidgetsTestSupport.h"

#include "umbr/gui/DrawRecorder.h"
#include "umbr/util/aRandom.h"

using namespace testkit::widgets;
using GUI::StaticAnim;
using GUI::StaticImage;

namespace {

// Adds a second way of looking at a frame to the widget tests: the list of draw calls, beside the
// pixels that RenderFrame leaves for Pixel. The calls show scale, tint, source rectangle and order
// exactly; the pixels are used where the shape itself matters.
class Statics : public WidgetsTest {
protected:
    std::vector<GUI::DrawRecorder::Call> Record()
    {
        // The recorder is handed to nobody: it collects the draws just by existing while Render
        // runs, so it must be constructed first. Its sprite pointers refer to the widgets' own
        // objects and can be compared only while those live.
        GUI::DrawRecorder recorder;
        server->Render();
        return recorder.calls;
    }
};

} // namespace

TEST_F(Statics, StaticImageSizeStretchAndTint)
{
    const aImage* pic = images.Make("pic", 40, 20, [](int, int) { return 0xFFFFFFFFu; });
    images.Make("grey", 8, 8, [](int, int) { return 0xFF808080u; });
    // Img leaves its size at 0 and so takes the 40 x 20 of its image. Wide sets a size that
    // differs from its 20 x 10 source part, which forces scaling.
    LoadScript("image.agui", "staticimage Img\n{\nAreaRect 5 6 0 0\nNormalImage pic\n}\n"
                             "staticimage Wide\n{\nAreaRect 0 50 80 20\nNormalImage pic\nNormalRect 10 0 20 10\n"
                             "Color ff0000ff\nRotAngle 180\nRotCenter 1 2\n}\n");
    auto* img = Find<StaticImage>("Img");
    auto* wide = Find<StaticImage>("Wide");
    EXPECT_EQ(img->GetWidth(), 40);
    EXPECT_EQ(img->GetHeight(), 20);
    EXPECT_NE(img->GetImage(), pic); // its own copy

    auto calls = Record();
    ASSERT_EQ(calls.size(), 2u);
    // Drawn 1:1; stretched four times wide and twice high, tinted, rotated.
    EXPECT_EQ(calls[0].x, 5);
    EXPECT_EQ(calls[0].y, 6);
    EXPECT_FLOAT_EQ(calls[0].scale.x, 1.f);
    EXPECT_EQ(calls[0].color, 0xFFFFFFFFu);
    // 80 / 20 = 4 across and 20 / 10 = 2 down: the scale is taken from NormalRect, not from the
    // whole image.
    EXPECT_FLOAT_EQ(calls[1].scale.x, 4.f);
    EXPECT_FLOAT_EQ(calls[1].scale.y, 2.f);
    EXPECT_EQ(calls[1].source, aRect(10, 0, 20, 10));
    EXPECT_EQ(calls[1].color, 0xFF0000FFu);
    // RotAngle is written in degrees, while the recorded angle is in radians.
    EXPECT_NEAR(calls[1].angle, 3.1415927f, 1e-6);
    EXPECT_TRUE(calls[1].hasCenter);

    // The colour's own alpha is not used; the widget's alpha is.
    wide->SetColor(0x000000FF);
    // With the colour's alpha at 0 the draw would vanish if that alpha counted. The 0x80 expected
    // below comes from 0.5 alone.
    wide->SetAlpha(0.5f);
    // Disabled without a disabled image: the normal one, tinted.
    wide->SetEnabled(false);
    calls = Record();
    EXPECT_EQ(calls[1].color, 0x800000FFu);
    EXPECT_EQ(calls[1].source, aRect(10, 0, 20, 10));

    // A disabled image is drawn untinted while disabled.
    wide->BeginFillProperties();
    wide->Set("DisabledImage", "grey");
    wide->Set("DisabledRect", "1 1 4 4");
    wide->EndFillProperties();
    calls = Record();
    EXPECT_EQ(calls[1].source, aRect(1, 1, 4, 4));
    // White replaces the blue tint, but the widget's alpha of 0.5 still applies as 0x80.
    EXPECT_EQ(calls[1].color, 0x80FFFFFFu);

    // Images from code; null clears.
    img->SetImage(pic, nullptr);
    EXPECT_EQ(img->GetImageRect(), aRect(0, 0, 40, 20));
    img->SetImage(nullptr);
    // Wide is hidden so that an empty list can only mean that Img, still visible, has nothing to
    // draw.
    wide->SetVisible(false);
    EXPECT_TRUE(Record().empty());
}

TEST_F(Statics, UnknownImagesAreLoggedAndDrawNothing)
{
    // Drops what was logged so far, so that the count of 2 below is one line for each of the two
    // widgets.
    TakeLog();
    LoadScript("image.agui", "staticimage Img\n{\nAreaRect 0 0 0 0\nNormalImage nothing\n}\n"
                             "staticanim Anim\n{\nNormalImage nothing\n}\n");
    EXPECT_EQ(CountLines(TakeLog(), "GUI::Server::GetImage - image \"nothing\" not found!"), 2);
    EXPECT_TRUE(Record().empty());
    EXPECT_EQ(Find<StaticAnim>("Anim")->GetNormalAnim().getFramesCount(), 0);
}

TEST_F(Statics, StaticAnimModesFromAnimType)
{
    images.Make("cells", 32, 8, [](int x, int) { return 0xFF000000u | uint32_t(x); });
    struct Case {
        const char* type;
        uint32_t mode;
    };
    // The mode is a sum: it starts at 1, noloop takes the 1 away, back adds 2 and pingpong adds 4.
    // So "pingpong" is 1 + 4 = 5 and "back pingpong noloop" is 2 + 4 = 6. Case is ignored. In
    // "back x x noloop" the fourth word has no effect, which leaves 1 + 2 = 3.
    const Case cases[] = {{nullptr, 1},           {"noloop back", 2},       {"pingpong", 5},
                          {"Loop", 1},            {"NOLOOP", 0},            {"back pingpong noloop", 6},
                          {"back x x noloop", 3}, {"", 1}};
    for (const Case& c : cases) {
        // A new server each round means that Find sees only this round's Anim.
        NewServer();
        std::string script = "staticanim Anim\n{\nNormalImage cells\nNumFrames 4\nFrameSize 8 8\n";
        // A null type leaves the line out, whereas "" writes AnimType without a value; both must
        // end in the default mode.
        if (c.type)
            script += std::string("AnimType ") + c.type + "\n";
        LoadScript("anim.agui", script + "}\n");
        auto* a = Find<StaticAnim>("Anim");
        ASSERT_TRUE(a);
        EXPECT_EQ(a->GetNormalAnim().defaultMode, c.mode) << (c.type ? c.type : "none");
        EXPECT_EQ(a->GetNormalAnim().mode, c.mode);
        EXPECT_FALSE(a->GetNormalAnim().stopped);
    }
}

TEST_F(Statics, StaticAnimFramesTimingAndPause)
{
    images.Make("cells", 32, 8, [](int x, int) { return 0xFF000000u | uint32_t(x); });
    LoadScript("anim.agui", "staticanim Anim\n{\nAreaRect 3 4 0 0\nNormalImage cells\nNumFrames 4\nFrameSize 8 8\n"
                            "FPS 10\nStartFrame 2\nDisabledImage cells\nDisabledRect 0 0 16 8\nColor 80ff0000\n}\n"
                            "staticanim Dot\n{\nNormalImage cells\n}\n");
    auto* a = Find<StaticAnim>("Anim");
    // Held by reference, so the later checks see each update, and its address can be compared with
    // the recorded sprite.
    aAnim& normal = a->GetNormalAnim();
    EXPECT_EQ(normal.getFramesCount(), 4);
    EXPECT_EQ(a->GetWidth(), 8); // the frame's size
    EXPECT_EQ(a->GetHeight(), 8);
    EXPECT_FLOAT_EQ(normal.getFrameTime(), 0.1f);
    EXPECT_EQ(normal.getFrame(), 2);
    // NumFrames decides the count: DisabledRect is only two frames of 8 pixels wide, yet there are
    // four frames.
    EXPECT_EQ(a->GetDisabledAnim().getFramesCount(), 4);
    EXPECT_EQ(a->GetDisabledAnim().getFrame(), 2);
    // Without a frame size the frames are 1 x 1 pixels.
    auto* dot = Find<StaticAnim>("Dot");
    EXPECT_EQ(dot->GetNormalAnim().getWidth(), 1);
    EXPECT_EQ(dot->GetWidth(), 1);

    // One step of 0.1 is exactly one frame at FPS 10, so 2 becomes 3.
    server->Update(0.1f);
    EXPECT_EQ(normal.getFrame(), 3);
    EXPECT_EQ(a->GetDisabledAnim().getFrame(), 3); // keeps time while enabled
    a->SetPaused(true);
    // Three frames' worth of time that must be lost, not saved up. After the next 0.1 the looping
    // animation wraps from 3 to 0; had the pause counted, it would stand at 3 again.
    server->Update(0.3f);
    EXPECT_EQ(normal.getFrame(), 3);
    a->SetPaused(false);
    a->SetVisible(false); // advances while hidden
    server->Update(0.1f);
    EXPECT_EQ(normal.getFrame(), 0);
    a->SetVisible(true);
    // Hidden so that the single recorded call belongs to Anim.
    dot->SetVisible(false);

    auto calls = Record();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].sprite, &normal);
    EXPECT_EQ(calls[0].x, 3);
    EXPECT_EQ(calls[0].color, 0xFFFF0000u); // the colour's alpha is not used
    a->SetEnabled(false);
    calls = Record();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].sprite, &a->GetDisabledAnim());
    // White, not the red of Color: as with StaticImage, the tint is left out for a disabled
    // picture.
    EXPECT_EQ(calls[0].color, 0xFFFFFFFFu);
}

TEST_F(Statics, StaticAnimsStartOnTheirOwnRandomFrames)
{
    // A thousand frames make an accidental match between two random starts unlikely, and the fixed
    // seed makes the outcome repeatable. Neither script sets StartFrame, which is what leaves the
    // start to chance.
    images.Make("strip", 1000, 1, [](int, int) { return 0xFFFFFFFFu; });
    a_srand(7);
    LoadScript("anim.agui", "staticanim One\n{\nNormalImage strip\nNumFrames 1000\n}\n"
                            "staticanim Two\n{\nNormalImage strip\nNumFrames 1000\n}\n");
    const int one = Find<StaticAnim>("One")->GetNormalAnim().getFrame();
    const int two = Find<StaticAnim>("Two")->GetNormalAnim().getFrame();
    EXPECT_NE(one, two);
    // The same seed gives the same frames.
    a_srand(7);
    // Three is the first animation loaded after seeding, just as One was, so it gets the same
    // first frame.
    LoadScript("anim2.agui", "staticanim Three\n{\nNormalImage strip\nNumFrames 1000\n}\n");
    EXPECT_EQ(Find<StaticAnim>("Three")->GetNormalAnim().getFrame(), one);
}

TEST_F(Statics, ShapesBorderAndFill)
{
    LoadScript("shapes.agui",
               "shape Box\n{\nAreaRect 10 10 20 12\nPenWidth 2\nPenColor ffff0000\nFillColor ff00ff00\nAlpha 0.5\n}\n"
               "shape Ring\n{\nAreaRect 50 10 40 40\nShapeStyle Ellipse\nPenWidth 2\nPenColor ff0000ff\n"
               "FillColor 00000000\n}\n"
               "shape Full\n{\nAreaRect 100 10 10 10\nPenWidth 5\nPenColor ffffff00\nFillColor ff00ff00\n}\n"
               "shape Disc\n{\nAreaRect 150 10 40 40\nShapeStyle ellipse\nPenWidth 3\nPenColor ffff0000\n"
               "FillColor ff00ff00\n}\n");
    EXPECT_EQ(Find<GUI::Shape>("Ring")->GetShapeStyle(), GUI::Shape::Ellipse);
    EXPECT_EQ(Find<GUI::Shape>("Box")->GetShapeStyle(), GUI::Shape::Rectangle);
    RenderFrame();
    // Rectangle: a 2-pixel border in the pen colour around the fill; the
    // widget's alpha does not apply.
    EXPECT_EQ(Pixel(10, 10), 0xFFFF0000u);
    EXPECT_EQ(Pixel(11, 15), 0xFFFF0000u);
    EXPECT_EQ(Pixel(12, 12), 0xFF00FF00u);
    // Box covers x 10 to 29 and y 10 to 21. Two pixels of border on each side leave the fill x 12
    // to 27 and y 12 to 19, so this is the last fill pixel and the next column is border.
    EXPECT_EQ(Pixel(27, 19), 0xFF00FF00u);
    EXPECT_EQ(Pixel(28, 19), 0xFFFF0000u);
    EXPECT_EQ(Pixel(29, 21), 0xFFFF0000u);
    EXPECT_EQ(Pixel(30, 21), 0xFF000000u);
    EXPECT_EQ(Pixel(29, 22), 0xFF000000u);
    // Ellipse without fill: a ring only.
    EXPECT_EQ(Pixel(70, 30), 0xFF000000u);
    EXPECT_EQ(Pixel(51, 30), 0xFF0000FFu);
    EXPECT_EQ(Pixel(70, 11), 0xFF0000FFu);
    // Four pixels below the top of the ring is past its 2-pixel line; the fill colour has alpha 0,
    // so the background shows.
    EXPECT_EQ(Pixel(70, 14), 0xFF000000u);
    EXPECT_EQ(Pixel(50, 10), 0xFF000000u); // the corner lies outside
    // A border as thick as half the shape covers it.
    for (int y = 10; y < 20; ++y)
        for (int x = 100; x < 110; ++x)
            ASSERT_EQ(Pixel(x, y), 0xFFFFFF00u) << x << "," << y;
    // A filled ellipse inside its ring.
    EXPECT_EQ(Pixel(170, 30), 0xFF00FF00u);
    EXPECT_EQ(Pixel(151, 30), 0xFFFF0000u);
}

TEST_F(Statics, TooltipShowsOnlyItsChildren)
{
    LoadScript("tip.agui", "tooltip Tip\n{\nAreaRect 10 10 50 30\nshape Back\n{\nAreaRect 5 5 10 10\n"
                           "PenColor ff00ff00\nFillColor ff00ff00\n}\n}\n");
    auto* tip = Find<GUI::Tooltip>("Tip");
    ASSERT_TRUE(tip);
    EXPECT_STREQ(tip->GetTypeName(), "Tooltip");
    EXPECT_TRUE(tip->IsType("Tooltip"));
    // IsType answers for the widget's own type name only, not for the general "Widget".
    EXPECT_FALSE(tip->IsType("Widget"));
    RenderFrame();
    EXPECT_EQ(Pixel(10, 10), 0xFF000000u);
    // The child's position counts from the tooltip's corner: 10 + 5 = 15, and 10 pixels reach to
    // 24. The tooltip's own area at 10, 10 stays background.
    EXPECT_EQ(Pixel(15, 15), 0xFF00FF00u);
    EXPECT_EQ(Pixel(24, 24), 0xFF00FF00u);
    EXPECT_EQ(Pixel(25, 25), 0xFF000000u);
    // Hiding the tooltip must take its child along, though the child itself was not changed.
    tip->SetVisible(false);
    RenderFrame();
    EXPECT_EQ(Pixel(15, 15), 0xFF000000u);

    StaticImage image("i");
    StaticAnim anim("a");
    GUI::Shape shape("s");
    EXPECT_STREQ(image.GetTypeName(), "StaticImage");
    EXPECT_STREQ(anim.GetTypeName(), "StaticAnim");
    EXPECT_STREQ(shape.GetTypeName(), "Shape");
    EXPECT_FALSE(anim.IsType("StaticImage"));
}
