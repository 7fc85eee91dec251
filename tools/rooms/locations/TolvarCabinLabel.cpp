// The close-up "TolvarCabinLabel" (data folder _Locations/CloseUps/TolvarCabinLabel/):
// a label pinned to the cabin's wall at four points, opened from the stand-in
// cabin (TolvarCabinInterior.cpp). The close-up (500 x 400) sits at (262, 115);
// the pixels below are close-up pixels.
//
// Pictures and click targets:
//   label_bg       0,   0  500 x 400  the log wall; click to step back
//   label        130, 120  240 x 140  LABEL, taken with the test kit once free
//   pin           130, 120 / 346, 120 / 130, 236 / 346, 236  24 x 24  the push pins "1" to "4"
//   label_done   130, 120  240 x 140  LABEL_DONE, the bare wall where the label was
// Sounds (Sounds/): oldhouse_note_cut, oldhouse_note_cut_take.
#include "ToolCloseUps.h"

namespace roomgen {

namespace {

const std::string Folder = "_Locations/CloseUps/TolvarCabinLabel/";

// A push pin's round red head with its shine: no slot, nothing a screwdriver turns.
imagegen::Picture Pin()
{
    imagegen::Picture p = imagegen::Blank(24, 24, 0x00000000);
    imagegen::FillEllipse(p, 12, 12, 9, 9, 0xFFC02828);
    imagegen::FillEllipse(p, 9, 9, 3, 3, 0xFFF0A0A0);
    return p;
}

std::vector<Output> CabinLabelFiles()
{
    return {
        {Folder + "Images/label_bg.png", Png(Backdrop(500, 400, 0xFF6A4A2A, 0xFF4A3220, 360, "LABEL"))},
        {Folder + "Images/label.png", Png(PlatePicture(240, 140, 0xFFE8E0C0, "TOLVAR"))},
        {Folder + "Images/pin.png", Png(Pin())},
        {Folder + "Images/label_done.png", Png(PlatePicture(240, 140, 0xFF2A7A3A, "TAKEN"))},
        {Folder + "Sounds/oldhouse_note_cut.ogg", ToneOgg(79, 0.06)},
        {Folder + "Sounds/oldhouse_note_cut_take.ogg", ToneOgg(67, 0.2)},
    };
}

const bool registered = RegisterRoom("TolvarCabinLabel", &CabinLabelFiles);

} // namespace

} // namespace roomgen
