#pragma once
#include "IngameGen.h"

// The pictures of the journal frame, the maps of locations and the tip balloon.
namespace ingamegen {

constexpr int JournalWidth = 1000;
constexpr int JournalHeight = 700;
constexpr int LocationWidth = 200;
constexpr int LocationHeight = 150;
constexpr int InfoWidth = 184;
constexpr int InfoHeight = 36;
constexpr int BalloonSize = 96; // sliced into nine cells, so any size
constexpr int CheckSize = 24;

imagegen::Picture JournalFrame(); // an open book: two pages on a leather cover
imagegen::Picture MapFrame();     // a parchment map of the county
// A place's button with its name, on water or on land.
imagegen::Picture LocationButton(const std::string& label, bool water);
imagegen::Picture CompletedMark();
imagegen::Picture LocationInfo(const std::string& label);
// The balloon with its tail in the quarter's corner (0 upper left, 1 upper
// right, 2 lower left, 3 lower right).
imagegen::Picture TipBalloon(int quarter);
imagegen::Picture CheckBox();
imagegen::Picture CheckMark();

// Every picture of this set as PNG below Images/InGame/, in a fixed order.
std::vector<Output> JournalOutputs();

} // namespace ingamegen
