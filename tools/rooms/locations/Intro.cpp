// The intro's still picture (GameData/Video/IntroCard.png), shown centred on
// the screen by the intro's image step. The intro room takes no clicks in
// the scene: its skip (104, 738) and next (920, 738) buttons are the intro
// dialog's.
//
// Pictures (screen pixels once centred):
//   IntroCard  312, 234  400 x 300   a framed plate "VORN HALL"
#include "RoomGen.h"

namespace roomgen {

namespace {

imagegen::Picture Card()
{
    imagegen::Picture p = imagegen::Blank(400, 300, 0xFF1C2430);
    Plate(p, 40, 100, 320, 100, 0xFF5A4630, "VORN HALL");
    return p;
}

std::vector<Output> IntroFiles() { return {{"Video/IntroCard.png", Png(Card())}}; }

const bool registered = RegisterRoom("Intro", &IntroFiles);

} // namespace

} // namespace roomgen
