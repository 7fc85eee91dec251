// The saw mill's yard "SawMillExteriorCE" (data folder
// _Locations/Rooms/SawMillExteriorCE/, class SawMillExteriorCE by the
// investigation's [ClassRoomExt]): the clothes line, the bucket the bloody
// clothes are burnt in, the gas can and the matches, its fire system and
// sounds. The Hall's door (630, 292) and the inventory pictures:
// HallEastDoors.cpp; the mill's inside: SawMillInterior.cpp.
//
// Click targets (room pixels = screen pixels, 1024 x 630):
//   ToHall            930,  42   70 x 50   back to the Hall
//   ToMill            720, 240  120 x 180  into the mill (SawMillInteriorCE)
//   #M_LOG_BLOCK       60, 420  220 x 90   the log block (drawn on the backdrop)
//   Pants              80, 170   50 x 80   picked as PANTS_MILL
//   Shirt             150, 170   70 x 60   picked as SHIRT_MILL
//   Shoes             240, 220   60 x 30   picked as SHOES_MILL
//   BUCKET            420, 430  100 x 90   the clothes, the gas and the matches go here
//   SOME_CLOTHES_PUT  430, 410   80 x 28   the clothes in the bucket (hidden at first)
//   GasCan            580, 470   50 x 60   picked as GAS_CAN9
//   Matches           650, 500   44 x 26   picked as MATCHES_MILL
// The fire ("Particles/Fire/fire.psys") burns at (470, 430), over the bucket.
// Sounds (Sounds/): sawmill_put_clothes_into_bucket, sawmill_spill_clothes_with_gas,
// sawmill_burn_clothes.
#include "SawMillPlates.h"

#include "ScreenGen.h"
#include "SoundGen.h"

namespace roomgen {

namespace {

const std::string Folder = "_Locations/Rooms/SawMillExteriorCE/";

imagegen::Picture YardBackground()
{
    imagegen::Picture p = Backdrop(RoomWidth, RoomHeight, 0xFF8AB0D0, 0xFF6A5A3A, 360, "SAW MILL YARD");
    imagegen::FillRect(p, 600, 120, 380, 300, 0xFF6A4A2A); // the mill
    imagegen::FillTriangle(p, 590, 120, 990, 120, 790, 40, 0xFF4A3020);
    imagegen::FillRect(p, 60, 168, 260, 3, 0xFF303030); // the clothes line
    for (int x : {60, 317})
        imagegen::FillRect(p, x, 168, 4, 200, 0xFF4A3A2A);
    Plate(p, 60, 420, 220, 90, 0xFF8A6A3A, "LOGS");
    return p;
}

// Fire: flames rising from a strip over the bucket, yellow to red to nothing.
std::string FireSystem()
{
    return "max_particles 160\n"
           "fps 30\n"
           "emitter_type 1\n"
           "emitter_life -1 -1\n"
           "emitter_size 70 10\n"
           "emit_per_sec 60 80\n"
           "blend_mode 1\n"
           "spread -2.0 -1.14\n"
           "particle_life 0.6 1.1\n"
           "gravity -40 -20\n"
           "velocity 40 80\n"
           "spin 0 1 0.5\n"
           "size_min 20 20\n"
           "size_mid 28 28\n"
           "size_max 10 10\n"
           "size_var 0.2\n"
           "color ffffe040 e0ff6010 00a02000 0.1 0.1\n"
           "texture spark\n"
           "rotcenter 0.5 0.5\n";
}

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

std::vector<Output> YardFiles()
{
    std::vector<Output> files = {{Folder + "Images/sawmill_yard_bg.png", Png(YardBackground())}};
    sawmill::AddPlates(files, Folder,
                       {{"to_hall", 70, 50, 0xFF604830, "HALL"},
                        {"to_mill", 120, 180, 0xFF3A2A1A, "MILL"},
                        {"pants", 50, 80, 0xFF3A4A7A, "PANTS"},
                        {"shirt", 70, 60, 0xFFB0B0A0, "SHIRT"},
                        {"shoes", 60, 30, 0xFF5A3A20, "SHOES"},
                        {"bucket", 100, 90, 0xFF707880, "BUCKET"},
                        {"clothes_put", 80, 28, 0xFF8A2020, "CLOTHES"},
                        {"gas_can", 50, 60, 0xFFC02020, "GAS"},
                        {"matches", 44, 26, 0xFFD0B050, "MATCH"}});
    files.push_back({Folder + "Particles/Fire/fire.psys", Bytes(FireSystem())});
    using soundgen::NoteHz;
    const auto ogg = [](const soundgen::Pcm& pcm) { return soundgen::EncodeOgg(pcm); };
    files.push_back({Folder + "Sounds/sawmill_put_clothes_into_bucket.ogg",
                     ogg(soundgen::Tune({NoteHz(50), NoteHz(45)}, 0.12, 44100, 1, 0.3f))});
    files.push_back({Folder + "Sounds/sawmill_spill_clothes_with_gas.ogg", ogg(soundgen::Noise(0.6, 44100, 1, 0.2f, 71))});
    files.push_back({Folder + "Sounds/sawmill_burn_clothes.ogg", ogg(soundgen::Noise(1.0, 44100, 1, 0.3f, 72))});
    return files;
}

const bool registered = RegisterRoom("SawMillExteriorCE", &YardFiles);

} // namespace

} // namespace roomgen
