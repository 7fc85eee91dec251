#pragma once
#include "ImageGen.h"

#include <string>

// The game panel's pictures: plain drawings, the same call gives the same bytes.
namespace gamepanelgen {

// Three bands stacked from the top (normal, hover, disabled), each
// `width` x `height`: an oval portrait on a transparent ground.
imagegen::Picture Photo(int width, int height, uint32_t argb);
// Four bands (charge levels 0 to 3): a bar filling from the left.
imagegen::Picture HintOverlay(int width, int bandHeight);
// A strike bar as wide as a list entry, drawn from the entry's top: clear
// above, then a line `thickness` high from `lineTop` down, where it crosses
// the entry's words.
imagegen::Picture StrikeBar(int width, int lineTop, int thickness, uint32_t argb);
// Four bands (normal, pushed, hover, disabled): a framed button whose hover
// band is the bright highlight the panel pulses over it.
imagegen::Picture ButtonStrip(int width, int bandHeight, uint32_t argb);

// Writes Images/GamePanel/ below `gameData` (the GameData folder); false after
// printing the reason when a file cannot be written.
bool WriteGamePanelImages(const std::string& gameData);

} // namespace gamepanelgen
