#pragma once
#include <cstdint>

// A small 5x7 bitmap font for printable ASCII, the last resort when no
// TrueType font is installed.
namespace plat::gfx::embedded {
constexpr int GlyphWidth = 5;
constexpr int GlyphHeight = 7;
constexpr int CellWidth = 6;  // with one column of spacing
constexpr int CellHeight = 9; // with a row above and below
// Seven rows of the character's glyph, bit 4 = leftmost column; other characters show as '?'.
const uint8_t* Glyph(char32_t c);
} // namespace plat::gfx::embedded
