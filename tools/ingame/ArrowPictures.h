#pragma once
#include "IngameGen.h"

// The pointing arrows a close-up's item shows while hovered: a picture of
// frames stacked top to bottom, looped by the game.
namespace ingamegen {

constexpr int PointerSize = 48; // one frame, square
constexpr int PointerFrames = 2;
constexpr int PointerBob = 6;   // the second frame sits this much lower

// A yellow arrow pointing down with a dark rim, in two frames that bob.
imagegen::Picture ArrowDown();

// The arrows as PNG below Images/Arrows/, in a fixed order.
std::vector<Output> ArrowOutputs();

} // namespace ingamegen
