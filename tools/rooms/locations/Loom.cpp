// The puzzle room "Loom" (data folder _Locations/Puzzles/Loom/): the
// embroidery loom; its door in the Hall and its parts to pick there are drawn
// by HallMaze.cpp. The room fills the play area (1024 x 630), so its pixels
// are screen pixels.
//
// Pictures and click targets:
//   loom_bg        0,   0  1024 x 630  the loom's frame and its fabric; a click on the
//                                      wall around the loom steps back
//   @loom_frame  280, 100   440 x 410  the loom (FRAME): a click on its frame stays here
//   @fabric      300, 120   400 x 300  the fabric (FABRIC, the clickable area)
//   loom_mask    300, 120   400 x 300  the areas' colours, never shown: AREA1 (200, 0, 0)
//                                      x 0-132, AREA2 (0, 200, 0) x 134-265, AREA3
//                                      (0, 0, 200) x 267-399 of the fabric; black between
//   emb_a_n      300 + 134 (a - 1) + 10, 130  112 x 280  AREA<a>_<n>: area a in yarn n
//   @shuttle_rest 300, 440  200 x 60  #M_SHUTTLE_DOWN: the held shuttle goes back here
//   shuttle      340, 455   120 x 30  SHUTTLE, lying on the loom (and SHUTTLE0..2 on the cursor)
//   reset        600, 450   100 x 50  RESET
//   diagram      780, 120   160 x 120  DIAGRAM: the pattern, red left, blue middle
//   spool_red    780, 300    50 x 60  SPOOL_RED, yarn 1
//   spool_blue   850, 300    50 x 60  SPOOL_BLUE, yarn 2
//   won          730, 460   260 x 40  "EMBROIDERED" (WIN_PZL)
// Sounds (Sounds/): shuttle_take_thread, shuttle_embroider.
#include "RoomGen.h"

#include "SoundGen.h"

namespace roomgen {

namespace {

const std::string Folder = "_Locations/Puzzles/Loom/";
constexpr uint32_t Cloth = 0xFFE8DCC0;
const uint32_t Yarns[] = {0xFFF0F0F0, 0xFFC02020, 0xFF2040C0}; // none, red, blue

// The frame with the bare fabric stretched in it.
imagegen::Picture Background()
{
    imagegen::Picture p = Backdrop(RoomWidth, RoomHeight, 0xFF6A5A48, 0xFF3A3028, 540, "LOOM");
    imagegen::FillRect(p, 290, 110, 420, 320, 0xFF4A3018);
    imagegen::FillRect(p, 300, 120, 400, 300, Cloth);
    return p;
}

imagegen::Picture Mask()
{
    imagegen::Picture p = imagegen::Blank(400, 300, 0xFF000000);
    imagegen::FillRect(p, 0, 0, 133, 300, 0xFFC80000);
    imagegen::FillRect(p, 134, 0, 132, 300, 0xFF00C800);
    imagegen::FillRect(p, 267, 0, 133, 300, 0xFF0000C8);
    return p;
}

imagegen::Picture Stitches(uint32_t colour)
{
    imagegen::Picture p = imagegen::Blank(112, 280, 0x00000000);
    for (int y = 0; y < 280; y += 20)
        imagegen::FillRect(p, 0, y, 112, 12, colour);
    return p;
}

imagegen::Picture Shuttle(uint32_t yarn)
{
    imagegen::Picture p = imagegen::Blank(120, 30, 0x00000000);
    imagegen::FillEllipse(p, 60, 15, 58, 13, 0xFF8A5A2A);
    imagegen::FillRect(p, 40, 9, 40, 12, yarn);
    return p;
}

imagegen::Picture Diagram()
{
    imagegen::Picture p = imagegen::Blank(160, 120, 0xFFF4F0E0);
    imagegen::FillRect(p, 10, 10, 44, 100, Yarns[1]);
    imagegen::FillRect(p, 58, 10, 44, 100, Yarns[2]);
    imagegen::FillRect(p, 106, 10, 44, 100, Cloth);
    return p;
}

imagegen::Picture Spool(uint32_t yarn)
{
    imagegen::Picture p = imagegen::Blank(50, 60, 0x00000000);
    imagegen::FillRect(p, 5, 0, 40, 8, 0xFF8A5A2A);
    imagegen::FillRect(p, 10, 8, 30, 44, yarn);
    imagegen::FillRect(p, 5, 52, 40, 8, 0xFF8A5A2A);
    return p;
}

std::vector<uint8_t> Ogg(const soundgen::Pcm& pcm) { return soundgen::EncodeOgg(pcm); }

std::vector<Output> LoomFiles()
{
    std::vector<Output> files = {
        {Folder + "Images/loom_bg.png", Png(Background())},
        {Folder + "Images/loom_mask.png", Png(Mask())},
        {Folder + "Images/shuttle.png", Png(Shuttle(Yarns[0]))},
        {Folder + "Images/reset.png", Png(SmallPlatePicture(100, 50, 0xFF707880, "RESET"))},
        {Folder + "Images/diagram.png", Png(Diagram())},
        {Folder + "Images/spool_red.png", Png(Spool(Yarns[1]))},
        {Folder + "Images/spool_blue.png", Png(Spool(Yarns[2]))},
        {Folder + "Images/won.png", Png(PlatePicture(260, 40, 0xFF2A7A3A, "EMBROIDERED"))},
    };
    for (int yarn = 0; yarn < 3; ++yarn)
        files.push_back({Folder + "Images/shuttle" + std::to_string(yarn) + ".png", Png(Shuttle(Yarns[yarn]))});
    for (int area = 1; area <= 3; ++area)
        for (int yarn = 1; yarn <= 2; ++yarn)
            files.push_back({Folder + "Images/emb_" + std::to_string(area) + "_" + std::to_string(yarn) + ".png",
                             Png(Stitches(Yarns[yarn]))});
    using soundgen::NoteHz;
    files.push_back({Folder + "Sounds/shuttle_take_thread.ogg", Ogg(soundgen::Tone(NoteHz(67), 0.1, 44100, 1, 0.3f))});
    files.push_back({Folder + "Sounds/shuttle_embroider.ogg", Ogg(soundgen::Noise(0.12, 44100, 1, 0.2f, 53))});
    return files;
}

const bool registered = RegisterRoom("Loom", &LoomFiles);

} // namespace

} // namespace roomgen
