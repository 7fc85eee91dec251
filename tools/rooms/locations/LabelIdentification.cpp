// The puzzle room "LabelIdentification" (data folder
// _Locations/Puzzles/LabelIdentification/): three vessels of 10, 7 and 3
// units on a work table, a tablet and a tray; opened by the Hall's door
// "LABELS".
//
// Pictures and click targets (room pixels, 1024 x 630; the room is not scaled):
//   labels_bg        0,   0  1024 x 630  the table
//   shadow<n>                         #S_BOX<n>: an ellipse under vessel n
//   box1_<level>   120, 150   140 x 300  BOX1_0 to BOX1_10, box1_5dark BOX1_5DARK
//   box2_<level>   330, 210   120 x 240  BOX2_0 to BOX2_7, box2_5dark BOX2_5DARK
//   box3_<level>   520, 300   100 x 150  BOX3_0 to BOX3_3
//                                         each a glass with its liquid up to the level, the
//                                         vessel's number on top and the level in the middle;
//                                         click a vessel at its lower part (y 420)
//   dash<n>                            DASH<n>: a yellow label on vessel n's shoulder,
//                                         at (150, 170), (350, 230), (530, 328), 80 x 20
//   tablet         720, 200    60 x  40  TABLET
//   tray           680, 380   280 x  80  TRAY; tray_dark there too, TRAY_DARK, its label
//                                         "DRAUGHT" on yellow at its left (from 694, 411)
//   labels_done    362,  30   300 x  60  PUZZLE_COMPLITE "SOLVED - DRAUGHT"
//   labels_five    800,  40   120 x  40  5_DONE "FIVE"
// Solved by the pours 1>2, 2>3, 3>1, 2>3, 3>1, 2>3, 1>2, 2>3 (vessel 2 holds 5),
// the tablet dropped into vessel 2 and vessel 2 dropped on the tray.
// Sounds (Sounds/, the room's own group): liquid_pour, liquid_take,
// liquid_put, liquid_pill_put.
#include "RoomGen.h"

#include "ScreenGen.h"
#include "SoundGen.h"

namespace roomgen {

namespace {

const std::string Folder = "_Locations/Puzzles/LabelIdentification/";
constexpr uint32_t Glass = 0xFFD8E4EC, Rim = 0xFF30404C, Liquid = 0xFF4A90D8, Dark = 0xFF3A1850,
                   Label = 0xFFF0D040, Ink = 0xFF202020;
constexpr const char* DraughtLabel = "DRAUGHT"; // the sleeping draught of the coffee

struct Vessel {
    Place place;
    int capacity;
};
const Vessel Vessels[] = {{{120, 150, 140, 300}, 10}, {{330, 210, 120, 240}, 7}, {{520, 300, 100, 150}, 3}};

imagegen::Picture Background()
{
    imagegen::Picture p = imagegen::Blank(RoomWidth, RoomHeight, 0xFF2A2420);
    imagegen::FillRect(p, 0, 440, RoomWidth, 190, 0xFF6A4A2A); // the table top
    screengen::DrawLabel(p, TitleX, TitleY, 4, "LABELS", 0xFFF0F0F0);
    return p;
}

// Vessel n (1-based) at that level: the glass, its liquid up to the level, the
// number on top, the level in the middle.
imagegen::Picture VesselPicture(int n, int level, bool dark)
{
    const Vessel& v = Vessels[n - 1];
    const int w = v.place.width, h = v.place.height;
    imagegen::Picture p = imagegen::Blank(w, h, Rim);
    imagegen::FillRect(p, 4, 4, w - 8, h - 8, Glass);
    const int inner = h - 40;
    const int fill = inner * level / v.capacity;
    imagegen::FillRect(p, 4, h - 4 - fill, w - 8, fill, dark ? Dark : Liquid);
    screengen::DrawLabel(p, 8, 8, 2, std::to_string(n), Ink);
    const std::string text = std::to_string(level);
    // The level on a clear window of glass, read whatever the liquid's colour.
    const int textX = w / 2 - screengen::LabelWidth(text, 3) / 2, textY = h / 2 - 10;
    imagegen::FillRect(p, textX - 3, textY - 3, screengen::LabelWidth(text, 3) + 6, 21 + 6, Glass);
    screengen::DrawLabel(p, textX, textY, 3, text, Ink);
    return p;
}

imagegen::Picture Shadow(int w)
{
    imagegen::Picture p = imagegen::Blank(w, 24, 0x00000000);
    imagegen::FillEllipse(p, w / 2, 12, w / 2 - 1, 11, 0x80000000);
    return p;
}

imagegen::Picture Dash()
{
    imagegen::Picture p = imagegen::Blank(80, 20, Label);
    imagegen::FillRect(p, 10, 9, 60, 3, Ink);
    return p;
}

imagegen::Picture Tablet()
{
    imagegen::Picture p = imagegen::Blank(60, 40, 0x00000000);
    imagegen::FillEllipse(p, 30, 20, 29, 19, 0xFFF4F4F4);
    imagegen::FillRect(p, 28, 6, 4, 28, 0xFFB0B0B0);
    return p;
}

imagegen::Picture Tray(bool dark)
{
    imagegen::Picture p = imagegen::Blank(280, 80, 0xFF8A8A90);
    imagegen::FillRect(p, 10, 10, 260, 60, dark ? Dark : 0xFFE8E8EC);
    // The dark tray's label names what the tablet showed; at its left, the
    // middle stays dark.
    if (dark)
        LabelOnPlate(p, 16, 33, 2, DraughtLabel, LabelInk(Label), Label);
    return p;
}

std::vector<Output> LabelIdentificationFiles()
{
    using soundgen::NoteHz;
    using soundgen::Tune;
    std::vector<Output> files = {
        {Folder + "Images/labels_bg.png", Png(Background())},
        {Folder + "Images/tablet.png", Png(Tablet())},
        {Folder + "Images/tray.png", Png(Tray(false))},
        {Folder + "Images/tray_dark.png", Png(Tray(true))},
        {Folder + "Images/dash.png", Png(Dash())},
        {Folder + "Images/labels_done.png",
         Png(PlatePicture(300, 60, 0xFF2A7A3A, std::string("SOLVED - ") + DraughtLabel))},
        {Folder + "Images/labels_five.png", Png(PlatePicture(120, 40, 0xFF2A5A8A, "FIVE"))},
    };
    for (int n = 1; n <= 3; ++n) {
        const Vessel& v = Vessels[n - 1];
        files.push_back({Folder + "Images/shadow" + std::to_string(n) + ".png", Png(Shadow(v.place.width + 20))});
        for (int level = 0; level <= v.capacity; ++level)
            files.push_back({Folder + "Images/box" + std::to_string(n) + "_" + std::to_string(level) + ".png",
                             Png(VesselPicture(n, level, false))});
        if (n < 3)
            files.push_back(
                {Folder + "Images/box" + std::to_string(n) + "_5dark.png", Png(VesselPicture(n, 5, true))});
    }
    const std::pair<const char*, soundgen::Pcm> sounds[] = {
        {"liquid_pour", soundgen::Noise(0.3, 44100, 1, 0.15f, 7)},
        {"liquid_take", Tune({NoteHz(67)}, 0.05, 44100, 1, 0.3f)},
        {"liquid_put", Tune({NoteHz(60)}, 0.05, 44100, 1, 0.3f)},
        {"liquid_pill_put", Tune({NoteHz(72), NoteHz(76)}, 0.05, 44100, 1, 0.3f)},
    };
    for (const auto& [name, pcm] : sounds)
        files.push_back({Folder + "Sounds/" + name + ".ogg", soundgen::EncodeOgg(pcm)});
    return files;
}

const bool registered = RegisterRoom("LabelIdentification", &LabelIdentificationFiles);

} // namespace

} // namespace roomgen
