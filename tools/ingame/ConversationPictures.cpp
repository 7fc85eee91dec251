#include "ConversationPictures.h"

namespace ingamegen {

using imagegen::Picture;

namespace {

constexpr uint32_t Cream = 0xF8FFF8E8;
constexpr uint32_t Brown = 0xFF6B4A2A;
constexpr int Radius = 14;
constexpr int Rim = 3;

void RoundRect(Picture& p, int x, int y, int w, int h, int r, uint32_t argb)
{
    imagegen::FillRect(p, x + r, y, w - 2 * r, h, argb);
    imagegen::FillRect(p, x, y + r, w, h - 2 * r, argb);
    for (int cx : {x + r, x + w - 1 - r})
        for (int cy : {y + r, y + h - 1 - r})
            imagegen::FillEllipse(p, cx, cy, r, r, argb);
}

} // namespace

Picture SpeechBalloon()
{
    Picture p = imagegen::Blank(SpeechBalloonSize, SpeechBalloonSize, 0x00000000);
    RoundRect(p, 0, 0, SpeechBalloonSize, SpeechBalloonSize, Radius, Brown);
    RoundRect(p, Rim, Rim, SpeechBalloonSize - 2 * Rim, SpeechBalloonSize - 2 * Rim, Radius - Rim, Cream);
    return p;
}

Picture SpeechArrow(bool tipRight)
{
    // Drawn with the tip on the left, then mirrored when asked.
    const int w = SpeechArrowWidth;
    const int h = SpeechArrowHeight;
    Picture p = imagegen::Blank(w, h, 0x00000000);
    imagegen::FillTriangle(p, 0, 0, 0, h - 1, w - 1, h - 1, Brown);
    imagegen::FillTriangle(p, Rim, 2 * Rim + 2, Rim, h - 1, w - 2 * Rim - 4, h - 1, Cream);
    if (tipRight) {
        Picture mirrored = imagegen::Blank(w, h, 0x00000000);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                mirrored.At(x, y) = p.At(w - 1 - x, y);
        return mirrored;
    }
    return p;
}

std::vector<Output> ConversationOutputs()
{
    const std::string dir = "Images/InGame/";
    return {
        {dir + "speech_balloon.png", imagegen::EncodePng(SpeechBalloon())},
        {dir + "speech_arrow_right.png", imagegen::EncodePng(SpeechArrow(true))},
        {dir + "speech_arrow_left.png", imagegen::EncodePng(SpeechArrow(false))},
    };
}

} // namespace ingamegen
