/*
 * Converts rows of luma and half-width chroma into 32-bit pixels, leaving each pixel's alpha as it
 * was. Pixel and the scalar loop add precomputed table terms and clamp through a table; PairRow's
 * SSE2 loop computes the same terms from the same coefficients and clamps by saturation. Both
 * round each term down before adding, so the two ways give equal pixels.
 */
#include "umbr/video/aYuvToRgb.h"

#include <algorithm>
#include <emmintrin.h>

namespace {

struct ColourTables {
    int32_t y[256], vRed[256], vGreen[256], uGreen[256], uBlue[256];
    uint8_t clampStore[1024];
    // Reaches past both ends of the possible sums: the lowest is blue at -19 - 258 = -277 and the
    // highest is blue at 278 + 256 = 534. The pointer aims into this same object, so a copied
    // table would still read the original.
    const uint8_t* clamp = clampStore + 384; // indexed -384..639

    ColourTables()
    {
        for (int i = 0; i < 256; ++i) {
            // Luma 16 gives 0 and 235 gives 65262 >> 8 = 254. In the chroma terms below, 128 gives
            // 128 >> 8 = 0, so neutral chroma adds no colour.
            y[i] = (298 * i - 4768) >> 8;
            vRed[i] = (409 * i - 52224) >> 8;
            vGreen[i] = (208 * i - 26496) >> 8;
            uGreen[i] = (100 * i - 12672) >> 8;
            uBlue[i] = (516 * i - 65920) >> 8;
        }
        for (int i = -384; i < 640; ++i)
            clampStore[i + 384] = uint8_t(std::clamp(i, 0, 255));
    }
};

const ColourTables& tables()
{
    static const ColourTables t;
    return t;
}

void Put(const ColourTables& t, uint32_t& p, int yv, int red, int green, int blue)
{
    p = (p & 0xFF000000u) | uint32_t(t.clamp[yv + red]) << 16 | uint32_t(t.clamp[yv - green]) << 8 |
        uint32_t(t.clamp[yv + blue]);
}

// (a * x + b) >> 8 for four 32-bit lanes of x, exact: one multiply-add of
// the pairs (x, 4) and (a, b / 4) (every b here is a multiple of four and
// too large for 16 bits).
inline __m128i Term(__m128i x, __m128i ab)
{
    return _mm_srai_epi32(_mm_madd_epi16(_mm_or_si128(x, _mm_set1_epi32(0x40000)), ab), 8);
}

inline __m128i Pair(int a, int b)
{
    // b is stored divided by 4 and Term multiplies it back: -4768 becomes -1192, and 4 * -1192
    // restores it.
    return _mm_set1_epi32(int(uint32_t(uint16_t(a)) | uint32_t(uint16_t(int16_t(b / 4))) << 16));
}

} // namespace

void aYuvToRgb::Pixel(uint32_t& p, int y, int u, int v)
{
    const ColourTables& t = tables();
    Put(t, p, t.y[y], t.vRed[v], t.vGreen[v] + t.uGreen[u], t.uBlue[u]);
}

void aYuvToRgb::PairRow(const uint8_t* y, const uint8_t* u, const uint8_t* v, uint32_t* dst, uint32_t count,
                        bool scalar)
{
    const ColourTables& t = tables();
    uint32_t x = 0;
    if (!scalar) {
        const __m128i zero = _mm_setzero_si128();
        const __m128i yk = Pair(298, -4768), vr = Pair(409, -52224), vg = Pair(208, -26496),
                      ug = Pair(100, -12672), ub = Pair(516, -65920);
        const __m128i alpha = _mm_set1_epi32(int(0xFF000000u));
        // Eight pixels, four chroma samples, a step.
        for (; x + 8 <= count; x += 8) {
            const __m128i y16 = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(y + x)), zero);
            int32_t uw, vw;
            // Copies exactly four chroma bytes from any alignment; at x = 8 these are samples 4 to
            // 7, for pixels 8 to 15.
            __builtin_memcpy(&uw, u + x / 2, 4);
            __builtin_memcpy(&vw, v + x / 2, 4);
            const __m128i u32 = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(uw), zero), zero);
            const __m128i v32 = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(vw), zero), zero);
            const __m128i red = Term(v32, vr);
            const __m128i green = _mm_add_epi32(Term(v32, vg), Term(u32, ug));
            const __m128i blue = Term(u32, ub);
            const __m128i yLo = Term(_mm_unpacklo_epi16(y16, zero), yk);
            const __m128i yHi = Term(_mm_unpackhi_epi16(y16, zero), yk);
            // Each chroma term for its two pixels.
            auto channel = [&](__m128i c, bool minus) {
                const __m128i lo = _mm_unpacklo_epi32(c, c), hi = _mm_unpackhi_epi32(c, c);
                const __m128i a = minus ? _mm_sub_epi32(yLo, lo) : _mm_add_epi32(yLo, lo);
                const __m128i b = minus ? _mm_sub_epi32(yHi, hi) : _mm_add_epi32(yHi, hi);
                return _mm_packs_epi32(a, b); // sums stay well inside 16 bits
            };
            // Unsigned saturation limits the sums to 0..255 just as the clamp table does.
            const __m128i r8 = _mm_packus_epi16(channel(red, false), zero);
            const __m128i g8 = _mm_packus_epi16(channel(green, true), zero);
            const __m128i b8 = _mm_packus_epi16(channel(blue, false), zero);
            // Interleaving gives B, G, R, 0 in memory, and the zero byte is then filled with the
            // alpha kept from the destination.
            const __m128i bg = _mm_unpacklo_epi8(b8, g8);
            const __m128i r0 = _mm_unpacklo_epi8(r8, zero);
            auto* out = reinterpret_cast<__m128i*>(dst + x);
            const __m128i keptLo = _mm_and_si128(_mm_loadu_si128(out), alpha);
            const __m128i keptHi = _mm_and_si128(_mm_loadu_si128(out + 1), alpha);
            _mm_storeu_si128(out, _mm_or_si128(keptLo, _mm_unpacklo_epi16(bg, r0)));
            _mm_storeu_si128(out + 1, _mm_or_si128(keptHi, _mm_unpackhi_epi16(bg, r0)));
        }
    }
    // Takes the pairs left over, or the whole row when scalar is set. A single last pixel is not
    // written: with a count of 13, pixels 0 to 11 are.
    for (; x + 1 < count; x += 2) {
        const int cu = u[x / 2], cv = v[x / 2];
        const int red = t.vRed[cv], green = t.vGreen[cv] + t.uGreen[cu], blue = t.uBlue[cu];
        Put(t, dst[x], t.y[y[x]], red, green, blue);
        Put(t, dst[x + 1], t.y[y[x + 1]], red, green, blue);
    }
}
