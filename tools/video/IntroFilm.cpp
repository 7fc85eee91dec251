#include "IntroFilm.h"

#include "ImageGen.h"

#include <algorithm>

namespace videogen {

namespace {

constexpr int Width = 640, Height = 360;

// Small pale dots from a fixed seed above `bottom`.
void Stars(imagegen::Picture& p, int bottom, int count)
{
    uint32_t state = 7;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    for (int i = 0; i < count; ++i) {
        const int x = int(next() % uint32_t(p.width)), y = int(next() % uint32_t(bottom));
        imagegen::FillRect(p, x, y, 2, 2, 0xFFC8D0E0);
    }
}

// Short dashes on the water, drifting with the frame.
void Waves(imagegen::Picture& p, int top, uint32_t frame)
{
    for (int y = top, row = 0; y < p.height; y += 18, ++row)
        for (int x = (row * 37 + int(frame)) % 60 - 60; x < p.width; x += 60)
            imagegen::DrawLine(p, x, y, x + 24, y, 0xFF24486C);
}

// Night at sea: the lighthouse's beam sweeps, and a light out on the water
// blinks three times where no ship should be.
void Sea(imagegen::Picture& p, uint32_t f)
{
    constexpr int SeaTop = 220;
    imagegen::VerticalGradient(p, 0xFF101C38, 0xFF34507C);
    Stars(p, SeaTop - 20, 60);
    imagegen::FillEllipse(p, 560, 70, 22, 22, 0xFFE8E4C8); // the moon
    const int lampX = 110, lampY = 92;
    const int sweep = int(f % 50) * 12 - 300; // the beam's far end moves along the sky
    imagegen::FillTriangle(p, lampX, lampY, lampX + 520, lampY - 60 + sweep / 4, lampX + 520, lampY + 10 + sweep / 4,
                           0xFF55688C);
    imagegen::FillRect(p, 0, SeaTop, Width, Height - SeaTop, IntroSea);
    Waves(p, SeaTop + 16, f);
    // The lighthouse on its rock.
    imagegen::FillEllipse(p, lampX, 214, 80, 22, 0xFF141A14);
    for (int band = 0; band < 4; ++band) {
        const int w = 48 - band * 4;
        imagegen::FillRect(p, lampX - w / 2, 214 - (band + 1) * 28, w, 28, band % 2 == 0 ? 0xFFE8E8E0 : 0xFFB03028);
    }
    imagegen::FillRect(p, lampX - 20, 84, 40, 4, 0xFF303030);
    imagegen::FillRect(p, lampX - 11, lampY - 8, 22, 16, IntroLamp);
    imagegen::FillTriangle(p, lampX - 14, lampY - 8, lampX + 14, lampY - 8, lampX, lampY - 20, 0xFF702020);
    // Three blinks: on for 14 frames from frames 10, 38 and 66.
    const bool on = (f >= 10 && f < 24) || (f >= 38 && f < 52) || (f >= 66 && f < 80);
    if (on) {
        imagegen::FillEllipse(p, 470, 250, 26, 10, 0xFF8A7A40);
        imagegen::FillEllipse(p, 470, 250, 12, 5, IntroLamp);
        imagegen::FillRect(p, 466, 262, 8, 40, 0xFF5A5030); // its reflection
    }
}

// Vorn Hall on its hill: the wall, the roof, the door and six windows, those
// before the `dark`-th of eight places gone dark.
void Hall(imagegen::Picture& p, int dark)
{
    imagegen::VerticalGradient(p, 0xFF0C1428, 0xFF283C60);
    Stars(p, 180, 50);
    imagegen::FillEllipse(p, 320, 400, 420, 140, 0xFF1C2C1C); // the hill
    imagegen::FillRect(p, 200, 110, 240, 150, IntroWall);
    imagegen::FillTriangle(p, 184, 110, 456, 110, 320, 40, 0xFF2A2020);
    imagegen::FillRect(p, 380, 50, 20, 40, 0xFF2A2020); // the chimney
    imagegen::FillRect(p, 302, 206, 36, 54, 0xFF3A2818); // the door
    for (int k = 0; k < 8; ++k) {
        const int x = 218 + (k % 4) * 56, y = k < 4 ? 128 : 196;
        if (k >= 4 && (k % 4 == 1 || k % 4 == 2))
            continue; // the door's place
        imagegen::FillRect(p, x, y, 30, 36, k < dark ? IntroWindowDark : IntroWindowLit);
        imagegen::FillRect(p, x + 14, y, 2, 36, 0xFF2A2020);
    }
}

// Three days later: the dark Hall, and a car driving up the road in front.
void Arrival(imagegen::Picture& p, uint32_t f)
{
    Hall(p, 8);
    imagegen::FillRect(p, 0, 290, Width, 46, IntroRoad);
    for (int x = 0; x < Width; x += 48)
        imagegen::FillRect(p, x, 312, 24, 3, 0xFFB0B0A0);
    const int x = -100 + int(f) * 4; // the car's back
    imagegen::FillTriangle(p, x + 96, 296, x + 200, 280, x + 200, 320, 0xFF706A50); // the headlights' beam
    imagegen::FillRect(p, x, 284, 96, 24, IntroCar);
    imagegen::FillRect(p, x + 20, 268, 52, 18, IntroCar);
    imagegen::FillRect(p, x + 28, 272, 36, 12, 0xFF8EC5E8); // the window
    imagegen::FillEllipse(p, x + 20, 310, 10, 10, 0xFF101010);
    imagegen::FillEllipse(p, x + 76, 310, 10, 10, 0xFF101010);
}

} // namespace

VideoParams IntroParams()
{
    VideoParams params;
    params.frames = IntroSceneFrames * IntroScenes;
    params.width = Width;
    params.height = Height;
    return params;
}

int IntroScene(uint32_t frame) { return std::min(int(frame / IntroSceneFrames), IntroScenes - 1); }

std::vector<uint32_t> IntroPicture(uint32_t frame)
{
    imagegen::Picture p = imagegen::Blank(Width, Height, 0xFF000000);
    const uint32_t f = frame % IntroSceneFrames;
    switch (IntroScene(frame)) {
    case 0:
        Sea(p, f);
        break;
    case 1:
        Hall(p, int(f) / 10 - 1); // a window goes dark every 10 frames, from frame 20
        break;
    default:
        Arrival(p, f);
        break;
    }
    return p.argb;
}

std::vector<std::string> IntroLines()
{
    return {"Out at sea a light blinked three times, where no ship should be.",
            "That night the windows of Vorn Hall went dark, one by one.",
            "Three days later Mira drives up to the Hall to learn why."};
}

bool WriteIntro(const std::string& folder)
{
    const VideoParams params = IntroParams();
    const float seconds = float(params.frames) * float(params.fpsDenominator) / float(params.fpsNumerator);
    const std::string srt = BlockSubtitleText(seconds, IntroLines());
    const std::string base = folder + "/Intro";
    return WriteFile(base + ".ogv",
                     EncodeVideo(params, [&](uint32_t frame) { return FromArgb(params, IntroPicture(frame)); })) &&
           WriteFile(base + ".ogg", EncodeTone(seconds)) &&
           WriteFile(base + ".srt", std::vector<uint8_t>(srt.begin(), srt.end()));
}

} // namespace videogen
