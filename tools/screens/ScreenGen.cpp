/*
 * Draws the pictures of a loading screen and two comics pages entirely in code, adds a synthetic
 * voice track and subtitles, and writes them as files under a game data folder. WriteLoadingScreen
 * is the way in: it asks Outputs for the finished list of relative paths and encoded bytes, then
 * hands the entries to WriteFile. The pictures are painted back to front with imagegen calls, so
 * the order of statements decides what covers what. Text goes through DrawLabel, which uses a
 * built-in bitmap font and reports to an optional watcher, the one piece of changeable state kept
 * between calls. Fixed seeds and coordinates keep the drawing repeatable from run to run.
 */
#include "ScreenGen.h"

#include "platform/core/AtomicFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <utility>

namespace screengen {
namespace {

using imagegen::Picture;

// 5x7 letters, one row a byte, the leftmost cell in bit 4.
struct Glyph {
    char c;
    uint8_t rows[7];
};
// There is no entry for a space, so HasGlyph(' ') is false; DrawLabel still moves on by one cell
// for it. Reading a row: 0b10010 lights the first and fourth cells from the left.
constexpr Glyph Glyphs[] = {
    {'A', {0b01110, 0b10001, 0b10001, 0b11111, 0b10001, 0b10001, 0b10001}},
    {'B', {0b11110, 0b10001, 0b10001, 0b11110, 0b10001, 0b10001, 0b11110}},
    {'C', {0b01110, 0b10001, 0b10000, 0b10000, 0b10000, 0b10001, 0b01110}},
    {'D', {0b11110, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b11110}},
    {'E', {0b11111, 0b10000, 0b10000, 0b11110, 0b10000, 0b10000, 0b11111}},
    {'F', {0b11111, 0b10000, 0b10000, 0b11110, 0b10000, 0b10000, 0b10000}},
    {'G', {0b01110, 0b10001, 0b10000, 0b10111, 0b10001, 0b10001, 0b01111}},
    {'H', {0b10001, 0b10001, 0b10001, 0b11111, 0b10001, 0b10001, 0b10001}},
    {'I', {0b01110, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b01110}},
    {'J', {0b00111, 0b00010, 0b00010, 0b00010, 0b00010, 0b10010, 0b01100}},
    {'K', {0b10001, 0b10010, 0b10100, 0b11000, 0b10100, 0b10010, 0b10001}},
    {'L', {0b10000, 0b10000, 0b10000, 0b10000, 0b10000, 0b10000, 0b11111}},
    {'M', {0b10001, 0b11011, 0b10101, 0b10101, 0b10001, 0b10001, 0b10001}},
    {'N', {0b10001, 0b10001, 0b11001, 0b10101, 0b10011, 0b10001, 0b10001}},
    {'O', {0b01110, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01110}},
    {'P', {0b11110, 0b10001, 0b10001, 0b11110, 0b10000, 0b10000, 0b10000}},
    {'Q', {0b01110, 0b10001, 0b10001, 0b10001, 0b10101, 0b10010, 0b01101}},
    {'R', {0b11110, 0b10001, 0b10001, 0b11110, 0b10100, 0b10010, 0b10001}},
    {'S', {0b01111, 0b10000, 0b10000, 0b01110, 0b00001, 0b00001, 0b11110}},
    {'T', {0b11111, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100}},
    {'U', {0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01110}},
    {'V', {0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01010, 0b00100}},
    {'W', {0b10001, 0b10001, 0b10001, 0b10101, 0b10101, 0b10101, 0b01010}},
    {'X', {0b10001, 0b10001, 0b01010, 0b00100, 0b01010, 0b10001, 0b10001}},
    {'Y', {0b10001, 0b10001, 0b10001, 0b01010, 0b00100, 0b00100, 0b00100}},
    {'Z', {0b11111, 0b00001, 0b00010, 0b00100, 0b01000, 0b10000, 0b11111}},
    {'0', {0b01110, 0b10001, 0b10011, 0b10101, 0b11001, 0b10001, 0b01110}},
    {'1', {0b00100, 0b01100, 0b00100, 0b00100, 0b00100, 0b00100, 0b01110}},
    {'2', {0b01110, 0b10001, 0b00001, 0b00010, 0b00100, 0b01000, 0b11111}},
    {'3', {0b11111, 0b00010, 0b00100, 0b00010, 0b00001, 0b10001, 0b01110}},
    {'4', {0b00010, 0b00110, 0b01010, 0b10010, 0b11111, 0b00010, 0b00010}},
    {'5', {0b11111, 0b10000, 0b11110, 0b00001, 0b00001, 0b10001, 0b01110}},
    {'6', {0b00110, 0b01000, 0b10000, 0b11110, 0b10001, 0b10001, 0b01110}},
    {'7', {0b11111, 0b00001, 0b00010, 0b00100, 0b01000, 0b01000, 0b01000}},
    {'8', {0b01110, 0b10001, 0b10001, 0b01110, 0b10001, 0b10001, 0b01110}},
    {'9', {0b01110, 0b10001, 0b10001, 0b01111, 0b00001, 0b00010, 0b01100}},
    {'.', {0b00000, 0b00000, 0b00000, 0b00000, 0b00000, 0b01100, 0b01100}},
    {'-', {0b00000, 0b00000, 0b00000, 0b11111, 0b00000, 0b00000, 0b00000}},
    {'!', {0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b00000, 0b00100}},
    {'?', {0b01110, 0b10001, 0b00001, 0b00010, 0b00100, 0b00000, 0b00100}},
    {'\'', {0b00100, 0b00100, 0b01000, 0b00000, 0b00000, 0b00000, 0b00000}},
    {',', {0b00000, 0b00000, 0b00000, 0b00000, 0b01100, 0b00100, 0b01000}},
    {'<', {0b00010, 0b00100, 0b01000, 0b10000, 0b01000, 0b00100, 0b00010}},
    {'>', {0b01000, 0b00100, 0b00010, 0b00001, 0b00010, 0b00100, 0b01000}},
};

// Linear search that folds a-z to capitals first, so the table needs capitals only. The pointer
// refers to the constant table and stays valid; null means the character has no drawing.
const Glyph* FindGlyph(char c)
{
    if (c >= 'a' && c <= 'z')
        c = char(c - 'a' + 'A');
    for (const Glyph& g : Glyphs)
        if (g.c == c)
            return &g;
    return nullptr;
}

// Two crossing rectangles fill everything but the four corners, and four ellipses of radius r
// round those off. The far centres subtract an extra 1 because the last column is x + w - 1. Keep
// 2 * r within both w and h, or the rectangle sizes turn negative.
void RoundRect(Picture& p, int x, int y, int w, int h, int r, uint32_t argb)
{
    imagegen::FillRect(p, x + r, y, w - 2 * r, h, argb);
    imagegen::FillRect(p, x, y + r, w, h - 2 * r, argb);
    imagegen::FillEllipse(p, x + r, y + r, r, r, argb);
    imagegen::FillEllipse(p, x + w - 1 - r, y + r, r, r, argb);
    imagegen::FillEllipse(p, x + r, y + h - 1 - r, r, r, argb);
    imagegen::FillEllipse(p, x + w - 1 - r, y + h - 1 - r, r, r, argb);
}

// Copies `src` into `dst` with its top-left corner at (x, y).
void Blit(Picture& dst, const Picture& src, int x, int y)
{
    for (int sy = 0; sy < src.height; ++sy)
        for (int sx = 0; sx < src.width; ++sx) {
            const int dx = x + sx, dy = y + sy;
            // Pixels that fall outside dst are skipped, so a source may hang over an edge. The
            // ones inside replace the old value outright, alpha included, with no blending.
            if (dx >= 0 && dy >= 0 && dx < dst.width && dy < dst.height)
                dst.At(dx, dy) = src.At(sx, sy);
        }
}

// Short dashes on the water, shifted from row to row.
void Waves(Picture& p, int top, int spacing, uint32_t argb)
{
    // The phase advances by 37 modulo 60, and taking off 60 starts the row at or left of the edge:
    // rows 0, 1 and 2 begin at -60, -23 and -46. Dashes are 24 long with a period of 60. The
    // spacing must be positive or the loop would not end.
    for (int y = top, row = 0; y < p.height; y += spacing, ++row)
        for (int x = (row * 37) % 60 - 60; x < p.width; x += 60)
            imagegen::DrawLine(p, x, y, x + 24, y, argb);
}

// Small pale dots from a fixed-seed generator above `bottom`.
void Stars(Picture& p, int bottom, int count, uint32_t seed)
{
    // The state lives outside the lambda and is captured by reference, so successive calls walk
    // one sequence. The same seed and picture size give the same sky.
    uint32_t state = seed;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        // The low bits of a generator that wraps at a power of two repeat after short periods, so
        // they are dropped before the modulo is taken.
        return state >> 8;
    };
    for (int i = 0; i < count; ++i) {
        // x is drawn before y; swapping the two would move the stars. Both p.width and bottom must
        // be above zero, since they serve as divisors.
        const int x = int(next() % uint32_t(p.width));
        const int y = int(next() % uint32_t(bottom));
        imagegen::FillRect(p, x, y, 2, 2, 0xFFC8D0E0);
    }
}

// The top of the lamp of a lighthouse standing at baseY, `u` pixels to a unit.
int LampTop(int baseY, int u) { return baseY - 8 * u - u / 4 - 6 * u / 5; }
// The height of the middle of its lamp, where its beams start.
int LampMiddle(int baseY, int u) { return LampTop(baseY, u) + 3 * u / 5; }

// A striped lighthouse on a rock, standing at (cx, baseY).
void Lighthouse(Picture& p, int cx, int baseY, int u)
{
    // The rock goes first so that the tower stands in front of it. Its centre is u / 4 below
    // baseY, so it reaches both above and below the foot of the tower.
    imagegen::FillEllipse(p, cx, baseY + u / 4, 5 * u, 3 * u / 2, 0xFF141A14); // the rock
    for (int band = 0; band < 4; ++band) {
        // The tower narrows by a quarter unit per band going up: with u = 24 the widths are 72,
        // 66, 60 and 54. The bands are 2 * u high, which puts the top of the tower 8 * u above
        // baseY.
        const int w = 3 * u - band * u / 4;
        imagegen::FillRect(p, cx - w / 2, baseY - (band + 1) * 2 * u, w, 2 * u,
                           band % 2 == 0 ? 0xFFE8E8E0 : 0xFFB03028);
    }
    const int top = baseY - 8 * u;
    imagegen::FillRect(p, cx - 13 * u / 10, top - u / 4, 26 * u / 10, u / 4, 0xFF303030); // gallery
    // LampTop adds up the same parts as are drawn here: 8 * u of tower, u / 4 of gallery and 6 * u
    // / 5 of lamp. For u = 24 that is 192 + 6 + 28 = 226 pixels above baseY. Change a height here
    // and LampTop must follow, or the beams, which callers aim with LampMiddle, will miss the
    // lamp.
    const int lampTop = LampTop(baseY, u);
    imagegen::FillRect(p, cx - 7 * u / 10, lampTop, 14 * u / 10, 6 * u / 5, 0xFFFFE070);
    // The three bars are 2 pixels wide, and the -1 centres them on their positions: for u = 24
    // they start at cx - 9, cx - 1 and cx + 7.
    for (int bar = -1; bar <= 1; ++bar)
        imagegen::FillRect(p, cx + bar * u / 3 - 1, lampTop, 2, 6 * u / 5, 0xFF503818);
    imagegen::FillTriangle(p, cx - 9 * u / 10, lampTop, cx + 9 * u / 10, lampTop, cx, lampTop - 4 * u / 5,
                           0xFF702020);
}

// A light box with a dark rim and a black label.
void Caption(Picture& p, int x, int y, const std::string& text)
{
    // The height is 7 rows at scale 3, which is 21, plus 7 pixels above and below. The width adds
    // 10 on both sides, matching the offsets given to DrawLabel. "NIGHT ONE" measures 9 * 18 - 3 =
    // 159, so its box is 179 wide.
    const int w = LabelWidth(text, 3) + 20, h = 21 + 14;
    imagegen::FillRect(p, x, y, w, h, 0xFF141414);
    imagegen::FillRect(p, x + 2, y + 2, w - 4, h - 4, 0xFFF8E890);
    DrawLabel(p, x + 10, y + 7, 3, text, 0xFF141414);
}

// Frame and content of one comics panel.
void Panel(Picture& page, int x, int y, int w, int h, const Picture& content)
{
    // The frame is a full dark rectangle that the content then covers except for a 4-pixel rim.
    // The content must therefore be 8 pixels smaller than the panel both ways; a larger one would
    // paint over the right and bottom rim.
    imagegen::FillRect(page, x, y, w, h, 0xFF141414);
    Blit(page, content, x + 4, y + 4);
}

Picture PanelLighthouse(int w, int h)
{
    Picture p = imagegen::Blank(w, h, 0xFF000000);
    imagegen::VerticalGradient(p, 0xFF101C38, 0xFF34507C);
    Stars(p, 260, 40, 11);
    imagegen::FillEllipse(p, 520, 220, 26, 26, 0xFFE8E4C8);
    // With the base 6 above the sea line and u = 24, the centre of the rock falls exactly on the
    // line at 300, so the rock sits half in the water.
    const int sea = 300, base = sea - 6, u = 24;
    const int lamp = LampMiddle(base, u);
    // Both beams start at the lamp's middle, (260, 82) here, and widen to the picture's edges.
    // They are painted before the lighthouse so that the lamp covers their tips.
    imagegen::FillTriangle(p, 260, lamp, 0, lamp - 90, 0, lamp + 30, 0xFF55688C);
    imagegen::FillTriangle(p, 260, lamp, w - 1, lamp - 60, w - 1, lamp + 40, 0xFF55688C);
    imagegen::FillRect(p, 0, sea, w, h - sea, 0xFF0E2036);
    Waves(p, sea + 16, 18, 0xFF24486C);
    Lighthouse(p, 260, base, u);
    Caption(p, 12, 12, "NIGHT ONE");
    return p;
}

Picture PanelKeeper(int w, int h)
{
    Picture p = imagegen::Blank(w, h, 0xFF2A2420);
    imagegen::FillRect(p, 0, 300, w, h - 300, 0xFF3A3028); // the floor
    const int cx = w / 2, cy = 170;
    // The glow is four discs painted from the largest and dimmest to the smallest and brightest.
    // In any other order a larger disc would hide the ones inside it.
    imagegen::FillEllipse(p, cx, cy, 110, 110, 0xFF5A4A20);
    imagegen::FillEllipse(p, cx, cy, 80, 80, 0xFFA08030);
    imagegen::FillEllipse(p, cx, cy, 50, 50, 0xFFF0D060);
    imagegen::FillEllipse(p, cx, cy, 24, 24, 0xFFFFF8D0);
    // The keeper, seen from behind, looks into the lamp.
    imagegen::FillTriangle(p, 40, h - 1, 150, h - 1, 95, 300, 0xFF0C0C0C);
    imagegen::FillEllipse(p, 95, 290, 22, 22, 0xFF0C0C0C);
    imagegen::FillRect(p, 70, 262, 50, 8, 0xFF0C0C0C); // the cap
    Caption(p, 12, 12, "THE KEEPER");
    return p;
}

Picture PanelSea(int w, int h)
{
    Picture p = imagegen::Blank(w, h, 0xFF000000);
    imagegen::VerticalGradient(p, 0xFF08101E, 0xFF22385C);
    Stars(p, 140, 60, 23);
    const int horizon = 150;
    imagegen::FillRect(p, 0, horizon, w, h - horizon, 0xFF0E2036);
    Waves(p, horizon + 12, 16, 0xFF24486C);
    // The distant light is centred 2 pixels above the horizon and painted after the sea, so its
    // lower half lies over the water. The x of 700 is fixed and does not follow w, so a much
    // narrower panel would lose it.
    imagegen::FillEllipse(p, 700, horizon - 2, 30, 14, 0xFF6A6030);
    imagegen::FillEllipse(p, 700, horizon - 2, 16, 8, 0xFFC0A040);
    imagegen::FillEllipse(p, 700, horizon - 2, 6, 4, 0xFFFFF0B0);
    imagegen::FillRect(p, 696, horizon + 8, 8, 40, 0xFF4A4830); // its reflection
    Caption(p, 12, 12, "NO SHIP SHOULD BE THERE.");
    return p;
}

bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::error_code ec;
    // The error code is there to stop an exception and is not examined: if the folder could not be
    // made, the write below fails and reports it.
    std::filesystem::create_directories(path.parent_path(), ec);
    // Empty data counts as a failure, so an encoder that returned nothing is reported instead of
    // leaving an empty file.
    if (bytes.empty() || !plat::fs::WriteFileAtomic(path.string(), bytes.data(), bytes.size())) {
        std::fprintf(stderr, "screengen: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

} // namespace

int LabelWidth(const std::string& text, int scale)
{
    // A character takes 6 cells, 5 of drawing and 1 of gap, and the gap after the last one is
    // taken off: "BARN" at scale 4 is 4 * 24 - 4 = 92. Empty text is handled apart because the
    // formula would give -scale.
    return text.empty() ? 0 : int(text.size()) * 6 * scale - scale;
}

// The WCAG contrast ratio, from 1 for equal colours to 21 for black on white: (1 + 0.05) / (0 +
// 0.05). The order of the arguments does not matter, and alpha is ignored.
double Contrast(uint32_t a, uint32_t b)
{
    const auto luminance = [](uint32_t argb) {
        const auto channel = [](uint32_t v) {
            const double c = double(v & 0xFF) / 255.0;
            // Undoes the sRGB curve, which is linear near black and a power above that; luminance
            // has to be summed from linear light.
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(argb >> 16) + 0.7152 * channel(argb >> 8) + 0.0722 * channel(argb);
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

namespace {
// Holds the watcher in a function-local static, which is built on first use and so is ready even
// for a caller that runs during static initialisation. Access to it is not locked.
LabelWatcher& Watcher()
{
    static LabelWatcher watcher;
    return watcher;
}
} // namespace

// Replaces the previous watcher, so just one is active at a time; an empty one switches the
// reports off.
void WatchLabels(LabelWatcher watcher) { Watcher() = std::move(watcher); }

bool HasGlyph(char c) { return FindGlyph(c) != nullptr; }

void DrawLabel(Picture& p, int x, int y, int scale, const std::string& text, uint32_t argb)
{
    // The watcher runs before any pixel of the label is set, so it still sees the background the
    // text will cover. It gets the text as passed in, including characters that have no glyph.
    if (Watcher())
        Watcher()(p, x, y, scale, text, argb);
    for (char c : text) {
        if (const Glyph* g = FindGlyph(c)) {
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 5; ++col)
                    if (g->rows[row] & (0x10 >> col))
                        imagegen::FillRect(p, x + col * scale, y + row * scale, scale, scale, argb);
        }
        // Moves on even when nothing was drawn; this is what makes spaces, and it keeps the width
        // in step with LabelWidth.
        x += 6 * scale;
    }
}

Picture Background()
{
    Picture p = imagegen::Blank(ScreenWidth, ScreenHeight, 0xFF000000);
    imagegen::VerticalGradient(p, 0xFF0A1428, 0xFF2A4068);
    Stars(p, 480, 90, 7);
    imagegen::FillEllipse(p, 170, 140, 44, 44, 0xFFE8E4C8);
    imagegen::FillEllipse(p, 155, 128, 8, 8, 0xFFD0CCB0);
    imagegen::FillEllipse(p, 184, 158, 6, 6, 0xFFD0CCB0);
    // The base lies 20 below the sea line here, and the rock, 36 pixels tall either way from its
    // centre at 566, still rises above the line at 540.
    const int sea = 540, base = sea + 20, u = 24;
    const int lamp = LampMiddle(base, u);
    imagegen::FillTriangle(p, 860, lamp, 540, lamp - 100, 540, lamp - 20, 0xFF3A4C6C);
    imagegen::FillRect(p, 0, sea, ScreenWidth, ScreenHeight - sea, 0xFF0E2036);
    Waves(p, sea + 16, 20, 0xFF24486C);
    // The stripes move left by 4 and widen by 8 per step, so they stay centred on x = 170, below
    // the moon: the first spans 150 to 190, the last 134 to 206.
    for (int i = 0; i < 5; ++i) // the moon on the water
        imagegen::FillRect(p, 150 - i * 4, sea + 20 + i * 20, 40 + i * 8, 3, 0xFF8C8C78);
    Lighthouse(p, 860, base, u);
    DrawLabel(p, 32, 740, 2, "SAMPLE DATA", 0xFF5A7898);
    return p;
}

Picture Logo()
{
    Picture p = imagegen::Blank(LogoWidth, LogoHeight, 0x00000000);
    RoundRect(p, 0, 0, LogoWidth, LogoHeight, 14, 0xFFD0A040);
    // The inner plate is inset by 4 and its radius is 4 smaller, 10 against 14, which keeps the
    // rim evenly thick around the corners. Its alpha is 0xF0, slightly less than opaque.
    RoundRect(p, 4, 4, LogoWidth - 8, LogoHeight - 8, 10, 0xF0182838);
    imagegen::FillEllipse(p, 50, 48, 30, 30, 0xFFD0A040);
    imagegen::FillEllipse(p, 50, 48, 23, 23, 0xFF182838);
    imagegen::FillEllipse(p, 50, 48, 10, 10, 0xFFD0A040);
    imagegen::FillEllipse(p, 46, 44, 3, 3, 0xFFFFFFFF);
    // 42 is the height of a label at scale 6, 7 * 6, so the word is centred vertically.
    DrawLabel(p, 100, (LogoHeight - 42) / 2, 6, "VORN", 0xFFF0D080);
    return p;
}

Picture ProgressBar()
{
    Picture p = imagegen::Blank(BarWidth, BarHeight, 0xFF0C3010);
    imagegen::FillRect(p, 1, 1, BarWidth - 2, BarHeight - 2, 0xFF2EA838);
    imagegen::FillRect(p, 2, 2, BarWidth - 4, 4, 0xFF6EDC70);
    // The dividers run from row 2 to BarHeight - 3, which leaves the dark outline and one row of
    // fill free at top and bottom.
    for (int x = 32; x < BarWidth; x += 32)
        imagegen::DrawLine(p, x, 2, x, BarHeight - 3, 0xFF1C7024);
    return p;
}

Picture ButtonStrip()
{
    struct Look {
        uint32_t rim, fill, top;
    };
    // Strip order: normal, pushed, hover, disabled.
    static constexpr Look Looks[4] = {{0xFFB0C8E0, 0xFF2C4A70, 0xFF4C6A90},
                                      {0xFF8098B0, 0xFF1C3050, 0xFF101C30},
                                      {0xFFFFE080, 0xFF3C6A9A, 0xFF5C8ABA},
                                      {0xFF707478, 0xFF404448, 0xFF404448}};
    Picture p = imagegen::Blank(ButtonWidth, 4 * ButtonHeight, 0x00000000);
    for (int s = 0; s < 4; ++s) {
        // The states are stacked downwards in one picture, so state s begins at row s *
        // ButtonHeight; changing the order of Looks changes which rows hold which state.
        const int y = s * ButtonHeight;
        RoundRect(p, 0, y, ButtonWidth, ButtonHeight, 8, Looks[s].rim);
        RoundRect(p, 2, y + 2, ButtonWidth - 4, ButtonHeight - 4, 6, Looks[s].fill);
        imagegen::FillRect(p, 8, y + 4, ButtonWidth - 16, 2, Looks[s].top);
    }
    return p;
}

Picture ComicsPage()
{
    Picture p = imagegen::Blank(ScreenWidth, ScreenHeight, 0xFFF2EAD6);
    // Contents are made 8 smaller than their panels, 592 by 392 for 600 by 400, to leave the rim
    // that Panel draws. The gutters are 24: 24 + 600 + 24 = 648 across and 24 + 400 + 24 = 448
    // down.
    Panel(p, 24, 24, 600, 400, PanelLighthouse(592, 392));
    Panel(p, 648, 24, 352, 400, PanelKeeper(344, 392));
    Panel(p, 24, 448, 976, 296, PanelSea(968, 288));
    DrawLabel(p, 990, 750, 2, "1", 0xFF141414);
    return p;
}

Picture FindAllPage()
{
    Picture p = imagegen::Blank(ScreenWidth, ScreenHeight, 0xFF1E3A2A);
    DrawLabel(p, (ScreenWidth - LabelWidth("FIND ALL", 8)) / 2, 64, 8, "FIND ALL", 0xFFF2EAD6);
    // The two locations side by side: the barn left, the boathouse right.
    imagegen::FillRect(p, 112, 260, 360, 300, 0xFF7A4A2A);
    // Centres the word in its box: "BARN" is 92 wide, so it starts at 112 + (360 - 92) / 2 = 246.
    DrawLabel(p, 112 + (360 - LabelWidth("BARN", 4)) / 2, 392, 4, "BARN", 0xFFF2EAD6);
    imagegen::FillRect(p, 552, 260, 360, 300, 0xFF2A4A6A);
    DrawLabel(p, 552 + (360 - LabelWidth("BOATHOUSE", 4)) / 2, 392, 4, "BOATHOUSE", 0xFFF2EAD6);
    return p;
}

soundgen::Pcm PageVoice()
{
    soundgen::Pcm pcm{1, VoiceRate, {}};
    // The track starts as silence at its full length, so whatever the syllables do not cover stays
    // silent.
    pcm.samples.assign(size_t(std::llround(VoiceSeconds * VoiceRate)), 0.f);
    // Syllables of 0.16 s with short gaps, a longer one after every third.
    static constexpr double Pitches[] = {220, 247, 196, 262, 233, 208, 185, 247};
    static constexpr struct {
        // These ranges in seconds are the same as the times in PageSubtitles; change them together
        // or the voice and the text drift apart.
        double from, to;
    } Phrases[] = {{0.3, 3.0}, {3.0, 4.5}, {4.8, 7.5}};
    // Declared outside the loop so that the melody runs on between phrases: the first has 10
    // syllables, so the second starts at entry 10 % 8 = 2, which is 196.
    size_t pitch = 0;
    for (const auto& phrase : Phrases) {
        int syllable = 0;
        // Syllables keep 0.05 s clear of both ends of the phrase, and one that would not fit whole
        // is left out. In the second phrase they start at 3.05, 3.27, 3.49, 3.83, 4.05 and 4.27;
        // the next, at 4.61, is too late.
        for (double t = phrase.from + 0.05; t + 0.16 <= phrase.to - 0.05; ++syllable) {
            const soundgen::Pcm tone = soundgen::Tone(Pitches[pitch++ % std::size(Pitches)], 0.16, VoiceRate, 1, 0.35f);
            const size_t at = size_t(std::llround(t * VoiceRate));
            // Stops at the end of the track, so a shorter VoiceSeconds cuts the tone off instead
            // of writing past the buffer. Samples are assigned, not mixed, which works because
            // syllables do not overlap.
            for (size_t i = 0; i < tone.samples.size() && at + i < pcm.samples.size(); ++i)
                pcm.samples[at + i] = tone.samples[i];
            // Steps run from start to start: 0.22 leaves a gap of 0.06 s after a syllable of 0.16
            // s, and 0.34 leaves 0.18 s.
            t += syllable % 3 == 2 ? 0.34 : 0.22;
        }
    }
    return pcm;
}

std::string PageSubtitles()
{
    // The first line is a text id of the comics texts; the others are plain.
    return "$\n"
           "00:00:00,300 --> 00:00:03,000\n"
           "#comics_demo_1\n"
           "\n"
           "$+\n"
           "00:00:03,000 --> 00:00:04,500\n"
           "It blinked three times.\n"
           "\n"
           "$\n"
           "00:00:04,800 --> 00:00:07,500\n"
           "Then the sea was dark again.\n";
}

// Builds and encodes everything in memory before anything is written. Paths are relative to the
// game data folder, and the language affects only the voice paths. The picture, subtitles and
// voice of the comics page share the stem PageName; the second page has no subtitles and reuses
// the same generated voice.
std::vector<Output> Outputs(const std::string& language)
{
    const std::string screen = "Images/LoadingScreen/";
    const std::string subtitles = PageSubtitles();
    std::vector<Output> out;
    out.push_back({screen + "loading_bg.png", imagegen::EncodePng(Background(), imagegen::PngKind::Rgb)});
    out.push_back({screen + "logo.png", imagegen::EncodePng(Logo())});
    out.push_back({screen + "progress_bar.png", imagegen::EncodePng(ProgressBar())});
    out.push_back({screen + "button.png", imagegen::EncodePng(ButtonStrip())});
    out.push_back({screen + PageName + ".xpg", imagegen::EncodeJpeg(ComicsPage(), 90)});
    out.push_back({screen + PageName + ".srt", std::vector<uint8_t>(subtitles.begin(), subtitles.end())});
    out.push_back({"Language/" + language + "/Sounds/ComicsVoices/" + PageName + ".ogg",
                   soundgen::EncodeOgg(PageVoice(), 0.1f)});
    out.push_back({screen + FindAllPageName + ".xpg", imagegen::EncodeJpeg(FindAllPage(), 90)});
    out.push_back({"Language/" + language + "/Sounds/ComicsVoices/" + FindAllPageName + ".ogg",
                   soundgen::EncodeOgg(PageVoice(), 0.1f)});
    return out;
}

bool WriteLoadingScreen(const std::string& gameData, const std::string& language)
{
    bool ok = true;
    // WriteFile stands before && ok on purpose: the other way round, one failure would skip the
    // remaining files. As it is, all are tried, and the result is true only if none failed.
    for (const Output& file : Outputs(language))
        ok = WriteFile(std::filesystem::path(gameData) / file.path, file.bytes) && ok;
    return ok;
}

} // namespace screengen
