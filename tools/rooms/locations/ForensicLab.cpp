// The location "ForensicLab" (data folder _Locations/Rooms/ForensicLab/): the
// blood, fibre and coffee exams on the lab table, the microscope room
// "BloodExamMicroscope" opened from the microscope on the left.
//
// Pictures and click targets (room pixels, 1024 x 630):
//   lab_bg                0,   0  1024 x 630  wall, the table from y 400, the microscope
//   #M_TABLE (area)       0, 400  1024 x 230  the table top
//   #M_MICROSCOPE (area) 40, 140   120 x 250  the microscope; slide_on_micro(_fiber) 50, 330
//   lab_exit            944,  40    70 x  50  back to the Hall
//   petri_dish_blood    200, 420    90 x  50  (water 300, 420; coffee 400, 420)
//   pipetka_table       200, 490    90 x  26  empty pipette, clear, "PIP EMPTY" (the blood one at the same place)
//   pipetka_water_table 300, 490    90 x  26;  pipetka_coffee_table 400, 490  90 x 26
//   slide               520, 420   110 x  34  and its states at the same place
//   slip                520, 470    70 x  34  the cover glass
//   fiber_in_bag        650, 420    70 x  60
//   tube1..4            760 + 60 i, 420  40 x 140  (contents coffee1..4 at y 490, 40 x 70);
//                                   tube 1 stands where tube 4 starts (the rack is reversed)
//   labela..d_table     560 + 50 i, 530  34 x 24  the labels on the table, clear of Mira's words
//   coffee chart        790, 100   220 x 248  on the wall (lab_bg): "LABEL BY LEVEL", a tube
//                                   drawn as each contents fills it (coffee1 fullest and
//                                   darkest .. coffee4), its label's letter under it, A..D
//   select_cells_text   262, 364   500 x  28  under the cell view 262, 60 - 762, 360, clear of
//                                   the panel's SOLVE button over the top
//   blood_tile_R_C      the 2 x 2 tiles of the blood picture, 360 x 220 each
//   blood_cell          24 x 24, one picture for every BLOOD_CELLn item; the
//                       dead cells lie at the "pos" of [Cell1]..[Cell20] in
//                       room.ini, picture pixels. The picture shows first
//                       centred on the view, filling it; a drag moves it only
//                       as far as its corner or far edges meet the view's.
//   fiber_1..4          362,  70   300 x 200  wool, cotton (the match), silk, nylon
//   fiber_left          300, 140    50 x  60;  fiber_right 674, 140  50 x 60
//   fiber_print         462, 280   100 x  36
//   result plates       560 + 150 i, 4 + 28 j  140 x 24  blood, fibre (j 0), coffee, lab done (j 1):
//                                   right of the panel's SOLVE button (472, 8  80 x 30)
// Sounds (Sounds/): lab_microscope_take_sample, lab_microscope_put_sample,
// lab_microscope_dropper_on, lab_microscope_dropper_on2, lab_microscope_mark_dead_particles,
// lab_mark_take, lab_mark_stick, print.
#include "RoomGen.h"

#include "ScreenGen.h"
#include "SoundGen.h"

namespace roomgen {

// Fuller is darker; the room's data hangs each label on the tube with its contents.
const std::vector<CoffeeSample> CoffeeSamples = {{"A", "labela", "coffee1", 64, 0xFF603010},
                                                 {"B", "labelb", "coffee2", 48, 0xFF8A5428},
                                                 {"C", "labelc", "coffee3", 32, 0xFFB47C48},
                                                 {"D", "labeld", "coffee4", 16, 0xFFDCB080}};

namespace {

const std::string Folder = "_Locations/Rooms/ForensicLab/";
constexpr uint32_t Clear = 0x00000000, Done = 0xFF2A7A3A;

// The wall chart of the coffee exam: each sample's tube as full as its contents
// fill the real one, and the letter of its label on a swatch of its colour.
constexpr int ChartX = 790, ChartY = 100, ChartW = 220, ChartH = 248, TubeH = 140, ContentsH = 70;

void CoffeeChart(imagegen::Picture& p)
{
    imagegen::FillRect(p, ChartX, ChartY, ChartW, ChartH, 0xFF5A4A3A);
    imagegen::FillRect(p, ChartX + 3, ChartY + 3, ChartW - 6, ChartH - 6, 0xFFF4F0E4);
    for (const auto& [text, y] : {std::pair{"LABEL BY", ChartY + 12}, {"LEVEL", ChartY + 32}})
        screengen::DrawLabel(p, ChartX + (ChartW - screengen::LabelWidth(text, 2)) / 2, y, 2, text, 0xFF202020);
    for (size_t i = 0; i < CoffeeSamples.size(); ++i) {
        const CoffeeSample& sample = CoffeeSamples[i];
        const int x = ChartX + 22 + 50 * int(i), y = ChartY + 56;
        // Its glass as the real tube's: sides 3 and bottom 4 pixels over the contents.
        imagegen::FillRect(p, x, y, 26, TubeH, 0xFF90A0B0);
        imagegen::FillRect(p, x + 3, y, 20, TubeH - 4, 0xFFE8F0F4);
        imagegen::FillRect(p, x + 3, y + TubeH - sample.level, 20, sample.level - 4, sample.colour);
        LabelOnPlate(p, x + 6, y + TubeH + 12, 3, sample.letter, LabelInk(sample.colour), sample.colour);
    }
}

imagegen::Picture Background()
{
    imagegen::Picture p = Backdrop(RoomWidth, RoomHeight, 0xFFD8DCE0, 0xFF7A6A58, 400, "FORENSIC LAB", TitleX,
                                   2); // above the cells' heading
    // The microscope: foot, arm, tube and stage.
    imagegen::FillRect(p, 50, 360, 100, 30, 0xFF404850);
    imagegen::FillRect(p, 120, 180, 24, 190, 0xFF505860);
    imagegen::FillRect(p, 70, 150, 40, 150, 0xFF303840);
    imagegen::FillRect(p, 46, 320, 108, 10, 0xFF303840);
    // The rack under the tubes.
    imagegen::FillRect(p, 740, 556, 280, 14, 0xFF8A6A40);
    CoffeeChart(p);
    return p;
}

// A tube's contents, filled from the bottom to its sample's level.
imagegen::Picture Contents(const CoffeeSample& sample)
{
    imagegen::Picture p = imagegen::Blank(40, ContentsH, Clear);
    imagegen::FillRect(p, 0, ContentsH - sample.level, 40, sample.level, sample.colour);
    return p;
}

imagegen::Picture Tube()
{
    imagegen::Picture p = imagegen::Blank(40, 140, 0x50C0E0F0);
    imagegen::FillRect(p, 0, 0, 3, 140, 0xFFE0F0F8);
    imagegen::FillRect(p, 37, 0, 3, 140, 0xFFE0F0F8);
    imagegen::FillRect(p, 0, 136, 40, 4, 0xFFE0F0F8);
    return p;
}

// A blood tile: plasma with a few healthy red cells.
imagegen::Picture BloodTile(int row, int column)
{
    imagegen::Picture p = imagegen::Blank(360, 220, 0xFFF0C8C0);
    for (int i = 0; i < 6; ++i) {
        const int x = 30 + (i * 67 + row * 31 + column * 17) % 300;
        const int y = 30 + (i * 41 + row * 23 + column * 53) % 160;
        imagegen::FillEllipse(p, x, y, 14, 14, 0xFFC83030);
        imagegen::FillEllipse(p, x, y, 6, 6, 0xFFE06060);
    }
    return p;
}

imagegen::Picture Cell()
{
    imagegen::Picture p = imagegen::Blank(24, 24, Clear);
    imagegen::FillEllipse(p, 12, 12, 11, 11, 0xFFFFFFFF);
    imagegen::FillEllipse(p, 12, 12, 4, 4, 0xFFB0B0B0);
    return p;
}

imagegen::Picture Fiber(int n, uint32_t colour, const std::string& name)
{
    imagegen::Picture p = imagegen::Blank(300, 200, 0xFF202830);
    for (int i = 0; i < 5; ++i)
        imagegen::DrawLine(p, 10 + 20 * i * n % 120, 0, 120 + 35 * i, 199, colour);
    screengen::DrawLabel(p, 10, 10, 2, name, 0xFFF0F0F0);
    return p;
}

struct Plated {
    const char* name;
    int w, h;
    uint32_t fill;
    const char* label;
};

const Plated Plates[] = {
    {"lab_exit", 70, 50, 0xFF5A4A3A, "HALL"},
    {"petri_dish_blood", 90, 50, 0xFFA02020, "BLOOD"},
    {"petri_dish_water", 90, 50, 0xFF2050A0, "WATER"},
    {"petri_dish_coffee", 90, 50, 0xFF604020, "COFFEE"},
    // The empty pipette is clear glass and says so; the others hold their liquid.
    {"pipetka_table", 90, 26, 0xFFD8E0E4, "PIP EMPTY"},
    {"pipetka_blood_table", 90, 26, 0xFFA04040, "PIP B"},
    {"pipetka_water_table", 90, 26, 0xFF4070B0, "PIP W"},
    {"pipetka_coffee_table", 90, 26, 0xFF806040, "PIP C"},
    {"pipetka", 90, 26, 0xFFD8E0E4, "PIP EMPTY"},
    {"pipetka_blood", 90, 26, 0xFFA04040, "PIP B"},
    {"pipetka_water", 90, 26, 0xFF4070B0, "PIP W"},
    {"pipetka_coffee", 90, 26, 0xFF806040, "PIP C"},
    {"slide", 110, 34, 0xFF90A8B8, "SLIDE"},
    {"slide_with_blood", 110, 34, 0xFFB04848, "SLIDE B"},
    {"slide_with_fiber", 110, 34, 0xFF8878A0, "SLIDE F"},
    {"slide_with_wetfiber", 110, 34, 0xFF5878C0, "SLIDE F WET"},
    {"slip_and_slide", 110, 34, 0xFF903838, "CVR B"},
    {"slip_and_slide_fiber", 110, 34, 0xFF484890, "CVR F"},
    {"slide_on_micro", 100, 24, 0xFFB04848, "ON B"},
    {"slide_on_micro_fiber", 100, 24, 0xFF5878C0, "ON F"},
    {"slip", 70, 34, 0xFF98B0B0, "SLIP"},
    {"fiber_in_bag", 70, 60, 0xFFB09050, "BAG"},
    {"fiber", 40, 24, 0xFFC0A060, "F"},
    {"select_cells_text", 500, 28, 0xFF304050, "MARK EVERY DEAD CELL - DRAG TO SEE ALL"},
    {"fiber_left", 50, 60, 0xFF405060, "<"},
    {"fiber_right", 50, 60, 0xFF405060, ">"},
    {"fiber_print", 100, 36, 0xFF405060, "PRINT"},
    {"blood_exam_finished", 140, 24, Done, "BLOOD OK"},
    {"fiber_exam_finished", 140, 24, Done, "FIBRE OK"},
    {"coffee_exam_finished", 140, 24, Done, "COFFEE OK"},
    {"locationfinished", 140, 24, Done, "LAB DONE"}};

std::vector<uint8_t> Ogg(const soundgen::Pcm& pcm) { return soundgen::EncodeOgg(pcm); }

std::vector<Output> ForensicLabFiles()
{
    std::vector<Output> files = {{Folder + "Images/lab_bg.png", Png(Background())},
                                 {Folder + "Images/tube.png", Png(Tube())},
                                 {Folder + "Images/blood_cell.png", Png(Cell())}};
    for (const Plated& plate : Plates)
        files.push_back({Folder + "Images/" + plate.name + ".png",
                         Png(PlatePicture(plate.w, plate.h, plate.fill, plate.label))});
    for (const CoffeeSample& sample : CoffeeSamples) {
        const std::vector<uint8_t> label = Png(PlatePicture(34, 24, 0xFF9A8A30, sample.letter));
        files.push_back({Folder + "Images/" + sample.label + ".png", label});
        files.push_back({Folder + "Images/" + sample.label + "_table.png", label});
        files.push_back({Folder + "Images/" + sample.contents + ".png", Png(Contents(sample))});
    }
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 2; ++c)
            files.push_back({Folder + "Images/blood_tile_" + std::to_string(r) + "_" + std::to_string(c) + ".png",
                             Png(BloodTile(r, c))});
    const std::pair<uint32_t, const char*> fibers[] = {
        {0xFFE0D0A0, "WOOL"}, {0xFFF8F8F8, "COTTON"}, {0xFFE0C0F0, "SILK"}, {0xFF60C0F0, "NYLON"}};
    for (int n = 1; n <= 4; ++n)
        files.push_back({Folder + "Images/fiber_" + std::to_string(n) + ".png",
                         Png(Fiber(n, fibers[n - 1].first, fibers[n - 1].second))});
    using soundgen::NoteHz;
    const std::pair<const char*, soundgen::Pcm> sounds[] = {
        {"lab_microscope_take_sample", soundgen::Tone(NoteHz(72), 0.08, 44100, 1, 0.3f)},
        {"lab_microscope_put_sample", soundgen::Tone(NoteHz(67), 0.08, 44100, 1, 0.3f)},
        {"lab_microscope_dropper_on", soundgen::Tune({NoteHz(79), NoteHz(84)}, 0.05, 44100, 1, 0.3f)},
        {"lab_microscope_dropper_on2", soundgen::Tune({NoteHz(76), NoteHz(81)}, 0.05, 44100, 1, 0.3f)},
        {"lab_microscope_mark_dead_particles", soundgen::Tone(NoteHz(88), 0.05, 44100, 1, 0.3f)},
        {"lab_mark_take", soundgen::Noise(0.06, 44100, 1, 0.25f, 64)},
        {"lab_mark_stick", soundgen::Noise(0.08, 44100, 1, 0.3f, 65)},
        {"print", soundgen::Noise(0.4, 44100, 1, 0.2f, 66)}};
    for (const auto& [id, pcm] : sounds)
        files.push_back({Folder + "Sounds/" + id + ".ogg", Ogg(pcm)});
    return files;
}

const bool registered = RegisterRoom("ForensicLab", &ForensicLabFiles);

} // namespace

} // namespace roomgen
