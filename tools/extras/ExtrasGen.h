#pragma once
#include "ImageGen.h"

#include <cstdint>
#include <string>
#include <vector>

// The collector's extras of the sample game: the dossier pages, the
// wallpapers with their thumbnails and the soundtrack player's pictures.
// Plain drawings with block-letter labels; the same call gives the same bytes.
namespace extrasgen {

constexpr int PageWidth = 340; // the book's page rectangles
constexpr int PageHeight = 460;
constexpr int WallpaperWidth = 1024;
constexpr int WallpaperHeight = 768;
constexpr int ThumbWidth = 160;
constexpr int ThumbHeight = 120;
constexpr int ProgressWidth = 380; // the player's progress bar
constexpr int ProgressHeight = 10;
constexpr int IconSize = 40;       // the play and pause icons

// One dossier's pages: its id, the title on its pages and its page numbers.
// A number listed with `jng` set gets a JNG file beside its PNG (the PNG wins).
struct Dossier {
    std::string id;
    std::string title;
    std::vector<int> pages;
    std::vector<int> jngPages;
    std::vector<int> jngOnly; // pages written as JNG alone
};
// The four dossiers of a new profile and "mira", which the sample
// investigation unlocks: pages 01, 02 and 05 for one, a JNG beside a PNG of
// the same number for another.
const std::vector<Dossier>& Dossiers();

// A page: a paper sheet with the title, a portrait frame, lines of "text"
// and the page number at the foot.
imagegen::Picture DossierPage(const std::string& title, int number, uint32_t tint);
// Wallpaper `number` (1 to 3) at any size: sky, sea and a lighthouse in the
// colours of its number, with "VORN" and the number in block letters.
imagegen::Picture Wallpaper(int number, int width, int height);
imagegen::Picture ProgressBar();
imagegen::Picture PlayIcon();
imagegen::Picture PauseIcon();

// One file the generator writes: its path below the GameData folder and its bytes.
struct Output {
    std::string path;
    std::vector<uint8_t> bytes;
};
// Every file, in a fixed order: the dossier pages under
// Language/<language>/images/ce/dossiers/, the wallpapers under Wallpapers/,
// the thumbnails and the player's pictures under Images/CE/.
std::vector<Output> Outputs(const std::string& language = "English");

// Writes Outputs() below `gameData` (the GameData folder). Returns false
// (after printing the reason) when a file cannot be written.
bool WriteExtras(const std::string& gameData, const std::string& language = "English");

} // namespace extrasgen
