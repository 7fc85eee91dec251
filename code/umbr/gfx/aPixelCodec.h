#pragma once
#include <cstdint>

// The engine's texel codec between a texture format (by its classic number)
// and 32-bit ARGB. It covers A8R8G8B8 (21), R5G6B5 (23), A1R5G5B5 (25) and
// A4R4G4B4 (26); short fields are shifted, not widened (0xF reads as 0xF0).
// Other formats read as 0 and are never written.
class aPixelCodec {
public:
    static constexpr uint32_t A8R8G8B8 = 21;
    static constexpr uint32_t R5G6B5 = 23;
    static constexpr uint32_t A1R5G5B5 = 25;
    static constexpr uint32_t A4R4G4B4 = 26;

    // Bytes of one texel of a covered format; 0 for the others.
    static uint32_t bytesPerPixel(uint32_t format);
    static bool covers(uint32_t format) { return bytesPerPixel(format) != 0; }

    // The texel at `texel` (little-endian bytes) as ARGB; 0 for other formats.
    static uint32_t toColor(uint32_t format, const uint8_t* texel);
    // Writes the texel of `argb`; false, and nothing written, for other formats.
    static bool fromColor(uint32_t format, uint32_t argb, uint8_t* texel);
    // The value of that texel (16-bit formats in the low half).
    static uint32_t encode(uint32_t format, uint32_t argb);
    static uint32_t decode(uint32_t format, uint32_t value);
};
