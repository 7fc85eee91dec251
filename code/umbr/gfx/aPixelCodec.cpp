/*
 * Converts one texel at a time between its stored bytes and 32-bit ARGB. toColor and fromColor
 * pick a byte width through bytesPerPixel and leave the bit layout to decode and encode, so a new
 * format needs a case in all three switches.
 */
#include "umbr/gfx/aPixelCodec.h"

#include "platform/core/LittleEndian.h"

#include <cstring>

uint32_t aPixelCodec::bytesPerPixel(uint32_t format)
{
    switch (format) {
    case A8R8G8B8: return 4;
    case R5G6B5: case A1R5G5B5: case A4R4G4B4: return 2;
    default: return 0;
    }
}

uint32_t aPixelCodec::encode(uint32_t format, uint32_t argb)
{
    const uint32_t a = argb >> 24, r = (argb >> 16) & 255, g = (argb >> 8) & 255, b = argb & 255;
    switch (format) {
    case A8R8G8B8: return a << 24 | r << 16 | g << 8 | b;
    // Low bits are cut off, not rounded.
    case R5G6B5: return (r & 0xF8) << 8 | (g & 0xFC) << 3 | b >> 3;
    // One bit of alpha is left: 128 and above sets it, and decode gives back 255 or 0.
    case A1R5G5B5: return (a > 127 ? 0x8000u : 0u) | (r >> 3) << 10 | (g >> 3) << 5 | b >> 3;
    // For example 0x80FF4020 packs to 0x8F42, which decodes to 0x80F04020.
    case A4R4G4B4: return (a >> 4) << 12 | (r >> 4) << 8 | (g >> 4) << 4 | b >> 4;
    default: return 0;
    }
}

uint32_t aPixelCodec::decode(uint32_t format, uint32_t v)
{
    switch (format) {
    case A8R8G8B8: return v;
    case R5G6B5: return 0xFF000000u | ((v >> 11) & 31) << 19 | ((v >> 5) & 63) << 10 | (v & 31) << 3;
    case A1R5G5B5:
        return ((v & 0x8000) ? 0xFF000000u : 0u) | ((v >> 10) & 31) << 19 | ((v >> 5) & 31) << 11 | (v & 31) << 3;
    case A4R4G4B4:
        return ((v >> 12) & 15) << 28 | ((v >> 8) & 15) << 20 | ((v >> 4) & 15) << 12 | (v & 15) << 4;
    default: return 0;
    }
}

uint32_t aPixelCodec::toColor(uint32_t format, const uint8_t* texel)
{
    switch (bytesPerPixel(format)) {
    case 4: {
        uint32_t v;
        // memcpy puts no alignment demand on texel.
        std::memcpy(&v, texel, 4);
        return decode(format, v);
    }
    case 2: return decode(format, plat::le::Read16(texel));
    default: return 0;
    }
}

bool aPixelCodec::fromColor(uint32_t format, uint32_t argb, uint8_t* texel)
{
    const uint32_t v = encode(format, argb);
    switch (bytesPerPixel(format)) {
    case 4: std::memcpy(texel, &v, 4); return true;
    case 2:
        plat::le::Write16(texel, uint16_t(v));
        return true;
    default: return false;
    }
}
