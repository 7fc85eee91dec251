// The puzzle rooms "Bones" and "Stone" (data folders _Locations/Puzzles/Bones/
// and _Locations/Puzzles/Stone/), opened from the Hall's two close-ups.
//
// Bones, room pixels (1024 x 630), the solved skeleton:
//   bones_bg     0,   0  1024 x 630  dug earth, with the target at 20, 60
//                (250 x 120): the skeleton at half size, its bones numbered,
//                under "LAY THEM OUT LIKE THIS"
//   bone1      300, 180   120 x  90  skull        (its number "1" on the bone)
//   bone2      420, 200   240 x  70  spine, ribs  ("2")
//   bone3      660, 170   110 x 150  pelvis, legs ("3")
//   bone01     120, 520    60 x  20  a stray rib the puzzle ignores
//   bones_all  300, 170   470 x 150  the whole skeleton, drawn by the hint
//   bones_won  362,  40   300 x  60  "ASSEMBLED"
// Bone colour 0xFFE8E0C8 fills each piece's middle (the skull at 330..390,
// 200..250). Scattered places (its room_ext.ini): BONE1 at 250, 400, BONE2 at
// 560, 420, BONE3 at 820, 120.
//
// Stone, room pixels, discs centred on 512, 300:
//   stone_bg     0,   0  1024 x 630  the gravestone; a gold pointer at 500..524,
//                                    126..146 shows where the marks go, and the
//                                    rule reads at 250, 470
//   disc1      362, 150   300 x 300  outer disc (a gold mark at its top)
//   disc2      412, 200   200 x 200  middle disc
//   disc3      462, 250   100 x 100  inner disc
//   disc_centre 492, 280   40 x  40  centre piece
//   stone_won  362,  20   300 x  60  "LIT"
// Press points on the discs: disc1 at 382, 300; disc2 at 432, 300; disc3 at
// 477, 300. A disc's face is 0xFFB0B0B0 (white when lit, 60 % when dimmed);
// the mark of disc1 shows at 512, 160 when upright.
// Inventory (_Locations/Global/Inventory/Images/): stone_sheet1..3 for
// PAPER_SYM1..3.
// Hall (_Locations/Rooms/Hall/Images/): hall_bones 170, 390 (80 x 60) opens
// Bones, hall_stone 270, 320 (70 x 90) opens Stone.
#include "RoomGen.h"

#include "ScreenGen.h"

#include <tuple>

namespace roomgen {

namespace {

const std::string BonesFolder = "_Locations/Puzzles/Bones/";
const std::string StoneFolder = "_Locations/Puzzles/Stone/";
const std::string InventoryFolder = "_Locations/Global/Inventory/";
const std::string HallFolder = "_Locations/Rooms/Hall/";
constexpr uint32_t BoneColour = 0xFFE8E0C8, BoneShade = 0xFFB8AE90, StoneFace = 0xFFB0B0B0, StoneRim = 0xFF707070,
                   Gold = 0xFFE0B030;

// The piece's number on the bone itself, which the earth around it would swallow.
imagegen::Picture Label(imagegen::Picture p, int x, int y, const std::string& label)
{
    screengen::DrawLabel(p, x, y, 1, label, 0xFF202020);
    return p;
}

imagegen::Picture Skull()
{
    imagegen::Picture p = imagegen::Blank(120, 90, 0x00000000);
    imagegen::FillEllipse(p, 60, 40, 56, 38, BoneShade);
    imagegen::FillEllipse(p, 60, 40, 50, 32, BoneColour);
    imagegen::FillEllipse(p, 40, 36, 8, 8, 0xFF303030);
    imagegen::FillEllipse(p, 80, 36, 8, 8, 0xFF303030);
    imagegen::FillRect(p, 40, 70, 40, 18, BoneColour);
    return Label(p, 58, 10, "1");
}

imagegen::Picture Spine()
{
    imagegen::Picture p = imagegen::Blank(240, 70, 0x00000000);
    imagegen::FillRect(p, 0, 28, 240, 14, BoneShade);
    for (int x = 20; x < 230; x += 24)
        imagegen::FillRect(p, x, 4, 10, 62, BoneColour);
    imagegen::FillRect(p, 0, 30, 240, 10, BoneColour);
    return Label(p, 8, 32, "2");
}

imagegen::Picture Legs()
{
    imagegen::Picture p = imagegen::Blank(110, 150, 0x00000000);
    imagegen::FillEllipse(p, 55, 30, 50, 28, BoneShade);
    imagegen::FillEllipse(p, 55, 30, 44, 22, BoneColour);
    imagegen::FillRect(p, 20, 50, 14, 98, BoneColour);
    imagegen::FillRect(p, 76, 50, 14, 98, BoneColour);
    return Label(p, 53, 26, "3");
}

imagegen::Picture StrayRib()
{
    imagegen::Picture p = imagegen::Blank(60, 20, 0x00000000);
    imagegen::FillEllipse(p, 30, 10, 28, 6, BoneShade);
    return p;
}

// The three pieces in place, lighter: what the hint fades in.
imagegen::Picture Skeleton()
{
    imagegen::Picture p = imagegen::Blank(470, 150, 0x00000000);
    const auto copy = [&p](const imagegen::Picture& piece, int x, int y) {
        for (int py = 0; py < piece.height; ++py)
            for (int px = 0; px < piece.width; ++px)
                if (piece.At(px, py) >> 24)
                    p.At(x + px, y + py) = 0xFFF8F4E8;
    };
    copy(Skull(), 0, 10);
    copy(Spine(), 120, 30);
    copy(Legs(), 360, 0);
    return p;
}

// The earth with the skeleton as it must lie, drawn small where the pieces never land.
imagegen::Picture BonesBackground()
{
    imagegen::Picture p = Backdrop(RoomWidth, RoomHeight, 0xFF4A3A2A, 0xFF3A2A1A, 120, "BONES");
    constexpr int X = 20, Y = 60, W = 250, H = 120;
    imagegen::FillRect(p, X, Y, W, H, 0xFF202018);
    imagegen::FillRect(p, X + 2, Y + 2, W - 4, H - 4, 0xFF5A4A36);
    screengen::DrawLabel(p, X + 8, Y + 6, 1, "LAY THEM OUT LIKE THIS", 0xFFF8F0E0);
    const imagegen::Picture whole = Skeleton();
    for (int y = 0; y + 1 < whole.height; y += 2)
        for (int x = 0; x + 1 < whole.width; x += 2)
            if (whole.At(x, y) >> 24)
                p.At(X + 8 + x / 2, Y + 30 + y / 2) = BoneColour;
    // The pieces' numbers where they lie, as on the bones themselves.
    for (const auto& [x, y, n] : {std::tuple{26, 20, "1"}, std::tuple{110, 22, "2"}, std::tuple{204, 8, "3"}})
        LabelOnPlate(p, X + 8 + x, Y + 30 + y, 1, n, 0xFF202020, BoneColour);
    return p;
}

// The stone with the place the marks must point to, and the rule.
imagegen::Picture StoneBackground()
{
    constexpr uint32_t Wall = 0xFF50585A;
    imagegen::Picture p = Backdrop(RoomWidth, RoomHeight, Wall, 0xFF303838, 560, "STONE");
    imagegen::FillTriangle(p, 500, 126, 524, 126, 512, 146, Gold);
    screengen::DrawLabel(p, 534, 130, 1, "MARKS UP HERE", LabelInk(Wall));
    screengen::DrawLabel(p, 250, 470, 1, "TURN EACH DISC UNTIL ITS MARK IS UP. IT LOCKS AND GOES DARKER. ALL LOCKED, ALL LIGHT UP",
                         LabelInk(Wall));
    return p;
}

imagegen::Picture Disc(int size, const std::string& label)
{
    imagegen::Picture p = imagegen::Blank(size, size, 0x00000000);
    const int r = size / 2;
    imagegen::FillEllipse(p, r, r, r - 1, r - 1, StoneRim);
    imagegen::FillEllipse(p, r, r, r - 4, r - 4, StoneFace);
    // The mark that stands at the top when the disc is upright.
    imagegen::FillTriangle(p, r - 12, 2, r + 12, 2, r, 24, Gold);
    screengen::DrawLabel(p, r - screengen::LabelWidth(label, 1) / 2, size - 20, 1, label, 0xFF404040);
    return p;
}

imagegen::Picture Centre()
{
    imagegen::Picture p = imagegen::Blank(40, 40, 0x00000000);
    imagegen::FillEllipse(p, 20, 20, 19, 19, StoneRim);
    imagegen::FillEllipse(p, 20, 20, 15, 15, StoneFace);
    return p;
}

imagegen::Picture Won(const std::string& label)
{
    imagegen::Picture p = imagegen::Blank(300, 60, 0x00000000);
    Plate(p, 0, 0, 300, 60, 0xFF2A7A3A, label);
    return p;
}

imagegen::Picture Sheet(int n)
{
    imagegen::Picture p = imagegen::Blank(60, 60, 0x00000000);
    imagegen::FillRect(p, 6, 4, 48, 52, 0xFFF0ECE0);
    imagegen::FillEllipse(p, 30, 30, 14, 14, 0xFF505050);
    screengen::DrawLabel(p, 26, 44, 1, std::to_string(n), 0xFF202020);
    return p;
}

imagegen::Picture HallBones()
{
    imagegen::Picture p = imagegen::Blank(80, 60, 0x00000000);
    imagegen::FillEllipse(p, 40, 40, 38, 18, 0xFF6A5030); // a heap of earth
    imagegen::FillEllipse(p, 24, 30, 10, 8, BoneColour);
    imagegen::FillRect(p, 36, 26, 34, 6, BoneColour);
    return p;
}

imagegen::Picture HallStone()
{
    imagegen::Picture p = imagegen::Blank(70, 90, 0x00000000);
    imagegen::FillRect(p, 5, 30, 60, 60, StoneRim);
    imagegen::FillEllipse(p, 35, 30, 30, 28, StoneRim);
    imagegen::FillEllipse(p, 35, 44, 18, 18, StoneFace);
    return p;
}

} // namespace

std::vector<Output> BonesFiles()
{
    return {
        {BonesFolder + "Images/bones_bg.png", Png(BonesBackground())},
        {BonesFolder + "Images/bone1.png", Png(Skull())},
        {BonesFolder + "Images/bone2.png", Png(Spine())},
        {BonesFolder + "Images/bone3.png", Png(Legs())},
        {BonesFolder + "Images/bone01.png", Png(StrayRib())},
        {BonesFolder + "Images/bones_all.png", Png(Skeleton())},
        {BonesFolder + "Images/bones_won.png", Png(Won("ASSEMBLED"))},
        {HallFolder + "Images/hall_bones.png", Png(HallBones())},
    };
}

std::vector<Output> StoneFiles()
{
    std::vector<Output> files = {
        {StoneFolder + "Images/stone_bg.png", Png(StoneBackground())},
        {StoneFolder + "Images/disc1.png", Png(Disc(300, "I"))},
        {StoneFolder + "Images/disc2.png", Png(Disc(200, "II"))},
        {StoneFolder + "Images/disc3.png", Png(Disc(100, "III"))},
        {StoneFolder + "Images/disc_centre.png", Png(Centre())},
        {StoneFolder + "Images/stone_won.png", Png(Won("LIT"))},
        {HallFolder + "Images/hall_stone.png", Png(HallStone())},
    };
    for (int n = 1; n <= 3; ++n)
        files.push_back({InventoryFolder + "Images/stone_sheet" + std::to_string(n) + ".png", Png(Sheet(n))});
    return files;
}

} // namespace roomgen
