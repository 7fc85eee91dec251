/*
 * Converts single pixels between the packed formats and 32-bit ARGB values, and unpacks whole DXT
 * images to ARGB. Encode and Decode handle one uncompressed pixel at a time, while DecodeDxt
 * checks its input against DxtSize, then walks the 4x4 blocks, taking colours from ColourTable and
 * reading alpha itself. Nothing here keeps state between calls.
 */
#include "platform/gfx/Format.h"

#include "platform/core/LittleEndian.h"

#include <cstring>

namespace plat::gfx::format {
namespace {

uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }
// The widening helpers repeat the top bits at the bottom, so full stays full: 31 becomes 248 | 7 =
// 255, and 16 becomes 128 | 4 = 132.
uint32_t Widen5(uint32_t v) { return v << 3 | v >> 2; }
uint32_t Widen6(uint32_t v) { return v << 2 | v >> 4; }
uint32_t Widen4(uint32_t v) { return v << 4 | v; }

uint32_t From565(uint16_t c) { return Argb(255, Widen5(c >> 11), Widen6((c >> 5) & 63), Widen5(c & 31)); }

// The four colours of a DXT colour block; `threeColour` allows the DXT1 punch-through mode.
void ColourTable(const uint8_t* block, bool threeColour, uint32_t table[4])
{
    const uint16_t c0 = le::Read16(block), c1 = le::Read16(block + 2);
    table[0] = From565(c0);
    table[1] = From565(c1);
    auto mix = [&](int w0, int w1, int d) {
        // Starts opaque and blends only the three colour channels, rounding down: 255 and 0 mixed
        // 2:1 give 170.
        uint32_t out = 0xFF000000;
        for (int shift = 0; shift < 24; shift += 8) {
            const uint32_t a = (table[0] >> shift) & 255, b = (table[1] >> shift) & 255;
            out |= ((a * w0 + b * w1) / d) << shift;
        }
        return out;
    };
    // The order of the two raw 16-bit colours selects the mode. Only DXT1 with c0 <= c1, equality
    // included, gets a midpoint and a transparent black fourth entry.
    if (c0 > c1 || !threeColour) {
        table[2] = mix(2, 1, 3);
        table[3] = mix(1, 2, 3);
    } else {
        table[2] = mix(1, 1, 2);
        table[3] = 0;
    }
}

} // namespace

bool IsSupported(Format f)
{
    switch (f) {
    case Format::R8G8B8: case Format::A8R8G8B8: case Format::X8R8G8B8: case Format::R5G6B5:
    case Format::X1R5G5B5: case Format::A1R5G5B5: case Format::A4R4G4B4:
        return true;
    default:
        return IsDxt(f);
    }
}

bool IsDxt(Format f)
{
    return f == Format::DXT1 || f == Format::DXT2 || f == Format::DXT3 || f == Format::DXT4 ||
           f == Format::DXT5;
}

bool HasAlpha(Format f)
{
    switch (f) {
    case Format::A8R8G8B8: case Format::A1R5G5B5: case Format::A4R4G4B4:
        return true;
    default:
        return IsDxt(f);
    }
}

size_t BytesPerPixel(Format f)
{
    switch (f) {
    case Format::R8G8B8: return 3;
    case Format::R5G6B5: case Format::X1R5G5B5: case Format::A1R5G5B5: case Format::A4R4G4B4: return 2;
    // DXT formats land here too; the size of their block data comes from DxtSize.
    default: return 4;
    }
}

void Encode(Format f, uint32_t argb, uint8_t* out)
{
    const uint32_t a = argb >> 24, r = (argb >> 16) & 255, g = (argb >> 8) & 255, b = argb & 255;
    uint16_t v = 0;
    switch (f) {
    case Format::R8G8B8:
        out[0] = uint8_t(b);
        out[1] = uint8_t(g);
        out[2] = uint8_t(r);
        return;
    // Low bits are dropped, not rounded, so a round trip can lose a little: red 100 is stored as
    // 12 and decodes to 99.
    case Format::R5G6B5: v = uint16_t((r & 0xF8) << 8 | (g & 0xFC) << 3 | b >> 3); break;
    case Format::X1R5G5B5:
    case Format::A1R5G5B5:
        // The top bit is set for X1R5G5B5 whatever the alpha; for A1R5G5B5 alpha 128 sets it and
        // 127 does not.
        v = uint16_t((f == Format::X1R5G5B5 || a > 127 ? 0x8000 : 0) | (r >> 3) << 10 | (g >> 3) << 5 | b >> 3);
        break;
    case Format::A4R4G4B4: v = uint16_t((a >> 4) << 12 | (r >> 4) << 8 | (g >> 4) << 4 | b >> 4); break;
    default:
        // The value is copied in the machine's byte order, and X8R8G8B8 keeps the alpha it was
        // given; Decode is what forces that to 255.
        std::memcpy(out, &argb, 4);
        return;
    }
    le::Write16(out, v);
}

uint32_t Decode(Format f, const uint8_t* t)
{
    switch (f) {
    case Format::R8G8B8: return Argb(255, t[2], t[1], t[0]);
    case Format::R5G6B5: return From565(le::Read16(t));
    case Format::X1R5G5B5:
    case Format::A1R5G5B5: {
        const uint16_t v = le::Read16(t);
        const uint32_t a = (f == Format::X1R5G5B5 || (v & 0x8000)) ? 255 : 0;
        return Argb(a, Widen5((v >> 10) & 31), Widen5((v >> 5) & 31), Widen5(v & 31));
    }
    case Format::A4R4G4B4: {
        const uint16_t v = le::Read16(t);
        return Argb(Widen4(v >> 12), Widen4((v >> 8) & 15), Widen4((v >> 4) & 15), Widen4(v & 15));
    }
    case Format::X8R8G8B8: {
        uint32_t v;
        std::memcpy(&v, t, 4);
        return v | 0xFF000000;
    }
    default: {
        uint32_t v;
        std::memcpy(&v, t, 4);
        return v;
    }
    }
}

size_t DxtSize(Format f, int width, int height)
{
    if (!IsDxt(f) || width <= 0 || height <= 0)
        return 0;
    // Partial blocks count as whole ones: 5x5 pixels need 2 * 2 = 4 blocks, which is 32 bytes for
    // DXT1 and 64 for the others.
    const size_t blocks = size_t((width + 3) / 4) * size_t((height + 3) / 4);
    return blocks * (f == Format::DXT1 ? 8 : 16);
}

// The pitch counts pixels, not bytes, as it indexes `out` directly. On false nothing has been
// written.
bool DecodeDxt(Format f, const uint8_t* blocks, size_t size, int width, int height, uint32_t* out, int pitch)
{
    const size_t need = DxtSize(f, width, height);
    if (need == 0 || size < need)
        return false;
    const size_t blockBytes = f == Format::DXT1 ? 8 : 16;
    const uint8_t* block = blocks;
    for (int by = 0; by < height; by += 4) {
        for (int bx = 0; bx < width; bx += 4, block += blockBytes) {
            // A 16-byte block holds 8 bytes of alpha, then the colour block; a DXT1 block is the
            // colour block alone.
            const uint8_t* colour = f == Format::DXT1 ? block : block + 8;
            uint32_t table[4];
            ColourTable(colour, f == Format::DXT1, table);
            uint32_t alpha[16];
            if (f == Format::DXT2 || f == Format::DXT3) {
                // Two texels share a byte, low half first: texel 5 is the high half of byte 2.
                for (int i = 0; i < 16; ++i)
                    alpha[i] = Widen4((block[i / 2] >> (4 * (i & 1))) & 15);
            } else if (f == Format::DXT4 || f == Format::DXT5) {
                const uint32_t a0 = block[0], a1 = block[1];
                uint32_t levels[8] = {a0, a1};
                // The order of the end points picks the ramp. With a0 = 255 and a1 = 0 there are
                // six steps between, the first 6 * 255 / 7 = 218; otherwise four steps, plus fixed
                // 0 and 255.
                if (a0 > a1) {
                    for (int i = 1; i < 7; ++i)
                        levels[i + 1] = ((7 - i) * a0 + i * a1) / 7;
                } else {
                    for (int i = 1; i < 5; ++i)
                        levels[i + 1] = ((5 - i) * a0 + i * a1) / 5;
                    levels[6] = 0;
                    levels[7] = 255;
                }
                // Gathers 48 bits, lowest byte first, as 3-bit indices straddle bytes; texel 15
                // uses bits 45 to 47.
                uint64_t bits = 0;
                for (int i = 0; i < 6; ++i)
                    bits |= uint64_t(block[2 + i]) << (8 * i);
                for (int i = 0; i < 16; ++i)
                    alpha[i] = levels[(bits >> (3 * i)) & 7];
            }
            uint32_t indices = le::Read32(colour + 4);
            for (int i = 0; i < 16; ++i) {
                const int x = bx + (i & 3), y = by + (i >> 2);
                // For DXT1 the table's own alpha stands, and alpha[] is left unfilled, so it must
                // not be read for that format.
                uint32_t c = table[(indices >> (2 * i)) & 3];
                if (f != Format::DXT1)
                    c = (c & 0x00FFFFFF) | alpha[i] << 24;
                // Edge blocks reach past the image: at width 5 the second block contributes only
                // its first column.
                if (x < width && y < height)
                    out[size_t(y) * size_t(pitch) + size_t(x)] = c;
            }
        }
    }
    return true;
}

} // namespace plat::gfx::format
