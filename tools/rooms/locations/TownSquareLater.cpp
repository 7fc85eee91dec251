// The locations "TownSquareInv5" and "TownSquareInv8" (data folders
// _Locations/Rooms/TownSquareInv5/ and .../TownSquareInv8/): the town square in
// later chapters, by day (the hammer, tweezers, test kit and flashlight handed
// over on the first visit) and at dusk (the luminol and the test kit).
//
// Room pixels = screen pixels, in both:
//   square_bg     0,  0  1024 x 630  the square (by day its market table
//                                    420, 330 180 x 90; at dusk the moon at 820, 90)
//   to_hall     950, 42    70 x  50  back to the Hall
//   m_box       420,330   180 x  90  by day: the emptied tool box on the table (a line)
// The Hall's doors: tools/rooms/HallCars.cpp.
#include "RoomGen.h"

namespace roomgen {

namespace {

std::vector<Output> SquareFiles(const std::string& room, const imagegen::Picture& background)
{
    const std::string folder = "_Locations/Rooms/" + room + "/";
    const std::string list = "square_bg.png 0565 8888\nto_hall.png 8888 8888\n";
    return {{folder + "Images/square_bg.png", Png(background)},
            {folder + "Images/to_hall.png", Png(PlatePicture(70, 50, 0xFF604830, "HALL"))},
            {folder + "Images/_images.list", std::vector<uint8_t>(list.begin(), list.end())}};
}

std::vector<Output> ByDayFiles()
{
    imagegen::Picture p = Backdrop(RoomWidth, RoomHeight, 0xFF9AB8D8, 0xFFA89880, 280, "TOWN SQUARE 5");
    imagegen::FillRect(p, 420, 330, 180, 90, 0xFF8A5A2A); // the market table
    return SquareFiles("TownSquareInv5", p);
}

std::vector<Output> AtDuskFiles()
{
    imagegen::Picture p = Backdrop(RoomWidth, RoomHeight, 0xFF3A4060, 0xFF6A6058, 280, "TOWN SQUARE 8");
    imagegen::FillEllipse(p, 820, 90, 30, 30, 0xFFE8E0B0); // the moon
    return SquareFiles("TownSquareInv8", p);
}

const bool registeredByDay = RegisterRoom("TownSquareInv5", &ByDayFiles);
const bool registeredAtDusk = RegisterRoom("TownSquareInv8", &AtDuskFiles);

} // namespace

} // namespace roomgen
