#include "RegionGen.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/LittleEndian.h"

#include <cstdio>
#include <filesystem>

namespace regiongen {
namespace {

} // namespace

std::vector<uint8_t> EncodeMaskBmp(const Picture& p)
{
    if (p.width <= 0 || p.height <= 0)
        return {};
    const uint32_t headers = 14 + 40 + 8; // file header, info header, two colours
    const uint32_t stride = (uint32_t(p.width) + 31) / 32 * 4;
    const uint32_t imageSize = stride * uint32_t(p.height);
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    plat::le::Append32(out, headers + imageSize);
    plat::le::Append32(out, 0);
    plat::le::Append32(out, headers);
    plat::le::Append32(out, 40);
    plat::le::Append32(out, uint32_t(p.width));
    plat::le::Append32(out, uint32_t(p.height)); // positive: bottom-up
    plat::le::Append16(out, 1);
    plat::le::Append16(out, 1); // bits per pixel
    plat::le::Append32(out, 0); // no compression
    plat::le::Append32(out, imageSize);
    plat::le::Append32(out, 2835); // 72 dpi
    plat::le::Append32(out, 2835);
    plat::le::Append32(out, 2); // colours used
    plat::le::Append32(out, 0);
    plat::le::Append32(out, 0x000000); // black: outside
    plat::le::Append32(out, 0xFFFFFF); // white: inside
    for (int y = p.height - 1; y >= 0; --y) {
        std::vector<uint8_t> row(stride, 0);
        for (int x = 0; x < p.width; ++x)
            if (((p.At(x, y) >> 16) & 255) >= 128)
                row[size_t(x) / 8] |= uint8_t(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

Picture Round(int width, int height)
{
    Picture p = imagegen::Blank(width, height, 0xFF000000);
    // Centre and radii in half pixels, so that even sides give a symmetric circle.
    const int64_t cx2 = width, cy2 = height, rx2 = width, ry2 = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int64_t dx = 2 * x + 1 - cx2, dy = 2 * y + 1 - cy2;
            if (dx * dx * ry2 * ry2 + dy * dy * rx2 * rx2 <= rx2 * rx2 * ry2 * ry2)
                p.At(x, y) = 0xFFFFFFFF;
        }
    return p;
}

bool WriteSampleRegions(const std::string& folder)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // round.bmp, and none.bmp: one black pixel, a mask with nothing inside
    // (a window over the screen that lets the mouse through to what lies below).
    const std::pair<const char*, Picture> masks[] = {{"round.bmp", Round(64, 64)},
                                                     {"none.bmp", imagegen::Blank(1, 1, 0xFF000000)}};
    for (const auto& [name, picture] : masks) {
        const std::string path = folder + "/" + name;
        const std::vector<uint8_t> bytes = EncodeMaskBmp(picture);
        if (bytes.empty() || !plat::fs::WriteFileAtomic(path, bytes.data(), bytes.size())) {
            std::fprintf(stderr, "regiongen: cannot write %s\n", path.c_str());
            return false;
        }
    }
    return true;
}

} // namespace regiongen
