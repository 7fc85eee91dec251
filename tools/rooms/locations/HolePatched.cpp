// The close-up "HolePatched" (data folder _Locations/CloseUps/HolePatched/): a
// patch screwed over a hole in the mechanic's shop's wall, opened from the
// Hall's column (HallTiles.cpp). The close-up (500 x 400) sits at (262, 115);
// the pixels below are close-up pixels.
//
// Pictures and click targets:
//   patch_bg       0,   0  500 x 400  the wall; click to step back
//   hole         150, 140  200 x 120  the hole behind the patch
//   fibers       220, 180   60 x  40  FIBERS, picked once the patch is off
//   patch        100, 100  300 x 200  PATCH, taken off by a click once the screws are out
//   screw        120, 120   30 x  30  SCREW1 (centre 135, 135)
//   screw        350, 250   30 x  30  SCREW2 (centre 365, 265)
//   rotate_arrow  60 x 60, drawn around a grabbed screw
//   screw_howto    0, 360  500 x  40  SCREW_HOWTO on the floor: "HOLD THE BUTTON ON A
//                                     SCREW AND CIRCLE IT THIS WAY" and a counter-clockwise
//                                     ring arrow at (440, 380); hidden once the screws are out
// The screws turn out with the screwdriver (SCREWDRIVER_INV2) circled
// counter-clockwise around them, two turns each.
// Sounds (Sounds/): screw_turn, hole_opening.
#include "ToolCloseUps.h"

namespace roomgen {

namespace {

const std::string Folder = "_Locations/CloseUps/HolePatched/";

imagegen::Picture Hole()
{
    imagegen::Picture p = imagegen::Blank(200, 120, 0x00000000);
    imagegen::FillEllipse(p, 100, 60, 98, 58, 0xFF100C08);
    return p;
}

// The wall and the floor.
imagegen::Picture Background()
{
    imagegen::Picture p = Backdrop(500, 400, 0xFF5A5A50, 0xFF3A3A34, 360, "HOLE");
    return p;
}

std::vector<Output> HolePatchedFiles()
{
    return {
        {Folder + "Images/patch_bg.png", Png(Background())},
        {Folder + "Images/hole.png", Png(Hole())},
        {Folder + "Images/fibers.png", Png(FibersPicture(60, 40))},
        {Folder + "Images/patch.png", Png(PlatePicture(300, 200, 0xFF7A6A4A, "PATCH"))},
        {Folder + "Images/screw.png", Png(ScrewHead(30))},
        {Folder + "Images/rotate_arrow.png", Png(RotateArrow(60))},
        {Folder + "Images/screw_howto.png", Png(ScrewHowTo(0xFF3A3A34))},
        {Folder + "Sounds/screw_turn.ogg", ToneOgg(70, 0.05)},
        {Folder + "Sounds/hole_opening.ogg", ToneOgg(52, 0.3)},
    };
}

const bool registered = RegisterRoom("HolePatched", &HolePatchedFiles);

} // namespace

} // namespace roomgen
