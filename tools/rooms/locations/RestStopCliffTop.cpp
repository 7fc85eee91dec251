// The cliff top above the rest stop "RestStopCliffTop" (data folder
// _Locations/Rooms/RestStopCliffTop/): its pictures, the seagull's sprite
// sheets and its sounds. Each picture is a labelled plate at its item's place.
//
// Click targets (room pixels = screen pixels, 1024 x 630):
//   ToRestStop        930,  42   70 x 50   down to the rest stop
//   BINOCULARS        300, 250   80 x 120  lamp BINOCULARS_ON 310, 230 60 x 16
//   SEAGULL_WITHKEY   100, 330   80 x 60   adv animation (4 frames); #M_SEAGULL
//                                          90, 320 100 x 74; SEAGULL_WITHNUTS in
//                                          its place (2 frames)
//   NUTS              190, 400   30 x 16   the nuts lying there
//   POWER_KEY         120, 397   30 x 20   picked through #M_POWER_KEY 110, 396 50 x 30
//   BOARD             500, 520  140 x 30   picked as BOARD with the hammer
//   #M_STEPS          800, 266  120 x 234  the steps and their STEPS label (drawn on the background)
//   CUP_TABLE         480, 330  140 x  70  the picnic table the dumpster's cup pieces go on,
//                                          the ring the cup left drawn where it stood (550, 348)
//   CUP_ON_TABLE1..3  495 + 35 (n - 1), 340  24 x 16  a piece put down (shown)
//   CUP_WHOLE         530, 336   40 x  30  the cup whole again (shown)
#include "RoomGen.h"

#include "ScreenGen.h"
#include "SoundGen.h"
#include "ToolPictures.h"

namespace roomgen {

namespace {

const std::string Folder = "_Locations/Rooms/RestStopCliffTop/";

constexpr uint32_t Gull = 0xFFF8F8F8, Beak = 0xFFE0A020, Key = 0xFFC89830, Nut = 0xFFA0703A, Wood = 0xFF8A5A2A;

imagegen::Picture CliffBackground()
{
    imagegen::Picture p = Backdrop(RoomWidth, RoomHeight, 0xFF8EC5E8, 0xFF7A6A5A, 330, "CLIFF TOP");
    imagegen::FillRect(p, 700, 330, 324, 300, 0xFF2A5A8A); // the sea beyond the edge
    for (int i = 0; i < 5; ++i) // the steps
        imagegen::FillRect(p, 800, 300 + i * 40, 120, 30, 0xFF9A8A7A);
    screengen::DrawLabel(p, 815, 270, 2, "STEPS", 0xFF202020);
    return p;
}

// One seagull in an 80 x 60 cell at x: the key in its beak, or its head down
// to the nuts.
void DrawGull(imagegen::Picture& p, int x, bool wingsUp, bool withKey)
{
    imagegen::FillEllipse(p, x + 40, 38, 22, 14, Gull);
    const int headY = withKey ? 20 : 42;
    imagegen::FillEllipse(p, x + 60, headY, 9, 8, Gull);
    imagegen::FillRect(p, x + 67, headY - 2, 10, 4, Beak);
    if (withKey)
        imagegen::FillRect(p, x + 70, headY + 2, 8, 12, Key);
    const int tip = wingsUp ? 4 : 52;
    imagegen::DrawLine(p, x + 40, 34, x + 12, tip, Gull);
    imagegen::DrawLine(p, x + 40, 35, x + 13, tip + 1, Gull);
}

imagegen::Picture GullFrames(int count, bool withKey)
{
    imagegen::Picture p = imagegen::Blank(80 * count, 60, 0x00000000);
    for (int i = 0; i < count; ++i)
        DrawGull(p, i * 80, i % 2 == 1, withKey);
    return p;
}

// The cup whole again: a white cup with its handle.
imagegen::Picture WholeCup()
{
    imagegen::Picture p = imagegen::Blank(40, 30, 0x00000000);
    imagegen::FillRect(p, 6, 4, 22, 24, Gull);
    imagegen::FillRect(p, 28, 10, 8, 3, Gull);
    imagegen::FillRect(p, 33, 10, 3, 12, Gull);
    imagegen::FillRect(p, 28, 19, 8, 3, Gull);
    return p;
}

// The picnic table with the ring the cup left on the wood, where the whole cup goes.
imagegen::Picture CupTable()
{
    constexpr uint32_t Stain = 0xFF4A2A12;
    imagegen::Picture p = PlatePicture(140, 70, Wood, "TABLE");
    imagegen::FillEllipse(p, 70, 18, 15, 9, Stain);
    imagegen::FillEllipse(p, 70, 18, 11, 6, Wood);
    return p;
}

std::vector<uint8_t> Ogg(const soundgen::Pcm& pcm) { return soundgen::EncodeOgg(pcm); }

std::vector<Output> CliffTopFiles()
{
    std::vector<Output> files = {
        {Folder + "Images/cliff_bg.png", Png(CliffBackground())},
        {Folder + "Images/seagull_key_frames.png", Png(GullFrames(4, true))},
        {Folder + "Images/seagull_nuts_frames.png", Png(GullFrames(2, false))},
        {Folder + "Images/to_rest_stop.png", Png(PlatePicture(70, 50, 0xFF604830, "DOWN"))},
        {Folder + "Images/binoculars.png", Png(PlatePicture(80, 120, 0xFF3A3A4A, "BINOC"))},
        {Folder + "Images/binoculars_on.png", Png(imagegen::Blank(60, 16, 0xFFF0E040))},
        {Folder + "Images/nuts.png", Png(imagegen::Blank(30, 16, Nut))},
        {Folder + "Images/power_key.png", Png(PlatePicture(30, 20, Key, "KEY"))},
        {Folder + "Images/board.png", Png(PlatePicture(140, 30, Wood, "BOARD"))},
        {Folder + "Images/cup_table.png", Png(CupTable())},
        {Folder + "Images/cup_whole.png", Png(WholeCup())},
    };
    for (int n = 1; n <= 3; ++n)
        files.push_back({Folder + "Images/cup_on_table" + std::to_string(n) + ".png", Png(CupPiecePicture(24, 16, n))});
    using soundgen::NoteHz;
    const auto tune = [](std::vector<double> notes, double each) { return soundgen::Tune(notes, each, 44100, 1, 0.3f); };
    files.push_back({Folder + "Sounds/cliff_coin.ogg", Ogg(tune({NoteHz(96), NoteHz(100)}, 0.08))});
    files.push_back({Folder + "Sounds/cliff_nail_out.ogg", Ogg(soundgen::Noise(0.3, 44100, 1, 0.25f, 32))});
    files.push_back({Folder + "Sounds/nuts_on_seagull.ogg", Ogg(tune({NoteHz(88), NoteHz(84)}, 0.12))});
    return files;
}

const bool registered = RegisterRoom("RestStopCliffTop", &CliffTopFiles);

} // namespace

} // namespace roomgen
