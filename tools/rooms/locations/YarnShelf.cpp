// The close-up "YarnShelf" (data folder _Locations/CloseUps/YarnShelf/):
// a shelf of yarn. Its door
// in the Hall is drawn by HallCodes.cpp. The close-up (600 x 420) sits at (212, 105)
// in the play area; the pixels below are close-up pixels.
//
// Pictures and click targets (x, y, size; # names are hot spots drawn on the backdrop):
//   yarnshelf_bg         0,   0  600 x 420  the backdrop; click to step back
//   yarn               180, 120  240 x 120
#include "CloseUpGen.h"

namespace roomgen {

namespace {

std::vector<Output> YarnShelfFiles()
{
    using closeup::Piece;
    const std::vector<Piece> drawn = {};
    const std::vector<Piece> pictures = {
        {"yarn", 180, 120, 240, 120, 0xFFA04A8A, "YARN"},
    };
    std::vector<Output> files = closeup::Files("YarnShelf", "YARN", 0xFF30283A, drawn, pictures);
    return files;
}

const bool registered = RegisterRoom("YarnShelf", &YarnShelfFiles);

} // namespace

} // namespace roomgen
