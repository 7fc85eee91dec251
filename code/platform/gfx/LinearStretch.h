#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat::gfx {

// Bilinear scaling of 32-bit pixels, the same pixels as SDL's linear
// software stretch (7-bit weights, the vertical step first, the sums kept
// whole until the end). The column and row steps are worked out once per
// size pair; each output row is one vector pass over its two source rows
// and one over the output.
class LinearStretch {
public:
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

    int m_srcW = 0, m_srcH = 0, m_dstW = 0, m_dstH = 0;
    std::vector<Step> m_rows;
    std::vector<int32_t> m_colIndex;  // in 16-bit channels
    std::vector<uint32_t> m_colWeight; // (128 - frac) | frac << 16
    std::vector<int16_t> m_mixed;     // one source row pair mixed vertically
};

} // namespace plat::gfx
