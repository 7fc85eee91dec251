// The close-up "Barrel" (data folder _Locations/CloseUps/Barrel/):
// a rain barrel with five floating apples; any three taken finish it. Its door
// in the Hall is drawn by HallCodes.cpp. The close-up (600 x 420) sits at (212, 105)
// in the play area; the pixels below are close-up pixels.
//
// Pictures and click targets (x, y, size; # names are hot spots drawn on the backdrop):
//   barrel_bg            0,   0  600 x 420  the backdrop; click to step back
//   water               40, 230  520 x  30
//   water_edge          40, 226  520 x   4
//   nakl_apple1         60, 236   80 x  16
//   nakl_apple2        155, 236   80 x  16
//   nakl_apple3        250, 236   80 x  16
//   nakl_apple4        345, 236   80 x  16
//   nakl_apple5        440, 236   80 x  16
//   apple1              70, 190   60 x  60
//   apple2             165, 190   60 x  60
//   apple3             260, 190   60 x  60
//   apple4             355, 190   60 x  60
//   apple5             450, 190   60 x  60
//   apple_taken        380, 350  200 x  40  (hidden)
// Sounds (Sounds/): barrel_water, barrel_ring.
#include "CloseUpGen.h"

namespace roomgen {

namespace {

std::vector<Output> BarrelFiles()
{
    using closeup::Piece;
    const std::vector<Piece> drawn = {};
    const std::vector<Piece> pictures = {
        {"water", 40, 230, 520, 30, 0xFF2A4A7A, ""},
        {"water_edge", 40, 226, 520, 4, 0xFF8AAAD0, ""},
        {"nakl_apple1", 60, 236, 80, 16, 0xFF4A7AAA, ""},
        {"nakl_apple2", 155, 236, 80, 16, 0xFF4A7AAA, ""},
        {"nakl_apple3", 250, 236, 80, 16, 0xFF4A7AAA, ""},
        {"nakl_apple4", 345, 236, 80, 16, 0xFF4A7AAA, ""},
        {"nakl_apple5", 440, 236, 80, 16, 0xFF4A7AAA, ""},
        {"apple1", 70, 190, 60, 60, 0xFFC03030, "1"},
        {"apple2", 165, 190, 60, 60, 0xFFC03030, "2"},
        {"apple3", 260, 190, 60, 60, 0xFFC03030, "3"},
        {"apple4", 355, 190, 60, 60, 0xFFC03030, "4"},
        {"apple5", 450, 190, 60, 60, 0xFFC03030, "5"},
        {"apple_taken", 380, 350, 200, 40, 0xFF2A7A3A, "APPLES OUT"},
    };
    std::vector<Output> files = closeup::Files("Barrel", "BARREL", 0xFF2A342A, drawn, pictures);
    files.push_back({closeup::Folder("Barrel") + "Sounds/barrel_water.ogg",
                     closeup::Ogg(soundgen::Noise(0.2, 44100, 1, 0.15f, 3))});
    files.push_back({closeup::Folder("Barrel") + "Sounds/barrel_ring.ogg",
                     closeup::Ogg(soundgen::Tone(soundgen::NoteHz(84), 0.3, 44100, 1, 0.2f))});
    return files;
}

const bool registered = RegisterRoom("Barrel", &BarrelFiles);

} // namespace

} // namespace roomgen
