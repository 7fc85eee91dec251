#pragma once
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

// Bitmap fonts for the sample game and the tests: a TrueType face rendered
// with FreeType into a white texture whose alpha is the glyph coverage (PNG),
// and the font description file that places every character in it. The same
// face, size and character set give the same bytes.
namespace fontgen {

struct Options {
    std::string ttf;          // the TrueType file
    int pixelHeight = 18;     // the em size in pixels
    std::string textureName;  // the texture's file name, written into the description
    // Underline settings of the description; 0 leaves underlining (and the "_"
    // mnemonics) off.
    float underlineDY = 0.f;
    float underlineThickness = 1.f;
    int textureWidth = 512;
    // Character codes to render (those the face lacks are left out).
    std::vector<std::pair<uint32_t, uint32_t>> ranges;
};

// One glyph as placed in the texture.
struct Glyph {
    uint32_t code = 0;
    int x = 0, y = 0, width = 0, height = 0;
    float spaceBefore = 0.f;
    float spaceAfter = 0.f;
};

struct Font {
    int textureWidth = 0;
    int textureHeight = 0;
    std::vector<uint8_t> rgba; // rows top to bottom
    int lineHeight = 0;
    std::vector<Glyph> glyphs;
    // previous code, next code, pixels
    std::vector<std::tuple<uint32_t, uint32_t, float>> kerning;
    std::vector<uint8_t> png;
    std::string description;
};

// ASCII, Latin-1, the Cyrillic alphabet and common typographic punctuation.
std::vector<std::pair<uint32_t, uint32_t>> DefaultRanges();

// Renders the font; false with a reason when the face cannot be read or the
// glyphs do not fit a texture of at most 4096 rows.
bool Render(const Options& options, Font& out, std::string& error);

// Writes the sample fonts into `fontsDir`: Main (regular 18), Small (regular
// 13), Title (bold 28) and Menu (regular 20, "_" underlines the next glyph),
// each as <name>.png and <name>.ini. Returns false (after printing the reason)
// on failure.
bool WriteSampleFonts(const std::string& fontsDir, const std::string& regularTtf, const std::string& boldTtf);

} // namespace fontgen
