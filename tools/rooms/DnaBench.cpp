// The puzzle room "DnaBench" (data folder _Locations/Puzzles/DnaBench/): the
// DNA comparison on a lab bench, and the Study's bench that opens it.
//
// Pictures and click targets (room pixels, 1024 x 630):
//   dna_bg        0,   0  1024 x 630   the bench with four slot frames
//   slide_n      slot n: 112, 150 / 332, 150 / 552, 150 / 772, 150, 140 x 100
//                slide_1 and slide_3 show the same bands (the pair)
//   btn_v_n      slot n's x + 20, 270   40 x 40   "V" flips top to bottom
//   btn_h_n      slot n's x + 80, 270   40 x 40   "H" flips left to right
//   won         362, 450   300 x 60   "MATCH" (WINPUZZLE), shown when paired
// The rule, in the background at 112, 340: turn a slide like its twin, then
// drag it onto the twin.
// Each slide has a red corner at its top-left, so its mirroring shows.
// Study (_Locations/Rooms/Study/Images/): dna_bench  245, 235  110 x 90.
#include "RoomGen.h"

#include "ScreenGen.h"

namespace roomgen {

namespace {

const std::string Folder = "_Locations/Puzzles/DnaBench/";
constexpr int SlotX[] = {112, 332, 552, 772};
constexpr int SlotY = 150, SlideWidth = 140, SlideHeight = 100;

imagegen::Picture Background()
{
    imagegen::Picture p = Backdrop(RoomWidth, RoomHeight, 0xFF3A4A5A, 0xFFB0B8C0, 380, "DNA");
    for (int x : SlotX) {
        imagegen::FillRect(p, x - 6, SlotY - 6, SlideWidth + 12, SlideHeight + 12, 0xFF202020);
        imagegen::FillRect(p, x - 4, SlotY - 4, SlideWidth + 8, SlideHeight + 8, 0xFF5A6A7A);
    }
    screengen::DrawLabel(p, 112, 340, 1, "TURN A SLIDE LIKE ITS TWIN WITH V AND H THEN DRAG IT ONTO THE TWIN",
                         LabelInk(0xFF3A4A5A));
    return p;
}

// A slide: bands of the given heights from left to right.
imagegen::Picture Slide(const std::vector<int>& bands)
{
    imagegen::Picture p = imagegen::Blank(SlideWidth, SlideHeight, 0xFFF0F0F0);
    int x = 12;
    for (int h : bands) {
        imagegen::FillRect(p, x, SlideHeight - 8 - h, 10, h, 0xFF2A2A6A);
        x += 16;
    }
    imagegen::FillTriangle(p, 0, 0, 24, 0, 0, 24, 0xFFC02020);
    return p;
}

imagegen::Picture StudyBench()
{
    imagegen::Picture p = imagegen::Blank(110, 90, 0xFF505A64); // the cabinet behind it
    imagegen::FillRect(p, 0, 50, 110, 12, 0xFF6A6A6A);       // the bench top
    imagegen::FillRect(p, 8, 62, 8, 28, 0xFF4A4A4A);
    imagegen::FillRect(p, 94, 62, 8, 28, 0xFF4A4A4A);
    imagegen::FillRect(p, 20, 30, 30, 20, 0xFFF0F0F0); // slides on it
    imagegen::FillRect(p, 60, 30, 30, 20, 0xFFF0F0F0);
    screengen::DrawLabel(p, 34, 8, 2, "DNA", 0xFFF0F0F0);
    return p;
}

} // namespace

std::vector<Output> DnaBenchFiles()
{
    const std::vector<int> pair = {70, 30, 55, 20, 80, 40, 60};
    const std::vector<int> bands[] = {pair, {40, 75, 25, 60, 35, 80, 20}, pair, {60, 60, 30, 45, 70, 25, 50}};
    std::vector<Output> files = {{Folder + "Images/dna_bg.png", Png(Background())},
                                 {Folder + "Images/won.png", Png(PlatePicture(300, 60, 0xFF2A7A3A, "MATCH"))}};
    for (int n = 1; n <= 4; ++n) {
        const std::string number = std::to_string(n);
        files.push_back({Folder + "Images/slide_" + number + ".png", Png(Slide(bands[n - 1]))});
        files.push_back({Folder + "Images/btn_v_" + number + ".png", Png(PlatePicture(40, 40, 0xFF4A6A9A, "V"))});
        files.push_back({Folder + "Images/btn_h_" + number + ".png", Png(PlatePicture(40, 40, 0xFF4A6A9A, "H"))});
    }
    files.push_back({"_Locations/Rooms/Study/Images/dna_bench.png", Png(StudyBench())});
    return files;
}

} // namespace roomgen
