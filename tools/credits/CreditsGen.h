#pragma once
#include "ImageGen.h"

#include <cstdint>
#include <string>
#include <vector>

// The credits' pictures for the sample game: a logo plate, a large city map to
// pan over, a background tile, a badge and three slides. The same call gives
// the same bytes.
namespace creditsgen {

constexpr int MapWidth = 1600;
constexpr int MapHeight = 1000;
// The map's districts: a grid of flat colours, District x District pixels each,
// crossed by streets every Street pixels.
constexpr int District = 400;
constexpr int Street = 100;
constexpr int StreetWidth = 6;
constexpr uint32_t StreetColour = 0xFF8C8478;

// The colour of the map's district under a point (streets aside).
uint32_t DistrictColour(int x, int y);

// The names written on the map in block letters of MapLabelScale, their top
// left corners in map pixels.
constexpr int MapLabelScale = 6;
struct MapLabel {
    int x, y;
    const char* text;
    uint32_t ink;
};
const std::vector<MapLabel>& MapLabels();

imagegen::Picture Logo();   // "VORN" in gold on a dark plate, 320 x 120
imagegen::Picture Map();    // districts, streets and a river, MapWidth x MapHeight, opaque
imagegen::Picture Tile();   // a dark blue 128 x 128 tile with a small star
imagegen::Picture Slide(int number); // 240 x 160: a scene and "CASE n"

struct Output {
    std::string path; // below the GameData folder
    std::vector<uint8_t> bytes;
};
std::vector<Output> Outputs();

// Writes Outputs() below `gameData`; false (after printing the reason) when a
// file cannot be written.
bool WriteCreditsPictures(const std::string& gameData);

} // namespace creditsgen
