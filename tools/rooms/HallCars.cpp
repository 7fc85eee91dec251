// The Hall's column of the rest-stop cars (room pixels, Hall 1024 x 630):
//   car_noemie_door  330, 100  70 x 60  door into RestStopCarInteriorNoemie
//   car_velora_door  330, 165  70 x 60  door into RestStopCarInteriorVelora
//   test_kit         330, 230  34 x 30  picked as TEST_KIT
//   fabric_sample    366, 230  34 x 30  picked as FABRIC_SAMPLE
#include "RoomGen.h"

#include "ScreenGen.h"

namespace roomgen {

namespace {

// A door plate with the room's name in three short lines.
imagegen::Picture CarDoor(const std::string& who, uint32_t fill)
{
    imagegen::Picture p = imagegen::Blank(70, 60, 0xFF202020);
    imagegen::FillRect(p, 2, 2, 66, 56, fill);
    int y = 8;
    for (const std::string& line : {std::string("REST"), std::string("CAR"), who}) {
        screengen::DrawLabel(p, (70 - screengen::LabelWidth(line, 1)) / 2, y, 1, line, 0xFFF8F8F8);
        y += 16;
    }
    return p;
}

} // namespace

std::vector<Output> HallCarsFiles()
{
    const std::string folder = "_Locations/Rooms/Hall/Images/";
    return {{folder + "car_noemie_door.png", Png(CarDoor("NOEMIE", 0xFF3A5A7A))},
            {folder + "car_velora_door.png", Png(CarDoor("VELORA", 0xFF7A3A4A))},
            {folder + "test_kit.png", Png(PlatePicture(34, 30, 0xFF3A7A5A, "KIT"))},
            {folder + "fabric_sample.png", Png(PlatePicture(34, 30, 0xFF8A5AA0, "FAB"))}};
}

} // namespace roomgen
