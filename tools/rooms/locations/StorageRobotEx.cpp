// The puzzle room "StorageRobotEx" (data folder _Locations/Puzzles/StorageRobotEx/):
// the automated storage's console. Its arm rides a rail to the screen's right
// edge and brings back the box of the address set on four arrow dials. The
// door in the Hall is a text plate of the Hall's objects.ini at (405, 240), 70 x 56.
//
// Pictures and click targets (room pixels, 1024 x 630):
//   ex_bg            0,   0  1024 x 630  the console room, the rail at y 196
//   hand           100, 130    80 x  70  HAND, the arm (shown by the demo's events)
//   hand_bad       100, 130    80 x  70  HAND_BAD, the broken arm; parts fit here
//   part_chain, part_gear, part_claw, part_rubber  104 + 18 i, 176  16 x 16
//                                        CHAIN, GEAR, CLAW, RUBBER on the arm
//   box            110, 200    60 x  40  BOX, carried 10, 70 below the arm
//   boxopen        280, 420   120 x  70  BOXOPEN; boxopen_front 280, 470  120 x 20
//   ledger, lamp   315, 400    50 x  50  LEDGER (03010402), OIL_LAMP (02000705)
//   ledger_page    440, 430   300 x 150  LEDGER_PAGE, the ledger's inset
//   dials SECTION, ROW, SHELF, BIN: text 500 + 100 i, 300, 40 x 40; arrows
//                  arrow_l (#M_..._L) 28 left, arrow_r (#M_..._R) 44 right, 24 x 40
//   enter          890, 300    90 x  40  ENTER
// Flag items (8 x 8 at (0, 0)): NEED_LEDGER, NEED_LAMP (the tasks, in order).
// Sounds (Sounds/): storage_robot_add_detail, storage_robot_broken,
// storage_robot_keys, storage_robot_move, storage_robot_move_back,
// storage_robot_open_box.
#include "RoomGen.h"

#include "ScreenGen.h"
#include "SoundGen.h"

namespace roomgen {

namespace {

const std::string Folder = "_Locations/Puzzles/StorageRobotEx/";
constexpr uint32_t Steel = 0xFF7A8088, Dark = 0xFF202428, Rust = 0xFF8A4A2A, Lit = 0xFF30A0C0;

imagegen::Picture Background()
{
    imagegen::Picture p = Backdrop(RoomWidth, RoomHeight, 0xFF3A4450, 0xFF2A2E30, 380, "STORAGE CONSOLE");
    imagegen::FillRect(p, 100, 196, 924, 6, 0xFF505860); // the rail to the shelves
    for (int x = 880; x < 1024; x += 48)
        imagegen::FillRect(p, x, 60, 40, 120, 0xFF5A4A3A); // shelves at the far end
    imagegen::FillRect(p, 460, 290, 540, 60, Dark);        // the console
    const char* const names[] = {"SECT", "ROW", "SHELF", "BIN"};
    for (int i = 0; i < 4; ++i) {
        imagegen::FillRect(p, 498 + 100 * i, 298, 44, 44, 0xFF101418);
        screengen::DrawLabel(p, 500 + 100 * i, 356, 1, names[i], 0xFFE0E0E0);
    }
    return p;
}

imagegen::Picture Arm(uint32_t body, bool broken)
{
    imagegen::Picture p = imagegen::Blank(80, 70, 0x00000000);
    imagegen::FillRect(p, 30, 0, 20, 40, Steel);
    imagegen::FillRect(p, 10, 36, 60, 12, body);
    imagegen::FillRect(p, 10, 48, 8, 22, body);
    if (!broken)
        imagegen::FillRect(p, 62, 48, 8, 22, body);
    return p;
}

imagegen::Picture Arrow(bool right)
{
    imagegen::Picture p = imagegen::Blank(24, 40, 0xFF303840);
    for (int i = 0; i < 10; ++i) {
        const int x = right ? 6 + i : 17 - i;
        imagegen::FillRect(p, x, 10 + i, 1, 20 - 2 * i, 0xFFE0E0E0);
    }
    return p;
}

std::vector<uint8_t> Ogg(const soundgen::Pcm& pcm) { return soundgen::EncodeOgg(pcm); }

std::vector<Output> StorageRobotExFiles()
{
    std::vector<Output> files = {
        {Folder + "Images/ex_bg.png", Png(Background())},
        {Folder + "Images/hand.png", Png(Arm(Lit, false))},
        {Folder + "Images/hand_bad.png", Png(Arm(Rust, true))},
        {Folder + "Images/box.png", Png(PlatePicture(60, 40, 0xFF9A6A3A, "BOX"))},
        {Folder + "Images/boxopen.png", Png(PlatePicture(120, 70, 0xFF6A4A2A, ""))},
        {Folder + "Images/boxopen_front.png", Png(PlatePicture(120, 20, 0xFF9A6A3A, "OPEN"))},
        {Folder + "Images/ledger.png", Png(PlatePicture(50, 50, 0xFF2A4A8A, "LEDG"))},
        {Folder + "Images/lamp.png", Png(PlatePicture(50, 50, 0xFFD0A030, "LAMP"))},
        {Folder + "Images/ledger_page.png", Png(PlatePicture(300, 150, 0xFFD8D0B0, "LAMP AT 2-0-7-5"))},
        {Folder + "Images/enter.png", Png(PlatePicture(90, 40, 0xFF2A6A3A, "ENTER"))},
        {Folder + "Images/arrow_l.png", Png(Arrow(false))},
        {Folder + "Images/arrow_r.png", Png(Arrow(true))},
    };
    const std::pair<const char*, const char*> parts[] = {
        {"chain", "C"}, {"gear", "G"}, {"claw", "K"}, {"rubber", "R"}};
    for (const auto& [name, label] : parts)
        files.push_back({Folder + "Images/part_" + name + ".png", Png(PlatePicture(16, 16, 0xFFB08A3A, label))});
    using soundgen::NoteHz;
    const auto sound = [&](const std::string& name, const soundgen::Pcm& pcm) {
        files.push_back({Folder + "Sounds/" + name + ".ogg", Ogg(pcm)});
    };
    sound("storage_robot_add_detail", soundgen::Tune({NoteHz(60), NoteHz(67)}, 0.08, 44100, 1, 0.3f));
    sound("storage_robot_broken", soundgen::Tune({NoteHz(45), NoteHz(40)}, 0.12, 44100, 1, 0.3f));
    sound("storage_robot_keys", soundgen::Noise(0.05, 44100, 1, 0.2f, 83));
    sound("storage_robot_move", soundgen::Tone(110.0, 0.6, 44100, 1, 0.2f));
    sound("storage_robot_move_back", soundgen::Tone(98.0, 0.6, 44100, 1, 0.2f));
    sound("storage_robot_open_box", soundgen::Tune({NoteHz(55), NoteHz(62), NoteHz(67)}, 0.06, 44100, 1, 0.3f));
    return files;
}

const bool registered = RegisterRoom("StorageRobotEx", &StorageRobotExFiles);

} // namespace

} // namespace roomgen
