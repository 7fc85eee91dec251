// The conversation portraits (Images/NpcDialogs/, group "NpcDialogs") and the
// caretaker standing in the Study.
//
//   Mira.png        200 x 320   the player's portrait, on the right (her balloon's
//                               tail leans up to the right)
//   Caretaker.png   200 x 320   the caretaker's portrait, on the left (his leans
//                               up to the left)
//   caretaker       840, 330   110 x 230   Study picture; click starts the conversation
//   caretaker_found 840, 330   110 x 230   the same picture in its place once the attic's key is found
#include "RoomGen.h"

#include "ScreenGen.h"

namespace roomgen {

namespace {

// A half figure: shoulders, neck and head, the name on a plate below.
imagegen::Picture Portrait(uint32_t coat, uint32_t hair, const std::string& name)
{
    imagegen::Picture p = imagegen::Blank(200, 320, 0x00000000);
    imagegen::FillEllipse(p, 100, 300, 95, 110, coat);
    imagegen::FillRect(p, 86, 150, 28, 50, 0xFFE0B890);
    imagegen::FillEllipse(p, 100, 110, 52, 64, 0xFFE8C8A0);
    imagegen::FillEllipse(p, 100, 62, 54, 26, hair);
    imagegen::FillEllipse(p, 80, 108, 6, 6, 0xFF202020);
    imagegen::FillEllipse(p, 120, 108, 6, 6, 0xFF202020);
    imagegen::FillRect(p, 86, 140, 28, 5, 0xFF803030);
    Plate(p, 40, 280, 120, 30, 0xFF303040, name);
    return p;
}

// The caretaker in the room: a grey coat, a cap, a broom.
imagegen::Picture Caretaker()
{
    imagegen::Picture p = imagegen::Blank(110, 230, 0x00000000);
    imagegen::FillRect(p, 96, 20, 6, 210, 0xFF7A5A30);
    imagegen::FillRect(p, 84, 200, 30, 30, 0xFFB09050);
    imagegen::FillRect(p, 20, 70, 70, 110, 0xFF5A5A60);
    imagegen::FillRect(p, 28, 180, 22, 50, 0xFF303038);
    imagegen::FillRect(p, 60, 180, 22, 50, 0xFF303038);
    imagegen::FillEllipse(p, 55, 42, 26, 30, 0xFFE8C8A0);
    imagegen::FillRect(p, 28, 12, 54, 16, 0xFF404048);
    screengen::DrawLabel(p, 26, 110, 1, "CARETAKER", 0xFFF0E0C0);
    return p;
}

} // namespace

std::vector<Output> PortraitFiles()
{
    return {
        {"Images/NpcDialogs/Mira.png", Png(Portrait(0xFF3A5A8A, 0xFF5A3A20, "MIRA"))},
        {"Images/NpcDialogs/Caretaker.png", Png(Portrait(0xFF5A5A60, 0xFF9A9A9A, "CARETAKER"))},
        {"_Locations/Rooms/Study/Images/caretaker.png", Png(Caretaker())},
    };
}

} // namespace roomgen
