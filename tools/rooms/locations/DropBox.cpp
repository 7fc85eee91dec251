// The close-up "DropBox" (data folder _Locations/CloseUps/DropBox/):
// a drop box opened with a card, its envelope slit with the opener, the photo taken out. Its door
// in the Hall is drawn by HallCodes.cpp. The close-up (600 x 420) sits at (212, 105)
// in the play area; the pixels below are close-up pixels.
//
// Pictures and click targets (x, y, size; # names are hot spots drawn on the backdrop):
//   dropbox_bg           0,   0  600 x 420  the backdrop; click to step back
//   #M_KEY_CARD        420,  80  120 x  40
//   cn_open             40,  48  200 x  40  (hidden; below the title)
//   photo              200, 190  120 x  90
//   envelope           100, 160  160 x 100
//   #S_ENVELOPE        104, 164  160 x 100
//   #M_ENVELOPE        100, 160  160 x 100
//   cn_envelope        380, 160  140 x  60  (hidden)
//   li_photo           380, 300  160 x  40  (hidden)
//   card_item           40, 340   60 x  40
//   opener_item        120, 350   80 x  30
// Its inventory pictures (card_inv, opener_inv) are drawn by HallCodes.cpp.
#include "CloseUpGen.h"

namespace roomgen {

namespace {

std::vector<Output> DropBoxFiles()
{
    using closeup::Piece;
    const std::vector<Piece> drawn = {
        {"m_key_card", 420, 80, 120, 40, 0xFF404060, "SLOT"},
    };
    const std::vector<Piece> pictures = {
        {"cn_open", 40, 48, 200, 40, 0xFF2A7A3A, "OPEN"},
        {"photo", 200, 190, 120, 90, 0xFF8A949C, "PHOTO"},
        {"envelope", 100, 160, 160, 100, 0xFFD8C8A0, "ENV"},
        {"cn_envelope", 380, 160, 140, 60, 0xFFE8E0C8, "SLIT"},
        {"li_photo", 380, 300, 160, 40, 0xFF2A5A7A, "PHOTO OUT"},
        {"card_item", 40, 340, 60, 40, 0xFF3A6AAA, "CARD"},
        {"opener_item", 120, 350, 80, 30, 0xFF9A9AA0, "KNIFE"},
    };
    std::vector<Output> files = closeup::Files("DropBox", "DROP", 0xFF2A2A3A, drawn, pictures);
    return files;
}

const bool registered = RegisterRoom("DropBox", &DropBoxFiles);

} // namespace

} // namespace roomgen
