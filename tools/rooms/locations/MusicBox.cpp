// The close-up "MusicBox" (data folder _Locations/CloseUps/MusicBox/):
// a music box wound with its key. Its door
// in the Hall is drawn by HallCodes.cpp. The close-up (600 x 420) sits at (212, 105)
// in the play area; the pixels below are close-up pixels.
//
// Pictures and click targets (x, y, size; # names are hot spots drawn on the backdrop):
//   musicbox_bg          0,   0  600 x 420  the backdrop; click to step back
//   music box          140, 185  260 x 115  drawn on the backdrop: its lid and front, MUSIC BOX
//   #M_WINDING_KEY     400, 200   60 x  60  the KEYHOLE on its right side
//   cn_open            150,  80  200 x 120  (hidden)
//   winder              60, 330   60 x  40
// Its inventory pictures (winding_key_inv) are drawn by HallCodes.cpp.
#include "CloseUpGen.h"

namespace roomgen {

namespace {

// The box itself, the keyhole plate at its right side.
void Box(imagegen::Picture& p)
{
    constexpr uint32_t Wood = 0xFF6A3A2A, Lid = 0xFF4A2418;
    imagegen::FillRect(p, 140, 200, 260, 100, Wood);
    imagegen::FillRect(p, 132, 185, 276, 16, Lid);
    screengen::DrawLabel(p, 270 - screengen::LabelWidth("MUSIC BOX", 2) / 2, 243, 2, "MUSIC BOX", LabelInk(Wood));
}

std::vector<Output> MusicBoxFiles()
{
    using closeup::Piece;
    const std::vector<Piece> drawn = {
        {"m_winding_key", 400, 200, 60, 60, 0xFF8A6A2A, "KEYHOLE"},
    };
    const std::vector<Piece> pictures = {
        {"cn_open", 150, 80, 200, 120, 0xFFD0A0C0, "DANCER"},
        {"winder", 60, 330, 60, 40, 0xFFB08A40, "KEY"},
    };
    std::vector<Output> files = closeup::Files("MusicBox", "MUSIC", 0xFF3A2A3A, drawn, pictures, Box);
    return files;
}

const bool registered = RegisterRoom("MusicBox", &MusicBoxFiles);

} // namespace

} // namespace roomgen
