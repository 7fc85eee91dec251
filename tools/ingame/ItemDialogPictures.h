#pragma once
#include "IngameGen.h"

// The frames of the item dialogs, the notices and the hint box. Each is
// stretched to its widget, so the sizes only set the rim's proportions.
namespace ingamegen {

constexpr int ItemFrameWidth = 480;  // identification, event, picked item, inventory card, help page
constexpr int ItemFrameHeight = 360;
constexpr int EvidenceFrameWidth = 400;
constexpr int EvidenceFrameHeight = 290;
constexpr int NoticeFrameWidth = 480;
constexpr int NoticeFrameHeight = 240;
constexpr int HintFrameWidth = 260;
constexpr int HintFrameHeight = 72;

// A dark card with a golden rim and a thin inner line.
imagegen::Picture ItemFrame();
// A cork board with a wooden rim, for the evidence picture.
imagegen::Picture EvidenceFrame();
// A dark card with a golden rim and a green band on top.
imagegen::Picture NoticeFrame();
// A small cream note with a brown rim.
imagegen::Picture HintFrame();

// item_frame, evidence_frame, notice_frame and hint_frame as PNG below Images/InGame/.
std::vector<Output> ItemDialogOutputs();

} // namespace ingamegen
