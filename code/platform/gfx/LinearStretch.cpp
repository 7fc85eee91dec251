/*
 * Scales a picture in two passes with 7-bit weights: source rows are first stretched across into
 * 16-bit sums, then two such rows are mixed into one output row. Scale drives this: it has Prepare
 * work out the column and row steps for the sizes, keeps the last two stretched rows in m_across,
 * and sends each pass to the SSE2 or AVX2 kernel by m_simd. The first pass drops no bits, so the
 * second one shifts out the 14 bits of both weights.
 */
#include "platform/gfx/LinearStretch.h"

#include <algorithm>
#include <emmintrin.h>
#include <immintrin.h>

namespace plat::gfx {

namespace {

constexpr int Precision = 7;
constexpr int One = 1 << Precision;

} // namespace

std::vector<LinearStretch::Step> LinearStretch::Steps(int srcN, int dstN)
{
    // 16.16 fixed point, the first centre rounded as pixman does.
    const int step = int((uint32_t(srcN) << 16) / uint32_t(dstN));
    // Scaling 2 pixels to 4: step is 32768 and the first sum 16384 - 32768 = -16384, giving {0,
    // 0}; the next sums 16384 and 49152 give index 0 with weights 32 and 96; the last, 81920, lies
    // past the final pair and gives {0, 128}.
    const int64_t half = int64_t(step) * 0x8000;
    int sum = int((half + 0x8000) >> 16) - 0x8000;
    std::vector<Step> steps(static_cast<size_t>(dstN));
    for (Step& s : steps) {
        if (sum < 0) {
            s = {0, 0};
        } else if (int(uint32_t(sum) >> 16) > srcN - 2) {
            // The index stops at srcN - 2 so that index + 1 is still a source pixel; the full
            // weight then picks that last one.
            s = {srcN - 2, One};
        } else {
            s = {int(uint32_t(sum) >> 16), int((uint32_t(sum) >> (16 - Precision)) & (One - 1))};
        }
        sum += step;
    }
    return steps;
}

void LinearStretch::Prepare(int srcW, int srcH, int dstW, int dstH)
{
    // The steps depend on the four sizes alone, so a repeat of the same sizes keeps them.
    if (srcW == m_srcW && srcH == m_srcH && dstW == m_dstW && dstH == m_dstH)
        return;
    m_srcW = srcW, m_srcH = srcH, m_dstW = dstW, m_dstH = dstH;
    m_rows = Steps(srcH, dstH);
    const std::vector<Step> cols = Steps(srcW, dstW);
    // Padded to whole groups of four with copies of the last column.
    const size_t padded = (size_t(dstW) + 3) & ~size_t(3);
    m_colIndex.assign(padded, 0);
    m_colWeight.assign(padded, 0);
    for (size_t i = 0; i < padded; ++i) {
        const Step& s = cols[std::min(i, cols.size() - 1)];
        m_colIndex[i] = s.index;
        // First weight in the low half, second in the high half, the order in which the
        // multiply-add meets the two neighbours.
        m_colWeight[i] = uint32_t(One - s.frac) | uint32_t(s.frac) << 16;
    }
    // Four 16-bit channels per padded column, because the row kernels write whole groups and
    // MixRows reads them: 5 columns take 8.
    for (int i = 0; i < 2; ++i) {
        m_across[i].assign(padded * 4, 0);
        m_acrossRow[i] = -1;
    }
}

void LinearStretch::ScaleRow(const uint32_t* row, int16_t* out) const
{
    // Each output pixel: its two source neighbours paired channel by
    // channel and weighted by one multiply-add.
    const __m128i zero = _mm_setzero_si128();
    // Loads 8 bytes, the pixel at the index and the one after it, which Steps keeps inside the
    // row. The largest sum is 255 * 128 = 32640, so the signed pack to 16 bits does not clip.
    auto pixel = [&](size_t i) {
        const __m128i pair = _mm_unpacklo_epi8(
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + m_colIndex[i])), zero);
        const __m128i paired = _mm_unpacklo_epi16(pair, _mm_unpackhi_epi64(pair, pair));
        return _mm_madd_epi16(paired, _mm_set1_epi32(int(m_colWeight[i])));
    };
    const size_t n = m_colIndex.size();
    for (size_t x = 0; x < n; x += 2)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x * 4), _mm_packs_epi32(pixel(x), pixel(x + 1)));
}

void LinearStretch::MixRows(const int16_t* top, const int16_t* bottom, int frac, uint32_t* out, int n)
{
    // The largest mix is 32640 * 128 = 4177920, and shifted right by 14 it is exactly 255;
    // fractions are cut off, not rounded.
    const __m128i weight = _mm_set1_epi32(int(uint32_t(One - frac) | uint32_t(frac) << 16));
    // Eight channels (two pixels) of each row paired, weighted, 14 bits
    // dropped.
    auto mix = [&](int x) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + x * 4));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + x * 4));
        const __m128i lo = _mm_srli_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(a, b), weight), 2 * Precision);
        const __m128i hi = _mm_srli_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(a, b), weight), 2 * Precision);
        return _mm_packs_epi32(lo, hi);
    };
    int x = 0;
    for (; x + 4 <= n; x += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(mix(x), mix(x + 2)));
    // The last one to three pixels are mixed as a group of four, which the padded input rows
    // allow, but go through tail so that nothing past n is written.
    if (x < n) {
        alignas(16) uint32_t tail[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(tail), _mm_packus_epi16(mix(x), mix(x + 2)));
        std::copy(tail, tail + (n - x), out + x);
    }
}

// AVX2, chosen at run time.
#define UMBR_AVX2 __attribute__((target("avx2")))

namespace {

// Sixteen channels (four pixels) of two rows paired, weighted, 14 bits dropped.
UMBR_AVX2 inline __m256i MixAvx2(const int16_t* top, const int16_t* bottom, __m256i weight)
{
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(top));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bottom));
    const __m256i lo = _mm256_srli_epi32(_mm256_madd_epi16(_mm256_unpacklo_epi16(a, b), weight), 2 * Precision);
    const __m256i hi = _mm256_srli_epi32(_mm256_madd_epi16(_mm256_unpackhi_epi16(a, b), weight), 2 * Precision);
    // Unpack and pack both work within 128-bit halves, so the four pixels come out in order.
    return _mm256_packs_epi32(lo, hi);
}

} // namespace

UMBR_AVX2 void LinearStretch::ScaleRowAvx2(const uint32_t* row, int16_t* out) const
{
    // Four output pixels at a time: their source pairs with the channels of
    // each pair interleaved, widened, weighted by one multiply-add each.
    const __m256i interleave =
        _mm256_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15, 0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13,
                         10, 14, 11, 15);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i evens = _mm256_setr_epi32(0, 0, 0, 0, 2, 2, 2, 2);
    const __m256i odds = _mm256_setr_epi32(1, 1, 1, 1, 3, 3, 3, 3);
    const int32_t* index = m_colIndex.data();
    const uint32_t* weight = m_colWeight.data();
    const size_t n = m_colIndex.size();
    for (size_t x = 0; x < n; x += 4) {
        auto pair = [&](size_t i) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + index[i])); };
        const __m256i pairs = _mm256_shuffle_epi8(
            _mm256_set_m128i(_mm_unpacklo_epi64(pair(x + 2), pair(x + 3)), _mm_unpacklo_epi64(pair(x), pair(x + 1))),
            interleave);
        const __m256i weights =
            _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(weight + x)));
        // The low half of each lane holds the pairs of x and x + 2, the high half those of x + 1
        // and x + 3, hence the even and odd weights.
        const __m256i a = _mm256_madd_epi16(_mm256_unpacklo_epi8(pairs, zero),
                                            _mm256_permutevar8x32_epi32(weights, evens));
        const __m256i b = _mm256_madd_epi16(_mm256_unpackhi_epi8(pairs, zero),
                                            _mm256_permutevar8x32_epi32(weights, odds));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x * 4), _mm256_packs_epi32(a, b));
    }
}

UMBR_AVX2 void LinearStretch::MixRowsAvx2(const int16_t* top, const int16_t* bottom, int frac, uint32_t* out, int n)
{
    const __m256i weight = _mm256_set1_epi32(int(uint32_t(One - frac) | uint32_t(frac) << 16));
    // Eight pixels at a time; the frame goes to memory the display reads,
    // so aligned rows are written past the cache.
    const bool stream = (reinterpret_cast<uintptr_t>(out) & 15) == 0;
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        const __m256i first = MixAvx2(top + x * 4, bottom + x * 4, weight);
        const __m256i second = MixAvx2(top + x * 4 + 16, bottom + x * 4 + 16, weight);
        // The pack leaves pixels 0 1 4 5 2 3 6 7; swapping the middle quarters puts them in order.
        const __m256i px = _mm256_permute4x64_epi64(_mm256_packus_epi16(first, second), 0xD8);
        if (stream) {
            _mm_stream_si128(reinterpret_cast<__m128i*>(out + x), _mm256_castsi256_si128(px));
            _mm_stream_si128(reinterpret_cast<__m128i*>(out + x + 4), _mm256_extracti128_si256(px, 1));
        } else {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), px);
        }
    }
    // Streamed stores are weakly ordered; the fence makes them visible before later stores.
    if (stream)
        _mm_sfence();
    if (x < n)
        MixRows(top + x * 4, bottom + x * 4, frac, out + x, n - x);
}

#undef UMBR_AVX2

void LinearStretch::Scale(const uint32_t* src, int srcW, int srcH, size_t srcPitch, uint32_t* dst, int dstW,
                          int dstH, size_t dstPitch)
{
    if (!Handles(srcW, srcH) || dstW <= 0 || dstH <= 0)
        return;
    Prepare(srcW, srcH, dstW, dstH);
    // Rows kept from an earlier picture are stale.
    m_acrossRow[0] = m_acrossRow[1] = -1;
    const auto* srcBytes = reinterpret_cast<const unsigned char*>(src);
    auto* dstBytes = reinterpret_cast<unsigned char*>(dst);
    auto across = [&](int row) -> const int16_t* {
        // Both slots start at -1: row 0 goes to slot 1, then row 1 to slot 0. When row 2 is needed
        // next to row 1, it replaces row 0, the lower number, so the pointer to row 1 stays valid.
        for (int i = 0; i < 2; ++i)
            if (m_acrossRow[i] == row)
                return m_across[i].data();
        // Replace the row that is not the other one asked for (rows only
        // move down).
        const int slot = m_acrossRow[0] < m_acrossRow[1] ? 0 : 1;
        const auto* pixels = reinterpret_cast<const uint32_t*>(srcBytes + size_t(row) * srcPitch);
        if (m_simd == Simd::Avx2)
            ScaleRowAvx2(pixels, m_across[slot].data());
        else
            ScaleRow(pixels, m_across[slot].data());
        m_acrossRow[slot] = row;
        return m_across[slot].data();
    };
    for (int y = 0; y < dstH; ++y) {
        const Step& r = m_rows[size_t(y)];
        const int16_t* top = across(r.index);
        const int16_t* bottom = across(r.index + 1);
        auto* out = reinterpret_cast<uint32_t*>(dstBytes + size_t(y) * dstPitch);
        if (m_simd == Simd::Avx2)
            MixRowsAvx2(top, bottom, r.frac, out, dstW);
        else
            MixRows(top, bottom, r.frac, out, dstW);
    }
}

} // namespace plat::gfx
