/*
 * Builds the pictures and sounds that cave mazes have in common and returns them as a list of
 * paths with encoded contents. MazeFiles drives the rest: it draws one background per cave, then
 * the openings, the darkness and the two flashlight discs, and last turns sound ids into Ogg data.
 * Nothing is kept between calls, and the pictures and boulder places follow from the arguments and
 * constants alone. The openings take their sizes from the places in the header, so a changed size
 * there changes the picture too.
 */
#include "MineCaves.h"

#include "ScreenGen.h"
#include "SoundGen.h"

#include <algorithm>
#include <cmath>

namespace roomgen::mine {

namespace {

constexpr uint32_t Rock = 0xFF4A3A2A, RockDark = 0xFF3A2C1E, Floor = 0xFF30261C, Tunnel = 0xFF0C0A08;

// The ellipse fills the place's box and the corners stay transparent, so the cave's rock shows
// around the opening.
imagegen::Picture Opening(const Place& place, const std::string& label)
{
    imagegen::Picture p = imagegen::Blank(place.width, place.height, 0x00000000);
    imagegen::FillEllipse(p, place.width / 2, place.height / 2, place.width / 2, place.height / 2, Tunnel);
    const int w = screengen::LabelWidth(label, 2);
    screengen::DrawLabel(p, (place.width - w) / 2, place.height / 2 - 7, 2, label, 0xFFE0D0A0);
    return p;
}

// Darkness as a whole screen of opaque black: the hole is cut into a copy.
imagegen::Picture Darkness() { return imagegen::Blank(RoomWidth, RoomHeight, 0xFF000000); }

// Alpha by the distance from the middle: full inside `inner`, none past `outer`.
uint32_t Falloff(int x, int y, double inner, double outer, uint32_t rgb, double peak)
{
    // The size is even, so the middle lies between two pixels: 119.5 for 240, which keeps the disc
    // symmetric.
    const double c = LightSize / 2.0 - 0.5;
    const double d = std::hypot(x - c, y - c);
    // Needs outer greater than inner, as their difference divides. With 60 and 118, a distance of
    // 89 gives 0.5, and a peak of 48 then gives alpha 24.
    const double t = std::clamp((outer - d) / (outer - inner), 0.0, 1.0);
    return (uint32_t(std::lround(t * peak)) << 24) | rgb;
}

imagegen::Picture Light()
{
    imagegen::Picture p = imagegen::Blank(LightSize, LightSize, 0x00000000);
    for (int y = 0; y < LightSize; ++y)
        for (int x = 0; x < LightSize; ++x)
            p.At(x, y) = Falloff(x, y, 60, 118, 0xFFF0B0, 48);
    return p;
}

// Stays opaque out to 96, further than the light's 60, then fades by 118. The picture's border is
// at least 119.5 from the middle, so its square edge never shows.
imagegen::Picture Mask()
{
    imagegen::Picture p = imagegen::Blank(LightSize, LightSize, 0x00000000);
    for (int y = 0; y < LightSize; ++y)
        for (int x = 0; x < LightSize; ++x)
            p.At(x, y) = Falloff(x, y, 96, 118, 0x000000, 255);
    return p;
}

std::vector<uint8_t> Ogg(const soundgen::Pcm& pcm) { return soundgen::EncodeOgg(pcm); }

std::vector<uint8_t> Sound(const std::string& id)
{
    using soundgen::NoteHz;
    if (id == "cave_steps")
        return Ogg(soundgen::Noise(0.3, 44100, 1, 0.25f, 66));
    if (id == "cave_flashlight")
        return Ogg(soundgen::Tune({NoteHz(84), NoteHz(88)}, 0.04, 44100, 1, 0.3f));
    if (id == "cave_rope")
        return Ogg(soundgen::Noise(0.25, 44100, 1, 0.2f, 67));
    if (id == "cave_hooks")
        return Ogg(soundgen::Tune({NoteHz(79), NoteHz(74)}, 0.06, 44100, 1, 0.3f));
    // Any id not matched above ends here, cave_ladder among them; a new sound needs its own branch
    // to differ.
    return Ogg(soundgen::Tune({NoteHz(55), NoteHz(57), NoteHz(59)}, 0.08, 44100, 1, 0.3f));
}

} // namespace

imagegen::Picture Cave(const std::string& place, int number, bool puddle)
{
    imagegen::Picture p = imagegen::Blank(RoomWidth, RoomHeight, Rock);
    imagegen::FillRect(p, 0, 470, RoomWidth, RoomHeight - 470, Floor);
    // A few boulders, placed by the cave's number so caves differ.
    for (int i = 0; i < 4; ++i) {
        // Cave 1's first boulder lands at 180 + 131 = 311, 60 + 71 = 131. The remainders keep
        // centres within x 180-819 and y 60-419, so even the largest boulder ends above the floor
        // at 470.
        const int x = 180 + ((number * 131 + i * 197) % 640);
        const int y = 60 + ((number * 71 + i * 113) % 360);
        imagegen::FillEllipse(p, x, y, 40 + i * 6, 26 + i * 4, RockDark);
    }
    if (puddle)
        imagegen::FillEllipse(p, 620, 540, 260, 60, 0xFF284E70);
    const std::string label = place + " " + std::to_string(number);
    screengen::DrawLabel(p, (RoomWidth - screengen::LabelWidth(label, 5)) / 2, 46, 5, label, 0xFFE8D8B0); // under the solve button
    return p;
}

// The folder must end with a slash, since names are appended directly. Caves count from 1, in the
// file names as in puddles.
std::vector<Output> MazeFiles(const std::string& folder, const std::string& place, int caves,
                              const std::vector<int>& puddles, const std::vector<std::string>& sounds)
{
    std::vector<Output> files;
    for (int n = 1; n <= caves; ++n) {
        const bool puddle = std::find(puddles.begin(), puddles.end(), n) != puddles.end();
        files.push_back({folder + "Images/cave_" + std::to_string(n) + ".png", Png(Cave(place, n, puddle))});
    }
    // All five openings are written for every maze, whether or not it uses them; the fifth is
    // labelled as the hole.
    for (int n = 1; n <= 5; ++n) {
        const std::string label = n == 5 ? "HOLE" : "EXIT " + std::to_string(n);
        files.push_back({folder + "Images/exit_" + std::to_string(n) + ".png", Png(Opening(Exits[n - 1], label))});
    }
    files.push_back({folder + "Images/back.png", Png(PlatePicture(Back.width, Back.height, 0xFF3A6A3A, "TO WOODS"))});
    files.push_back({folder + "Images/hider.png", Png(Darkness())});
    files.push_back({folder + "Images/flash.png", Png(Light())});
    files.push_back({folder + "Images/flash_mask.png", Png(Mask())});
    std::vector<std::string> ids = {"cave_steps", "cave_flashlight"};
    ids.insert(ids.end(), sounds.begin(), sounds.end());
    for (const std::string& id : ids)
        files.push_back({folder + "Sounds/" + id + ".ogg", Sound(id)});
    return files;
}

} // namespace roomgen::mine
