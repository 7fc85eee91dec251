#pragma once
#include "ImageGen.h"

#include <cstdint>
#include <string>
#include <vector>

// Deterministic mouse cursors for the sample game and the tests: pictures drawn
// in code, written as Windows ".cur" files (32-bit colour with an AND mask) and
// animated RIFF "ACON" cursors. The same call gives the same bytes.
namespace cursorgen {

using imagegen::Picture;

// A cursor picture: 32-bit BGRA rows bottom-up under a header of doubled
// height, then the AND mask (a set bit where alpha is 0). Sides 1 to 256;
// empty for any other size.
std::vector<uint8_t> EncodeDib(const Picture& p);
// A ".cur" file holding one picture with its hot spot.
std::vector<uint8_t> EncodeCur(const Picture& p, int hotX, int hotY);

struct AniFrame {
    Picture picture;
    int hotX = 0;
    int hotY = 0;
};
struct Animation {
    std::string title;             // "INAM" of the "INFO" list; none when empty
    std::vector<AniFrame> frames;  // each stored as a ".cur" file
    std::vector<uint32_t> steps;   // frame shown at each step ("seq "); empty: every frame once
    std::vector<uint32_t> jiffies; // time of each step in 1/60 s ("rate"); empty: `defaultJiffies`
    uint32_t defaultJiffies = 6;
};
// An animated cursor: "anih", then "rate" and "seq " when given, then the
// frames in "LIST fram". Empty when there are no frames, a step names a missing
// frame or the rates do not match the steps.
std::vector<uint8_t> EncodeAni(const Animation& a);

// The sample drawings, 32 x 32.
constexpr int Side = 32;
Picture Arrow();                // a white arrow with a black rim and a soft shadow; tip at 0, 0
Picture Hand();                 // a pointing hand; fingertip at 6, 1
Picture WaitFrame(int frame);   // a ring of eight dots, dot `frame` (0..7) leading
Animation Wait();               // the eight wait frames, hot spot in the middle
// The exits' cursors "arrow_up", "arrow_right", "arrow_down" and "arrow_left":
// a broad arrow pointing that way (quarter turns clockwise from up), hot spot
// in the middle.
Picture ExitArrow(int quarter);
inline const char* const ExitArrowNames[4] = {"arrow_up", "arrow_right", "arrow_down", "arrow_left"};
constexpr int ExitHotX = 16, ExitHotY = 16;
constexpr int ArrowHotX = 0, ArrowHotY = 0;
constexpr int HandHotX = 6, HandHotY = 1;
constexpr int WaitHotX = 16, WaitHotY = 16;

// Writes default.cur (the arrow), custom_hand.cur and glass.cur (the hand),
// wait.ani and the exit arrows into `folder` (made when missing): named as the
// items' cursor settings name them.
// Returns false (after printing the reason) when a file cannot be written.
bool WriteSampleCursors(const std::string& folder);

} // namespace cursorgen
