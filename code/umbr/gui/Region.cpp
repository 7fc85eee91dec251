/*
 * Unpacks a 1-bit bitmap into one byte per pixel and answers point queries from that mask.
 * LoadFromBitmap checks the header and sizes before it reads pixels, fills a new mask on the side
 * and swaps it in at the end, so a rejected file leaves the old mask and its size together.
 */
#include "umbr/gui/Region.h"

#include "platform/core/LittleEndian.h"
#include "umbr/kernel/aFile.h"
#include "umbr/kernel/a_log.h"

namespace GUI {

namespace {

constexpr uint32_t HeaderSize = 62; // file header, info header and a two-entry colour table

} // namespace

Region::~Region() = default;

bool Region::LoadFromBitmap(const std::string& path)
{
    aFile file(path);
    const uint8_t* data = file.GetData();
    const uint32_t size = file.GetSize();

    // The whole header, positive sizes and every pixel row inside the file;
    // bottom-up rows only.
    bool valid = data && size >= HeaderSize && data[0] == 'B' && data[1] == 'M' && plat::le::Read16(data + 28) == 1;
    int32_t width = 0, height = 0;
    uint64_t offset = 0, stride = 0;
    // The size fields are read only once the file is known to hold a whole header.
    if (valid) {
        width = int32_t(plat::le::Read32(data + 18));
        height = int32_t(plat::le::Read32(data + 22));
        offset = plat::le::Read32(data + 10);
        // Rows are padded to four bytes: 32 pixels take 4 bytes, 33 take 8. The 64-bit types keep
        // the size sum below from wrapping.
        stride = (uint64_t(width) + 31) / 32 * 4;
        valid = width > 0 && height > 0 && offset + stride * uint64_t(height) <= size;
    }
    if (!valid) {
        a_log("Region::LoadFromBitmap - invalid bitmap file '%s'", path.c_str());
        return false;
    }

    const bool invert = plat::le::Read32(data + 54) != 0; // first colour not black: clear bits are inside
    auto mask = std::make_unique<uint8_t[]>(size_t(width) * size_t(height));
    for (int32_t r = 0; r < height; ++r) {
        // The file stores the bottom row first, so r = 0 reads the last stored row and the mask
        // starts at the top.
        const uint8_t* row = data + offset + stride * uint64_t(height - 1 - r);
        uint8_t* out = mask.get() + size_t(r) * size_t(width);
        for (int32_t j = 0; j < width; ++j) {
            // The leftmost pixel is the highest bit: j = 10 reads byte 1, shifted right by 5.
            const bool bit = (row[j / 8] >> (7 - j % 8)) & 1;
            out[j] = (bit != invert) ? 1 : 0;
        }
    }
    m_mask = std::move(mask);
    m_width = width;
    m_height = height;
    return true;
}

bool Region::IsPointInside(uint32_t x, uint32_t y) const
{
    // A negative coordinate converted to unsigned becomes very large and fails these tests.
    if (!m_mask || x >= uint32_t(m_width) || y >= uint32_t(m_height))
        return false;
    return m_mask[size_t(y) * size_t(m_width) + x] != 0;
}

} // namespace GUI
