#pragma once
#include "ImageGen.h"
#include "SoundGen.h"

#include <functional>
#include <string>
#include <vector>

// The loading screen's pictures and one comics page for the sample game: plain
// drawings of shapes with block-letter labels, a voice of short tones and its
// subtitles. The same call gives the same bytes.
namespace screengen {

// The comics page shown while the sample investigation loads.
inline const std::string PageName = "1.Demo";
// The picture shown while the find-all game loads.
inline const std::string FindAllPageName = "FindAll";

// Sizes the loading screen's layout and the loader rely on.
constexpr int ScreenWidth = 1024;
constexpr int ScreenHeight = 768;
constexpr int LogoWidth = 256;    // the "Vorn_Logo" area
constexpr int LogoHeight = 96;
constexpr int BarWidth = 256;     // drawn at 595, 704
constexpr int BarHeight = 16;
constexpr int ButtonWidth = 128;  // one state of the button strip
constexpr int ButtonHeight = 40;  // four states stacked: normal, pushed, hover, disabled
constexpr int VoiceRate = 22050;
constexpr double VoiceSeconds = 7.8;

// A label in 5x7 block letters, each cell `scale` pixels square, one blank
// cell between letters. Letters, digits, blank, '.', '-', '!' and '?'; other
// characters leave a gap. Lower case is drawn as upper case.
void DrawLabel(imagegen::Picture& p, int x, int y, int scale, const std::string& text, uint32_t argb);
// The width DrawLabel gives a text.
int LabelWidth(const std::string& text, int scale);
// Whether DrawLabel has letters for the character (a blank draws none).
bool HasGlyph(char c);
// The contrast ratio of two colours' relative luminances, 1 to 21.
double Contrast(uint32_t a, uint32_t b);
// Shown every label before DrawLabel draws it, with the picture it goes on,
// so that a test can look at the ground under each label. An empty function
// stops it.
using LabelWatcher = std::function<void(const imagegen::Picture& p, int x, int y, int scale,
                                        const std::string& text, uint32_t argb)>;
void WatchLabels(LabelWatcher watcher);

imagegen::Picture Background();  // night sea with a lighthouse, opaque, screen size
imagegen::Picture Logo();        // lens emblem and "VORN" on a rounded plate
imagegen::Picture ProgressBar(); // green bar with a highlight and segment marks
imagegen::Picture ButtonStrip(); // four button states, one under the other
imagegen::Picture ComicsPage();  // three panels with captions, opaque, screen size
imagegen::Picture FindAllPage(); // the barn and the boathouse under "FIND ALL", opaque, screen size

soundgen::Pcm PageVoice();      // mono tone syllables in three phrases
std::string PageSubtitles();    // three entries: a block with a continuation, then a second block

// One file the generator writes: its path below the GameData folder and its bytes.
struct Output {
    std::string path;
    std::vector<uint8_t> bytes;
};
// Every file, in a fixed order: the pictures of Images/LoadingScreen/, the
// page's picture (JPEG) and subtitles there, and its voice in
// Language/<language>/Sounds/ComicsVoices/; then the find-all page (JPEG) and
// its voice (the same tones) there.
std::vector<Output> Outputs(const std::string& language = "English");

// Writes Outputs() below `gameData` (the GameData folder). Returns false (after
// printing the reason) when a file cannot be written.
bool WriteLoadingScreen(const std::string& gameData, const std::string& language = "English");

} // namespace screengen
