// The puzzle room "Vase" (data folder _Locations/Puzzles/Vase/): a broken vase
// put together again on its pedestal, with its pieces as the inventory shows
// them and the Study's vase that opens the puzzle.
//
// Pictures (room pixels, 1024 x 630):
//   vase_bg     0,   0  1024 x 630  the pedestal with the two supports, and
//                                    the outlines of the four pieces where
//                                    they go, numbered as the pieces
//   piece_11  432, 400    80 x  60  base, left half   (put first, as piece_12)
//   piece_12  512, 400    80 x  60  base, right half
//   piece_1   452, 300   120 x 100  body, rests on the base
//   piece_2   472, 220    80 x  80  neck, rests on the body
//   won       362,  40   300 x  60  "WHOLE AGAIN", shown when solved
// Inventory (_Locations/Global/Inventory/Images/): the four pieces under the
// same names with "_inv" (the body cut down to the strip's 80 x 80), and
// pieces_group (the two packed pieces).
// Study (_Locations/Rooms/Study/Images/), room pixels:
//   vase        240, 400  60 x 90   opens the puzzle: broken, its neck gone, jagged and cracked
//   vase_whole  240, 400  60 x 90   the same vase whole, once solved
//   shard_11    100, 440  40 x 30   picked as PIECE_11
//   shard_12    150, 470  40 x 30   picked as PIECE_12
//   shard_1     100, 500  40 x 30   picked as PIECE_1 (packed in PIECES_GROUP)
//   shard_2     150, 520  40 x 30   picked as PIECE_2 (packed in PIECES_GROUP)
#include "RoomGen.h"

#include "ScreenGen.h"

#include <algorithm>
#include <tuple>

namespace roomgen {

namespace {

const std::string Folder = "_Locations/Puzzles/Vase/";
const std::string InventoryFolder = "_Locations/Global/Inventory/";
constexpr uint32_t Clay = 0xFFC0703A, Glaze = 0xFF2A6A9A, Crack = 0xFF3A1A0A, Wall = 0xFF40384A;

imagegen::Picture Background()
{
    imagegen::Picture p = Backdrop(RoomWidth, RoomHeight, Wall, 0xFF2A2630, 480, "VASE");
    // Where the loose pieces go: their outlines, numbered as the pieces are.
    for (const auto& [x, y, w, h, label] :
         {std::tuple{432, 400, 80, 60, "11"}, std::tuple{512, 400, 80, 60, "12"}, std::tuple{452, 300, 120, 100, "1"},
          std::tuple{472, 220, 80, 80, "2"}}) {
        imagegen::FillEllipse(p, x + w / 2, y + h / 2, w / 2, h / 2, 0xFFD8D0B8);
        imagegen::FillEllipse(p, x + w / 2, y + h / 2, w / 2 - 3, h / 2 - 3, Wall);
        screengen::DrawLabel(p, x + w / 2 - screengen::LabelWidth(label, 2) / 2, y + h / 2 - 8, 2, label,
                             LabelInk(Wall));
    }
    imagegen::FillRect(p, 392, 460, 240, 30, 0xFF8A8A8A); // pedestal top
    imagegen::FillRect(p, 412, 490, 200, 100, 0xFF6A6A6A);
    // The supports the base halves stand on.
    imagegen::FillRect(p, 440, 452, 64, 8, 0xFFB0B0B0);
    imagegen::FillRect(p, 520, 452, 64, 8, 0xFFB0B0B0);
    return p;
}

// One piece: clay with its glaze band (the colour of its shard on the Study's
// floor), a crack line on its broken edges and its label.
imagegen::Picture Piece(int w, int h, const std::string& label, uint32_t band)
{
    imagegen::Picture p = imagegen::Blank(w, h, 0x00000000);
    imagegen::FillEllipse(p, w / 2, h / 2, w / 2, h / 2, Clay);
    imagegen::FillRect(p, w / 8, h / 3, w - w / 4, h / 6, band);
    imagegen::DrawLine(p, 0, 0, w - 1, 0, Crack);
    imagegen::DrawLine(p, 0, h - 1, w - 1, h - 1, Crack);
    const int labelWidth = screengen::LabelWidth(label, 1);
    screengen::DrawLabel(p, (w - labelWidth) / 2, h - 12, 1, label, 0xFFF8F0E0);
    return p;
}

imagegen::Picture Won()
{
    imagegen::Picture p = imagegen::Blank(300, 60, 0x00000000);
    Plate(p, 0, 0, 300, 60, 0xFF2A7A3A, "WHOLE AGAIN");
    return p;
}

imagegen::Picture Group()
{
    imagegen::Picture p = imagegen::Blank(80, 80, 0x00000000);
    imagegen::FillRect(p, 4, 20, 72, 56, 0xFF8A6A3A); // a crate
    imagegen::FillEllipse(p, 28, 20, 16, 14, Clay);
    imagegen::FillEllipse(p, 52, 18, 14, 12, Glaze);
    screengen::DrawLabel(p, 8, 56, 1, "PIECES", 0xFFF8F0E0);
    return p;
}

// The Study's vase: whole, or broken (its neck gone, the body's top jagged
// and cracked, the pieces kept on the floor beside it).
imagegen::Picture StudyVase(bool broken)
{
    imagegen::Picture p = imagegen::Blank(60, 90, 0x00000000);
    imagegen::FillEllipse(p, 30, 58, 28, 30, Clay);
    imagegen::FillRect(p, 6, 52, 48, 8, Glaze);
    if (!broken) {
        imagegen::FillRect(p, 20, 4, 20, 30, Clay);
        return p;
    }
    imagegen::FillTriangle(p, 0, 24, 26, 24, 14, 42, 0x00000000);
    imagegen::FillTriangle(p, 32, 24, 59, 24, 46, 40, 0x00000000);
    imagegen::DrawLine(p, 22, 40, 38, 70, Crack);
    imagegen::DrawLine(p, 14, 42, 10, 62, Crack);
    imagegen::DrawLine(p, 46, 40, 50, 56, Crack);
    return p;
}

// A shard lying on the Study's floor.
imagegen::Picture Shard(int w, int h, uint32_t band)
{
    imagegen::Picture p = imagegen::Blank(w, h, 0x00000000);
    imagegen::FillEllipse(p, w / 2, h / 2, w / 2, h / 2 - 2, Clay);
    imagegen::FillRect(p, w / 6, h / 2 - 3, w - w / 3, 6, band);
    imagegen::DrawLine(p, 2, h / 2, w - 3, h / 3, Crack);
    return p;
}

struct PieceSize {
    const char* name;
    int w, h;
    const char* label;
    uint32_t band;
};
const PieceSize Pieces[] = {{"piece_11", 80, 60, "11", Glaze},
                            {"piece_12", 80, 60, "12", 0xFF9A2A2A},
                            {"piece_1", 120, 100, "1", 0xFF2A8A3A},
                            {"piece_2", 80, 80, "2", 0xFFB0A020}};

} // namespace

std::vector<Output> VaseFiles()
{
    std::vector<Output> files = {{Folder + "Images/vase_bg.png", Png(Background())},
                                 {Folder + "Images/won.png", Png(Won())}};
    for (const PieceSize& piece : Pieces) {
        files.push_back({Folder + "Images/" + piece.name + ".png", Png(Piece(piece.w, piece.h, piece.label, piece.band))});
        // The strip's slots take at most 80 x 80.
        files.push_back({InventoryFolder + "Images/" + piece.name + "_inv.png",
                         Png(Piece(std::min(piece.w, 80), std::min(piece.h, 80), piece.label, piece.band))});
    }
    files.push_back({InventoryFolder + "Images/pieces_group.png", Png(Group())});
    files.push_back({"_Locations/Rooms/Study/Images/vase.png", Png(StudyVase(true))});
    files.push_back({"_Locations/Rooms/Study/Images/vase_whole.png", Png(StudyVase(false))});
    for (const PieceSize& piece : Pieces) // the shard on the floor: "piece_N" picked as PIECE_N
        files.push_back({"_Locations/Rooms/Study/Images/shard_" + std::string(piece.name + 6) + ".png",
                         Png(Shard(40, 30, piece.band))});
    return files;
}

} // namespace roomgen
