// Sections: arithmetic; blending; sampling; vector kernels; kernel selection; spans and triangles;
// rectangles; lines and points.
#include "platform/gfx/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <immintrin.h>
#include <utility>

namespace plat::gfx {
namespace {

constexpr int64_t Sub = 256;           // sub-pixel steps per pixel
constexpr double Guard = 1048576.0;    // coordinates are clamped to +-2^20 pixels
constexpr int Chunk = 256;             // pixels shaded per pass

// --- arithmetic ------------------------------------------------------------

inline uint32_t Mul255(uint32_t a, uint32_t b)
{
    // Rounded a * b / 255 without a division, for factors up to 255: 128 * 128 + 128 gives 16512,
    // then (16512 + 64) >> 8 = 64.
    const uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}
// The same rounding for a sum already multiplied out. Blend sums c * A + p * (255 - A) stay within
// 255 * 255, so the result fits a channel.
inline uint32_t Div255(uint32_t x)
{
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// C++ division cuts towards zero, which would shift pixel bounds on the negative side: -3 / 2 is
// -1, but the floor is -2.
int64_t FloorDiv(int64_t a, int64_t b) // b > 0
{
    int64_t q = a / b;
    if (a % b != 0 && a < 0)
        --q;
    return q;
}
int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

// The limit keeps the integer arithmetic of Triangle in range: 2^20 pixels are 2^28 sub-pixel
// steps, differences reach 2^29 and their products 2^58, well inside 64 bits.
double ClampCoord(float v) { return std::clamp(double(v), -Guard, Guard); }
// Nearest 1/256 pixel, halves upwards: 10.5 becomes 2688.
int64_t Snap(float v) { return int64_t(std::floor(ClampCoord(v) * Sub + 0.5)); }
// Callers test this before Snap or ClampCoord, because a NaN passes through std::clamp and has no
// integer value.
bool Finite(const Vertex& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// --- blending --------------------------------------------------------------

template <ColorOp OP>
inline uint32_t OpChannel(uint32_t t, uint32_t d)
{
    // t is the texture's channel and d the vertex colour's, both 0..255. The operation is a
    // template argument, so the choice costs nothing per pixel.
    if constexpr (OP == ColorOp::Modulate)
        return Mul255(t, d);
    else if constexpr (OP == ColorOp::Add)
        return std::min<uint32_t>(t + d, 255);
    else if constexpr (OP == ColorOp::TextureMinusColor)
        return t > d ? t - d : 0;
    else if constexpr (OP == ColorOp::ColorMinusTexture)
        return d > t ? d - t : 0;
    else
        return d;
}

// Blends n pixels: the operation makes the colour channels from texel and vertex colour, while
// alpha is their product under each operation. BL then decides how these meet the target. The
// kernel pickers hand out one instance per pair of OP and BL.
template <ColorOp OP, Blend BL>
void CombineT(uint32_t* dst, const uint32_t* tex, const uint32_t* col, int n)
{
    for (int i = 0; i < n; ++i) {
        const uint32_t T = tex[i], D = col[i], P = dst[i];
        const uint32_t A = Mul255(T >> 24, D >> 24);
        uint32_t out;
        if constexpr (BL == Blend::Normal) {
            if (A == 0)
                continue; // rgb and alpha stay exactly as they are
            const uint32_t ia = 255 - A;
            // Alpha goes through the same weighting as the colours, with A as its own source
            // value: A = 128 over an opaque target gives (128 * 128 + 255 * 127) / 255 = 191, so
            // an opaque target does not stay opaque.
            out = Div255(A * A + (P >> 24) * ia) << 24;
            for (int shift = 0; shift < 24; shift += 8) {
                const uint32_t c = OpChannel<OP>((T >> shift) & 255, (D >> shift) & 255);
                out |= Div255(c * A + ((P >> shift) & 255) * ia) << shift;
            }
        } else if constexpr (BL == Blend::Additive) {
            // Each channel adds the source scaled by A and stops at 255; unclamped, a sum would
            // spill into the next channel.
            out = std::min<uint32_t>(255, Mul255(A, A) + (P >> 24)) << 24;
            for (int shift = 0; shift < 24; shift += 8) {
                const uint32_t c = OpChannel<OP>((T >> shift) & 255, (D >> shift) & 255);
                out |= std::min<uint32_t>(255, Mul255(c, A) + ((P >> shift) & 255)) << shift;
            }
        } else {
            // The colours are multiplied by c without regard to A, so a transparent texel can
            // still darken the target; A scales the target's alpha.
            out = Mul255(P >> 24, A) << 24;
            for (int shift = 0; shift < 24; shift += 8) {
                const uint32_t c = OpChannel<OP>((T >> shift) & 255, (D >> shift) & 255);
                out |= Mul255((P >> shift) & 255, c) << shift;
            }
        }
        dst[i] = out;
    }
}

// Texture x white over the target: the bulk of a 2D scene.
void SourceOverScalar(uint32_t* dst, const uint32_t* tex, int n)
{
    for (int i = 0; i < n; ++i) {
        const uint32_t T = tex[i];
        const uint32_t A = T >> 24;
        // Both shortcuts give what the formula would: with A 255 the target's share is 0, with A 0
        // the target is unchanged. For a white vertex colour the result equals CombineT with
        // Modulate and Normal.
        if (A == 255) {
            dst[i] = T;
        } else if (A != 0) {
            const uint32_t P = dst[i], ia = 255 - A;
            uint32_t out = Div255(A * A + (P >> 24) * ia) << 24;
            out |= Div255(((T >> 16) & 255) * A + ((P >> 16) & 255) * ia) << 16;
            out |= Div255(((T >> 8) & 255) * A + ((P >> 8) & 255) * ia) << 8;
            out |= Div255((T & 255) * A + (P & 255) * ia);
            dst[i] = out;
        }
    }
}

// --- sampling --------------------------------------------------------------

// Reads a texture at texel-space positions in 16.16 fixed point: texel i
// covers i .. i + 1; linear filtering uses 8-bit weights, so a position on a
// texel centre reads that texel alone.
struct Sampler {
    const uint32_t* texels;
    int w, h;
    uint32_t alphaOr;

    uint32_t At(int x, int y) const { return texels[size_t(y) * size_t(w) + size_t(x)] | alphaOr; }

    // Blends two channels per multiplication. Each channel has 16 bits of room and 255 * 256 still
    // fits, so none carries into its neighbour. Weight 0 gives a, 256 gives b; fractions are cut
    // off.
    static uint32_t Lerp(uint32_t a, uint32_t b, uint32_t f) // f 0..256
    {
        const uint32_t rb = (((a & 0xFF00FF) * (256 - f) + (b & 0xFF00FF) * f) >> 8) & 0xFF00FF;
        // Alpha and green are moved down before the multiplication, so the product's upper byte
        // lands in their own place and needs no shift back.
        const uint32_t ag = (((a >> 8) & 0xFF00FF) * (256 - f) + ((b >> 8) & 0xFF00FF) * f) & 0xFF00FF00;
        return rb | ag;
    }

    // The shift rounds down for negative positions too, and clamping repeats the edge texels
    // outside the picture.
    uint32_t Point(int64_t sx, int64_t sy) const
    {
        const int x = int(std::clamp<int64_t>(sx >> 16, 0, w - 1));
        const int y = int(std::clamp<int64_t>(sy >> 16, 0, h - 1));
        return At(x, y);
    }

    // A run of samples along a row (fixed t), linear filter.
    void LinearRow(int64_t sx, int64_t ds, int64_t sy, int n, uint32_t* out) const
    {
        // Moves from texel edges to texel centres and rounds to 8 bits. At 1.75 texels, 114688 -
        // 32768 + 128 = 82048, and >> 8 gives 320: texel 1 with weight 64 towards texel 2. At 1.5
        // the weight is 0.
        const int64_t ft = (sy - 32768 + 128) >> 8;
        const uint32_t fy = uint32_t(ft & 255);
        const int ya = int(std::clamp<int64_t>(ft >> 8, 0, h - 1)), yb = int(std::clamp<int64_t>((ft >> 8) + 1, 0, h - 1));
        const uint32_t* rowA = texels + size_t(ya) * size_t(w);
        const uint32_t* rowB = texels + size_t(yb) * size_t(w);
        for (int i = 0; i < n; ++i, sx += ds) {
            const int64_t fs = (sx - 32768 + 128) >> 8;
            const uint32_t fx = uint32_t(fs & 255);
            const int64_t x0 = fs >> 8;
            const int xa = int(std::clamp<int64_t>(x0, 0, w - 1)), xb = int(std::clamp<int64_t>(x0 + 1, 0, w - 1));
            const uint32_t top = fx ? Lerp(rowA[xa], rowA[xb], fx) : rowA[xa];
            if (fy == 0) {
                out[i] = top | alphaOr;
                continue;
            }
            const uint32_t bottom = fx ? Lerp(rowB[xa], rowB[xb], fx) : rowB[xa];
            // The rows are read raw and alphaOr is set at the end; for alpha this matches At, as
            // mixing 255 with 255 gives 255.
            out[i] = Lerp(top, bottom, fy) | alphaOr;
        }
    }

    uint32_t Linear(int64_t sx, int64_t sy) const
    {
        const int64_t fs = (sx - 32768 + 128) >> 8, ft = (sy - 32768 + 128) >> 8;
        const uint32_t fx = uint32_t(fs & 255), fy = uint32_t(ft & 255);
        const int64_t x0 = fs >> 8, y0 = ft >> 8;
        const int xa = int(std::clamp<int64_t>(x0, 0, w - 1)), ya = int(std::clamp<int64_t>(y0, 0, h - 1));
        if (fx == 0 && fy == 0)
            return At(xa, ya);
        const int xb = int(std::clamp<int64_t>(x0 + 1, 0, w - 1)), yb = int(std::clamp<int64_t>(y0 + 1, 0, h - 1));
        const uint32_t top = Lerp(At(xa, ya), At(xb, ya), fx);
        if (fy == 0)
            return top;
        return Lerp(top, Lerp(At(xa, yb), At(xb, yb), fx), fy);
    }
};

// --- vector kernels --------------------------------------------------------

// SSE2, the baseline of every x86-64.
namespace sse {
// The SSE2 register as the shared kernels see it. RasterSimd.inl is included once here and once in
// avx, each time after a V with matching operations, so a change to this set of operations
// concerns both.
struct V {
    using T = __m128i;
    static constexpr int N = 4;
    static constexpr bool Gathers = false;
    static void Gather(const Sampler&, int64_t, int64_t, int64_t, int64_t, T&, T&, T&, T&, T&, T&) {}
    static T Load(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
    static void Store(uint32_t* p, T v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
    // The first n (0 < n < N) pixels; the others read as zero and are not written.
    static T LoadPart(const uint32_t* p, int n)
    {
        // A copy through a local array, so memory past the n pixels is not read: it may lie
        // outside the row.
        alignas(16) uint32_t part[N] = {};
        for (int k = 0; k < n; ++k)
            part[k] = p[k];
        return _mm_load_si128(reinterpret_cast<const __m128i*>(part));
    }
    static void StorePart(uint32_t* p, T v, int n)
    {
        alignas(16) uint32_t part[N];
        _mm_store_si128(reinterpret_cast<__m128i*>(part), v);
        for (int k = 0; k < n; ++k)
            p[k] = part[k];
    }
    static T Set16(int v) { return _mm_set1_epi16(short(v)); }
    static T Set32(uint32_t v) { return _mm_set1_epi32(int(v)); }
    // Lo and Hi widen bytes to 16-bit channels, two pixels each, to make room for products; Pack
    // puts them back and clamps to 0..255.
    static T Lo(T v) { return _mm_unpacklo_epi8(v, _mm_setzero_si128()); }
    static T Hi(T v) { return _mm_unpackhi_epi8(v, _mm_setzero_si128()); }
    static T Pack(T lo, T hi) { return _mm_packus_epi16(lo, hi); }
    static T Add16(T a, T b) { return _mm_add_epi16(a, b); }
    static T Sub16(T a, T b) { return _mm_sub_epi16(a, b); }
    static T Mul16(T a, T b) { return _mm_mullo_epi16(a, b); }
    static T Shr8(T a) { return _mm_srli_epi16(a, 8); }
    static T Min16(T a, T b) { return _mm_min_epi16(a, b); }
    static T SubSat16(T a, T b) { return _mm_subs_epu16(a, b); }
    static T And(T a, T b) { return _mm_and_si128(a, b); }
    static T AndNot(T a, T b) { return _mm_andnot_si128(a, b); }
    static T Or(T a, T b) { return _mm_or_si128(a, b); }
    static T Div255(T x)
    {
        // The scalar Div255 in 16-bit lanes. At the top, 65025 + 128 = 65153 and 65153 + 254 =
        // 65407, still below 65536.
        x = _mm_add_epi16(x, _mm_set1_epi16(128));
        return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
    }
    static T Mul255(T a, T b) { return Div255(_mm_mullo_epi16(a, b)); }
    static T Alpha(T v) // each pixel's alpha lane copied to its four lanes
    {
        return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    }
    // All ones in each pixel's fourth lane, the alpha after Lo or Hi, and zero in the colour
    // lanes.
    static T AlphaLanes() { return _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0); }
    // The texels of four point samples, positions in 32-bit lanes: the texel
    // positions clamped in the register, the reads one by one.
    static T PointGather(const Sampler& s, int64_t sx, int64_t ds, int64_t sy, int64_t dt)
    {
        const T zero = _mm_setzero_si128();
        // SSE2 has no 32-bit min or max, so compare masks do the clamping: negative lanes become
        // 0, lanes above hi become hi.
        auto clamp = [&](T v, int hi) {
            v = _mm_andnot_si128(_mm_cmpgt_epi32(zero, v), v);
            const T top = _mm_set1_epi32(hi), over = _mm_cmpgt_epi32(v, top);
            return _mm_or_si128(_mm_and_si128(over, top), _mm_andnot_si128(over, v));
        };
        // Positions are narrowed to 32 bits, so they must lie within +-32768 texels to agree with
        // the 64-bit scalar path.
        const T X = _mm_setr_epi32(int(sx), int(sx + ds), int(sx + 2 * ds), int(sx + 3 * ds));
        const T Y = _mm_setr_epi32(int(sy), int(sy + dt), int(sy + 2 * dt), int(sy + 3 * dt));
        alignas(16) int32_t xs[N], ys[N], texels[N];
        _mm_store_si128(reinterpret_cast<__m128i*>(xs), clamp(_mm_srai_epi32(X, 16), s.w - 1));
        _mm_store_si128(reinterpret_cast<__m128i*>(ys), clamp(_mm_srai_epi32(Y, 16), s.h - 1));
        for (int k = 0; k < N; ++k)
            texels[k] = int32_t(s.texels[size_t(ys[k]) * size_t(s.w) + size_t(xs[k])]);
        return _mm_load_si128(reinterpret_cast<const __m128i*>(texels));
    }
    // 1 when every pixel is opaque, -1 when every pixel is transparent, else 0.
    static int AlphaState(T v)
    {
        const T a = _mm_and_si128(v, _mm_set1_epi32(int(0xFF000000u)));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_set1_epi32(int(0xFF000000u)))) == 0xFFFF)
            return 1;
        return _mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_setzero_si128())) == 0xFFFF ? -1 : 0;
    }
};
#include "platform/gfx/RasterSimd.inl"
} // namespace sse

// AVX2, chosen at run time.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif
namespace avx {
// The AVX2 counterpart. The byte and 16-bit operations work on each 128-bit half by itself: Lo
// holds pixels 0, 1, 4, 5 and Hi 2, 3, 6, 7. Pack works the same way, so a Lo and Hi pair returns
// in order. The functions are compiled for AVX2 and need a processor that has it.
struct V {
    using T = __m256i;
    static constexpr int N = 8;
    static constexpr bool Gathers = true;
    // The four texels and the weights of eight samples, positions in 32-bit lanes.
    static void Gather(const Sampler& s, int64_t sx, int64_t ds, int64_t sy, int64_t dt, T& a, T& b, T& c, T& d,
                       T& fx, T& fy)
    {
        const T steps = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
        const T X = _mm256_add_epi32(_mm256_set1_epi32(int(sx)), _mm256_mullo_epi32(steps, _mm256_set1_epi32(int(ds))));
        const T Y = _mm256_add_epi32(_mm256_set1_epi32(int(sy)), _mm256_mullo_epi32(steps, _mm256_set1_epi32(int(dt))));
        const T half = _mm256_set1_epi32(32768 - 128);
        const T fs = _mm256_srai_epi32(_mm256_sub_epi32(X, half), 8);
        const T ft = _mm256_srai_epi32(_mm256_sub_epi32(Y, half), 8);
        const T x0 = _mm256_srai_epi32(fs, 8), y0 = _mm256_srai_epi32(ft, 8);
        const T zero = _mm256_setzero_si256(), one = _mm256_set1_epi32(1);
        const T wMax = _mm256_set1_epi32(s.w - 1), hMax = _mm256_set1_epi32(s.h - 1);
        const T xa = _mm256_min_epi32(_mm256_max_epi32(x0, zero), wMax);
        const T xb = _mm256_min_epi32(_mm256_max_epi32(_mm256_add_epi32(x0, one), zero), wMax);
        const T ya = _mm256_min_epi32(_mm256_max_epi32(y0, zero), hMax);
        const T yb = _mm256_min_epi32(_mm256_max_epi32(_mm256_add_epi32(y0, one), zero), hMax);
        const T w = _mm256_set1_epi32(s.w);
        const T rowA = _mm256_mullo_epi32(ya, w), rowB = _mm256_mullo_epi32(yb, w);
        const auto* base = reinterpret_cast<const int*>(s.texels);
        // a and b are the left and right texels of the upper row, c and d those of the lower;
        // scale 4 turns texel indices into bytes. They are raw, without alphaOr.
        a = _mm256_i32gather_epi32(base, _mm256_add_epi32(rowA, xa), 4);
        b = _mm256_i32gather_epi32(base, _mm256_add_epi32(rowA, xb), 4);
        c = _mm256_i32gather_epi32(base, _mm256_add_epi32(rowB, xa), 4);
        d = _mm256_i32gather_epi32(base, _mm256_add_epi32(rowB, xb), 4);
        // Repeats the 8-bit weight in all four bytes of its pixel: 64 * 0x01010101 = 0x40404040.
        const T bytes = _mm256_set1_epi32(0x01010101), low = _mm256_set1_epi32(255);
        fx = _mm256_mullo_epi32(_mm256_and_si256(fs, low), bytes);
        fy = _mm256_mullo_epi32(_mm256_and_si256(ft, low), bytes);
    }
    // The texels of eight point samples, positions in 32-bit lanes.
    static T PointGather(const Sampler& s, int64_t sx, int64_t ds, int64_t sy, int64_t dt)
    {
        const T steps = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
        const T X = _mm256_add_epi32(_mm256_set1_epi32(int(sx)), _mm256_mullo_epi32(steps, _mm256_set1_epi32(int(ds))));
        const T Y = _mm256_add_epi32(_mm256_set1_epi32(int(sy)), _mm256_mullo_epi32(steps, _mm256_set1_epi32(int(dt))));
        const T zero = _mm256_setzero_si256();
        const T x = _mm256_min_epi32(_mm256_max_epi32(_mm256_srai_epi32(X, 16), zero), _mm256_set1_epi32(s.w - 1));
        const T y = _mm256_min_epi32(_mm256_max_epi32(_mm256_srai_epi32(Y, 16), zero), _mm256_set1_epi32(s.h - 1));
        const T index = _mm256_add_epi32(_mm256_mullo_epi32(y, _mm256_set1_epi32(s.w)), x);
        return _mm256_i32gather_epi32(reinterpret_cast<const int*>(s.texels), index, 4);
    }
    static T Load(const uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
    static void Store(uint32_t* p, T v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
    // Lane k is all ones when k < n: for n = 3 the first three. Masked loads and stores leave the
    // memory of the other lanes untouched.
    static T Mask(int n) { return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)); }
    static T LoadPart(const uint32_t* p, int n)
    {
        return _mm256_maskload_epi32(reinterpret_cast<const int*>(p), Mask(n));
    }
    static void StorePart(uint32_t* p, T v, int n) { _mm256_maskstore_epi32(reinterpret_cast<int*>(p), Mask(n), v); }
    static T Set16(int v) { return _mm256_set1_epi16(short(v)); }
    static T Set32(uint32_t v) { return _mm256_set1_epi32(int(v)); }
    static T Lo(T v) { return _mm256_unpacklo_epi8(v, _mm256_setzero_si256()); }
    static T Hi(T v) { return _mm256_unpackhi_epi8(v, _mm256_setzero_si256()); }
    static T Pack(T lo, T hi) { return _mm256_packus_epi16(lo, hi); }
    static T Add16(T a, T b) { return _mm256_add_epi16(a, b); }
    static T Sub16(T a, T b) { return _mm256_sub_epi16(a, b); }
    static T Mul16(T a, T b) { return _mm256_mullo_epi16(a, b); }
    static T Shr8(T a) { return _mm256_srli_epi16(a, 8); }
    static T Min16(T a, T b) { return _mm256_min_epi16(a, b); }
    static T SubSat16(T a, T b) { return _mm256_subs_epu16(a, b); }
    static T And(T a, T b) { return _mm256_and_si256(a, b); }
    static T AndNot(T a, T b) { return _mm256_andnot_si256(a, b); }
    static T Or(T a, T b) { return _mm256_or_si256(a, b); }
    static T Div255(T x)
    {
        x = _mm256_add_epi16(x, _mm256_set1_epi16(128));
        return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
    }
    static T Mul255(T a, T b) { return Div255(_mm256_mullo_epi16(a, b)); }
    static T Alpha(T v)
    {
        return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(v, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    }
    static T AlphaLanes() { return _mm256_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0); }
    static int AlphaState(T v)
    {
        const T a = _mm256_and_si256(v, _mm256_set1_epi32(int(0xFF000000u)));
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, _mm256_set1_epi32(int(0xFF000000u)))) == -1)
            return 1;
        return _mm256_movemask_epi8(_mm256_cmpeq_epi32(a, _mm256_setzero_si256())) == -1 ? -1 : 0;
    }
};
#include "platform/gfx/RasterSimd.inl"
} // namespace avx
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

// --- kernel selection ------------------------------------------------------

using CombineFn = void (*)(uint32_t*, const uint32_t*, const uint32_t*, int);
using LinearCombineFn = void (*)(const Sampler&, int64_t, int64_t, int64_t, int64_t, int, uint32_t, uint32_t*);

void LinearSpanScalar(const Sampler& s, int64_t sx, int64_t ds, int64_t sy, int64_t dt, int n, uint32_t* out)
{
    // With t fixed the two rows and their weight are found once for the whole run.
    if (dt == 0) {
        s.LinearRow(sx, ds, sy, n, out);
        return;
    }
    for (int i = 0; i < n; ++i, sx += ds, sy += dt)
        out[i] = s.Linear(sx, sy);
}

void PointSpanScalar(const Sampler& s, int64_t sx, int64_t ds, int64_t sy, int64_t dt, int n, uint32_t* out)
{
    for (int i = 0; i < n; ++i, sx += ds, sy += dt)
        out[i] = s.Point(sx, sy);
}

uint32_t PackColour(const float* c);

void GouraudSpanScalar(const float* colour, const float* dcolour, int base, int n, uint32_t* out)
{
    for (int i = 0; i < n; ++i) {
        float c[4];
        // Worked out from the span's start for each pixel instead of summed up, so rounding does
        // not build up and a new chunk, at a later base, continues without a step.
        for (int k = 0; k < 4; ++k)
            c[k] = colour[k] + dcolour[k] * float(base + i);
        out[i] = PackColour(c);
    }
}

// Samples n <= Chunk texels, then blends them with one colour.
template <ColorOp OP, Blend BL>
void LinearCombineScalar(const Sampler& s, int64_t sx, int64_t ds, int64_t sy, int64_t dt, int n, uint32_t colour,
                         uint32_t* dst)
{
    // Fixed buffers: n above Chunk would run past them, which is why Span cuts its work into
    // chunks.
    uint32_t tex[Chunk], col[Chunk];
    LinearSpanScalar(s, sx, ds, sy, dt, n, tex);
    std::fill_n(col, n, colour);
    CombineT<OP, BL>(dst, tex, col, n);
}

void LinearSourceOverScalar(const Sampler& s, int64_t sx, int64_t ds, int64_t sy, int64_t dt, int n, uint32_t,
                            uint32_t* dst)
{
    uint32_t tex[Chunk];
    LinearSpanScalar(s, sx, ds, sy, dt, n, tex);
    SourceOverScalar(dst, tex, n);
}

template <ColorOp OP>
std::pair<CombineFn, LinearCombineFn> PickScalarBlend(Blend b)
{
    // Run-time values become template arguments in two stages, first the operation in
    // PickScalarCombine, then the blend here. The default serves Normal, so another value would be
    // drawn as Normal.
    switch (b) {
    case Blend::Additive: return {&CombineT<OP, Blend::Additive>, &LinearCombineScalar<OP, Blend::Additive>};
    case Blend::Multiply: return {&CombineT<OP, Blend::Multiply>, &LinearCombineScalar<OP, Blend::Multiply>};
    default: return {&CombineT<OP, Blend::Normal>, &LinearCombineScalar<OP, Blend::Normal>};
    }
}

std::pair<CombineFn, LinearCombineFn> PickScalarCombine(ColorOp op, Blend b)
{
    switch (op) {
    case ColorOp::Add: return PickScalarBlend<ColorOp::Add>(b);
    case ColorOp::TextureMinusColor: return PickScalarBlend<ColorOp::TextureMinusColor>(b);
    case ColorOp::ColorMinusTexture: return PickScalarBlend<ColorOp::ColorMinusTexture>(b);
    case ColorOp::ColorOnly: return PickScalarBlend<ColorOp::ColorOnly>(b);
    default: return PickScalarBlend<ColorOp::Modulate>(b);
    }
}

// The kernels one draw uses. The linear ones sample and blend in one pass
// (n <= Chunk), with one vertex colour.
struct Kernels {
    // Each pointer has the same role in the three sets, so Span need not know the instruction set.
    // The members are filled by position in For, so their order matters there.
    CombineFn combine;
    void (*sourceOver)(uint32_t*, const uint32_t*, int);
    void (*linearSpan)(const Sampler&, int64_t, int64_t, int64_t, int64_t, int, uint32_t*);
    LinearCombineFn linearCombine;
    LinearCombineFn linearSourceOver;
    void (*pointSpan)(const Sampler&, int64_t, int64_t, int64_t, int64_t, int, uint32_t*);
    void (*gouraudSpan)(const float*, const float*, int, int, uint32_t*);

    static Kernels For(Simd simd, ColorOp op, Blend blend)
    {
        switch (simd) {
        case Simd::Avx2: {
            const auto [combine, linear] = avx::PickCombine(op, blend);
            return {combine,          &avx::SourceOver, &avx::LinearSpan,  linear, &avx::LinearSourceOver,
                    &avx::PointSpan, &avx::GouraudSpan};
        }
        case Simd::Sse2: {
            const auto [combine, linear] = sse::PickCombine(op, blend);
            return {combine,          &sse::SourceOver, &sse::LinearSpan,  linear, &sse::LinearSourceOver,
                    &sse::PointSpan, &sse::GouraudSpan};
        }
        default: {
            const auto [combine, linear] = PickScalarCombine(op, blend);
            return {combine,          &SourceOverScalar, &LinearSpanScalar, linear, &LinearSourceOverScalar,
                    &PointSpanScalar, &GouraudSpanScalar};
        }
        }
    }
};

// Texel-space position to 16.16, kept within +-2^16 texels.
int64_t Fixed(double v) { return std::llround(std::clamp(v, -65536.0, 65536.0) * 65536.0); }

uint32_t PackColour(const float* c)
{
    uint32_t out = 0;
    for (int i = 0; i < 4; ++i) {
        // Interpolated colours can end slightly outside 0..255, so they are clamped after
        // rounding. Element 0 is alpha and goes to the top byte, the order Unpack produces.
        const int v = std::clamp(int(c[i] + 0.5f), 0, 255);
        out |= uint32_t(v) << (24 - 8 * i);
    }
    return out;
}

void Unpack(uint32_t argb, float* c)
{
    c[0] = float(argb >> 24);
    c[1] = float((argb >> 16) & 255);
    c[2] = float((argb >> 8) & 255);
    c[3] = float(argb & 255);
}

} // namespace

Simd BestSimd()
{
    // Asked once; the static keeps the answer. Plain C++ is not offered here and has to be chosen
    // in the state.
    static const Simd best = __builtin_cpu_supports("avx2") ? Simd::Avx2 : Simd::Sse2;
    return best;
}

// --- spans and triangles ---------------------------------------------------

Rasterizer::Rasterizer(const RasterState& state, RasterCounters& counters, bool fastPaths)
    : m_state(state), m_counters(counters), m_fast(fastPaths)
{
    // Drawing is limited to this clip, and the pixel writes below have no bounds checks of their
    // own, so it must not reach past the target.
    m_state.clip = m_state.clip.Intersect(Rect{0, 0, state.target->Width(), state.target->Height()});
}

void Rasterizer::Combine(uint32_t* dst, const uint32_t* tex, const uint32_t* col, int n)
{
    Kernels::For(m_state.simd, m_state.op, m_state.blend).combine(dst, tex, col, n);
}

// Draws pixels x0 up to but not including x1 of row y, which the callers have clipped. s and t are
// texel positions at the centre of x0 and change by dsdx and dtdx per pixel. A colour pointer asks
// for interpolated colours; without it, flat is used and dcolour may be null.
void Rasterizer::Span(int y, int x0, int x1, double s, double dsdx, double t, double dtdx, const float* colour,
                      const float* dcolour, uint32_t flat)
{
    uint32_t tex[Chunk], col[Chunk];
    uint32_t* row = m_state.target->TargetPixels() + size_t(y) * size_t(m_state.target->Width());
    const Texture* texture = m_state.texture;
    const Sampler sampler = texture ? Sampler{texture->Texels(), texture->Width(), texture->Height(), texture->AlphaOr()}
                                    : Sampler{};
    const bool linear = m_state.filter == Filter::Linear;
    // Integer positions from here on: start + step * base is exact, so cutting a span into chunks
    // does not move a sample.
    const int64_t s0 = Fixed(s), t0 = Fixed(t);
    const int64_t ds = std::llround(std::clamp(dsdx, -65536.0, 65536.0) * 65536.0);
    const int64_t dt = std::llround(std::clamp(dtdx, -65536.0, 65536.0) * 65536.0);
    const Kernels kernels = Kernels::For(m_state.simd, m_state.op, m_state.blend);
    // Spans come row after row: the next row's pixels are fetched while this one is drawn.
    if (y + 1 < m_state.target->Height() && x1 - x0 <= Chunk)
        for (int x = x0; x < x1 + 16; x += 16)
            _mm_prefetch(reinterpret_cast<const char*>(row + m_state.target->Width() + std::min(x, x1 - 1)), _MM_HINT_T0);
    // A white vertex colour under Modulate leaves texels as they are, so the blend can skip the
    // colour. An untextured span goes through combine instead.
    const bool plainSourceOver = !colour && flat == 0xFFFFFFFF && m_state.op == ColorOp::Modulate &&
                                 m_state.blend == Blend::Normal && texture;
    for (int x = x0; x < x1; x += Chunk) {
        const int n = std::min(Chunk, x1 - x);
        const int base = x - x0;
        if (texture && linear && !colour) {
            const int64_t sx = s0 + ds * base, sy = t0 + dt * base;
            if (plainSourceOver)
                kernels.linearSourceOver(sampler, sx, ds, sy, dt, n, flat, row + x);
            else
                kernels.linearCombine(sampler, sx, ds, sy, dt, n, flat, row + x);
            continue;
        }
        if (texture) {
            int64_t sx = s0 + ds * base, sy = t0 + dt * base;
            if (linear) {
                kernels.linearSpan(sampler, sx, ds, sy, dt, n, tex);
            } else {
                kernels.pointSpan(sampler, sx, ds, sy, dt, n, tex);
            }
        } else {
            // No texture counts as a white one, so under Modulate the vertex colour is drawn as it
            // is.
            std::fill_n(tex, n, 0xFFFFFFFFu);
        }
        if (plainSourceOver) {
            kernels.sourceOver(row + x, tex, n);
            continue;
        }
        if (colour) {
            kernels.gouraudSpan(colour, dcolour, base, n, col);
        } else {
            std::fill_n(col, n, flat);
        }
        kernels.combine(row + x, tex, col, n);
    }
}

// Fills the pixels whose centres lie inside. Corners are snapped to 1/256 pixel so coverage is
// decided in exact integers; each row is solved for its first and last pixel, and Span draws the
// run with texture and colour values taken from planes through the corners.
void Rasterizer::Triangle(const Vertex& a, const Vertex& b, const Vertex& c)
{
    if (!Finite(a) || !Finite(b) || !Finite(c))
        return;
    const Vertex* v[3] = {&a, &b, &c};
    int64_t X[3], Y[3];
    for (int i = 0; i < 3; ++i) {
        X[i] = Snap(v[i]->x);
        Y[i] = Snap(v[i]->y);
    }
    // Twice the signed area in sub-pixel units. At zero there is nothing to fill, and plane would
    // divide by zero.
    int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
    if (area == 0)
        return;
    if (area < 0) {
        // Swapping two corners reverses the winding, so the inside is the positive side of each
        // edge; the vertices move along with X and Y to keep their attributes.
        std::swap(v[1], v[2]);
        std::swap(X[1], X[2]);
        std::swap(Y[1], Y[2]);
        area = -area;
    }
    ++m_counters.triangles;
    const Rect& clip = m_state.clip;
    const int64_t minX = std::min({X[0], X[1], X[2]}), maxX = std::max({X[0], X[1], X[2]});
    const int64_t minY = std::min({Y[0], Y[1], Y[2]}), maxY = std::max({Y[0], Y[1], Y[2]});
    // A pixel counts by its centre at px * 256 + 128. For minX 576 (2.25 pixels) the first is
    // ceil(448 / 256) = 2, whose centre 2.5 is the first to the right.
    const int64_t pxMin = std::max<int64_t>(clip.x, CeilDiv(minX - Sub / 2, Sub));
    const int64_t pxMax = std::min<int64_t>(clip.Right() - 1, FloorDiv(maxX - Sub / 2, Sub));
    const int64_t pyMin = std::max<int64_t>(clip.y, CeilDiv(minY - Sub / 2, Sub));
    const int64_t pyMax = std::min<int64_t>(clip.Bottom() - 1, FloorDiv(maxY - Sub / 2, Sub));
    if (pxMin > pxMax || pyMin > pyMax)
        return;

    // Edge i runs from vertex i to vertex i + 1; inside when dx*(Py-Ya) - dy*(Px-Xa) + bias >= 0.
    struct Edge {
        int64_t dx, dy, ax, ay, bias;
    } edges[3];
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        Edge& e = edges[i];
        e.dx = X[j] - X[i];
        e.dy = Y[j] - Y[i];
        e.ax = X[i];
        e.ay = Y[i];
        // A centre exactly on a top or left edge is drawn, on a bottom or right edge not: the bias
        // of -1 turns >= 0 into > 0 for integers. Two triangles side by side thus draw a pixel on
        // their shared edge once, where a second blend would show as a seam.
        const bool topLeft = e.dy < 0 || (e.dy == 0 && e.dx > 0);
        e.bias = topLeft ? 0 : -1;
    }

    // Attribute planes over the snapped positions.
    const double fx0 = double(X[0]) / Sub, fy0 = double(Y[0]) / Sub;
    const double ex1 = double(X[1] - X[0]) / Sub, ey1 = double(Y[1] - Y[0]) / Sub;
    const double ex2 = double(X[2] - X[0]) / Sub, ey2 = double(Y[2] - Y[0]) / Sub;
    const double det = ex1 * ey2 - ey1 * ex2;
    auto plane = [&](double a0, double a1, double a2, double& ddx, double& ddy) {
        const double d1 = a1 - a0, d2 = a2 - a0;
        // Solves for the change per pixel in x and y that takes a0 at vertex 0 to a1 and a2 at the
        // others. det is not 0, since the area is not.
        ddx = (d1 * ey2 - ey1 * d2) / det;
        ddy = (ex1 * d2 - d1 * ex2) / det;
    };
    const Texture* texture = m_state.texture;
    double s0 = 0, dsdx = 0, dsdy = 0, t0 = 0, dtdx = 0, dtdy = 0;
    if (texture) {
        const double W = texture->Width(), H = texture->Height();
        s0 = double(v[0]->u) * W;
        t0 = double(v[0]->v) * H;
        plane(s0, double(v[1]->u) * W, double(v[2]->u) * W, dsdx, dsdy);
        plane(t0, double(v[1]->v) * H, double(v[2]->v) * H, dtdx, dtdy);
    }
    const bool flat = v[0]->diffuse == v[1]->diffuse && v[0]->diffuse == v[2]->diffuse;
    float c0[4], c1[4], c2[4];
    double dcdx[4] = {}, dcdy[4] = {};
    if (!flat) {
        Unpack(v[0]->diffuse, c0);
        Unpack(v[1]->diffuse, c1);
        Unpack(v[2]->diffuse, c2);
        for (int k = 0; k < 4; ++k)
            plane(c0[k], c1[k], c2[k], dcdx[k], dcdy[k]);
    }

    for (int64_t py = pyMin; py <= pyMax; ++py) {
        const int64_t Py = py * Sub + Sub / 2;
        int64_t lo = pxMin, hi = pxMax;
        // Each edge narrows the run lo..hi. The edge value is linear in px, so the limit comes
        // from one division, not a test per pixel.
        for (const Edge& e : edges) {
            // E(px) = K - dy * Sub * px
            const int64_t K = e.dx * (Py - e.ay) - e.dy * (Sub / 2 - e.ax) + e.bias;
            if (e.dy == 0) {
                // A horizontal edge takes the whole row or none: hi below lo empties the run, and
                // the other edges can only narrow it further.
                if (K < 0)
                    hi = lo - 1;
            } else if (e.dy > 0) {
                // The value falls as px grows, so this edge gives the last pixel, rounded down;
                // the branch below gives the first, rounded up.
                hi = std::min(hi, FloorDiv(K, e.dy * Sub));
            } else {
                lo = std::max(lo, CeilDiv(-K, -e.dy * Sub));
            }
        }
        if (lo > hi)
            continue;
        // Distance from vertex 0 to the centre of the first pixel. Each row starts from the planes
        // again, so errors do not add up from row to row.
        const double cx = double(lo) + 0.5 - fx0, cy = double(py) + 0.5 - fy0;
        const double s = s0 + dsdx * cx + dsdy * cy, t = t0 + dtdx * cx + dtdy * cy;
        if (flat) {
            Span(int(py), int(lo), int(hi + 1), s, dsdx, t, dtdx, nullptr, nullptr, v[0]->diffuse);
        } else {
            float colour[4], dcolour[4];
            for (int k = 0; k < 4; ++k) {
                colour[k] = float(c0[k] + dcdx[k] * cx + dcdy[k] * cy);
                dcolour[k] = float(dcdx[k]);
            }
            Span(int(py), int(lo), int(hi + 1), s, dsdx, t, dtdx, colour, dcolour, 0);
        }
    }
}

// --- rectangles ------------------------------------------------------------

bool Rasterizer::StripQuad(const Vertex* v) { return Rectangle(v, 1, 2); }
// A fan's triangles 0-1-2 and 0-2-3 share the diagonal 0-2, a strip's 0-1-2 and 1-2-3 share 1-2.
// False means nothing was drawn, and the quad is left to be drawn as two triangles.
bool Rasterizer::FanQuad(const Vertex* v) { return Rectangle(v, 0, 2); }

// Asks whether the quad would replace the whole target with opaque texels. Rectangle runs with
// m_probe set, which makes it answer instead of draw; the counters are put back because it counts
// on the way.
bool Rasterizer::QuadCoversTarget(const Vertex* v, bool strip)
{
    bool covers = false;
    const RasterCounters counted = m_counters;
    m_probe = &covers;
    const bool rect = strip ? StripQuad(v) : FanQuad(v);
    m_probe = nullptr;
    m_counters = counted;
    return rect && covers;
}

// Draws an axis-parallel quad with one colour, covering the same pixels as its two triangles
// would. Tries a straight texel copy first, then falls back to one Span per row. Returns false
// before touching anything when the shape, colours or texture coordinates do not fit.
bool Rasterizer::Rectangle(const Vertex* v, int diagonalA, int diagonalB)
{
    if (!m_fast)
        return false;
    for (int i = 0; i < 4; ++i)
        if (!Finite(v[i]) || v[i].diffuse != v[0].diffuse)
            return false;
    int64_t X[4], Y[4];
    for (int i = 0; i < 4; ++i) {
        X[i] = Snap(v[i].x);
        Y[i] = Snap(v[i].y);
    }
    // The diagonal shared by the two triangles joins opposite corners, and the
    // other two corners complete the rectangle.
    const int a = diagonalA, b = diagonalB;
    int others[2], n = 0;
    for (int i = 0; i < 4; ++i)
        if (i != a && i != b)
            others[n++] = i;
    // Corners level with each other cannot be opposite; this also keeps the divisions by width and
    // height below from being by zero.
    if (X[a] == X[b] || Y[a] == Y[b])
        return false;
    const int o1 = others[0], o2 = others[1];
    // The other two corners may come in either order: with the diagonal (0, 0) to (4, 2), cornersA
    // is (0, 2) then (4, 0), cornersB the reverse.
    const bool cornersA = X[o1] == X[a] && Y[o1] == Y[b] && X[o2] == X[b] && Y[o2] == Y[a];
    const bool cornersB = X[o1] == X[b] && Y[o1] == Y[a] && X[o2] == X[a] && Y[o2] == Y[b];
    if (!cornersA && !cornersB)
        return false;
    // u must follow x alone and v follow y alone.
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j) {
            // Corners with the same x must agree in u, and those with the same y in v; a turned or
            // sheared texture has to go through the triangles.
            if (X[i] == X[j] && v[i].u != v[j].u)
                return false;
            if (Y[i] == Y[j] && v[i].v != v[j].v)
                return false;
        }
    const int left = X[a] < X[b] ? a : b, right = left == a ? b : a;
    const int top = Y[a] < Y[b] ? a : b, bottom = top == a ? b : a;
    ++m_counters.rects;

    const Rect& clip = m_state.clip;
    const int64_t pxMin = std::max<int64_t>(clip.x, CeilDiv(X[left] - Sub / 2, Sub));
    // The extra -1 leaves out a centre lying on the right edge, as Triangle's edge rule does: a
    // right edge at 2.5 pixels (640) gives floor(511 / 256) = 1.
    const int64_t pxMax = std::min<int64_t>(clip.Right() - 1, FloorDiv(X[right] - Sub / 2 - 1, Sub));
    const int64_t pyMin = std::max<int64_t>(clip.y, CeilDiv(Y[top] - Sub / 2, Sub));
    const int64_t pyMax = std::min<int64_t>(clip.Bottom() - 1, FloorDiv(Y[bottom] - Sub / 2 - 1, Sub));
    // Nothing inside the clip still counts as handled: false would ask for the two triangles
    // instead.
    if (pxMin > pxMax || pyMin > pyMax)
        return true;
    if (m_probe) {
        const Rect whole{0, 0, m_state.target->Width(), m_state.target->Height()};
        if (!(clip == whole) || pxMin != 0 || pyMin != 0 || pxMax != whole.width - 1 || pyMax != whole.height - 1)
            return true;
    }

    const double fxl = double(X[left]) / Sub, fxr = double(X[right]) / Sub;
    const double fyt = double(Y[top]) / Sub, fyb = double(Y[bottom]) / Sub;
    const Texture* texture = m_state.texture;
    const uint32_t colour = v[0].diffuse;
    double sl = 0, dsdx = 0, tt = 0, dtdy = 0;
    if (texture) {
        const double W = texture->Width(), H = texture->Height();
        sl = double(v[left].u) * W;
        dsdx = (double(v[right].u) * W - sl) / (fxr - fxl);
        tt = double(v[top].v) * H;
        dtdy = (double(v[bottom].v) * H - tt) / (fyb - fyt);
    }

    // Unscaled and on texel centres: copy texels (mirrored when the step is -1).
    if (texture) {
        // The step tolerance is 64 times tighter than the offset's, because an error in the step
        // grows with each pixel: at 1/65536 it is 1/64 texel after 1024 pixels.
        constexpr double Eps = 1.0 / 1024;
        auto aligned = [&](double step, double s0, double f0, int& dir, int64_t& offset) {
            if (std::fabs(step - 1.0) < Eps / 64)
                dir = 1;
            else if (std::fabs(step + 1.0) < Eps / 64)
                dir = -1;
            else
                return false;
            // texel = dir * pixel + offset
            const double o = dir > 0 ? s0 - f0 : s0 + f0 - 1.0;
            // Must be whole, or the samples would fall between texels. A mirrored picture 4 texels
            // wide with its left edge at 0 has s0 = 4, so o is 3: pixel 0 reads texel 3, pixel 3
            // reads texel 0.
            offset = int64_t(std::llround(o));
            return std::fabs(o - double(offset)) < Eps;
        };
        int dirX = 0, dirY = 0;
        int64_t offX = 0, offY = 0;
        if (aligned(dsdx, sl, fxl, dirX, offX) && aligned(dtdy, tt, fyt, dirY, offY)) {
            const int64_t tx0 = dirX * pxMin + offX, tx1 = dirX * pxMax + offX;
            const int64_t ty0 = dirY * pyMin + offY, ty1 = dirY * pyMax + offY;
            const int64_t W = texture->Width(), H = texture->Height();
            // The copy does not clamp, so a range reaching outside the texture is left to Span,
            // which repeats the edge texels.
            if (std::min(tx0, tx1) >= 0 && std::max(tx0, tx1) < W && std::min(ty0, ty1) >= 0 &&
                std::max(ty0, ty1) < H) {
                ++m_counters.blits;
                const int n = int(pxMax - pxMin + 1);
                const uint32_t alphaOr = texture->AlphaOr();
                const bool white = colour == 0xFFFFFFFF && m_state.op == ColorOp::Modulate;
                // Opaque texels that no colour changes replace the target outright. Mirroring in x
                // rules out a memory copy; in y it does not, as rows are then copied one by one.
                const bool copy = white && texture->IsOpaque() && dirX > 0 &&
                                  (m_state.blend == Blend::Normal);
                if (m_probe) {
                    *m_probe = copy;
                    return true;
                }
                const int64_t targetW = m_state.target->Width();
                // Equal widths of copy, texture and target mean the rows follow on without gaps.
                // alphaOr must be 0, as a plain copy could not set those bits.
                if (copy && alphaOr == 0 && dirY > 0 && n == W && n == targetW) {
                    // Whole rows on both sides: one block.
                    std::memcpy(m_state.target->TargetPixels() + size_t(pyMin) * size_t(n),
                                texture->Texels() + size_t(ty0) * size_t(n), size_t(n) * size_t(pyMax - pyMin + 1) * 4);
                    return true;
                }
                uint32_t tex[Chunk], col[Chunk];
                std::fill_n(col, std::min(n, Chunk), colour);
                for (int64_t py = pyMin; py <= pyMax; ++py) {
                    const int64_t ty = dirY * py + offY;
                    const uint32_t* src = texture->Texels() + size_t(ty) * size_t(W);
                    uint32_t* dst = m_state.target->TargetPixels() +
                                    size_t(py) * size_t(m_state.target->Width()) + size_t(pxMin);
                    if (copy && alphaOr == 0) {
                        std::memcpy(dst, src + tx0, size_t(n) * 4);
                        continue;
                    }
                    for (int x = 0; x < n; x += Chunk) {
                        const int m = std::min(Chunk, n - x);
                        const uint32_t* texels;
                        // Texels are blended straight from the texture when they need neither
                        // mirroring nor alphaOr; otherwise they are gathered in tex first.
                        if (dirX > 0 && alphaOr == 0) {
                            texels = src + tx0 + x;
                        } else {
                            for (int i = 0; i < m; ++i)
                                tex[i] = src[tx0 + int64_t(dirX) * (x + i)] | alphaOr;
                            texels = tex;
                        }
                        if (copy)
                            std::memcpy(dst + x, texels, size_t(m) * 4);
                        else if (white && m_state.blend == Blend::Normal)
                            Kernels::For(m_state.simd, m_state.op, m_state.blend).sourceOver(dst + x, texels, m);
                        else
                            Combine(dst + x, texels, col, m);
                    }
                }
                return true;
            }
        }
    }

    if (m_probe)
        return true;
    // The horizontal start is the same for each row; t changes from row to row only, which is why
    // Span gets a t step of 0.
    const double cx = double(pxMin) + 0.5 - fxl;
    for (int64_t py = pyMin; py <= pyMax; ++py) {
        const double t = tt + dtdy * (double(py) + 0.5 - fyt);
        Span(int(py), int(pxMin), int(pxMax + 1), sl + dsdx * cx, dsdx, t, 0.0, nullptr, nullptr, colour);
    }
    return true;
}

// --- lines and points ------------------------------------------------------

void Rasterizer::Line(const Vertex& a, const Vertex& b)
{
    if (!Finite(a) || !Finite(b))
        return;
    const int64_t x0 = int64_t(std::floor(ClampCoord(a.x))), y0 = int64_t(std::floor(ClampCoord(a.y)));
    const int64_t x1 = int64_t(std::floor(ClampCoord(b.x))), y1 = int64_t(std::floor(ClampCoord(b.y)));
    const int64_t dx = x1 - x0, dy = y1 - y0;
    const int64_t adx = std::llabs(dx), ady = std::llabs(dy);
    // One pixel per step along the longer axis. Steps run to n - 1, so the end pixel is not drawn
    // and a line of zero length draws nothing; a line that goes on from the end does not blend the
    // shared pixel twice.
    const int64_t n = std::max(adx, ady);
    if (n == 0)
        return;
    ++m_counters.lines;
    const bool xMajor = adx >= ady;
    const int64_t major0 = xMajor ? x0 : y0, minor0 = xMajor ? y0 : x0;
    const int64_t majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1, minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const int64_t aMajor = xMajor ? adx : ady, aMinor = xMajor ? ady : adx;
    const Rect& clip = m_state.clip;
    const int64_t lo = xMajor ? clip.x : clip.y, hi = (xMajor ? clip.Right() : clip.Bottom()) - 1;
    // Steps k whose major coordinate lies inside the clip.
    int64_t kMin = 0, kMax = n - 1;
    // Solving the clip for k skips the hidden part of a long line without walking it.
    if (majorStep > 0) {
        kMin = std::max(kMin, lo - major0);
        kMax = std::min(kMax, hi - major0);
    } else {
        kMin = std::max(kMin, major0 - hi);
        kMax = std::min(kMax, major0 - lo);
    }
    const Texture* texture = m_state.texture;
    const double W = texture ? texture->Width() : 0, H = texture ? texture->Height() : 0;
    const bool flat = a.diffuse == b.diffuse;
    float ca[4], cb[4];
    Unpack(a.diffuse, ca);
    Unpack(b.diffuse, cb);
    for (int64_t k = kMin; k <= kMax; ++k) {
        const int64_t major = major0 + majorStep * k;
        // Rounds k * aMinor / aMajor to the nearest pixel, halves away from the start: 4 across
        // and 2 down gives 0, 1, 1, 2.
        const int64_t minor = minor0 + minorStep * ((2 * k * aMinor + aMajor) / (2 * aMajor));
        const int64_t px = xMajor ? major : minor, py = xMajor ? minor : major;
        // The range of k covered the longer axis alone; the other one is tested here.
        if (px < clip.x || px >= clip.Right() || py < clip.y || py >= clip.Bottom())
            continue;
        const double f = double(k) / double(n);
        const double s = (double(a.u) + (double(b.u) - a.u) * f) * W;
        const double t = (double(a.v) + (double(b.v) - a.v) * f) * H;
        uint32_t colour = a.diffuse;
        if (!flat) {
            float c[4];
            for (int i = 0; i < 4; ++i)
                c[i] = float(ca[i] + (cb[i] - ca[i]) * f);
            colour = PackColour(c);
        }
        // A span of one pixel with zero steps, so lines share the sampling and blending of
        // triangles.
        Span(int(py), int(px), int(px + 1), s, 0.0, t, 0.0, nullptr, nullptr, colour);
    }
}

void Rasterizer::Point(const Vertex& a)
{
    if (!Finite(a))
        return;
    // The pixel that contains the position is drawn, wherever in it the position lies; it is
    // counted even when clipped away.
    const int64_t px = int64_t(std::floor(ClampCoord(a.x))), py = int64_t(std::floor(ClampCoord(a.y)));
    ++m_counters.points;
    const Rect& clip = m_state.clip;
    if (px < clip.x || px >= clip.Right() || py < clip.y || py >= clip.Bottom())
        return;
    const Texture* texture = m_state.texture;
    const double s = texture ? double(a.u) * texture->Width() : 0, t = texture ? double(a.v) * texture->Height() : 0;
    Span(int(py), int(px), int(px + 1), s, 0.0, t, 0.0, nullptr, nullptr, a.diffuse);
}

} // namespace plat::gfx
