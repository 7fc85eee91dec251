// The puzzle room "StorageRobot" (data folder _Locations/Puzzles/StorageRobot/):
// the storage's fetching robot, repaired with four parts and sent by four
// address dials. The parts, the necklace and the plan as the inventory shows
// them are drawn here too (StorageRobotInventoryFiles, written by the inventory
// room). The robot's door in the Hall is a text plate of the Hall's
// objects.ini at (405, 180), 70 x 50.
//
// Pictures and click targets (room pixels, 1024 x 630):
//   robot_bg          0,   0  1024 x 630  the storage, the window, the bench; click to step back;
//                                         each part's place (the _PH targets below) is outlined
//                                         on the bench and named: CHAIN under its pegs, GEAR,
//                                         BAND and CLAW above theirs
//   ROBOT_AREA       60,  60   820 x 220  the window the robot rides in (a rectangle); the
//                                         robot stops with its left edge at x 796
//   robot_broken    100, 160   120 x 100  ROBOT, the broken robot
//   robot / robot_box 100, 160 120 x 100  ROBOT_REPAIRED / ROBOT_WITH_BOX
//   chain1, chain2  100 / 140, 320  30 x 80  the chain's two empty pegs (CHAIN_PH over both, 70 x 80)
//   chain_fixed     100, 320    70 x  80  CHAIN_RESTORED
//   gear_wheel      200, 330    60 x  60  GEAR_WHEEL (GEAR_WHEEL_PH the same rectangle)
//   band            280, 330    60 x  60  RUBBER_BAND (RUBBER_BAND_PH)
//   claw            360, 330    60 x  60  MECHANICAL_CLAW (MECHANICAL_CLAW_PH); the placed
//                                         parts stay drawn once the robot is repaired (the
//                                         investigation's events show them again)
//   dials  D_SECTION, D_ROW, D_SHELF, D_BIN  560 + 60 i, 340  50 x 40 (text; a click adds one)
//   enter           820, 340    80 x  40  ENTER
//   box, box_open   100, 460    60 x  50  BOX / BOX_OPENED
//   necklace        180, 460    50 x  50  NECKLACE (picked)
//   book            250, 460    50 x  50  BOOK (opens the close-up "HistoryBook")
//   book_taken      250, 460    50 x  50  BOOK_TAKEN: the right book, kept where it lay once
//                                         taken (the next trip hides BOOK); opens "HistoryBook"
//   roll_up         320, 460    50 x  50  ROLL_UP (picked)
//   roll_up_inset   460, 396   300 x 150  ROLL_UP_INSET, the plan of the mines: the shaft's cave 1,
//                                         its EXIT 2 up to cave 11 and the hole there; clear of
//                                         Mira's words
//   loose parts     860 / 930, 405 / 470  50 x 50  chain, gear; band, claw (picked), clear
//                                         of the right panel (from y 568)
// The addresses: necklace 2761, book 8734, roll-up 8721.
// Flag items (8 x 8 at (0, 0), hidden): NEED_REPAIR, NEED_NECKLACE, NEED_BOOK,
// NEED_ROLL_UP, ENTER_2761, NECKLACE_TAKEN, ROLL_UP_TAKEN.
#include "StorageRobot.h"

#include "ScreenGen.h"

#include <utility>

namespace roomgen {

namespace {

const std::string Folder = "_Locations/Puzzles/StorageRobot/";
const std::string InventoryFolder = "_Locations/Global/Inventory/";
constexpr uint32_t Steel = 0xFF7A8088, Dark = 0xFF202428, Brass = 0xFFB08A3A;
constexpr uint32_t Bench = 0xFF5A4A3A, Mark = 0xFFD8D0B8, BookRed = 0xFF6A2A2A, PegIron = 0xFF34383E;

struct BenchPlace {
    Place place;
    const char* label;
    int labelY;
};
// The parts' places (their click targets) and where their names go.
const BenchPlace BenchPlaces[] = {{{100, 320, 70, 80}, "CHAIN", 402},
                                  {{200, 330, 60, 60}, "GEAR", 321},
                                  {{280, 330, 60, 60}, "BAND", 321},
                                  {{360, 330, 60, 60}, "CLAW", 321}};

imagegen::Picture Background()
{
    imagegen::Picture p = Backdrop(RoomWidth, RoomHeight, 0xFF3A4048, 0xFF2A2A2A, 300, "STORAGE ROBOT");
    // The wall hides the rails beyond the window; the window shows the aisle.
    imagegen::FillRect(p, 56, 56, 828, 228, 0xFF101418);
    imagegen::FillRect(p, 60, 60, 820, 220, 0xFF506070);
    imagegen::FillRect(p, 60, 262, 820, 8, 0xFF303030); // the rail
    imagegen::FillRect(p, 90, 310, 340, 100, Bench); // the repair bench
    // Each part's place on the bench: its outline and its name (over the outline
    // for the chain, whose halves hang there; above it for the others).
    for (const auto& [place, label, labelY] : BenchPlaces) {
        const auto& [x, y, w, h] = place;
        for (const auto& [fx, fy, fw, fh] : {Place{x, y, w, 2}, Place{x, y + h - 2, w, 2}, Place{x, y, 2, h},
                                             Place{x + w - 2, y, 2, h}})
            imagegen::FillRect(p, fx, fy, fw, fh, Mark);
        screengen::DrawLabel(p, x + (w - screengen::LabelWidth(label, 1)) / 2, labelY, 1, label, LabelInk(Bench));
    }
    for (int i = 0; i < 4; ++i)
        imagegen::FillRect(p, 556 + 60 * i, 336, 58, 48, Dark);
    screengen::DrawLabel(p, 560, 390, 1, "SECT  ROW  SHELF BIN", 0xFFE0E0E0);
    return p;
}

imagegen::Picture Robot(uint32_t body, bool box)
{
    imagegen::Picture p = imagegen::Blank(120, 100, 0x00000000);
    imagegen::FillRect(p, 20, 20, 80, 60, body);
    imagegen::FillEllipse(p, 35, 88, 12, 12, Dark);
    imagegen::FillEllipse(p, 85, 88, 12, 12, Dark);
    imagegen::FillRect(p, 50, 4, 20, 16, Steel);
    if (box)
        imagegen::FillRect(p, 40, 30, 40, 30, 0xFF9A6A3A);
    return p;
}

imagegen::Picture Part(int w, int h, uint32_t fill, const std::string& label)
{
    imagegen::Picture p = imagegen::Blank(w, h, 0x00000000);
    imagegen::FillEllipse(p, w / 2, h / 2, w / 2 - 2, h / 2 - 2, fill);
    screengen::DrawLabel(p, 4, h / 2 - 3, 1, label, LabelInk(fill));
    return p;
}

// An empty peg the chain hangs from: a bare rod and its hook plate, no links
// until the chain is in (CHAIN_RESTORED).
imagegen::Picture ChainHalf()
{
    imagegen::Picture p = imagegen::Blank(30, 80, 0x00000000);
    imagegen::FillRect(p, 12, 0, 6, 60, PegIron);
    imagegen::FillRect(p, 4, 60, 22, 20, PegIron);
    return p;
}

// The plan of the shaft: its first cave, its second exit up to
// cave 11 and the hole there down to the camp (as the shaft's links are).
imagegen::Picture MinesPlan()
{
    constexpr uint32_t Paper = 0xFFE0D4B0, Ink = 0xFF3A2A1A, Hole = 0xFF101010;
    imagegen::Picture p = imagegen::Blank(300, 150, Ink);
    imagegen::FillRect(p, 3, 3, 294, 144, Paper);
    const std::string title = "PLAN OF THE SHAFT";
    screengen::DrawLabel(p, (300 - screengen::LabelWidth(title, 2)) / 2, 8, 2, title, Ink);
    // The caves as outlined boxes, the way between them a line.
    const auto cave = [&](int x, int y, const std::string& label) {
        imagegen::FillRect(p, x, y, 110, 30, Ink);
        imagegen::FillRect(p, x + 2, y + 2, 106, 26, Paper);
        screengen::DrawLabel(p, x + (110 - screengen::LabelWidth(label, 2)) / 2, y + 8, 2, label, Ink);
    };
    cave(20, 112, "CAVE 1");
    cave(20, 40, "CAVE 11");
    imagegen::FillRect(p, 73, 70, 4, 42, Ink);
    screengen::DrawLabel(p, 84, 84, 2, "EXIT 2", Ink);
    imagegen::FillEllipse(p, 200, 55, 34, 12, Hole);
    screengen::DrawLabel(p, 176, 74, 2, "HOLE", Ink);
    screengen::DrawLabel(p, 160, 96, 2, "DOWN TO", Ink);
    screengen::DrawLabel(p, 160, 116, 2, "THE CAMP", Ink);
    return p;
}

std::vector<Output> StorageRobotFiles()
{
    std::vector<Output> files = {
        {Folder + "Images/robot_bg.png", Png(Background())},
        {Folder + "Images/robot_broken.png", Png(Robot(0xFF6A5A5A, false))},
        {Folder + "Images/robot.png", Png(Robot(0xFFC04030, false))},
        {Folder + "Images/robot_box.png", Png(Robot(0xFFC04030, true))},
        {Folder + "Images/chain1.png", Png(ChainHalf())},
        {Folder + "Images/chain2.png", Png(ChainHalf())},
        {Folder + "Images/chain_fixed.png", Png(PlatePicture(70, 80, Steel, "CHAIN"))},
        {Folder + "Images/gear_wheel.png", Png(Part(60, 60, Brass, "GEAR"))},
        {Folder + "Images/band.png", Png(Part(60, 60, 0xFF3A3A3A, "BAND"))},
        {Folder + "Images/claw.png", Png(Part(60, 60, Steel, "CLAW"))},
        {Folder + "Images/enter.png", Png(PlatePicture(80, 40, 0xFF2A6A3A, "ENTER"))},
        {Folder + "Images/box.png", Png(PlatePicture(60, 50, 0xFF9A6A3A, "BOX"))},
        {Folder + "Images/box_open.png", Png(PlatePicture(60, 50, 0xFF6A4A2A, "OPEN"))},
        {Folder + "Images/necklace.png", Png(Part(50, 50, 0xFFE0D060, "NECK"))},
        {Folder + "Images/book.png", Png(PlatePicture(50, 50, BookRed, "BOOK"))},
        {Folder + "Images/book_taken.png", Png(PlatePicture(50, 50, BookRed, "BOOK"))},
        {Folder + "Images/roll_up.png", Png(Part(50, 50, 0xFFE0D8C0, "ROLL"))},
        {Folder + "Images/roll_up_inset.png", Png(MinesPlan())},
        {Folder + "Images/chain_loose.png", Png(Part(50, 50, Steel, "CHN"))},
        {Folder + "Images/gear_loose.png", Png(Part(50, 50, Brass, "GEAR"))},
        {Folder + "Images/band_loose.png", Png(Part(50, 50, 0xFF3A3A3A, "BAND"))},
        {Folder + "Images/claw_loose.png", Png(Part(50, 50, Steel, "CLAW"))},
    };
    return files;
}

const bool registered = RegisterRoom("StorageRobot", &StorageRobotFiles);

} // namespace

std::vector<Output> StorageRobotInventoryFiles()
{
    const std::pair<const char*, const char*> inventory[] = {{"chain", "CHN"},    {"gear", "GEAR"},
                                                             {"band", "BAND"},    {"claw", "CLAW"},
                                                             {"necklace", "NK 2761"}, {"storage_plan", "PLAN"},
                                                             {"ledger", "LEDG"},   {"oil_lamp", "LAMP"}};
    std::vector<Output> files;
    for (const auto& [name, label] : inventory)
        files.push_back({InventoryFolder + "Images/" + name + "_inv.png", Png(Part(50, 50, Brass, label))});
    return files;
}

} // namespace roomgen
