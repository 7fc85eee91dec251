/*
 * Builds the story overlays' sample files in memory and then writes them below a folder. Outputs
 * makes the whole list, namely the movie, the comic pages, and two portraits and a name plate per
 * caller, and WriteOverlays saves the entries one by one. PageColour and PageCaptions choose by
 * the same page number, so ComicPage and outside callers get a matching colour and text. Nothing
 * here depends on time or random numbers, which keeps the bytes repeatable.
 */
#include "OverlaysGen.h"

#include "ScreenGen.h"
#include "platform/core/AtomicFile.h"
#include "platform/flash/testing/SwfFixture.h"

#include <cstdio>
#include <filesystem>

namespace overlaysgen {

using imagegen::Picture;

namespace {

// The comic page test counts pixels of exactly this value to find the captions, so a change here
// needs the same change there.
constexpr uint32_t Ink = 0xFF201810;
constexpr uint32_t Paper = 0xFFF4ECD8;

void Label(Picture& p, int y, int scale, const std::string& text, uint32_t argb)
{
    screengen::DrawLabel(p, (p.width - screengen::LabelWidth(text, scale)) / 2, y, scale, text, argb);
}

// A face on a coloured card: head, shoulders and the participant's initial.
Picture Portrait(int w, int h, uint32_t colour, const std::string& initial, bool speaking)
{
    // `colour` comes without alpha, as in 0x305080, so the opaque alpha is added wherever it is
    // used.
    Picture p = imagegen::Blank(w, h, 0xFF000000u | colour);
    imagegen::FillRect(p, 4, 4, w - 8, h - 8, speaking ? 0xFFF0E0C0u : 0xFFB0A890u);
    imagegen::FillEllipse(p, w / 2, h * 2 / 5, w / 4, h / 5, 0xFF000000u | colour);
    // The shoulders end where the 4 pixel border begins: with h = 280 they cover rows 210 to 275.
    imagegen::FillRect(p, w / 5, h * 3 / 4, w * 3 / 5, h / 4 - 4, 0xFF000000u | colour);
    // The initial lies over the head. In the big portrait the head spans about 56 to 168 and the
    // letter starts at 93, 28 pixels high.
    Label(p, h / 3, w >= PortraitBigWidth ? 4 : 2, initial, Paper);
    return p;
}

Picture NamePlate(const std::string& name)
{
    Picture p = imagegen::Blank(NameWidth, NameHeight, Ink);
    imagegen::FillRect(p, 2, 2, NameWidth - 4, NameHeight - 4, Paper);
    // At scale 2 the text is 14 pixels high, so 9 centres it: (32 - 14) / 2.
    Label(p, 9, 2, name, Ink);
    return p;
}

bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::error_code ec;
    // The error code keeps this call from throwing; if the folder could not be made, the write
    // below fails and reports it.
    std::filesystem::create_directories(path.parent_path(), ec);
    // Empty bytes count as a failure, so no empty file is put in place of a picture.
    if (bytes.empty() || !plat::fs::WriteFileAtomic(path.string(), bytes.data(), bytes.size())) {
        std::fprintf(stderr, "overlaysgen: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

} // namespace

uint32_t PageColour(int page)
{
    static constexpr uint32_t colours[] = {0xFF2050A0u, 0xFF30A040u, 0xFFB03020u};
    // Pages count from 1 and repeat after three: page 1 gives index 0, page 4 again 0. A page
    // below 1 must not be passed, since 0 would give index -1.
    return colours[(page - 1) % 3];
}

const char* const* PageCaptions(int page)
{
    // The farm's story up to the film can the projector's caretaker opens.
    static constexpr const char* captions[][2] = {
        {"VORN, YEARS AGO.", "THE FARM ON THE HILL."},
        {"ONE NIGHT, A FIRE.", "THE FARM BURNED DOWN."},
        {"ITS LAST FILM LIES", "IN A RUSTED CAN."},
    };
    // Points into static storage, so the caller may keep the pointer and must not free it. The row
    // holds exactly two lines, one per panel.
    return captions[(page - 1) % 3];
}

Picture ComicPage(int page)
{
    Picture p = imagegen::Blank(PageWidth, PageHeight, PageColour(page));
    // Two panels on paper inside a margin of the page's colour.
    imagegen::FillRect(p, 64, 64, PageWidth / 2 - 96, PageHeight - 128, Paper);
    // Both panels are 1024 / 2 - 96 = 416 wide: 64 to 480 and 544 to 960. That leaves 64 pixels at
    // either edge and between them.
    imagegen::FillRect(p, PageWidth / 2 + 32, 64, PageWidth / 2 - 96, PageHeight - 128, Paper);
    imagegen::FillEllipse(p, PageWidth / 4, PageHeight / 2, 80, 80, PageColour(page));
    imagegen::FillTriangle(p, PageWidth * 3 / 4, 200, PageWidth * 3 / 4 - 120, 520, PageWidth * 3 / 4 + 120, 520,
                           PageColour(page));
    const char* const* captions = PageCaptions(page);
    for (int panel = 0; panel < 2; ++panel) {
        // Repeats the left edge and width of the panels filled above; the two must change together
        // or the captions leave the centre.
        const int left = panel == 0 ? 64 : PageWidth / 2 + 32, width = PageWidth / 2 - 96;
        const std::string text = captions[panel];
        screengen::DrawLabel(p, left + (width - screengen::LabelWidth(text, CaptionScale)) / 2, CaptionTop,
                             CaptionScale, text, Ink);
    }
    // Paper-coloured letters where they read on the page's colour, else ink.
    const uint32_t colour = PageColour(page);
    Label(p, 16, 4, "PAGE " + std::to_string(page),
          screengen::Contrast(Paper, colour) >= screengen::Contrast(Ink, colour) ? Paper : Ink);
    return p;
}

std::vector<uint8_t> Movie(int frames, int rate)
{
    // The rate is 8.8 fixed point, so 12 becomes 0x0C00. Both casts keep 16 bits: a rate above 255
    // or more than 65535 frames would lose its upper part.
    return testkit::swf::Plain(
        testkit::swf::Frames(800, 600, uint16_t(rate << 8), frames, uint16_t(frames)));
}

std::vector<Output> Outputs()
{
    // The order is relied on: the tests read the movie at index 0 and page n at index n.
    std::vector<Output> out;
    out.push_back({"Language/English/Flash/story.swf", Movie(MovieFrames, MovieRate)});
    for (int page = 1; page <= PageCount; ++page)
        out.push_back({"Language/English/Comics/story_p" + std::to_string(page) + ".jpg",
                       imagegen::EncodeJpeg(ComicPage(page), 90)});
    const struct {
        const char* name;
        const char* side;
        const char* initial;
        uint32_t colour;
    } people[] = {{"inspector", "left", "I", 0x305080u}, {"informant", "right", "X", 0x804030u}};
    for (const auto& person : people) {
        const std::string base = std::string("Images/PhoneRings/") + person.name;
        out.push_back({base + "_" + person.side + "_1.png",
                       imagegen::EncodePng(Portrait(PortraitBigWidth, PortraitBigHeight, person.colour,
                                                    person.initial, true))});
        out.push_back({base + "_" + person.side + "_0.png",
                       imagegen::EncodePng(Portrait(PortraitSmallWidth, PortraitSmallHeight, person.colour,
                                                    person.initial, false))});
        std::string upper = person.name;
        // Shifts each letter from a-z to A-Z, so the names in the table must consist of lower-case
        // letters only.
        for (char& c : upper)
            c = char(c - 'a' + 'A');
        out.push_back({base + "_name.png", imagegen::EncodePng(NamePlate(upper))});
    }
    return out;
}

bool WriteOverlays(const std::string& gameData)
{
    bool ok = true;
    // The write stands to the left of `&& ok`, so the remaining files are still written after one
    // has failed.
    for (const Output& file : Outputs())
        ok = WriteFile(std::filesystem::path(gameData) / file.path, file.bytes) && ok;
    return ok;
}

} // namespace overlaysgen
