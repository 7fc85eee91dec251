// The location "GeneralStore" (class "GeneralStore", data folder
// _Locations/Rooms/GeneralStore/): the shelf that opens its hidden-object
// scene, the store's alms chest (a word), the photo, the newspaper with its inset, the photo
// inset, the coat and the way out; and the stand-in scene "GeneralStoreHO"
// (_Locations/CloseUps/GeneralStoreHO/, 400 x 300, a click anywhere steps
// back): the shelf, bare, its posts and boards from 60, 56 to 340, 256.
//
// Store (room pixels = screen pixels):
//   #M_GENERAL_STORE_HO   60, 220  160 x 160  the shelf: its scene
//   #M_DONATION_BIN      300, 400  100 x  80  "CHEST": the store's alms chest, a word (not the
//                                             attic's carved chest)
//   #M_PHOTO             440, 120   80 x  60  the photo on the wall
//   NEWSPAPER            560, 430   90 x  50  opens NEWSPAPER_INSET
//   NEWSPAPER_INSET /    312, 115  400 x 300  the insets; a click closes them: the
//   PHOTO_INSET                               gazette's front page with the man's
//                                             picture, the photo of the same man
//   COAT                 780, 200  100 x 180; moved: COAT_MOVED 880, 220 100 x 180
//   #M_BACK              950,  42   70 x  50  back to the Hall
// The Hall's door: HallTown.cpp.
#include "RoomGen.h"

#include "ScreenGen.h"
#include "SoundGen.h"

namespace roomgen {

namespace {

const std::string Folder = "_Locations/Rooms/GeneralStore/";

constexpr uint32_t Ink = 0xFF202020, Paper = 0xFFF0F0E8, Sepia = 0xFFC8B898, ShelfWood = 0xFF4A3018;

// The man both insets show: hat, face with moustache, coat; `s` scales him.
void DrawMan(imagegen::Picture& p, int x, int y, int s, uint32_t dark, uint32_t face)
{
    imagegen::FillRect(p, x - 9 * s, y + 14 * s, 18 * s, 12 * s, dark);        // the coat
    imagegen::FillEllipse(p, x, y + 6 * s, 5 * s, 6 * s, face);                // the face
    imagegen::FillRect(p, x - 7 * s, y - 3 * s, 14 * s, 2 * s, dark);          // the hat's brim
    imagegen::FillRect(p, x - 4 * s, y - 7 * s, 8 * s, 4 * s, dark);           // its crown
    imagegen::FillRect(p, x - 3 * s, y + 8 * s, 6 * s, s, dark);               // the moustache
    imagegen::FillRect(p, x - 2 * s, y + 4 * s, s, s, dark);                   // the eyes
    imagegen::FillRect(p, x + s, y + 4 * s, s, s, dark);
}

void Centred(imagegen::Picture& p, int y, int scale, const std::string& label, uint32_t ink)
{
    screengen::DrawLabel(p, (p.width - screengen::LabelWidth(label, scale)) / 2, y, scale, label, ink);
}

// The gazette's front page: its name, the headline, the man's picture and
// the story's first lines.
imagegen::Picture Gazette()
{
    imagegen::Picture p = PlatePicture(400, 300, Paper, "");
    Centred(p, 20, 3, "VORN GAZETTE", Ink);
    imagegen::FillRect(p, 30, 50, 340, 2, Ink);
    Centred(p, 62, 2, "LOCAL MAN MISSING", Ink);
    imagegen::FillRect(p, 40, 96, 120, 150, 0xFFB8B8B0); // the picture
    DrawMan(p, 100, 140, 4, 0xFF303030, 0xFFE0D8C8);
    const char* lines[] = {"THE STORE OWNER", "WAS LAST SEEN", "ON THE OLD FARM", "ROAD, FRIDAY.", "ANYONE WHO SAW",
                           "HIM SHOULD TELL", "THE CARETAKER."};
    for (int i = 0; i < 7; ++i)
        screengen::DrawLabel(p, 180, 100 + 20 * i, 2, lines[i], Ink);
    return p;
}

// The old photo on the wall, close: the same man before the store.
imagegen::Picture Photo()
{
    imagegen::Picture p = PlatePicture(400, 300, Sepia, "");
    imagegen::FillRect(p, 30, 30, 340, 210, 0xFFA89878);   // the print
    imagegen::FillRect(p, 60, 150, 280, 90, 0xFF8A7A5A);   // the store behind him
    screengen::DrawLabel(p, 270, 170, 2, "STORE", LabelInk(0xFF8A7A5A));
    DrawMan(p, 200, 80, 6, 0xFF4A3A2A, 0xFFE8D8B8);
    Centred(p, 256, 2, "THE OWNER, 1962", 0xFF4A3A2A);
    return p;
}

std::vector<Output> StoreFiles()
{
    return {
        {Folder + "Images/store_bg.png", Png(Backdrop(RoomWidth, RoomHeight, 0xFF8A7A5A, 0xFF5A4A32, 330, "STORE"))},
        {Folder + "Images/shelf.png", Png(PlatePicture(160, 160, 0xFF7A5030, "SHELF"))},
        {Folder + "Images/donation_bin.png", Png(PlatePicture(100, 80, 0xFF5A3A1A, "CHEST"))},
        {Folder + "Images/photo.png", Png(PlatePicture(80, 60, 0xFFD0C0A0, "PHOTO"))},
        {Folder + "Images/newspaper.png", Png(PlatePicture(90, 50, 0xFFE8E8E0, "NEWS"))},
        {Folder + "Images/newspaper_inset.png", Png(Gazette())},
        {Folder + "Images/photo_inset.png", Png(Photo())},
        {Folder + "Images/coat.png", Png(PlatePicture(100, 180, 0xFF2A3A6A, "COAT"))},
        {Folder + "Images/coat_moved.png", Png(PlatePicture(100, 180, 0xFF2A3A6A, "COAT"))},
        {Folder + "Images/to_hall.png", Png(PlatePicture(70, 50, 0xFF604830, "HALL"))},
        {Folder + "Sounds/shop_hat_move.ogg",
         soundgen::EncodeOgg(soundgen::Noise(0.2, 44100, 1, 0.2f, 84))},
    };
}

// The store's shelf, close: two posts and four bare boards against its back.
imagegen::Picture ShelfScene()
{
    imagegen::Picture p = Backdrop(400, 300, 0xFF7A6A4A, 0xFF5A4A2A, 150, "SHELF");
    imagegen::FillRect(p, 60, 56, 280, 200, 0xFF6A5038);
    for (const int x : {60, 332})
        imagegen::FillRect(p, x, 56, 8, 200, ShelfWood);
    for (const int y : {56, 120, 184, 248})
        imagegen::FillRect(p, 60, y, 280, 8, ShelfWood);
    return p;
}

std::vector<Output> StoreSceneFiles()
{
    return {{"_Locations/CloseUps/GeneralStoreHO/Images/ho_bg.png", Png(ShelfScene())}};
}

const bool registered = RegisterRoom("GeneralStore", &StoreFiles) &&
                        RegisterRoom("GeneralStoreHO", &StoreSceneFiles);

} // namespace

} // namespace roomgen
