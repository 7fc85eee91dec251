// The Study (data folder _Locations/Rooms/Study/).
//
// Click targets and pictures (room pixels, 1024 x 630):
//   desk       380, 400  260 x 140   image; opens the Desk close-up
//   clock      700, 100   64 x  64   adv_animation of 4 cells (clock_frames); a click: Mira's word
//   clip       120, 140   96 x  64   video "Video/clip.ogv", looped; a click: Mira's word
//   #m_window  400,  60  160 x 120   click mask: an arched window
//   @m_shelves 820, 190  160 x 135   click area over the three shelves (planks at
//                                    y 200, 270, 340), clear of the caretaker below
//   exit       200, 520  180 x 110   the way out to the Hall: a doormat on the
//                                    background, labelled, with an arrow; its
//                                    label and arrow clear of Mira's words
#include "RoomGen.h"

#include "ScreenGen.h"
#include "VideoGen.h"

namespace roomgen {

namespace {

const std::string Folder = "_Locations/Rooms/Study/";

imagegen::Picture Background()
{
    imagegen::Picture p = Backdrop(RoomWidth, RoomHeight, 0xFF3A4A5A, 0xFF2A2A30, 480, "STUDY");
    // The window the mask cuts out: an arch of night sky.
    imagegen::FillRect(p, 400, 120, 160, 60, 0xFF1A2A4A);
    imagegen::FillEllipse(p, 480, 120, 80, 60, 0xFF1A2A4A);
    imagegen::FillRect(p, 400, 180, 160, 6, 0xFF5A4A3A);
    // Shelves.
    for (int i = 0; i < 3; ++i)
        imagegen::FillRect(p, 820, 200 + i * 70, 160, 8, 0xFF6A5030);
    // The way out: a doormat at the room's front edge, pointing to the Hall.
    constexpr uint32_t Mat = 0xFF7A5A30;
    imagegen::FillRect(p, 200, 520, 180, 110, 0xFF202020);
    imagegen::FillRect(p, 203, 523, 174, 107, Mat);
    screengen::DrawLabel(p, 216, 530, 2, "TO THE HALL", LabelInk(Mat));
    imagegen::FillTriangle(p, 222, 550, 258, 550, 240, 572, LabelInk(Mat));
    return p;
}

imagegen::Picture Desk()
{
    imagegen::Picture p = imagegen::Blank(260, 140, 0x00000000);
    imagegen::FillRect(p, 0, 0, 260, 30, 0xFF8A5A2A);   // top
    imagegen::FillRect(p, 10, 30, 30, 110, 0xFF6A4420); // legs
    imagegen::FillRect(p, 220, 30, 30, 110, 0xFF6A4420);
    imagegen::FillRect(p, 60, 34, 140, 40, 0xFF7A4E24); // drawer
    screengen::DrawLabel(p, 100, 46, 2, "DESK", 0xFFF0E0C0);
    return p;
}

// Four 64 x 64 cells: a clock face whose hand points up, right, down, left.
imagegen::Picture ClockFrames()
{
    imagegen::Picture p = imagegen::Blank(4 * 64, 64, 0x00000000);
    const int hand[4][2] = {{0, -24}, {24, 0}, {0, 24}, {-24, 0}};
    for (int f = 0; f < 4; ++f) {
        const int cx = f * 64 + 32, cy = 32;
        imagegen::FillEllipse(p, cx, cy, 30, 30, 0xFF303030);
        imagegen::FillEllipse(p, cx, cy, 27, 27, 0xFFF0F0E0);
        imagegen::DrawLine(p, cx, cy, cx + hand[f][0], cy + hand[f][1], 0xFF101010);
        imagegen::FillEllipse(p, cx, cy, 3, 3, 0xFFA02020);
    }
    return p;
}

// White where the window is: the arch of the background, relative to 400, 60.
imagegen::Picture WindowMask()
{
    imagegen::Picture p = imagegen::Blank(160, 120, 0xFF000000);
    imagegen::FillRect(p, 0, 60, 160, 60, 0xFFFFFFFF);
    imagegen::FillEllipse(p, 80, 60, 80, 60, 0xFFFFFFFF);
    return p;
}

videogen::VideoParams ClipParams()
{
    videogen::VideoParams params;
    params.frames = 50;
    params.width = 96;
    params.height = 64;
    return params;
}

} // namespace

std::vector<Output> StudyFiles()
{
    return {
        {Folder + "Images/study_bg.png", Png(Background())},
        {Folder + "Images/desk.png", Png(Desk())},
        {Folder + "Images/clock_frames.png", Png(ClockFrames())},
        {Folder + "Images/#m_window.png", imagegen::EncodePng(WindowMask(), imagegen::PngKind::Gray1)},
        {Folder + "Video/clip.ogv", videogen::EncodeVideo(ClipParams())},
    };
}

} // namespace roomgen
