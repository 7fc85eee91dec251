/*
 * Draws the framed plates and backdrops that the room sources share, and gathers each source's
 * files into one list to write to disk. The drawing functions build pictures in memory, Png turns
 * a finished one into bytes, and each RoomFiles function returns such bytes with their paths.
 * Outputs calls those functions from a fixed list, then PuzzleRooms, then the registry filled by
 * RegisterRoom. WriteRooms stores the result, so a room has to be registered before it runs.
 */
#include "RoomGen.h"

#include "ScreenGen.h"
#include "platform/core/AtomicFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace roomgen {

imagegen::Picture Backdrop(int width, int height, uint32_t wall, uint32_t floor, int floorTop,
                           const std::string& label, int titleX, int titleScale)
{
    imagegen::Picture p = imagegen::Blank(width, height, wall);
    imagegen::FillRect(p, 0, floorTop, width, height - floorTop, floor);
    imagegen::FillRect(p, 0, floorTop, width, 4, 0xFF202020); // skirting line
    // The ink is chosen against the wall alone, so the title has to end above floorTop: at scale 4
    // its letters take rows 16 to 43.
    screengen::DrawLabel(p, titleX, TitleY, titleScale, label, LabelInk(wall));
    return p;
}

// A tie goes to near-white.
uint32_t LabelInk(uint32_t fill)
{
    // Dark letters on a light ground, white ones on a dark ground.
    return screengen::Contrast(0xFFF8F8F8, fill) >= screengen::Contrast(0xFF202020, fill) ? 0xFFF8F8F8 : 0xFF202020;
}

void Plate(imagegen::Picture& p, int x, int y, int w, int h, uint32_t fill, const std::string& label)
{
    imagegen::FillRect(p, x, y, w, h, 0xFF202020);
    imagegen::FillRect(p, x + 2, y + 2, w - 4, h - 4, fill);
    // Letters of scale 2 where they fit inside the frame, else of scale 1.
    const int scale = screengen::LabelWidth(label, 2) <= w - 8 && 7 * 2 <= h - 8 ? 2 : 1;
    // Scale 2 needs a height of at least 22, so a plate 20 high gets scale 1. Scale 1 is not
    // checked for fit; the caller keeps the label short enough.
    const int labelWidth = screengen::LabelWidth(label, scale);
    screengen::DrawLabel(p, x + (w - labelWidth) / 2, y + (h - 7 * scale) / 2, scale, label, LabelInk(fill));
}

void LabelOnPlate(imagegen::Picture& p, int x, int y, int scale, const std::string& label, uint32_t ink,
                  uint32_t plate)
{
    // Nine rows are the letter's seven plus one above and one below: at scale 2 the plate is 18
    // high and starts 2 pixels above the text.
    imagegen::FillRect(p, x - scale, y - scale, screengen::LabelWidth(label, scale) + 2 * scale, 9 * scale, plate);
    screengen::DrawLabel(p, x, y, scale, label, ink);
}

imagegen::Picture PlatePicture(int w, int h, uint32_t fill, const std::string& label)
{
    imagegen::Picture p = imagegen::Blank(w, h, 0x00000000);
    Plate(p, 0, 0, w, h, fill, label);
    return p;
}

imagegen::Picture SmallPlatePicture(int w, int h, uint32_t fill, const std::string& label)
{
    // The empty label leaves Plate only the frame and fill to draw, as it would pick scale 2
    // wherever that fits.
    imagegen::Picture p = PlatePicture(w, h, fill, "");
    screengen::DrawLabel(p, (w - screengen::LabelWidth(label, 1)) / 2, (h - 7) / 2, 1, label, LabelInk(fill));
    return p;
}

void TakeFrame(imagegen::Picture& p)
{
    constexpr int Edge = 2, Stripe = 4;
    constexpr uint32_t Yellow = 0xFFF8D030, Black = 0xFF101010;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            if (x >= Edge && y >= Edge && x < p.width - Edge && y < p.height - Edge)
                continue;
            // Using x + y makes the stripes slant: on the top row x 0 to 3 is yellow, 4 to 7
            // black.
            p.At(x, y) = (x + y) / Stripe % 2 == 0 ? Yellow : Black;
        }
}

std::vector<uint8_t> Png(const imagegen::Picture& p) { return imagegen::EncodePng(p); }

const std::vector<std::pair<std::string, RoomFiles>>& PuzzleRooms()
{
    static const std::vector<std::pair<std::string, RoomFiles>> rooms = {
        {"Vase", &VaseFiles},
        {"BloodExamMicroscope", &BloodExamMicroscopeFiles},
        {"DonationBin", &DonationBinFiles},
        {"Chest2", &Chest2Files},
        {"Route", &RouteFiles},
        {"DnaBench", &DnaBenchFiles},
        {"Bones", &BonesFiles},
        {"Stone", &StoneFiles},
    };
    return rooms;
}

namespace {

std::map<std::string, RoomFiles>& Registry()
{
    // Built on the first call, so a source may register its room during static initialisation,
    // whatever order the sources start in.
    static std::map<std::string, RoomFiles> rooms;
    return rooms;
}

} // namespace

// A name already taken keeps its first function, and the call returns false.
bool RegisterRoom(const std::string& room, RoomFiles files) { return Registry().emplace(room, files).second; }

const std::map<std::string, RoomFiles>& RegisteredRooms() { return Registry(); }

std::vector<Output> Outputs()
{
    std::vector<Output> all;
    for (auto files : {&HallFiles, &StudyFiles, &AtticFiles, &DeskFiles, &PortraitFiles, &PlayFiles,
                       &HallGravesFiles, &HallCodesFiles, &HallTilesFiles, &HallCarsFiles, &HallBinocularsFiles, &HallEastDoorsFiles,
                       &HallTownFiles, &HallMazeFiles, &HallProjectorFiles})
        for (Output& file : files())
            all.push_back(std::move(file));
    for (const auto& [room, files] : PuzzleRooms())
        for (Output& file : files())
            all.push_back(std::move(file));
    // The map sorts by name, so the order of registration does not change the output.
    for (const auto& [room, files] : RegisteredRooms())
        for (Output& file : files())
            all.push_back(std::move(file));
    return all;
}

bool WriteRooms(const std::string& gameData)
{
    bool ok = true;
    for (const Output& file : Outputs()) {
        const std::filesystem::path path = std::filesystem::path(gameData) / file.path;
        std::error_code ec;
        // The error code keeps a failure from throwing; the write below then reports the file.
        std::filesystem::create_directories(path.parent_path(), ec);
        // Empty bytes count as a failure too. The loop goes on, so one run names every file that
        // failed.
        if (file.bytes.empty() || !plat::fs::WriteFileAtomic(path.string(), file.bytes.data(), file.bytes.size())) {
            std::fprintf(stderr, "roomgen: cannot write %s\n", path.string().c_str());
            ok = false;
        }
    }
    return ok;
}

} // namespace roomgen
