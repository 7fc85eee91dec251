// The close-up "HistoryBook" (data folder _Locations/CloseUps/HistoryBook/): an
// open book of town history leafed through to the page with the photo. Its
// door in the Hall is drawn by HallCodes.cpp. The close-up (600 x 420) sits at
// (212, 105) in the play area; the pixels below are close-up pixels.
//
// Pictures and click targets:
//   book_bg        0,   0  600 x 420  the open book; click to step back
//   page1..page3 310,  40  250 x 300  the right-hand page, one at a time; the third
//                                     shows the photo: four men on the old pier, 1923
//   m_photo      340, 140  190 x 120  the photo on the last page (#M_PHOTO, a hot spot)
//   previous      40, 360   80 x  40  PREVIOUS
//   next         480, 360   80 x  40  NEXT
//   correct      200, 360  200 x  40  "THE PHOTO" (CORRECT_PAGE)
#include "RoomGen.h"

#include "ScreenGen.h"

namespace roomgen {

namespace {

const std::string Folder = "_Locations/CloseUps/HistoryBook/";
constexpr int Width = 600, Height = 420;
constexpr uint32_t Paper = 0xFFE8DCC0, Ink = 0xFF3A2A1A;

imagegen::Picture Background()
{
    imagegen::Picture p = Backdrop(Width, Height, 0xFF3A2A22, 0xFF2A1E18, 400, "");
    imagegen::FillRect(p, 30, 30, 540, 320, 0xFF5A3A22); // the cover
    screengen::DrawLabel(p, 16, 5, 3, "BOOK", LabelInk(0xFF3A2A22)); // above the cover
    imagegen::FillRect(p, 40, 40, 250, 300, Paper);      // the left-hand page
    imagegen::DrawLine(p, 300, 40, 300, 339, Ink);
    screengen::DrawLabel(p, 70, 60, 2, "HISTORY", Ink);
    screengen::DrawLabel(p, 70, 90, 2, "OF VORN", Ink);
    for (int y = 140; y < 320; y += 16)
        imagegen::DrawLine(p, 60, y, 270, y, 0xFFB0A488);
    return p;
}

imagegen::Picture Page(int number)
{
    imagegen::Picture p = imagegen::Blank(250, 300, Paper);
    screengen::DrawLabel(p, 20, 16, 2, "PAGE " + std::to_string(number), Ink);
    for (int y = 60; y < 280; y += 16)
        imagegen::DrawLine(p, 20, y, 230, y, 0xFFB0A488);
    if (number == 3) {
        imagegen::FillRect(p, 30, 100, 190, 120, 0xFF505860); // the photo
        imagegen::FillRect(p, 40, 110, 170, 100, 0xFF8A949C); // the sky
        imagegen::FillRect(p, 40, 165, 170, 45, 0xFF4A5660);  // the sea
        imagegen::FillRect(p, 40, 158, 150, 7, 0xFF3A3028);   // the pier's deck on its posts
        for (int x = 48; x < 190; x += 28)
            imagegen::FillRect(p, x, 165, 4, 30, 0xFF3A3028);
        for (int x : {75, 100, 125, 150}) { // the men on it
            imagegen::FillEllipse(p, x, 132, 4, 5, 0xFF222222);
            imagegen::FillRect(p, x - 5, 138, 10, 20, 0xFF222222);
        }
        screengen::DrawLabel(p, 150, 188, 2, "1923", 0xFFE8E8E8);
    }
    return p;
}

std::vector<Output> HistoryBookFiles()
{
    std::vector<Output> files = {
        {Folder + "Images/book_bg.png", Png(Background())},
        {Folder + "Images/previous.png", Png(PlatePicture(80, 40, 0xFF6A4A2A, "PREV"))},
        {Folder + "Images/next.png", Png(PlatePicture(80, 40, 0xFF6A4A2A, "NEXT"))},
        {Folder + "Images/correct.png", Png(PlatePicture(200, 40, 0xFF2A7A3A, "THE PHOTO"))},
    };
    for (int i = 1; i <= 3; ++i)
        files.push_back({Folder + "Images/page" + std::to_string(i) + ".png", Png(Page(i))});
    return files;
}

const bool registered = RegisterRoom("HistoryBook", &HistoryBookFiles);

} // namespace

} // namespace roomgen
