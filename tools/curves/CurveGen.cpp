/*
 * Builds short point lists, some typed in and some computed, and packs each into a little-endian
 * binary block. Outputs chooses the curve type for each list and pairs the block with a relative
 * path. WriteCurves then creates the folders and saves the blocks.
 */
#include "CurveGen.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/LittleEndian.h"

#include <bit>
#include <cmath>
#include <numbers>
#include <cstdio>
#include <filesystem>

namespace curvegen {

std::vector<uint8_t> TrajectoryBlock(int32_t type, bool closed, const std::vector<Point>& points)
{
    constexpr size_t Header = 20;
    constexpr size_t PointSize = 16;
    // The zero fill matters: only x and y are written per point, and the other 8 of its 16 bytes
    // rely on it.
    std::vector<uint8_t> block(Header + PointSize * points.size(), 0);
    uint8_t* p = block.data();
    plat::le::Write32(p, 2);
    plat::le::Write32(p + 4, 8);
    // This is the size of the point data in bytes, not a count: four points give 64, in a block of
    // 84.
    plat::le::Write32(p + 8, uint32_t(PointSize * points.size()));
    plat::le::Write32(p + 12, uint32_t(type));
    plat::le::Write32(p + 16, closed ? 1u : 0u);
    p += Header;
    for (const Point& point : points) {
        // The float's bits are stored unchanged, not converted to an integer.
        plat::le::Write32(p, std::bit_cast<uint32_t>(point.x));
        plat::le::Write32(p + 4, std::bit_cast<uint32_t>(point.y));
        // kind 0 (on the curve), not fixed, reserved bytes 0
        p += PointSize;
    }
    return block;
}

std::vector<Point> CreditsScroll() { return {{512, 800}, {540, 520}, {484, 240}, {512, -160}}; }

std::vector<Point> CreditsPan() { return {{300, 260}, {820, 330}, {1240, 620}, {760, 900}, {360, 640}}; }

std::vector<Point> FreezeLoop()
{
    constexpr int PerTurn = 8;
    constexpr double Radius = 140.0;
    std::vector<Point> points;
    // The inclusive end gives 17 points, two full turns that finish where they began. Point 0 is
    // 0, 0 and point 2 is 140, -140.
    for (int i = 0; i <= 2 * PerTurn; ++i) {
        const double angle = std::numbers::pi + 2.0 * std::numbers::pi * i / PerTurn;
        // rounded to whole pixels so the file does not depend on the libm
        points.push_back({float(std::lround(Radius + Radius * std::cos(angle))),
                          float(std::lround(Radius * std::sin(angle)))});
    }
    return points;
}

std::vector<Point> FreezeZigzag()
{
    std::vector<Point> points;
    // Seven points, 80 apart in x from 0 to 480, with y at 160 on the odd ones.
    for (int i = 0; i <= 6; ++i)
        points.push_back({float(80 * i), i % 2 ? 160.f : 0.f});
    return points;
}

std::vector<Output> Outputs()
{
    return {{"Curves/credits_scroll.data", TrajectoryBlock(CatmullRom, false, CreditsScroll())},
            {"Curves/credits_pan.data", TrajectoryBlock(Polyline, false, CreditsPan())},
            {"Curves/trajectory_0.data", TrajectoryBlock(CatmullRom, false, FreezeLoop())},
            {"Curves/trajectory_1.data", TrajectoryBlock(Polyline, false, FreezeZigzag())}};
}

bool WriteCurves(const std::string& gameData)
{
    bool ok = true;
    for (const Output& file : Outputs()) {
        const std::filesystem::path path = std::filesystem::path(gameData) / file.path;
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        if (!plat::fs::WriteFileAtomic(path.string(), file.bytes.data(), file.bytes.size())) {
            std::fprintf(stderr, "curvegen: cannot write %s\n", path.string().c_str());
            // Remaining curves are still written after a failure; the result just reports that one
            // failed.
            ok = false;
        }
    }
    return ok;
}

} // namespace curvegen
