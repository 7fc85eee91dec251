// The Hall's column x 555-625 (_Locations/Rooms/Hall/Images/), each 70 x 60
// and labelled with the room it opens:
//   hall_binoculars  555, 100   the close-up "Binoculars"
//   rest_stop_door   555, 170   the location "RestStop"
// Inventory (_Locations/Global/Inventory/Images/, 48 x 48): tweezers_inv,
// board_inv, quarter1_inv, nuts_inv, hammer_inv, power_key_inv.
#include "RoomGen.h"

#include "ScreenGen.h"

#include <tuple>

namespace roomgen {

namespace {

imagegen::Picture HallBinoculars()
{
    imagegen::Picture p = imagegen::Blank(70, 60, 0x00000000);
    imagegen::FillRect(p, 0, 0, 70, 60, 0xFF3A3A4A);
    // The name stays over the foot's strip, where the Hall's DONE band goes.
    imagegen::FillEllipse(p, 20, 13, 9, 9, 0xFF101010);
    imagegen::FillEllipse(p, 50, 13, 9, 9, 0xFF101010);
    screengen::DrawLabel(p, (70 - screengen::LabelWidth("BINOCU", 1)) / 2, 25, 1, "BINOCU", 0xFFF0F0F0);
    screengen::DrawLabel(p, (70 - screengen::LabelWidth("LARS", 1)) / 2, 34, 1, "LARS", 0xFFF0F0F0);
    return p;
}

imagegen::Picture RestStopDoor()
{
    imagegen::Picture p = imagegen::Blank(70, 60, 0xFF202020);
    imagegen::FillRect(p, 2, 2, 66, 56, 0xFF4A6A4A);
    screengen::DrawLabel(p, (70 - screengen::LabelWidth("REST", 1)) / 2, 16, 1, "REST", 0xFFF8F8F8);
    screengen::DrawLabel(p, (70 - screengen::LabelWidth("STOP", 1)) / 2, 32, 1, "STOP", 0xFFF8F8F8);
    return p;
}

} // namespace

std::vector<Output> HallBinocularsFiles()
{
    std::vector<Output> files = {{"_Locations/Rooms/Hall/Images/hall_binoculars.png", Png(HallBinoculars())},
                                 {"_Locations/Rooms/Hall/Images/rest_stop_door.png", Png(RestStopDoor())}};
    for (const auto& [name, fill, label] : {std::tuple{"tweezers_inv", 0xFFB0B0C0u, "TWZ"},
                                            std::tuple{"board_inv", 0xFF8A5A2Au, "BOARD"},
                                            std::tuple{"quarter1_inv", 0xFFC0C0C8u, "25"},
                                            std::tuple{"nuts_inv", 0xFFA0703Au, "NUTS"},
                                            std::tuple{"hammer_inv", 0xFF7A8088u, "HAM"},
                                            std::tuple{"power_key_inv", 0xFFC89830u, "POWER"}})
        files.push_back({std::string("_Locations/Global/Inventory/Images/") + name + ".png",
                         Png(PlatePicture(48, 48, fill, label))});
    return files;
}

} // namespace roomgen
