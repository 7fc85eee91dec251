#include "CloseUpGen.h"

#include <cctype>

namespace roomgen::closeup {

std::string Folder(const std::string& room) { return "_Locations/CloseUps/" + room + "/"; }

std::vector<Output> Files(const std::string& room, const std::string& label, uint32_t wall,
                          const std::vector<Piece>& drawn, const std::vector<Piece>& pictures,
                          const std::function<void(imagegen::Picture&)>& scene)
{
    // Titles of scale 3 leave the close-up's top plates (from y 40) free.
    imagegen::Picture bg = Backdrop(Width, Height, wall, 0xFF202024, 380, label, TitleX, 3);
    for (const Piece& piece : drawn)
        Plate(bg, piece.x, piece.y, piece.w, piece.h, piece.fill, piece.label);
    if (scene)
        scene(bg);
    std::string lower;
    for (char c : room)
        lower += char(std::tolower(static_cast<unsigned char>(c)));
    std::vector<Output> files = {{Folder(room) + "Images/" + lower + "_bg.png", Png(bg)}};
    for (const Piece& piece : pictures) {
        const bool small = piece.w < 50 || piece.h < 20;
        const imagegen::Picture p = small ? SmallPlatePicture(piece.w, piece.h, piece.fill, piece.label)
                                          : PlatePicture(piece.w, piece.h, piece.fill, piece.label);
        files.push_back({Folder(room) + "Images/" + piece.file + ".png", Png(p)});
    }
    return files;
}

} // namespace roomgen::closeup
