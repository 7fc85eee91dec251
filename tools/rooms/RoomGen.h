#pragma once
#include "ImageGen.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The binary files of the sample investigation's rooms ("1.Demo"): pictures,
// click masks, sprite sheets and a short video, drawn as plain shapes with
// block-letter labels. One source file per room draws that room's files and
// lists its click targets at its top. The same call gives the same bytes.
namespace roomgen {

// Rooms are drawn at the play area's size; close-ups are smaller.
constexpr int RoomWidth = 1024;
constexpr int RoomHeight = 630;
// Where a room's name goes: right of the panel's back button (x 10 to 70) and,
// in letters of scale 4 up to 16 characters long, short of its solve button (from x 482).
constexpr int TitleX = 80;
constexpr int TitleY = 16;

// One file: its path below the GameData folder and its bytes.
struct Output {
    std::string path;
    std::vector<uint8_t> bytes;
};

// A rectangle of a room: a click target or the place of a picture.
struct Place {
    int x, y, width, height;
};

// Shared drawing: a wall over a floor with the room's name at the top left,
// and a framed label plate.
// The name in letters of `titleScale` from `titleX`, where a room's own plates
// at the top would cover it at the usual place.
imagegen::Picture Backdrop(int width, int height, uint32_t wall, uint32_t floor, int floorTop,
                           const std::string& label, int titleX = TitleX, int titleScale = 4);
// Its letters in the ink that stands out on `fill` (LabelInk), of scale 2, or
// 1 where scale 2 would not fit inside the plate's frame.
void Plate(imagegen::Picture& p, int x, int y, int w, int h, uint32_t fill, const std::string& label);
// A label on a plate of its own, one letter cell wider on every side: for
// labels on a see-through part of a picture, whose ground is otherwise only
// known in play.
void LabelOnPlate(imagegen::Picture& p, int x, int y, int scale, const std::string& label, uint32_t ink,
                  uint32_t plate);
// Near-white or near-black, whichever contrasts more with the ground.
uint32_t LabelInk(uint32_t fill);
// A transparent picture of that size filled by one plate.
imagegen::Picture PlatePicture(int w, int h, uint32_t fill, const std::string& label);
// A small plate (a door in a room) with its label in letters of scale 1.
imagegen::Picture SmallPlatePicture(int w, int h, uint32_t fill, const std::string& label);
// The frame of a thing to take, drawn over the picture's outer 2 pixels:
// stripes of yellow and black, unlike the plain dark rim of a door's plate.
void TakeFrame(imagegen::Picture& p);
std::vector<uint8_t> Png(const imagegen::Picture& p);

// Each room's files; paths start with "_Locations/<sub-folder><room>/".
std::vector<Output> HallFiles();
std::vector<Output> StudyFiles();
std::vector<Output> AtticFiles();
std::vector<Output> DeskFiles();
// The conversation portraits ("Images/NpcDialogs/") and the Study's caretaker.
std::vector<Output> PortraitFiles();
// The common pictures of a room in play; paths start with "Images/".
std::vector<Output> PlayFiles();
// The Hall's graves and rubbing tools, with the tools' inventory pictures.
std::vector<Output> HallGravesFiles();
// The Hall's doors to the town's locations, with the town square's inventory pictures.
std::vector<Output> HallTownFiles();
// The Hall's doors to the laptop rooms.
std::vector<Output> HallCodesFiles();
// The Hall's doors to the intercom, the window lock and the storage room's
// keypad, the intercom's note, the hairpin and its inventory picture.
std::vector<Output> HallTilesFiles();
// The Hall's doors into the rest-stop cars and the second lighting panel, with the
// test kit, fabric sample and screwdriver; the town square's lighting panel box and lamps.
std::vector<Output> HallCarsFiles();
// The Hall's binoculars that open the Binoculars room.
std::vector<Output> HallBinocularsFiles();
// The Hall's doors to the photo comparison, the puzzles beside it and the saw
// mill, with the saw mill's inventory pictures.
std::vector<Output> HallEastDoorsFiles();
// The Hall's doors to the paint machine and the loom, with the loom's parts.
std::vector<Output> HallMazeFiles();
// The Hall's door to the film projector, with the can's and the reel's inventory pictures.
std::vector<Output> HallProjectorFiles();

// The forensic lab's coffee exam, label by label: the label's letter and
// picture, the contents picture of the tube it goes on, and that contents'
// fill (pixels from the tube's bottom) and colour, which the wall chart
// draws too, over the letter.
struct CoffeeSample {
    const char* letter;
    const char* label;
    const char* contents;
    int level;
    uint32_t colour;
};
extern const std::vector<CoffeeSample> CoffeeSamples;

// The puzzle rooms' files by room name, each from its own source file.
std::vector<Output> VaseFiles();
std::vector<Output> BloodExamMicroscopeFiles();
std::vector<Output> DonationBinFiles();
std::vector<Output> Chest2Files();
std::vector<Output> RouteFiles();
std::vector<Output> DnaBenchFiles();
std::vector<Output> BonesFiles();
std::vector<Output> StoneFiles();
using RoomFiles = std::vector<Output> (*)();
const std::vector<std::pair<std::string, RoomFiles>>& PuzzleRooms();

// The rooms that the room classes of the MiniGames and Locations folders
// play: each source file of locations/ registers its room by name with the
// function that makes its files, so a new room adds a file and touches no
// list. Outputs() takes them in name order.
bool RegisterRoom(const std::string& room, RoomFiles files);
const std::map<std::string, RoomFiles>& RegisteredRooms();

// Every file, room by room in a fixed order.
std::vector<Output> Outputs();

// Writes Outputs() below `gameData` (the GameData folder). Returns false
// (after printing the reason) when a file cannot be written.
bool WriteRooms(const std::string& gameData);

} // namespace roomgen
