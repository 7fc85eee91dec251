/*
 * Draws the journal, map and tip pictures out of flat rectangles, ellipses, triangles and label
 * text. Each picture function starts from a canvas of fixed size and paints from back to front, so
 * a later fill covers an earlier one. It then returns the picture by value, and the functions
 * share no state beyond constants. JournalOutputs runs them all, encodes each result as PNG and
 * pairs it with its path, but leaves writing to disk to its caller.
 */
#include "JournalPictures.h"
#include "ScreenGen.h"

namespace ingamegen {

using imagegen::Picture;

namespace {

// Colours here are written 0xAARRGGBB; an alpha of FF is opaque.
constexpr uint32_t Leather = 0xFF5A2E1A;
constexpr uint32_t Page = 0xFFF4EAD2;
constexpr uint32_t Ink = 0xFF3A2A1A;
constexpr uint32_t Parchment = 0xFFE8D8B0;
constexpr uint32_t Green = 0xFF5E8A48;
constexpr uint32_t Water = 0xFF4A78A8;
constexpr uint32_t Gold = 0xFFC0A060;
constexpr uint32_t Cream = 0xFFFFF8E8; // opaque: nothing under a tip shows through its words
constexpr uint32_t Brown = 0xFF6B4A2A;

void Label(Picture& p, int y, int scale, const std::string& text, uint32_t argb)
{
    // A text wider than the picture would get a negative x, so functions with a variable text pick
    // its scale with LabelScale first.
    screengen::DrawLabel(p, (p.width - screengen::LabelWidth(text, scale)) / 2, y, scale, text, argb);
}

// A rectangle of `fill` inside a rim of `rim`.
void Framed(Picture& p, int x, int y, int w, int h, int border, uint32_t rim, uint32_t fill)
{
    // The rim is a full rectangle that the fill then covers except for its edge, so the two calls
    // cannot be swapped.
    imagegen::FillRect(p, x, y, w, h, rim);
    imagegen::FillRect(p, x + border, y + border, w - 2 * border, h - 2 * border, fill);
}

} // namespace

Picture JournalFrame()
{
    Picture p = imagegen::Blank(JournalWidth, JournalHeight, 0x00000000);
    Framed(p, 0, 0, JournalWidth, JournalHeight, 4, Gold, Leather);
    // The pages reach 12 pixels past the page rectangles of the layout.
    imagegen::FillRect(p, 28, 44, 445, 558, Page);
    imagegen::FillRect(p, 527, 44, 445, 558, Page);
    // The spine is centred: 496 + 8 + 496 = 1000. It leaves 23 pixels of leather towards each
    // page, as the left page ends at 473 and the right one begins at 527.
    imagegen::FillRect(p, 496, 44, 8, 558, Brown);
    return p;
}

Picture MapFrame()
{
    Picture p = imagegen::Blank(1024, 768, Parchment);
    Framed(p, 0, 0, 1024, 768, 6, Brown, Parchment);
    imagegen::FillEllipse(p, 300, 300, 180, 120, 0xFFD8C898);
    imagegen::FillEllipse(p, 700, 330, 160, 110, 0xFFD0C090);
    Label(p, 30, 5, "MAP", Ink);
    return p;
}

// The largest cells, at most `largest`, with which the label fits `width`.
int LabelScale(const std::string& label, int width, int largest)
{
    // Stops at 1 even if the label is still too wide, so a very long label is drawn at the
    // smallest scale and can reach past `width`.
    int scale = largest;
    while (scale > 1 && screengen::LabelWidth(label, scale) > width)
        --scale;
    return scale;
}

Picture LocationButton(const std::string& label, bool water)
{
    Picture p = imagegen::Blank(LocationWidth, LocationHeight, 0x00000000);
    Framed(p, 0, 0, LocationWidth, LocationHeight, 4, Ink, water ? Water : Green);
    // The 16 pixels keep 8 free on each side, which is 4 clear of the 4 pixel rim.
    const int scale = LabelScale(label, LocationWidth - 16, 4);
    // A label counts as 7 cells high, so at scale 4 it is 28 pixels and starts at (150 - 28) / 2 =
    // 61.
    Label(p, (LocationHeight - 7 * scale) / 2, scale, label, 0xFFFFFFFF);
    return p;
}

Picture CompletedMark()
{
    Picture p = imagegen::Blank(80, 80, 0x00000000);
    imagegen::FillEllipse(p, 40, 40, 38, 38, 0xFF2E7D32);
    // The tick is two triangles that meet at (34, 58), the short stroke first and then the long
    // one.
    imagegen::FillTriangle(p, 18, 40, 34, 58, 36, 48, 0xFFFFFFFF);
    imagegen::FillTriangle(p, 34, 58, 62, 22, 40, 50, 0xFFFFFFFF);
    return p;
}

Picture LocationInfo(const std::string& label)
{
    Picture p = imagegen::Blank(InfoWidth, InfoHeight, 0x00000000);
    Framed(p, 0, 0, InfoWidth, InfoHeight, 3, Brown, Page);
    const int scale = LabelScale(label, InfoWidth - 16, 2);
    Label(p, (InfoHeight - 7 * scale) / 2, scale, label, Ink);
    return p;
}

Picture TipBalloon(int quarter)
{
    Picture p = imagegen::Blank(BalloonSize, BalloonSize, 0x00000000);
    // The card keeps 8 transparent pixels on every side, which is the room the tail needs to reach
    // the picture's corner.
    Framed(p, 8, 8, BalloonSize - 16, BalloonSize - 16, 2, Brown, Cream);
    // The tail points from the balloon's corner towards the tip's point.
    const int cx = (quarter & 1) ? BalloonSize - 1 : 0;
    // Bit 0 of the quarter chooses right over left, bit 1 lower over upper. Quarter 2 gives the
    // tip (0, 95) and the base points (24, 86) and (10, 72).
    const int cy = (quarter & 2) ? BalloonSize - 1 : 0;
    const int ix = (quarter & 1) ? BalloonSize - 24 : 24;
    const int iy = (quarter & 2) ? BalloonSize - 10 : 10;
    // Drawn after the card, because the base points lie inside it and the tail has to cover the
    // rim there to look attached.
    imagegen::FillTriangle(p, cx, cy, ix, iy, (quarter & 1) ? BalloonSize - 10 : 10,
                           (quarter & 2) ? BalloonSize - 24 : 24, Brown);
    return p;
}

Picture CheckBox()
{
    Picture p = imagegen::Blank(CheckSize, CheckSize, 0x00000000);
    Framed(p, 0, 0, CheckSize, CheckSize, 2, Brown, 0xFFFFFFFF);
    return p;
}

Picture CheckMark()
{
    // The canvas has the size of CheckBox and the strokes stay within 4 to 20, so the mark laid
    // over the box at the same position misses its 2 pixel rim.
    Picture p = imagegen::Blank(CheckSize, CheckSize, 0x00000000);
    imagegen::FillTriangle(p, 4, 12, 10, 20, 11, 15, Ink);
    imagegen::FillTriangle(p, 10, 20, 20, 4, 11, 15, Ink);
    return p;
}

std::vector<Output> JournalOutputs()
{
    const std::string dir = "Images/InGame/";
    std::vector<Output> out;
    // Encodes at once and appends, so the order of the calls below is the order of the result.
    auto add = [&](const std::string& name, const Picture& p) {
        out.push_back({dir + name, imagegen::EncodePng(p)});
    };
    add("journal_frame.png", JournalFrame());
    add("map_frame.png", MapFrame());
    // Each place is called as its entrance room calls itself: the demo's map
    // leads to the hall and the attic, the epilogue's to the lighthouse, the
    // find-all map to the barn and the boathouse.
    add("map_hall.png", LocationButton("ENTRANCE HALL", false));
    add("map_attic.png", LocationButton("ATTIC", true));
    add("map_lighthouse.png", LocationButton("LIGHTHOUSE", true));
    add("map_barn.png", LocationButton("OLD BARN", false));
    add("map_boathouse.png", LocationButton("BOATHOUSE", true));
    add("map_completed.png", CompletedMark());
    add("map_info_hall.png", LocationInfo("ENTRANCE HALL"));
    add("map_info_attic.png", LocationInfo("ATTIC"));
    add("map_info_lighthouse.png", LocationInfo("LIGHTHOUSE"));
    add("map_info_barn.png", LocationInfo("OLD BARN"));
    add("map_info_boathouse.png", LocationInfo("BOATHOUSE"));
    for (int quarter = 0; quarter < 4; ++quarter)
        add("tip_balloon" + std::to_string(quarter) + ".png", TipBalloon(quarter));
    add("tip_check.png", CheckBox());
    add("tip_check_mark.png", CheckMark());
    return out;
}

} // namespace ingamegen
