// The puzzle room "Route" (data folder _Locations/Puzzles/Route/): driving
// directions on a road map of 1600 x 1000, larger than the screen, and the
// Desk's map that opens it.
//
// Map (room pixels; point markers 24 x 24, the car drives between centres):
//   route_bg      0,   0  1600 x 1000  the roads, the sea on the left
//   P0         1288,  68  start          P1   1288, 318  wrong left way to P1_L 1488, 318
//   P2         1288, 548  right only     P3    788, 548  straight on to P4 388, 548, the end:
//                                       the saw mill on the coast, where the tape says they meet
//   CORNER2     560, 300  the view's top-left on arriving at P2
//   P10         400, 560  the car's place after the solve action
//   lighthouse  310, 590    60 x 120   "LIGHTHOUSE", shown near the end, on the shore
//                                       below the coast road, apart from the SAW MILL
//                                       label (330, 520, 94 x 14) and its mill (430, 470)
//   pacific      40, 700   200 x  60   "PACIFIC", shown near the end
//   tick_n       n_DONE, shown on point n's right way: a green tick 20 x 20 at
//                1270, 290 / 1270, 520 / 770, 520
//   won         412, 400   200 x  60   "ARRIVED" (PUZZLE_COMPLITE), shown after the win
// On screen, whatever the map's place (hold items):
//   small        0,   0  1024 x  60   the top band; the safe area is below it
//   choose      20,  64   420 x 150   the choice panel, under the top band: below it
//                                     the map's place names (BRIDGE, SAW MILL)
//                                     would lie under it at one crossing or another
//   way_left    30,  74   130 x  50   LEFT       caption below it at 30, 129 (130 x 80)
//   way_direct 165,  74   130 x  50   DIRECT     caption at 165, 129
//   way_right  300,  74   130 x  50   RIGHT      caption at 300, 129
// The car (car.png) is 48 x 24, facing right; its right edge half way down runs
// along the route. The map opens with its right edge on the screen's right
// (room at -576, 0); the route plays P1 straight on, P2 right, P3 straight on.
//   road sign 1150, 372  130 x  44   "SAW MILL" and an arrow down the road, below P1
// Desk (_Locations/CloseUps/Desk/Images/): route_map  450, 280  120 x 90.
#include "RoomGen.h"

#include "ScreenGen.h"

#include <algorithm>
#include <cstdlib>

namespace roomgen {

namespace {

const std::string Folder = "_Locations/Puzzles/Route/";
constexpr int MapWidth = 1600, MapHeight = 1000;
constexpr uint32_t Land = 0xFF9AB87A, Road = 0xFF5A5A5A, Sea = 0xFF3A6AAA, Paint = 0xFFF0E8C0, MillWood = 0xFF7A4A2A;

// A road of the map between two point centres (along one axis).
void RoadBetween(imagegen::Picture& p, int x0, int y0, int x1, int y1)
{
    const int left = std::min(x0, x1) - 10, top = std::min(y0, y1) - 10;
    imagegen::FillRect(p, left, top, std::abs(x1 - x0) + 20, std::abs(y1 - y0) + 20, Road);
}

imagegen::Picture Map()
{
    imagegen::Picture p = imagegen::Blank(MapWidth, MapHeight, Land);
    imagegen::FillRect(p, 0, 0, 260, MapHeight, Sea);
    for (int y = 40; y < MapHeight; y += 120)
        imagegen::DrawLine(p, 20, y, 240, y + 10, 0xFF5A8ACA); // waves
    RoadBetween(p, 1300, 80, 1300, 330);
    RoadBetween(p, 1300, 330, 1500, 330);
    RoadBetween(p, 1300, 330, 1300, 560);
    RoadBetween(p, 1300, 560, 800, 560);
    RoadBetween(p, 800, 560, 400, 560);
    for (int x = 420; x < 1290; x += 40)
        imagegen::FillRect(p, x, 559, 20, 2, Paint);
    screengen::DrawLabel(p, 1340, 90, 2, "HOME", 0xFF202020);
    screengen::DrawLabel(p, 1420, 360, 2, "QUARRY", 0xFF202020);
    // Above the road: below it they would lie under the panel and Mira's words
    // where the map opens.
    // The tape's meeting place is the drive's end, P4, by the sea.
    screengen::DrawLabel(p, 640, 520, 2, "BRIDGE", 0xFF202020); // left of P3's tick
    screengen::DrawLabel(p, 330, 520, 2, "SAW MILL", 0xFF202020);
    // The mill beside its name: a shed with a saw-tooth roof and a log.
    imagegen::FillRect(p, 430, 490, 70, 26, MillWood);
    for (int x = 430; x < 500; x += 14)
        imagegen::FillTriangle(p, x, 490, x + 14, 490, x + 14, 472, MillWood);
    imagegen::FillRect(p, 456, 500, 14, 16, 0xFF3A2A1A); // its door
    imagegen::FillRect(p, 404, 506, 22, 8, 0xFFA07040);  // a log
    // A road sign below the first turn, in sight where the map opens: the saw mill lies
    // on down this road.
    imagegen::FillRect(p, 1150, 372, 130, 44, 0xFFF0F0E8);
    imagegen::FillRect(p, 1150, 372, 130, 2, 0xFF202020);
    imagegen::FillRect(p, 1150, 414, 130, 2, 0xFF202020);
    screengen::DrawLabel(p, 1158, 380, 2, "SAW MILL", 0xFF202020);
    imagegen::FillTriangle(p, 1255, 398, 1271, 398, 1263, 410, 0xFF202020); // on down the road
    imagegen::FillRect(p, 1212, 416, 6, 30, 0xFF6A5A4A);                  // its post
    return p;
}

imagegen::Picture Marker(const std::string& label)
{
    imagegen::Picture p = imagegen::Blank(24, 24, 0x00000000);
    imagegen::FillEllipse(p, 12, 12, 11, 11, 0xFF202020);
    imagegen::FillEllipse(p, 12, 12, 9, 9, 0xFFE0C040);
    screengen::DrawLabel(p, 12 - screengen::LabelWidth(label, 1) / 2, 9, 1, label, 0xFF202020);
    return p;
}

imagegen::Picture Car()
{
    imagegen::Picture p = imagegen::Blank(48, 24, 0x00000000);
    imagegen::FillRect(p, 2, 3, 40, 18, 0xFFC02020);
    imagegen::FillRect(p, 14, 6, 16, 12, 0xFF80B0E0); // windscreen
    imagegen::FillTriangle(p, 42, 3, 47, 12, 42, 21, 0xFFE0E0E0); // the front
    return p;
}

imagegen::Picture Tick()
{
    imagegen::Picture p = imagegen::Blank(20, 20, 0x00000000);
    for (int i = 0; i < 3; ++i) {
        imagegen::DrawLine(p, 2, 10 + i, 8, 16 + i, 0xFF20A040);
        imagegen::DrawLine(p, 8, 16 + i, 18, 2 + i, 0xFF20A040);
    }
    return p;
}

imagegen::Picture Lighthouse()
{
    imagegen::Picture p = imagegen::Blank(60, 120, 0x00000000);
    imagegen::FillTriangle(p, 10, 119, 50, 119, 30, 20, 0xFFF0F0F0);
    imagegen::FillRect(p, 18, 60, 24, 12, 0xFFC02020);
    imagegen::FillEllipse(p, 30, 14, 10, 10, 0xFFFFE060);
    return p;
}

imagegen::Picture Band()
{
    imagegen::Picture p = imagegen::Blank(RoomWidth, 60, 0xE0202830);
    screengen::DrawLabel(p, 16, 16, 3, "ROUTE", 0xFFF0F0F0);
    return p;
}

imagegen::Picture Panel()
{
    imagegen::Picture p = imagegen::Blank(420, 150, 0xFF303848);
    imagegen::FillRect(p, 0, 0, 420, 2, 0xFFE0E0E0);
    imagegen::FillRect(p, 0, 148, 420, 2, 0xFFE0E0E0);
    return p;
}

imagegen::Picture DeskMap()
{
    imagegen::Picture p = imagegen::Blank(120, 90, 0xFFE8E0C0);
    imagegen::FillRect(p, 58, 0, 4, 90, 0xFFC8C0A0); // the fold
    imagegen::FillRect(p, 90, 8, 6, 50, Road);
    imagegen::FillRect(p, 20, 52, 76, 6, Road);
    imagegen::FillRect(p, 0, 0, 16, 90, Sea);
    screengen::DrawLabel(p, 24, 70, 1, "MAP", 0xFF202020);
    return p;
}

} // namespace

std::vector<Output> RouteFiles()
{
    std::vector<Output> files = {
        {Folder + "Images/route_bg.png", Png(Map())},
        {Folder + "Images/car.png", Png(Car())},
        {Folder + "Images/lighthouse.png", Png(Lighthouse())},
        {Folder + "Images/pacific.png", Png(PlatePicture(200, 60, Sea, "PACIFIC"))},
        {Folder + "Images/won.png", Png(PlatePicture(200, 60, 0xFF2A7A3A, "ARRIVED"))},
        {Folder + "Images/small.png", Png(Band())},
        {Folder + "Images/choose.png", Png(Panel())},
        {Folder + "Images/way_left.png", Png(PlatePicture(130, 50, 0xFF4A6A9A, "LEFT"))},
        {Folder + "Images/way_direct.png", Png(PlatePicture(130, 50, 0xFF4A6A9A, "DIRECT"))},
        {Folder + "Images/way_right.png", Png(PlatePicture(130, 50, 0xFF4A6A9A, "RIGHT"))},
    };
    for (const char* label : {"0", "1", "2", "3", "4", "L"})
        files.push_back({Folder + "Images/point_" + label + ".png", Png(Marker(label))});
    for (const char* n : {"1", "2", "3"})
        files.push_back({Folder + "Images/tick_" + std::string(n) + ".png", Png(Tick())});
    files.push_back({"_Locations/CloseUps/Desk/Images/route_map.png", Png(DeskMap())});
    return files;
}

} // namespace roomgen
