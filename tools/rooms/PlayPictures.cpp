// The pictures every room in play takes from the common group (GameData/Images/):
//
//   bad_use_item  24 x 24   the mark left where a wrong item was used: a red cross
//   star          16 x 16   one star of a hint ring: four white points
#include "RoomGen.h"

namespace roomgen {

namespace {

imagegen::Picture Cross()
{
    constexpr uint32_t Red = 0xFFD02828;
    imagegen::Picture p = imagegen::Blank(24, 24, 0x00000000);
    for (int d = -1; d <= 1; ++d) {
        imagegen::DrawLine(p, 3 + d, 3, 20 + d, 20, Red);
        imagegen::DrawLine(p, 20 + d, 3, 3 + d, 20, Red);
    }
    return p;
}

imagegen::Picture Star()
{
    constexpr uint32_t White = 0xFFFFFFFF, Glow = 0xA0FFF0C0;
    imagegen::Picture p = imagegen::Blank(16, 16, 0x00000000);
    imagegen::FillEllipse(p, 8, 8, 4, 4, Glow);
    imagegen::FillTriangle(p, 8, 0, 6, 8, 10, 8, White);
    imagegen::FillTriangle(p, 8, 15, 6, 8, 10, 8, White);
    imagegen::FillTriangle(p, 0, 8, 8, 6, 8, 10, White);
    imagegen::FillTriangle(p, 15, 8, 8, 6, 8, 10, White);
    return p;
}

} // namespace

std::vector<Output> PlayFiles()
{
    return {{"Images/bad_use_item.png", Png(Cross())}, {"Images/star.png", Png(Star())}};
}

} // namespace roomgen
