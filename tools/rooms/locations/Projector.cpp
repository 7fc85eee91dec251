// The close-up "Projector" (data folder _Locations/CloseUps/Projector/): the
// old film projector where the story's movie and comic are shown and the
// caretaker names the reel. Its door in the Hall and the inventory pictures
// of the can and the reel are drawn by HallProjector.cpp. The close-up
// (600 x 420) sits at (212, 105) in the play area; the pixels below are
// close-up pixels.
//
// Pictures and click targets (x, y, size):
//   projector_bg         0,   0  600 x 420  the backdrop; click to step back
//   screen             150,  40  300 x 160  the screen, a plain picture
//   can                 80, 280   80 x  80  the film can, picked as CAN_INV
//   reel               250, 250  100 x 100  hidden until the caretaker opens the can; picked as REEL_INV
#include "CloseUpGen.h"

namespace roomgen {

namespace {

std::vector<Output> ProjectorFiles()
{
    using closeup::Piece;
    const std::vector<Piece> drawn = {};
    const std::vector<Piece> pictures = {
        {"screen", 150, 40, 300, 160, 0xFFE8E8E0, "SCREEN"},
        {"can", 80, 280, 80, 80, 0xFF8A8A90, "CAN"},
        {"reel", 250, 250, 100, 100, 0xFF5A2A6A, "REEL"},
    };
    std::vector<Output> files = closeup::Files("Projector", "PROJECTOR", 0xFF28303A, drawn, pictures);
    return files;
}

const bool registered = RegisterRoom("Projector", &ProjectorFiles);

} // namespace

} // namespace roomgen
