// The close-up "FuseBox" (data folder _Locations/CloseUps/FuseBox/):
// a fuse box with two empty sockets. Its door
// in the Hall is drawn by HallCodes.cpp. The close-up (600 x 420) sits at (212, 105)
// in the play area; the pixels below are close-up pixels.
//
// Pictures and click targets (x, y, size; # names are hot spots drawn on the backdrop):
//   fusebox_bg           0,   0  600 x 420  the backdrop; click to step back
//   fuse_1             200, 120   60 x 120
//   fuse_2             340, 120   60 x 120
//   fuse_1_new         200, 120   60 x 120  (hidden) fuse 1 in a socket, "1"
//   fuse_2_new         340, 120   60 x 120  (hidden) fuse 2 in a socket, "2"; each is
//                                           moved to the socket it goes in
//   light_on           250,  40  100 x  40  (hidden)
//   all_done           420, 350  160 x  40  (hidden)
//   fuse_a              40, 330   40 x  60
//   fuse_b             100, 330   40 x  60
// Sounds (Sounds/): sawmill_safety_use.
// Its inventory pictures (fuse1_inv, fuse2_inv) are drawn by HallCodes.cpp.
#include "CloseUpGen.h"

namespace roomgen {

namespace {

std::vector<Output> FuseBoxFiles()
{
    using closeup::Piece;
    const std::vector<Piece> drawn = {};
    const std::vector<Piece> pictures = {
        {"fuse_1", 200, 120, 60, 120, 0xFF202020, ""},
        {"fuse_2", 340, 120, 60, 120, 0xFF202020, ""},
        {"fuse_1_new", 200, 120, 60, 120, 0xFFC08030, "1"},
        {"fuse_2_new", 340, 120, 60, 120, 0xFFC08030, "2"},
        {"light_on", 250, 40, 100, 40, 0xFFF0E040, "ON"},
        {"all_done", 420, 350, 160, 40, 0xFF2A7A3A, "POWER"},
        {"fuse_a", 40, 330, 40, 60, 0xFFC08030, "1"},
        {"fuse_b", 100, 330, 40, 60, 0xFFC08030, "2"},
    };
    std::vector<Output> files = closeup::Files("FuseBox", "FUSES", 0xFF343434, drawn, pictures);
    files.push_back({closeup::Folder("FuseBox") + "Sounds/sawmill_safety_use.ogg",
                     closeup::Ogg(soundgen::Tone(soundgen::NoteHz(60), 0.12, 44100, 1, 0.3f))});
    return files;
}

const bool registered = RegisterRoom("FuseBox", &FuseBoxFiles);

} // namespace

} // namespace roomgen
