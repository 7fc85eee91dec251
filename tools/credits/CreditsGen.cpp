/*
 * Paints fixed drawings into imagegen pictures, letters them with screengen's block labels,
 * encodes them as PNG and saves them below a data folder. Each drawing function works from back to
 * front, so a later fill covers an earlier one and the order of calls decides what shows. Outputs
 * gathers the encoded bytes with their relative paths, and WriteCreditsPictures creates the
 * folders and writes one file per entry.
 */
#include "CreditsGen.h"

#include "ScreenGen.h"
#include "platform/core/AtomicFile.h"

#include <cstdio>
#include <filesystem>

namespace creditsgen {

using imagegen::Picture;

uint32_t DistrictColour(int x, int y)
{
    static const uint32_t Colours[] = {0xFFD8C8A0, 0xFFB8D0A0, 0xFFD0B0B0, 0xFFA8C0D8,
                                       0xFFE0D8B8, 0xFFC0A8D0, 0xFFA0D0C8, 0xFFD8B890};
    // Integer division finds the grid cell, so x = 450, y = 50 is column 1, row 0 and takes colour
    // 1. Row 2 repeats row 0, since (2 * 4) % 8 is 0. Coordinates must not be negative: x = -400
    // would give index -1.
    const int column = x / District, row = y / District;
    return Colours[(row * 4 + column) % 8];
}

const std::vector<MapLabel>& MapLabels()
{
    static const std::vector<MapLabel> labels = {
        {120, 120, "OLD TOWN", 0xFF403020}, {920, 520, "HARBOUR", 0xFF203040}, {520, 820, "LUMVANE", 0xFF302030}};
    return labels;
}

Picture Logo()
{
    Picture p = imagegen::Blank(320, 120, 0x00000000);
    // The two overlapping rectangles leave an 8 x 8 clear notch at each corner.
    imagegen::FillRect(p, 8, 0, 304, 120, 0xFF202838);
    imagegen::FillRect(p, 0, 8, 320, 104, 0xFF202838);
    imagegen::FillRect(p, 8, 8, 304, 4, 0xFFC0A060);
    imagegen::FillRect(p, 8, 108, 304, 4, 0xFFC0A060);
    const std::string name = "VORN";
    screengen::DrawLabel(p, (320 - screengen::LabelWidth(name, 12)) / 2, 18, 12, name, 0xFFFFD060);
    return p;
}

Picture Map()
{
    Picture p = imagegen::Blank(MapWidth, MapHeight, 0xFF000000);
    for (int y = 0; y < MapHeight; ++y)
        for (int x = 0; x < MapWidth; ++x)
            p.At(x, y) = DistrictColour(x, y);
    // Starting at Street keeps streets off the border. The one at x = 100 covers columns 97 to
    // 102.
    for (int x = Street; x < MapWidth; x += Street)
        imagegen::FillRect(p, x - StreetWidth / 2, 0, StreetWidth, MapHeight, StreetColour);
    for (int y = Street; y < MapHeight; y += Street)
        imagegen::FillRect(p, 0, y - StreetWidth / 2, MapWidth, StreetWidth, StreetColour);
    // The river runs down the far east side.
    imagegen::FillRect(p, 1480, 0, 60, MapHeight, 0xFF3060A0);
    // Labels come last so that streets and river do not cut through the letters.
    for (const MapLabel& label : MapLabels())
        screengen::DrawLabel(p, label.x, label.y, MapLabelScale, label.text, label.ink);
    return p;
}

Picture Tile()
{
    Picture p = imagegen::Blank(128, 128, 0xFF101830);
    imagegen::FillRect(p, 0, 0, 128, 2, 0xFF182440);
    imagegen::FillRect(p, 0, 0, 2, 128, 0xFF182440);
    // One triangle points up and one down; their overlap makes the star.
    imagegen::FillTriangle(p, 64, 52, 56, 72, 72, 72, 0xFF405080);
    imagegen::FillTriangle(p, 64, 78, 56, 60, 72, 60, 0xFF405080);
    return p;
}

Picture Slide(int number)
{
    static const uint32_t Skies[] = {0xFF304870, 0xFF603850, 0xFF285840};
    // Numbers count from 1: slide 4 would reuse the first sky, but 0 would index -1.
    Picture p = imagegen::Blank(240, 160, Skies[(number - 1) % 3]);
    imagegen::FillRect(p, 0, 110, 240, 50, 0xFF202020);
    imagegen::FillEllipse(p, 60 + 40 * number, 60, 18, 18, 0xFFF0E0A0);
    imagegen::FillRect(p, 0, 0, 240, 3, 0xFFC0A060);
    imagegen::FillRect(p, 0, 157, 240, 3, 0xFFC0A060);
    const std::string label = "CASE " + std::to_string(number);
    screengen::DrawLabel(p, (240 - screengen::LabelWidth(label, 4)) / 2, 124, 4, label, 0xFFFFFFFF);
    return p;
}

std::vector<Output> Outputs()
{
    using imagegen::EncodePng;
    // The test matches sizes to entries by position, so keep this order in step with its table.
    return {{"Images/Credits/credits_logo.png", EncodePng(Logo())},
            {"Images/Credits/credits_map.png", EncodePng(Map(), imagegen::PngKind::Rgb)},
            {"Images/Credits/credits_tile.png", EncodePng(Tile(), imagegen::PngKind::Rgb)},
            {"Images/Credits/credits_badge.png", EncodePng(imagegen::Badge(96, 96))},
            {"Images/Credits/credits_slide1.png", EncodePng(Slide(1), imagegen::PngKind::Rgb)},
            {"Images/Credits/credits_slide2.png", EncodePng(Slide(2), imagegen::PngKind::Rgb)},
            {"Images/Credits/credits_slide3.png", EncodePng(Slide(3), imagegen::PngKind::Rgb)}};
}

bool WriteCreditsPictures(const std::string& gameData)
{
    bool ok = true;
    for (const Output& file : Outputs()) {
        const std::filesystem::path path = std::filesystem::path(gameData) / file.path;
        std::error_code ec;
        // The error code is not looked at: a folder that could not be made shows up as a failed
        // write below.
        std::filesystem::create_directories(path.parent_path(), ec);
        if (!plat::fs::WriteFileAtomic(path.string(), file.bytes.data(), file.bytes.size())) {
            std::fprintf(stderr, "creditsgen: cannot write %s\n", path.string().c_str());
            ok = false;
        }
    }
    return ok;
}

} // namespace creditsgen
