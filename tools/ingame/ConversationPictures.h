#pragma once
#include "IngameGen.h"

// The speech balloon of the conversation and its two arrows.
namespace ingamegen {

constexpr int SpeechBalloonSize = 96; // stretched to the text
constexpr int SpeechArrowWidth = 32;
constexpr int SpeechArrowHeight = 24;

imagegen::Picture SpeechBalloon(); // cream plate with a brown rim
// The arrow over the balloon, its tip up in the right (or left) corner.
imagegen::Picture SpeechArrow(bool tipRight);

// Every picture of this set as PNG below Images/InGame/, in a fixed order.
std::vector<Output> ConversationOutputs();

} // namespace ingamegen
