// The puzzle room "TailPipe" (data folder _Locations/Puzzles/TailPipe/): a
// car's tail pipe with fabric caught in it; the room fills the play area
// (1024 x 630), so its pixels are screen pixels. Opened from the Hall's column
// (HallTiles.cpp).
//
// Pictures and click targets:
//   pipe_bg          0,   0  1024 x 630  the car's rear; click to step back
//   fabric         545, 310    70 x  55  FABRIC and #M_FABRIC: the tweezers go here;
//                                        the glint sparkles at (575, 337)
//   fabric_out     640, 330    80 x  60  FABRIC_EXTRACTED and #M_FABRIC_EXTRACTED: the test kit
//   quarter        300, 480    40 x  40  QUARTER1, picked as QUARTER
//   sampled        380,  60   260 x  40  PUZZLEWON
// Sounds: none of its own.
#include "ToolCloseUps.h"

namespace roomgen {

namespace {

const std::string Folder = "_Locations/Puzzles/TailPipe/";

imagegen::Picture Rear()
{
    imagegen::Picture p = Backdrop(RoomWidth, RoomHeight, 0xFF4A5A6A, 0xFF2A2A2A, 460, "TAIL PIPE");
    imagegen::FillRect(p, 150, 150, 724, 220, 0xFF6A2A2A);          // the car's rear
    imagegen::FillEllipse(p, 580, 340, 60, 45, 0xFF505050);         // the pipe
    imagegen::FillEllipse(p, 580, 340, 42, 30, 0xFF101010);
    return p;
}

imagegen::Picture Fabric(int w, int h)
{
    imagegen::Picture p = imagegen::Blank(w, h, 0x00000000);
    imagegen::FillEllipse(p, w / 2, h / 2, w / 2 - 2, h / 2 - 2, 0xFF3A6AB0);
    return p;
}

std::vector<Output> TailPipeFiles()
{
    return {
        {Folder + "Images/pipe_bg.png", Png(Rear())},
        {Folder + "Images/fabric.png", Png(Fabric(70, 55))},
        {Folder + "Images/fabric_out.png", Png(Fabric(80, 60))},
        {Folder + "Images/quarter.png", Png(QuarterPicture(40))},
        {Folder + "Images/sampled.png", Png(PlatePicture(260, 40, 0xFF2A7A3A, "SAMPLED"))},
    };
}

const bool registered = RegisterRoom("TailPipe", &TailPipeFiles);

} // namespace

} // namespace roomgen
