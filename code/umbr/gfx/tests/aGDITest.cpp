// 2D primitives: what they cover on the back buffer, and their batches.
#include "aImageTestFixture.h"
#include "umbr/gfx/aGDI.h"

#include <cmath>

using namespace imagetest;

namespace {
class aGDITest : public Fixture {
protected:
    // Counts exact matches in the top left 64 x 64 pixels; a blended pixel counts only under its
    // resulting colour.
    int CountColoured(uint32_t colour)
    {
        int n = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                n += Pixel(x, y) == colour;
        return n;
    }
};
} // namespace

TEST_F(aGDITest, Rectangles)
{
    aGDI gdi;
    gdi.color = 0xFFFF0000;
    Begin();
    gdi.drawRect(0.f, 0.f, 10.f, 10.f, false);
    gdi.color = 0xFF00FF00;
    gdi.drawRect(aRect(20, 20, 5, 4), true);
    End();
    // The outline's corners are at 0 and 9: 36 pixels.
    EXPECT_EQ(Pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(Pixel(9, 0), 0xFFFF0000u);
    EXPECT_EQ(Pixel(9, 9), 0xFFFF0000u);
    EXPECT_EQ(Pixel(0, 9), 0xFFFF0000u);
    EXPECT_EQ(Pixel(10, 0), 0xFF000000u);
    EXPECT_EQ(Pixel(5, 5), 0xFF000000u);
    // Four sides of 10 pixels share four corners: 4 * 10 - 4 = 36.
    EXPECT_EQ(CountColoured(0xFFFF0000), 36);
    // The filled 5 x 4 rectangle covers x 20 to 24 and y 20 to 23.
    EXPECT_EQ(CountColoured(0xFF00FF00), 20);
    EXPECT_EQ(Pixel(20, 20), 0xFF00FF00u);
    EXPECT_EQ(Pixel(24, 23), 0xFF00FF00u);
}

TEST_F(aGDITest, QuadsAndAlpha)
{
    aGDI gdi;
    gdi.color = 0x80FFFFFF; // half-transparent white over black
    Begin();
    gdi.drawQuad(2.f, 2.f, 12.f, 2.f, 12.f, 8.f, 2.f, 8.f, true);
    gdi.color = 0xFF0000FF;
    gdi.drawQuad(30.f, 30.f, 40.f, 30.f, 40.f, 40.f, 30.f, 40.f, false);
    End();
    // Alpha 0x80 of white over black leaves 255 * 128 / 255 = 128, which is 0x80 in each channel.
    EXPECT_EQ(Pixel(2, 2), 0xFF808080u);
    EXPECT_EQ(Pixel(11, 7), 0xFF808080u);
    // A filled quad leaves out its right edge: x runs from 2 to 11.
    EXPECT_EQ(Pixel(12, 7), 0xFF000000u);
    EXPECT_EQ(Pixel(30, 30), 0xFF0000FFu);
    EXPECT_EQ(Pixel(35, 40), 0xFF0000FFu); // the outline goes through its corners
    EXPECT_EQ(Pixel(35, 35), 0xFF000000u);
}

TEST_F(aGDITest, EllipsesAndRings)
{
    aGDI gdi;
    EXPECT_EQ(gdi.getSegments(), 50);
    gdi.color = 0xFFFFFF00;
    Begin();
    gdi.drawEllipse(16.f, 16.f, 10.f, 6.f, true);
    gdi.color = 0xFF00FFFF;
    gdi.drawRing(48.f, 48.f, 8.f, 8.f, 48.f, 48.f, 12.f, 12.f);
    gdi.color = 0xFFFF00FF;
    gdi.drawEllipse(48.f, 16.f, 8.f, 8.f, false);
    End();
    // Filled and closed: the centre and points near the rim all round.
    for (const auto& [x, y] : {std::pair{16, 16}, {7, 16}, {24, 16}, {16, 11}, {16, 20}})
        EXPECT_EQ(Pixel(x, y), 0xFFFFFF00u) << x << "," << y;
    EXPECT_EQ(Pixel(16, 23), 0xFF000000u);
    // The area is pi * 10 * 6, about 188; the tolerance allows for the rim's pixels and the
    // straight segments.
    EXPECT_NEAR(CountColoured(0xFFFFFF00), 3.14159 * 10 * 6, 12);
    // The band between the ellipses is filled, the hole is not.
    EXPECT_EQ(Pixel(48, 48), 0xFF000000u);
    // 10 from the centre, between the inner radius 8 and the outer radius 12.
    EXPECT_EQ(Pixel(58, 48), 0xFF00FFFFu);
    EXPECT_EQ(Pixel(48, 38), 0xFF00FFFFu);
    EXPECT_NEAR(CountColoured(0xFF00FFFF), 3.14159 * (144 - 64), 12);
    // The outline: rim only.
    EXPECT_EQ(Pixel(48, 16), 0xFF000000u);
    EXPECT_NE(CountColoured(0xFFFF00FF), 0);
}

TEST_F(aGDITest, PointsInChunksOf400)
{
    aGDI gdi;
    // Each point sits on the centre of its own pixel, 64 to a row, so 1000 points must colour 1000
    // different pixels.
    std::vector<aVec2> points;
    for (int i = 0; i < 1000; ++i)
        points.emplace_back(float(i % 64) + 0.5f, float(i / 64) + 0.5f);
    Begin();
    // Reset after Begin so that only drawPoints is counted: 400 + 400 + 200 points make 3 calls.
    Device().ResetStats();
    gdi.drawPoints(points.data(), uint32_t(points.size()));
    EXPECT_EQ(Device().Stats().drawCalls, 3u);
    End();
    // The colour was never set, so this also checks that it starts as opaque white.
    EXPECT_EQ(CountColoured(0xFFFFFFFF), 1000);
    // 999 = 15 * 64 + 39, hence column 39 of row 15.
    EXPECT_EQ(Pixel(39, 15), 0xFFFFFFFFu); // point 999
    EXPECT_EQ(Pixel(40, 15), 0xFF000000u);
}

TEST_F(aGDITest, DrawsNothingWithoutServer)
{
    m_app.reset();
    aGDI withoutApp;
    EXPECT_TRUE(log.HasLine("aGDI. Error, aApplication object not created!"));
    m_app = std::make_unique<aApplication>();
    Begin(0xFF102030);
    // An application exists again, but this object was made without one and still draws nothing,
    // so the clear colour remains.
    withoutApp.drawRect(0.f, 0.f, 10.f, 10.f, true);
    End();
    EXPECT_EQ(Pixel(0, 0), 0xFF102030u);

    aGDI made;
    m_server.reset();
    made.drawRect(0.f, 0.f, 10.f, 10.f, true); // the server it was made with is gone
    aGDI withoutServer;
    EXPECT_TRUE(log.HasLine("aGDI. Error, aGraphServer object not created!"));
}
