#pragma once
#include "ImageGen.h"

#include <cstdint>
#include <string>
#include <vector>

// The pictures, video and sounds of the game's start: splash screens, the
// pause picture, the main menu's background, buttons, logo and option
// controls, its background video with the mask that blends it in, and the
// splash chime. Plain drawings with labels in the sample font; the same call
// gives the same bytes.
namespace menugen {

// Text drawn from a font rendered by FreeType; without a face every call
// draws nothing.
class TextPainter {
public:
    // ttf: the TrueType file; pixelHeight: the em size.
    TextPainter(const std::string& ttf, int pixelHeight);
    bool IsReady() const { return m_ready; }
    int Width(const std::string& text) const;
    int LineHeight() const { return m_lineHeight; }
    // Blends the text into the picture with its top-left corner at (x, y).
    void Draw(imagegen::Picture& p, int x, int y, const std::string& text, uint32_t argb) const;
    // Centred on x.
    void DrawCentred(imagegen::Picture& p, int cx, int y, const std::string& text, uint32_t argb) const;

private:
    struct Glyph {
        int x = 0, y = 0, width = 0, height = 0;
        float before = 0.f, after = 0.f;
    };
    bool m_ready = false;
    int m_lineHeight = 0;
    int m_textureWidth = 0;
    std::vector<uint8_t> m_rgba;
    std::vector<Glyph> m_glyphs; // by character code 0..255
};

struct Fonts {
    std::string regular;
    std::string bold;
};

// Source-over blend of one pixel.
void Blend(imagegen::Picture& p, int x, int y, uint32_t argb);
// A frame of `thickness` pixels along the inside of the rectangle.
void Frame(imagegen::Picture& p, int x, int y, int w, int h, int thickness, uint32_t argb);

imagegen::Picture StudioSplash(const Fonts& fonts);
imagegen::Picture EngineSplash(const Fonts& fonts);
imagegen::Picture PausePicture(const Fonts& fonts);
imagegen::Picture MenuBackground();
imagegen::Picture MenuLogo(const Fonts& fonts);
// Four states stacked from the top: normal, pushed, hover, disabled.
imagegen::Picture ButtonStrip(int width, int height);
imagegen::Picture CheckBoxStrip(int size);
imagegen::Picture CheckMark(int width, int height);
imagegen::Picture SliderTrack(int width, int height);
imagegen::Picture SliderThumb(int width, int height);
// White with an alpha that rises from 0 at the top to 255 at `ramp` rows.
imagegen::Picture VideoMask(int width, int height, int ramp);

// The background video: moving waves under a moonlit stripe, looping.
struct VideoSize {
    uint32_t width = 512;
    uint32_t height = 232;
    uint32_t frames = 48;
    uint32_t fps = 12;
};
imagegen::Picture VideoFrame(const VideoSize& size, uint32_t frame);
std::vector<uint8_t> EncodeVideo(const VideoSize& size);

// Writes everything below the game folder; false (after printing why) when
// a file cannot be written.
bool WriteMenuData(const std::string& gameFolder, const Fonts& fonts);

} // namespace menugen
