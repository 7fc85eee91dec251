/*
 * Runs SplashManager against small scripts written to a temporary folder, with a real application,
 * graph server and input server behind it. Each test builds its script text, constructs the
 * manager from the script's path and checks the parsed items or drives Start, Update and Draw by
 * hand. Time passes only through the seconds given to Update, so the phases can be checked
 * exactly. Results are read from the manager's getters and from pixels of the back buffer.
 */
#include "game/manager/SplashManager.h"
#include "game/manager/tests/GameTestSupport.h"
#include "platform/core/LittleEndian.h"
#include "platform/window/Events.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/Display.h"
#include "platform/gfx/Texture.h"
#include "platform/input/Inject.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/aInputServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace gametest;

namespace {
constexpr int KeySpace = 57;

// One "splash" section of a script.
std::string Item(const std::string& image, int skip, float fadeIn, float show, float fadeOut,
                 const std::string& colors = "fadeincolor = FF102030\nfadeoutcolor = FF405060\n",
                 const std::string& extra = "")
{
    // The text ends with a line break as long as colors and extra do, so another section can be
    // appended directly. The draw test searches for the exact text "centered = 1", so its spelling
    // here matters.
    return "[splash]\nimage = " + image + "\nsound =\nvideo = 0\ncentered = 1\nskip = " + std::to_string(skip) +
           "\nfadeintime = " + std::to_string(fadeIn) + "\nshowtime = " + std::to_string(show) +
           "\nfadeouttime = " + std::to_string(fadeOut) + "\n" + colors + extra;
}

// Holds the servers the manager works with; they are rebuilt for every test, so no key state or
// clear colour carries over from one test to the next.
class SplashManagerTest : public ::testing::Test {
protected:
    testkit::LogFolder folder{"vorn_splash_"};
    // Initialised from folder, so it must stay declared after it.
    const std::filesystem::path dir = folder.dir.Dir();
    std::unique_ptr<aApplication> app;
    std::unique_ptr<aGraphServer> graph;
    // Not owned: the application holds the server once SetUp has moved it there, and the pointer
    // is valid until TearDown deletes it.
    aInputServer* input = nullptr;

    void SetUp() override
    {
        plat::events::Reset();
        app = std::make_unique<aApplication>();
        // The 320 x 240 size is what the pixel positions in the draw test are worked out from.
        graph = std::make_unique<aGraphServer>(320, 240, false, false, true, "", 101, false, true);
        auto server = std::make_unique<aInputServer>();
        input = server.get();
        app->SetInputServer(std::move(server));
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: input server, graph server, then the
        // application.
        app->DeleteInputServer();
        graph.reset();
        app.reset();
        plat::events::Reset();
    }
    std::string Script(const std::string& text)
    {
        // Each call overwrites the same settings.ini, so a loop that builds several managers gives
        // each one its own text.
        WriteText(dir / "settings.ini", text);
        return (dir / "settings.ini").string();
    }
    // One frame of input: the space key down (pressed this frame) or up.
    void Space(bool down)
    {
        if (down)
            plat::input::inject::KeyDown(KeySpace);
        else
            plat::input::inject::KeyUp(KeySpace);
        input->Update();
    }
    uint32_t ClearColor()
    {
        // Nothing is drawn between begin and end, so the texel read back is the clear colour the
        // manager last left in the graph server.
        graph->beginScene();
        graph->endScene();
        return graph->getDevice()->BackBuffer()->TexelAt(1, 1);
    }
};
} // namespace

TEST_F(SplashManagerTest, ReadsTheSplashSectionsOfTheScriptInOrder)
{
    // The [other] section must be passed over, and [Splash] too, as section names are matched by
    // case; that leaves two items. The second has its keys in another order, a colour with a 0x
    // prefix and an unreadable colour, which is expected to give 0.
    const std::string path = Script(Item("first.png", 1, 0.5f, 2.f, 0.25f) + "[other]\nimage = no.png\n" +
                                    "[splash]\nimage = movie.ogv\nsound = chime.ogg\nvideo = 1\ncentered = 0\n"
                                    "skip = 2\nfadeintime = 1.5\nfadeouttime = 0\nshowtime = 3\n"
                                    "fadeincolor = 0x80FF0000\nfadeoutcolor = zz\n" +
                                    "[Splash]\nimage = case.png\n");
    SplashManager splash(path);
    ASSERT_EQ(splash.GetItems().size(), 2u);
    const SplashManager::Item& a = splash.GetItems()[0];
    EXPECT_EQ(a.file, dir.string() + "/first.png");
    // An empty sound stays empty and does not turn into the bare folder path.
    EXPECT_EQ(a.sound, "");
    EXPECT_FALSE(a.video);
    EXPECT_TRUE(a.centered);
    EXPECT_EQ(a.skip, 1);
    EXPECT_FLOAT_EQ(a.fadeInTime, 0.5f);
    EXPECT_FLOAT_EQ(a.showTime, 2.f);
    EXPECT_FLOAT_EQ(a.fadeOutTime, 0.25f);
    EXPECT_EQ(a.fadeInColor, 0xFF102030u);
    EXPECT_EQ(a.fadeOutColor, 0xFF405060u);
    const SplashManager::Item& b = splash.GetItems()[1];
    EXPECT_EQ(b.file, dir.string() + "/movie.ogv");
    EXPECT_EQ(b.sound, dir.string() + "/chime.ogg");
    EXPECT_TRUE(b.video);
    EXPECT_FALSE(b.centered);
    EXPECT_EQ(b.skip, 2);
    EXPECT_EQ(b.fadeInColor, 0x80FF0000u);
    EXPECT_EQ(b.fadeOutColor, 0u);
    EXPECT_EQ(splash.GetCurrentItem(), -1);
}

TEST_F(SplashManagerTest, WithoutItemsTheSequenceIsOverAtOnce)
{
    // The script has a section, but none named splash. Start must then refuse, and Update and Draw
    // must still be callable without a current item.
    SplashManager splash(Script("[intro]\nimage = x.png\n"));
    EXPECT_FALSE(splash.Start(true));
    EXPECT_EQ(splash.GetCurrentItem(), -1);
    EXPECT_FALSE(splash.Update(0.1f));
    splash.Draw();
}

TEST_F(SplashManagerTest, FadesInShowsFadesOutAndGoesToTheNextItem)
{
    SplashManager splash(Script(Item("a.png", 0, 1.f, 1.f, 0.5f) +
                                Item("b.png", 0, 0.f, 1.f, 0.f, "fadeincolor = FF0000FF\nfadeoutcolor = FF000000\n")));
    ASSERT_TRUE(splash.Start(true));
    EXPECT_EQ(splash.GetCurrentItem(), 0);
    // Start already sets the fade-in colour, before the first Update.
    EXPECT_EQ(ClearColor(), 0xFF102030u);
    EXPECT_FLOAT_EQ(splash.GetAlpha(), 0.f);

    struct Step {
        float dt;
        int item;
        float alpha;
        uint32_t clear;
    };
    // The rows are consecutive frames on one manager, so each depends on those before it. The
    // first item fades in for 1 s, shows for 1 s and fades out for 0.5 s: 0.25 s into the fade-out
    // leaves 0.25 / 0.5 = 0.5 alpha. The clear colour changes to the fade-out colour only on the
    // Update after the show time has run out.
    const Step steps[] = {
        {0.25f, 0, 0.25f, 0xFF102030}, // fading in
        {0.5f, 0, 0.75f, 0xFF102030},
        {0.5f, 0, 1.f, 0xFF102030},    // the fade-in ends below 0: shown in the same frame
        {0.75f, 0, 1.f, 0xFF102030},   // show time left: -0.25
        {0.25f, 0, 0.5f, 0xFF405060},  // fading out
        {0.25f, 0, 0.f, 0xFF405060},   // exactly 0 left
        {0.01f, 1, 0.f, 0xFF0000FF},   // the next item starts
        {0.5f, 1, 1.f, 0xFF0000FF},    // no fade-in: shown at once
        {0.6f, 1, 1.f, 0xFF0000FF},
        {0.01f, -1, 1.f, 0xFF000000},  // the last item ends without fade-out
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.item);
        splash.Update(s.dt);
        EXPECT_EQ(splash.GetCurrentItem(), s.item);
        EXPECT_NEAR(splash.GetAlpha(), s.alpha, 1e-5f);
        EXPECT_EQ(ClearColor(), s.clear);
    }
    EXPECT_FALSE(splash.Update(0.1f));
}

TEST_F(SplashManagerTest, SkipsOnlyDuringTheShowTimeAsTheItemAllows)
{
    struct Case {
        int skip;
        bool duringFadeIn;
        int itemAfterFadeOut; // after the press and the fade-out
    };
    // A show time of 10 s is far longer than the time each case runs, so item 0 can only be left
    // through the key.
    const Case cases[] = {
        {0, false, 0},  // not skippable: still showing
        {1, false, 1},  // this item ends, the next starts
        {2, false, -1}, // the whole sequence ends
        {1, true, 0},   // a press while fading in does nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.skip) + (c.duringFadeIn ? " fade-in" : " show"));
        SplashManager splash(Script(Item("a.png", c.skip, 0.5f, 10.f, 0.5f) + Item("b.png", 0, 0.5f, 10.f, 0.5f) +
                                    Item("c.png", 0, 0.5f, 10.f, 0.5f)));
        ASSERT_TRUE(splash.Start(true));
        // The cases share one input server, so each starts with the key up.
        Space(false);
        // 0.6 s is past the 0.5 s fade-in. Without this step the press arrives while the item is
        // still fading in.
        if (!c.duringFadeIn)
            splash.Update(0.6f); // into the show time
        Space(true);
        splash.Update(0.1f);
        // The key is up again before time goes on. In the fade-in case the fade ends only later,
        // at 0.1 + 0.25 + 0.25 = 0.6 s, so the test also shows that the early press is not
        // remembered.
        Space(false);
        Space(false);
        splash.Update(0.25f);
        splash.Update(0.25f); // fade-out over (when skipped)
        // The fade-out has exactly 0 left after the two quarter seconds; this further Update is
        // what moves on to the next item or ends the sequence.
        splash.Update(0.01f);
        EXPECT_EQ(splash.GetCurrentItem(), c.itemAfterFadeOut);
    }
}

TEST_F(SplashManagerTest, DrawsThePictureCentredOrStretched)
{
    // A 32 x 16 opaque green BMP.
    std::string bmp = "BM";
    auto u32 = [&](uint32_t v) { plat::le::Append32(bmp, v); };
    auto u16 = [&](uint16_t v) { plat::le::Append16(bmp, v); };
    // File size: 54 bytes of headers and 32 * 16 * 3 = 1536 bytes of pixels, 1590 in all. A row
    // takes 96 bytes, already a multiple of 4, so it needs no padding.
    u32(54 + 32 * 16 * 3);
    u32(0);
    u32(54);
    u32(40);
    u32(32);
    u32(16);
    u16(1);
    u16(24);
    // The remaining six header fields, 24 bytes, complete the 40-byte info header.
    for (int i = 0; i < 6; ++i)
        u32(0);
    // The length is given because the pixel starts with a zero byte, which would otherwise end the
    // string at once.
    for (int i = 0; i < 32 * 16; ++i)
        bmp += std::string("\x00\xff\x00", 3);
    WriteText(dir / "green.bmp", bmp);

    for (bool centered : {true, false}) {
        SCOPED_TRACE(centered);
        const std::string extra = centered ? "" : "centered = 0\n";
        std::string text = Item("green.bmp", 0, 0.f, 1.f, 0.f, "fadeincolor = FF000000\nfadeoutcolor = FF000000\n");
        // Replaces the 12 characters of "centered = 1" in place, so the section holds the key only
        // once.
        if (!centered)
            text.replace(text.find("centered = 1"), 12, "centered = 0");
        SplashManager splash(Script(text));
        ASSERT_TRUE(splash.Start(true));
        // With no fade-in the picture is fully opaque after this step, and 0.1 s is well inside
        // its show time of 1 s, so the pixels are pure green.
        splash.Update(0.1f);
        ASSERT_TRUE(graph->beginScene());
        splash.Draw();
        graph->endScene();
        const auto& back = graph->getDevice()->BackBuffer();
        // 320 x 240: centred at (144, 112) to (176, 128); stretched over everything.
        EXPECT_EQ(back->TexelAt(160, 120) & 0xFFFFFF, 0x00FF00u);
        EXPECT_EQ(back->TexelAt(5, 5) & 0xFFFFFF, centered ? 0u : 0x00FF00u);
        // Four pixels left of the centred picture, whose left edge is (320 - 32) / 2 = 144.
        EXPECT_EQ(back->TexelAt(140, 120) & 0xFFFFFF, centered ? 0u : 0x00FF00u);
    }
}
