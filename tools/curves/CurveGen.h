#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Curve files for the sample game: a trajectory block (little-endian: header
// word count 2, settings size 8, point bytes, then type and closed flag, then
// 16 bytes a point: x, y, kind, fixed flag, three reserved bytes). The same
// call gives the same bytes.
namespace curvegen {

// Curve types of the block.
constexpr int32_t CatmullRom = 0;
constexpr int32_t Bezier = 1;
constexpr int32_t Polyline = 2;

struct Point {
    float x = 0.f;
    float y = 0.f;
};

std::vector<uint8_t> TrajectoryBlock(int32_t type, bool closed, const std::vector<Point>& points);

// The credits' scrolling list: up the screen from below its bottom edge to
// above its top, swaying a little.
std::vector<Point> CreditsScroll();
// The credits' pan over the city map (control points in the map's pixels).
std::vector<Point> CreditsPan();

// The cursor-freeze paths: a loop twice round a circle of radius 140 that
// starts and ends at its left edge, and a zigzag of six 80 x 160 strokes.
std::vector<Point> FreezeLoop();
std::vector<Point> FreezeZigzag();

struct Output {
    std::string path; // below the GameData folder
    std::vector<uint8_t> bytes;
};
std::vector<Output> Outputs();

// Writes Outputs() below `gameData`; false (after printing the reason) when a
// file cannot be written.
bool WriteCurves(const std::string& gameData);

} // namespace curvegen
