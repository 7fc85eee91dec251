// The location "TownSquareInv4" (data folder _Locations/Rooms/TownSquareInv4/):
// the town square in the fourth chapter, its tree trembling in bursts and the
// closing sequence before the final dialog (the demo event "square4_finale"
// shows PRE_FINAL_DLG_END once Tobin is clicked: the screen goes black, the
// saw "electrosaw_work" is heard, the screen comes back with FINAL_DLG).
//
// Room pixels = screen pixels:
//   square_bg           0,   0  1024 x 630  the square
//   TREE              600, 160   148 x 175  turned about (74, 167), the trunk's foot
//   #M_LEGS_TOBIN_SAW 560, 200   110 x 130  Tobin standing at the tree, his saw at its
//                                           trunk; a click starts the sequence
//   FINAL_DLG           0,   0     8 x   8  a flag without a picture, shown when the
//                                           sequence ends (the demo event
//                                           "square4_final_dialog" then opens the final
//                                           dialog, Continue at 512, 546)
//   ToHall            950,  42    70 x  50  back to the Hall
// The Hall's door "Town square (ch. 4)" (Square4Door): HallTown.cpp.
#include "RoomGen.h"

#include "ScreenGen.h"
#include "SoundGen.h"

#include <cmath>

namespace roomgen {

namespace {

const std::string Folder = "_Locations/Rooms/TownSquareInv4/";
// The saw's length sets how long the screen stays dark.
constexpr double SawSeconds = 3.0;

imagegen::Picture Tree()
{
    imagegen::Picture p = imagegen::Blank(148, 175, 0x00000000);
    imagegen::FillRect(p, 66, 90, 16, 85, 0xFF5A3A1A);
    imagegen::FillEllipse(p, 74, 62, 70, 60, 0xFF2A6A2A);
    imagegen::FillEllipse(p, 50, 70, 26, 22, 0xFF3A7A32);
    imagegen::FillEllipse(p, 100, 50, 24, 20, 0xFF3A7A32);
    return p;
}

// Old Tobin, the caretaker, standing, his saw held out to the right at the trunk, his name
// below his boots as the caretaker is named.
imagegen::Picture Tobin()
{
    constexpr uint32_t Skin = 0xFFE0B890, Hair = 0xFF9A9A9A, Jacket = 0xFF8A3A2A, Trousers = 0xFF2A3450, Boots = 0xFF201810,
                       Engine = 0xFFD06020, Blade = 0xFFB0B4B8, Teeth = 0xFF404448, Plate = 0xFFF0EADA;
    imagegen::Picture p = imagegen::Blank(110, 130, 0x00000000);
    imagegen::FillEllipse(p, 50, 10, 12, 9, Hair); // grey, as the caretaker's portrait has it
    imagegen::FillEllipse(p, 50, 16, 10, 10, Skin);
    imagegen::FillRect(p, 36, 27, 28, 44, Jacket);
    imagegen::FillRect(p, 64, 40, 12, 8, Jacket); // the arm out to the saw
    imagegen::FillEllipse(p, 76, 44, 5, 5, Skin);
    imagegen::FillRect(p, 38, 71, 11, 38, Trousers);
    imagegen::FillRect(p, 51, 71, 11, 38, Trousers);
    imagegen::FillRect(p, 35, 108, 15, 8, Boots);
    imagegen::FillRect(p, 50, 108, 15, 8, Boots);
    imagegen::FillRect(p, 74, 34, 14, 22, Engine);
    imagegen::FillRect(p, 88, 40, 22, 9, Blade);
    imagegen::FillRect(p, 88, 38, 22, 2, Teeth);
    LabelOnPlate(p, (110 - screengen::LabelWidth("OLD TOBIN", 1)) / 2, 120, 1, "OLD TOBIN", LabelInk(Plate), Plate);
    return p;
}

// A saw at work: a buzzing sawtooth with noise, its pitch wavering.
soundgen::Pcm Saw()
{
    soundgen::Pcm pcm = soundgen::Noise(SawSeconds, 44100, 1, 0.12f, 74);
    const double pi = std::acos(-1.0);
    double phase = 0.0;
    const int64_t frames = pcm.Frames();
    for (int64_t i = 0; i < frames; ++i) {
        const double t = double(i) / pcm.rate;
        phase += (140.0 + 25.0 * std::sin(2.0 * pi * 3.0 * t)) / pcm.rate;
        const double saw = 2.0 * (phase - std::floor(phase)) - 1.0;
        const double edge = std::min(1.0, std::min(t, SawSeconds - t) / 0.05);
        pcm.samples[size_t(i)] = float((pcm.samples[size_t(i)] + 0.3 * saw) * edge);
    }
    return pcm;
}

std::vector<Output> SquareFiles()
{
    imagegen::Picture bg = Backdrop(RoomWidth, RoomHeight, 0xFF8AA0B8, 0xFF988870, 300, "TOWN SQUARE 4", TitleX, 3);
    const std::string list = "square_bg.png 0565 8888\ntree.png 8888 8888\ntobin.png 8888 8888\n"
                             "to_hall.png 8888 8888\n";
    const std::string sounds = "electrosaw_work.ogg {Volume = 0.8}\n";
    return {{Folder + "Images/square_bg.png", Png(bg)},
            {Folder + "Images/tree.png", Png(Tree())},
            {Folder + "Images/tobin.png", Png(Tobin())},
            {Folder + "Images/to_hall.png", Png(PlatePicture(70, 50, 0xFF604830, "HALL"))},
            {Folder + "Images/_images.list", std::vector<uint8_t>(list.begin(), list.end())},
            {Folder + "Sounds/electrosaw_work.ogg", soundgen::EncodeOgg(Saw())},
            {Folder + "Sounds/_sounds.list", std::vector<uint8_t>(sounds.begin(), sounds.end())}};
}

const bool registered = RegisterRoom("TownSquareInv4", &SquareFiles);

} // namespace

} // namespace roomgen
