// The carved chests (data folders _Locations/Puzzles/DonationBin/ and
// _Locations/Puzzles/Chest2/), their pictures in the Attic and the inventory.
//
// DonationBin (room pixels, 1024 x 630): a 6 x 4 chest of 80-pixel cells with
// its corner at 272, 150; the blocks are placed by the room, centred on their
// cells. The goal is drawn in the background: the brass slot above column 2 and
// the outlined cell under it, and the goal "THE SLOT TAKES BLOCK D" under the
// chest (y 486), not the moves: D wins once let go in that cell, after bar E is
// cut; the second chest names block G its own way. Click targets:
//   door        262, 140  500 x 340  the closed lid over the chest
//   lock        497, 430   30 x  36  takes the key "DONATIONBIN_KEY"
//   paper       300, 170   80 x  60  a note pinned to the lid
//   text_front  560, 170  160 x  40  carved letters on the lid
//   opened      262,  60  500 x  80  the open lid, shown once unlocked
//   chest_key   700, 520   48 x  24  picked into the inventory as DONATIONBIN_KEY
//   pliers      240, 510   80 x  40  picked into the inventory as PLIERS (drawn on a rag
//                                      filling the target)
//   won         362, 520  300 x  60  "HOSE TAKEN", shown once the hose is out and in the strip
//   block e (OBJE) at cells 0-3, row 2: the pliers cut it into OBJG and OBJH, two cells each
//   in that row, lettered E too;
//   block d (the winner after the cut) starts at column 4, row 1 (its middle
//   632, 270): dragged left to column 2 (472, 270), then up to row 0 (472, 190).
// Chest2: a 5 x 3 chest of 80-pixel cells at 312, 190; its seventh block "g"
//   starts at column 2, row 2 (middle 512, 390) and wins at row 0 (512, 230).
//   objk 860, 200 70 x 70 (hidden on the win), shuttle 860, 200 80 x 80, win 362, 520.
// Attic (_Locations/Rooms/Attic/Images/): carved_chest 420, 120 80 x 90 opens
//   DonationBin; carved_chest2 500, 130 70 x 80 opens Chest2.
// Study (_Locations/Rooms/Study/Images/), shown on its floor once the Attic's search is over,
// labelled FROM ATTIC, above the place of Mira's words:
//   carved_chest 665, 490 80 x 90 opens DonationBin; carved_chest2 752, 500 70 x 80
//   opens Chest2.
// Inventory: donationbin_key_inv, pliers_inv (64 x 48), hose_inv (64 x 48, a coil
//   drawn within the slot as the pliers are).
#include "RoomGen.h"

#include "ScreenGen.h"

namespace roomgen {

namespace {

const std::string Folder = "_Locations/Puzzles/DonationBin/";
const std::string Folder2 = "_Locations/Puzzles/Chest2/";
const std::string InventoryFolder = "_Locations/Global/Inventory/";
// Letters cut into the wood, lighter than the carvings so that they read on it.
constexpr uint32_t Letters = 0xFFF0D8A8;
constexpr uint32_t Wood = 0xFF7A4A24, DarkWood = 0xFF4A2A14, Carving = 0xFFC89A5A, Brass = 0xFFD0A020,
                   Steel = 0xFF8A9AA8, Hose = 0xFF2A8A3A;

// The chest with its goal shown: the way out at column 2 above row 0 and the
// cell below it outlined in brass, and under the chest the line naming the
// block that must go out there.
imagegen::Picture Background(const std::string& label, int left, int top, int cols, int rows,
                             const std::string& goal)
{
    imagegen::Picture p = Backdrop(RoomWidth, RoomHeight, 0xFF3A3430, 0xFF4A3A2A, 500, label);
    // The chest body and the grooves of its grid.
    imagegen::FillRect(p, left - 10, top - 10, cols * 80 + 20, rows * 80 + 20, DarkWood);
    imagegen::FillRect(p, left, top, cols * 80, rows * 80, 0xFF2A1A0C);
    for (int c = 0; c <= cols; ++c)
        imagegen::FillRect(p, left + c * 80 - 1, top, 2, rows * 80, 0xFF5A3A1C);
    for (int r = 0; r <= rows; ++r)
        imagegen::FillRect(p, left, top + r * 80 - 1, cols * 80, 2, 0xFF5A3A1C);
    // The way out at column 2, row 0.
    const int exitX = left + 2 * 80;
    imagegen::FillRect(p, exitX + 8, top - 10, 64, 10, Brass);
    imagegen::FillRect(p, exitX + 10, top - 8, 60, 8, 0xFF1A0A04);
    for (const auto& [x, y, w, h] : {Place{exitX + 2, top + 2, 76, 3}, Place{exitX + 2, top + 75, 76, 3},
                                     Place{exitX + 2, top + 2, 3, 76}, Place{exitX + 75, top + 2, 3, 76}})
        imagegen::FillRect(p, x, y, w, h, Brass);
    screengen::DrawLabel(p, left + cols * 40 - screengen::LabelWidth(goal, 2) / 2, top + rows * 80 + 16, 2, goal,
                         Letters);
    return p;
}

// A carved block of w x h cells with its letter.
imagegen::Picture Block(int cols, int rows, const std::string& label, uint32_t fill)
{
    const int w = cols * 80 - 10, h = rows * 80 - 10;
    imagegen::Picture p = imagegen::Blank(w, h, 0x00000000);
    imagegen::FillRect(p, 0, 0, w, h, fill);
    imagegen::FillRect(p, 4, 4, w - 8, h - 8, Carving);
    imagegen::FillEllipse(p, w / 2, h / 2, w / 3, h / 3, fill);
    const int labelWidth = screengen::LabelWidth(label, 2);
    screengen::DrawLabel(p, (w - labelWidth) / 2, h / 2 - 7, 2, label, 0xFFF8F0E0);
    return p;
}

imagegen::Picture Door()
{
    imagegen::Picture p = imagegen::Blank(500, 340, 0x00000000);
    imagegen::FillRect(p, 0, 0, 500, 340, Wood);
    for (int y = 20; y < 340; y += 40)
        imagegen::DrawLine(p, 10, y, 489, y, DarkWood);
    imagegen::FillRect(p, 225, 280, 50, 56, Brass); // the lock plate
    return p;
}

imagegen::Picture Lock()
{
    imagegen::Picture p = imagegen::Blank(30, 36, 0x00000000);
    imagegen::FillRect(p, 0, 10, 30, 26, Brass);
    imagegen::FillEllipse(p, 15, 10, 11, 10, Steel);
    // The shackle's opening is drawn dark, not cut out: a press through it is on the lock.
    imagegen::FillEllipse(p, 15, 10, 6, 6, 0xFF3A2A1A);
    imagegen::FillRect(p, 13, 18, 4, 10, 0xFF000000);
    return p;
}

imagegen::Picture Paper()
{
    imagegen::Picture p = imagegen::Blank(80, 60, 0x00000000);
    imagegen::FillRect(p, 0, 0, 80, 60, 0xFFF0E8D0);
    for (int y = 12; y < 56; y += 10)
        imagegen::DrawLine(p, 8, y, 72, y, 0xFF8A8070);
    return p;
}

imagegen::Picture TextFront()
{
    imagegen::Picture p = imagegen::Blank(160, 40, 0x00000000);
    // Cut into the lid: light letters in a dark recess (the lid's wood is too
    // near the letters' colour).
    LabelOnPlate(p, 6, 12, 2, "ALMS", Carving, DarkWood);
    return p;
}

imagegen::Picture Opened()
{
    imagegen::Picture p = imagegen::Blank(500, 80, 0x00000000);
    imagegen::FillRect(p, 0, 20, 500, 60, Wood);
    imagegen::FillRect(p, 0, 70, 500, 10, DarkWood);
    screengen::DrawLabel(p, 200, 36, 2, "OPEN", Letters);
    return p;
}

// A steel key with a square bow and two bits.
imagegen::Picture Key(int width, int height)
{
    imagegen::Picture p = imagegen::Blank(width, height, 0x00000000);
    const int bow = height - 2, mid = height / 2;
    imagegen::FillRect(p, 1, 1, bow, bow, Steel);
    imagegen::FillRect(p, bow / 3, bow / 3, bow / 3 + 2, bow / 3 + 2, 0x00000000);
    imagegen::FillRect(p, bow, mid - 2, width - bow, 4, Steel);
    for (int bit : {width - 6, width - 14})
        imagegen::FillRect(p, bit, mid, 4, height / 4 + 2, Steel);
    return p;
}

imagegen::Picture Pliers(int width, int height)
{
    // On a rag, so that a click anywhere on the picture takes them: two red
    // handles meeting at the pivot, steel jaws, and the name below.
    imagegen::Picture p = imagegen::Blank(width, height, 0xFF5A6470);
    const int pivotX = width * 3 / 5, pivotY = height / 3;
    for (int d = -2; d <= 2; ++d) {
        imagegen::DrawLine(p, 2, pivotY - 8 + d, pivotX, pivotY + d, 0xFFB02020);
        imagegen::DrawLine(p, 2, pivotY + 8 + d, pivotX, pivotY + d, 0xFFB02020);
    }
    imagegen::FillTriangle(p, pivotX, pivotY - 5, width - 2, pivotY - 1, pivotX, pivotY, Steel);
    imagegen::FillTriangle(p, pivotX, pivotY, width - 2, pivotY + 1, pivotX, pivotY + 5, Steel);
    imagegen::FillEllipse(p, pivotX, pivotY, 4, 4, Steel);
    LabelOnPlate(p, width / 2 - 22, height - 12, 1, "PLIERS", 0xFFF8F0E0, 0xFF2A2E36);
    return p;
}

// A coiled hose: a green ring round a see-through middle, its name across it.
imagegen::Picture HosePicture(int w, int h)
{
    imagegen::Picture p = imagegen::Blank(w, h, 0x00000000);
    imagegen::FillEllipse(p, w / 2, h / 2, w / 2 - 2, h / 2 - 2, Hose);
    imagegen::FillEllipse(p, w / 2, h / 2, w / 4, h / 4, 0x00000000);
    LabelOnPlate(p, w / 2 - 14, h / 2 - 4, 1, "HOSE", 0xFFF8F0E0, 0xFF1A4A22);
    return p;
}

imagegen::Picture WonPlate(const std::string& label)
{
    imagegen::Picture p = imagegen::Blank(300, 60, 0x00000000);
    Plate(p, 0, 0, 300, 60, 0xFF2A7A3A, label);
    return p;
}

imagegen::Picture Shuttle()
{
    imagegen::Picture p = imagegen::Blank(80, 80, 0x00000000);
    imagegen::FillEllipse(p, 40, 40, 36, 14, 0xFFE0D0A0);
    imagegen::FillEllipse(p, 40, 40, 8, 8, DarkWood);
    return p;
}

// A chest with its name; carried down from the attic, it says so below its name.
imagegen::Picture AtticChest(int w, int h, uint32_t fill, const std::string& label, bool carriedDown = false)
{
    imagegen::Picture p = imagegen::Blank(w, h, 0x00000000);
    imagegen::FillRect(p, 0, h / 4, w, h - h / 4, fill);
    imagegen::FillRect(p, 0, 0, w, h / 4, DarkWood);
    imagegen::FillRect(p, w / 2 - 5, h / 4 - 4, 10, 12, Brass);
    screengen::DrawLabel(p, 4, h / 2 + 4, 1, label, Letters);
    if (carriedDown)
        screengen::DrawLabel(p, 4, h / 2 + 16, 1, "FROM ATTIC", Letters);
    return p;
}

struct BlockPicture {
    const char* name;
    int cols, rows;
    const char* label;
};

} // namespace

std::vector<Output> DonationBinFiles()
{
    std::vector<Output> files = {
        {Folder + "Images/donation_bg.png",
         Png(Background("CARVED CHEST", 272, 150, 6, 4, "THE SLOT TAKES BLOCK D"))},
        {Folder + "Images/door.png", Png(Door())},
        {Folder + "Images/lock.png", Png(Lock())},
        {Folder + "Images/paper.png", Png(Paper())},
        {Folder + "Images/text_front.png", Png(TextFront())},
        {Folder + "Images/opened.png", Png(Opened())},
        {Folder + "Images/chest_key.png", Png(Key(48, 24))},
        {Folder + "Images/pliers.png", Png(Pliers(80, 40))},
        {Folder + "Images/won.png", Png(WonPlate("HOSE TAKEN"))},
    };
    const BlockPicture blocks[] = {{"block_a", 1, 1, "A"}, {"block_b", 2, 1, "B"}, {"block_c", 1, 1, "C"},
                                   {"block_e", 4, 1, "E"}, {"block_d", 1, 1, "D"}, {"block_g", 2, 1, "E"},
                                   {"block_h", 2, 1, "E"}}; // the bar's halves, once cut
    for (const BlockPicture& b : blocks)
        files.push_back({Folder + "Images/" + b.name + ".png", Png(Block(b.cols, b.rows, b.label, Wood))});
    files.push_back({InventoryFolder + "Images/donationbin_key_inv.png", Png(Key(80, 40))});
    files.push_back({InventoryFolder + "Images/pliers_inv.png", Png(Pliers(64, 48))});
    files.push_back({InventoryFolder + "Images/hose_inv.png", Png(HosePicture(64, 48))});
    files.push_back({"_Locations/Rooms/Attic/Images/carved_chest.png", Png(AtticChest(80, 90, Wood, "CHEST"))});
    files.push_back({"_Locations/Rooms/Attic/Images/carved_chest2.png", Png(AtticChest(70, 80, DarkWood, "BOX"))});
    // The same chests once carried down to the Study.
    files.push_back({"_Locations/Rooms/Study/Images/carved_chest.png", Png(AtticChest(80, 90, Wood, "CHEST", true))});
    files.push_back({"_Locations/Rooms/Study/Images/carved_chest2.png", Png(AtticChest(70, 80, DarkWood, "BOX", true))});
    return files;
}

std::vector<Output> Chest2Files()
{
    std::vector<Output> files = {
        {Folder2 + "Images/chest2_bg.png", Png(Background("SECOND CHEST", 312, 190, 5, 3, "SLIDE BLOCK G OUT AT THE BRASS SLOT"))},
        {Folder2 + "Images/objk.png", Png(Block(1, 1, "K", DarkWood))},
        {Folder2 + "Images/shuttle.png", Png(Shuttle())},
        {Folder2 + "Images/won.png", Png(WonPlate("SHUTTLE"))},
    };
    for (const char* letter : {"a", "b", "c", "d", "e", "f", "g"}) {
        std::string label = letter;
        label[0] = char(label[0] - 'a' + 'A');
        files.push_back({Folder2 + "Images/block_" + letter + ".png",
                         Png(Block(1, 1, label, std::string(letter) == "g" ? Hose : Wood))});
    }
    return files;
}

} // namespace roomgen
