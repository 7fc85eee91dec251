// The saw mill's hall "SawMillInteriorCE" (data folder
// _Locations/Rooms/SawMillInteriorCE/, class SawMillInteriorCE by the
// investigation's [ClassRoomExt]): the saw in its casing with the blood on
// it, the hose the nozzle is taken from, the luminol, and the washing's
// water. Its yard: SawMillExterior.cpp; the casing's close-up: SawMillCasing.cpp.
//
// Click targets (room pixels = screen pixels, 1024 x 630):
//   ToYard             20,  90   90 x 50   back to the yard
//   #M_CASING         380, 220  260 x 180  opens the close-up SawMillCasingCE; the
//                                          nozzle dropped here washes the saw
//                                          (click it at 400, 240, clear of the blood)
//   BLOOD             420, 300   90 x 40   blood on the saw
//   BLOOD_KRISHKAOPEN 530, 250   70 x 30   blood under the casing's lid
//   WATER             400, 420  220 x 30   the puddle (hidden at first)
//   WATER_SAW         420, 300  180 x 40   the wet saw (hidden at first)
//   HOSE_CONNECT      820, 280   60 x 80   gives the nozzle NAKONECHNIK (830, 370, 40 x 30)
//   Luminol           150, 500   40 x 50   picked as LUMINOL
// Sound (Sounds/): sawmill_hose_wash_saw.
#include "SawMillPlates.h"

#include "ScreenGen.h"
#include "SoundGen.h"

namespace roomgen {

namespace {

const std::string Folder = "_Locations/Rooms/SawMillInteriorCE/";

imagegen::Picture MillBackground()
{
    imagegen::Picture p = Backdrop(RoomWidth, RoomHeight, 0xFF5A4632, 0xFF3A3028, 450, "SAW MILL");
    Plate(p, 380, 220, 260, 180, 0xFF808890, "");
    imagegen::FillEllipse(p, 510, 320, 70, 70, 0xFFB0B8C0); // the blade
    imagegen::FillEllipse(p, 510, 320, 12, 12, 0xFF404850);
    imagegen::FillRect(p, 846, 360, 8, 90, 0xFF2A6A2A); // the hose down the wall
    return p;
}

imagegen::Picture Smear(int w, int h, uint32_t fill)
{
    imagegen::Picture p = imagegen::Blank(w, h, 0x00000000);
    imagegen::FillEllipse(p, w / 2, h / 2, w / 2 - 2, h / 2 - 2, fill);
    imagegen::FillEllipse(p, w / 4, h / 2 + 2, w / 6, h / 3, fill);
    return p;
}

std::vector<Output> MillFiles()
{
    std::vector<Output> files = {
        {Folder + "Images/sawmill_hall_bg.png", Png(MillBackground())},
        {Folder + "Images/blood.png", Png(Smear(90, 40, 0xFF7A1010))},
        {Folder + "Images/blood_lid_open.png", Png(Smear(70, 30, 0xFF7A1010))},
        {Folder + "Images/water_saw.png", Png(Smear(180, 40, 0xFF60A0E0))},
    };
    sawmill::AddPlates(files, Folder,
                       {{"to_yard", 90, 50, 0xFF604830, "YARD"},
                        {"water", 220, 30, 0xFF3070C0, "WATER"},
                        {"hose", 60, 80, 0xFF2A6A2A, "HOSE"},
                        {"nozzle", 40, 30, 0xFF2A8A2A, "NOZZLE"},
                        {"luminol", 40, 50, 0xFF3A9AB0, "LUM"}});
    files.push_back({Folder + "Sounds/sawmill_hose_wash_saw.ogg",
                     soundgen::EncodeOgg(soundgen::Noise(1.0, 44100, 1, 0.25f, 73))});
    return files;
}

const bool registered = RegisterRoom("SawMillInteriorCE", &MillFiles);

} // namespace

} // namespace roomgen
