// The location "HillcrestCemetery" (class "HillcrestCemetry", data folder
// _Locations/Rooms/HillcrestCemetery/). Each grave's marker opens the Graves
// close-up on that grave.
//
// Cemetery (room pixels = screen pixels):
//   grave_N     280 + 160 (N - 1), 220  140 x 200  gravestone N; its marker
//                                       #M_GRAVEN lies on it (zoom to Graves);
//                                       every number lies under the Graves
//                                       close-up (312, 135 400 x 360), so
//                                       none shows beside another grave's
//   ho_gate      40, 420  120 x 120  the caretaker's shed: the hidden-object scene
//   to_hall     950,  42   70 x  50  back to the Hall
// The background draws three oaks behind the graves, each crown labelled OAK;
//   @oak_N      178 + 240 (N - 1), 76  184 x 108  its crown, to look at (Mira's word)
// Its hidden-object scene: HillcrestCemeteryHO.cpp.
// The Hall's door: HallTown.cpp.
#include "RoomGen.h"

#include "ScreenGen.h"

namespace roomgen {

namespace {

const std::string Folder = "_Locations/Rooms/HillcrestCemetery/";
constexpr uint32_t Stone = 0xFF8A8A90;

imagegen::Picture Grave(int n)
{
    imagegen::Picture p = imagegen::Blank(140, 200, 0x00000000);
    imagegen::FillEllipse(p, 70, 50, 70, 50, Stone);
    imagegen::FillRect(p, 0, 50, 140, 150, Stone);
    screengen::DrawLabel(p, 62, 100, 3, std::to_string(n), 0xFF303030);
    return p;
}

// The sky over the grass, and the old oaks the graves stand under.
imagegen::Picture Background()
{
    constexpr uint32_t Bark = 0xFF4A3420, Leaves = 0xFF2A4A1A;
    imagegen::Picture p = Backdrop(RoomWidth, RoomHeight, 0xFF5A6A8A, 0xFF3A5A2A, 300, "CEMETERY");
    for (const int x : {270, 510, 750}) {
        imagegen::FillRect(p, x - 12, 150, 24, 170, Bark);
        imagegen::FillEllipse(p, x, 130, 90, 55, Leaves);
        imagegen::FillEllipse(p, x - 50, 150, 45, 35, Leaves);
        imagegen::FillEllipse(p, x + 50, 150, 45, 35, Leaves);
        screengen::DrawLabel(p, x - screengen::LabelWidth("OAK", 2) / 2, 110, 2, "OAK", LabelInk(Leaves));
    }
    return p;
}

std::vector<Output> CemeteryFiles()
{
    std::vector<Output> files = {
        {Folder + "Images/cemetery_bg.png", Png(Background())},
        {Folder + "Images/ho_gate.png", Png(PlatePicture(120, 120, 0xFF6A4A2A, "SHED"))},
        {Folder + "Images/to_hall.png", Png(PlatePicture(70, 50, 0xFF604830, "HALL"))},
    };
    for (int n = 1; n <= 3; ++n)
        files.push_back({Folder + "Images/grave_" + std::to_string(n) + ".png", Png(Grave(n))});
    return files;
}

const bool registered = RegisterRoom("HillcrestCemetery", &CemeteryFiles);

} // namespace

} // namespace roomgen
