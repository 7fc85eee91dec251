/*
 * Draws one speech arrow with its tip up on the left, mirrors it for the right, and encodes both
 * as PNG.
 */
#include "ConversationPictures.h"

namespace ingamegen {

using imagegen::Picture;

Picture SpeechArrow(bool tipRight)
{
    // The message box's colours: a brown rim round a parchment fill.
    constexpr uint32_t Parchment = 0xF8F0E4C4;
    constexpr uint32_t Brown = 0xFF6B4A2A;
    const int w = SpeechArrowWidth;
    const int h = SpeechArrowHeight;
    Picture p = imagegen::Blank(w, h, 0x00000000);
    imagegen::FillTriangle(p, 0, 0, 0, h - 1, w - 1, h - 1, Brown);
    // The fill runs down to the last row, so the rim leaves the bottom edge open.
    imagegen::FillTriangle(p, 3, 8, 3, h - 1, w - 10, h - 1, Parchment);
    if (!tipRight)
        return p;
    // Copying pixels keeps both arrows exact mirror images, whatever the triangle's rounding;
    // column 0 takes column 31.
    Picture mirrored = imagegen::Blank(w, h, 0x00000000);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            mirrored.At(x, y) = p.At(w - 1 - x, y);
    return mirrored;
}

std::vector<Output> ConversationOutputs()
{
    const std::string dir = "Images/InGame/";
    return {
        {dir + "speech_arrow_right.png", imagegen::EncodePng(SpeechArrow(true))},
        {dir + "speech_arrow_left.png", imagegen::EncodePng(SpeechArrow(false))},
    };
}

} // namespace ingamegen
