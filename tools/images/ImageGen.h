#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Deterministic pictures for the sample game and the tests: plain drawings of
// shapes, written as PNG, JPEG, JNG and BMP. The same call gives the same bytes.
namespace imagegen {

// Pixels are 0xAARRGGBB, rows top to bottom.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;

    uint32_t At(int x, int y) const { return argb[size_t(y) * size_t(width) + size_t(x)]; }
    uint32_t& At(int x, int y) { return argb[size_t(y) * size_t(width) + size_t(x)]; }
};

Picture Blank(int width, int height, uint32_t argb);
// Shapes; parts outside the picture are cut off. Colours replace what is there.
void FillRect(Picture& p, int x, int y, int w, int h, uint32_t argb);
void FillEllipse(Picture& p, int cx, int cy, int rx, int ry, uint32_t argb);
// A triangle with its corners in pixel centres (filled by the even rule).
void FillTriangle(Picture& p, int x0, int y0, int x1, int y1, int x2, int y2, uint32_t argb);
// A one-pixel line from (x0, y0) to (x1, y1), both ends included.
void DrawLine(Picture& p, int x0, int y0, int x1, int y1, uint32_t argb);
// Vertical blend from `top` to `bottom` over the whole picture.
void VerticalGradient(Picture& p, uint32_t top, uint32_t bottom);

// The drawings the sample data uses, by size (any size works).
Picture Shapes(int width, int height);   // transparent background, circle, square, triangle, ring
Picture Landscape(int width, int height); // opaque sky, sun, hills, house: a "photo" for JPEG
Picture Badge(int width, int height);     // a round badge with soft alpha at its rim
Picture Stencil(int width, int height);   // black and white: a circle with a cross-bar
Picture Tiles(int width, int height);     // opaque coloured 16x16 tiles with a grid
Picture Spark(int width, int height);     // a soft white dot: alpha falls from the middle to the rim

enum class PngKind {
    Rgba,  // 8-bit RGBA
    Rgb,   // 8-bit RGB (alpha dropped)
    Gray1, // 1-bit grayscale: red channel >= 128 is white
    Rgba16,      // 16-bit RGBA (each 8-bit value v written as v * 257)
    Rgb16,       // 16-bit RGB
    GrayAlpha16, // 16-bit grey and alpha: the grey is the red channel
};
// Adam7 interlacing when `interlaced`.
std::vector<uint8_t> EncodePng(const Picture& p, PngKind kind = PngKind::Rgba, bool interlaced = false);
// Baseline JPEG, 4:2:0 below quality 90, 4:4:4 at 90 and above; alpha dropped.
std::vector<uint8_t> EncodeJpeg(const Picture& p, int quality = 90);
// JNG: the colour as a JPEG stream (JDAT), the alpha (when asked) as 8-bit
// deflated rows (IDAT).
std::vector<uint8_t> EncodeJng(const Picture& p, int quality = 90, bool alpha = true);
// Windows bitmap, bottom-up: 24 bits (alpha dropped) or 32 bits (BGRA).
std::vector<uint8_t> EncodeBmp(const Picture& p, int bitsPerPixel = 24);

// Writes the sample pictures below `gameData` (the GameData folder):
// Images/Samples/{shapes.png, landscape.jpg, badge.jng, stencil.png, tiles.bmp}
// and the particle picture Images/Particles/spark.png.
// Returns false (after printing the reason) when a file cannot be written.
bool WriteSampleImages(const std::string& gameData);

} // namespace imagegen
