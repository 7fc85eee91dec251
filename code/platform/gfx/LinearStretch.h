#pragma once
#include "platform/gfx/Rasterizer.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat::gfx {

// Bilinear scaling of 32-bit pixels, the same pixels as SDL's linear
// software stretch (7-bit weights, the sums kept whole until the end, so
// the order of the two steps does not matter). The column and row steps are
// worked out once per size pair; each source row is scaled across once and
// kept while output rows need it, and each output row mixes two of them.
class LinearStretch {
public:
    explicit LinearStretch(Simd simd = BestSimd()) : m_simd(simd == Simd::Avx2 ? Simd::Avx2 : Simd::Sse2) {}

    // Scales a srcW x srcH picture (pitch in bytes) into dstW x dstH pixels.
    // Pictures narrower or lower than two pixels are left to the caller.
    static bool Handles(int srcW, int srcH) { return srcW >= 2 && srcH >= 2; }
    void Scale(const uint32_t* src, int srcW, int srcH, size_t srcPitch, uint32_t* dst, int dstW, int dstH,
               size_t dstPitch);

private:
    struct Step {
        int index; // first source pixel
        int frac;  // weight of the second one, 0..128
    };
    static std::vector<Step> Steps(int srcN, int dstN);
    void Prepare(int srcW, int srcH, int dstW, int dstH);
    // Source row `row` scaled across into `out` (15-bit sums per channel).
    void ScaleRow(const uint32_t* row, int16_t* out) const;
    void ScaleRowAvx2(const uint32_t* row, int16_t* out) const;
    // Two rows scaled across mixed into n output pixels.
    static void MixRows(const int16_t* top, const int16_t* bottom, int frac, uint32_t* out, int n);
    static void MixRowsAvx2(const int16_t* top, const int16_t* bottom, int frac, uint32_t* out, int n);

    Simd m_simd;

    int m_srcW = 0, m_srcH = 0, m_dstW = 0, m_dstH = 0;
    std::vector<Step> m_rows;
    std::vector<int32_t> m_colIndex;   // first source pixel
    std::vector<uint32_t> m_colWeight; // (128 - frac) | frac << 16
    std::vector<int16_t> m_across[2];  // two source rows scaled across
    int m_acrossRow[2] = {-1, -1};     // their source rows
};

} // namespace plat::gfx
