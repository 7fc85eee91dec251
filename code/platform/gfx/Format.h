#pragma once
#include <cstddef>
#include <cstdint>

// Texture formats by their classic numbers, and the texel codecs.
namespace plat::gfx {

constexpr uint32_t FourCC(char a, char b, char c, char d)
{
    return uint32_t(uint8_t(a)) | uint32_t(uint8_t(b)) << 8 | uint32_t(uint8_t(c)) << 16 |
           uint32_t(uint8_t(d)) << 24;
}

enum class Format : uint32_t {
    Unknown = 0,
    R8G8B8 = 20,
    A8R8G8B8 = 21,
    X8R8G8B8 = 22,
    R5G6B5 = 23,
    X1R5G5B5 = 24,
    A1R5G5B5 = 25,
    A4R4G4B4 = 26,
    DXT1 = FourCC('D', 'X', 'T', '1'),
    DXT2 = FourCC('D', 'X', 'T', '2'),
    DXT3 = FourCC('D', 'X', 'T', '3'),
    DXT4 = FourCC('D', 'X', 'T', '4'),
    DXT5 = FourCC('D', 'X', 'T', '5'),
};

namespace format {
// Formats a texture can be created with.
bool IsSupported(Format f);
bool IsDxt(Format f);
// Whether texels carry alpha (the others sample as opaque).
bool HasAlpha(Format f);
// Bytes per texel as the texture keeps them for locking (DXTn are kept decoded: 4).
size_t BytesPerPixel(Format f);

// ARGB to one texel: channels truncated, no dithering (the engine's codec).
// The texel is written into `out` (BytesPerPixel bytes).
void Encode(Format f, uint32_t argb, uint8_t* out);
// One texel to ARGB as the sampler sees it: short fields are widened by
// repeating their top bits (0xF becomes 0xFF), formats without alpha read 255.
uint32_t Decode(Format f, const uint8_t* texel);

// Decodes DXTn blocks of a width x height picture into ARGB rows (pitch in
// pixels). `size` is checked against the blocks needed; false when short.
bool DecodeDxt(Format f, const uint8_t* blocks, size_t size, int width, int height, uint32_t* out,
               int pitch);
// Bytes of DXTn blocks for a picture of that size.
size_t DxtSize(Format f, int width, int height);
} // namespace format

} // namespace plat::gfx
