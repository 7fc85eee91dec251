/*
 * Generates the splash screens, the pause message and the main menu's pictures, and encodes the
 * looping sea video. WriteMenuData drives it all: it draws each picture, encodes it in memory and
 * hands the bytes to Write. Text goes through TextPainter, which renders a font atlas once when
 * constructed and then blends glyphs from it pixel by pixel. EncodeVideo asks VideoFrame for one
 * picture after another, converts it to YCbCr and collects the Ogg pages in a byte vector. Stars
 * use a fixed seed and the stream a fixed serial, so neither varies between runs.
 */
#include "MenuGen.h"

#include "HowToPlay.h"

#include "FontGen.h"
#include "SoundGen.h"
#include "platform/core/AtomicFile.h"

#include <ogg/ogg.h>
#include <theora/theoraenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace menugen {
namespace {
using imagegen::Picture;

constexpr double Pi = 3.14159265358979323846;
// The Ogg stream's serial number; any value would do for a single stream, but it has to be the
// same for all its pages.
constexpr int VideoSerial = 0x4d656e75;

uint32_t Channel(uint32_t argb, int shift) { return (argb >> shift) & 0xFF; }

uint32_t Pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }

// Blends all four channels, alpha included, and holds t within 0 to 1 so that callers may
// overshoot.
uint32_t Mix(uint32_t from, uint32_t to, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    auto lerp = [&](int shift) {
        // The difference is taken in double, since unsigned values would wrap when the target is
        // darker: from 200 to 100 at t = 0.25 gives 175.
        return uint32_t(std::lround(Channel(from, shift) + (double(Channel(to, shift)) - Channel(from, shift)) * t));
    };
    return Pack(lerp(24), lerp(16), lerp(8), lerp(0));
}

// A small fixed-seed generator for star positions.
struct Lcg {
    uint32_t state;
    uint32_t Next()
    {
        // The unsigned product wraps modulo 2^32, which is the generator's modulus.
        state = state * 1664525u + 1013904223u;
        // Drops the low 8 bits, which repeat after short periods in a generator of this kind;
        // callers take remainders and would see that pattern.
        return state >> 8;
    }
};

void Panel(Picture& p, int x, int y, int w, int h, uint32_t fill, uint32_t border, int thickness)
{
    // Fill, border and corners must come in this order, as each step overwrites part of the one
    // before.
    imagegen::FillRect(p, x, y, w, h, fill);
    Frame(p, x, y, w, h, thickness, border);
    // Cut corners.
    for (int i = 0; i < thickness + 2; ++i) {
        // Clears a small triangle at each corner. With thickness 2 its rows are 4, 3, 2 and 1
        // pixels long, so 10 pixels per corner become fully transparent, whatever was there
        // before.
        for (int j = 0; j < thickness + 2 - i; ++j) {
            for (auto [cx, cy] : {std::pair{x + i, y + j}, std::pair{x + w - 1 - i, y + j},
                                  std::pair{x + i, y + h - 1 - j}, std::pair{x + w - 1 - i, y + h - 1 - j}})
                if (cx >= 0 && cy >= 0 && cx < p.width && cy < p.height)
                    p.At(cx, cy) = 0;
        }
    }
}

bool Write(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // Empty bytes are how a failed encoding such as EncodeVideo's shows up here, so they are
    // reported like a failed write.
    if (bytes.empty() || !plat::fs::WriteFileAtomic(path.string(), bytes.data(), bytes.size())) {
        std::fprintf(stderr, "menugen: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

void AppendPage(std::vector<uint8_t>& out, const ogg_page& page)
{
    // The page's pointers lead into memory owned by the Ogg stream and hold only until its next
    // call, so both parts are copied now.
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}
} // namespace

TextPainter::TextPainter(const std::string& ttf, int pixelHeight)
{
    // Without a font the painter stays not ready: Width returns 0 and Draw does nothing, and the
    // pictures come out without their text.
    if (ttf.empty())
        return;
    fontgen::Options options;
    options.ttf = ttf;
    options.pixelHeight = pixelHeight;
    options.textureName = "menugen.png";
    options.ranges = {{32, 126}};
    fontgen::Font font;
    std::string error;
    if (!fontgen::Render(options, font, error)) {
        std::fprintf(stderr, "menugen: %s\n", error.c_str());
        return;
    }
    m_textureWidth = font.textureWidth;
    m_rgba = std::move(font.rgba);
    m_lineHeight = font.lineHeight;
    // One entry for every value of an unsigned char, so the lookups in Width and Draw need no
    // range check. Characters outside 32 to 126 keep a default glyph.
    m_glyphs.resize(256);
    for (const fontgen::Glyph& g : font.glyphs) {
        if (g.code < 256)
            m_glyphs[g.code] = {g.x, g.y, g.width, g.height, g.spaceBefore, g.spaceAfter};
    }
    // Set only once the atlas and the glyph table are both filled; a failed rendering returns
    // earlier and leaves it unset.
    m_ready = true;
}

int TextPainter::Width(const std::string& text) const
{
    if (!m_ready)
        return 0;
    float width = 0.f;
    for (unsigned char c : text) {
        const Glyph& g = m_glyphs[c];
        // Draw advances its pen by the same sum; if one of them changes, DrawCentred no longer
        // centres.
        width += g.before + float(g.width) + g.after;
    }
    return int(std::lround(width));
}

void TextPainter::Draw(Picture& p, int x, int y, const std::string& text, uint32_t argb) const
{
    if (!m_ready)
        return;
    float pen = float(x);
    for (unsigned char c : text) {
        const Glyph& g = m_glyphs[c];
        // The pen keeps its fraction and only each glyph's position is rounded, so rounding errors
        // do not add up along the line.
        const int left = int(std::lround(pen + g.before));
        for (int gy = 0; gy < g.height; ++gy) {
            for (int gx = 0; gx < g.width; ++gx) {
                // Four bytes per texel, the fourth being alpha, which serves as the glyph's
                // coverage.
                const size_t at = (size_t(g.y + gy) * size_t(m_textureWidth) + size_t(g.x + gx)) * 4 + 3;
                const uint32_t coverage = at < m_rgba.size() ? m_rgba[at] : 0;
                if (coverage == 0)
                    continue;
                // Coverage scales the colour's own alpha: 0xC0 (192) at coverage 128 gives 96.
                // Soft glyph edges and translucent text therefore work together.
                const uint32_t alpha = Channel(argb, 24) * coverage / 255;
                Blend(p, left + gx, y + gy, (argb & 0xFFFFFF) | alpha << 24);
            }
        }
        pen += g.before + float(g.width) + g.after;
    }
}

void TextPainter::DrawCentred(Picture& p, int cx, int y, const std::string& text, uint32_t argb) const
{
    Draw(p, cx - Width(text) / 2, y, text, argb);
}

// Lays a translucent colour over the pixel and keeps the result's alpha, so that text can also be
// drawn on a transparent canvas. Points outside the picture are ignored, which lets Draw run over
// the edges.
void Blend(Picture& p, int x, int y, uint32_t argb)
{
    if (x < 0 || y < 0 || x >= p.width || y >= p.height)
        return;
    const uint32_t sa = Channel(argb, 24);
    if (sa == 0)
        return;
    uint32_t& d = p.At(x, y);
    const uint32_t da = Channel(d, 24);
    // What the new colour leaves uncovered is filled by the old alpha: 128 over an opaque pixel
    // gives 128 + 127 = 255.
    const uint32_t outA = sa + da * (255 - sa) / 255;
    if (outA == 0) {
        d = 0;
        return;
    }
    auto mix = [&](int shift) {
        // Stored colours are not premultiplied by alpha, hence the division. Over a clear pixel
        // the colour comes back unchanged; white at 128 over opaque black gives 128.
        return (Channel(argb, shift) * sa + Channel(d, shift) * da * (255 - sa) / 255) / outA;
    };
    d = Pack(outA, mix(16), mix(8), mix(0));
}

void Frame(Picture& p, int x, int y, int w, int h, int thickness, uint32_t argb)
{
    // All four bars lie inside the rectangle, so the outer size stays w by h whatever the
    // thickness.
    imagegen::FillRect(p, x, y, w, thickness, argb);
    imagegen::FillRect(p, x, y + h - thickness, w, thickness, argb);
    imagegen::FillRect(p, x, y, thickness, h, argb);
    imagegen::FillRect(p, x + w - thickness, y, thickness, h, argb);
}

Picture StudioSplash(const Fonts& fonts)
{
    // The glow below is drawn from radius 60 down to 4, each disc over the last, so it brightens
    // towards the middle. The opposite order would leave only the dark outer disc.
    Picture p = imagegen::Blank(600, 300, 0);
    // A lantern: a soft glow, the lamp and its frame.
    for (int r = 60; r > 0; r -= 4)
        imagegen::FillEllipse(p, 300, 90, r, r, Mix(0xFF101828, 0xFFFFD070, 1.0 - r / 60.0));
    imagegen::FillRect(p, 286, 40, 28, 6, 0xFF303848);
    imagegen::FillRect(p, 280, 130, 40, 8, 0xFF303848);
    imagegen::FillRect(p, 282, 46, 4, 84, 0xFF303848);
    imagegen::FillRect(p, 314, 46, 4, 84, 0xFF303848);
    TextPainter title(fonts.bold, 48);
    TextPainter small(fonts.regular, 24);
    title.DrawCentred(p, 300, 170, "LUMVANE GAMES", 0xFFF0E0B0);
    small.DrawCentred(p, 300, 240, "presents", 0xFFB0B8C8);
    return p;
}

Picture EngineSplash(const Fonts& fonts)
{
    Picture p = imagegen::Blank(1024, 768, 0xFF000000);
    imagegen::VerticalGradient(p, 0xFF000000, 0xFF0C3040);
    imagegen::FillEllipse(p, 512, 330, 150, 150, 0xFF40A0C0);
    // The smaller disc covers all but the outer 14 pixels of the first, which leaves a ring.
    imagegen::FillEllipse(p, 512, 330, 136, 136, 0xFF061820);
    TextPainter title(fonts.bold, 72);
    TextPainter small(fonts.regular, 28);
    title.DrawCentred(p, 512, 280, "umbr", 0xFFE0F4FF);
    small.DrawCentred(p, 512, 520, "engine v1.7", 0xFF80B0C0);
    return p;
}

Picture PausePicture(const Fonts& fonts)
{
    Picture p = imagegen::Blank(400, 140, 0);
    Panel(p, 0, 0, 400, 140, 0xF0202838, 0xFFE0C070, 3);
    TextPainter title(fonts.bold, 48);
    TextPainter small(fonts.regular, 20);
    title.DrawCentred(p, 200, 16, "Paused", 0xFFFFE8B0);
    small.DrawCentred(p, 200, 92, "Click in the window to go on", 0xFFC0C8D8);
    return p;
}

Picture MenuBackground()
{
    Picture p = imagegen::Blank(1024, 768, 0xFF0A1030);
    imagegen::VerticalGradient(p, 0xFF060A20, 0xFF3A2850);
    // The fixed seed puts the stars in the same places on every run, as long as x, y and shade are
    // drawn in this order.
    Lcg random{20101};
    for (int i = 0; i < 160; ++i) {
        const int x = int(random.Next() % 1024);
        const int y = int(random.Next() % 330);
        const uint32_t shade = 0x80 + random.Next() % 0x80;
        // Blue is raised for a cold tint and capped, because a shade of 0xF0 plus 0x20 would spill
        // out of its 8 bits.
        p.At(x, y) = Pack(0xFF, shade, shade, std::min(255u, shade + 0x20));
    }
    // The moon with a soft halo.
    for (int r = 90; r > 52; r -= 6)
        imagegen::FillEllipse(p, 830, 120, r, r, Mix(p.At(830, 30), 0xFF6A6080, (90.0 - r) / 60.0));
    // The disc covers the middle of the halo, whose rings run from radius 90 down to 54.
    imagegen::FillEllipse(p, 830, 120, 50, 50, 0xFFF0E8C0);
    imagegen::FillEllipse(p, 812, 108, 9, 9, 0xFFD8D0A8);
    imagegen::FillEllipse(p, 846, 136, 6, 6, 0xFFD8D0A8);
    // Cliffs and the lighthouse on the left.
    imagegen::FillTriangle(p, 0, 250, 0, 360, 330, 360, 0xFF141A2A);
    imagegen::FillRect(p, 0, 300, 250, 60, 0xFF141A2A);
    imagegen::FillTriangle(p, 120, 130, 90, 300, 150, 300, 0xFFD8D0C8);
    imagegen::FillRect(p, 100, 190, 40, 14, 0xFFB03030);
    imagegen::FillRect(p, 96, 250, 48, 14, 0xFFB03030);
    imagegen::FillRect(p, 108, 108, 24, 22, 0xFFFFE090);
    imagegen::FillTriangle(p, 104, 108, 136, 108, 120, 92, 0xFF303040);
    // The beam.
    imagegen::FillTriangle(p, 132, 116, 320, 84, 320, 140, 0x60FFF0C0);
    // The triangle left its pixels at alpha 0x60, and this pass uses that value as a mark to find
    // them. It stores an opaque colour instead: the sky gradient for the row, with a quarter of
    // the beam's colour. No other pixel in this area may have that alpha, or it would be repainted
    // too.
    for (int y = 84; y < 142; ++y)
        for (int x = 132; x < 320; ++x)
            if ((p.At(x, y) >> 24) == 0x60)
                p.At(x, y) = Mix(Mix(0xFF060A20, 0xFF3A2850, y / 768.0), 0xFFFFF0C0, 0.25);
    // The horizon line where the sea video starts.
    imagegen::FillRect(p, 0, 352, 1024, 8, 0xFF1C2440);
    // Fills the rest of the picture, 360 + 408 = 768, so none of the sky gradient shows below the
    // horizon.
    imagegen::FillRect(p, 0, 360, 1024, 408, 0xFF0C1A30);
    return p;
}

Picture MenuLogo(const Fonts& fonts)
{
    Picture p = imagegen::Blank(360, 130, 0);
    TextPainter title(fonts.bold, 96);
    TextPainter small(fonts.regular, 22);
    // The translucent black copy is a shadow, 3 pixels right and down; it is drawn first so that
    // the golden letters cover it.
    title.DrawCentred(p, 183, 3, "VORN", 0xC0000000);
    title.DrawCentred(p, 180, 0, "VORN", 0xFFE8C060);
    small.DrawCentred(p, 180, 100, "The Lumvane Case", 0xFFD0D8E8);
    return p;
}

Picture ButtonStrip(int width, int height)
{
    // The four states are stacked from top to bottom, each `height` rows high. For a button of 260
    // x 52 the strip is 208 high and the hover state starts at row 104.
    Picture p = imagegen::Blank(width, height * 4, 0);
    const struct {
        uint32_t fill, border;
    } states[4] = {
        {0xE02A3A5A, 0xFFC0A060}, // normal
        {0xF01A2438, 0xFFE0C080}, // pushed
        {0xF03A5080, 0xFFFFE0A0}, // hover
        {0xC0303030, 0xFF606060}, // disabled
    };
    for (int i = 0; i < 4; ++i)
        Panel(p, 0, i * height, width, height, states[i].fill, states[i].border, 2);
    return p;
}

Picture CheckBoxStrip(int size)
{
    Picture p = imagegen::Blank(size, size * 4, 0);
    // Same order of states as in ButtonStrip; the last, disabled one also gets a grey fill.
    const uint32_t borders[4] = {0xFFC0A060, 0xFFE0C080, 0xFFFFE0A0, 0xFF606060};
    for (int i = 0; i < 4; ++i)
        Panel(p, 0, i * size, size, size, i == 3 ? 0xC0303030 : 0xF0101828, borders[i], 2);
    return p;
}

Picture CheckMark(int width, int height)
{
    Picture p = imagegen::Blank(width, height, 0);
    // Three copies, each one pixel lower, make the strokes thick. At 20 x 16 the first runs from
    // (1, 7) through (6, 12) to (18, 1).
    for (int t = 0; t < 3; ++t) {
        imagegen::DrawLine(p, 1, height / 2 + t - 1, width / 3, height - 2 + t - 2, 0xFFFFD870);
        imagegen::DrawLine(p, width / 3, height - 2 + t - 2, width - 2, 1 + t, 0xFFFFD870);
    }
    return p;
}

Picture SliderTrack(int width, int height)
{
    Picture p = imagegen::Blank(width, height, 0);
    Panel(p, 0, 0, width, height, 0xF0101828, 0xFFC0A060, 2);
    return p;
}

Picture SliderThumb(int width, int height)
{
    Picture p = imagegen::Blank(width, height, 0);
    Panel(p, 0, 0, width, height, 0xFFE8C060, 0xFF806020, 2);
    // The grip keeps 6 pixels from top and bottom, so the thumb has to be more than 12 high: 28
    // leaves a line of 16.
    imagegen::FillRect(p, width / 2 - 1, 6, 2, height - 12, 0xFF806020);
    return p;
}

Picture VideoMask(int width, int height, int ramp)
{
    Picture p = imagegen::Blank(width, height, 0xFFFFFFFF);
    for (int y = 0; y < height; ++y) {
        // Only alpha varies; the colour stays white. With ramp 24, row 0 has alpha 0, row 12 has
        // 127, and rows from 24 on 255. Testing `y >= ramp` first also avoids a division by zero
        // when ramp is 0.
        const uint32_t alpha = y >= ramp ? 255u : uint32_t(255 * y / ramp);
        for (int x = 0; x < width; ++x)
            p.At(x, y) = alpha << 24 | 0xFFFFFF;
    }
    return p;
}

Picture VideoFrame(const VideoSize& size, uint32_t frame)
{
    Picture p = imagegen::Blank(int(size.width), int(size.height), 0xFF0C1A30);
    // One full turn over the whole clip: the frame after the last would equal frame 0, so the loop
    // has no jump. The frame count must not be 0.
    const double phase = 2.0 * Pi * double(frame) / double(size.frames);
    for (int y = 0; y < p.height; ++y) {
        const double depth = double(y) / double(p.height);
        const uint32_t water = Mix(0xFF1A2C50, 0xFF06101E, depth);
        for (int x = 0; x < p.width; ++x) {
            // Crests move right and repeat after one loop.
            const double wave = std::sin(double(x) * 2.0 * Pi / 64.0 - phase + double(y) * 0.35) *
                                std::sin(double(y) * 0.9 + phase);
            // Only the positive half of the wave lightens the water. Its share is at most 0.6 at
            // the horizon and fades towards the bottom.
            uint32_t c = Mix(water, 0xFF5070A0, std::max(0.0, wave) * (1.0 - depth) * 0.6);
            // The moon's reflection: a shimmering column.
            const double column = std::abs(double(x) - double(p.width) * 0.81);
            // The column sits at 0.81 of the width, under the moon at 830 of 1024 in
            // MenuBackground. It widens from 18 to almost 28 pixels on each side, and the wave
            // threshold breaks it into glints.
            if (column < 18.0 + 10.0 * depth && wave > 0.2)
                c = Mix(c, 0xFFF0E8C0, 0.7 * (1.0 - depth));
            p.At(x, y) = c;
        }
    }
    return p;
}

std::vector<uint8_t> EncodeVideo(const VideoSize& size)
{
    std::vector<uint8_t> out;
    // Theora codes blocks of 16 x 16, so the coded size is rounded up to a multiple of 16: 232
    // becomes 240. The pic_ fields below tell a player which part to show.
    const uint32_t codedW = (size.width + 15) & ~15u;
    const uint32_t codedH = (size.height + 15) & ~15u;
    th_info info;
    th_info_init(&info);
    info.frame_width = codedW;
    info.frame_height = codedH;
    info.pic_width = size.width;
    info.pic_height = size.height;
    info.pic_x = 0;
    info.pic_y = 0;
    info.colorspace = TH_CS_ITU_REC_470BG;
    info.pixel_fmt = TH_PF_420;
    info.quality = 40;
    info.fps_numerator = size.fps;
    info.fps_denominator = 1;
    info.aspect_numerator = 1;
    info.aspect_denominator = 1;
    // Allows up to 2^6 = 64 frames from one keyframe to the next, so the interval of 16 set below
    // fits.
    info.keyframe_granule_shift = 6;
    th_enc_ctx* encoder = th_encode_alloc(&info);
    // The encoder holds its own copy by now, and clearing before the check covers the failure path
    // too.
    th_info_clear(&info);
    if (!encoder)
        return out;
    ogg_uint32_t keyframes = 16;
    th_encode_ctl(encoder, TH_ENCCTL_SET_KEYFRAME_FREQUENCY_FORCE, &keyframes, sizeof(keyframes));

    ogg_stream_state stream;
    ogg_stream_init(&stream, VideoSerial);
    th_comment comment;
    th_comment_init(&comment);
    ogg_packet packet;
    ogg_page page;
    bool first = true;
    // The headers have to be fetched completely before the first frame goes in.
    while (th_encode_flushheader(encoder, &comment, &packet) > 0) {
        ogg_stream_packetin(&stream, &packet);
        if (first) { // the identification header stands on a page of its own
            while (ogg_stream_flush(&stream, &page))
                AppendPage(out, page);
            first = false;
        }
    }
    // Ends the page after the remaining headers, since a Theora stream in Ogg has to begin its
    // video data on a fresh page.
    while (ogg_stream_flush(&stream, &page))
        AppendPage(out, page);
    th_comment_clear(&comment);

    // 4:2:0 sampling: both colour planes are half as wide and half as high. `v` takes its size
    // from `u`, which must therefore be declared before it.
    std::vector<uint8_t> y(size_t(codedW) * codedH), u(size_t(codedW / 2) * (codedH / 2)), v(u.size());
    for (uint32_t f = 0; f < size.frames; ++f) {
        const Picture frame = VideoFrame(size, f);
        // 16 and 128 are black in video range. The padding between the real and the coded size
        // keeps these values, since the loops below cover the real size only.
        std::fill(y.begin(), y.end(), uint8_t(16));
        std::fill(u.begin(), u.end(), uint8_t(128));
        std::fill(v.begin(), v.end(), uint8_t(128));
        for (uint32_t py = 0; py < size.height; ++py) {
            for (uint32_t px = 0; px < size.width; ++px) {
                const uint32_t c = frame.At(int(px), int(py));
                const double r = Channel(c, 16), g = Channel(c, 8), b = Channel(c, 0);
                // Maps 0 to 255 onto video range: black gives 16, white about 235.
                y[py * codedW + px] = uint8_t(std::clamp(16.0 + 0.257 * r + 0.504 * g + 0.098 * b, 0.0, 255.0));
                // Colour is taken from the upper left pixel of each 2 x 2 block, not averaged.
                if ((px & 1) == 0 && (py & 1) == 0) {
                    const size_t at = (py / 2) * (codedW / 2) + px / 2;
                    u[at] = uint8_t(std::clamp(128.0 - 0.148 * r - 0.291 * g + 0.439 * b, 0.0, 255.0));
                    v[at] = uint8_t(std::clamp(128.0 + 0.439 * r - 0.368 * g - 0.071 * b, 0.0, 255.0));
                }
            }
        }
        th_ycbcr_buffer buffer;
        // The third value is the stride; it equals the width because the rows are stored without
        // gaps.
        buffer[0] = {int(codedW), int(codedH), int(codedW), y.data()};
        buffer[1] = {int(codedW / 2), int(codedH / 2), int(codedW / 2), u.data()};
        buffer[2] = {int(codedW / 2), int(codedH / 2), int(codedW / 2), v.data()};
        th_encode_ycbcr_in(encoder, buffer);
        // The flag on the last frame makes the encoder mark the end of the stream in its final
        // packet.
        while (th_encode_packetout(encoder, f + 1 == size.frames, &packet) > 0)
            ogg_stream_packetin(&stream, &packet);
        // Yields full pages only; what is left over waits for later frames or for the flush after
        // the loop.
        while (ogg_stream_pageout(&stream, &page))
            AppendPage(out, page);
    }
    while (ogg_stream_flush(&stream, &page))
        AppendPage(out, page);
    ogg_stream_clear(&stream);
    th_encode_free(encoder);
    return out;
}

bool WriteMenuData(const std::string& gameFolder, const Fonts& fonts)
{
    const std::filesystem::path root(gameFolder);
    const std::filesystem::path menu = root / "GameData/Images/Menu";
    using imagegen::EncodePng;
    bool ok = true;
    // The write comes before `&& ok`, so one failed file does not keep the others from being
    // written, yet the result still turns false.
    ok = Write(root / "SplashScr/studio.png", EncodePng(StudioSplash(fonts))) && ok;
    // This splash is painted on an opaque background, so it can do without an alpha channel.
    ok = Write(root / "SplashScr/engine.png", EncodePng(EngineSplash(fonts), imagegen::PngKind::Rgb)) && ok;
    const std::vector<double> chime{659.25, 830.61, 987.77};
    ok = Write(root / "SplashScr/chime.ogg", soundgen::EncodeOgg(soundgen::Tune(chime, 0.22))) && ok;
    ok = Write(root / "GameData/Language/English/Images/Pause/PauseMessage.png", EncodePng(PausePicture(fonts))) && ok;
    ok = Write(root / "GameData/Images/HowToPlay.png", EncodePng(HowToPlayPicture(fonts))) && ok;

    ok = Write(menu / "menu_bg.jpg", imagegen::EncodeJpeg(MenuBackground(), 90)) && ok;
    ok = Write(menu / "menu_mask.png", EncodePng(VideoMask(512, 232, 24))) && ok;
    ok = Write(menu / "logo.png", EncodePng(MenuLogo(fonts))) && ok;
    ok = Write(menu / "button.png", EncodePng(ButtonStrip(260, 52))) && ok;
    ok = Write(menu / "button_small.png", EncodePng(ButtonStrip(160, 36))) && ok;
    ok = Write(menu / "check_box.png", EncodePng(CheckBoxStrip(28))) && ok;
    ok = Write(menu / "check_mark.png", EncodePng(CheckMark(20, 16))) && ok;
    ok = Write(menu / "slider_track.png", EncodePng(SliderTrack(280, 12))) && ok;
    ok = Write(menu / "slider_thumb.png", EncodePng(SliderThumb(20, 28))) && ok;
    ok = Write(root / "GameData/Video/MainMenu.ogv", EncodeVideo(VideoSize{})) && ok;
    return ok;
}

} // namespace menugen
