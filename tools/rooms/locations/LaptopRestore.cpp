// The puzzle room "LaptopRestore" (data folder _Locations/Puzzles/LaptopRestore/):
// a laptop whose keys were torn out. Twelve loose keys lie on the desk around
// it, the thirteenth lies by the desk and goes into the inventory; each is
// carried back into its hole; then the power key turns the screen on.
//
// Pictures (room pixels, 1024 x 630):
//   restore_bg       0,   0  1024 x 630  the desk; a click on it steps back (or
//                                        drops a carried key back in the scene)
//   restore_notebook 262, 40  500 x 440  the laptop (NOTEBOOK): screen 282..742 x
//                                        60..260, deck from y 280 (#M_KEYBOARD)
//   restore_blog     282,  60  460 x 200  the blog fading in (BLOG; #M_NOTEBOOK)
//   hole_N, key_N    holes and keys N = 1..13, key N's size is
//                    (40 + 8 (N-1 mod 3)) x 40, its hole the same; holes 1..7 at
//                    y 300, x 290 + 66 (N-1); holes 8..13 at y 370, x 323 + 66 (N-8)
//   loose_N          the loose keys 1..12 (LKEY_N, click areas #M_LKEY_N): left
//                    x 60 / 150 and right x 820 / 910, rows y 120, 260, 400
//                    (N odd on the left column of its side)
//   loose_13         890, 465  the key by the desk (LOOSE_KEY13, into the inventory)
//   restore_power    700, 440   40 x 24  the power key (POWER)
//   restore_done     432, 485  160 x 30  "REPAIRED" (PUZZLEWON)
// Sounds (Sounds/): sortkeys_put_key, sortkeys_take_key, sortkeys_turn_on.
#include "RoomGen.h"

#include "ScreenGen.h"
#include "SoundGen.h"

namespace roomgen {

namespace {

const std::string Folder = "_Locations/Puzzles/LaptopRestore/";
constexpr uint32_t KeyFace = 0xFFE0E0E0, HoleColour = 0xFF181818, Deck = 0xFF505458;

// The title in letters of scale 3 ends short of the laptop (from x 262).
imagegen::Picture Background()
{
    return Backdrop(RoomWidth, RoomHeight, 0xFF5A4634, 0xFF3A2C20, 520, "KEYBOARD", TitleX, 3);
}

imagegen::Picture Notebook()
{
    imagegen::Picture p = imagegen::Blank(500, 440, 0x00000000);
    imagegen::FillRect(p, 0, 0, 500, 240, 0xFF303438);
    imagegen::FillRect(p, 20, 20, 460, 200, 0xFF101820);
    imagegen::FillRect(p, 0, 240, 500, 200, Deck);
    return p;
}

imagegen::Picture Blog()
{
    imagegen::Picture p = imagegen::Blank(460, 200, 0xFF3060C0);
    screengen::DrawLabel(p, 20, 20, 3, "ARDELLE'S BLOG", 0xFFF0F0F0);
    return p;
}

imagegen::Picture Key(int n, int scale)
{
    const int w = (40 + 8 * ((n - 1) % 3)) * scale, h = 40 * scale;
    imagegen::Picture p = imagegen::Blank(w, h, 0xFF909090);
    imagegen::FillRect(p, 2 * scale, 2 * scale, w - 4 * scale, h - 6 * scale, KeyFace);
    const std::string label(1, char('A' + n - 1));
    screengen::DrawLabel(p, (w - screengen::LabelWidth(label, 2 * scale)) / 2, 10 * scale, 2 * scale, label,
                         0xFF202020);
    return p;
}

std::vector<uint8_t> Ogg(const soundgen::Pcm& pcm) { return soundgen::EncodeOgg(pcm); }

std::vector<Output> LaptopRestoreFiles()
{
    const std::string images = Folder + "Images/";
    std::vector<Output> files = {
        {images + "restore_bg.png", Png(Background())},
        {images + "restore_notebook.png", Png(Notebook())},
        {images + "restore_blog.png", Png(Blog())},
        {images + "restore_power.png", Png(PlatePicture(40, 24, 0xFF2A7A3A, "PWR"))},
        {images + "restore_done.png", Png(PlatePicture(160, 30, 0xFF2A7A3A, "REPAIRED"))},
    };
    for (int n = 1; n <= 13; ++n) {
        const std::string k = std::to_string(n);
        const int w = 40 + 8 * ((n - 1) % 3);
        files.push_back({images + "hole_" + k + ".png", Png(imagegen::Blank(w, 40, HoleColour))});
        files.push_back({images + "key_" + k + ".png", Png(Key(n, 1))});
        files.push_back({images + "loose_" + k + ".png", Png(Key(n, 1))});
        if (n <= 12)
            files.push_back({images + "bigkey_" + k + ".png", Png(Key(n, 2))});
    }
    using soundgen::NoteHz;
    files.push_back({Folder + "Sounds/sortkeys_put_key.ogg", Ogg(soundgen::Tone(NoteHz(72), 0.05, 44100, 1, 0.3f))});
    files.push_back({Folder + "Sounds/sortkeys_take_key.ogg", Ogg(soundgen::Tone(NoteHz(79), 0.05, 44100, 1, 0.3f))});
    files.push_back({Folder + "Sounds/sortkeys_turn_on.ogg",
                     Ogg(soundgen::Tune({NoteHz(60), NoteHz(67), NoteHz(72)}, 0.08, 44100, 1, 0.3f))});
    return files;
}

const bool registered = RegisterRoom("LaptopRestore", &LaptopRestoreFiles);

} // namespace

} // namespace roomgen
