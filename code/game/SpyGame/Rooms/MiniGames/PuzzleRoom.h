#pragma once
#include "umbr/util/aRect.h"

#include <array>
#include <string_view>

class CRoomBase;
class CSpyItem;

// Small helpers every puzzle room shares.
namespace PuzzleRoom {

// "AARRGGBB" as alpha, red, green, blue, each byte / 255; text that is not
// hexadecimal reads as 0.
std::array<float, 4> ArgbToFloats(std::string_view text);
// The item's position truncated to 16 bits and its 16-bit size.
aRect ItemRect(const CSpyItem& item);
// The solve button offered or withdrawn: the room's solve-button flag byte and
// the panel's "solve_button" together.
void OfferSolveButton(CRoomBase& room, bool offer);
// The left mouse button's code this frame (0 up, 1 released, 2 pressed, 3
// held); 0 without an input server.
int LeftButton();

} // namespace PuzzleRoom
