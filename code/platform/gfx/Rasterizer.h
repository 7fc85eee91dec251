#pragma once
#include "platform/gfx/Texture.h"
#include "platform/gfx/Types.h"

namespace plat::gfx {

// The instruction sets the hot loops can use; every one gives the same pixels.
enum class Simd { Scalar, Sse2, Avx2 };
// The best this processor runs: AVX2 when present, else SSE2.
Simd BestSimd();

// What one draw needs to know: where it goes and how pixels are made.
struct RasterState {
    Texture* target = nullptr;        // 32-bit ARGB pixels
    Rect clip;                        // inside the target
    const Texture* texture = nullptr; // null reads as opaque white
    ColorOp op = ColorOp::Modulate;
    Blend blend = Blend::Normal;
    Filter filter = Filter::Linear;
    Simd simd = BestSimd();
};

// Counts of the paths taken, for tests and benchmarks.
struct RasterCounters {
    uint64_t triangles = 0;
    uint64_t rects = 0;       // axis-aligned rectangles
    uint64_t blits = 0;       // of which unscaled texel-exact copies
    uint64_t lines = 0;
    uint64_t points = 0;
};

// The software rasteriser.
// Rules: pixel centres at (x + 0.5, y + 0.5); vertices snapped to 1/256 pixel;
// top-left fill rule; no culling; Gouraud colour and affine texture coordinates;
// texel centres at (i + 0.5) / size, clamp addressing; a point covers the pixel
// that contains it; a line covers its start pixel and not its end pixel.
// Colour (T texel, D vertex colour): Modulate T*D, Add T+D, TextureMinusColor
// T-D, ColorMinusTexture D-T, ColorOnly D, each saturated; alpha A = T.a * D.a.
// Blend with the target: Normal rgb = C*A + dst*(1-A), a = A*A + dst.a*(1-A);
// Additive rgb = C*A + dst, a = A*A + dst.a; Multiply rgb = dst*C, a = dst.a*A;
// all in 8-bit steps rounded to nearest.
class Rasterizer {
public:
    Rasterizer(const RasterState& state, RasterCounters& counters, bool fastPaths);

    void Triangle(const Vertex& a, const Vertex& b, const Vertex& c);
    // Draws a quad given as a strip (v0 v1 v2, v1 v3 v2) when it is an
    // axis-aligned rectangle with one colour; false when it is not (the caller
    // then draws its two triangles). Pixels are the same either way.
    bool StripQuad(const Vertex* v);
    // The same for a fan (v0 v1 v2, v0 v2 v3).
    bool FanQuad(const Vertex* v);
    // True when the quad (strip or fan order) would be drawn as an opaque copy
    // over every pixel of the whole target, so nothing under it shows; draws nothing.
    bool QuadCoversTarget(const Vertex* v, bool strip);
    void Line(const Vertex& a, const Vertex& b);
    void Point(const Vertex& a);

private:
    bool Rectangle(const Vertex* corners, int diagonalA, int diagonalB);
    void Span(int y, int x0, int x1, double s, double dsdx, double t, double dtdx, const float* colour,
              const float* dcolour, uint32_t flat);
    void Combine(uint32_t* dst, const uint32_t* tex, const uint32_t* col, int n);

    RasterState m_state;
    RasterCounters& m_counters;
    bool m_fast;
    bool* m_probe = nullptr; // set: Rectangle only tells whether it covers the target
};

} // namespace plat::gfx
