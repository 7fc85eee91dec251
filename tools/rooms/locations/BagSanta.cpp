// The close-up "BagSanta" (data folder _Locations/CloseUps/BagSanta/):
// a red sack that hides a letter. Its door
// in the Hall is drawn by HallCodes.cpp. The close-up (600 x 420) sits at (212, 105)
// in the play area; the pixels below are close-up pixels.
//
// Pictures and click targets (x, y, size; # names are hot spots drawn on the backdrop):
//   bagsanta_bg          0,   0  600 x 420  the backdrop; click to step back
//   bag_santa          200, 100  200 x 200
//   bag_santa_click    250, 150  100 x  60  (hidden)
#include "CloseUpGen.h"

namespace roomgen {

namespace {

std::vector<Output> BagSantaFiles()
{
    using closeup::Piece;
    const std::vector<Piece> drawn = {};
    const std::vector<Piece> pictures = {
        {"bag_santa", 200, 100, 200, 200, 0xFFB02A2A, "SACK"},
        {"bag_santa_click", 250, 150, 100, 60, 0xFFE8E0C8, "NOTE"},
    };
    std::vector<Output> files = closeup::Files("BagSanta", "BAG", 0xFF3A2A2A, drawn, pictures);
    return files;
}

const bool registered = RegisterRoom("BagSanta", &BagSantaFiles);

} // namespace

} // namespace roomgen
