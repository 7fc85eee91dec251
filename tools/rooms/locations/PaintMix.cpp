// The puzzle room "PaintMix" (data folder _Locations/Puzzles/PaintMix/): the
// paint machine; its door in the Hall is drawn by HallMaze.cpp. The room fills
// the play area (1024 x 630), so its pixels are screen pixels.
//
// Pictures and click targets:
//   paint_bg           0,   0  1024 x 630  the machine's wall; click to step back
//   valve_*_closed   120, 120 / 240 / 360  80 x 80  the red, green and blue valves
//                                          (their "opened" pictures in the same places)
//   target_glow      405,  85  190 x 130  TARGET_COLOR_GLOW, under the target
//   target_color     420, 100  160 x 100  TARGET_COLOR, white tinted with the target
//   current_glow     405, 285  190 x 130  CURRENT_COLOR_GLOW
//   current_color    420, 300  160 x 100  CURRENT_COLOR, white tinted with the mix
//   indicator        690,  90  150 x 220  INDICATOR, the gauges' frame
//   *_indicator      700 / 750 / 800, 100  30 x 200  the red, green and blue gauges
//   colorsample      420,  60  160 x  24  COLORSAMPLE
//   instructions     420, 440  260 x  30  INSTRUCTIONS
//   in_progress      420, 480  160 x  30  IN_PROGRESS
//   colors_left      600, 470   60 x  44  COLORS_LEFT, a text object (objects.ini)
//   completed        420, 200  200 x  40  COMPLETED
//   clear_btn        240, 470   80 x  50  #M_CLEAR_BTN (clear_btn_pressed over it)
//   btn_red_on       860, 450   80 x  80  BTN_RED_ON, "ON" while the machine runs
//   btn_red_off      860, 450   80 x  80  BTN_RED_OFF, "OFF" once switched off
//   screen_off       400,  50  220 x 380  SCREEN_OFF
//   won              380, 515  260 x  40  "MACHINE OFF" (PUZZLEWON)
// Sounds (Sounds/): valve_open, color_machine_stop, color_matched, color_machine_running.
#include "RoomGen.h"

#include "SoundGen.h"

namespace roomgen {

namespace {

const std::string Folder = "_Locations/Puzzles/PaintMix/";

imagegen::Picture Valve(uint32_t colour, bool opened)
{
    imagegen::Picture p = imagegen::Blank(80, 80, 0x00000000);
    imagegen::FillEllipse(p, 40, 40, 38, 38, 0xFF303030);
    imagegen::FillEllipse(p, 40, 40, 30, 30, colour);
    if (opened)
        imagegen::FillRect(p, 34, 40, 12, 40, colour);
    else
        imagegen::FillRect(p, 12, 36, 56, 8, 0xFF202020);
    return p;
}

std::vector<uint8_t> Ogg(const soundgen::Pcm& pcm) { return soundgen::EncodeOgg(pcm); }

std::vector<Output> PaintMixFiles()
{
    const std::vector<std::pair<std::string, uint32_t>> valves = {
        {"red", 0xFFD02020}, {"green", 0xFF20B020}, {"blue", 0xFF2040D0}};
    std::vector<Output> files = {
        {Folder + "Images/paint_bg.png", Png(Backdrop(RoomWidth, RoomHeight, 0xFF505860, 0xFF303030, 560, "PAINT"))},
        {Folder + "Images/target_glow.png", Png(imagegen::Blank(190, 130, 0xFFFFF0A0))},
        {Folder + "Images/target_color.png", Png(imagegen::Blank(160, 100, 0xFFFFFFFF))},
        {Folder + "Images/current_glow.png", Png(imagegen::Blank(190, 130, 0xFFFFF0A0))},
        {Folder + "Images/current_color.png", Png(imagegen::Blank(160, 100, 0xFFFFFFFF))},
        {Folder + "Images/indicator.png", Png(imagegen::Blank(150, 220, 0xFF181818))},
        {Folder + "Images/red_indicator.png", Png(imagegen::Blank(30, 200, 0xFFFF0000))},
        {Folder + "Images/green_indicator.png", Png(imagegen::Blank(30, 200, 0xFF00FF00))},
        {Folder + "Images/blue_indicator.png", Png(imagegen::Blank(30, 200, 0xFF0000FF))},
        {Folder + "Images/colorsample.png", Png(SmallPlatePicture(160, 24, 0xFF404850, "TARGET"))},
        {Folder + "Images/instructions.png", Png(SmallPlatePicture(260, 30, 0xFF404850, "MIX THE TARGET"))},
        {Folder + "Images/in_progress.png", Png(SmallPlatePicture(160, 30, 0xFF404850, "LEFT"))},
        {Folder + "Images/completed.png", Png(PlatePicture(200, 40, 0xFF2A7A3A, "COMPLETED"))},
        {Folder + "Images/clear_btn.png", Png(SmallPlatePicture(80, 50, 0xFF707880, "CLEAR"))},
        {Folder + "Images/clear_btn_pressed.png", Png(SmallPlatePicture(80, 50, 0xFF404448, "CLEAR"))},
        {Folder + "Images/btn_red_on.png", Png(SmallPlatePicture(80, 80, 0xFFE02020, "ON"))},
        {Folder + "Images/btn_red_off.png", Png(SmallPlatePicture(80, 80, 0xFF501010, "OFF"))},
        {Folder + "Images/screen_off.png", Png(imagegen::Blank(220, 380, 0xFF101010))},
        {Folder + "Images/won.png", Png(PlatePicture(260, 40, 0xFF2A7A3A, "MACHINE OFF"))},
    };
    for (const auto& [name, colour] : valves) {
        files.push_back({Folder + "Images/valve_" + name + "_closed.png", Png(Valve(colour, false))});
        files.push_back({Folder + "Images/valve_" + name + "_opened.png", Png(Valve(colour, true))});
    }
    using soundgen::NoteHz;
    files.push_back({Folder + "Sounds/valve_open.ogg", Ogg(soundgen::Noise(0.15, 44100, 1, 0.2f, 67))});
    files.push_back({Folder + "Sounds/color_machine_stop.ogg",
                     Ogg(soundgen::Tune({NoteHz(55), NoteHz(48)}, 0.12, 44100, 1, 0.3f))});
    files.push_back({Folder + "Sounds/color_matched.ogg",
                     Ogg(soundgen::Tune({NoteHz(72), NoteHz(76), NoteHz(79)}, 0.08, 44100, 1, 0.3f))});
    files.push_back({Folder + "Sounds/color_machine_running.ogg", Ogg(soundgen::Tone(NoteHz(40), 1.0, 44100, 1, 0.15f))});
    return files;
}

const bool registered = RegisterRoom("PaintMix", &PaintMixFiles);

} // namespace

} // namespace roomgen
