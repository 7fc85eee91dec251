// The Hall's doors in its column x 630-700, y 100-290 (Hall pixels), each a
// 70 x 60 picture labelled with the room it opens:
//   hall_compare  630, 100  opens "Compare" (the photo comparison)
//   hall_lockpick 630, 163  opens "LockPick" (the pin lock)
//   hall_labels   630, 226  opens "LabelIdentification" (the decanting table)
#include "RoomGen.h"

#include "ScreenGen.h"

namespace roomgen {

namespace {

const std::string Folder = "_Locations/Rooms/Hall/";

// A small monitor with the room's name on its screen.
imagegen::Picture Door(const std::string& label, uint32_t screen)
{
    imagegen::Picture p = imagegen::Blank(70, 60, 0xFF303840);
    imagegen::FillRect(p, 4, 4, 62, 40, screen);
    imagegen::FillRect(p, 30, 44, 10, 8, 0xFF202830);
    screengen::DrawLabel(p, 35 - screengen::LabelWidth(label, 1) / 2, 20, 1, label, 0xFFF0F0F0);
    return p;
}

} // namespace

std::vector<Output> HallEastDoorsFiles()
{
    return {
        {Folder + "Images/hall_compare.png", Png(Door("COMPARE", 0xFF2A5A8A))},
        {Folder + "Images/hall_lockpick.png", Png(Door("LOCKPICK", 0xFF8A6A2A))},
        {Folder + "Images/hall_labels.png", Png(Door("LABELS", 0xFF6A2A8A))},
    };
}

} // namespace roomgen
