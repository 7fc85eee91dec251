// The saw mill's log yard "SawMillLogs" (data folder _Locations/Rooms/SawMillLogs/,
// class SawMillExterior): the log block tells what the player still lacks,
// by the fuse box, the cemetery and the hand saw. The Hall's door (630, 345):
// HallEastDoors.cpp; the workshop: SawMillWorkshop.cpp.
//
// Click targets (room pixels = screen pixels, 1024 x 630):
//   ToHall          930,  42   70 x  50  back to the Hall
//   ToWorkshop      720, 200  120 x 180  into the workshop (SawMillWorkshop)
//   #M_LOG_BLOCK    160, 380  408 x 120  the log pile and the WINCH it is chained to (drawn
//                                        on the backdrop, the winch at 492, 420, 76 x 56)
//   LOGS_CUT        160, 510  320 x  36  the pile cut with the power back (shown)
//   PILE_CUT        160, 350  320 x 150  the top logs sawn through (hidden)
#include "SawMillPlates.h"

#include "ScreenGen.h"

namespace roomgen {

namespace {

const std::string Folder = "_Locations/Rooms/SawMillLogs/";
constexpr uint32_t Bark = 0xFF6A4424, Wood = 0xFFC8A064, Fresh = 0xFFF0D8A0, Kerf = 0xFF2A1A10, Chain = 0xFF3A3C40;

imagegen::Picture LogsBackground()
{
    imagegen::Picture p = Backdrop(RoomWidth, RoomHeight, 0xFF9AB8D0, 0xFF5A6A3A, 360, "LOG YARD");
    // Three rows of logs, end on: bark rings round pale wood.
    const int rows[3][2] = {{4, 470}, {3, 430}, {2, 390}};
    for (int r = 0; r < 3; ++r)
        for (int i = 0; i < rows[r][0]; ++i) {
            const int cx = 200 + 40 * r + 80 * i, cy = rows[r][1];
            imagegen::FillEllipse(p, cx, cy, 38, 28, Bark);
            imagegen::FillEllipse(p, cx, cy, 30, 21, Wood);
            imagegen::FillEllipse(p, cx, cy, 6, 5, Bark);
        }
    // A chain over the pile to the mill's winch at its right, which holds it while the power is off.
    for (int x = 166; x < 492; x += 18) {
        imagegen::FillRect(p, x, 444, 14, 10, Chain);
        imagegen::FillRect(p, x + 4, 448, 6, 2, Wood);
        imagegen::FillRect(p, x + 14, 447, 4, 4, Chain);
    }
    imagegen::FillRect(p, 492, 420, 76, 56, Chain);
    screengen::DrawLabel(p, 530 - screengen::LabelWidth("WINCH", 2) / 2, 440, 2, "WINCH", LabelInk(Chain));
    return p;
}

// The top logs sawn through: fresh pale faces split by the kerf, sawdust
// beneath; laid over the pile at (160, 350).
imagegen::Picture PileCut()
{
    imagegen::Picture p = imagegen::Blank(320, 150, 0x00000000);
    for (int i = 0; i < 2; ++i) {
        const int cx = 120 + 80 * i, cy = 40;
        imagegen::FillEllipse(p, cx, cy, 38, 28, Bark);
        imagegen::FillEllipse(p, cx, cy, 30, 21, Fresh);
        imagegen::FillRect(p, cx - 38, cy - 2, 77, 5, Kerf);
    }
    imagegen::FillEllipse(p, 160, 140, 120, 9, Fresh);
    return p;
}

std::vector<Output> LogsFiles()
{
    std::vector<Output> files = {{Folder + "Images/sawmill_logs_bg.png", Png(LogsBackground())},
                                 {Folder + "Images/logs_cut.png", Png(PlatePicture(320, 36, 0xFF2A7A3A, "LOGS CUT"))},
                                 {Folder + "Images/pile_cut.png", Png(PileCut())}};
    sawmill::AddPlates(files, Folder,
                       {{"to_hall", 70, 50, 0xFF604830, "HALL"}, {"to_workshop", 120, 180, 0xFF7A5A3A, "WORKSHOP"}});
    return files;
}

const bool registered = RegisterRoom("SawMillLogs", &LogsFiles);

} // namespace

} // namespace roomgen
