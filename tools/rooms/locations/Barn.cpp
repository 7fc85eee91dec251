// The hidden-object location "Barn" (class RoomBase, data folder
// _Locations/Rooms/Barn/): the old barn of the find-all game, reached only
// from the find-all map. Four things to find, one plate each.
//
// Barn (1024 x 768, the whole screen: room pixels are screen pixels):
//   things       horseshoe 120, 300 / lantern 420, 180 / bucket 700, 420 / pitchfork 860, 200
//                (x, y of the top-left corner), 80 x 60 each, in the order of items.ini
#include "RoomGen.h"

namespace roomgen {

namespace {

// A location fills the whole screen; the panel covers its lower part.
constexpr int Height = 768;

const std::string Folder = "_Locations/Rooms/Barn/";

std::vector<Output> BarnFiles()
{
    std::vector<Output> files = {
        {Folder + "Images/barn_bg.png", Png(Backdrop(RoomWidth, Height, 0xFF7A4A2A, 0xFF5A4A30, 400, "BARN"))},
    };
    const struct {
        const char* name;
        uint32_t fill;
        const char* label;
    } things[] = {
        {"horseshoe", 0xFF8A8A90, "SHOE"},
        {"lantern", 0xFFE0B030, "LANTERN"},
        {"bucket", 0xFF4A6A8A, "BUCKET"},
        {"pitchfork", 0xFF6A5030, "FORK"},
    };
    for (const auto& thing : things)
        files.push_back({Folder + "Images/" + thing.name + ".png", Png(PlatePicture(80, 60, thing.fill, thing.label))});
    return files;
}

const bool registered = RegisterRoom("Barn", &BarnFiles);

} // namespace

} // namespace roomgen
