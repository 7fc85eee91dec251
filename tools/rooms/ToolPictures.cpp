#include "ToolPictures.h"

#include "RoomGen.h"
#include "ScreenGen.h"

#include <algorithm>

namespace roomgen {

imagegen::Picture ScrewHead(int size)
{
    imagegen::Picture p = imagegen::Blank(size, size, 0x00000000);
    imagegen::FillEllipse(p, size / 2, size / 2, size / 2 - 1, size / 2 - 1, 0xFF404448);
    imagegen::FillEllipse(p, size / 2, size / 2, size / 2 - 4, size / 2 - 4, 0xFFB0B4B8);
    imagegen::FillRect(p, 4, size / 2 - 2, size - 8, 4, 0xFF303438); // the slot
    return p;
}

imagegen::Picture RotateArrow(int size)
{
    imagegen::Picture p = imagegen::Blank(size, size, 0x00000000);
    const int c = size / 2;
    imagegen::FillEllipse(p, c, c, c - 2, c - 2, 0xC0F0D020);
    imagegen::FillEllipse(p, c, c, c - 8, c - 8, 0x00000000);
    // Heads on the left (down), at the top (left) and on the right (up): the
    // screwdriver held over the screw hides at most one of them.
    imagegen::FillTriangle(p, 0, c, 16, c, 8, c + 12, 0xFFF0D020);
    imagegen::FillTriangle(p, c, 0, c, 16, c - 12, 8, 0xFFF0D020);
    imagegen::FillTriangle(p, size - 16, c, size - 1, c, size - 8, c - 12, 0xFFF0D020);
    return p;
}

imagegen::Picture ScrewHowTo(uint32_t floor)
{
    imagegen::Picture p = imagegen::Blank(500, 40, floor);
    const uint32_t ink = LabelInk(floor), arrow = 0xFFF0D020;
    screengen::DrawLabel(p, 80, 4, 2, "SCREWDRIVER ON A SCREW -", ink);
    screengen::DrawLabel(p, 80, 24, 2, "CIRCLE IT THIS WAY", ink);
    imagegen::FillEllipse(p, 440, 20, 17, 17, arrow);
    imagegen::FillEllipse(p, 440, 20, 12, 12, floor);
    imagegen::FillTriangle(p, 416, 18, 428, 18, 422, 30, arrow); // heading down the left side
    return p;
}

imagegen::Picture ToolPicture(int w, int h, uint32_t tip, const std::string& label)
{
    imagegen::Picture p = imagegen::Blank(w, h, 0x00000000);
    imagegen::FillRect(p, 2, h / 2 - 4, w / 2, 8, 0xFF8A5A2A); // the handle
    imagegen::FillRect(p, w / 2, h / 2 - 2, w / 2 - 4, 4, tip); // the tip
    LabelOnPlate(p, 2, 2, 1, label, 0xFFF8F8F8, 0xFF202020);
    return p;
}

imagegen::Picture HammerPicture(int w, int h)
{
    imagegen::Picture p = imagegen::Blank(w, h, 0x00000000);
    imagegen::FillRect(p, w / 2 - 4, h / 4, 8, h * 3 / 4, 0xFF8A5A2A); // the handle
    imagegen::FillRect(p, w / 6, 2, w * 2 / 3, h / 4, 0xFF606870);      // the head
    return p;
}

imagegen::Picture FibersPicture(int w, int h)
{
    imagegen::Picture p = imagegen::Blank(w, h, 0x00000000);
    imagegen::FillEllipse(p, w / 2, h / 2, w / 2 - 2, h / 2 - 2, 0xFF6A5A80); // the tuft
    for (int i = 0; i < 6; ++i)
        imagegen::DrawLine(p, 4 + (w / 8) * i, h - 4, 12 + (w / 9) * i, 4, 0xFFE0D0F0);
    return p;
}

imagegen::Picture QuarterPicture(int size)
{
    imagegen::Picture p = imagegen::Blank(size, size, 0x00000000);
    imagegen::FillEllipse(p, size / 2, size / 2, size / 2 - 1, size / 2 - 1, 0xFF909498);
    imagegen::FillEllipse(p, size / 2, size / 2, size / 2 - 6, size / 2 - 6, 0xFFC8CCD0);
    return p;
}

// A bright steel hairpin: two thin prongs joined by a round bend at the
// right, the lower one wavy and shorter, a small red tip on each open end.
// Dark edges keep it clear on the Hall's dark rug.
imagegen::Picture HairpinPicture(int w, int h)
{
    constexpr uint32_t Steel = 0xFFE0E4EC, Shade = 0xFF202228, Tip = 0xFFE03030, Clear = 0x00000000;
    imagegen::Picture p = imagegen::Blank(w, h, Clear);
    const int t = std::max(2, h / 10), upper = h / 5, lower = h - h / 5 - t;
    const int r = (lower + t - upper) / 2, cx = w - r - 2, cy = upper + r;
    // The bend: a ring open on its left, where the prongs come in.
    imagegen::FillEllipse(p, cx, cy, r + 1, r + 1, Shade);
    imagegen::FillEllipse(p, cx, cy, r, r, Steel);
    imagegen::FillEllipse(p, cx, cy, r - t, r - t, Clear);
    imagegen::FillRect(p, cx - r - 1, upper + t + 1, r + 1, lower - upper - t - 2, Clear);
    // The upper prong, straight.
    imagegen::FillRect(p, 2, upper - 1, cx - 2, t + 2, Shade);
    imagegen::FillRect(p, 3, upper, cx - 3, t, Steel);
    // The lower prong, in waves that rise from it and meet the bend level.
    const int start = w / 5, amp = std::max(2, h / 8), period = std::max(8, w / 6);
    const auto waveY = [&](int x) {
        const int d = (cx - x) % period, tri = d < period / 2 ? d : period - d;
        return lower - tri * 2 * amp / period;
    };
    for (int x = start - 1; x <= cx; ++x)
        imagegen::FillRect(p, x, waveY(x) - 1, 1, t + 2, Shade);
    for (int x = start; x <= cx; ++x)
        imagegen::FillRect(p, x, waveY(x), 1, t, Steel);
    // The tips.
    imagegen::FillEllipse(p, t + 1, upper + t / 2, t, t, Tip);
    imagegen::FillEllipse(p, start, waveY(start) + t / 2, t, t, Tip);
    return p;
}

// A thick yellow handle striped black, a long shaft and a wide flat blade:
// nothing like the hairpin's thin steel prongs and red tips.
imagegen::Picture ScrewdriverPicture(int w, int h)
{
    constexpr uint32_t Handle = 0xFFF0C020, Grip = 0xFF202020, Steel = 0xFF9098A8;
    imagegen::Picture p = imagegen::Blank(w, h, 0x00000000);
    const int handle = w * 2 / 5;
    imagegen::FillRect(p, 0, 0, handle, h, Grip);
    imagegen::FillRect(p, 1, 1, handle - 2, h - 2, Handle);
    for (int x = 4; x + 2 < handle - 2; x += 6)
        imagegen::FillRect(p, x, 1, 2, h - 2, Grip);
    imagegen::FillRect(p, handle, h / 2 - 2, w - handle - 8, 4, Steel);
    imagegen::FillRect(p, w - 8, h / 2 - h / 3, 8, 2 * (h / 3), Steel);
    return p;
}

imagegen::Picture CupPiecePicture(int w, int h, int n)
{
    constexpr uint32_t China = 0xFFF0F0E8, Rim = 0xFF3060C0, Clear = 0x00000000;
    imagegen::Picture p = imagegen::Blank(w, h, Clear);
    imagegen::FillEllipse(p, w / 2, h / 2, w / 2 - 1, h / 2 - 1, Rim);
    imagegen::FillEllipse(p, w / 2, h / 2 + h / 10 + 1, w / 2 - 1, h / 2 - 1, China);
    // The broken edges: notches cut from the corners, each piece its own.
    const int dx = w / 4, dy = h / 3;
    if (n != 2)
        imagegen::FillTriangle(p, 0, h - 1, dx, h - 1, 0, h - 1 - dy, Clear);
    if (n != 3)
        imagegen::FillTriangle(p, w - 1, h - 1, w - 1 - dx, h - 1, w - 1, h - 1 - dy, Clear);
    imagegen::FillTriangle(p, w / 2 - dx / 2, h - 1, w / 2 + dx / 2, h - 1, w / 2, h - 1 - dy / 2, Clear);
    if (n == 1 && w >= 40) { // the handle on the right
        imagegen::FillEllipse(p, w - 6, h / 2, 5, 8, China);
        imagegen::FillEllipse(p, w - 6, h / 2, 2, 4, Clear);
    }
    if (w >= 40 && h >= 30) {
        const std::string label = "CP" + std::to_string(n);
        screengen::DrawLabel(p, w / 2 - screengen::LabelWidth(label, 1) / 2, h / 2 + 2, 1, label, 0xFF303030);
    }
    return p;
}

} // namespace roomgen
