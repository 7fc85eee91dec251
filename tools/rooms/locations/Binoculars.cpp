// The hidden-object room "Binoculars" (data folder _Locations/Puzzles/Binoculars/):
// a 2048 x 1536 coast seen through a binocular lens, opened by the Hall's
// binoculars.
//
// Scene pixels (2048 x 1536; screen = scene + the room's origin):
//   binoculars_bg     0,    0  2048 x 1536  cliff top-left, sky, beach and sea
//   first search (shown on the first visit, origin -512, -384: screen = scene - (512, 384))
//     SHELL  800, 500  ANCHOR 1000, 700  BUOY 1200, 550   (48 x 40 each)
//   second search (origin 212, 60 once the scene is panned to its top-left
//   corner: screen = scene + (212, 60))
//     KITE    60, 120  BOTTLE  480, 120  CRAB  180, 360  OAR  440, 360   (48 x 40)
//     shipovnik  100, 300   60 x 50   the briar; its pick drops the rock
//   stone2     380,  40   60 x  50   the rock on the ledge, right above the nest
//   rock_fall  380,  40   60 x 300   adv animation, 8 frames: the rock falling onto the nest;
//                                    fallen, a click on it names what it did
//   gull_nest  380, 300   60 x  40   adv animation, 4 frames: the seagull in its nest
//   gull_fly   380, 300   60 x  40   adv animation, 2 frames: flying (two items hand over
//                                    along 380,300 - 520,150 - 700,-100)
// Screen pixels (items held in place while the scene pans):
//   #M_LIMITER 212, 60   600 x 440   the lens rectangle
//   hider2       0,  0  1024 x 768   dark mask with the lens (ellipse around 512, 280,
//                                    radii 300 x 220) cut out
// The Hall's binoculars that open it are drawn by HallBinoculars.cpp.
// Sounds (Sounds/): rockandseagull (a rumble, then a cry).
#include "RoomGen.h"

#include "ScreenGen.h"
#include "SoundGen.h"

#include <cctype>

namespace roomgen {

namespace {

const std::string Folder = "_Locations/Puzzles/Binoculars/";
constexpr int SceneWidth = 2048, SceneHeight = 1536;
constexpr uint32_t Sky = 0xFF8EC5E8, Cliff = 0xFF7A6A5A, Sand = 0xFFD8C890, Sea = 0xFF2A5A8A, Rock = 0xFF50484A,
                   Gull = 0xFFF8F8F8, Beak = 0xFFE0A020, Dark = 0xFF101018, Nest = 0xFF6A4A2A;

imagegen::Picture Scene()
{
    imagegen::Picture p = imagegen::Blank(SceneWidth, SceneHeight, Sky);
    imagegen::FillRect(p, 0, 900, SceneWidth, 200, Sand);
    imagegen::FillRect(p, 0, 1100, SceneWidth, SceneHeight - 1100, Sea);
    imagegen::FillRect(p, 0, 0, 700, 520, Cliff);                 // the cliff face
    imagegen::FillRect(p, 360, 90, 100, 12, 0xFF5A4A3A);          // the rock's ledge, over the nest
    imagegen::FillEllipse(p, 410, 336, 40, 12, Nest);            // the nest
    return p;
}

imagegen::Picture Thing(const std::string& label, uint32_t fill)
{
    imagegen::Picture p = imagegen::Blank(48, 40, 0x00000000);
    imagegen::FillEllipse(p, 24, 16, 22, 14, fill);
    // The name across the thing itself, which the scene may put over any ground.
    screengen::DrawLabel(p, (48 - screengen::LabelWidth(label, 1)) / 2, 13, 1, label, LabelInk(fill));
    return p;
}

imagegen::Picture Briar()
{
    imagegen::Picture p = imagegen::Blank(60, 50, 0x00000000);
    imagegen::FillEllipse(p, 30, 28, 28, 20, 0xFF2A6A2A);
    for (const auto& [x, y] : {std::pair{16, 20}, {34, 14}, {44, 30}, {24, 36}})
        imagegen::FillEllipse(p, x, y, 4, 4, 0xFFC02020); // the hips
    return p;
}

imagegen::Picture Stone()
{
    imagegen::Picture p = imagegen::Blank(60, 50, 0x00000000);
    imagegen::FillEllipse(p, 30, 25, 28, 23, Rock);
    return p;
}

// Eight 60 x 300 cells: the rock 40 pixels lower in each.
imagegen::Picture RockFrames()
{
    imagegen::Picture p = imagegen::Blank(480, 300, 0x00000000);
    for (int i = 0; i < 8; ++i)
        imagegen::FillEllipse(p, i * 60 + 30, 25 + i * 35, 28, 23, Rock);
    return p;
}

// One seagull in a 60 x 40 cell at x, its wings up or down.
void DrawGull(imagegen::Picture& p, int x, bool up)
{
    imagegen::FillEllipse(p, x + 30, 26, 14, 9, Gull);
    imagegen::FillRect(p, x + 42, 22, 8, 4, Beak);
    const int tip = up ? 4 : 34;
    imagegen::DrawLine(p, x + 30, 24, x + 6, tip, Gull);
    imagegen::DrawLine(p, x + 30, 24, x + 54, tip, Gull);
    imagegen::DrawLine(p, x + 30, 25, x + 7, tip + 1, Gull);
    imagegen::DrawLine(p, x + 30, 25, x + 53, tip + 1, Gull);
}

imagegen::Picture GullFrames(int count)
{
    imagegen::Picture p = imagegen::Blank(60 * count, 40, 0x00000000);
    for (int i = 0; i < count; ++i)
        DrawGull(p, i * 60, i % 2 == 1);
    return p;
}

imagegen::Picture Hider()
{
    imagegen::Picture p = imagegen::Blank(1024, 768, Dark);
    imagegen::FillEllipse(p, 512, 280, 300, 220, 0x00000000);
    return p;
}

// A falling rumble, then two short cries.
soundgen::Pcm RockAndSeagull()
{
    soundgen::Pcm pcm = soundgen::Noise(0.6, 44100, 1, 0.25f, 7);
    const soundgen::Pcm cry = soundgen::Tune({soundgen::NoteHz(88), soundgen::NoteHz(84)}, 0.12, 44100, 1, 0.3f);
    pcm.samples.insert(pcm.samples.end(), cry.samples.begin(), cry.samples.end());
    return pcm;
}

std::vector<Output> BinocularsFiles()
{
    std::vector<Output> files = {
        {Folder + "Images/binoculars_bg.png", Png(Scene())},
        {Folder + "Images/shipovnik.png", Png(Briar())},
        {Folder + "Images/stone2.png", Png(Stone())},
        {Folder + "Images/rock_frames.png", Png(RockFrames())},
        {Folder + "Images/gull_nest_frames.png", Png(GullFrames(4))},
        {Folder + "Images/gull_fly_frames.png", Png(GullFrames(2))},
        {Folder + "Images/hider2.png", Png(Hider())},
        {Folder + "Sounds/rockandseagull.ogg", soundgen::EncodeOgg(RockAndSeagull())},
    };
    const std::pair<const char*, uint32_t> things[] = {{"shell", 0xFFF0C0B0}, {"anchor", 0xFF606878},
                                                       {"buoy", 0xFFE04020},  {"kite", 0xFFE0E020},
                                                       {"bottle", 0xFF40A060}, {"crab", 0xFFD05030},
                                                       {"oar", 0xFFA07040}};
    for (const auto& [name, fill] : things) {
        std::string label = name;
        for (char& c : label)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        files.push_back({Folder + "Images/" + name + ".png", Png(Thing(label, fill))});
    }
    return files;
}

const bool registered = RegisterRoom("Binoculars", &BinocularsFiles);

} // namespace

} // namespace roomgen
