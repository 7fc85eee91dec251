// The Hall's doors to the laptop rooms, stacked in the column x 180-250 from
// y 100, each a small laptop labelled with its room, and the laptop rooms'
// inventory pictures.
//
// Hall (_Locations/Rooms/Hall/Images/, room pixels):
//   hall_ardelle   180, 100  70 x 60  ArdelleLaptopDoor: opens ArdelleLaptop
//   hall_restore   180, 170  70 x 60  LaptopRestoreDoor: opens LaptopRestore
// Below them the close-ups' doors, 34 x 23 each, two to a row (x 180 and 216)
// from y 234, 24 pixels apart:
//   hall_book  180, 234  HistoryBookDoor: opens HistoryBook
//   hall_tape  216, 234  PlayerDoor: opens Player
//   hall_bag   180, 258  BagSantaDoor: opens BagSanta
//   hall_clip  216, 258  ClipboardDoor: opens Clipboard
//   hall_drop  180, 282  DropBoxDoor: opens DropBox
//   hall_fuse  216, 282  FuseBoxDoor: opens FuseBox
//   hall_info  180, 306  InfoBoardDoor: opens InfoBoard
//   hall_music 216, 306  MusicBoxDoor: opens MusicBox
//   hall_body  180, 330  VeloraBodyDoor: opens VeloraBody
//   hall_trunk 216, 330  TrunkOpenedDoor: opens TrunkOpened
//   hall_yarn  180, 354  YarnShelfDoor: opens YarnShelf
//   hall_apple 216, 354  BarrelDoor: opens Barrel
// Inventory (_Locations/Global/Inventory/Images/): nkey_13_inv (the laptop's
// thirteenth key), notebook_inv (the laptop taken), and the close-ups' keys,
// card, letter opener and fuses (key_clipboard_inv, winding_key_inv, card_inv,
// opener_inv, fuse1_inv, fuse2_inv).
#include "RoomGen.h"

#include "ScreenGen.h"

namespace roomgen {

namespace {

const std::string HallFolder = "_Locations/Rooms/Hall/";
const std::string InventoryFolder = "_Locations/Global/Inventory/";

imagegen::Picture LaptopDoor(const std::string& label)
{
    imagegen::Picture p = PlatePicture(70, 60, 0xFF303438, "");
    // The name sits over the foot's strip, where the Hall's DONE band goes.
    imagegen::FillRect(p, 6, 6, 58, 20, 0xFF18284A);
    screengen::DrawLabel(p, (70 - screengen::LabelWidth(label, 1)) / 2, 30, 1, label, 0xFFF0F0F0);
    return p;
}

// A close-up's small door: a plate with a short label.
imagegen::Picture CloseUpDoor(const std::string& label)
{
    imagegen::Picture p = PlatePicture(34, 23, 0xFF4A3A5A, "");
    screengen::DrawLabel(p, (34 - screengen::LabelWidth(label, 1)) / 2, 8, 1, label, 0xFFF0F0F0);
    return p;
}

// The inventory pictures of the close-ups' keys, cards and fuses.
struct InventoryPicture {
    const char* file;
    uint32_t fill;
    const char* label;
};
const InventoryPicture CloseUpInventory[] = {
    {"key_clipboard_inv", 0xFFC0A040, "CLIP"}, {"winding_key_inv", 0xFFB08A40, "WIND"}, {"card_inv", 0xFF3A6AAA, "CARD"},
    {"opener_inv", 0xFF9A9AA0, "KNIFE"},      {"fuse1_inv", 0xFFC08030, "1"},          {"fuse2_inv", 0xFFC08030, "2"}};

struct CloseUpDoorPicture {
    const char* file;
    const char* label;
};
const CloseUpDoorPicture CloseUpDoors[] = {
    {"hall_book", "BOOK"},
    {"hall_tape", "TAPE"},
    {"hall_bag", "BAG"},
    {"hall_clip", "CLIP"},
    {"hall_drop", "DROP"},
    {"hall_fuse", "FUSE"},
    {"hall_info", "INFO"},
    {"hall_music", "MUSIC"},
    {"hall_body", "BODY"},
    {"hall_trunk", "TRUNK"},
    {"hall_yarn", "YARN"},
    {"hall_apple", "APPLE"},
};

} // namespace

std::vector<Output> HallCodesFiles()
{
    imagegen::Picture key = imagegen::Blank(40, 40, 0xFF909090);
    imagegen::FillRect(key, 2, 2, 36, 34, 0xFFE0E0E0);
    screengen::DrawLabel(key, 14, 10, 2, "M", 0xFF202020);
    std::vector<Output> files = {{HallFolder + "Images/hall_ardelle.png", Png(LaptopDoor("ARDELLE"))},
            {HallFolder + "Images/hall_restore.png", Png(LaptopDoor("KEYBOARD"))},
            {InventoryFolder + "Images/nkey_13_inv.png", Png(key)},
            {InventoryFolder + "Images/notebook_inv.png", Png(PlatePicture(60, 40, 0xFF303438, "LAPTOP"))}};
    for (const CloseUpDoorPicture& door : CloseUpDoors)
        files.push_back({HallFolder + "Images/" + door.file + ".png", Png(CloseUpDoor(door.label))});
    for (const InventoryPicture& item : CloseUpInventory)
        files.push_back(
            {InventoryFolder + "Images/" + item.file + ".png", Png(SmallPlatePicture(40, 40, item.fill, item.label))});
    return files;
}

} // namespace roomgen
