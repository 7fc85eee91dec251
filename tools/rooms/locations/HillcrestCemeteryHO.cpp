// The cemetery's hidden-object scene "HillcrestCemeteryHO" (class
// "HillcrestCemetryHO", data folder _Locations/CloseUps/HillcrestCemeteryHO/),
// opened from the cemetery's shed.
//
// Close-up pixels (400 x 300): the charcoal pencil at 60, 200 (80 x 30) and the
// rice paper at 240, 180 (100 x 60); the background steps back.
#include "RoomGen.h"

namespace roomgen {

namespace {

const std::string Folder = "_Locations/CloseUps/HillcrestCemeteryHO/";

std::vector<Output> ShedFiles()
{
    return {{Folder + "Images/ho_bg.png", Png(Backdrop(400, 300, 0xFF6A5A4A, 0xFF4A3A2A, 150, "SHED"))},
            {Folder + "Images/pencil.png", Png(PlatePicture(80, 30, 0xFF202020, "PEN"))},
            {Folder + "Images/paper.png", Png(PlatePicture(100, 60, 0xFFD0C8B0, "PAPER"))}};
}

const bool registered = RegisterRoom("HillcrestCemeteryHO", &ShedFiles);

} // namespace

} // namespace roomgen
