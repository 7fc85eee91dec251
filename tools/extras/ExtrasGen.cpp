/*
 * Draws the pictures from filled shapes and block-letter labels, encodes them as PNG, JNG or JPEG
 * in memory, and writes them to disk. The dossier table decides which page files exist; the
 * drawing functions turn a number, a size or a tint into a picture, and Outputs() pairs each
 * encoded picture with its relative path. WriteExtras() is the only step that touches the disk.
 * Nothing here depends on time or chance, so a change in the bytes comes from the table, the
 * drawing code or the encoders.
 */
#include "ExtrasGen.h"

#include "ScreenGen.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace extrasgen {

using imagegen::Picture;

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. The three lists are pages, jngPages and jngOnly: MAELIS DRENNICK gets 01 as PNG and
// JNG, and 02 as JNG alone.
const std::vector<Dossier>& Dossiers()
{
    static const std::vector<Dossier> dossiers{
        {"ardelle_pellam", "ARDELLE PELLAM", {1, 2}, {}, {}},
        {"noemie_corvisk", "NOEMIE CORVISK", {1, 2, 5}, {}, {}},
        {"maelis_drennick", "MAELIS DRENNICK", {1}, {1}, {2}},
        {"brisa_valkeny", "BRISA VALKENY", {1}, {}, {}},
        {"mira", "MIRA", {1, 2}, {}, {}},
    };
    return dossiers;
}

Picture DossierPage(const std::string& title, int number, uint32_t tint)
{
    Picture p = imagegen::Blank(PageWidth, PageHeight, 0xfff4ead2u);
    imagegen::FillRect(p, 0, 0, PageWidth, 6, tint);
    // The title in large letters, smaller where a long one would run off the page.
    const int titleScale = screengen::LabelWidth(title, 3) <= PageWidth - 40 ? 3 : 2;
    screengen::DrawLabel(p, 20, 24, titleScale, title, 0xff302010u);
    // The portrait: a frame with a head and shoulders.
    imagegen::FillRect(p, 20, 70, 120, 150, 0xff604830u);
    // The inner ground is inset by 4 pixels on each side, which leaves the darker rectangle
    // showing as the frame.
    imagegen::FillRect(p, 24, 74, 112, 142, 0xffd8c8a8u);
    imagegen::FillEllipse(p, 80, 120, 26, 30, tint);
    imagegen::FillEllipse(p, 80, 196, 44, 22, tint);
    // The shoulders reach down to 196 + 22 = 218, past the inner ground's end at 216, so the
    // frame's bottom strip is painted again over them. It has to come after the ellipse.
    imagegen::FillRect(p, 24, 216, 112, 4, 0xff604830u);
    // Lines of writing beside and below the portrait.
    for (int i = 0; i < 6; ++i)
        imagegen::FillRect(p, 160, 84 + 22 * i, 150 - 12 * (i % 3), 4, 0xff8a7a60u);
    // The last line starts at 250 + 22 * 7 = 404, clear of the page number at 430. Widths run 300,
    // 280, 260, 240 and repeat.
    for (int i = 0; i < 8; ++i)
        imagegen::FillRect(p, 20, 250 + 22 * i, 300 - 20 * (i % 4), 4, 0xff8a7a60u);
    char label[16];
    std::snprintf(label, sizeof label, "- %d -", number);
    screengen::DrawLabel(p, (PageWidth - screengen::LabelWidth(label, 2)) / 2, PageHeight - 30, 2, label,
                         0xff302010u);
    return p;
}

Picture Wallpaper(int number, int width, int height)
{
    struct Colours {
        uint32_t skyTop, skyBottom, sea, light;
    };
    const Colours palette[] = {
        {0xff0c1838u, 0xff6a5a8au, 0xff14304cu, 0xffffe070u},
        {0xff3a1c10u, 0xffe09048u, 0xff283848u, 0xfffff0c0u},
        {0xff102818u, 0xff70a078u, 0xff1c3c3cu, 0xffe8fff0u},
    };
    // Numbers outside 1 to 3 take the nearest palette, so 0 uses the first and 7 the third; the
    // label still shows the number as given.
    const Colours& c = palette[std::clamp(number, 1, 3) - 1];
    Picture p = imagegen::Blank(width, height, c.skyTop);
    imagegen::VerticalGradient(p, c.skyTop, c.skyBottom);
    // Positions below derive from width, height and this line, so a thumbnail shows the same
    // scene: the horizon is at 512 of 768 rows and at 80 of 120.
    const int horizon = height * 2 / 3;
    imagegen::FillRect(p, 0, horizon, width, height - horizon, c.sea);
    // Streaks on the water sit at three depths in turn, 32, 64 and 96 rows below the horizon at
    // full size. A thumbnail's 120 / 200 gives 0, hence the least height of 1.
    for (int i = 0; i < 6; ++i)
        imagegen::FillRect(p, width / 8 + i * width / 7, horizon + (i % 3 + 1) * height / 24, width / 10,
                           std::max(1, height / 200), c.skyBottom);
    // The lighthouse on its rock, the lamp lit.
    const int tower = width * 3 / 4;
    imagegen::FillEllipse(p, tower, horizon, width / 10, height / 30, 0xff202020u);
    imagegen::FillRect(p, tower - width / 60, horizon - height / 3, width / 30, height / 3, 0xffe8e8e8u);
    imagegen::FillRect(p, tower - width / 60, horizon - height / 4, width / 30, height / 24, 0xffc03030u);
    const int lamp = horizon - height / 3;
    imagegen::FillEllipse(p, tower, lamp, width / 45, height / 35, c.light);
    // Keeps the lamp's colour but sets the top byte to 0x60: 0xffffe070 becomes 0x60ffe070.
    const uint32_t beam = (c.light & 0x00ffffffu) | 0x60000000u;
    imagegen::FillTriangle(p, tower, lamp, tower - width / 3, lamp - height / 12, tower - width / 3, lamp + height / 12,
                           beam);
    // A 1024-pixel wallpaper gets letters at scale 10, a 160-pixel thumbnail at scale 1.
    const int scale = std::max(1, width / 100);
    screengen::DrawLabel(p, width / 16, height / 12, scale, "VORN " + std::to_string(number), 0xfff0f0f0u);
    return p;
}

Picture ProgressBar()
{
    Picture p = imagegen::Blank(ProgressWidth, ProgressHeight, 0xff40b050u);
    imagegen::FillRect(p, 0, 0, ProgressWidth, 3, 0xff90f0a0u);
    return p;
}

Picture PlayIcon()
{
    Picture p = imagegen::Blank(IconSize, IconSize, 0);
    imagegen::FillEllipse(p, IconSize / 2, IconSize / 2, IconSize / 2 - 1, IconSize / 2 - 1, 0xff304860u);
    // The corners average to about (19.7, 20), so the triangle's weight sits on the disc's centre
    // at (20, 20).
    imagegen::FillTriangle(p, 14, 10, 14, 30, 31, 20, 0xffffe080u);
    return p;
}

Picture PauseIcon()
{
    Picture p = imagegen::Blank(IconSize, IconSize, 0);
    imagegen::FillEllipse(p, IconSize / 2, IconSize / 2, IconSize / 2 - 1, IconSize / 2 - 1, 0xff304860u);
    // The bars span columns 12 to 17 and 22 to 27, evenly about the centre at 20.
    imagegen::FillRect(p, 12, 11, 6, 18, 0xffffe080u);
    imagegen::FillRect(p, 22, 11, 6, 18, 0xffffe080u);
    return p;
}

std::vector<Output> Outputs(const std::string& language)
{
    std::vector<Output> out;
    const std::string pages = "Language/" + language + "/images/ce/dossiers/";
    const uint32_t tints[] = {0xff7a3030u, 0xff30507au, 0xff307a48u, 0xff7a6a30u, 0xff603078u};
    size_t dossier = 0;
    for (const Dossier& d : Dossiers()) {
        // The tint follows the position in the table, so inserting a dossier recolours those after
        // it; past five the tints repeat.
        const uint32_t tint = tints[dossier++ % std::size(tints)];
        // Pads the page number to two digits: page 5 of noemie_corvisk as png ends in
        // "noemie_corvisk_05.png".
        auto name = [&](int n, const char* ext) {
            char number[8];
            std::snprintf(number, sizeof number, "_%02d.", n);
            return pages + d.id + number + ext;
        };
        for (int n : d.pages)
            out.push_back({name(n, "png"), imagegen::EncodePng(DossierPage(d.title, n, tint))});
        // A JNG beside a PNG is drawn differently, so a test sees which one is shown.
        for (int n : d.jngPages)
            out.push_back({name(n, "jng"), imagegen::EncodeJng(DossierPage("JNG " + d.title, n, tint), 90, false)});
        for (int n : d.jngOnly)
            out.push_back({name(n, "jng"), imagegen::EncodeJng(DossierPage(d.title, n, tint), 90, false)});
    }
    for (int n = 1; n <= 3; ++n) {
        const std::string number = std::to_string(n);
        out.push_back({"Wallpapers/Vorn-Wallpaper" + number + ".jpg",
                       imagegen::EncodeJpeg(Wallpaper(n, WallpaperWidth, WallpaperHeight), 85)});
        // The thumbnail is drawn anew at its own size, not scaled down from the wallpaper.
        out.push_back({"Images/CE/ce_wall_thumb" + number + ".png",
                       imagegen::EncodePng(Wallpaper(n, ThumbWidth, ThumbHeight))});
    }
    out.push_back({"Images/CE/ce_track_progress.png", imagegen::EncodePng(ProgressBar())});
    out.push_back({"Images/CE/ce_track_play.png", imagegen::EncodePng(PlayIcon())});
    out.push_back({"Images/CE/ce_track_pause.png", imagegen::EncodePng(PauseIcon())});
    return out;
}

bool WriteExtras(const std::string& gameData, const std::string& language)
{
    namespace fs = std::filesystem;
    for (const Output& file : Outputs(language)) {
        const fs::path path = fs::path(gameData) / file.path;
        std::error_code error;
        // The error code is not looked at here: without its folder the stream cannot open, and the
        // check after the write reports that. The first failure ends the run and leaves the files
        // already written in place.
        fs::create_directories(path.parent_path(), error);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.bytes.data()), std::streamsize(file.bytes.size()));
        if (!out) {
            std::fprintf(stderr, "extrasgen: cannot write %s\n", path.string().c_str());
            return false;
        }
    }
    return true;
}

} // namespace extrasgen
