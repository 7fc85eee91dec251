// The puzzle room "Compare" (data folder _Locations/Puzzles/Compare/), class
// "ComparePhoto": a computer screen whose photo program compares a figure of
// each photo; the left figure 1 and the right figure 2 are the same man. The
// Hall's door to it is drawn by HallEastDoors.cpp.
//
// Pictures and click targets (room pixels, 1024 x 630; the room is not scaled):
//   compare_bg       0,   0  1024 x 630  the program's window
//   left_photo      30,  50   300 x 240  LEFT_PHOTO, the left photo (gives the scan's height)
//   right_photo    350,  50   300 x 240  RIGHT_PHOTO
//   l_fig1 / l_fig2  60 / 200, 100 / 110   60 x 120  L_FIG1, L_FIG2 on the left photo
//   r_fig1 / r_fig2 380 / 520, 100 / 110   60 x 120  R_FIG1, R_FIG2 on the right photo
//   fig_hl           figure - 4             68 x 128  the highlights (a white frame, tinted)
//   window_frame   680 / 845,  50   150 x 240  LWIN, RWIN: the compare windows
//   big figures    690 / 855,  60   130 x 220  BL1, BL2 / BR1, BR2
//   parts          top at y 62, 140, 250 of a big figure (110 x 30, 90 x 30, 110 x 25):
//                  BL1 and BR2 HAT / SCAR / BOOT (blue, red, brown),
//                  BL2 CAP / BAG / SHOE, BR1 HOOD / BELT / CANE (grey)
//   scanline       680,  50   315 x   4  SCANLINE, sweeps down to y 286
//   @match_area     40, 320   140 x  40  MATCH_AREA: "ANALYSE" (button strip match_button)
//   @other_area    200, 320   140 x  40  OTHER_AREA: "NEW" (button strip new_button)
//   hint / result  360, 320 / 680, 300    text objects HINT, COMPARE_RESULT
//   matching       680, 350   315 x  60  MATCHING, shown when solved
//   Desktop (over everything until the program opens):
//   app_frame        0,   0  1024 x 630  APP_FRAME, the desktop
//   app1_shortcut   60,  80    80 x  80  APP1_SHORTCUT "MAIL"
//   app4_shortcut   60, 200    80 x  80  APP4_SHORTCUT "PHOTO": opens the program
//   app4_shortcut_hl 54, 194   92 x  92  its hover frame
// Button strips: four 140 x 40 looks one above the other (normal, pressed,
// hover, disabled).
// Sounds (Sounds/, the room's own group): compare_select, compare_button_press,
// compare_scan, compare_result_right, compare_result_wrong, compare_hover.
#include "RoomGen.h"

#include "ScreenGen.h"
#include "SoundGen.h"

namespace roomgen {

namespace {

const std::string Folder = "_Locations/Puzzles/Compare/";
constexpr uint32_t Screen = 0xFF1E2A38, Ink = 0xFF101010, Light = 0xFFF0F0F0;

imagegen::Picture Background()
{
    imagegen::Picture p = imagegen::Blank(RoomWidth, RoomHeight, Screen);
    imagegen::FillRect(p, 0, 0, RoomWidth, 30, 0xFF3A4A60);
    screengen::DrawLabel(p, TitleX, TitleY, 2, "PHOTO COMPARE", Light);
    return p;
}

// A photo: a street scene, grey-green with a pavement.
imagegen::Picture Photo(uint32_t sky)
{
    imagegen::Picture p = imagegen::Blank(300, 240, sky);
    imagegen::FillRect(p, 0, 170, 300, 70, 0xFF6A6A60);
    imagegen::FillRect(p, 0, 0, 300, 4, Ink);
    imagegen::FillRect(p, 0, 236, 300, 4, Ink);
    return p;
}

// A standing man in a w x h box: head, coat, legs; hat is the head's colour.
imagegen::Picture Figure(int w, int h, uint32_t coat, uint32_t hat)
{
    imagegen::Picture p = imagegen::Blank(w, h, 0x00000000);
    imagegen::FillEllipse(p, w / 2, h / 8, w / 6, h / 12, 0xFFE0B890);
    imagegen::FillRect(p, w / 2 - w / 5, 0, 2 * w / 5, h / 20 + 1, hat);
    imagegen::FillRect(p, w / 4, h / 5, w / 2, h / 2, coat);
    imagegen::FillRect(p, w / 4 + 2, h * 7 / 10, w / 6, h * 3 / 10, 0xFF303040);
    imagegen::FillRect(p, w * 3 / 4 - 2 - w / 6, h * 7 / 10, w / 6, h * 3 / 10, 0xFF303040);
    return p;
}

imagegen::Picture Frame(int w, int h, int thick, uint32_t colour)
{
    imagegen::Picture p = imagegen::Blank(w, h, 0x00000000);
    imagegen::FillRect(p, 0, 0, w, thick, colour);
    imagegen::FillRect(p, 0, h - thick, w, thick, colour);
    imagegen::FillRect(p, 0, 0, thick, h, colour);
    imagegen::FillRect(p, w - thick, 0, thick, h, colour);
    return p;
}

imagegen::Picture Window()
{
    imagegen::Picture p = imagegen::Blank(150, 240, 0xFF7090B0);
    imagegen::FillRect(p, 3, 3, 144, 234, 0xFF0A1018);
    return p;
}

// Four looks of a button, one above the other.
imagegen::Picture ButtonStrip(const std::string& label)
{
    imagegen::Picture p = imagegen::Blank(140, 160, 0x00000000);
    const uint32_t fills[] = {0xFF2A6A9A, 0xFF1A4A6A, 0xFF3A8AC0, 0xFF505860};
    for (int i = 0; i < 4; ++i)
        Plate(p, 0, i * 40, 140, 40, fills[i], label);
    return p;
}

imagegen::Picture Desktop()
{
    imagegen::Picture p = imagegen::Blank(RoomWidth, RoomHeight, 0xFF2A6A6A);
    imagegen::FillRect(p, 0, 600, RoomWidth, 30, 0xFF203040);
    screengen::DrawLabel(p, 400, 280, 4, "DESKTOP", 0xFFC0E0E0);
    return p;
}

imagegen::Picture Icon(const std::string& label, uint32_t fill)
{
    return PlatePicture(80, 80, fill, label);
}

std::vector<Output> CompareFiles()
{
    using soundgen::NoteHz;
    using soundgen::Tune;
    std::vector<Output> files = {
        {Folder + "Images/compare_bg.png", Png(Background())},
        {Folder + "Images/left_photo.png", Png(Photo(0xFF8AA0A8))},
        {Folder + "Images/right_photo.png", Png(Photo(0xFFA0A088))},
        {Folder + "Images/l_fig1.png", Png(Figure(60, 120, 0xFF405A30, 0xFF2040C0))},
        {Folder + "Images/l_fig2.png", Png(Figure(60, 120, 0xFF804020, 0xFF808080))},
        {Folder + "Images/r_fig1.png", Png(Figure(60, 120, 0xFF606060, 0xFF505050))},
        {Folder + "Images/r_fig2.png", Png(Figure(60, 120, 0xFF405A30, 0xFF2040C0))},
        {Folder + "Images/fig_hl.png", Png(Frame(68, 128, 3, 0xFFFFFFFF))},
        {Folder + "Images/window_frame.png", Png(Window())},
        {Folder + "Images/bl1.png", Png(Figure(130, 220, 0xFF405A30, 0xFF2040C0))},
        {Folder + "Images/bl2.png", Png(Figure(130, 220, 0xFF804020, 0xFF808080))},
        {Folder + "Images/br1.png", Png(Figure(130, 220, 0xFF606060, 0xFF505050))},
        {Folder + "Images/br2.png", Png(Figure(130, 220, 0xFF405A30, 0xFF2040C0))},
        {Folder + "Images/part_hat.png", Png(PlatePicture(110, 30, 0xFF2040C0, "HAT"))},
        {Folder + "Images/part_scar.png", Png(PlatePicture(90, 30, 0xFFC02020, "SCAR"))},
        {Folder + "Images/part_boot.png", Png(PlatePicture(110, 25, 0xFF8A5020, "BOOT"))},
        {Folder + "Images/part_cap.png", Png(PlatePicture(110, 30, 0xFF707070, "CAP"))},
        {Folder + "Images/part_bag.png", Png(PlatePicture(90, 30, 0xFF707070, "BAG"))},
        {Folder + "Images/part_shoe.png", Png(PlatePicture(110, 25, 0xFF707070, "SHOE"))},
        {Folder + "Images/part_hood.png", Png(PlatePicture(110, 30, 0xFF707070, "HOOD"))},
        {Folder + "Images/part_belt.png", Png(PlatePicture(90, 30, 0xFF707070, "BELT"))},
        {Folder + "Images/part_cane.png", Png(PlatePicture(110, 25, 0xFF707070, "CANE"))},
        {Folder + "Images/scanline.png", Png(imagegen::Blank(315, 4, 0xFF40FF60))},
        {Folder + "Images/match_button.png", Png(ButtonStrip("ANALYSE"))},
        {Folder + "Images/new_button.png", Png(ButtonStrip("NEW"))},
        {Folder + "Images/matching.png", Png(PlatePicture(315, 60, 0xFF2A7A3A, "MATCHING"))},
        {Folder + "Images/app_frame.png", Png(Desktop())},
        {Folder + "Images/app1_shortcut.png", Png(Icon("MAIL", 0xFF806020))},
        {Folder + "Images/app4_shortcut.png", Png(Icon("PHOTO", 0xFF205080))},
        {Folder + "Images/app4_shortcut_hl.png", Png(Frame(92, 92, 4, 0xFFFFE040))},
    };
    const std::pair<const char*, soundgen::Pcm> sounds[] = {
        {"compare_select", Tune({NoteHz(74)}, 0.05, 44100, 1, 0.3f)},
        {"compare_button_press", Tune({NoteHz(67)}, 0.04, 44100, 1, 0.3f)},
        {"compare_scan", Tune({NoteHz(60), NoteHz(62), NoteHz(64), NoteHz(65)}, 0.1, 44100, 1, 0.2f)},
        {"compare_result_right", Tune({NoteHz(72), NoteHz(76), NoteHz(79)}, 0.08, 44100, 1, 0.35f)},
        {"compare_result_wrong", Tune({NoteHz(62), NoteHz(57)}, 0.1, 44100, 1, 0.3f)},
        {"compare_hover", Tune({NoteHz(84)}, 0.03, 44100, 1, 0.2f)},
    };
    for (const auto& [name, pcm] : sounds)
        files.push_back({Folder + "Sounds/" + name + ".ogg", soundgen::EncodeOgg(pcm)});
    return files;
}

const bool registered = RegisterRoom("Compare", &CompareFiles);

} // namespace

} // namespace roomgen
