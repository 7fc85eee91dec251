// The Hall's binoculars (_Locations/Rooms/Hall/Images/): hall_binoculars at
// 555, 100 (70 x 60), labelled with the room it opens, "Binoculars".
#include "RoomGen.h"

#include "ScreenGen.h"

namespace roomgen {

namespace {

imagegen::Picture HallBinoculars()
{
    imagegen::Picture p = imagegen::Blank(70, 60, 0x00000000);
    imagegen::FillRect(p, 0, 0, 70, 60, 0xFF3A3A4A);
    imagegen::FillEllipse(p, 20, 18, 12, 12, 0xFF101010);
    imagegen::FillEllipse(p, 50, 18, 12, 12, 0xFF101010);
    screengen::DrawLabel(p, (70 - screengen::LabelWidth("BINOCU", 1)) / 2, 36, 1, "BINOCU", 0xFFF0F0F0);
    screengen::DrawLabel(p, (70 - screengen::LabelWidth("LARS", 1)) / 2, 48, 1, "LARS", 0xFFF0F0F0);
    return p;
}

} // namespace

std::vector<Output> HallBinocularsFiles()
{
    return {{"_Locations/Rooms/Hall/Images/hall_binoculars.png", Png(HallBinoculars())}};
}

} // namespace roomgen
