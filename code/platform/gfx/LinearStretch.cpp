#include "platform/gfx/LinearStretch.h"

#include <algorithm>
#include <emmintrin.h>

namespace plat::gfx {

namespace {

constexpr int Precision = 7;
constexpr int One = 1 << Precision;

} // namespace

std::vector<LinearStretch::Step> LinearStretch::Steps(int srcN, int dstN)
{
    // 16.16 fixed point, the first centre rounded as pixman does.
    const int step = int((uint32_t(srcN) << 16) / uint32_t(dstN));
    const int64_t half = int64_t(step) * 0x8000;
    int sum = int((half + 0x8000) >> 16) - 0x8000;
    std::vector<Step> steps(static_cast<size_t>(dstN));
    for (Step& s : steps) {
        if (sum < 0) {
            s = {0, 0};
        } else if (int(uint32_t(sum) >> 16) > srcN - 2) {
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
        m_colIndex[i] = s.index * 4;
        m_colWeight[i] = uint32_t(One - s.frac) | uint32_t(s.frac) << 16;
    }
    m_mixed.assign(size_t(srcW) * 4 + 8, 0);
}

void LinearStretch::Scale(const uint32_t* src, int srcW, int srcH, size_t srcPitch, uint32_t* dst, int dstW,
                          int dstH, size_t dstPitch)
{
    if (!Handles(srcW, srcH) || dstW <= 0 || dstH <= 0)
        return;
    Prepare(srcW, srcH, dstW, dstH);
    const auto* srcBytes = reinterpret_cast<const unsigned char*>(src);
    auto* dstBytes = reinterpret_cast<unsigned char*>(dst);
    const __m128i zero = _mm_setzero_si128();
    int16_t* mixed = m_mixed.data();
    const Step* lastRow = nullptr;
    for (int y = 0; y < dstH; ++y) {
        const Step& r = m_rows[size_t(y)];
        if (!lastRow || r.index != lastRow->index || r.frac != lastRow->frac) {
            // The source row pair mixed vertically, each channel kept as a
            // 15-bit sum (a * (128 - f) + b * f).
            const auto* row0 = srcBytes + size_t(r.index) * srcPitch;
            const auto* row1 = r.frac ? row0 + srcPitch : row0;
            const __m128i f0 = _mm_set1_epi16(int16_t(One - r.frac));
            const __m128i f1 = _mm_set1_epi16(int16_t(r.frac));
            const int bytes = srcW * 4;
            int x = 0;
            for (; x + 16 <= bytes; x += 16) {
                const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row0 + x));
                const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row1 + x));
                const __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), f0),
                                                 _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), f1));
                const __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), f0),
                                                 _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), f1));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(mixed + x), lo);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(mixed + x + 8), hi);
            }
            for (; x < bytes; ++x)
                mixed[x] = int16_t(row0[x] * (One - r.frac) + row1[x] * r.frac);
            lastRow = &r;
        }
        // Each output pixel: the two mixed neighbours paired channel by
        // channel, weighted by one multiply-add, 14 bits dropped.
        auto* out = reinterpret_cast<uint32_t*>(dstBytes + size_t(y) * dstPitch);
        int x = 0;
        auto pixel = [&](int i) {
            const __m128i pair = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mixed + m_colIndex[size_t(i)]));
            const __m128i paired = _mm_unpacklo_epi16(pair, _mm_unpackhi_epi64(pair, pair));
            return _mm_srli_epi32(_mm_madd_epi16(paired, _mm_set1_epi32(int(m_colWeight[size_t(i)]))),
                                  2 * Precision);
        };
        for (; x + 4 <= dstW; x += 4) {
            const __m128i p01 = _mm_packs_epi32(pixel(x), pixel(x + 1));
            const __m128i p23 = _mm_packs_epi32(pixel(x + 2), pixel(x + 3));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(p01, p23));
        }
        for (; x < dstW; ++x) {
            const __m128i p = _mm_packs_epi32(pixel(x), pixel(x));
            out[x] = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(p, p)));
        }
    }
}

} // namespace plat::gfx
