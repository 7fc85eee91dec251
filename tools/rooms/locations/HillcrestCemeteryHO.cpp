// The cemetery's hidden-object scene "HillcrestCemeteryHO" (class
// "HillcrestCemetryHO", data folder _Locations/CloseUps/HillcrestCemeteryHO/),
// opened from the cemetery's shed.
//
// Close-up pixels (400 x 300): the rubbing tools, each picked into the
// inventory by a click: the charcoal pencil at 60, 200 (80 x 30,
// CHARCOAL_PENCIL), the masking tape at 165, 195 (50 x 40, MASKING_TAPE) and the
// rice paper at 240, 180 (100 x 60, RICE_PAPER); the background steps back.
#include "RoomGen.h"

namespace roomgen {

namespace {

const std::string Folder = "_Locations/CloseUps/HillcrestCemeteryHO/";

std::vector<Output> ShedFiles()
{
    return {{Folder + "Images/ho_bg.png", Png(Backdrop(400, 300, 0xFF6A5A4A, 0xFF4A3A2A, 150, "SHED"))},
            {Folder + "Images/pencil.png", Png(PlatePicture(80, 30, 0xFF202020, "PEN"))},
            {Folder + "Images/tape.png", Png(PlatePicture(50, 40, 0xFFD8C890, "TAPE"))},
            {Folder + "Images/paper.png", Png(PlatePicture(100, 60, 0xFFD0C8B0, "PAPER"))}};
}

const bool registered = RegisterRoom("HillcrestCemeteryHO", &ShedFiles);

} // namespace

} // namespace roomgen
