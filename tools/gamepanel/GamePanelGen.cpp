#include "GamePanelGen.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace gamepanelgen {

using imagegen::Picture;

Picture Photo(int width, int height, uint32_t argb)
{
    Picture p = imagegen::Blank(width, height * 3, 0);
    const uint32_t bands[3] = {argb, argb | 0x00404040u, 0xff808080u};
    for (int band = 0; band < 3; ++band) {
        const int top = band * height;
        imagegen::FillEllipse(p, width / 2, top + height / 2, width / 2 - 1, height / 2 - 1, bands[band]);
        // a face: two eyes and a mouth
        imagegen::FillEllipse(p, width / 3, top + height * 2 / 5, 3, 3, 0xff202020u);
        imagegen::FillEllipse(p, width * 2 / 3, top + height * 2 / 5, 3, 3, 0xff202020u);
        imagegen::FillRect(p, width / 3, top + height * 2 / 3, width / 3, 3, 0xff202020u);
    }
    return p;
}

Picture HintOverlay(int width, int bandHeight)
{
    Picture p = imagegen::Blank(width, bandHeight * 4, 0);
    for (int level = 0; level < 4; ++level)
        imagegen::FillRect(p, 0, level * bandHeight, width * (level + 1) / 4, bandHeight, 0xc0ffd040u);
    return p;
}

Picture StrikeBar(int width, int lineTop, int thickness, uint32_t argb)
{
    Picture p = imagegen::Blank(width, lineTop + thickness, 0);
    imagegen::FillRect(p, 0, lineTop, width, thickness, argb);
    return p;
}

Picture ButtonStrip(int width, int bandHeight, uint32_t argb)
{
    Picture p = imagegen::Blank(width, bandHeight * 4, 0);
    const uint32_t fills[4] = {argb, argb & 0xff7f7f7fu, 0xffffffffu, 0xff606060u};
    for (int band = 0; band < 4; ++band) {
        imagegen::FillRect(p, 0, band * bandHeight, width, bandHeight, 0xff202020u);
        imagegen::FillRect(p, 2, band * bandHeight + 2, width - 4, bandHeight - 4, fills[band]);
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
    std::filesystem::create_directories(folder, error);
    const std::pair<const char*, Picture> pictures[] = {
        {"prt_Mira.png", Photo(100, 120, 0xffc08060u)},
        {"_Hints_button_add.png", HintOverlay(60, 16)},
        // The lists' entries are 180 wide, their small letters 6 to 12 below the top.
        {"_Finded_bar.png", StrikeBar(180, 7, 3, 0xffc02020u)},
        {"_Restore_bar.png", StrikeBar(180, 7, 3, 0xff2040c0u)},
        {"hint_button.png", ButtonStrip(60, 40, 0xff40a040u)},
        {"map_button.png", ButtonStrip(80, 60, 0xff4060c0u)},
        {"cards_button.png", ButtonStrip(80, 60, 0xffc06040u)},
        {"round_button.png", ButtonStrip(60, 30, 0xff808040u)},
        {"arrow_left.png", ButtonStrip(30, 60, 0xff609060u)},
        {"arrow_right.png", ButtonStrip(30, 60, 0xff609060u)},
    };
    for (const auto& [name, picture] : pictures)
        if (!Write(folder / name, picture))
            return false;
    return true;
}

} // namespace gamepanelgen
