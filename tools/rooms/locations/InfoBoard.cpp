// The close-up "InfoBoard" (data folder _Locations/CloseUps/InfoBoard/):
// a notice board with the town's map. Its door
// in the Hall is drawn by HallCodes.cpp. The close-up (600 x 420) sits at (212, 105)
// in the play area; the pixels below are close-up pixels.
//
// Pictures and click targets (x, y, size; # names are hot spots drawn on the backdrop):
//   infoboard_bg         0,   0  600 x 420  the backdrop; click to step back
//   #M_MAP             150,  80  300 x 200
//   finished           420, 360  160 x  40  (hidden)
#include "CloseUpGen.h"

namespace roomgen {

namespace {

std::vector<Output> InfoBoardFiles()
{
    using closeup::Piece;
    const std::vector<Piece> drawn = {
        {"m_map", 150, 80, 300, 200, 0xFF6A8A5A, "MAP"},
    };
    const std::vector<Piece> pictures = {
        {"finished", 420, 360, 160, 40, 0xFF2A7A3A, "READ"},
    };
    std::vector<Output> files = closeup::Files("InfoBoard", "BOARD", 0xFF3A342A, drawn, pictures);
    return files;
}

const bool registered = RegisterRoom("InfoBoard", &InfoBoardFiles);

} // namespace

} // namespace roomgen
