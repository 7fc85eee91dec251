#pragma once
#include "ImageGen.h"

#include <cstdint>
#include <string>
#include <vector>

// The story overlays' sample files: a movie header, the pages of a comic and
// the portraits of a phone call. The same call gives the same bytes.
namespace overlaysgen {

constexpr int MovieFrames = 120; // at 12 frames per second: 10 s
constexpr int MovieRate = 12;
constexpr int PageWidth = 1024;
constexpr int PageHeight = 768;
constexpr int PageCount = 3;
constexpr int CaptionTop = 96; // each panel's line of the story, in ink
constexpr int CaptionScale = 2;
constexpr int PortraitBigWidth = 200;
constexpr int PortraitBigHeight = 280;
constexpr int PortraitSmallWidth = 120;
constexpr int PortraitSmallHeight = 168;
constexpr int NameWidth = 200;
constexpr int NameHeight = 32;

// The comic page's background colour: page n (from 1) is filled with it outside its frame.
uint32_t PageColour(int page);
// Page n's two lines of the story, one over each panel.
const char* const* PageCaptions(int page);
imagegen::Picture ComicPage(int page);
// An uncompressed Flash movie of 800 x 600 with the frame count and rate.
std::vector<uint8_t> Movie(int frames, int rate);

struct Output {
    std::string path; // below the GameData folder
    std::vector<uint8_t> bytes;
};
// Language/English/Flash/story.swf, Language/English/Comics/story_p1..3.jpg and
// the PhoneRings portraits and name plates of "inspector" (left) and "informant" (right).
std::vector<Output> Outputs();
bool WriteOverlays(const std::string& gameData);

} // namespace overlaysgen
