/*
 * Draws the same random quads once with the scalar rasterizer and once with each vector level the
 * processor has, and requires equal pixels. The rig supplies seeded texels, quads and backgrounds,
 * and the draw helper changes only the target and the level of a shared state. The scalar image is
 * made first and serves as the reference, so both runs must start from the same background.
 */
#include "platform/gfx/testing/GfxTestUtil.h"

#include <cmath>
#include <random>

using namespace testkit::device;

namespace {

struct Rig {
    // The fixed seed repeats the same sequence on every run, so a failing round can be reproduced.
    // Adding or removing a draw from the generator changes all pictures and quads after it.
    std::mt19937 rng{7};

    uint32_t Any() { return uint32_t(rng()); }
    float Range(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

    // Random texels with opaque and transparent runs, so the kernels' shortcuts are taken too.
    TexturePtr Picture(int w, int h, Format format)
    {
        TexturePtr t = Texture::Create(w, h, format, Pool::Managed);
        LockedRect lr;
        EXPECT_EQ(t->Lock(lr, nullptr, false), Result::Ok);
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(lr.bits + size_t(y) * size_t(lr.pitch));
            for (int x = 0; x < w; ++x) {
                // Runs are eight texels long and move on by one run per row: row 0 starts opaque,
                // then transparent, then random, while row 1 starts with the transparent run.
                const int run = (x / 8 + y) % 3;
                const uint32_t alpha = run == 0 ? 255u : run == 1 ? 0u : Any() >> 24;
                // Transparent texels keep a random colour too, so a path that wrongly lets it
                // through shows up as a difference.
                row[x] = alpha << 24 | (Any() & 0xFFFFFF);
            }
        }
        (void)t->Unlock();
        return t;
    }

    // A rotated, scaled quad as a strip; sometimes axis-aligned and unscaled.
    void MakeQuad(Vertex* v, const Texture& t, bool gradient)
    {
        // Kind 0 keeps the angle at zero but scales, kind 1 keeps scale 1 and a whole-number
        // origin but still turns, and kinds 2 and 3 vary everything.
        const int kind = Int(0, 3);
        const float angle = kind == 0 ? 0.f : Range(0.f, 6.2832f);
        const float sx = kind == 1 ? 1.f : Range(0.3f, 2.5f), sy = kind == 1 ? 1.f : Range(0.3f, 2.5f);
        const float cx = kind == 1 ? float(Int(-10, 60)) : Range(-10.f, 70.f);
        const float cy = kind == 1 ? float(Int(-10, 40)) : Range(-10.f, 50.f);
        const float c = std::cos(angle), s = std::sin(angle);
        const bool outside = Int(0, 4) == 0; // texture coordinates past the edges: clamping
        const uint32_t flat = Int(0, 2) == 0 ? 0xFFFFFFFFu : Any();
        // Bit 0 of the index picks the right side and bit 1 the bottom, which gives strip order:
        // top left, top right, bottom left, bottom right.
        for (int i = 0; i < 4; ++i) {
            const float px = (i & 1) ? float(t.Width()) * sx : 0.f, py = (i & 2) ? float(t.Height()) * sy : 0.f;
            v[i].x = cx + px * c - py * s;
            v[i].y = cy + px * s + py * c;
            v[i].u = (i & 1) ? (outside ? 1.4f : 1.f) : (outside ? -0.3f : 0.f);
            v[i].v = (i & 2) ? (outside ? 1.2f : 1.f) : (outside ? -0.2f : 0.f);
            v[i].diffuse = gradient ? Any() : flat;
        }
    }
};

// Tries the quad as a whole first; when StripQuad declines it, two triangles sharing the edge from
// corner 1 to corner 2 cover it, both wound the same way.
void Draw(Texture& target, const RasterState& base, Simd simd, const Vertex* quad)
{
    RasterState s = base;
    s.target = &target;
    s.simd = simd;
    RasterCounters counters;
    Rasterizer raster(s, counters, true);
    if (!raster.StripQuad(quad)) {
        raster.Triangle(quad[0], quad[1], quad[2]);
        raster.Triangle(quad[1], quad[3], quad[2]);
    }
}

} // namespace

// Every vector path gives the scalar path's pixels, bit for bit: bilinear and
// point samples, flat and per-vertex colours, every colour operation and blend.
TEST(RasterizerSimd, VectorPathsMatchScalar)
{
    std::vector<Simd> levels{Simd::Sse2};
    if (BestSimd() == Simd::Avx2)
        levels.push_back(Simd::Avx2);
    Rig rig;
    // Widths of 37 and 5 are no multiples of four or eight, so rows do not divide evenly into
    // vector registers.
    const TexturePtr pictures[] = {rig.Picture(37, 29, Format::A8R8G8B8), rig.Picture(16, 16, Format::X8R8G8B8),
                                   rig.Picture(5, 3, Format::A8R8G8B8)};
    const ColorOp ops[] = {ColorOp::Modulate, ColorOp::Add, ColorOp::TextureMinusColor, ColorOp::ColorMinusTexture,
                           ColorOp::ColorOnly};
    const Blend blends[] = {Blend::Normal, Blend::Additive, Blend::Multiply};
    int draws = 0;
    for (ColorOp op : ops)
        for (Blend blend : blends)
            for (Filter filter : {Filter::Linear, Filter::Point})
                for (int round = 0; round < 12; ++round) {
                    const TexturePtr& picture = pictures[size_t(round) % 3];
                    RasterState state;
                    state.clip = Rect{0, 0, 80, 60};
                    // Round 11 draws without a texture, yet the quad still takes its size from the
                    // 5 by 3 picture (11 % 3 is 2).
                    state.texture = round == 11 ? nullptr : picture.get();
                    state.op = op;
                    state.blend = blend;
                    state.filter = filter;
                    Vertex quad[4];
                    rig.MakeQuad(quad, *picture, round % 2 == 1); // every other quad shaded per vertex
                    TexturePtr expected =
                        Texture::Create(80, 60, Format::A8R8G8B8, Pool::Default, Texture::UsageRenderTarget);
                    for (int i = 0; i < 80 * 60; ++i)
                        expected->TargetPixels()[i] = rig.Any();
                    // Saved before the scalar draw overwrites it, because each level has to blend
                    // over the same pixels.
                    std::vector<uint32_t> background(expected->TargetPixels(), expected->TargetPixels() + 80 * 60);
                    Draw(*expected, state, Simd::Scalar, quad);
                    for (Simd simd : levels) {
                        TexturePtr got =
                            Texture::Create(80, 60, Format::A8R8G8B8, Pool::Default, Texture::UsageRenderTarget);
                        std::copy(background.begin(), background.end(), got->TargetPixels());
                        Draw(*got, state, simd, quad);
                        int differing = 0;
                        for (int i = 0; i < 80 * 60; ++i)
                            differing += got->TargetPixels()[i] != expected->TargetPixels()[i];
                        ASSERT_EQ(differing, 0) << "simd " << int(simd) << " op " << int(op) << " blend "
                                                << int(blend) << " filter " << int(filter) << " round " << round;
                        ++draws;
                    }
                }
    // Guards against passing without a comparison; the loops make 5 * 3 * 2 * 12 = 360 draws per
    // level.
    EXPECT_GT(draws, 0);
}
