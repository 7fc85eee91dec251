// The cabin "TolvarCabinInterior" (data folder _Locations/Rooms/TolvarCabinInterior/):
// the way back to the Hall, the hammer, the floor safe under a loose cover
// (a click on the cover opens the floor safe's close-up; the hammer on it
// pulls the nail and takes the safe's board off first), the label on the
// wall, and a shelf of tools for the close-ups worked with them (HallTiles.cpp
// draws their inventory pictures).
//
// Pictures (room pixels):
//   cabin_bg       0,   0  1024 x 630  log walls and the floor
//   hall_door     24, 200   100 x 200  HallDoor, back to the Hall
//   floor_safe   420, 440   180 x 110  #M_FLOORSAFE, the safe's hole: opens the close-up
//   loose_cover  420, 440   180 x 110  LOOSE_COVER, over it until the nail is pulled;
//                                      a click opens the close-up, the hammer
//                                      on it pulls the nail and opens it
//   hammer       760, 480    80 x  80  Hammer (HAMMER)
//   wall_label   600, 150   120 x  80  #M_LABEL, opens the close-up TolvarCabinLabel
//   screwdriver  200, 330    50 x  40  Screwdriver (SCREWDRIVER_INV2)
//   tweezers     260, 330    50 x  40  Tweezers (TWEEZERS)
//   pencil       380, 330    50 x  40  Pencil (PENCIL_MILL)
//   awl          440, 330    50 x  40  Awl (AWLI)
//   calendar     800,  96   160 x 190  Calendar: March, Tuesday the 6th ringed and "SAFE"
//                                      beside it, the floor safe's code M 6 T; a click reads it
//
// Sounds (Sounds/): oldhouse_nail_getoff.
#include "ToolCloseUps.h"

#include "ScreenGen.h"
#include "SoundGen.h"

namespace roomgen {

namespace {

const std::string Folder = "_Locations/Rooms/TolvarCabinInterior/";

imagegen::Picture Cabin()
{
    imagegen::Picture p = Backdrop(RoomWidth, RoomHeight, 0xFF6A4A2A, 0xFF4A3220, 400, "TOLVAR CABIN");
    for (int y = 80; y < 400; y += 40)
        imagegen::FillRect(p, 0, y, RoomWidth, 4, 0xFF3A2614); // the logs
    return p;
}

// Tolvar's calendar: the day he set the safe's code by.
imagegen::Picture Calendar()
{
    constexpr uint32_t Paper = 0xFFF0EADA, Ink = 0xFF302820, Red = 0xFFB02020;
    imagegen::Picture p = imagegen::Blank(160, 190, 0xFF5A4028);
    imagegen::FillRect(p, 2, 2, 156, 186, Paper);
    imagegen::FillRect(p, 2, 2, 156, 34, Red);
    screengen::DrawLabel(p, (160 - screengen::LabelWidth("MARCH", 3)) / 2, 8, 3, "MARCH", 0xFFF8F8F8);
    screengen::DrawLabel(p, (160 - screengen::LabelWidth("TUESDAY", 2)) / 2, 50, 2, "TUESDAY", Ink);
    imagegen::FillEllipse(p, 80, 110, 34, 34, Red);
    imagegen::FillEllipse(p, 80, 110, 29, 29, Paper);
    screengen::DrawLabel(p, 80 - screengen::LabelWidth("6", 5) / 2, 93, 5, "6", Ink);
    screengen::DrawLabel(p, (160 - screengen::LabelWidth("SAFE!", 3)) / 2, 158, 3, "SAFE!", Red);
    return p;
}

std::vector<Output> CabinFiles()
{
    std::vector<Output> files = {
        {Folder + "Images/cabin_bg.png", Png(Cabin())},
        {Folder + "Images/hall_door.png", Png(PlatePicture(100, 200, 0xFF6A4A2A, "HALL"))},
        {Folder + "Images/floor_safe.png", Png(PlatePicture(180, 110, 0xFF303438, "SAFE"))},
        {Folder + "Images/loose_cover.png", Png(PlatePicture(180, 110, 0xFF8A6A40, "COVER"))},
        {Folder + "Images/hammer.png", Png(HammerPicture(80, 80))},
        {Folder + "Images/wall_label.png", Png(PlatePicture(120, 80, 0xFFE8E0C0, "LABEL"))},
        {Folder + "Images/calendar.png", Png(Calendar())},
        {Folder + "Sounds/oldhouse_nail_getoff.ogg", soundgen::EncodeOgg(soundgen::Noise(0.15, 44100, 1, 0.2f, 7))},
    };
    // The tools on the shelf.
    const struct {
        const char* name;
        uint32_t tip;
        const char* label;
    } tools[] = {{"screwdriver", 0xFFA0A8B0, "SCR"},
                 {"tweezers", 0xFFD0D0D0, "TWZ"},
                 {"pencil", 0xFF303030, "PEN"},
                 {"awl", 0xFF808890, "AWL"}};
    for (const auto& tool : tools)
        files.push_back({Folder + "Images/" + tool.name + ".png", Png(ToolPicture(50, 40, tool.tip, tool.label))});
    return files;
}

const bool registered = RegisterRoom("TolvarCabinInterior", &CabinFiles);

} // namespace

} // namespace roomgen
