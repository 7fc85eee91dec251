/*
 * Drives single credits elements directly, without a script or player. Each test first writes and
 * loads the pictures, fonts or texts an element looks up, then calls Init and checks sizes, states
 * or positions against worked numbers. The text and background tests also draw one scene and read
 * pixels back.
 */
#include "CreditsSceneTest.h"

#include "game/credits/ElementBack.h"
#include "game/credits/ElementFloatText.h"
#include "game/credits/ElementVarImage.h"
#include "umbr/gfx/aFont.h"
#include "umbr/kernel/aLocaleServer.h"

#include <vector>

using credtest::CreditsScene;

TEST_F(CreditsScene, VarImageCrossFadesAndKeepsTheLastPicture)
{
    WritePictures({{"p1", 4, 4, 0xFFFF0000}, {"p2", 4, 4, 0xFF00FF00}, {"p3", 4, 4, 0xFF0000FF}, {"p4", 4, 4, 0xFFFFFFFF}});
    UC::ElementVarImage show(hub->GetImageManager());
    show.Init("p1, p2, p3, p4", {{"ImageChangeTime", "8"}, {"ImageSize", "2 3"}});
    // The 8 s are shared by four pictures, 2 s each; ImageSize multiplies the 4 x 4 picture to 8 x
    // 12.
    EXPECT_FLOAT_EQ(show.GetPeriod(), 2.f);
    EXPECT_FLOAT_EQ(show.GetFadeTime(), 0.6f);
    EXPECT_FLOAT_EQ(show.GetBaseSize().x, 8.f);
    EXPECT_FLOAT_EQ(show.GetBaseSize().y, 12.f);
    show.Reset();
    const struct {
        int frames; // of 0.05 s
        std::vector<int> states;
    } rows[] = {
        {20, {2, 0, 0, 0}},  {34, {2, 1, 0, 0}},  {46, {3, 2, 0, 0}},  {60, {0, 2, 0, 0}},
        {74, {0, 2, 1, 0}},  {140, {0, 0, 0, 2}}, {400, {0, 0, 0, 2}},
    };
    // Carries over between rows, so frame counts are totals: the row for 34 adds 14 updates to the
    // 20 before it. The last row, at 20 s, shows that the show does not wrap round.
    int done = 0;
    for (const auto& r : rows) {
        for (; done < r.frames; ++done)
            show.Update(0.05f);
        std::vector<int> states;
        for (const UC::VarImageFrame& f : show.GetFrames())
            states.push_back(f.state);
        EXPECT_EQ(states, r.states) << r.frames * 0.05f << " s";
    }
}

TEST_F(CreditsScene, FloatTextEchoDriftsBesideTheText)
{
    WriteFont("S", 8, 30);
    WriteData("GameData/Language/English/t.txt", "a = \"AAAA\"\n");
    hub->GetLocaleServer()->LoadFile("language:t.txt", "");
    UC::ElementText::Fonts fonts;
    fonts["S"] = std::make_unique<aFont>("fonts:S.ini");
    UC::ElementFloatText text(&fonts);
    text.Init("a", {{"Font", "S"}});
    text.Reset();
    EXPECT_FLOAT_EQ(text.GetEchoOffset().x, 50.f);
    EXPECT_FLOAT_EQ(text.GetEchoOffset().y, 20.f);
    EXPECT_FLOAT_EQ(text.GetEchoSpeed().x, 10.f);
    EXPECT_FLOAT_EQ(text.GetEchoSpeed().y, 0.f);
    EXPECT_FLOAT_EQ(text.GetEchoAlpha(), 0.3f);
    text.Update(1.f);
    // After 1 s the echo has drifted from 50 to 60 pixels; four glyphs of 8 add 32. The height is
    // the echo's 20 plus one line of 30.
    EXPECT_FLOAT_EQ(text.GetWidth(), 60.f + 32.f);
    EXPECT_FLOAT_EQ(text.GetHeight(), 20.f + 30.f);
    // Doubling the height doubles the text, not the echo offset.
    text.SetSize({0.f, 2.f * 50.f});
    EXPECT_FLOAT_EQ(text.GetFontSize(), 2.f * 50.f / 50.f);
    // Brings back the natural size as well as the echo's start: at double size the text would
    // reach x = 164 and cover the black probe at 140. Now the text spans x 100 to 132 and the echo
    // starts at (160, 120).
    text.Reset();
    text.Update(1.f);

    text.SetPosition(100.f, 100.f);
    text.SetColor(0xFFFFFFFF);
    graph->setClearColor(0xFF000000);
    ASSERT_TRUE(graph->beginScene());
    text.Draw();
    graph->endScene();
    EXPECT_EQ(Pixel(110, 110), 0xFFFFFFFFu);
    const uint32_t echo = Pixel(170, 140) & 0xFF; // echo only: 30 % of white over black
    EXPECT_NEAR(int(echo), 76, 3);
    EXPECT_EQ(Pixel(140, 110), 0xFF000000u); // between the text and its echo

    // An id absent from the text table is logged and leaves an element of no width.
    UC::ElementText missing(&fonts);
    missing.Init("nowhere", {{"Font", "S"}});
    EXPECT_TRUE(log.HasLine("aLocaleServer. String [nowhere] not found"));
    EXPECT_FLOAT_EQ(missing.GetWidth(), 0.f);
}

TEST_F(CreditsScene, BackTilesTheScreenFromItsPosition)
{
    const struct {
        // The first tile lies above -100 and at most at 0, whole tiles away from the position: 130
        // - 2 * 100 = -70.
        float position;
        float first;
    } rows[] = {{130, -70}, {0, 0}, {-30, -30}, {-130, -30}, {100, 0}, {250, -50}};
    for (const auto& r : rows)
        EXPECT_FLOAT_EQ(UC::ElementBack::FirstTile(r.position, 100), r.first) << r.position;

    // Painted by hand because WritePictures makes one-colour pictures only; the red strip on the
    // left marks where each tile begins.
    imagegen::Picture tile = imagegen::Blank(100, 100, 0xFF00FF00);
    imagegen::FillRect(tile, 0, 0, 10, 100, 0xFFFF0000);
    WriteData("GameData/Images/Credits/tile.png", imagegen::EncodePng(tile));
    WriteData("GameData/Images/Credits/_images.list", "tile.png 8888 8888\n");
    hub->GetImageManager()->LoadList("images:Credits/_images.list", "");
    WriteData("back.ini", "[Back]\nBackImage = tile\n");
    UC::ElementBack back(hub->GetImageManager());
    back.Init((data / "back.ini").string(), {});
    back.SetPosition(130.f, 0.f);
    ASSERT_TRUE(graph->beginScene());
    back.Draw();
    graph->endScene();
    const struct {
        int x, y;
        uint32_t colour;
    } pixels[] = {{25, 5, 0xFF00FF00}, {35, 5, 0xFFFF0000}, {135, 700, 0xFFFF0000}, {1023, 767, 0xFF00FF00},
                  {1035 - 100, 300, 0xFFFF0000}};
    // Tiles start at x = -70, 30, 130 and so on, so 25 is still green and 35 is in a strip. The
    // low rows and the corner (1023, 767) prove that the tiling also runs downwards.
    for (const auto& p : pixels)
        EXPECT_EQ(Pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
}
