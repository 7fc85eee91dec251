// The location "MechanicsShop" (class "MechanicsShop", data folder
// _Locations/Rooms/MechanicsShop/): the guard dog, its tail and leaving
// frames, the pliers it guards, the stick to throw, the paint machine, the
// car with its hidden-object scene and the shop's sounds.
//
// Shop (room pixels = screen pixels):
//   DOG / DOG_SIT  420, 300  160 x 120  the dog standing / sitting; the sitting
//                                       dog's click area #M_DOG_SIT is the same
//   TAIL1..3       580, 330   40 x  40  the tail frames (up, level, down)
//   DOG_ANIM1/2    620 / 820, 300  160 x 120  the dog walking off
//   PLIERS         440, 460   80 x  40  taken once the dog is gone
//   Stick          100, 520   90 x  24  picked as STICK
//   PAINT_MIXING_MACHINE  60, 220  140 x 180; moved: 20, 420 140 x 100
//   #M_CAR         700, 340  220 x 120  opens MechanicsShopHO; its back (drawn on
//                                       the wall) runs on to x 1000
//   HOLE_PATCH     940, 380   40 x  30  on the car's side, at its back
//   ToHall         950,  42   70 x  50  back to the Hall
// The Hall's door and the inventory pictures: HallTown.cpp.
#include "RoomGen.h"

#include "SoundGen.h"

namespace roomgen {

namespace {

const std::string Folder = "_Locations/Rooms/MechanicsShop/";
constexpr uint32_t Fur = 0xFF9A6A3A, CarRed = 0xFFAA3A3A;

// The mechanic's shop, and the car's back beyond its plate, where the patch is screwed on.
imagegen::Picture ShopBackground()
{
    imagegen::Picture p = Backdrop(RoomWidth, RoomHeight, 0xFF5A5A66, 0xFF40403A, 280, "MECHANIC");
    Plate(p, 900, 350, 100, 100, CarRed, "");
    return p;
}

imagegen::Picture Tail(int frame)
{
    imagegen::Picture p = imagegen::Blank(40, 40, 0x00000000);
    const int y = 8 + 12 * frame;
    imagegen::FillRect(p, 0, 17, 10, 6, Fur);
    imagegen::FillRect(p, 8, y, 28, 6, Fur);
    return p;
}

std::vector<Output> ShopFiles()
{
    std::vector<Output> files = {
        {Folder + "Images/shop_bg.png", Png(ShopBackground())},
        {Folder + "Images/dog_stand.png", Png(PlatePicture(160, 120, Fur, "DOG"))},
        {Folder + "Images/dog_sit.png", Png(PlatePicture(160, 120, 0xFFAA7A4A, "SIT"))},
        {Folder + "Images/dog_leave1.png", Png(PlatePicture(160, 120, Fur, "GO"))},
        {Folder + "Images/dog_leave2.png", Png(PlatePicture(160, 120, Fur, "GONE"))},
        {Folder + "Images/pliers.png", Png(PlatePicture(80, 40, 0xFFB02020, "PLIERS"))},
        {Folder + "Images/stick.png", Png(PlatePicture(90, 24, 0xFF7A5020, "STICK"))},
        {Folder + "Images/machine.png", Png(PlatePicture(140, 180, 0xFF3A6AAA, "PAINT"))},
        {Folder + "Images/machine_moved.png", Png(PlatePicture(140, 100, 0xFF3A6AAA, "PAINT"))},
        {Folder + "Images/car.png", Png(PlatePicture(220, 120, CarRed, "CAR"))},
        {Folder + "Images/hole_patch.png", Png(PlatePicture(40, 30, 0xFF202020, "PATCH"))},
        {Folder + "Images/to_hall.png", Png(PlatePicture(70, 50, 0xFF604830, "HALL"))},
    };
    for (int frame = 0; frame < 3; ++frame)
        files.push_back({Folder + "Images/tail_" + std::to_string(frame + 1) + ".png", Png(Tail(frame))});

    using soundgen::NoteHz;
    const std::pair<const char*, soundgen::Pcm> sounds[] = {
        {"service_dog_bark", soundgen::Tune({NoteHz(50), NoteHz(47)}, 0.08, 44100, 1, 0.35f)},
        {"service_stick_throw", soundgen::Noise(0.3, 44100, 1, 0.25f, 81)},
        {"service_color_machine_move", soundgen::Noise(0.5, 44100, 1, 0.25f, 82)},
        {"service_dog", soundgen::Tune({NoteHz(52), NoteHz(52), NoteHz(49)}, 0.1, 44100, 1, 0.3f)},
        {"service_dog_growl", soundgen::Noise(1.5, 44100, 1, 0.2f, 83)},
    };
    for (const auto& [name, pcm] : sounds)
        files.push_back({Folder + "Sounds/" + name + ".ogg", soundgen::EncodeOgg(pcm)});
    return files;
}

// The stand-in scene "MechanicsShopHO" (_Locations/CloseUps/MechanicsShopHO/,
// 400 x 300, a click anywhere steps back).
std::vector<Output> ShopSceneFiles()
{
    return {{"_Locations/CloseUps/MechanicsShopHO/Images/ho_bg.png",
             Png(Backdrop(400, 300, 0xFF6A3A3A, 0xFF3A2A2A, 150, "CAR"))}};
}

const bool registered = RegisterRoom("MechanicsShop", &ShopFiles) && RegisterRoom("MechanicsShopHO", &ShopSceneFiles);

} // namespace

} // namespace roomgen
