// The close-up "SawMillCasingCE" of the saw's casing (class SawMillCasing,
// data folder _Locations/CloseUps/SawMillCasingCE/), opened from the mill's
// casing (SawMillInterior.cpp). The luminol sprayed with the lid open shows
// the blood traces (the mask blood_traces, dab by dab of the brush spray_dab).
// The close-up (600 x 420) lies at (212, 105) in the game; the pixels below
// are close-up pixels.
//
// Pictures and click targets:
//   sawmillcasingce_bg  0,   0  600 x 420  the casing; click to step back
//   LID               100,  40  400 x 80   the shut lid: a click opens it (LID_OPEN,
//                                          100, 48, 400 x 36, below the title), read on the next entry
//   SAW               150, 130  300 x 220  the saw, blood on it
//   WATER_SAW         150, 130  300 x 220  the washed saw (hidden at first)
//   WATER             150, 355  300 x 30   the water under it (hidden at first)
//   BLOOD             200, 180  200 x 100  where the traces lie (a hot spot); spray
//                                          dabs at x 220..380, y 195..265
//   PUZZLE_WIN        200, 385  200 x 30   TRACES, once more than 80 per cent show
// Sound (Sounds/): sawmill_luminol_spray.
#include "CloseUpGen.h"

namespace roomgen {

namespace {

const std::string Room = "SawMillCasingCE";

imagegen::Picture Saw(uint32_t blade, uint32_t stain)
{
    imagegen::Picture p = imagegen::Blank(300, 220, 0x00000000);
    imagegen::FillEllipse(p, 150, 110, 108, 108, 0xFF404850);
    imagegen::FillEllipse(p, 150, 110, 100, 100, blade);
    imagegen::FillEllipse(p, 150, 110, 16, 16, 0xFF404850);
    if (stain)
        imagegen::FillEllipse(p, 110, 150, 30, 14, stain);
    return p;
}

// The traces: smears and drops that glow once sprayed.
imagegen::Picture Traces()
{
    imagegen::Picture p = imagegen::Blank(200, 100, 0x00000000);
    constexpr uint32_t Glow = 0xFF40D0FF;
    imagegen::FillEllipse(p, 50, 40, 40, 22, Glow);
    imagegen::FillEllipse(p, 130, 60, 46, 20, Glow);
    imagegen::FillEllipse(p, 170, 25, 18, 14, Glow);
    imagegen::FillEllipse(p, 90, 80, 22, 12, Glow);
    return p;
}

imagegen::Picture Dab()
{
    imagegen::Picture p = imagegen::Blank(80, 80, 0x00000000);
    imagegen::FillEllipse(p, 40, 40, 38, 38, 0xFFFFFFFF);
    return p;
}

std::vector<Output> CasingFiles()
{
    using closeup::Piece;
    std::vector<Output> files = closeup::Files(Room, "SAW CASING", 0xFF505860, {},
                                               {{"lid", 100, 40, 400, 80, 0xFF6A7078, "LID"},
                                                {"lid_open", 100, 48, 400, 36, 0xFF6A7078, "LID OPEN"},
                                                {"water", 150, 355, 300, 30, 0xFF3070C0, "WATER"},
                                                {"puzzle_win", 200, 385, 200, 30, 0xFF2A7A3A, "TRACES"}});
    const std::string folder = closeup::Folder(Room);
    files.push_back({folder + "Images/saw.png", Png(Saw(0xFFB0B8C0, 0xFF6A2A1A))});
    files.push_back({folder + "Images/water_saw.png", Png(Saw(0xFF90C0E8, 0))});
    files.push_back({folder + "Images/blood_traces.png", Png(Traces())});
    files.push_back({folder + "Images/spray_dab.png", Png(Dab())});
    files.push_back({folder + "Sounds/sawmill_luminol_spray.ogg",
                     closeup::Ogg(soundgen::Noise(0.25, 44100, 1, 0.2f, 74))});
    return files;
}

const bool registered = RegisterRoom(Room, &CasingFiles);

} // namespace

} // namespace roomgen
