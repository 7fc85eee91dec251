// The close-up "VeloraBody" (data folder _Locations/CloseUps/VeloraBody/):
// where Velora was found; a click outside or on BACK closes the words. Its door
// in the Hall is drawn by HallCodes.cpp. The close-up (600 x 420) sits at (212, 105)
// in the play area; the pixels below are close-up pixels.
//
// Pictures and click targets (x, y, size; # names are hot spots drawn on the backdrop):
//   velorabody_bg        0,   0  600 x 420  the backdrop: the chalk outline where she
//                                           lay (around 300, 200) and the police marker
//                                           1 beside it; no way back
//   #M_MARKER          430, 250   40 x  50  the police marker 1 (a hot spot): Mira's word
//   #M_DUMMY_BACK        0, 380  600 x  40  the ground at the foot, unlabelled: the
//                                           panel's BACK is the one way back named
//   show_dialog         20, 320  120 x  40  (hidden)
//   finished           460, 320  120 x  40  (hidden)
#include "CloseUpGen.h"

#include <array>
#include <cmath>

namespace roomgen {

namespace {

constexpr uint32_t Asphalt = 0xFF2A2A2A, Chalk = 0xFFF0F0F0, Marker = 0xFFF0C020;

// A body's outline in chalk on the asphalt: head, trunk, arms and legs.
void ChalkOutline(imagegen::Picture& p)
{
    for (int d = 0; d < 2; ++d) {
        // The head: a ring.
        for (int a = 0; a < 64; ++a) {
            const double t = a * 2.0 * 3.14159265358979 / 64.0;
            const int x = 300 + int(22.0 * std::cos(t)) + d, y = 110 + int(22.0 * std::sin(t));
            imagegen::FillRect(p, x, y, 2, 2, Chalk);
        }
        const std::array<int, 4> lines[] = {
            {284, 130, 270, 150}, {316, 130, 330, 150},   // neck to shoulders
            {270, 150, 220, 200}, {330, 150, 390, 180},   // the arms' outer lines
            {220, 200, 232, 210}, {390, 180, 384, 194},   // hands
            {232, 210, 272, 178}, {384, 194, 328, 178},   // the arms' inner lines
            {272, 178, 274, 250}, {328, 178, 326, 250},   // the trunk
            {274, 250, 240, 330}, {326, 250, 366, 330},   // the legs' outer lines
            {240, 330, 258, 336}, {366, 330, 348, 336},   // feet
            {258, 336, 300, 262}, {348, 336, 300, 262}};  // the legs' inner lines
        for (const auto& l : lines)
            imagegen::DrawLine(p, l[0] + d, l[1], l[2] + d, l[3], Chalk);
    }
}

// The police marker beside the outline: a yellow tent with its number.
void PoliceMarker(imagegen::Picture& p)
{
    imagegen::FillTriangle(p, 430, 300, 470, 300, 450, 250, Marker);
    screengen::DrawLabel(p, 447, 282, 2, "1", 0xFF101010);
}

void Scene(imagegen::Picture& p)
{
    imagegen::FillRect(p, 150, 70, 300, 300, Asphalt);
    ChalkOutline(p);
    PoliceMarker(p);
    screengen::DrawLabel(p, 300 - screengen::LabelWidth("WHERE SHE LAY", 2) / 2, 344, 2, "WHERE SHE LAY", Chalk);
}

std::vector<Output> VeloraBodyFiles()
{
    using closeup::Piece;
    const std::vector<Piece> pictures = {
        {"show_dialog", 20, 320, 120, 40, 0xFF2A5A7A, "SEEN"},
        {"finished", 460, 320, 120, 40, 0xFF2A7A3A, "DONE"},
    };
    std::vector<Output> files = closeup::Files("VeloraBody", "BODY", 0xFF3A3A40, {}, pictures, Scene);
    return files;
}

const bool registered = RegisterRoom("VeloraBody", &VeloraBodyFiles);

} // namespace

} // namespace roomgen
