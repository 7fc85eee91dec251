/*
 * Turns a TrueType face into a bitmap font: one RGBA texture and a text description that says
 * where each character lies in it. Render() loads the glyphs through FreeType, finds a line height
 * that holds them all, packs them in rows, copies their coverage into the alpha channel, collects
 * kerning, and only then encodes the PNG and writes the description. The order matters, since
 * packing needs the final line height and both outputs need the finished placement.
 * WriteSampleFonts() runs this for a fixed table of fonts and stores the two results side by side.
 */
#include "FontGen.h"

#include "platform/core/AtomicFile.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <tuple>

namespace fontgen {

namespace {

// Owns the library handle, so each early return in Render() releases it. It must be declared
// before the FtFace: locals are destroyed in reverse order, and FT_Done_FreeType also frees the
// faces still open, so the face has to go first.
struct FtLibrary {
    FT_Library lib = nullptr;
    ~FtLibrary()
    {
        if (lib)
            FT_Done_FreeType(lib);
    }
};
struct FtFace {
    FT_Face face = nullptr;
    ~FtFace()
    {
        if (face)
            FT_Done_Face(face);
    }
};

// A rendered glyph before packing.
struct Bitmap {
    // Coverage is stored tightly, width * rows bytes with no row padding. `left` and `top` place
    // the bitmap relative to the pen position and the baseline; `advance` is in whole pixels.
    uint32_t code = 0;
    int width = 0, rows = 0, left = 0, top = 0, advance = 0;
    std::vector<uint8_t> coverage;
};

constexpr int Gap = 1; // transparent pixels around every cell

// The smallest power of two not below v: 300 gives 512, 256 stays 256, and 1 or less gives 1.
int NextPow2(int v)
{
    int p = 1;
    while (p < v)
        p <<= 1;
    return p;
}

bool EncodePng(const Font& font, std::vector<uint8_t>& png)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(font.textureWidth);
    image.height = png_uint_32(font.textureHeight);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // The first call has no buffer and only reports the size needed; the second one writes. The
    // size is then set to the bytes really written.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, font.rgba.data(), 0, nullptr))
        return false;
    png.resize(size);
    if (!png_image_write_to_memory(&image, png.data(), &size, 0, font.rgba.data(), 0, nullptr))
        return false;
    png.resize(size);
    return true;
}

std::string Describe(const Options& o, const Font& f)
{
    std::string s;
    char line[160];
    s += "; Generated from " + std::filesystem::path(o.ttf).filename().string() + " at " +
         std::to_string(o.pixelHeight) + " pixels.\n";
    s += "[General]\nFormat16 = 4444\nFormat32 = 8888\n";
    s += "Texture = " + o.textureName + "\n";
    s += "CharSpacing = 0\n";
    // With an offset of 0 the three underline keys are left out altogether.
    if (o.underlineDY != 0.f) {
        std::snprintf(line, sizeof line, "UnderlineDY = %g\nUnderlineThickness = %g\nUnderlineColor = 0\n",
                      double(o.underlineDY), double(o.underlineThickness));
        s += line;
    }
    s += "\n[Charlist]\n";
    for (const Glyph& g : f.glyphs) {
        // A line holds the code in hex, then x, y, width, height, space before and space after, as
        // in "41 = 1 1 12 22 0 1".
        std::snprintf(line, sizeof line, "%X = %d %d %d %d %g %g\n", g.code, g.x, g.y, g.width, g.height,
                      double(g.spaceBefore), double(g.spaceAfter));
        s += line;
    }
    if (!f.kerning.empty()) {
        s += "\n[KerningPairs]\n";
        int n = 0;
        // Pairs are numbered from k1. Two decimals are enough, since Render() rounds the amounts
        // to quarter pixels.
        for (const auto& [prev, next, amount] : f.kerning) {
            std::snprintf(line, sizeof line, "k%d = %X %X %.2f\n", ++n, prev, next, double(amount));
            s += line;
        }
    }
    return s;
}

} // namespace

std::vector<std::pair<uint32_t, uint32_t>> DefaultRanges()
{
    // Both ends of a pair are included, so a single character repeats its code. 0x401 and 0x451
    // are the Cyrillic letters outside the run 0x410 to 0x44F. The order here is also the order in
    // the texture.
    return {{0x20, 0x7E},     {0xA0, 0xFF},     {0x401, 0x401},   {0x410, 0x44F}, {0x451, 0x451},
            {0x2013, 0x2014}, {0x2018, 0x2019}, {0x201C, 0x201D}, {0x2026, 0x2026}, {0x20AC, 0x20AC},
            {0x2116, 0x2116}};
}

bool Render(const Options& o, Font& out, std::string& error)
{
    // Clears what a reused Font may hold. After a failure `out` can be partly filled, so only the
    // return value tells whether it is usable.
    out = Font{};
    FtLibrary lib;
    if (FT_Init_FreeType(&lib.lib)) {
        error = "FreeType cannot start";
        return false;
    }
    FtFace face;
    if (FT_New_Face(lib.lib, o.ttf.c_str(), 0, &face.face)) {
        error = "cannot read the face " + o.ttf;
        return false;
    }
    // The sign is tested first, because a negative height would turn into a huge unsigned one in
    // the cast. Width 0 tells FreeType to use the height for both.
    if (o.pixelHeight <= 0 || FT_Set_Pixel_Sizes(face.face, 0, FT_UInt(o.pixelHeight))) {
        error = "cannot set the size " + std::to_string(o.pixelHeight);
        return false;
    }

    // Render every glyph the face has.
    std::vector<Bitmap> bitmaps;
    // FreeType gives these metrics in 1/64 pixel, so 1088 >> 6 is 17 pixels. The descender is
    // normally negative, hence the sign change. Both are starting values that the glyphs below can
    // raise.
    int above = int(face.face->size->metrics.ascender >> 6);
    int below = int((-face.face->size->metrics.descender) >> 6);
    for (const auto& [first, last] : o.ranges) {
        for (uint32_t code = first; code <= last; ++code) {
            // Index 0 stands for a character the face lacks; without this test its placeholder box
            // would be packed for each such code.
            if (FT_Get_Char_Index(face.face, code) == 0)
                continue;
            if (FT_Load_Char(face.face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL))
                continue;
            const FT_GlyphSlot slot = face.face->glyph;
            // Only 8-bit grey bitmaps fit the copy below. A glyph without width, such as the
            // space, passes in any mode because it has no pixels to copy.
            if (slot->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && slot->bitmap.width > 0)
                continue;
            Bitmap b;
            b.code = code;
            b.width = int(slot->bitmap.width);
            b.rows = int(slot->bitmap.rows);
            b.left = slot->bitmap_left;
            b.top = slot->bitmap_top;
            b.advance = int(slot->advance.x >> 6);
            b.coverage.resize(size_t(b.width) * size_t(b.rows));
            // FreeType's rows are `pitch` bytes apart, which can be more than the width, so the
            // copy goes pixel by pixel and drops the padding.
            for (int y = 0; y < b.rows; ++y)
                for (int x = 0; x < b.width; ++x)
                    b.coverage[size_t(y) * size_t(b.width) + size_t(x)] =
                        slot->bitmap.buffer[y * slot->bitmap.pitch + x];
            // A glyph with top 12 and 16 rows reaches 12 above the baseline and 4 below. Taking
            // the largest of each gives a line that holds every glyph, accents included.
            if (b.width > 0 && b.rows > 0) {
                above = std::max(above, b.top);
                below = std::max(below, b.rows - b.top);
            }
            bitmaps.push_back(std::move(b));
        }
    }
    if (bitmaps.empty()) {
        error = "the face has none of the characters";
        return false;
    }
    out.lineHeight = above + below;

    // Pack cells of the line height row by row; blanks take their advance.
    out.textureWidth = o.textureWidth;
    int x = Gap, y = Gap;
    for (const Bitmap& b : bitmaps) {
        Glyph g;
        g.code = b.code;
        const bool blank = b.width == 0 || b.rows == 0;
        // A blank has no pixels, so its whole advance becomes the cell width and both spaces are
        // 0.
        g.width = blank ? b.advance : b.width;
        g.height = out.lineHeight;
        g.spaceBefore = blank ? 0.f : float(b.left);
        // Space before, width and space after add up to the advance: left 1, width 8 and advance
        // 10 leave 1. The result is negative when a glyph reaches past its advance.
        g.spaceAfter = blank ? 0.f : float(b.advance - b.left - b.width);
        // Tested before the row break, since a new row would not help such a glyph. A 512-pixel
        // texture takes cells up to 510 wide.
        if (g.width + 2 * Gap > out.textureWidth) {
            error = "a glyph is wider than the texture";
            return false;
        }
        if (x + g.width + Gap > out.textureWidth) {
            x = Gap;
            y += out.lineHeight + Gap;
        }
        g.x = x;
        g.y = y;
        x += g.width + Gap;
        out.glyphs.push_back(g);
    }
    // `y` is still the top of the last row here, so its height and the closing gap are added
    // before rounding up.
    out.textureHeight = NextPow2(y + out.lineHeight + Gap);
    if (out.textureHeight > 4096) {
        error = "the glyphs do not fit the texture";
        return false;
    }
    // White texels; the alpha is the coverage.
    out.rgba.assign(size_t(out.textureWidth) * size_t(out.textureHeight) * 4, 0);
    // The packing loop added exactly one glyph for each bitmap, so one index serves both lists.
    for (size_t i = 0; i < bitmaps.size(); ++i) {
        const Bitmap& b = bitmaps[i];
        const Glyph& g = out.glyphs[i];
        // All glyphs share a baseline `above` rows below the cell's top. As `above` and `below`
        // cover the largest extents, no glyph leaves its cell.
        const int baseline = g.y + above;
        for (int row = 0; row < b.rows; ++row) {
            for (int col = 0; col < b.width; ++col) {
                const int px = g.x + col, py = baseline - b.top + row;
                uint8_t* p = &out.rgba[(size_t(py) * size_t(out.textureWidth) + size_t(px)) * 4];
                // Texels in a glyph's box are white even where the coverage is 0; those outside
                // the boxes stay zero in all four channels.
                p[0] = p[1] = p[2] = 255;
                p[3] = b.coverage[size_t(row) * size_t(b.width) + size_t(col)];
            }
        }
    }

    // Kerning between the printable ASCII characters, in unfitted pixels.
    if (FT_HAS_KERNING(face.face)) {
        for (uint32_t prev = 0x20; prev <= 0x7E; ++prev) {
            const FT_UInt left = FT_Get_Char_Index(face.face, prev);
            for (uint32_t next = 0x20; next <= 0x7E; ++next) {
                const FT_UInt right = FT_Get_Char_Index(face.face, next);
                FT_Vector d{};
                if (!left || !right || FT_Get_Kerning(face.face, left, right, FT_KERNING_UNFITTED, &d))
                    continue;
                // Converts 1/64 pixels and rounds to quarter pixels: -40 is -0.625 and becomes
                // -0.75, while -6 rounds to 0 and is dropped.
                const float amount = std::round(float(d.x) / 64.f * 4.f) / 4.f;
                if (amount != 0.f)
                    out.kerning.emplace_back(prev, next, amount);
            }
        }
    }

    if (!EncodePng(out, out.png)) {
        error = "cannot encode the texture";
        return false;
    }
    out.description = Describe(o, out);
    return true;
}

bool WriteSampleFonts(const std::string& fontsDir, const std::string& regularTtf, const std::string& boldTtf)
{
    struct Item {
        const char* name;
        const std::string* ttf;
        int size;
        bool underline;
    } items[] = {
        {"Main", &regularTtf, 18, false},
        {"Small", &regularTtf, 13, false},
        {"Title", &boldTtf, 28, false},
        {"Menu", &regularTtf, 20, true},
    };
    std::error_code ec;
    std::filesystem::create_directories(fontsDir, ec);
    if (ec) {
        std::fprintf(stderr, "fontgen: cannot make %s: %s\n", fontsDir.c_str(), ec.message().c_str());
        return false;
    }
    for (const Item& item : items) {
        Options o;
        o.ttf = *item.ttf;
        o.pixelHeight = item.size;
        o.textureName = std::string(item.name) + ".png";
        o.ranges = DefaultRanges();
        if (item.underline) {
            // For Menu, 20 * 0.95 puts the underline 19 pixels down.
            o.underlineDY = std::round(float(item.size) * 0.95f);
            o.underlineThickness = 1.f;
        }
        Font font;
        std::string error;
        if (!Render(o, font, error)) {
            std::fprintf(stderr, "fontgen: %s: %s\n", item.name, error.c_str());
            return false;
        }
        const std::string base = fontsDir + "/" + item.name;
        // The description is written only after its texture has succeeded. A failure stops the
        // whole run, and fonts finished earlier stay on disk.
        if (!plat::fs::WriteFileAtomic(base + ".png", font.png.data(), font.png.size()) ||
            !plat::fs::WriteFileAtomic(base + ".ini", font.description.data(), font.description.size())) {
            std::fprintf(stderr, "fontgen: cannot write %s\n", base.c_str());
            return false;
        }
    }
    return true;
}

} // namespace fontgen
