// The Hall's column of doors to the paint machine and the loom (data folder
// _Locations/Rooms/Hall/), with the loom's parts to pick and their inventory
// pictures.
//
// Click targets (room pixels, 1024 x 630), below the woods' door (480, 100, 70 x 60):
//   hall_paint        480, 170  70 x 44  opens the puzzle PaintMix
//   hall_loom         480, 220  70 x 44  opens the puzzle Loom
//   hall_shuttle      480, 270  70 x 24  the loom's shuttle, picked as "LOOM_SHUTTLE"
//   hall_diagram      480, 300  70 x 30  the pattern diagram, picked as "LOOM_DIAGRAM"
//   hall_spool_red    480, 336  30 x 34  the red yarn, picked as "LOOM_SPOOL_RED"
//   hall_spool_blue   520, 336  30 x 34  the blue yarn, picked as "LOOM_SPOOL_BLUE"
// The Hall's pieces are named on them: SHUTTLE, PATTERN, RED, BLUE; each wears the
// striped frame of things to take.
#include "RoomGen.h"

#include "ScreenGen.h"

namespace roomgen {

namespace {

const std::string Folder = "_Locations/Rooms/Hall/";
const std::string InventoryFolder = "_Locations/Global/Inventory/";

// A name in letters of scale 1 across the middle of a piece, on a plate of `ground`.
void Name(imagegen::Picture& p, const std::string& name, uint32_t ground)
{
    LabelOnPlate(p, (p.width - screengen::LabelWidth(name, 1)) / 2, (p.height - 7) / 2, 1, name, LabelInk(ground),
                 ground);
}

// Pale wood in a dark rim around a white bobbin: it stands out from the
// Hall's brown wall. The Hall's pieces carry their names.
imagegen::Picture Shuttle(int w, int h, bool named = false)
{
    imagegen::Picture p = imagegen::Blank(w, h, 0x00000000);
    imagegen::FillEllipse(p, w / 2, h / 2, w / 2 - 1, h / 2 - 1, 0xFF201008);
    imagegen::FillEllipse(p, w / 2, h / 2, w / 2 - 3, h / 2 - 3, 0xFFE0B870);
    if (named)
        Name(p, "SHUTTLE", 0xFFE0B870);
    else
        imagegen::FillRect(p, w / 3, h / 3, w / 3, h - 2 * (h / 3), 0xFFF8F8F8);
    return p;
}

imagegen::Picture Spool(int w, int h, uint32_t yarn, const std::string& name = "")
{
    imagegen::Picture p = imagegen::Blank(w, h, 0x00000000);
    imagegen::FillRect(p, 0, 0, w, h / 7, 0xFF8A5A2A);
    imagegen::FillRect(p, w / 5, h / 7, w - 2 * (w / 5), h - 2 * (h / 7), yarn);
    imagegen::FillRect(p, 0, h - h / 7, w, h / 7, 0xFF8A5A2A);
    if (!name.empty())
        Name(p, name, yarn);
    return p;
}

imagegen::Picture Diagram(int w, int h, bool named = false)
{
    imagegen::Picture p = imagegen::Blank(w, h, 0xFFF4F0E0);
    imagegen::FillRect(p, 2, 2, w / 3 - 2, h - 4, 0xFFC02020);
    imagegen::FillRect(p, w / 3 + 1, 2, w / 3 - 2, h - 4, 0xFF2040C0);
    if (named)
        Name(p, "PATTERN", 0xFFF4F0E0);
    return p;
}

// A piece to take, in the frame of things to take.
imagegen::Picture HallMazeToTake(imagegen::Picture p)
{
    TakeFrame(p);
    return p;
}

} // namespace

std::vector<Output> HallMazeFiles()
{
    return {{Folder + "Images/hall_paint.png", Png(SmallPlatePicture(70, 44, 0xFF5A3A6A, "PAINT"))},
            {Folder + "Images/hall_loom.png", Png(SmallPlatePicture(70, 44, 0xFF6A5A3A, "LOOM"))},
            {Folder + "Images/hall_shuttle.png", Png(HallMazeToTake(Shuttle(70, 24, true)))},
            {Folder + "Images/hall_diagram.png", Png(HallMazeToTake(Diagram(70, 30, true)))},
            {Folder + "Images/hall_spool_red.png", Png(HallMazeToTake(Spool(30, 34, 0xFFC02020, "RED")))},
            {Folder + "Images/hall_spool_blue.png", Png(HallMazeToTake(Spool(30, 34, 0xFF2040C0, "BLUE")))},
            {InventoryFolder + "Images/loom_shuttle_inv.png", Png(Shuttle(80, 30))},
            {InventoryFolder + "Images/loom_diagram_inv.png", Png(Diagram(70, 50))},
            {InventoryFolder + "Images/loom_spool_red_inv.png", Png(Spool(40, 50, 0xFFC02020))},
            {InventoryFolder + "Images/loom_spool_blue_inv.png", Png(Spool(40, 50, 0xFF2040C0))}};
}

} // namespace roomgen
