// Fuzz target: a room's definitions. The input up to the first 0x01 byte is
// the hall's "room.ini" (its class and the class's own sections), the rest
// its "items.ini"; a new game of the case is played with them. Every room,
// item and object class linked in is registered.
#include "CaseWorld.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static fuzz::CaseWorld& world = *new fuzz::CaseWorld;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t cut = input.find('\x01');
    world.WriteData("_Locations/Rooms/Hall/items.ini",
                    cut == std::string_view::npos ? std::string_view() : input.substr(cut + 1));
    world.PlayWith("_Locations/Rooms/Hall/room.ini", input.substr(0, cut));
    return 0;
}
