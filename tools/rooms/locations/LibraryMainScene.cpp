// The location "LibraryMainScene" (data folder _Locations/Rooms/LibraryMainScene/):
// the town library, whose desk bell, taken from a shelf and put on the desk, rings.
//
// Click targets (room pixels = screen pixels, 1024 x 630):
//   lib_bg              0,   0  1024 x 630  shelves, the desk (380, 400 260 x 90)
//   Bell              150, 304    44 x  36  the bell on the shelf, picked as BELL_DESK
//   #M_LIBRARY_DESK   380, 400   260 x  90  the desk (drawn on the background)
//   BELL_DESK         488, 364    44 x  36  the bell standing on the desk
//   ToHall            950,  42    70 x  50  back to the Hall
// Sound: bell_ring. The Hall's door and the bell's inventory picture:
// tools/rooms/HallCars.cpp.
#include "RoomGen.h"

#include "SoundGen.h"

namespace roomgen {

namespace {

const std::string Folder = "_Locations/Rooms/LibraryMainScene/";
constexpr uint32_t Brass = 0xFFD8B040, Wood = 0xFF7A4A24;

imagegen::Picture Background()
{
    imagegen::Picture p = Backdrop(RoomWidth, RoomHeight, 0xFFB8A890, 0xFF6A5040, 480, "LIBRARY");
    const uint32_t spines[] = {0xFF8A2A2A, 0xFF2A4A8A, 0xFF2A6A3A};
    for (int shelf = 0; shelf < 3; ++shelf) { // two bookcases, three boards each
        const int y = 160 + shelf * 100;
        for (int x : {100, 720}) {
            imagegen::FillRect(p, x, y + 80, 220, 10, Wood);
            for (int book = 0; book < 10; ++book)
                if (x != 100 || shelf != 1 || book < 2 || book > 4) // room for the bell
                    imagegen::FillRect(p, x + 8 + book * 21, y + 20 + (book % 3) * 6, 16, 60 - (book % 3) * 6,
                                       spines[book % 3]);
        }
    }
    Plate(p, 380, 400, 260, 90, Wood, "DESK");
    return p;
}

imagegen::Picture Bell(int w, int h)
{
    imagegen::Picture p = imagegen::Blank(w, h, 0x00000000);
    imagegen::FillRect(p, 2, h - 8, w - 4, 6, 0xFF303030);          // the foot
    imagegen::FillEllipse(p, w / 2, h - 8, w / 2 - 6, h / 2, Brass); // the dome
    imagegen::FillRect(p, w / 2 - 2, 2, 4, 8, 0xFF303030);          // the button
    return p;
}

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

std::vector<Output> LibraryFiles()
{
    using soundgen::NoteHz;
    const std::string images = "lib_bg.png 0565 8888\nbell.png 8888 8888\nbell_desk.png 8888 8888\nto_hall.png 8888 8888\n";
    return {{Folder + "Images/lib_bg.png", Png(Background())},
            {Folder + "Images/bell.png", Png(Bell(44, 36))},
            {Folder + "Images/bell_desk.png", Png(Bell(44, 36))},
            {Folder + "Images/to_hall.png", Png(PlatePicture(70, 50, 0xFF604830, "HALL"))},
            {Folder + "Images/_images.list", Bytes(images)},
            {Folder + "Sounds/bell_ring.ogg",
             soundgen::EncodeOgg(soundgen::Tune({NoteHz(93), NoteHz(93)}, 0.25, 44100, 1, 0.3f))},
            {Folder + "Sounds/_sounds.list", Bytes("bell_ring.ogg {Volume = 0.8}\n")}};
}

const bool registered = RegisterRoom("LibraryMainScene", &LibraryFiles);

} // namespace

} // namespace roomgen
