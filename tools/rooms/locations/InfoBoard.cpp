// The close-up "InfoBoard" (data folder _Locations/CloseUps/InfoBoard/):
// a notice board with the town's map. Its door
// in the Hall is drawn by HallCodes.cpp. The close-up (600 x 420) sits at (212, 105)
// in the play area; the pixels below are close-up pixels.
//
// Pictures and click targets (x, y, size; # names are hot spots drawn on the backdrop):
//   infoboard_bg         0,   0  600 x 420  the backdrop; click to step back
//   #M_MAP             150,  80  300 x 200  MAP OF VORN: its roads, the square, the
//                                           cemetery, the rest stop and the saw mill marked
//   finished           420, 360  160 x  40  (hidden)
#include "CloseUpGen.h"

namespace roomgen {

namespace {

constexpr uint32_t Land = 0xFF6A8A5A, Road = 0xFFE8DCB0, Ink = 0xFF101010, Mark = 0xFFB02020;

// The town's map on the board (close-up pixels): roads between its places,
// each a dot with its name, the saw mill's dot red.
void Map(imagegen::Picture& p)
{
    screengen::DrawLabel(p, 300 - screengen::LabelWidth("MAP OF VORN", 2) / 2, 88, 2, "MAP OF VORN", Ink);
    imagegen::FillRect(p, 160, 180, 280, 6, Road);
    imagegen::FillRect(p, 297, 110, 6, 160, Road);
    imagegen::FillRect(p, 380, 186, 6, 60, Road);
    const struct {
        int x, y;
        const char* name;
        uint32_t dot;
    } places[] = {{300, 183, "SQUARE", Ink}, {180, 183, "CEMETERY", Ink}, {300, 120, "REST STOP", Ink},
                  {383, 246, "SAW MILL", Mark}};
    for (const auto& place : places) {
        imagegen::FillEllipse(p, place.x, place.y, 6, 6, place.dot);
        screengen::DrawLabel(p, place.x + 9, place.y - 14, 1, place.name, Ink);
    }
}

std::vector<Output> InfoBoardFiles()
{
    using closeup::Piece;
    const std::vector<Piece> drawn = {
        {"m_map", 150, 80, 300, 200, Land, ""},
    };
    const std::vector<Piece> pictures = {
        {"finished", 420, 360, 160, 40, 0xFF2A7A3A, "READ"},
    };
    std::vector<Output> files = closeup::Files("InfoBoard", "INFO BOARD", 0xFF3A342A, drawn, pictures, Map);
    return files;
}

const bool registered = RegisterRoom("InfoBoard", &InfoBoardFiles);

} // namespace

} // namespace roomgen
