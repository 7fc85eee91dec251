#pragma once
// What the close-ups worked with tools share: their pictures (ToolPictures.h)
// and their plain tones.
#include "RoomGen.h"
#include "ToolPictures.h"

#include <cstdint>
#include <vector>

namespace roomgen {

std::vector<uint8_t> ToneOgg(int note, double seconds);

} // namespace roomgen
