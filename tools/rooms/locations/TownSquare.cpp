// The location "TownSquare" (data folder _Locations/Rooms/TownSquare/): the
// square to set to rights, its door in the Hall, its inventory items and its
// sounds. Each picture is a labelled plate at its item's place.
//
// Click targets (room pixels = screen pixels, the room fills the play area):
//   TABLE           250, 395  120 x 60   picked; its place #M_TABLE_PLACE
//                                        390, 290 180 x 90 (the indents)
//   table on place  400, 300  160 x 70   TABLE_OVER_INDENTS; holders on it:
//                                        banner 410, 250 80 x 40, coffee 500, 250 50 x 40
//   BANNER          855, 470   50 x 30   in the trash can #M_TRASHCAN 850, 460 60 x 90
//                                        (both cans drawn, "TRASH" under their things)
//   barrel sign     945, 470   50 x 30   in #M_TRASHCAN2 940, 460 70 x 90; hung on
//                                        BARREL 720, 360 80 x 100; with the apples in
//                                        its water a click there opens the Barrel close-up
//   COFFEE_SIGN     200, 330   60 x 50
//   STATUE          100,  60   90 x 200  the vest goes on it from the bench
//                                        VEST_ON_BENCH 220, 480 60 x 30 (#M_BENCH 200, 470 120 x 50)
//   BLACK_BAG       330, 520   50 x 60   leaves strewn over #M_AREA1..4 at
//                                        x 650, 720, 790, 880, y 120 (60 x 40), drawn bare
//   VASE1, VASE2    250 / 330, 200  40 x 60; BOUQUET1 590, 110 and BOUQUET2
//                                        940, 380 (#M_BOX 930, 370 60 x 80), 40 x 50
//   #M_WATER_SPIGOT 820, 380   30 x 30   the hose goes on it; GARDEN_HOSE 810, 420 30 x 30
//   CRATE           850, 300   70 x 60   the hammer opens it; APPLES_IN_CRATE 860, 339 50 x 18,
//                                        below its OPEN label
//   KITE            560,  40   50 x 50   unhooked: STICK 560, 70
//   WIRE, paper     640, 60 200 x 10; PAPER_ON_WIRE 700, 70 30 x 30; it falls
//                                        to PAPER_ON_GROUND 678, 450 30 x 30
//   HoseCoil        870, 240   50 x 40   picked as HOSE
//   Hammer          560, 500   50 x 24   picked as HAMMER_INV2
//   Manual          470, 520   40 x 30   picked as LIGHTING_PANEL_MANUAL
//   ToHall          950,  42   70 x 50   back to the Hall
// The table falls back outside #M_TABLE_NOT_FALLOFF (300, 230 400 x 250), the
// banner below y 215 outside #M_BANNER_SKIPAREA (700, 215 100 x 100).
// The Hall's door and the inventory pictures: HallTown.cpp.
#include "RoomGen.h"

#include "ScreenGen.h"
#include "SoundGen.h"

#include <utility>

namespace roomgen {

namespace {

const std::string Folder = "_Locations/Rooms/TownSquare/";

struct Plated {
    const char* object;
    int w, h;
    uint32_t fill;
    const char* label;
};

constexpr uint32_t Wood = 0xFF8A5A2A, Cloth = 0xFFB03030, Sign = 0xFFD8B040, Green = 0xFF3A8A3A,
                   Flower = 0xFFE070B0, Metal = 0xFF7A8088, Water = 0xFF3070C0, Apple = 0xFFC02020,
                   Paper = 0xFFF4F0E4;

const Plated Plates[] = {
    {"table", 120, 60, Wood, "TABLE"},
    {"table_over_indents", 160, 70, Wood, "TABLE"},
    {"table_legs", 40, 20, 0xFF5A3A1A, ""},
    {"banner_on_table", 80, 40, Cloth, "BANNER"},
    {"banner_in_trashcan", 50, 30, Cloth, "BAN"},
    {"coffee_sign_on_table", 50, 40, Sign, "CAFE"},
    {"coffee_sign", 60, 50, Sign, "CAFE"},
    {"barrel", 80, 100, 0xFF6A4020, "BARREL"},
    {"barrel_sign", 80, 30, Sign, "FRESH"},
    {"barrel_sign_in_trashcan", 50, 30, Sign, "SIGN"},
    {"water_in_barrel", 70, 12, Water, ""},
    {"apples_in_barrel", 60, 14, Apple, ""},
    {"statue", 90, 200, 0xFFA0A0A8, "STATUE"},
    {"vest_on_statue", 50, 40, 0xFFE08020, "VEST"},
    {"vest_on_bench", 60, 30, 0xFFE08020, "VEST"},
    {"vest", 50, 40, 0xFFE08020, "VEST"},
    {"bench", 120, 50, Wood, ""},
    {"black_bag", 50, 60, 0xFF202020, "BAG"},
    {"black_bag_opened", 50, 60, 0xFF303030, "OPEN"},
    {"leaves1", 60, 40, 0xFFB06A20, "LEAF"},
    {"leaves2", 60, 40, 0xFFB06A20, "LEAF"},
    {"leaves3", 60, 40, 0xFFB06A20, "LEAF"},
    {"leaves4", 60, 40, 0xFFB06A20, "LEAF"},
    {"vase1", 40, 60, 0xFF4060A0, "V1"},
    {"vase2", 40, 60, 0xFF4060A0, "V2"},
    {"bouquet1", 40, 50, Flower, "B1"},
    {"bouquet1_on_cursor", 40, 50, Flower, "B1"},
    {"bouquet1_in_vase", 40, 50, Flower, "B1"},
    {"bouquet2", 40, 50, Flower, "B2"},
    {"bouquet2_on_cursor", 40, 50, Flower, "B2"},
    {"bouquet2_in_vase", 40, 50, Flower, "B2"},
    {"box", 60, 80, Wood, ""},
    {"spigot", 30, 30, Metal, ""},
    {"garden_hose", 30, 30, Green, ""},
    {"ghosted_hose", 30, 30, 0x803A8A3A, ""},
    {"crate", 70, 60, Wood, "CRATE"},
    {"crate_opened", 70, 60, 0xFF5A3A1A, "OPEN"},
    {"apples_in_crate", 50, 18, Apple, ""},
    {"kite", 50, 50, 0xFFE0E040, "KITE"},
    {"stick", 40, 20, Wood, ""},
    {"wire", 200, 10, 0xFF404040, ""},
    {"paper_on_wire", 30, 30, Paper, ""},
    {"paper_on_ground", 30, 30, Paper, ""},
    {"hose_coil", 50, 40, Green, "HOSE"},
    {"hammer", 50, 24, Metal, "HAM"},
    {"manual", 40, 30, 0xFF2050A0, "MAN"},
    {"to_hall", 70, 50, 0xFF604830, "HALL"},
};

imagegen::Picture Background()
{
    imagegen::Picture p = Backdrop(RoomWidth, RoomHeight, 0xFF8AB0D0, 0xFFA89880, 280, "TOWN SQUARE");
    for (int i = 0; i < 4; ++i) // the indents where the table stands
        imagegen::FillRect(p, 410 + i * 44, 360, 16, 12, 0xFF786858);
    // The two trash cans the banner and the barrel's sign lie in, named below the things.
    constexpr uint32_t Can = 0xFF4A5058;
    for (const auto& [x, w] : {std::pair{850, 60}, std::pair{940, 70}}) {
        imagegen::FillRect(p, x, 460, w, 90, Can);
        screengen::DrawLabel(p, x + (w - screengen::LabelWidth("TRASH", 1)) / 2, 530, 1, "TRASH", LabelInk(Can));
    }
    // The four bare spots under the wire, where the leaves are strewn (#M_AREA1..4).
    for (const int x : {650, 720, 790, 880})
        imagegen::FillRect(p, x, 120, 60, 40, 0xFF9A8A70);
    return p;
}

imagegen::Picture Plain(int w, int h, uint32_t fill, const char* label)
{
    if (*label)
        return PlatePicture(w, h, fill, label);
    return imagegen::Blank(w, h, fill);
}

std::vector<uint8_t> Ogg(const soundgen::Pcm& pcm) { return soundgen::EncodeOgg(pcm); }

std::vector<Output> TownSquareFiles()
{
    std::vector<Output> files = {{Folder + "Images/town_bg.png", Png(Background())}};
    for (const Plated& plate : Plates)
        files.push_back({Folder + "Images/" + plate.object + ".png", Png(Plain(plate.w, plate.h, plate.fill, plate.label))});

    using soundgen::NoteHz;
    const auto noise = [](double seconds, uint32_t seed) { return soundgen::Noise(seconds, 44100, 1, 0.25f, seed); };
    const auto tune = [](std::vector<double> notes, double each) { return soundgen::Tune(notes, each, 44100, 1, 0.3f); };
    const std::pair<const char*, soundgen::Pcm> sounds[] = {
        {"square_table_take", noise(0.15, 71)},
        {"square_table_take_off", tune({NoteHz(45), NoteHz(40)}, 0.08)},
        {"square_flower_take", noise(0.1, 72)},
        {"square_flower_put", tune({NoteHz(76)}, 0.1)},
        {"square_garbage_take", noise(0.12, 73)},
        {"square_garbage_strew", noise(0.3, 74)},
        {"square_stick_unhook", tune({NoteHz(67), NoteHz(72)}, 0.06)},
        {"square_hose_turn", tune({NoteHz(50), NoteHz(52)}, 0.08)},
        {"square_hose_move", noise(0.1, 75)},
        {"square_hose_water", noise(0.6, 76)},
        {"square_apples_in_barrel", tune({NoteHz(55), NoteHz(52), NoteHz(48)}, 0.06)},
        {"square_hammer_on_box", tune({NoteHz(40), NoteHz(40)}, 0.05)},
        {"square_ring", tune({NoteHz(84), NoteHz(88), NoteHz(84), NoteHz(88)}, 0.1)},
    };
    for (const auto& [name, pcm] : sounds)
        files.push_back({Folder + "Sounds/" + name + ".ogg", Ogg(pcm)});
    return files;
}

const bool registered = RegisterRoom("TownSquare", &TownSquareFiles);

} // namespace

} // namespace roomgen
