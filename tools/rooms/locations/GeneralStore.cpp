// The location "GeneralStore" (class "GeneralStore", data folder
// _Locations/Rooms/GeneralStore/): the shelf that opens its hidden-object
// scene, the donation bin, the photo, the newspaper with its inset, the photo
// inset, the coat and the way out; and the stand-in scene "GeneralStoreHO"
// (_Locations/CloseUps/GeneralStoreHO/, 400 x 300, a click anywhere steps back).
//
// Store (room pixels = screen pixels):
//   #M_GENERAL_STORE_HO   60, 220  160 x 160  the shelf: its scene
//   #M_DONATION_BIN      300, 400  100 x  80  the donation bin puzzle
//   #M_PHOTO             440, 120   80 x  60  the photo on the wall
//   NEWSPAPER            560, 430   90 x  50  opens NEWSPAPER_INSET
//   NEWSPAPER_INSET /    312, 115  400 x 300  the insets; a click closes them
//   PHOTO_INSET
//   COAT                 780, 200  100 x 180; moved: COAT_MOVED 880, 220 100 x 180
//   #M_BACK              950,  42   70 x  50  back to the Hall
// The Hall's door: HallTown.cpp.
#include "RoomGen.h"

#include "SoundGen.h"

namespace roomgen {

namespace {

const std::string Folder = "_Locations/Rooms/GeneralStore/";

std::vector<Output> StoreFiles()
{
    return {
        {Folder + "Images/store_bg.png", Png(Backdrop(RoomWidth, RoomHeight, 0xFF8A7A5A, 0xFF5A4A32, 330, "STORE"))},
        {Folder + "Images/shelf.png", Png(PlatePicture(160, 160, 0xFF7A5030, "SHELF"))},
        {Folder + "Images/donation_bin.png", Png(PlatePicture(100, 80, 0xFF5A3A1A, "BIN"))},
        {Folder + "Images/photo.png", Png(PlatePicture(80, 60, 0xFFD0C0A0, "PHOTO"))},
        {Folder + "Images/newspaper.png", Png(PlatePicture(90, 50, 0xFFE8E8E0, "NEWS"))},
        {Folder + "Images/newspaper_inset.png", Png(PlatePicture(400, 300, 0xFFF0F0E8, "GAZETTE"))},
        {Folder + "Images/photo_inset.png", Png(PlatePicture(400, 300, 0xFFC8B898, "PHOTO"))},
        {Folder + "Images/coat.png", Png(PlatePicture(100, 180, 0xFF2A3A6A, "COAT"))},
        {Folder + "Images/coat_moved.png", Png(PlatePicture(100, 180, 0xFF2A3A6A, "COAT"))},
        {Folder + "Images/to_hall.png", Png(PlatePicture(70, 50, 0xFF604830, "HALL"))},
        {Folder + "Sounds/shop_hat_move.ogg",
         soundgen::EncodeOgg(soundgen::Noise(0.2, 44100, 1, 0.2f, 84))},
    };
}

std::vector<Output> StoreSceneFiles()
{
    return {{"_Locations/CloseUps/GeneralStoreHO/Images/ho_bg.png",
             Png(Backdrop(400, 300, 0xFF7A6A4A, 0xFF5A4A2A, 150, "SHELF"))}};
}

const bool registered = RegisterRoom("GeneralStore", &StoreFiles) &&
                        RegisterRoom("GeneralStoreHO", &StoreSceneFiles);

} // namespace

} // namespace roomgen
