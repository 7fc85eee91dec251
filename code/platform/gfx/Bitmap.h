#pragma once
#include "platform/gfx/Texture.h"

#include <cstdint>
#include <vector>

namespace plat::gfx {
// A Windows bitmap file of an area of a texture: 24 bits per pixel (alpha
// dropped) or 32 (BGRA), rows bottom-up. Empty when the area is not inside.
std::vector<uint8_t> EncodeBmp(const Texture& texture, const Rect& area, int bitsPerPixel = 24);
} // namespace plat::gfx
