#pragma once
// Shared pieces of the curve tests: a private folder with the log, and
// trajectory blocks built byte by byte.
#include "platform/core/LittleEndian.h"
#include "umbr/kernel/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace curvetest {

// The shared log folder, and fixture files written into it.
class LogFolderTest : public testkit::LogFolderTest {
protected:
    const std::filesystem::path root = dir.Dir();

    std::string WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        const std::filesystem::path path = root / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path.string();
    }
};

inline void PutF32(std::vector<uint8_t>& out, float v)
{
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    plat::le::Append32(out, bits);
}

struct BlockPoint {
    float x, y;
    int32_t kind = 0;
    uint8_t fixed = 0;
};

// A trajectory block with explicit header words: H, then H size words (S, P,
// and extra words), the settings padded to S bytes, then the points.
inline std::vector<uint8_t> Block(int32_t type, int32_t closed, const std::vector<BlockPoint>& points,
                                  uint32_t headerWords = 2, uint32_t settingsSize = 8)
{
    std::vector<uint8_t> out;
    plat::le::Append32(out, headerWords);
    plat::le::Append32(out, settingsSize);
    plat::le::Append32(out, uint32_t(points.size() * 16));
    for (uint32_t i = 2; i < headerWords; ++i)
        plat::le::Append32(out, 0);
    plat::le::Append32(out, uint32_t(type));
    plat::le::Append32(out, uint32_t(closed));
    for (uint32_t i = 8; i < settingsSize; ++i)
        out.push_back(0xEE);
    for (const BlockPoint& p : points) {
        PutF32(out, p.x);
        PutF32(out, p.y);
        plat::le::Append32(out, uint32_t(p.kind));
        out.push_back(p.fixed);
        out.push_back(0);
        out.push_back(0);
        out.push_back(0);
    }
    return out;
}

} // namespace curvetest
