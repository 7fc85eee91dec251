// The close-up "CandyMashine" (data folder _Locations/CloseUps/CandyMashine/):
// a candy machine whose front is screwed shut, opened from the Hall's column
// (HallTiles.cpp). The close-up (500 x 400) sits at (262, 115); the pixels
// below are close-up pixels.
//
// Pictures and click targets:
//   candy_bg       0,   0  500 x 400  the wall; click to step back
//   candy_front  130,  60  240 x 300  the machine's front
//   candy_open   130,  60  240 x 300  CN_OPEN, the machine open
//   screw        150,  80   30 x  30  SCREW1 (centre 165, 95)
//   screw        320, 310   30 x  30  SCREW2 (centre 335, 325)
//   rotate_arrow  60 x 60, drawn around a grabbed screw
//   screw_howto    0, 360  500 x  40  SCREW_HOWTO on the floor: "SCREWDRIVER ON A
//                                     SCREW - CIRCLE IT THIS WAY" and a counter-clockwise
//                                     ring arrow at (440, 380); hidden once the screws are out
// Sounds (Sounds/): screw_turn.
#include "ToolCloseUps.h"

namespace roomgen {

namespace {

const std::string Folder = "_Locations/CloseUps/CandyMashine/";

// The wall and the floor.
imagegen::Picture Background()
{
    imagegen::Picture p = Backdrop(500, 400, 0xFF6A5A7A, 0xFF3A3040, 360, "CANDY");
    return p;
}

std::vector<Output> CandyMashineFiles()
{
    return {
        {Folder + "Images/candy_bg.png", Png(Background())},
        {Folder + "Images/candy_front.png", Png(PlatePicture(240, 300, 0xFFB03040, "CANDY"))},
        {Folder + "Images/candy_open.png", Png(PlatePicture(240, 300, 0xFF2A7A3A, "OPEN"))},
        {Folder + "Images/screw.png", Png(ScrewHead(30))},
        {Folder + "Images/rotate_arrow.png", Png(RotateArrow(60))},
        {Folder + "Images/screw_howto.png", Png(ScrewHowTo(0xFF3A3040))},
        {Folder + "Sounds/screw_turn.ogg", ToneOgg(70, 0.05)},
    };
}

const bool registered = RegisterRoom("CandyMashine", &CandyMashineFiles);

} // namespace

} // namespace roomgen
