// The close-up "Graves" (data folder _Locations/CloseUps/Graves/): three
// gravestones on which rubbings are made, each opened from its grave in the
// cemetery (HillcrestCemetery.cpp); the rubbing tools are drawn by
// HallGraves.cpp (the Hall's) and HillcrestCemeteryHO.cpp (the shed's). The rubbing canvases start at the
// close-up's top-left corner and reach just past the carving, so the carving
// lies near that corner (small saves).
//
// Pictures (close-up pixels, 400 x 360):
//   graves_bg     0,   0  400 x 360  grass and sky; click to step back
//   grave_N      10,  20  180 x 300  stone N with its number (item TEXTN); stone 3
//                                    also with the name QUENNET
//   carving_N    40,  60   16 x  16  the faint carving (item SYMN); CARVINGN and
//                                    M_CARVINGN lie on it (canvas masks' places)
//   paper        24,  44   64 x  56  the rice paper laid on (item PAPER)
//   tape         24,  44   64 x  56  tape strips on its corners (item TAPE)
//   rubbed_N     24,  44   48 x  48  the finished rubbing (item SYMN_PEN_DONE)
//   won         210, 300  180 x  40  "ALL RUBBED" (item PUZZLE_WIN)
// Canvas pictures, A8R8G8B8: symN (16 x 16 symbol: cross, ring, triangle),
// m_symN (16 x 16 full square: what a rubbing must cover), brush (4 x 4).
// Sounds (Sounds/): graves_rub (looped while rubbing), rip_paper_put,
// rip_paper_stick.
#include "RoomGen.h"

#include "ScreenGen.h"
#include "SoundGen.h"

namespace roomgen {

namespace {

const std::string Folder = "_Locations/CloseUps/Graves/";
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
    // The one name the words give, carved under its number.
    if (n == 3)
        screengen::DrawLabel(p, (180 - screengen::LabelWidth("QUENNET", 2)) / 2, 166, 2, "QUENNET", 0xFF303030);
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

std::vector<uint8_t> Ogg(const soundgen::Pcm& pcm) { return soundgen::EncodeOgg(pcm); }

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
    using soundgen::NoteHz;
    files.push_back({Folder + "Sounds/graves_rub.ogg", Ogg(soundgen::Noise(0.5, 44100, 1, 0.15f, 56))});
    files.push_back({Folder + "Sounds/rip_paper_put.ogg", Ogg(soundgen::Noise(0.12, 44100, 1, 0.3f, 57))});
    files.push_back({Folder + "Sounds/rip_paper_stick.ogg",
                     Ogg(soundgen::Tune({NoteHz(60), NoteHz(55)}, 0.05, 44100, 1, 0.3f))});
    return files;
}

const bool registered = RegisterRoom("Graves", &GravesFiles);

} // namespace

} // namespace roomgen
