#pragma once
#include "IngameGen.h"

// The arrows of the conversation's speech balloons (the balloon is the message
// box's plate).
namespace ingamegen {

constexpr int SpeechArrowWidth = 32;
constexpr int SpeechArrowHeight = 24;

// The arrow over a balloon, its tip up in the right (or left) corner.
imagegen::Picture SpeechArrow(bool tipRight);

// Every picture of this set as PNG below Images/InGame/, in a fixed order.
std::vector<Output> ConversationOutputs();

} // namespace ingamegen
