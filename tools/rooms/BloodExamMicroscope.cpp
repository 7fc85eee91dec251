// The puzzle room "BloodExamMicroscope" (data folder
// _Locations/Puzzles/BloodExamMicroscope/): the microscope of the blood and
// fibre exams, with the lamp sound in tools/sounds (MicroscopeSounds).
//
// Pictures and click targets (room pixels, 1024 x 630):
//   exam_bg         0,   0  1024 x 630  bench, scales, indicator sockets
//   blood_x10..x100 322,  60   380 x 380  the blood slide through each lens
//   fiber_x10..x100 322,  60   380 x 380  the fibre slide through each lens
//   filter, brightness, eyepiece  322, 60  380 x 380  drawn over the slide
//   focus_body    150,  80    60 x 400  focus slider; track 170, 110 20 x 300,
//                                       21 stops 15 apart (centre 110 + 15 p)
//   focus_knob    150, ...    60 x  20  its marker
//   bright_body   850,  80    60 x 400  brightness slider; track 870, 110
//                                       20 x 300, 5 stops 75 apart
//   bright_knob   850, ...    60 x  20  its marker
//   lens_1..3     322 + 80 i, 470  70 x 40  lens buttons (x10, x40, x100)
//   filter_1..6   322 + 64 i, 530  56 x 40  filter buttons
//   ind_on        720, 80 + 40 i  24 x 24  focus, light, lens, filter lamps
//   upload_dialog 262, 200   500 x 160; upload_text 282, 230  460 x 30;
//                 the bar 292, 300  440 x 24
//   won_blood, won_fiber  362, 8  300 x 44  the exam's result (the fibre's names it)
//   card_blood, card_fiber  8, 70  134 x 276  the settings card of the sample
//                           on the slide (the fibre's replaces the blood's)
// The scales are numbered: focus 0 to 20 beside its stops, light 0 to 80.
// Blood exam: lens x100, green filter (2nd), light at stop 3, focus stop 14.
// Study (_Locations/Rooms/Study/Images/): microscope  620, 220  64 x 80.
#include "RoomGen.h"

#include "ScreenGen.h"

#include <cmath>

namespace roomgen {

namespace {

const std::string Folder = "_Locations/Puzzles/BloodExamMicroscope/";
constexpr int View = 380;
constexpr uint32_t Clear = 0x00000000;
const uint32_t FilterColours[] = {0xFFFF4040, 0xFF40FF40, 0xFF4040FF, 0xFFFFFF40, 0xFFFF40FF, 0xFF40FFFF};
const char* const FilterNames[] = {"RED", "GREEN", "BLUE", "YELLOW", "MAGENTA", "CYAN"};
const char* const LensNames[] = {"X10", "X40", "X100"};

// What each sample's card asks for; the room's options hold the same targets.
struct Card {
    const char* file;
    const char* sample;
    int lens, filter, light, focus;
};
const Card Cards[] = {{"card_blood", "BLOOD", 2, 1, 60, 14}, {"card_fiber", "FIBRE", 0, 4, 80, 12}};
constexpr int CardWidth = 134, CardHeight = 276;
constexpr uint32_t Paper = 0xFFF0E8D0, Ink = 0xFF302820;

imagegen::Picture Background()
{
    imagegen::Picture p = Backdrop(RoomWidth, RoomHeight, 0xFF2A3A3A, 0xFF1E2424, 600, "MICROSCOPE");
    // The stage around the view.
    imagegen::FillEllipse(p, 512, 250, 200, 200, 0xFF505A5A);
    // The slider scales: a tick per stop.
    for (int i = 0; i < 21; ++i) {
        imagegen::FillRect(p, 214, 110 + 15 * i, 10, 2, 0xFFB0B0B0);
        screengen::DrawLabel(p, 228, 107 + 15 * i, 1, std::to_string(i), 0xFFE0E0E0);
    }
    for (int i = 0; i < 5; ++i) {
        imagegen::FillRect(p, 914, 110 + 75 * i, 14, 3, 0xFFB0B0B0);
        screengen::DrawLabel(p, 932, 108 + 75 * i, 1, std::to_string(20 * i), 0xFFE0E0E0);
    }
    screengen::DrawLabel(p, 148, 492, 2, "FOCUS", 0xFFE0E0E0);
    screengen::DrawLabel(p, 848, 492, 2, "LIGHT", 0xFFE0E0E0);
    screengen::DrawLabel(p, 240, 482, 1, "LENS", 0xFFE0E0E0);
    screengen::DrawLabel(p, 240, 544, 1, "FILTER", 0xFFE0E0E0);
    const char* lamps[] = {"FOCUS", "LIGHT", "LENS", "FILTER"};
    for (int i = 0; i < 4; ++i) {
        imagegen::FillEllipse(p, 732, 92 + 40 * i, 12, 12, 0xFF203020);
        screengen::DrawLabel(p, 752, 88 + 40 * i, 1, lamps[i], 0xFFE0E0E0);
    }
    return p;
}

// A disc of the view's size on a clear square.
imagegen::Picture Disc(uint32_t fill)
{
    imagegen::Picture p = imagegen::Blank(View, View, Clear);
    imagegen::FillEllipse(p, View / 2, View / 2, View / 2 - 2, View / 2 - 2, fill);
    return p;
}

// Red cells on pale plasma; the stronger the lens the fewer and larger.
imagegen::Picture BloodSlide(int zoom)
{
    imagegen::Picture p = Disc(0xFFF0D8C8);
    const int r = 6 * zoom, spacing = 30 * zoom;
    for (int y = spacing / 2; y < View; y += spacing)
        for (int x = (y / spacing % 2) * spacing / 2 + spacing / 2; x < View; x += spacing) {
            const int dx = x - View / 2, dy = y - View / 2;
            if (dx * dx + dy * dy > (View / 2 - r - 4) * (View / 2 - r - 4))
                continue;
            imagegen::FillEllipse(p, x, y, r, r, 0xFFB02020);
            imagegen::FillEllipse(p, x, y, r / 2, r / 2, 0xFFD06060);
        }
    return p;
}

// Crossed fibres on a grey ground; thicker with the lens.
imagegen::Picture FiberSlide(int zoom)
{
    imagegen::Picture p = Disc(0xFFD8D8D0);
    for (int i = -3; i <= 3; ++i)
        for (int w = 0; w < zoom * 2; ++w) {
            imagegen::DrawLine(p, 60 + w, 80 + 40 * i + 100, 320 + w, 40 * i + 100, 0xFF3050A0);
            imagegen::DrawLine(p, 80 + 40 * i + 100 + w, 60, 40 * i + 140 + w, 320, 0xFF804020);
        }
    // Nothing outside the disc.
    for (int y = 0; y < View; ++y)
        for (int x = 0; x < View; ++x) {
            const int dx = x - View / 2, dy = y - View / 2;
            if (dx * dx + dy * dy > (View / 2 - 2) * (View / 2 - 2))
                p.At(x, y) = Clear;
        }
    return p;
}

// Black around a clear round window, with a rim.
imagegen::Picture Eyepiece()
{
    imagegen::Picture p = imagegen::Blank(View, View, 0xFF101010);
    imagegen::FillEllipse(p, View / 2, View / 2, View / 2 - 2, View / 2 - 2, 0xFF606868);
    imagegen::FillEllipse(p, View / 2, View / 2, View / 2 - 10, View / 2 - 10, Clear);
    return p;
}

imagegen::Picture SliderBody()
{
    imagegen::Picture p = imagegen::Blank(60, 400, 0xFF303838);
    imagegen::FillRect(p, 26, 30, 8, 300, 0xFF101414);
    return p;
}

imagegen::Picture Knob()
{
    imagegen::Picture p = imagegen::Blank(60, 20, 0xFF909898);
    imagegen::FillRect(p, 2, 8, 56, 4, 0xFFE0E040);
    return p;
}

imagegen::Picture Button(int w, int h, uint32_t face, bool pressed, const std::string& label)
{
    imagegen::Picture p = imagegen::Blank(w, h, pressed ? 0xFFF0F040 : 0xFF202020);
    imagegen::FillRect(p, 3, 3, w - 6, h - 6, face);
    if (!label.empty()) {
        const int width = screengen::LabelWidth(label, 1);
        screengen::DrawLabel(p, (w - width) / 2, h / 2 - 3, 1, label, pressed ? 0xFF000000 : 0xFFF0F0F0);
    }
    return p;
}

imagegen::Picture Lamp()
{
    imagegen::Picture p = imagegen::Blank(24, 24, Clear);
    imagegen::FillEllipse(p, 12, 12, 11, 11, 0xFF40FF40);
    return p;
}

imagegen::Picture Panel(int w, int h, uint32_t fill, const std::string& label)
{
    imagegen::Picture p = imagegen::Blank(w, h, Clear);
    Plate(p, 0, 0, w, h, fill, label);
    return p;
}

imagegen::Picture UploadText()
{
    imagegen::Picture p = imagegen::Blank(460, 30, Clear);
    const std::string text = "SENDING IMAGE TO THE LAB";
    // On a plate of the upload dialog's colour, which it is shown over.
    LabelOnPlate(p, (460 - screengen::LabelWidth(text, 2)) / 2, 8, 2, text, 0xFFF0F0F0, 0xFF203048);
    return p;
}

// The sample's name, then each setting over its value; the filter's name on
// a swatch of its colour.
imagegen::Picture SettingsCard(const Card& card)
{
    imagegen::Picture p = imagegen::Blank(CardWidth, CardHeight, 0xFF202020);
    imagegen::FillRect(p, 2, 2, CardWidth - 4, CardHeight - 4, Paper);
    screengen::DrawLabel(p, 10, 10, 2, card.sample, Ink);
    screengen::DrawLabel(p, 10, 30, 2, "SLIDE", Ink);
    screengen::DrawLabel(p, 10, 62, 2, "LENS", Ink);
    screengen::DrawLabel(p, 10, 84, 2, LensNames[card.lens], Ink);
    screengen::DrawLabel(p, 10, 116, 2, "FILTER", Ink);
    Plate(p, 8, 134, CardWidth - 16, 24, FilterColours[card.filter], FilterNames[card.filter]);
    screengen::DrawLabel(p, 10, 172, 2, "LIGHT", Ink);
    screengen::DrawLabel(p, 10, 194, 2, std::to_string(card.light), Ink);
    screengen::DrawLabel(p, 10, 226, 2, "FOCUS", Ink);
    screengen::DrawLabel(p, 10, 248, 2, std::to_string(card.focus), Ink);
    return p;
}

imagegen::Picture StudyMicroscope()
{
    imagegen::Picture p = imagegen::Blank(64, 80, Clear);
    imagegen::FillRect(p, 8, 70, 48, 10, 0xFF404850);  // foot
    imagegen::FillRect(p, 40, 10, 10, 62, 0xFF505860); // arm
    imagegen::FillRect(p, 14, 44, 36, 6, 0xFF707880);  // stage
    imagegen::FillRect(p, 20, 4, 12, 36, 0xFF303840);  // tube
    imagegen::FillEllipse(p, 26, 6, 8, 4, 0xFF8090A0);
    return p;
}

} // namespace

std::vector<Output> BloodExamMicroscopeFiles()
{
    std::vector<Output> files = {
        {Folder + "Images/exam_bg.png", Png(Background())},
        {Folder + "Images/filter.png", Png(Disc(0xFFFFFFFF))},
        {Folder + "Images/brightness.png", Png(Disc(0xFFFFFFFF))},
        {Folder + "Images/eyepiece.png", Png(Eyepiece())},
        {Folder + "Images/slider_body.png", Png(SliderBody())},
        {Folder + "Images/knob.png", Png(Knob())},
        {Folder + "Images/ind_on.png", Png(Lamp())},
        {Folder + "Images/upload_dialog.png", Png(Panel(500, 160, 0xFF203048, ""))},
        {Folder + "Images/upload_text.png", Png(UploadText())},
        {Folder + "Images/won_blood.png", Png(Panel(300, 44, 0xFF2A7A3A, "BLOOD ANALYSED"))},
        {Folder + "Images/won_fiber.png", Png(Panel(300, 44, 0xFF2A7A3A, "COTTON FIBRE"))},
        {"_Locations/Rooms/Study/Images/microscope.png", Png(StudyMicroscope())},
    };
    for (const Card& card : Cards)
        files.push_back({Folder + "Images/" + card.file + ".png", Png(SettingsCard(card))});
    const char* zooms[] = {"x10", "x40", "x100"};
    for (int i = 0; i < 3; ++i) {
        files.push_back({Folder + "Images/blood_" + zooms[i] + ".png", Png(BloodSlide(i + 1))});
        files.push_back({Folder + "Images/fiber_" + zooms[i] + ".png", Png(FiberSlide(i + 1))});
        files.push_back({Folder + "Images/lens_" + std::to_string(i + 1) + ".png",
                         Png(Button(70, 40, 0xFF405060, false, LensNames[i]))});
        files.push_back({Folder + "Images/lens_" + std::to_string(i + 1) + "_on.png",
                         Png(Button(70, 40, 0xFF8098B0, true, LensNames[i]))});
    }
    for (int i = 0; i < 6; ++i) {
        files.push_back({Folder + "Images/filter_" + std::to_string(i + 1) + ".png",
                         Png(Button(56, 40, FilterColours[i], false, ""))});
        files.push_back({Folder + "Images/filter_" + std::to_string(i + 1) + "_on.png",
                         Png(Button(56, 40, FilterColours[i], true, ""))});
    }
    return files;
}

} // namespace roomgen
