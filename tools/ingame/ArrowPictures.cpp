/*
 * Draws a two-frame strip of a bobbing arrow and hands it over as one PNG.
 */
#include "ArrowPictures.h"

namespace ingamegen {

using imagegen::Picture;

namespace {

constexpr uint32_t Yellow = 0xFFF0D040;
constexpr uint32_t Rim = 0xFF302010;

// The arrow of one frame, its top `dy` pixels below the frame's top.
void DrawArrow(Picture& p, int top, int dy)
{
    const int c = PointerSize / 2;
    // Shapes are cut off at the picture's edge, not the frame's, so dy + 40 must stay below
    // PointerSize. The second frame's tip is at 6 + 40 = 46 of 48.
    const int y = top + dy;
    imagegen::FillRect(p, c - 8, y + 2, 16, 24, Rim);
    imagegen::FillTriangle(p, c - 18, y + 22, c + 18, y + 22, c, y + 40, Rim);
    imagegen::FillRect(p, c - 6, y + 4, 12, 22, Yellow);
    imagegen::FillTriangle(p, c - 14, y + 24, c + 14, y + 24, c, y + 37, Yellow);
}

} // namespace

Picture ArrowDown()
{
    Picture p = imagegen::Blank(PointerSize, PointerSize * PointerFrames, 0x00000000);
    for (int frame = 0; frame < PointerFrames; ++frame)
        DrawArrow(p, frame * PointerSize, frame * PointerBob);
    return p;
}

std::vector<Output> ArrowOutputs()
{
    return {{"Images/Arrows/arrow_down.png", imagegen::EncodePng(ArrowDown())}};
}

} // namespace ingamegen
