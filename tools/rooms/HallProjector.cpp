// The Hall's door to the film projector (data folder _Locations/Rooms/Hall/),
// with the inventory pictures of the projector's film can and reel.
//
// Click targets (room pixels, 1024 x 630):
//   projector_door    880, 470  70 x 60  opens the close-up Projector
// Inventory (_Locations/Global/Inventory/Images/): can_inv, reel_inv.
#include "RoomGen.h"

namespace roomgen {

std::vector<Output> HallProjectorFiles()
{
    const std::string inventory = "_Locations/Global/Inventory/Images/";
    return {
        {"_Locations/Rooms/Hall/Images/projector_door.png", Png(PlatePicture(70, 60, 0xFF5A2A6A, "FILM"))},
        {inventory + "can_inv.png", Png(SmallPlatePicture(40, 40, 0xFF8A8A90, "CAN"))},
        {inventory + "reel_inv.png", Png(SmallPlatePicture(40, 40, 0xFF5A2A6A, "REEL"))},
    };
}

} // namespace roomgen
