/*
 * Draws small scenes on a software device without a window and compares the resulting pixels with
 * exact values, along with the results of good and bad calls. Each test builds its own device
 * through Headless, sets the states it needs, draws with Quad or the primitive calls and reads the
 * back buffer or a render target. Expected supplies the blended colours, so the rasterizer is
 * checked against separate arithmetic. Several tests run with the fast paths on and off, because
 * both routes must give the same pixels.
 */
#include "platform/gfx/testing/GfxTestUtil.h"

#include <cmath>
#include <cstring>
#include <set>
#include <thread>

using namespace testkit::device;

namespace {

// The documented pixel rule computed independently, in doubles.
uint32_t Expected(ColorOp op, Blend blend, uint32_t T, uint32_t D, uint32_t P)
{
    auto ch = [](uint32_t c, int shift) { return double((c >> shift) & 255); };
    // Rounds half up and clamps to a byte. It is applied after each product, not just at the end,
    // because a single final rounding could differ by one.
    auto r8 = [](double v) { return std::clamp(std::floor(v + 0.5), 0.0, 255.0); };
    // Texture alpha times vertex alpha, whichever colour operation is chosen. Texel 0x80C08040
    // with colour 0xFF4080C0 gives A = 128. Under Modulate, red is 192 * 64 / 255 = 48, and Normal
    // over a red of 32 gives (48 * 128 + 32 * 127) / 255 = 40.
    const double A = r8(ch(T, 24) * ch(D, 24) / 255);
    double out[4];
    const double pa = ch(P, 24);
    switch (blend) {
    // Alpha goes through the blend like a colour channel, with A itself as the source: A = 128
    // over an opaque pixel gives (128 * 128 + 255 * 127) / 255 = 191, not 255.
    case Blend::Normal: out[0] = r8((A * A + pa * (255 - A)) / 255); break;
    case Blend::Additive: out[0] = std::min(255.0, r8(A * A / 255) + pa); break;
    case Blend::Multiply: out[0] = r8(pa * A / 255); break;
    }
    for (int i = 1; i < 4; ++i) {
        // Channels 1 to 3 are red, green and blue, at shifts 16, 8 and 0.
        const int shift = 24 - 8 * i;
        const double t = ch(T, shift), d = ch(D, shift), p = ch(P, shift);
        double c = 0;
        switch (op) {
        case ColorOp::Modulate: c = r8(t * d / 255); break;
        case ColorOp::Add: c = std::min(255.0, t + d); break;
        case ColorOp::TextureMinusColor: c = std::max(0.0, t - d); break;
        case ColorOp::ColorMinusTexture: c = std::max(0.0, d - t); break;
        case ColorOp::ColorOnly: c = d; break;
        }
        switch (blend) {
        case Blend::Normal: out[i] = r8((c * A + p * (255 - A)) / 255); break;
        case Blend::Additive: out[i] = std::min(255.0, r8(c * A / 255) + p); break;
        // Multiply leaves A out of the colour channels, so a fully transparent texel still changes
        // the target's colour. Only the alpha line above uses A.
        case Blend::Multiply: out[i] = r8(p * c / 255); break;
        }
    }
    return uint32_t(out[0]) << 24 | uint32_t(out[1]) << 16 | uint32_t(out[2]) << 8 | uint32_t(out[3]);
}

// Opaque texels with scattered colours, so that a sample taken one texel off shows as a wrong
// value. The product wraps modulo 2^32 and its top 24 bits become the colour. Alpha stays 0xFF, so
// a white quad under Normal blending copies the texels unchanged.
TexturePtr Pattern(int w, int h)
{
    std::vector<uint32_t> texels(size_t(w) * h);
    for (int i = 0; i < w * h; ++i)
        texels[i] = 0xFF000000u | uint32_t(i * 2654435761u) >> 8;
    return Argb(w, h, texels);
}

} // namespace

TEST(Device, EveryColourOperationWithEveryBlend)
{
    const ColorOp ops[] = {ColorOp::Modulate, ColorOp::Add, ColorOp::TextureMinusColor, ColorOp::ColorMinusTexture,
                           ColorOp::ColorOnly};
    const Blend blends[] = {Blend::Normal, Blend::Additive, Blend::Multiply};
    // The cases include a texel alpha of 0, half alphas on either input, and a target whose own
    // alpha is 0 or 0x80, since the target's alpha is part of the result too.
    struct Case {
        uint32_t texel, colour, target;
    } cases[] = {
        {0xFF804020, 0xFFFFFFFF, 0xFF000000}, {0x80C08040, 0xFF4080C0, 0xFF204060},
        {0xFF10E0F0, 0x80F01020, 0x80FFFFFF}, {0x00FFFFFF, 0xFFFFFFFF, 0xFF123456},
        {0xC0336699, 0x40FF00FF, 0x00000000}, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFAABBCC},
    };
    for (bool fast : {true, false})
        for (ColorOp op : ops)
            for (Blend blend : blends)
                for (const Case& c : cases) {
                    // A new device for each combination, so no state or pixel carries over from
                    // the one before.
                    auto d = Headless(12, 8);
                    d->SetFastPaths(fast);
                    (void)d->SetColorOp(op);
                    (void)d->SetBlend(blend);
                    // With a single texel each sample reads the same colour, which leaves the
                    // colour arithmetic as the only thing under test.
                    d->SetTexture(Argb(1, 1, {c.texel}));
                    (void)d->Clear(c.target);
                    // Seven pixels a row: four at once, then three one by one.
                    Quad(*d, 2, 2, 7, 3, c.colour);
                    const uint32_t want = Expected(op, blend, c.texel, c.colour, c.target);
                    SCOPED_TRACE(::testing::Message() << "op " << int(op) << " blend " << int(blend) << " fast "
                                                      << fast << std::hex << " texel " << c.texel << " colour "
                                                      << c.colour << " target " << c.target);
                    // The quad covers columns 2 to 8 and rows 2 to 4. Row 3 is read across its
                    // full width, so both the group of four and the three left over are compared.
                    for (int x = 2; x < 9; ++x)
                        EXPECT_EQ(RawPixel(*d->BackBuffer(), x, 3), want) << x;
                    // Neighbours just outside the quad must keep the clear colour, which catches a
                    // group of four that writes beyond the end of the row.
                    EXPECT_EQ(RawPixel(*d->BackBuffer(), 1, 1), c.target);
                    EXPECT_EQ(RawPixel(*d->BackBuffer(), 9, 3), c.target);
                }
}

// No texture is set, so the vertex colour must pass through Modulate unchanged. Its alpha of 128
// then blends over black: red becomes 128 and alpha 191.
TEST(Device, MissingTextureReadsOpaqueWhite)
{
    auto d = Headless(4, 4);
    (void)d->Clear(0xFF000000);
    Quad(*d, 0, 0, 4, 4, 0x80FF0000);
    EXPECT_EQ(RawPixel(*d->BackBuffer(), 0, 0), Expected(ColorOp::Modulate, Blend::Normal, 0xFFFFFFFF, 0x80FF0000,
                                                         0xFF000000));
}

// At whole-number positions and unscaled, each pixel centre falls on a texel centre. Linear
// filtering then gives full weight to one texel and must match point sampling exactly.
TEST(Device, TexelExactAtIntegerPositionsWithBothFilters)
{
    TexturePtr tex = Pattern(7, 5);
    for (bool fast : {true, false})
        for (Filter filter : {Filter::Point, Filter::Linear}) {
            auto d = Headless(20, 20);
            d->SetFastPaths(fast);
            (void)d->SetFilter(filter);
            d->SetTexture(tex);
            Quad(*d, 3, 4, 7, 5);
            for (int y = 0; y < 5; ++y)
                for (int x = 0; x < 7; ++x)
                    ASSERT_EQ(RawPixel(*d->BackBuffer(), 3 + x, 4 + y), tex->TexelAt(x, y))
                        << "fast " << fast << " filter " << int(filter) << " at " << x << "," << y;
            // The device is never cleared here, so these also rely on a new back buffer being
            // opaque black. They lie just left of, right of and below the quad, which spans
            // columns 3 to 9 and rows 4 to 8.
            EXPECT_EQ(RawPixel(*d->BackBuffer(), 2, 4), 0xFF000000u);
            EXPECT_EQ(RawPixel(*d->BackBuffer(), 10, 4), 0xFF000000u);
            EXPECT_EQ(RawPixel(*d->BackBuffer(), 3, 9), 0xFF000000u);
            // Equal pixels alone would not show which route ran. The counter proves that the quad
            // went through one blit with fast paths on and through none with them off.
            EXPECT_EQ(d->Stats().raster.blits, fast ? 1u : 0u);
        }
}

TEST(Device, SourceRectangleAndMirrorMapTexelsExactly)
{
    TexturePtr tex = Pattern(8, 8);
    for (bool fast : {true, false}) {
        auto d = Headless(16, 16);
        d->SetFastPaths(fast);
        (void)d->SetFilter(Filter::Linear);
        d->SetTexture(tex);
        // texels 2..5 of row 1..3, mirrored left to right
        Quad(*d, 4, 4, 4, 3, 0xFFFFFFFF, 6 / 8.f, 1 / 8.f, 2 / 8.f, 4 / 8.f);
        // u runs backwards from 6/8 to 2/8. The first pixel centre is an eighth of the way along,
        // at 5.5/8, which is texel 5; the fourth is at 2.5/8, texel 2. Hence 5 - x across and 1 +
        // y down.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                ASSERT_EQ(RawPixel(*d->BackBuffer(), 4 + x, 4 + y), tex->TexelAt(5 - x, 1 + y)) << fast;
    }
}

// Neither the position nor the scale (4 across, 3 down) lines pixels up with texels, so the two
// routes have to agree on their sampling positions and not just on whole texels.
TEST(Device, ScaledImageMatchesGeneralPath)
{
    TexturePtr tex = Pattern(6, 6);
    std::vector<uint32_t> frames[2];
    for (bool fast : {true, false}) {
        auto d = Headless(40, 40);
        d->SetFastPaths(fast);
        d->SetTexture(tex);
        Quad(*d, 1.5f, 2.25f, 24, 18);
        const uint32_t* p = d->BackBuffer()->Texels();
        // Copied out because the device, and its back buffer with it, ends with this pass. The
        // bool serves as the index: 0 holds the general path, 1 the fast one.
        frames[fast].assign(p, p + 40 * 40);
    }
    // Counts the differences so that a failure prints one number instead of two lists of 1600
    // pixels.
    int differing = 0;
    for (size_t i = 0; i < frames[0].size(); ++i)
        differing += frames[0][i] != frames[1][i];
    EXPECT_EQ(differing, 0);
}

// The right and bottom edges are excluded: a quad from 0 to 10 lights pixels 0 to 9, so quads
// placed side by side neither overlap nor leave a gap.
TEST(Device, FilledRectangleCoversHalfOpenArea)
{
    auto d = Headless(16, 16);
    (void)d->Clear(0);
    Quad(*d, 0, 0, 10, 10, 0xFFFFFFFF);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(RawPixel(*d->BackBuffer(), x, y), (x < 10 && y < 10) ? 0xFFFFFFFFu : 0u) << x << "," << y;
}

TEST(Device, SharedEdgesAreDrawnOnce)
{
    // A fan of eight triangles around an off-grid centre, additive at low alpha:
    // a pixel hit twice would come out brighter.
    for (bool fast : {true, false}) {
        auto d = Headless(32, 32);
        d->SetFastPaths(fast);
        (void)d->Clear(0);
        (void)d->SetBlend(Blend::Additive);
        (void)d->SetColorOp(ColorOp::ColorOnly);
        const float cx = 13.3f, cy = 14.7f;
        const float ring[][2] = {{2, 2}, {16, 1}, {30, 2}, {30.5f, 16}, {30, 30}, {16, 29.5f}, {2, 30}, {1, 16}, {2, 2}};
        // Eight triangles need the centre and nine ring points; the ring repeats its first point
        // to close the fan.
        std::vector<Vertex> fan = {{cx, cy, 0, 1, 0x40404040}};
        for (auto& p : ring)
            fan.push_back({p[0], p[1], 0, 1, 0x40404040});
        (void)d->DrawPrimitiveUP(Primitive::TriangleFan, 8, fan.data());
        std::set<uint32_t> values;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                values.insert(RawPixel(*d->BackBuffer(), x, y));
        // With no texture A is 0x40, so one hit adds 64 * 64 / 255 = 16 to each channel and gives
        // 0x10101010. A second hit would give 0x20202020, a third value in the set.
        const uint32_t once = Expected(ColorOp::ColorOnly, Blend::Additive, 0xFFFFFFFF, 0x40404040, 0);
        EXPECT_EQ(values, (std::set<uint32_t>{0u, once}));
    }
}

// Each line leaves out its end pixel, and the next line of the strip starts there, so the corners
// are filled. The last line ends on the first vertex, already lit by the first line. Coordinates 0
// and 9 thus light ten pixels a side.
TEST(Device, OutlineOfTenByTenCoversPixelsZeroToNine)
{
    auto d = Headless(16, 16);
    (void)d->Clear(0);
    const Vertex v[5] = {{0, 0, 0, 1, 0xFFFFFFFF}, {9, 0, 0, 1, 0xFFFFFFFF}, {9, 9, 0, 1, 0xFFFFFFFF},
                         {0, 9, 0, 1, 0xFFFFFFFF}, {0, 0, 0, 1, 0xFFFFFFFF}};
    (void)d->DrawPrimitiveUP(Primitive::LineStrip, 4, v);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool edge = (x <= 9 && y <= 9) && (x == 0 || x == 9 || y == 0 || y == 9);
            ASSERT_EQ(RawPixel(*d->BackBuffer(), x, y), edge ? 0xFFFFFFFFu : 0u) << x << "," << y;
        }
}

// The end pixel is left out in each direction, including leftwards and upwards. In the last case
// both ends fall in pixel (3, 3), so start and end are the same pixel and nothing is drawn.
TEST(Device, LinesCoverStartButNotEndPixel)
{
    struct Case {
        float x0, y0, x1, y1;
        std::vector<std::pair<int, int>> pixels;
    } cases[] = {
        {0, 0, 4, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {4.5f, 1.5f, 0.5f, 1.5f, {{4, 1}, {3, 1}, {2, 1}, {1, 1}}},
        {1, 1, 4, 4, {{1, 1}, {2, 2}, {3, 3}}},
        {2, 5, 2, 2, {{2, 5}, {2, 4}, {2, 3}}},
        {3, 3, 3.9f, 3.2f, {}},
    };
    for (const Case& c : cases) {
        auto d = Headless(8, 8);
        (void)d->Clear(0);
        const Vertex v[2] = {{c.x0, c.y0, 0, 1, 0xFFFFFFFF}, {c.x1, c.y1, 0, 1, 0xFFFFFFFF}};
        (void)d->DrawPrimitiveUP(Primitive::LineList, 1, v);
        std::set<std::pair<int, int>> want(c.pixels.begin(), c.pixels.end()), got;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                if (RawPixel(*d->BackBuffer(), x, y))
                    got.insert({x, y});
        EXPECT_EQ(got, want) << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
    }
}

// Coordinates are floored: 5.99 lands in column 5, and -0.5 in column -1, which is off the target.
// Truncating towards zero would put that third point in column 0, and the count of lit pixels
// would be 3.
TEST(Device, PointCoversThePixelThatContainsIt)
{
    auto d = Headless(8, 8);
    (void)d->Clear(0);
    const Vertex v[3] = {{2.0f, 3.0f, 0, 1, 0xFFFF0000}, {5.99f, 0.5f, 0, 1, 0xFF00FF00}, {-0.5f, 1, 0, 1, 0xFFFFFFFF}};
    (void)d->DrawPrimitiveUP(Primitive::PointList, 3, v);
    EXPECT_EQ(RawPixel(*d->BackBuffer(), 2, 3), 0xFFFF0000u);
    EXPECT_EQ(RawPixel(*d->BackBuffer(), 5, 0), 0xFF00FF00u);
    int lit = 0;
    for (int i = 0; i < 64; ++i)
        lit += d->BackBuffer()->Texels()[i] != 0;
    EXPECT_EQ(lit, 2);
}

// Vertex positions are target pixels and are not moved by the viewport's origin: the line at y
// 15.5 appears in row 15. The last viewport reaches beyond the 16 by 16 target, and drawing still
// stops at the target's edge.
TEST(Device, ViewportClipsDrawingAndClearing)
{
    auto d = Headless(16, 16);
    (void)d->Clear(0);
    (void)d->SetViewport(Rect{2, 3, 5, 4});
    (void)d->Clear(0xFF0000FF);
    (void)d->SetViewport(Rect{4, 4, 20, 20});
    Quad(*d, -10, -10, 40, 40, 0xFFFFFFFF);
    const Vertex line[2] = {{0, 15.5f, 0, 1, 0xFF00FF00}, {16, 15.5f, 0, 1, 0xFF00FF00}};
    (void)d->DrawPrimitiveUP(Primitive::LineList, 1, line);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            uint32_t want = 0;
            if (x >= 2 && x < 7 && y >= 3 && y < 7)
                want = 0xFF0000FF;
            // Tested second because the quad was drawn after the blue clear and covers it where
            // the two viewports overlap, at columns 4 to 6 and rows 4 to 6.
            if (x >= 4 && y >= 4)
                want = y == 15 ? 0xFF00FF00 : 0xFFFFFFFF;
            ASSERT_EQ(RawPixel(*d->BackBuffer(), x, y), want) << x << "," << y;
        }
}

// Changing the target in either direction sets the viewport to the whole of the new one. The 1 by
// 1 viewport set beforehand would otherwise cut off the clear and the quad that follow.
TEST(Device, RenderTargetTakesDrawingAndResetsViewport)
{
    auto d = Headless(16, 16);
    TexturePtr rt = d->CreateRenderTarget(8, 4, Format::A8R8G8B8);
    ASSERT_TRUE(rt);
    (void)d->SetViewport(Rect{0, 0, 1, 1});
    ASSERT_EQ(d->SetRenderTarget(rt), Result::Ok);
    EXPECT_EQ(d->GetViewport(), (Rect{0, 0, 8, 4}));
    (void)d->Clear(0x80102030);
    Quad(*d, 2, 1, 2, 2, 0xFFFF0000);
    (void)d->SetRenderTarget(nullptr);
    EXPECT_EQ(d->GetViewport(), (Rect{0, 0, 16, 16}));
    EXPECT_EQ(RawPixel(*rt, 0, 0), 0x80102030u);
    EXPECT_EQ(RawPixel(*rt, 3, 2), 0xFFFF0000u);
    // Drawn back unscaled, the target's pixels come through (alpha 0x80 blends).
    (void)d->Clear(0xFF000000);
    d->SetTexture(rt);
    Quad(*d, 5, 5, 8, 4);
    // The red square starts at (2, 1) in the target, and drawing the target at (5, 5) moves that
    // pixel to (7, 6).
    EXPECT_EQ(RawPixel(*d->BackBuffer(), 7, 6), 0xFFFF0000u);
    EXPECT_EQ(RawPixel(*d->BackBuffer(), 5, 5), Expected(ColorOp::Modulate, Blend::Normal, 0x80102030, 0xFFFFFFFF,
                                                         0xFF000000));
    // Plain textures cannot be targets.
    EXPECT_EQ(d->SetRenderTarget(Texture::Create(4, 4, Format::A8R8G8B8, Pool::Managed)), Result::InvalidCall);
}

// The clear stores a zero in the top byte. Sampling must read it as alpha 255; taken as 0, the
// quad would leave the black background as it was.
TEST(Device, BackBufferFormatWithoutAlphaSamplesOpaque)
{
    auto d = Headless(8, 8);
    TexturePtr rt = d->CreateRenderTarget(4, 4, Format::X8R8G8B8);
    (void)d->SetRenderTarget(rt);
    (void)d->Clear(0x00FF0000);
    (void)d->SetRenderTarget(nullptr);
    (void)d->Clear(0xFF000000);
    d->SetTexture(rt);
    Quad(*d, 0, 0, 4, 4);
    EXPECT_EQ(RawPixel(*d->BackBuffer(), 1, 1), 0xFFFF0000u);
}

// Colour is taken at pixel centres, so red runs from about 12.75 in column 0 to 242.25 in column
// 9. The triangles meet on a diagonal, and in columns 3 to 6 the two rows lie in different
// triangles, so equal rows show that both interpolate alike.
TEST(Device, GouraudColourFollowsVertices)
{
    auto d = Headless(10, 2);
    const Vertex v[4] = {{0, 0, 0, 1, 0xFF000000}, {10, 0, 0, 1, 0xFFFF0000}, {0, 2, 0, 1, 0xFF000000},
                         {10, 2, 0, 1, 0xFFFF0000}};
    (void)d->DrawPrimitiveUP(Primitive::TriangleStrip, 2, v);
    for (int x = 0; x < 10; ++x) {
        const uint32_t red = (RawPixel(*d->BackBuffer(), x, 0) >> 16) & 255;
        EXPECT_NEAR(double(red), 255.0 * (x + 0.5) / 10, 1.0) << x;
        EXPECT_EQ(RawPixel(*d->BackBuffer(), x, 0), RawPixel(*d->BackBuffer(), x, 1));
    }
}

TEST(Device, IndexedDrawsAndBadCalls)
{
    auto d = Headless(8, 8);
    (void)d->Clear(0);
    const Vertex v[4] = {{0, 0, 0, 1, 0xFFFFFFFF}, {4, 0, 0, 1, 0xFFFFFFFF}, {0, 4, 0, 1, 0xFFFFFFFF},
                         {4, 4, 0, 1, 0xFFFFFFFF}};
    const uint16_t idx[6] = {0, 1, 2, 2, 1, 3};
    EXPECT_EQ(d->DrawIndexedPrimitiveUP(Primitive::TriangleList, 2, idx, v, 4), Result::Ok);
    EXPECT_EQ(RawPixel(*d->BackBuffer(), 3, 3), 0xFFFFFFFFu);
    EXPECT_EQ(RawPixel(*d->BackBuffer(), 4, 4), 0u);
    // Index 4 is one past the four vertices passed in, so the draw is refused.
    const uint16_t bad[3] = {0, 1, 4};
    EXPECT_EQ(d->DrawIndexedPrimitiveUP(Primitive::TriangleList, 1, bad, v, 4), Result::InvalidCall);
    EXPECT_EQ(d->DrawPrimitiveUP(Primitive(9), 1, v), Result::InvalidCall);
    // With a count of zero there is nothing to read, so a null vertex pointer is accepted.
    EXPECT_EQ(d->DrawPrimitiveUP(Primitive::TriangleList, 0, nullptr), Result::Ok);
    // Coordinates that are not numbers or are enormous are not call errors. The draw has to return
    // Ok and, above all, come back.
    const Vertex nan[3] = {{NAN, 0, 0, 1}, {4, 0, 0, 1}, {0, 4, 0, 1}};
    EXPECT_EQ(d->DrawPrimitiveUP(Primitive::TriangleList, 1, nan), Result::Ok);
    const Vertex huge[3] = {{-1e30f, -1e30f, 0, 1}, {1e30f, -1e30f, 0, 1}, {0, 1e30f, 0, 1}};
    EXPECT_EQ(d->DrawPrimitiveUP(Primitive::TriangleList, 1, huge), Result::Ok);
    // The line has to be clipped before it is stepped: walking 2e30 pixels one by one would never
    // finish.
    const Vertex longLine[2] = {{-1e30f, 3.5f, 0, 1}, {1e30f, 3.5f, 0, 1}};
    EXPECT_EQ(d->DrawPrimitiveUP(Primitive::LineList, 1, longLine), Result::Ok);
    // A refused value must leave the previous state in place, here the default Modulate.
    EXPECT_EQ(d->SetColorOp(ColorOp(7)), Result::InvalidCall);
    EXPECT_EQ(d->GetColorOp(), ColorOp::Modulate);
}

// A refused second BeginScene leaves the open scene as it was, so a single EndScene still closes
// it.
TEST(Device, SceneCallsPair)
{
    auto d = Headless();
    EXPECT_EQ(d->EndScene(), Result::InvalidCall);
    EXPECT_EQ(d->BeginScene(), Result::Ok);
    EXPECT_EQ(d->BeginScene(), Result::InvalidCall);
    EXPECT_EQ(d->EndScene(), Result::Ok);
}

// Walks a device through loss and recovery. Reset is refused while the device is lost and works
// once it reports DeviceNotReset. Managed texels and the blend state survive, while the render
// target loses its content even though the test still holds it.
TEST(Device, ResetKeepsManagedTexturesAndDropsDefaultPool)
{
    auto d = Headless(16, 16);
    TexturePtr managed = Argb(2, 1, {0xFF112233, 0x80445566});
    TexturePtr target = d->CreateRenderTarget(4, 4, Format::A8R8G8B8);
    (void)d->SetRenderTarget(target);
    (void)d->Clear(0xFFFFFFFF);
    (void)d->SetRenderTarget(nullptr);
    (void)d->SetBlend(Blend::Additive);

    d->InjectState(Result::DeviceLost);
    EXPECT_EQ(d->TestCooperativeLevel(), Result::DeviceLost);
    EXPECT_EQ(d->Present(), Result::DeviceLost);
    EXPECT_EQ(d->Reset(d->GetPresentParams()), Result::DeviceLost);
    d->InjectState(Result::DeviceNotReset);
    EXPECT_EQ(d->TestCooperativeLevel(), Result::DeviceNotReset);
    PresentParams p = d->GetPresentParams();
    p.backBufferWidth = 20;
    ASSERT_EQ(d->Reset(p), Result::Ok);
    EXPECT_EQ(d->TestCooperativeLevel(), Result::Ok);
    EXPECT_EQ(d->BackBuffer()->Width(), 20);
    // Only the width was changed, so the viewport is again the whole back buffer, with the old
    // height of 16.
    EXPECT_EQ(d->GetViewport(), (Rect{0, 0, 20, 16}));
    EXPECT_EQ(managed->TexelAt(0, 0), 0xFF112233u);
    EXPECT_EQ(managed->TexelAt(1, 0), 0x80445566u);
    EXPECT_EQ(RawPixel(*target, 0, 0), 0u);
    EXPECT_EQ(d->GetBlend(), Blend::Additive);
    p.backBufferWidth = 0;
    EXPECT_EQ(d->Reset(p), Result::InvalidCall);
}

// There is no front buffer before the first Present. Afterwards it is a copy: clearing the back
// buffer does not touch it. The frame has one colour, so the half-size version must show that
// colour whichever filter scales it.
TEST(Device, PresentKeepsTheFrameAsFrontBuffer)
{
    auto d = Headless(8, 6);
    EXPECT_FALSE(d->GetFrontBuffer(8, 6));
    (void)d->Clear(0xFF336699);
    EXPECT_EQ(d->Present(), Result::Ok);
    (void)d->Clear(0);
    TexturePtr same = d->GetFrontBuffer(8, 6);
    ASSERT_TRUE(same);
    EXPECT_EQ(same->TexelAt(7, 5), 0xFF336699u);
    TexturePtr half = d->GetFrontBuffer(4, 3);
    EXPECT_EQ(half->TexelAt(3, 2), 0xFF336699u);
}

TEST(Device, HeadlessWindowMappingIsIdentity)
{
    auto d = Headless();
    int x = 0, y = 0;
    d->WindowToClient(12, 34, x, y);
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, 34);
}

// Texture creation, locking and unlocking on one thread must not disturb drawing on another. The
// made list belongs to the loader until join, and the main thread reads it only after that.
TEST(Device, TexturesAreMadeOnAnotherThreadWhileDrawing)
{
    auto d = Headless(64, 64);
    std::vector<TexturePtr> made;
    std::thread loader([&] {
        for (int i = 0; i < 50; ++i) {
            TexturePtr t = d->CreateTexture(16, 16, i % 2 ? Format::A8R8G8B8 : Format::R5G6B5, Pool::Managed);
            LockedRect lr;
            (void)t->Lock(lr, nullptr, false);
            // All bits set means white in both formats, since full 5 and 6 bit channels expand to
            // 255 and R5G6B5 has no alpha and reads as opaque. One check therefore serves both.
            std::memset(lr.bits, 0xFF, size_t(lr.pitch) * 16);
            (void)t->Unlock();
            made.push_back(t);
        }
    });
    TexturePtr mine = Pattern(8, 8);
    d->SetTexture(mine);
    for (int i = 0; i < 200; ++i)
        Quad(*d, float(i % 50), float(i % 40), 8, 8);
    loader.join();
    ASSERT_EQ(made.size(), 50u);
    for (const TexturePtr& t : made)
        EXPECT_EQ(t->TexelAt(15, 15), 0xFFFFFFFFu);
}
