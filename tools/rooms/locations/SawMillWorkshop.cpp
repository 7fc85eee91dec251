// The saw mill's workshop "SawMillWorkshop" (data folder
// _Locations/Rooms/SawMillWorkshop/, class SawMillInterior): the hand saw on
// the bench, which the hint points at once the cemetery is done. The Hall's
// door (630, 398): HallEastDoors.cpp; the log yard: SawMillLogs.cpp.
//
// Click targets (room pixels = screen pixels, 1024 x 630):
//   ToHall          930,  42   70 x  50  back to the Hall
//   ToYard           20,  90   90 x  50  the log yard (SawMillLogs)
//   HAND_SAW        420, 330  160 x  50  picked as HAND_SAW (its inventory picture:
//                                        HallEastDoors.cpp)
// The bench (380 - 660, 380 - 470) is drawn on the backdrop.
#include "SawMillPlates.h"

namespace roomgen {

namespace {

const std::string Folder = "_Locations/Rooms/SawMillWorkshop/";
constexpr uint32_t Steel = 0xFFB0B8C0, Handle = 0xFF8A3A1A;

imagegen::Picture WorkshopBackground()
{
    imagegen::Picture p = Backdrop(RoomWidth, RoomHeight, 0xFF6A5440, 0xFF3A3028, 470, "WORKSHOP");
    imagegen::FillRect(p, 380, 380, 280, 24, 0xFF8A6A40); // the bench top
    for (int x : {396, 624})
        imagegen::FillRect(p, x, 404, 20, 66, 0xFF6A4A2A);
    return p;
}

// The saw: a toothed blade and its handle, w x h.
imagegen::Picture HandSaw(int w, int h)
{
    imagegen::Picture p = imagegen::Blank(w, h, 0x00000000);
    const int handle = w / 4;
    imagegen::FillRect(p, 0, h / 4, handle, h / 2, Handle);
    imagegen::FillRect(p, handle, h / 4, w - handle, h / 2 - 4, Steel);
    for (int x = handle; x + 6 <= w; x += 6)
        imagegen::FillTriangle(p, x, h * 3 / 4 - 4, x + 6, h * 3 / 4 - 4, x + 3, h * 3 / 4 + 2, Steel);
    return p;
}

std::vector<Output> WorkshopFiles()
{
    std::vector<Output> files = {
        {Folder + "Images/sawmill_workshop_bg.png", Png(WorkshopBackground())},
        {Folder + "Images/hand_saw.png", Png(HandSaw(160, 50))},
    };
    sawmill::AddPlates(files, Folder,
                       {{"to_hall", 70, 50, 0xFF604830, "HALL"}, {"to_yard", 90, 50, 0xFF604830, "YARD"}});
    return files;
}

const bool registered = RegisterRoom("SawMillWorkshop", &WorkshopFiles);

} // namespace

} // namespace roomgen
