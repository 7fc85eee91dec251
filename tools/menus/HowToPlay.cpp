/*
 * Paints the how-to-play page on an opaque full-screen canvas: a frame, then the title, the rules
 * and the closing line, all centred on x = 512.
 */
#include "HowToPlay.h"

namespace menugen {

imagegen::Picture HowToPlayPicture(const Fonts& fonts)
{
    imagegen::Picture p = imagegen::Blank(1024, 768, 0xFF141A2C);
    Frame(p, 40, 40, 944, 688, 4, 0xFFE0C070);
    TextPainter title(fonts.bold, 56);
    TextPainter text(fonts.regular, 26);
    title.DrawCentred(p, 512, 80, "How to play", 0xFFFFE8B0);
    const char* lines[] = {
        "Find the objects on the list at the right of the screen.",
        "Click doors and arrows to walk between the rooms.",
        "Open the strip at the bottom and take an item to use it.",
        "Clicking around blindly freezes the cursor for a moment.",
        "The hint button shows where to look; it recharges.",
    };
    // The five lines start at 220, 284, 348, 412 and 476; a sixth would start at 540, still above
    // the closing line at 640.
    int y = 220;
    for (const char* line : lines) {
        text.DrawCentred(p, 512, y, line, 0xFFC0C8D8);
        y += 64;
    }
    text.DrawCentred(p, 512, 640, "Click to go back", 0xFFE0C070);
    return p;
}

} // namespace menugen
