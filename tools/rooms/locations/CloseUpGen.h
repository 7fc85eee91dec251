#pragma once
// What the close-ups of single objects share: a 600 x 420 backdrop with the
// room's label, plates drawn on it for the hot spots, and a plate picture for
// each item of its own.
#include "RoomGen.h"
#include "ScreenGen.h"
#include "SoundGen.h"

#include <functional>
#include <string>
#include <vector>

namespace roomgen::closeup {

constexpr int Width = 600, Height = 420;

// A labelled plate: a picture's file name without ".png", its place in the
// close-up, fill and label.
struct Piece {
    const char* file;
    int x, y, w, h;
    uint32_t fill;
    const char* label;
};

// "_Locations/CloseUps/<room>/".
std::string Folder(const std::string& room);
// The backdrop "<room lower case>_bg.png" with the drawn plates, then what
// `scene` draws over it, and the pictures of the room.
std::vector<Output> Files(const std::string& room, const std::string& label, uint32_t wall,
                          const std::vector<Piece>& drawn, const std::vector<Piece>& pictures,
                          const std::function<void(imagegen::Picture&)>& scene = {});
inline std::vector<uint8_t> Ogg(const soundgen::Pcm& pcm) { return soundgen::EncodeOgg(pcm); }

} // namespace roomgen::closeup
