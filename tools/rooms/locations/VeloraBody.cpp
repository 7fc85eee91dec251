// The close-up "VeloraBody" (data folder _Locations/CloseUps/VeloraBody/):
// where Velora was found; a click outside or on BACK closes the words. Its door
// in the Hall is drawn by HallCodes.cpp. The close-up (600 x 420) sits at (212, 105)
// in the play area; the pixels below are close-up pixels.
//
// Pictures and click targets (x, y, size; # names are hot spots drawn on the backdrop):
//   velorabody_bg        0,   0  600 x 420  the backdrop; click to step back
//   #M_DUMMY_BACK        0, 380  600 x  40
//   show_dialog         20, 320  120 x  40  (hidden)
//   finished           460, 320  120 x  40  (hidden)
#include "CloseUpGen.h"

namespace roomgen {

namespace {

std::vector<Output> VeloraBodyFiles()
{
    using closeup::Piece;
    const std::vector<Piece> drawn = {
        {"m_dummy_back", 0, 380, 600, 40, 0xFF3A3A3A, "BACK"},
    };
    const std::vector<Piece> pictures = {
        {"show_dialog", 20, 320, 120, 40, 0xFF2A5A7A, "SEEN"},
        {"finished", 460, 320, 120, 40, 0xFF2A7A3A, "DONE"},
    };
    std::vector<Output> files = closeup::Files("VeloraBody", "BODY", 0xFF2A2A2A, drawn, pictures);
    return files;
}

const bool registered = RegisterRoom("VeloraBody", &VeloraBodyFiles);

} // namespace

} // namespace roomgen
