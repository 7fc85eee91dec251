// The close-up "Graves" (data folder _Locations/CloseUps/Graves/): three
// gravestones on which rubbings are made, the tools as the Hall and the
// inventory show them, and the Hall's row of graves that opens the close-up.
// The rubbing canvases start at the close-up's top-left corner and reach just
// past the carving, so the carving lies near that corner (small saves).
//
// Pictures (close-up pixels, 400 x 360):
//   graves_bg     0,   0  400 x 360  grass and sky; click to step back
//   grave_N      10,  20  180 x 300  stone N with its name (item TEXTN)
//   carving_N    40,  60   16 x  16  the faint carving (item SYMN); CARVINGN and
//                                    M_CARVINGN lie on it (canvas masks' places)
//   paper        24,  44   64 x  56  the rice paper laid on (item PAPER)
//   tape         24,  44   64 x  56  tape strips on its corners (item TAPE)
//   rubbed_N     24,  44   48 x  48  the finished rubbing (item SYMN_PEN_DONE)
//   won         210, 300  180 x  40  "ALL RUBBED" (item PUZZLE_WIN)
// Canvas pictures, A8R8G8B8: symN (16 x 16 symbol: cross, ring, triangle),
// m_symN (16 x 16 full square: what a rubbing must cover), brush (4 x 4).
// Hall (_Locations/Rooms/Hall/Images/, room pixels):
//   hall_graves     380, 470  150 x 60  three small stones; click areas
//                                       #M_GRAVE1..3 at x 380, 435, 490 (40 x 60)
//   rice_paper      545, 470   50 x 30  picked as RICE_PAPER
//   masking_tape    545, 505   24 x 24  picked as MASKING_TAPE
//   charcoal_pencil 575, 505   20 x 50  picked as CHARCOAL_PENCIL
// Inventory (_Locations/Global/Inventory/Images/): the three tools with "_inv".
#include "RoomGen.h"

#include "ScreenGen.h"

namespace roomgen {

namespace {

const std::string Folder = "_Locations/CloseUps/Graves/";
const std::string HallFolder = "_Locations/Rooms/Hall/";
const std::string InventoryFolder = "_Locations/Global/Inventory/";
constexpr int Width = 400, Height = 360;
constexpr uint32_t Stone = 0xFF8A8A90, StoneDark = 0xFF5A5A60, Charcoal = 0xFF202020, Paper = 0xF0F4F0E4,
                   Tape = 0xE0D8C890;

imagegen::Picture Background()
{
    imagegen::Picture p = imagegen::Blank(Width, Height, 0xFF6A8AAA);
    imagegen::FillRect(p, 0, 240, Width, Height - 240, 0xFF3A6A2A); // grass
    screengen::DrawLabel(p, 230, 20, 3, "GRAVES", 0xFFF0F0F0);
    return p;
}

imagegen::Picture Grave(int n)
{
    imagegen::Picture p = imagegen::Blank(180, 300, 0x00000000);
    imagegen::FillEllipse(p, 90, 70, 90, 70, Stone);
    imagegen::FillRect(p, 0, 70, 180, 230, Stone);
    imagegen::FillRect(p, 0, 280, 180, 20, StoneDark);
    const std::string label = "GRAVE " + std::to_string(n);
    screengen::DrawLabel(p, (180 - screengen::LabelWidth(label, 2)) / 2, 140, 2, label, 0xFF303030);
    return p;
}

// Symbol n (1 cross, 2 ring, 3 triangle) in a square of size s.
imagegen::Picture Symbol(int n, int s, uint32_t background, uint32_t ink)
{
    imagegen::Picture p = imagegen::Blank(s, s, background);
    const int t = s / 4;
    if (n == 1) {
        imagegen::FillRect(p, (s - t) / 2, 0, t, s, ink);
        imagegen::FillRect(p, 0, (s - t) / 2, s, t, ink);
    } else if (n == 2) {
        imagegen::FillEllipse(p, s / 2, s / 2, s / 2, s / 2, ink);
        imagegen::FillEllipse(p, s / 2, s / 2, s / 2 - t, s / 2 - t, background);
    } else {
        imagegen::FillTriangle(p, s / 2, 0, 0, s - 1, s - 1, s - 1, ink);
    }
    return p;
}

imagegen::Picture Sheet(int w, int h)
{
    imagegen::Picture p = imagegen::Blank(w, h, Paper);
    imagegen::DrawLine(p, 0, 0, w - 1, 0, 0xFFC0B8A0);
    imagegen::DrawLine(p, 0, h - 1, w - 1, h - 1, 0xFFC0B8A0);
    return p;
}

imagegen::Picture TapeStrips()
{
    imagegen::Picture p = imagegen::Blank(64, 56, 0x00000000);
    for (const auto& [x, y] : {std::pair{0, 0}, {52, 0}, {0, 48}, {52, 48}})
        imagegen::FillRect(p, x, y, 12, 8, Tape);
    return p;
}

imagegen::Picture Rubbed(int n)
{
    imagegen::Picture p = Symbol(n, 48, Paper, Charcoal);
    imagegen::DrawLine(p, 0, 0, 47, 0, 0xFFC0B8A0);
    return p;
}

imagegen::Picture Won()
{
    imagegen::Picture p = imagegen::Blank(180, 40, 0x00000000);
    Plate(p, 0, 0, 180, 40, 0xFF2A7A3A, "ALL RUBBED");
    return p;
}

imagegen::Picture HallGraves()
{
    imagegen::Picture p = imagegen::Blank(150, 60, 0x00000000);
    for (int i = 0; i < 3; ++i) {
        const int x = i * 55;
        imagegen::FillEllipse(p, x + 20, 16, 20, 16, Stone);
        imagegen::FillRect(p, x, 16, 40, 44, Stone);
        screengen::DrawLabel(p, x + 16, 24, 2, std::to_string(i + 1), 0xFF303030);
    }
    return p;
}

imagegen::Picture PaperRoll(int w, int h)
{
    imagegen::Picture p = imagegen::Blank(w, h, 0x00000000);
    imagegen::FillRect(p, 0, 0, w, h, 0xFFF4F0E4);
    imagegen::FillRect(p, 0, 0, 6, h, 0xFFC0B8A0);
    return p;
}

imagegen::Picture TapeRoll(int s)
{
    imagegen::Picture p = imagegen::Blank(s, s, 0x00000000);
    imagegen::FillEllipse(p, s / 2, s / 2, s / 2, s / 2, 0xFFD8C890);
    imagegen::FillEllipse(p, s / 2, s / 2, s / 5, s / 5, 0xFF8A7A50); // the core
    return p;
}

imagegen::Picture Pencil(int w, int h)
{
    imagegen::Picture p = imagegen::Blank(w, h, 0x00000000);
    imagegen::FillRect(p, w / 4, 0, w / 2, h - 10, 0xFF404040);
    imagegen::FillTriangle(p, w / 4, h - 10, w * 3 / 4 - 1, h - 10, w / 2, h - 1, Charcoal);
    return p;
}

} // namespace

std::vector<Output> GravesFiles()
{
    std::vector<Output> files = {{Folder + "Images/graves_bg.png", Png(Background())},
                                 {Folder + "Images/paper.png", Png(Sheet(64, 56))},
                                 {Folder + "Images/tape.png", Png(TapeStrips())},
                                 {Folder + "Images/won.png", Png(Won())},
                                 {Folder + "Images/brush.png", Png(imagegen::Blank(4, 4, 0xFF000000))}};
    for (int n = 1; n <= 3; ++n) {
        const std::string k = std::to_string(n);
        files.push_back({Folder + "Images/grave_" + k + ".png", Png(Grave(n))});
        files.push_back({Folder + "Images/carving_" + k + ".png", Png(Symbol(n, 16, 0x00000000, StoneDark))});
        files.push_back({Folder + "Images/rubbed_" + k + ".png", Png(Rubbed(n))});
        files.push_back({Folder + "Images/sym" + k + ".png", Png(Symbol(n, 16, 0x00000000, Charcoal))});
        files.push_back({Folder + "Images/m_sym" + k + ".png", Png(imagegen::Blank(16, 16, 0xFF000000))});
    }
    files.push_back({HallFolder + "Images/hall_graves.png", Png(HallGraves())});
    const std::pair<std::string, imagegen::Picture> tools[] = {{"rice_paper", PaperRoll(50, 30)},
                                                               {"masking_tape", TapeRoll(24)},
                                                               {"charcoal_pencil", Pencil(20, 50)}};
    for (const auto& [name, picture] : tools) {
        files.push_back({HallFolder + "Images/" + name + ".png", Png(picture)});
        files.push_back({InventoryFolder + "Images/" + name + "_inv.png", Png(picture)});
    }
    return files;
}

} // namespace roomgen
