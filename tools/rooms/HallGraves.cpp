// The Hall's part of the Graves close-up (see locations/Graves.cpp, opened on
// a grave of the cemetery, locations/HillcrestCemetery.cpp): the rubbing
// tools as the Hall and the inventory show them.
//
// Hall (_Locations/Rooms/Hall/Images/, room pixels):
//   rice_paper      545, 470   50 x 30  picked as RICE_PAPER
//   masking_tape    545, 505   24 x 24  picked as MASKING_TAPE
//   charcoal_pencil 575, 505   20 x 50  picked as CHARCOAL_PENCIL
// Inventory (_Locations/Global/Inventory/Images/): the three tools with "_inv".
#include "RoomGen.h"

#include "ScreenGen.h"

namespace roomgen {

namespace {

const std::string HallFolder = "_Locations/Rooms/Hall/";
const std::string InventoryFolder = "_Locations/Global/Inventory/";
constexpr uint32_t Charcoal = 0xFF202020;

imagegen::Picture PaperRoll(int w, int h)
{
    imagegen::Picture p = imagegen::Blank(w, h, 0x00000000);
    imagegen::FillRect(p, 0, 0, w, h, 0xFFF4F0E4);
    imagegen::FillRect(p, 0, 0, 6, h, 0xFFC0B8A0);
    return p;
}

// A roll of masking tape: a wide band round a cardboard core with the hole
// see-through, and its loose end pulled off along the bottom.
imagegen::Picture TapeRoll(int s)
{
    constexpr uint32_t Tape = 0xFFD8C890, Edge = 0xFFA89860, Core = 0xFF8A7A50;
    imagegen::Picture p = imagegen::Blank(s, s, 0x00000000);
    const int c = s / 2, r = s / 2 - 1;
    imagegen::FillEllipse(p, c, c, r, r, Edge);
    imagegen::FillEllipse(p, c, c, r - 1, r - 1, Tape);
    imagegen::FillEllipse(p, c, c, r * 9 / 20 + 1, r * 9 / 20 + 1, Core);
    imagegen::FillEllipse(p, c, c, r * 9 / 20, r * 9 / 20, 0x00000000);
    imagegen::FillRect(p, c, s - 4, s - c, 3, Tape);
    imagegen::FillRect(p, c, s - 2, s - c, 1, Edge);
    return p;
}

imagegen::Picture Pencil(int w, int h)
{
    imagegen::Picture p = imagegen::Blank(w, h, 0x00000000);
    imagegen::FillRect(p, w / 4, 0, w / 2, h - 10, 0xFF404040);
    imagegen::FillTriangle(p, w / 4, h - 10, w * 3 / 4 - 1, h - 10, w / 2, h - 1, Charcoal);
    return p;
}

} // namespace

std::vector<Output> HallGravesFiles()
{
    std::vector<Output> files;
    const std::pair<std::string, imagegen::Picture> tools[] = {{"rice_paper", PaperRoll(50, 30)},
                                                               {"masking_tape", TapeRoll(24)},
                                                               {"charcoal_pencil", Pencil(20, 50)}};
    for (const auto& [name, picture] : tools) {
        files.push_back({HallFolder + "Images/" + name + ".png", Png(picture)});
        files.push_back({InventoryFolder + "Images/" + name + "_inv.png", Png(picture)});
    }
    return files;
}

} // namespace roomgen
