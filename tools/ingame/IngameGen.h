#pragma once
#include "ImageGen.h"

#include <string>
#include <vector>

// The pictures of the in-game interface for the sample game: plain drawings
// with block-letter labels. The same call gives the same bytes.
namespace ingamegen {

// Sizes the sample layouts rely on.
constexpr int MessageBoxWidth = 256;   // stretched to the box
constexpr int MessageBoxHeight = 96;
constexpr int ArrowWidth = 32;
constexpr int ArrowHeight = 24;
constexpr int MenuWidth = 360;         // the in-game menu's frame
constexpr int MenuHeight = 330;
constexpr int QuestionWidth = 500;     // the questions' frame
constexpr int QuestionHeight = 220;
constexpr int EndWidth = 480;          // the end pictures (1.8 x 480 fits the screen)
constexpr int EndHeight = 160;

imagegen::Picture MessageBox();    // parchment plate with a brown rim
imagegen::Picture MessageArrow();  // the plate's tail pointing down-left
imagegen::Picture MenuFrame();     // dark panel, golden rim, "PAUSE" on top
imagegen::Picture QuestionFrame(); // dark panel, golden rim
// A dark plate with a golden rim and the label in the middle.
imagegen::Picture EndPicture(const std::string& label);

struct Output {
    std::string path; // below the GameData folder
    std::vector<uint8_t> bytes;
};
// Every picture as PNG below Images/InGame/, in a fixed order.
std::vector<Output> Outputs();
// Writes Outputs() below `gameData`; false (after printing why) when a file
// cannot be written.
bool WriteInGamePictures(const std::string& gameData);

} // namespace ingamegen
