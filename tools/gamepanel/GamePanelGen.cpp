/*
 * Draws the game panel's pictures from filled rectangles, ellipses, triangles and block letters
 * and saves them as PNG files. Pictures with several states are one tall image with bands of equal
 * height, so each drawing loop moves down by the band's number times its height. The buttons with
 * words or arrows start from the plain strip and draw over it. WriteGamePanelImages draws the
 * whole set first, then saves it one file at a time and stops at the first failure.
 */
#include "GamePanelGen.h"

#include "ScreenGen.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace gamepanelgen {

using imagegen::Picture;

// The panel's portrait: the same figure as the conversations' (coat, hair,
// face) in an oval, drawn three times: as it is, lit for the hover, greyed.
Picture Photo(int width, int height, uint32_t coat, uint32_t hair)
{
    // One band is drawn here and copied three times below. Later shapes cover earlier ones, so the
    // order counts: ground, coat, neck, face, hair, eyes, mouth. Width and height have to be at
    // least 4, as the oval's radii cx - 1 and cy - 1 are divided by further down.
    Picture one = imagegen::Blank(width, height, 0);
    const int cx = width / 2, cy = height / 2;
    imagegen::FillEllipse(one, cx, cy, cx - 1, cy - 1, 0xff8aa0b8u);
    // The coat's centre lies below the picture, so only its upper part shows: at height 120 it is
    // centred at 127 with a radius of 36 and starts at row 91.
    imagegen::FillEllipse(one, cx, height + height / 16, width * 11 / 25, height * 3 / 10, coat);
    imagegen::FillRect(one, cx - width * 7 / 100, height * 13 / 20, width * 7 / 50, height * 3 / 20, 0xffe0b890u);
    imagegen::FillEllipse(one, cx, height * 11 / 24, width / 4, height / 4, 0xffe8c8a0u);
    imagegen::FillEllipse(one, cx, height * 4 / 15, width * 27 / 100, height * 7 / 60, hair);
    imagegen::FillEllipse(one, cx - width / 10, height * 11 / 24, 3, 3, 0xff202020u);
    imagegen::FillEllipse(one, cx + width / 10, height * 11 / 24, 3, 3, 0xff202020u);
    imagegen::FillRect(one, cx - width * 7 / 100, height * 7 / 12, width * 7 / 50, 3, 0xff803030u);
    // Outside the oval stays clear for the hit test.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The pixel's centre in units of the oval's radii, so the oval's edge is at distance
            // 1. At width 100 the corner pixel has dx = -49.5 / 49 and is cleared, as is whatever
            // part of the coat reached past the oval.
            const double dx = (x + 0.5 - cx) / (cx - 1), dy = (y + 0.5 - cy) / (cy - 1);
            if (dx * dx + dy * dy > 1.0)
                one.At(x, y) = 0;
        }
    Picture p = imagegen::Blank(width, height * 3, 0);
    for (int band = 0; band < 3; ++band)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                uint32_t c = one.At(x, y);
                // Setting bit 6 of a channel lights it without any overflow: 0x8a becomes 0xca,
                // while 0xc8 has the bit already and stays. Clear pixels are left out so that they
                // remain 0 in all three bands.
                if (c >> 24 && band == 1)
                    c |= 0x00404040u;
                if (c >> 24 && band == 2) {
                    // The plain mean of the channels: the coat 0x3a5a8a gives (58 + 90 + 138) / 3
                    // = 95.
                    const uint32_t grey = (((c >> 16) & 0xff) + ((c >> 8) & 0xff) + (c & 0xff)) / 3;
                    c = 0xff000000u | grey << 16 | grey << 8 | grey;
                }
                p.At(x, band * height + y) = c;
            }
    return p;
}

Picture HintOverlay(int width, int bandHeight)
{
    Picture p = imagegen::Blank(width, bandHeight * 4, 0);
    // For a band of 40 the bar starts at row 40 - 4 - 5 = 31.
    const int barTop = bandHeight - ChargeBarBottom - ChargeBarHeight;
    const int inner = width - 2 * ChargeBarInset;
    for (int level = 0; level < 4; ++level) {
        const int top = level * bandHeight + barTop;
        imagegen::FillRect(p, ChargeBarInset, top, inner, ChargeBarHeight, 0xff202020u);
        // The lit part goes over the dark bar just drawn. With 50 pixels inside the insets the
        // levels light 12, 25, 37 and 50; multiplying before dividing makes the last level fill
        // the bar exactly.
        imagegen::FillRect(p, ChargeBarInset, top, inner * (level + 1) / 4, ChargeBarHeight, 0xffffd040u);
    }
    return p;
}

Picture StrikeBar(int width, int lineTop, int thickness, uint32_t argb)
{
    // The picture ends with the line, so 7 and 3 give a height of 10.
    Picture p = imagegen::Blank(width, lineTop + thickness, 0);
    imagegen::FillRect(p, 0, lineTop, width, thickness, argb);
    return p;
}

Picture ButtonStrip(int width, int bandHeight, uint32_t argb)
{
    Picture p = imagegen::Blank(width, bandHeight * 4, 0);
    // The mask for the pushed band clears the top bit of each colour channel and keeps alpha:
    // 0xff3050a0 becomes 0xff305020. Channels below 0x80 do not change.
    const uint32_t fills[4] = {argb, argb & 0xff7f7f7fu, 0xffffffffu, 0xff606060u};
    for (int band = 0; band < 4; ++band) {
        imagegen::FillRect(p, 0, band * bandHeight, width, bandHeight, 0xff202020u);
        // Drawn 2 pixels in from each side, so the dark fill beneath it stays visible as a frame.
        imagegen::FillRect(p, 2, band * bandHeight + 2, width - 4, bandHeight - 4, fills[band]);
    }
    return p;
}

Picture LabelledButton(int width, int bandHeight, uint32_t argb, const std::string& label, int labelTop)
{
    Picture p = ButtonStrip(width, bandHeight, argb);
    const int x = (width - screengen::LabelWidth(label, LabelScale)) / 2;
    // White letters; dark ones on the bright hover band.
    const uint32_t inks[4] = {0xffffffffu, 0xffffffffu, 0xff202020u, 0xffd8d8d8u};
    for (int band = 0; band < 4; ++band)
        screengen::DrawLabel(p, x, band * bandHeight + labelTop, LabelScale, label, inks[band]);
    return p;
}

Picture ArrowButton(int width, int bandHeight, uint32_t argb, bool left)
{
    Picture p = ButtonStrip(width, bandHeight, argb);
    const uint32_t inks[4] = {0xffffffffu, 0xffffffffu, 0xff202020u, 0xffa0a0a0u};
    for (int band = 0; band < 4; ++band) {
        const int top = band * bandHeight;
        // The two directions mirror each other: at width 30 the left arrow has its tip at 6 and
        // its back at 22, the right one 23 and 7. The back reaches 14 rows above and below the
        // middle, so a band has to be at least 29 high for the arrow to stay inside it.
        const int tip = left ? 6 : width - 7;
        const int back = left ? width - 8 : 7;
        imagegen::FillTriangle(p, tip, top + bandHeight / 2, back, top + bandHeight / 2 - 14, back,
                               top + bandHeight / 2 + 14, inks[band]);
    }
    return p;
}

namespace {
bool Write(const std::filesystem::path& path, const Picture& picture)
{
    const std::vector<uint8_t> bytes = imagegen::EncodePng(picture);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "gamepanelgen: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}
} // namespace

bool WriteGamePanelImages(const std::string& gameData)
{
    const std::filesystem::path folder = std::filesystem::path(gameData) / "Images/GamePanel";
    std::error_code error;
    // The error is not looked at here. If the folder cannot be made, the first Write cannot open
    // its file and reports it.
    std::filesystem::create_directories(folder, error);
    const std::pair<const char*, Picture> pictures[] = {
        {"prt_Mira.png", Photo(100, 120, MiraCoat, MiraHair)},
        {"_Hints_button_add.png", HintOverlay(60, 40)},
        // The lists' entries are 180 wide, their small letters 6 to 12 below the top.
        {"_Finded_bar.png", StrikeBar(180, 7, 3, 0xffc02020u)},
        {"_Restore_bar.png", StrikeBar(180, 7, 3, 0xff2040c0u)},
        // The hint's word stays clear of the charge bar drawn over its foot.
        {"hint_button.png", LabelledButton(60, 40, 0xff2e7a2eu, "HINT", 7)},
        {"map_button.png", LabelledButton(80, 60, 0xff3050a0u, "MAP", 23)},
        {"cards_button.png", LabelledButton(96, 60, 0xff904020u, "JOURNAL", 23)},
        {"menu_button.png", LabelledButton(60, 30, 0xff404a58u, "MENU", 8)},
        {"back_button.png", LabelledButton(60, 30, 0xff6a4a2au, "BACK", 8)},
        {"solve_button.png", LabelledButton(80, 30, 0xff6a3a8au, "SOLVE", 8)},
        {"round_button.png", ButtonStrip(80, 30, 0xff506070u)},
        {"arrow_left.png", ArrowButton(30, 60, 0xff3a6a3au, true)},
        {"arrow_right.png", ArrowButton(30, 60, 0xff3a6a3au, false)},
    };
    // Files saved before a failure stay where they are.
    for (const auto& [name, picture] : pictures)
        if (!Write(folder / name, picture))
            return false;
    return true;
}

} // namespace gamepanelgen
