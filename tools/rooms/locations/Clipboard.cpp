// The close-up "Clipboard" (data folder _Locations/CloseUps/Clipboard/):
// a locked clipboard and its little key. Its door
// in the Hall is drawn by HallCodes.cpp. The close-up (600 x 420) sits at (212, 105)
// in the play area; the pixels below are close-up pixels.
//
// Pictures and click targets (x, y, size; # names are hot spots drawn on the backdrop):
//   clipboard_bg         0,   0  600 x 420  the backdrop; click to step back
//   #M_CLIPBOARD_LOCKED 260, 160   80 x  60
//   cn_open            150,  80  300 x 240  (hidden)
//   clip_key            60, 330   60 x  40
// Its inventory pictures (key_clipboard_inv) are drawn by HallCodes.cpp.
#include "CloseUpGen.h"

namespace roomgen {

namespace {

std::vector<Output> ClipboardFiles()
{
    using closeup::Piece;
    const std::vector<Piece> drawn = {
        {"m_clipboard_locked", 260, 160, 80, 60, 0xFF8A8A2A, "LOCK"},
    };
    const std::vector<Piece> pictures = {
        {"cn_open", 150, 80, 300, 240, 0xFFE8E0C8, "LOG SHEET"},
        {"clip_key", 60, 330, 60, 40, 0xFFC0A040, "KEY"},
    };
    std::vector<Output> files = closeup::Files("Clipboard", "CLIPS", 0xFF2A3A3A, drawn, pictures);
    return files;
}

const bool registered = RegisterRoom("Clipboard", &ClipboardFiles);

} // namespace

} // namespace roomgen
