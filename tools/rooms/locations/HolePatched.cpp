// The close-up "HolePatched" (data folder _Locations/CloseUps/HolePatched/): a
// patch screwed over a hole in the side of the car in the mechanic's shop
// (its HOLE_PATCH), opened from the Hall's column (HallTiles.cpp). The
// close-up (500 x 400) sits at (262, 115); the pixels below are close-up
// pixels.
//
// Pictures and click targets:
//   patch_bg       0,   0  500 x 400  the car's side, red as the shop's CAR, with a
//                                     door seam and a wheel; click to step back
//   hole         150, 140  200 x 120  the hole behind the patch
//   fibers       220, 180   60 x  40  FIBERS, picked once the patch is off
//   patch        100, 100  300 x 200  PATCH, taken off by a click once the screws are out
//   screw        120, 120   30 x  30  SCREW1 (centre 135, 135)
//   screw        350, 250   30 x  30  SCREW2 (centre 365, 265)
//   rotate_arrow  60 x 60, drawn around a grabbed screw
//   screw_howto    0, 360  500 x  40  SCREW_HOWTO on the floor: "SCREWDRIVER ON A
//                                     SCREW - CIRCLE IT THIS WAY" and a counter-clockwise
//                                     ring arrow at (440, 380); hidden once the screws are out
// The screws turn out with the screwdriver (SCREWDRIVER_INV2) circled
// counter-clockwise around them, two turns each.
// Sounds (Sounds/): screw_turn, hole_opening.
#include "ToolCloseUps.h"

namespace roomgen {

namespace {

const std::string Folder = "_Locations/CloseUps/HolePatched/";
// The body of the shop's car (MechanicsShop.cpp).
constexpr uint32_t CarRed = 0xFFAA3A3A;

imagegen::Picture Hole()
{
    imagegen::Picture p = imagegen::Blank(200, 120, 0x00000000);
    imagegen::FillEllipse(p, 100, 60, 98, 58, 0xFF100C08);
    return p;
}

// The car's side over the floor: the door's seam at the left, the back wheel
// at the right.
imagegen::Picture Background()
{
    constexpr int FloorTop = 360;
    imagegen::Picture p = Backdrop(500, 400, CarRed, 0xFF3A3A34, FloorTop, "CAR SIDE");
    imagegen::FillRect(p, 50, 70, 3, FloorTop - 90, 0xFF6A2020);
    imagegen::FillEllipse(p, 450, FloorTop, 46, 46, 0xFF6A2020); // the wheel arch
    imagegen::FillEllipse(p, 450, FloorTop, 38, 38, 0xFF181818);
    imagegen::FillEllipse(p, 450, FloorTop, 16, 16, 0xFF8A8A90);
    imagegen::FillRect(p, 0, FloorTop, 500, 400 - FloorTop, 0xFF3A3A34);
    imagegen::FillRect(p, 0, FloorTop, 500, 4, 0xFF202020);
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
