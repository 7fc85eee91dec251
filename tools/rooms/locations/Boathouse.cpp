// The hidden-object location "Boathouse" (class RoomBase, data folder
// _Locations/Rooms/Boathouse/): the boathouse of the find-all game, reached only
// from the find-all map. Four things to find, one plate each.
//
// Boathouse (1024 x 768, the whole screen: room pixels are screen pixels):
//   things       oar 160, 420 / anchor 460, 260 / rope 760, 160 / buoy 620, 450
//                (x, y of the top-left corner), 80 x 60 each, in the order of items.ini
#include "RoomGen.h"

namespace roomgen {

namespace {

// A location fills the whole screen; the panel covers its lower part.
constexpr int Height = 768;

const std::string Folder = "_Locations/Rooms/Boathouse/";

std::vector<Output> BoathouseFiles()
{
    std::vector<Output> files = {
        {Folder + "Images/boathouse_bg.png", Png(Backdrop(RoomWidth, Height, 0xFF2A4A6A, 0xFF30404A, 400, "BOATHOUSE"))},
    };
    const struct {
        const char* name;
        uint32_t fill;
        const char* label;
    } things[] = {
        {"oar", 0xFFA07A4A, "OAR"},
        {"anchor", 0xFF505058, "ANCHOR"},
        {"rope", 0xFFC0A070, "ROPE"},
        {"buoy", 0xFFD03030, "BUOY"},
    };
    for (const auto& thing : things)
        files.push_back({Folder + "Images/" + thing.name + ".png", Png(PlatePicture(80, 60, thing.fill, thing.label))});
    return files;
}

const bool registered = RegisterRoom("Boathouse", &BoathouseFiles);

} // namespace

} // namespace roomgen
