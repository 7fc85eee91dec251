// The rest stop "RestStop" (data folder _Locations/Rooms/RestStop/): its
// pictures and sounds, each picture a labelled plate at its item's place. The
// Hall's door and the inventory pictures of the rest stop's and the cliff
// top's things: HallBinoculars.cpp; the cliff top above: RestStopCliffTop.cpp.
//
// RestStop click targets (room pixels = screen pixels, 1024 x 630):
//   ToHall            930,  42   70 x 50   back to the Hall
//   ToCliff            20,  20   90 x 50   up to the cliff top
//   Body              420, 470  120 x 50   opens the close-up VeloraBody
//   AMBULANCE         600, 250  200 x 100  with AMBULANCE_LIGHT 660, 225 60 x 25;
//                                          drives out to the right
//   dumpster body     100, 420  200 x 120  (background of the dumpster)
//   DUMPSTER_LID      100, 390  200 x 30   drawn by the room, squashed on a click
//   DUMPSTER_LID_OPENED 100, 330 200 x 60  the lid standing open
//   #M_DUMPSTER       100, 390  200 x 150  the click area
//   Quarter           750, 525   30 x 30   picked as QUARTER1
//   NutsBag           700, 520   40 x 30   picked as NUTS
//   Hammer            620, 525   50 x 24   picked as HAMMER
//                     (the three clear of Mira's words over the room's foot)
#include "RoomGen.h"

#include "ScreenGen.h"
#include "SoundGen.h"

namespace roomgen {

namespace {

const std::string StopFolder = "_Locations/Rooms/RestStop/";

constexpr uint32_t Metal = 0xFF7A8088, Dumpster = 0xFF2A6A3A, Lid = 0xFF1A4A2A, Ambulance = 0xFFF4F4F4,
                   Siren = 0xFF2040E0, Nut = 0xFFA0703A;

struct Plated {
    std::string path;
    int w, h;
    uint32_t fill;
    const char* label;
};

imagegen::Picture StopBackground()
{
    imagegen::Picture p = Backdrop(RoomWidth, RoomHeight, 0xFF9AC0E0, 0xFF6A6A6A, 300, "REST STOP",
                                   120); // right of the way to the cliff
    imagegen::FillRect(p, 0, 470, RoomWidth, 8, 0xFFE0E0E0); // the kerb line
    imagegen::FillRect(p, 100, 420, 200, 120, Dumpster);      // the dumpster's body
    screengen::DrawLabel(p, 150, 470, 2, "DUMP", 0xFFF0F0F0);
    return p;
}

imagegen::Picture AmbulancePicture()
{
    imagegen::Picture p = PlatePicture(200, 100, Ambulance, "AMBULANCE");
    imagegen::FillRect(p, 20, 20, 30, 10, 0xFFD02020);
    imagegen::FillRect(p, 30, 10, 10, 30, 0xFFD02020);
    return p;
}

std::vector<uint8_t> Ogg(const soundgen::Pcm& pcm) { return soundgen::EncodeOgg(pcm); }

// A siren falling away: two notes in turn, three seconds.
soundgen::Pcm SirenLeaving()
{
    std::vector<double> notes;
    for (int i = 0; i < 6; ++i)
        notes.push_back(soundgen::NoteHz(i % 2 ? 76 : 81));
    return soundgen::Tune(notes, 0.5, 44100, 1, 0.3f);
}

std::vector<Output> RestStopFiles()
{
    std::vector<Output> files = {
        {StopFolder + "Images/reststop_bg.png", Png(StopBackground())},
        {StopFolder + "Images/ambulance.png", Png(AmbulancePicture())},
    };
    const Plated plates[] = {
        {StopFolder + "Images/to_hall.png", 70, 50, 0xFF604830, "HALL"},
        {StopFolder + "Images/to_cliff.png", 90, 50, 0xFF506040, "CLIFF"},
        {StopFolder + "Images/body.png", 120, 50, 0xFF6A4A5A, "BODY"},
        {StopFolder + "Images/ambulance_light.png", 60, 25, Siren, ""},
        {StopFolder + "Images/dumpster_lid.png", 200, 30, Lid, "LID"},
        {StopFolder + "Images/dumpster_lid_opened.png", 200, 60, Lid, "OPEN"},
        {StopFolder + "Images/quarter.png", 30, 30, 0xFFC0C0C8, "25"},
        {StopFolder + "Images/nuts_bag.png", 40, 30, Nut, "NUTS"},
        {StopFolder + "Images/hammer.png", 50, 24, Metal, "HAMMER"},
    };
    for (const Plated& plate : plates) {
        const imagegen::Picture picture = *plate.label ? PlatePicture(plate.w, plate.h, plate.fill, plate.label)
                                                       : imagegen::Blank(plate.w, plate.h, plate.fill);
        files.push_back({plate.path, Png(picture)});
    }
    using soundgen::NoteHz;
    const auto noise = [](double seconds, uint32_t seed) { return soundgen::Noise(seconds, 44100, 1, 0.25f, seed); };
    const auto tune = [](std::vector<double> notes, double each) { return soundgen::Tune(notes, each, 44100, 1, 0.3f); };
    files.push_back({StopFolder + "Sounds/carstop_dumpster_open.ogg", Ogg(noise(0.5, 31))});
    files.push_back({StopFolder + "Sounds/carstop_dumpster_open_fail.ogg", Ogg(tune({NoteHz(45), NoteHz(43)}, 0.1))});
    files.push_back({StopFolder + "Sounds/carstop_emergency_car_leave.ogg", Ogg(SirenLeaving())});
    return files;
}

const bool registered = RegisterRoom("RestStop", &RestStopFiles);

} // namespace

} // namespace roomgen
