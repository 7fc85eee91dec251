#pragma once
// Pictures the close-ups worked with tools share with the Hall's column that
// draws their inventory pictures: a screw head, the rotate arrow drawn around
// a grabbed screw, a tool, the hammer, the fibres, the quarter and the broken
// cup's pieces.
#include "ImageGen.h"

#include <cstdint>
#include <string>

namespace roomgen {

imagegen::Picture ScrewHead(int size);
// A ring with an arrow head, turning counter-clockwise.
imagegen::Picture RotateArrow(int size);
// How the screws come out, a 500 x 40 strip laid on the floor of a 500 x 400
// screw close-up at y 360: "SCREWDRIVER ON A SCREW - / CIRCLE IT THIS WAY"
// and a counter-clockwise ring arrow at (440, 20), on a floor of that
// colour. The room hides it once the screws are out.
imagegen::Picture ScrewHowTo(uint32_t floor);
// A tool: a handle and a tip in its colour, on a clear ground, its label on a
// dark plate.
imagegen::Picture ToolPicture(int w, int h, uint32_t tip, const std::string& label);
imagegen::Picture HammerPicture(int w, int h);
imagegen::Picture FibersPicture(int w, int h);
imagegen::Picture QuarterPicture(int size);
// The hairpin (thin steel prongs, one wavy, a round bend, red tips) and the
// screwdriver (a striped yellow handle, a flat blade): told apart at a glance
// in the inventory strip.
imagegen::Picture HairpinPicture(int w, int h);
imagegen::Picture ScrewdriverPicture(int w, int h);
// Piece `n` (1..3) of the broken white cup: a curved shard with the cup's blue
// rim and jagged broken edges, the first with the handle; named CP1..CP3 where
// it is large enough to carry the name.
imagegen::Picture CupPiecePicture(int w, int h, int n);

} // namespace roomgen
