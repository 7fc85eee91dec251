#pragma once
#include "ImageGen.h"

#include <cstdint>
#include <string>
#include <vector>

// Deterministic click masks for the GUI: pictures whose white pixels are the
// inside, written as 1-bit Windows bitmaps. The same call gives the same bytes.
namespace regiongen {

using imagegen::Picture;

// A 1-bit bitmap, rows bottom-up, colour table black then white: a pixel whose
// red channel is 128 or more is white (a set bit). Empty for an empty picture.
std::vector<uint8_t> EncodeMaskBmp(const Picture& p);

// White circle (an ellipse for other sides) filling a black square.
Picture Round(int width, int height);

// Writes round.bmp (64 x 64) and none.bmp (1 x 1, nothing inside) into `folder` (made when missing). Returns false
// (after printing the reason) when the file cannot be written.
bool WriteSampleRegions(const std::string& folder);

} // namespace regiongen
