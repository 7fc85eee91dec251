// The close-up "SawMillBench" (data folder _Locations/CloseUps/SawMillBench/):
// a work bench with three drawers, opened from the Hall's column
// (HallTiles.cpp). The close-up (500 x 400) sits at (262, 115); the pixels
// below are close-up pixels.
//
// Pictures and click targets:
//   bench_bg        0,   0  500 x 400  the bench; click to step back
//   note           60,  80  100 x  70  NOTE
//   drawer1/2/3    60 / 195 / 330, 220  110 x 60  DRIVER1..3, closed: a click opens one
//   drawer_open    60 / 195 / 330, 220  110 x 90  DRIVER_OPEN1..3, open: the first shows
//                                      its shavings and bent nails, the second its
//                                      sandpaper and tin of wax, the third is empty
//   bottom        345, 245   80 x  50  BOTTOM, the third drawer's bottom: the pencil
//                                      cracks on it, the awl takes it off
//   hollow        345, 245   80 x  50  HOLLOW, the empty space under the bottom
// The drawers are room_ext.ini's [Driver1] to [Driver3].
// Sounds (Sounds/): sawmill_table_boxes, sawmill_pencil_use_crack, sawmill_awl_use.
#include "ToolCloseUps.h"

#include "ScreenGen.h"

#include <utility>

namespace roomgen {

namespace {

const std::string Folder = "_Locations/CloseUps/SawMillBench/";

constexpr uint32_t DrawerInside = 0xFF2A1A0C;

// The first open drawer: curled shavings and three bent nails.
imagegen::Picture ShavingsAndNails()
{
    imagegen::Picture p = PlatePicture(110, 90, DrawerInside, "");
    for (const auto& [x, y] : {std::pair{20, 20}, {40, 30}, {28, 44}, {52, 18}})
        imagegen::FillEllipse(p, x, y, 9, 5, 0xFFE0C890);
    for (const int x : {66, 78, 90}) {
        imagegen::DrawLine(p, x, 16, x + 4, 34, 0xFFB0B4B8);
        imagegen::DrawLine(p, x + 4, 34, x + 10, 38, 0xFFB0B4B8);
    }
    screengen::DrawLabel(p, 55 - screengen::LabelWidth("NAILS", 1) / 2, 66, 1, "NAILS", LabelInk(DrawerInside));
    return p;
}

// The second open drawer: a sheet of sandpaper and a round tin of wax.
imagegen::Picture SandpaperAndWax()
{
    imagegen::Picture p = PlatePicture(110, 90, DrawerInside, "");
    imagegen::FillRect(p, 10, 12, 44, 34, 0xFFC8A060);
    imagegen::FillEllipse(p, 80, 30, 18, 16, 0xFF9AA0A8);
    imagegen::FillEllipse(p, 80, 30, 12, 10, 0xFFB08A30);
    screengen::DrawLabel(p, 55 - screengen::LabelWidth("SAND WAX", 1) / 2, 66, 1, "SAND WAX", LabelInk(DrawerInside));
    return p;
}

std::vector<Output> BenchFiles()
{
    std::vector<Output> files = {
        {Folder + "Images/bench_bg.png", Png(Backdrop(500, 400, 0xFF5A4A3A, 0xFF7A5A36, 200, "BENCH"))},
        {Folder + "Images/note.png", Png(PlatePicture(100, 70, 0xFFF0E8C8, "NOTE"))},
        {Folder + "Images/drawer_open.png", Png(PlatePicture(110, 90, DrawerInside, ""))},
        {Folder + "Images/drawer_open1.png", Png(ShavingsAndNails())},
        {Folder + "Images/drawer_open2.png", Png(SandpaperAndWax())},
        {Folder + "Images/bottom.png", Png(PlatePicture(80, 50, 0xFF9A7A4A, "BOTTOM"))},
        {Folder + "Images/hollow.png", Png(PlatePicture(80, 50, 0xFF1A120A, "EMPTY"))},
        {Folder + "Sounds/sawmill_table_boxes.ogg", ToneOgg(48, 0.15)},
        {Folder + "Sounds/sawmill_pencil_use_crack.ogg", ToneOgg(84, 0.08)},
        {Folder + "Sounds/sawmill_awl_use.ogg", ToneOgg(60, 0.15)},
    };
    for (int i = 1; i <= 3; ++i)
        files.push_back({Folder + "Images/drawer" + std::to_string(i) + ".png",
                         Png(PlatePicture(110, 60, 0xFF8A6A40, "DRAWER " + std::to_string(i)))});
    return files;
}

const bool registered = RegisterRoom("SawMillBench", &BenchFiles);

} // namespace

} // namespace roomgen
