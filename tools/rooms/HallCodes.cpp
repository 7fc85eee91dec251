// The Hall's doors to the laptop rooms, stacked in the column x 180-250 from
// y 100, each a small laptop labelled with its room.
//
// Hall (_Locations/Rooms/Hall/Images/, room pixels):
//   hall_ardelle   180, 100  70 x 60  ArdelleLaptopDoor: opens ArdelleLaptop
#include "RoomGen.h"

#include "ScreenGen.h"

namespace roomgen {

namespace {

const std::string HallFolder = "_Locations/Rooms/Hall/";

imagegen::Picture LaptopDoor(const std::string& label)
{
    imagegen::Picture p = PlatePicture(70, 60, 0xFF303438, "");
    imagegen::FillRect(p, 6, 6, 58, 30, 0xFF18284A);
    screengen::DrawLabel(p, (70 - screengen::LabelWidth(label, 1)) / 2, 42, 1, label, 0xFFF0F0F0);
    return p;
}

} // namespace

std::vector<Output> HallCodesFiles()
{
    return {{HallFolder + "Images/hall_ardelle.png", Png(LaptopDoor("ARDELLE"))}};
}

} // namespace roomgen
