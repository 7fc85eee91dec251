#pragma once
#include <cstdint>

// BT.601 studio range to RGB in 8.8 fixed point, shared by every player:
// each term is worked out and floored on its own, the sums clamped to 0..255.
class aYuvToRgb {
public:
    // One pixel; the alpha already in `p` is kept.
    static void Pixel(uint32_t& p, int y, int u, int v);
    // `count` pixels of a row whose pairs share one chroma sample (u and v
    // hold count / 2 samples, count is even); alphas kept. Vectorised unless
    // `scalar` is asked for, with the same pixels.
    static void PairRow(const uint8_t* y, const uint8_t* u, const uint8_t* v, uint32_t* dst, uint32_t count,
                        bool scalar = false);
};
