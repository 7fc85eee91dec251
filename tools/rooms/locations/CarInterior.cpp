#include "CarInterior.h"

#include "ScreenGen.h"
#include "SoundGen.h"

namespace roomgen {

namespace {

struct CarPlate {
    const char* object;
    int width, height;
    uint32_t fill;
    const char* label;
    bool bodyOnly;
};

// Room pixels of every plate are in the head comments of the two rooms' files.
const CarPlate Plates[] = {
    {"exit", 100, 40, 0xFF505868, "BACK", false},
    {"message", 220, 60, 0xFFB02030, "HELP", true},
    {"belt", 40, 220, 0xFF606060, "BELT", true},
    {"left_vent_up", 70, 30, 0xFF9090A0, "UP", false},
    {"left_vent_down", 70, 30, 0xFF505060, "DOWN", false},
    {"left_center_vent_up", 70, 30, 0xFF9090A0, "UP", false},
    {"left_center_vent_down", 70, 30, 0xFF505060, "DOWN", false},
    {"right_center_vent_up", 70, 30, 0xFF9090A0, "UP", false},
    {"right_center_vent_down", 70, 30, 0xFF505060, "DOWN", false},
    {"right_vent_up", 70, 30, 0xFF9090A0, "UP", false},
    {"right_vent_down", 70, 30, 0xFF505060, "DOWN", false},
    {"radio_on", 20, 20, 0xFF30E040, "", false},
    {"key_on", 50, 40, 0xFFC8A030, "KEY", true},
    {"keys", 50, 40, 0xFFE0C040, "KEYS", true},
    {"ashtray_opened", 90, 30, 0xFF302820, "ASH", false},
    {"ashtray_closed", 90, 30, 0xFF9A9A9A, "ASHTRAY", false},
    {"gear_shift", 40, 70, 0xFF383838, "GEAR", false},
    {"glove_opened", 180, 80, 0xFF201810, "OPEN", false},
    {"lipstick", 50, 24, 0xFFD02050, "LIP", true},
    {"glove", 180, 80, 0xFF8A6038, "GLOVE", false},
    {"rolldown", 90, 30, 0xFF404048, "WINDOW", false},
    {"door_lock", 40, 30, 0xFF707078, "LOCK", false},
    {"briefcase", 160, 90, 0xFF5A3A20, "CASE", true},
    {"briefcase_open", 160, 90, 0xFF7A5A40, "OPEN CASE", false},
    {"case_papers", 60, 40, 0xFFF0F0E0, "DOC", true},
    {"case_photo", 60, 40, 0xFFE0E0F0, "PHOTO", true},
    {"cell_phone", 40, 60, 0xFF202028, "CELL", true},
    {"book", 90, 40, 0xFF3050A0, "BOOK", false},
    {"letter", 70, 40, 0xFFF4F0D8, "LETTER", false},
    {"coffee_cup", 40, 50, 0xFFE8E8E8, "CUP", true},
    {"sloshed_coffee", 120, 40, 0xFF6A4020, "COFFEE", false},
    {"laptop_screen", 120, 55, 0xFF3070D0, "SCREEN", true},
    {"notebook", 140, 70, 0xFF404040, "LAPTOP", true},
    {"preset1", 50, 40, 0, "", false},
    {"preset2", 50, 40, 0, "", false},
    {"inset", 140, 180, 0xFFF4F0D8, "", false}, // drawn by CarInteriorLetterInset
};

// Each car's goal under the windscreen, and the plate that covers it once done.
constexpr int GoalX = 200, GoalY = 208;
constexpr const char* NoemieGoal = "GOAL - A SAMPLE OF THE SPILLED COFFEE, WITH THE TEST KIT";
// The car ends with her cup tipped (her last words come then): the goal names it.
constexpr const char* VeloraGoal = "GOAL - STOP ENGINE, OPEN GLOVE BOX, WRITE ON GLASS, TIP CUP";
constexpr const char* NoemieDone = "DONE - COFFEE SAMPLE TAKEN ON THE SWAB";
constexpr const char* VeloraDone = "DONE - HER LAST WORD, HELP, READ";

// The exhaust seeping in while the engine runs (the effects #P_PRESET01 and
// #P_PRESET02): loose grey puffs, nothing that looks like a control.
imagegen::Picture ExhaustPuff(int w, int h)
{
    imagegen::Picture p = imagegen::Blank(w, h, 0x00000000);
    imagegen::FillEllipse(p, w / 3, h / 2, w / 4, h / 3, 0x60B8B8C0);
    imagegen::FillEllipse(p, 2 * w / 3, h / 3, w / 5, h / 5, 0x48C8C8D0);
    return p;
}

// The fog on the glass of the car with the body (the #M_GLASS target), named
// under the place where HELP comes.
constexpr uint32_t Fog = 0xFFC4CED8;

// The dashboard under the windscreen, the radio in its middle.
imagegen::Picture Dashboard(const std::string& label, const std::string& goal, bool fogged)
{
    imagegen::Picture p = imagegen::Blank(RoomWidth, RoomHeight, 0xFF2A2A32);
    imagegen::FillRect(p, 200, 20, 624, 180, 0xFF7098B8); // windscreen
    if (fogged) {
        imagegen::FillRect(p, 300, 30, 420, 150, Fog);
        for (int y = 44; y < 180; y += 34) // streaks where drops ran down
            imagegen::FillRect(p, 320 + (y * 7) % 380, y, 3, 24, 0xFFB0BCC8);
        screengen::DrawLabel(p, 310, 158, 2, "FOGGED GLASS", 0xFF283848);
    }
    imagegen::FillRect(p, 0, 230, RoomWidth, 200, 0xFF3A3A44);
    imagegen::FillRect(p, 440, 280, 110, 50, 0xFF181818); // radio
    screengen::DrawLabel(p, 456, 298, 2, "RADIO", 0xFFE0E0E0);
    screengen::DrawLabel(p, TitleX, TitleY, 2, label, 0xFFF0F0F0); // left of the windscreen
    screengen::DrawLabel(p, GoalX, GoalY, 2, goal, 0xFFF0E070);     // between windscreen and dashboard
    return p;
}

// Velora's spilled coffee with her cup lying in it, on its side at the left,
// its mouth to the puddle and its handle up.
imagegen::Picture TippedCupInCoffee(imagegen::Picture p)
{
    constexpr uint32_t China = 0xFFE8E8E8;
    imagegen::FillRect(p, 3, 14, 18, 18, China);
    imagegen::FillEllipse(p, 21, 23, 3, 9, 0xFF3A2010);
    imagegen::FillRect(p, 7, 8, 10, 3, China);
    imagegen::FillRect(p, 7, 8, 3, 7, China);
    imagegen::FillRect(p, 14, 8, 3, 7, China);
    return p;
}

// The letter's inset: its words in ink on the paper, and the photo that was
// folded inside it, its crease across it: two people side by side.
imagegen::Picture CarInteriorLetterInset()
{
    constexpr int W = 140, H = 180;
    constexpr uint32_t Paper = 0xFFF4F0D8, Ink = 0xFF283048, Edge = 0xFF8A8070;
    imagegen::Picture p = imagegen::Blank(W, H, Edge);
    imagegen::FillRect(p, 2, 2, W - 4, H - 4, Paper);
    const char* const lines[] = {"MEET ME TONIGHT", "AT THE USUAL", "PLACE. COME ALONE."};
    int y = 10;
    for (const char* line : lines) {
        screengen::DrawLabel(p, 10, y, 1, line, Ink);
        y += 12;
    }
    constexpr int PhotoX = 20, PhotoY = 62, PhotoW = 100, PhotoH = 104;
    imagegen::FillRect(p, PhotoX, PhotoY, PhotoW, PhotoH, 0xFFFAFAFA); // its white border
    imagegen::FillRect(p, PhotoX + 5, PhotoY + 5, PhotoW - 10, PhotoH - 10, 0xFF8AA0B4);
    imagegen::FillRect(p, PhotoX + 5, PhotoY + 70, PhotoW - 10, PhotoH - 75, 0xFF6A7A5A); // the ground
    for (const int cx : {PhotoX + 36, PhotoX + 64}) {
        imagegen::FillEllipse(p, cx, PhotoY + 30, 8, 9, 0xFFE0B890);
        imagegen::FillRect(p, cx - 10, PhotoY + 40, 20, 36, cx < PhotoX + 50 ? 0xFF5A3A6A : 0xFF3A4A6A);
    }
    imagegen::FillRect(p, PhotoX, PhotoY + PhotoH / 2, PhotoW, 1, 0xFFC8CCD0); // the fold
    return p;
}

std::vector<uint8_t> Ogg(const soundgen::Pcm& pcm) { return soundgen::EncodeOgg(pcm); }

} // namespace

std::vector<Output> CarInteriorFiles(const std::string& room, bool withBody)
{
    const std::string folder = "_Locations/Rooms/" + room + "/";
    std::vector<Output> files = {
        {folder + "Images/car_bg.png",
         Png(Dashboard(withBody ? "CAR VELORA" : "CAR NOEMIE", withBody ? VeloraGoal : NoemieGoal, withBody))},
        {folder + "Images/done.png", Png(PlatePicture(720, 28, 0xFF2A7A3A, withBody ? VeloraDone : NoemieDone))}};
    for (const CarPlate& plate : Plates) {
        if (!withBody && plate.bodyOnly)
            continue;
        const bool puff = std::string(plate.object).starts_with("preset");
        imagegen::Picture picture = puff ? ExhaustPuff(plate.width, plate.height)
                                         : PlatePicture(plate.width, plate.height, plate.fill, plate.label);
        if (withBody && std::string(plate.object) == "sloshed_coffee")
            picture = TippedCupInCoffee(std::move(picture));
        if (std::string(plate.object) == "inset")
            picture = CarInteriorLetterInset();
        files.push_back({folder + "Images/" + plate.object + ".png", Png(picture)});
    }

    using soundgen::NoteHz;
    const std::vector<uint8_t> click = Ogg(soundgen::Tone(NoteHz(84), 0.08, 44100, 1, 0.3f));
    const std::vector<uint8_t> comment = Ogg(soundgen::Tune({NoteHz(64), NoteHz(67)}, 0.15, 44100, 1, 0.3f));
    const std::vector<uint8_t> radio = Ogg(soundgen::Tune({NoteHz(60), NoteHz(64), NoteHz(67), NoteHz(72)}, 0.25));
    std::vector<std::pair<std::string, const std::vector<uint8_t>*>> sounds = {
        {"smokedcar_radio", &radio},         {"smokedcar_radio_on", &click},   {"smokedcar_radio_off", &click},
        {"smokedcar_ashtray", &click},       {"smokedcar_glove_compartment", &click},
        {"smokedcar_door_locked", &comment}, {"smokedcar_rolldown_buttons", &comment},
        {"smokedcar_briefcase", &comment},   {"smokedcar_cell_phone", &comment},
        {"smokedcar_letter", &click},        {"smokedcar_lipstick_on_glass", &comment},
        {"smokedcar_book", &comment},        {"smokedcar_gear_shift", &comment},
        {"smokedcar_spill_coffee", &comment}, {"smokedcar_vent", &click}};
    const std::vector<uint8_t> engine = Ogg(soundgen::Noise(0.5, 44100, 1, 0.12f, 72));
    const std::vector<uint8_t> voice = Ogg(soundgen::Tune({NoteHz(57), NoteHz(59), NoteHz(57)}, 0.3, 44100, 1, 0.3f));
    if (withBody)
        for (const auto& [id, bytes] : std::vector<std::pair<std::string, const std::vector<uint8_t>*>>{
                 {"smokedcar_belt", &comment},
                 {"smokedcar_engine", &engine},
                 {"smokedcar_engine_off", &comment},
                 {"smokedcar_keys", &click},
                 {"smokedcar_glass", &comment},
                 {"smokedcar_glove_locked", &click},
                 {"smokedcar_coffe_cup", &comment},
                 {"smokedcar_laptop", &comment},
                 {"smokedcar_pen_on_glass", &click},
                 {"smokedcar_pointer_on_lipstick", &click},
                 {"smokedcar_voice_engine", &voice},
                 {"smokedcar_voice_last", &voice}})
            sounds.emplace_back(id, bytes);
    for (const auto& [id, bytes] : sounds)
        files.push_back({folder + "Sounds/" + id + ".ogg", *bytes});
    return files;
}

std::vector<Output> CarInventoryFiles()
{
    const std::string folder = "_Locations/Global/Inventory/Images/";
    const std::pair<const char*, std::pair<uint32_t, const char*>> items[] = {
        {"test_kit_inv", {0xFF3A7A5A, "KIT"}},     {"fabric_sample_inv", {0xFF8A5AA0, "FABRIC"}},
        {"cotton_swab_inv", {0xFFE8E8F0, "SWAB"}}, {"car_keys_inv", {0xFFE0C040, "CAR KEYS"}},
        {"lipstick_inv", {0xFFD02050, "LIP"}}};
    std::vector<Output> files;
    for (const auto& [name, look] : items)
        files.push_back({folder + name + ".png", Png(PlatePicture(72, 48, look.first, look.second))});
    return files;
}

} // namespace roomgen
