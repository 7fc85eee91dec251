#pragma once
#include "ImageGen.h"

#include <string>

// The game panel's pictures: plain drawings, the same call gives the same bytes.
namespace gamepanelgen {

// Three bands stacked from the top (normal, hover, disabled), each
// `width` x `height`: an oval portrait on a transparent ground.
// Mira as the conversations draw her: her coat and hair.
constexpr uint32_t MiraCoat = 0xff3a5a8au, MiraHair = 0xff5a3a20u;
imagegen::Picture Photo(int width, int height, uint32_t coat, uint32_t hair);
// The charge bar across the hint button's foot: ChargeBarHeight high,
// ChargeBarBottom above the button's bottom, ChargeBarInset in from each side.
constexpr int ChargeBarHeight = 5;
constexpr int ChargeBarBottom = 4;
constexpr int ChargeBarInset = 5;
// Block letters of the buttons' words, cells of this many pixels.
constexpr int LabelScale = 2;

// Four bands (charge levels 0 to 3), each as high as the hint button: clear
// but for the charge bar, a quarter of it lit for each level.
imagegen::Picture HintOverlay(int width, int bandHeight);
// A strike bar as wide as a list entry, drawn from the entry's top: clear
// above, then a line `thickness` high from `lineTop` down, where it crosses
// the entry's words.
imagegen::Picture StrikeBar(int width, int lineTop, int thickness, uint32_t argb);
// Four bands (normal, pushed, hover, disabled): a framed button whose hover
// band is the bright highlight the panel pulses over it.
imagegen::Picture ButtonStrip(int width, int bandHeight, uint32_t argb);
// A button strip with its word in every band, `labelTop` below each band's top.
imagegen::Picture LabelledButton(int width, int bandHeight, uint32_t argb, const std::string& label, int labelTop);
// A button strip with an arrowhead pointing left or right in every band.
imagegen::Picture ArrowButton(int width, int bandHeight, uint32_t argb, bool left);

// Writes Images/GamePanel/ below `gameData` (the GameData folder); false after
// printing the reason when a file cannot be written.
bool WriteGamePanelImages(const std::string& gameData);

} // namespace gamepanelgen
