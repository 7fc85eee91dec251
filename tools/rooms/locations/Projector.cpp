// The close-up "Projector" (data folder _Locations/CloseUps/Projector/): the
// old film projector where the story's movie and comic are shown and the
// caretaker names the reel. Its door in the Hall and the reel's inventory
// picture are drawn here too. The close-up (600 x 420) sits at (212, 105) in
// the play area; the pixels below are close-up pixels.
//
// Hall (_Locations/Rooms/Hall/Images/, room pixels):
//   projector_door     880, 470   70 x 60   ProjectorDoor: opens Projector
//
// Pictures and click targets (x, y, size):
//   projector_bg         0,   0  600 x 420  the backdrop; click to step back
//   screen             150,  40  300 x 160  the screen, a plain picture
//   can                 80, 280   80 x  80  the film can, picked as CAN_INV
//   reel               250, 250  100 x 100  hidden until the caretaker opens the can; picked as REEL_INV
// Inventory (_Locations/Global/Inventory/Images/): can_inv, reel_inv.
#include "CloseUpGen.h"

namespace roomgen {

namespace {

std::vector<Output> ProjectorFiles()
{
    using closeup::Piece;
    const std::vector<Piece> drawn = {};
    const std::vector<Piece> pictures = {
        {"screen", 150, 40, 300, 160, 0xFFE8E8E0, "SCREEN"},
        {"can", 80, 280, 80, 80, 0xFF8A8A90, "CAN"},
        {"reel", 250, 250, 100, 100, 0xFF5A2A6A, "REEL"},
    };
    std::vector<Output> files = closeup::Files("Projector", "PROJECTOR", 0xFF28303A, drawn, pictures);
    files.push_back({"_Locations/Rooms/Hall/Images/projector_door.png", Png(PlatePicture(70, 60, 0xFF5A2A6A, "FILM"))});
    files.push_back({"_Locations/Global/Inventory/Images/can_inv.png", Png(SmallPlatePicture(40, 40, 0xFF8A8A90, "CAN"))});
    files.push_back({"_Locations/Global/Inventory/Images/reel_inv.png", Png(SmallPlatePicture(40, 40, 0xFF5A2A6A, "REEL"))});
    return files;
}

const bool registered = RegisterRoom("Projector", &ProjectorFiles);

} // namespace

} // namespace roomgen
