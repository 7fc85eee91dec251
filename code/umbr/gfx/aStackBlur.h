#pragma once
#include <cstdint>

// Stack Blur on 32-bit ARGB pixels, all four channels: each output is the
// average of the samples within the radius weighted r + 1 - |distance|, first
// along rows, then along columns, with the edge samples repeated. Running sums
// over a ring of 2r + 1 samples keep the cost independent of the radius.
class aStackBlur {
public:
    // Blurs `width` x `height` pixels (rows of `pitch` pixels) in place.
    // A radius below 1 leaves them as they are.
    static void blur(uint32_t* pixels, int width, int height, int pitch, int radius);
};
