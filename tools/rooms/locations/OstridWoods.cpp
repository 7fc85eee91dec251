// The woods "OstridWoods" (data folder _Locations/Rooms/OstridWoods/): the
// location that leads into the two cave mazes (only the old mine's entrance
// is handed to the maze, which then starts from its first cave) and holds
// what they need.
//
// Pictures (room pixels):
//   woods_bg       0,   0  1024 x 630  trees and the name
//   hall_door     24, 200   100 x 200  HallDoor, back to the Hall
//   mine          300, 150  200 x 160  #M_MINEMAZE, into the first maze
//   shaft         560, 150  200 x 160  #M_MINESHAFT, into the second maze
//   shaft_done    560, 150  200 x 160  ShaftDone in its place once the camp exit is taken:
//                                      "CAMP FOUND" across its foot, a click gets a word
//   flashlight    120, 480   80 x  40  Flashlight (FLASH_INV)
//   rope          240, 480   80 x  50  Rope (ROPE)
//   roll_up       360, 480   80 x  40  RollUp (ROLL_UP)
//   hooks         480, 480   80 x  40  Hooks (HOOKS)
//   ladder        820, 380   60 x 200  Ladder (LADDER)
#include "RoomGen.h"

#include "ScreenGen.h"

namespace roomgen {

namespace {

const std::string Folder = "_Locations/Rooms/OstridWoods/";

imagegen::Picture Woods()
{
    imagegen::Picture p = Backdrop(RoomWidth, RoomHeight, 0xFF5A7A9A, 0xFF2E4A22, 420, "OSTRID WOODS");
    for (int i = 0; i < 9; ++i) {
        const int x = 60 + i * 115;
        imagegen::FillRect(p, x - 8, 240, 16, 200, 0xFF4A3422);
        imagegen::FillTriangle(p, x - 50, 280, x + 50, 280, x, 120, 0xFF1E4A1E);
    }
    return p;
}

imagegen::Picture Entrance(const std::string& label)
{
    imagegen::Picture p = imagegen::Blank(200, 160, 0x00000000);
    imagegen::FillEllipse(p, 100, 100, 100, 80, 0xFF5A5048);
    imagegen::FillEllipse(p, 100, 110, 70, 50, 0xFF100C08);
    screengen::DrawLabel(p, (200 - screengen::LabelWidth(label, 3)) / 2, 100, 3, label, 0xFFF0E0B0);
    return p;
}

// The shaft's entrance once its way has been gone to the end, with a plate
// saying what it led to, as the old mine's saw plate does.
imagegen::Picture FinishedEntrance(const std::string& label, const std::string& found)
{
    imagegen::Picture p = Entrance(label);
    constexpr uint32_t Plate = 0xFF2A7A3A;
    imagegen::FillRect(p, 10, 60, 180, 30, Plate);
    screengen::DrawLabel(p, (200 - screengen::LabelWidth(found, 2)) / 2, 68, 2, found, LabelInk(Plate));
    return p;
}

std::vector<Output> OstridWoodsFiles()
{
    return {
        {Folder + "Images/woods_bg.png", Png(Woods())},
        {Folder + "Images/hall_door.png", Png(PlatePicture(100, 200, 0xFF6A4A2A, "HALL"))},
        {Folder + "Images/mine.png", Png(Entrance("MINE"))},
        {Folder + "Images/shaft.png", Png(Entrance("SHAFT"))},
        {Folder + "Images/shaft_done.png", Png(FinishedEntrance("SHAFT", "CAMP FOUND"))},
        {Folder + "Images/flashlight.png", Png(PlatePicture(80, 40, 0xFFB0A020, "FLASH"))},
        {Folder + "Images/rope.png", Png(PlatePicture(80, 50, 0xFFC8A870, "ROPE"))},
        {Folder + "Images/roll_up.png", Png(PlatePicture(80, 40, 0xFF3A6AA0, "ROLL"))},
        {Folder + "Images/hooks.png", Png(PlatePicture(80, 40, 0xFF707880, "HOOKS"))},
        {Folder + "Images/ladder.png", Png(PlatePicture(60, 200, 0xFF9A7A4A, "LAD"))},
    };
}

const bool registered = RegisterRoom("OstridWoods", &OstridWoodsFiles);

} // namespace

} // namespace roomgen
