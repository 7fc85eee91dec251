// The hidden-object scene "Dumpster" (class "Dumpster", data folder
// _Locations/Rooms/Dumpster/): twelve things to find and the three pieces of
// a broken cup, each piece paired with its inventory item (CUP_PIECE1..3).
//
// Dumpster (room pixels = screen pixels):
//   things       40 + 125 i, 260 (i 0..5) and 40 + 125 i, 420   80 x 60  the
//                twelve things to find, in the order of items.ini, clear of
//                the search list (824..1024, 300..560)
//   fragment_N   150, 150 / 500, 160 / 850, 140   50 x 40  the cup pieces: white shards
//                                                          with a blue rim, named CUP
//   to_hall      950,  42   70 x  50  back to the Hall
//   cup_done     280, 150  300 x  44  "CUP PIECES ALL FOUND" and where they go (CATPIECES_ININV)
//   search_done  280, 340  300 x  44  "SEARCH DONE" (HO_FINISHED)
// The Hall's door: HallTown.cpp.
#include "RoomGen.h"

#include "ScreenGen.h"
#include "ToolPictures.h"

namespace roomgen {

namespace {

const std::string Folder = "_Locations/Rooms/Dumpster/";

// The pieces all picked, and where they go.
imagegen::Picture CupDone()
{
    constexpr uint32_t Fill = 0xFF2A7A3A;
    imagegen::Picture p = PlatePicture(300, 44, Fill, "");
    for (const auto& [y, line] : {std::pair{6, "CUP PIECES ALL FOUND"}, std::pair{24, "FOR THE CLIFF TOP TABLE"}})
        screengen::DrawLabel(p, (300 - screengen::LabelWidth(line, 2)) / 2, y, 2, line, LabelInk(Fill));
    return p;
}

std::vector<Output> DumpsterFiles()
{
    std::vector<Output> files = {
        {Folder + "Images/dumpster_bg.png", Png(Backdrop(RoomWidth, RoomHeight, 0xFF4A5A4A, 0xFF3A3A32, 230, "DUMPSTER"))},
        {Folder + "Images/to_hall.png", Png(PlatePicture(70, 50, 0xFF604830, "HALL"))},
        {Folder + "Images/cup_done.png", Png(CupDone())},
        {Folder + "Images/search_done.png", Png(PlatePicture(300, 44, 0xFF2A7A3A, "SEARCH DONE"))},
    };
    const struct {
        const char* name;
        uint32_t fill;
        const char* label;
    } things[] = {{"bottle", 0xFF2A7A3A, "BOTTLE"}, {"can", 0xFFA0A0A8, "CAN"},    {"shoe", 0xFF5A3A2A, "SHOE"},
                  {"glove", 0xFFC0A060, "GLOVE"},   {"box", 0xFFA07A4A, "BOX"},    {"keys", 0xFFC0B020, "KEYS"},
                  {"spoon", 0xFFB0B0B0, "SPOON"},   {"tape", 0xFF505050, "VIDEO"},  {"lid", 0xFF7A2A2A, "LID"},
                  {"sock", 0xFF2A4A8A, "SOCK"},     {"bulb", 0xFFE0E070, "BULB"}, {"comb", 0xFF8A2A7A, "COMB"}};
    for (const auto& thing : things)
        files.push_back({Folder + "Images/" + thing.name + ".png", Png(PlatePicture(80, 60, thing.fill, thing.label))});
    for (int n = 1; n <= 3; ++n)
        files.push_back({Folder + "Images/fragment_" + std::to_string(n) + ".png", Png(CupPiecePicture(50, 40, n))});
    return files;
}

const bool registered = RegisterRoom("Dumpster", &DumpsterFiles);

} // namespace

} // namespace roomgen
