// Drawing pictures: position, source rectangle, colour, scale, rotation and
// mirroring, checked by reading the back buffer.
#include "umbr/gfx/testing/aImageTestFixture.h"

#include <cmath>

using namespace testkit::image;
using imagegen::Picture;

namespace {

constexpr float Pi = 3.14159265358979f;

// Every texel different: x in red, y in green, opaque.
Picture Grid(int w, int h)
{
    Picture p = imagegen::Blank(w, h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.At(x, y) = 0xFF000000u | uint32_t(20 + x * 20) << 16 | uint32_t(20 + y * 20) << 8 | 0x40;
    return p;
}

class aImageDraw : public Fixture {
protected:
    // The picture's texel that landed on back-buffer pixel (px, py), if any.
    bool TexelAt(const Picture& p, int px, int py, int& tx, int& ty)
    {
        const uint32_t c = Pixel(px, py);
        if ((c & 0xFF) != 0x40)
            return false;
        tx = (int((c >> 16) & 255) - 20) / 20;
        ty = (int((c >> 8) & 255) - 20) / 20;
        return tx >= 0 && ty >= 0 && tx < p.width && ty < p.height;
    }
};

} // namespace

TEST_F(aImageDraw, PositionSourceAndColour)
{
    const Picture p = Grid(6, 4);
    aImage image = FromPicture(p, "grid.png");
    Begin();
    image.draw(10.f, 20.f);
    const aRect part(2, 1, 3, 2);
    image.draw(30.f, 40.f, &part);
    const aRect none(0, 0, 0, 4);
    image.draw(50.f, 50.f, &none); // a source of width 0 draws nothing
    image.drawAt(int16_t(40), int16_t(2), 0xFF808080);
    m_server->setColor(1.f, 0.5f, 1.f, 1.f);
    image.drawPartAt(int16_t(0), int16_t(50), &part);
    End();

    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            ASSERT_EQ(Pixel(10 + x, 20 + y), p.At(x, y)) << x << "," << y;
    EXPECT_EQ(Pixel(16, 20), 0xFF000000u);
    EXPECT_EQ(Pixel(10, 24), 0xFF000000u);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            ASSERT_EQ(Pixel(30 + x, 40 + y), p.At(2 + x, 1 + y));
    EXPECT_EQ(Pixel(33, 40), 0xFF000000u);
    EXPECT_EQ(Pixel(50, 50), 0xFF000000u);
    // Colour 0x80 halves each channel (rounded to the nearest step).
    const uint32_t texel = p.At(0, 0), halved = Pixel(40, 2);
    EXPECT_NEAR(Ch(halved, 16), Ch(texel, 16) * 128 / 255, 1);
    // The server's colour: red factor 127 of 255.
    EXPECT_NEAR(Ch(Pixel(0, 50), 16), Ch(p.At(2, 1), 16) * 127 / 255, 1);
    EXPECT_EQ(Ch(Pixel(0, 50), 8), Ch(p.At(2, 1), 8));
}

TEST_F(aImageDraw, MirrorFlags)
{
    const Picture p = Grid(5, 3);
    aImage image = FromPicture(p, "grid.png");
    struct Case {
        uint32_t flags;
        bool leftRight, topBottom;
    };
    for (const Case c : {Case{0, false, false}, Case{1, false, true}, Case{2, true, false}, Case{3, true, true}}) {
        SCOPED_TRACE(c.flags);
        Begin();
        image.draw(8.f, 6.f, 0xFFFFFFFF, nullptr, 0.f, nullptr, c.flags);
        End();
        // The same columns and rows are covered, mirrored.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) {
                const int sx = c.leftRight ? 4 - x : x, sy = c.topBottom ? 2 - y : y;
                ASSERT_EQ(Pixel(8 + x, 6 + y), p.At(sx, sy)) << x << "," << y;
            }
        EXPECT_EQ(Pixel(7, 6), 0xFF000000u);
        EXPECT_EQ(Pixel(13, 6), 0xFF000000u);
        EXPECT_EQ(Pixel(8, 9), 0xFF000000u);
    }
}

TEST_F(aImageDraw, ScaleActsAboutTheCorner)
{
    const Picture p = Grid(3, 2);
    aImage image = FromPicture(p, "grid.png");
    const aVec2 twice(2.f, 3.f);
    Begin();
    image.draw(4.f, 4.f, 0xFFFFFFFF, &twice);
    End();
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            ASSERT_EQ(Pixel(4 + x, 4 + y), p.At(x / 2, y / 3)) << x << "," << y;
    EXPECT_EQ(Pixel(10, 4), 0xFF000000u);
    EXPECT_EQ(Pixel(4, 10), 0xFF000000u);
}

TEST_F(aImageDraw, PositiveRotationTurnsCounterClockwise)
{
    // An arrow pointing right: a bar with a red tip at its right end.
    Picture arrow = imagegen::Blank(8, 4, 0xFFFFFFFF);
    imagegen::FillRect(arrow, 6, 0, 2, 4, 0xFFFF0000);
    aImage image = FromPicture(arrow, "arrow.png");
    Begin();
    image.draw(20.f, 20.f, 0xFFFFFFFF, nullptr, Pi / 2.f); // about the middle (4, 2)
    End();
    // Counter-clockwise on the y-down screen, the tip points up: the picture
    // now covers x 22..25, y 18..25 with the red part on top, as text turned
    // by +90 degrees reads from bottom to top.
    for (int y = 18; y < 26; ++y)
        for (int x = 22; x < 26; ++x)
            ASSERT_EQ(Pixel(x, y), y < 20 ? 0xFFFF0000u : 0xFFFFFFFFu) << x << "," << y;
    EXPECT_EQ(Pixel(21, 22), 0xFF000000u);
    EXPECT_EQ(Pixel(26, 22), 0xFF000000u);
    EXPECT_EQ(Pixel(23, 17), 0xFF000000u);
    EXPECT_EQ(Pixel(23, 26), 0xFF000000u);

    // About a given centre: the top-left corner (0, 0); a half turn puts the
    // picture up and to the left of the position.
    const aVec2 corner(0.f, 0.f);
    Begin();
    image.draw(30.f, 30.f, 0xFFFFFFFF, nullptr, Pi, &corner);
    End();
    EXPECT_EQ(Pixel(29, 29), 0xFFFFFFFFu); // texel (0, 0)
    EXPECT_EQ(Pixel(22, 29), 0xFFFF0000u); // texel (7, 0)
    EXPECT_EQ(Pixel(30, 30), 0xFF000000u);
}

TEST_F(aImageDraw, MirrorTurnsWithThePicture)
{
    // Left-right mirror and a half turn about the middle equal a top-bottom mirror.
    const Picture p = Grid(5, 3);
    aImage image = FromPicture(p, "grid.png");
    Begin();
    image.draw(10.f, 10.f, 0xFFFFFFFF, nullptr, Pi, nullptr, aImage::FlagMirrorLeftRight);
    End();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            int tx = -1, ty = -1;
            ASSERT_TRUE(TexelAt(p, 10 + x, 10 + y, tx, ty)) << x << "," << y;
            EXPECT_EQ(tx, x);
            EXPECT_EQ(ty, 2 - y);
        }
    // Scaled by 2 and mirrored: the same 10 columns, mirrored.
    const aVec2 twice(2.f, 1.f);
    Begin();
    image.draw(10.f, 10.f, 0xFFFFFFFF, &twice, 0.f, nullptr, aImage::FlagMirrorLeftRight);
    End();
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(Pixel(10 + x, 10), p.At(4 - x / 2, 0)) << x;
    EXPECT_EQ(Pixel(20, 10), 0xFF000000u);
}

TEST_F(aImageDraw, NothingWithoutPictureOrScene)
{
    aImage empty;
    aImage broken(m_dir + "/none.png", 21, 21);
    Begin(0xFF102030);
    empty.draw(0.f, 0.f);
    broken.draw(0.f, 0.f);
    End();
    EXPECT_EQ(Pixel(0, 0), 0xFF102030u);
    // Outside a scene the sprite batch is closed: nothing happens.
    aImage image = FromPicture(Grid(2, 2), "grid.png");
    image.draw(0.f, 0.f);
    EXPECT_EQ(Pixel(0, 0), 0xFF102030u);
}
