// The close-up "TrunkOpened" (data folder _Locations/CloseUps/TrunkOpened/):
// the open boot of a car; it closes with a thud on leaving. Its door
// in the Hall is drawn by HallCodes.cpp. The close-up (600 x 420) sits at (212, 105)
// in the play area; the pixels below are close-up pixels.
//
// Pictures and click targets (x, y, size; # names are hot spots drawn on the backdrop):
//   trunkopened_bg       0,   0  600 x 420  the backdrop; click to step back
//   jack               200, 200  200 x  60
// Sounds (Sounds/): trunk_door_close.
#include "CloseUpGen.h"

namespace roomgen {

namespace {

std::vector<Output> TrunkOpenedFiles()
{
    using closeup::Piece;
    const std::vector<Piece> drawn = {};
    const std::vector<Piece> pictures = {
        {"jack", 200, 200, 200, 60, 0xFF6A6A70, "JACK"},
    };
    std::vector<Output> files = closeup::Files("TrunkOpened", "TRUNK", 0xFF2A2A30, drawn, pictures);
    files.push_back({closeup::Folder("TrunkOpened") + "Sounds/trunk_door_close.ogg",
                     closeup::Ogg(soundgen::Tone(soundgen::NoteHz(40), 0.2, 44100, 1, 0.4f))});
    return files;
}

const bool registered = RegisterRoom("TrunkOpened", &TrunkOpenedFiles);

} // namespace

} // namespace roomgen
