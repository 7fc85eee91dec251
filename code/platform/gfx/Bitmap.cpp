/*
 * Builds a BMP file in memory from an area of a texture: a 14-byte file header, a 40-byte info
 * header, then the pixel rows from the lowest to the highest.
 */
#include "platform/gfx/Bitmap.h"

#include "platform/core/LittleEndian.h"

namespace plat::gfx {

std::vector<uint8_t> EncodeBmp(const Texture& texture, const Rect& area, int bitsPerPixel)
{
    if (area.Empty() || area.x < 0 || area.y < 0 || area.Right() > texture.Width() ||
        area.Bottom() > texture.Height() || (bitsPerPixel != 24 && bitsPerPixel != 32))
        return {};
    const uint32_t bytes = uint32_t(bitsPerPixel / 8);
    // BMP rows take a multiple of 4 bytes. At 24 bits a width of 5 gives 15 bytes, rounded up to
    // 16.
    const uint32_t row = (uint32_t(area.width) * bytes + 3) & ~3u;
    const uint32_t image = row * uint32_t(area.height);
    const uint32_t offset = 14 + 40;
    std::vector<uint8_t> out;
    out.reserve(offset + image);
    out.push_back('B');
    out.push_back('M');
    le::Append32(out, offset + image);
    le::Append32(out, 0);
    le::Append32(out, offset);
    le::Append32(out, 40);
    le::Append32(out, uint32_t(area.width));
    le::Append32(out, uint32_t(area.height)); // positive: bottom-up
    le::Append16(out, 1);
    le::Append16(out, uint32_t(bitsPerPixel));
    le::Append32(out, 0); // no compression
    le::Append32(out, image);
    le::Append32(out, 2835); // 72 dpi
    le::Append32(out, 2835);
    le::Append32(out, 0);
    le::Append32(out, 0);
    // A positive height in the header means that the lowest row comes first.
    for (int y = area.Bottom() - 1; y >= area.y; --y) {
        const size_t start = out.size();
        for (int x = area.x; x < area.Right(); ++x) {
            // Low byte first turns the ARGB value into the blue, green, red order of the format.
            const uint32_t c = texture.TexelAt(x, y);
            out.push_back(uint8_t(c));
            out.push_back(uint8_t(c >> 8));
            out.push_back(uint8_t(c >> 16));
            if (bytes == 4)
                out.push_back(uint8_t(c >> 24));
        }
        // Fills the row up to its rounded length with zeros.
        out.resize(start + row, 0);
    }
    return out;
}

} // namespace plat::gfx
