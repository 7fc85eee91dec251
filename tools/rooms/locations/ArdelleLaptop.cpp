// The puzzle room "ArdelleLaptop" (data folder _Locations/Puzzles/ArdelleLaptop/):
// a laptop whose screen shows a records search form, then the pages of its
// results.
//
// Pictures (room pixels, 1024 x 630):
//   laptop_bg       0,   0  1024 x 630  desk, laptop and dark screen; a click
//                                      outside the laptop steps back
//   laptop_letter  12,  96   190 x 300  Tessavan's letter beside the laptop (LETTER):
//                                      the words the form wants; a click reads it
//   laptop_form   252,  80   520 x 320  the form: four white fields with labels,
//                                      a line under each saying what it takes and
//                                      how the search runs (items EDIT1..EDIT4 are
//                                      text boxes on the fields at x 400, y 110,
//                                      170, 230, 290, 340 x 36)
//   laptop_search 560, 340   140 x  40  "SEARCH" button (ENTER1; green when ready)
//   laptop_results 252, 80   520 x 320  "2 RECORDS FOUND"
//   laptop_records 560, 340  140 x  40  "RECORDS" button (ENTER2)
//   laptop_list   252,  80   520 x 320  the list of records
//   laptop_tessavan 300, 150 400 x  40  "TESSAVAN 1987" line (ENTER3, solves)
//   laptop_other  300, 210   400 x  40  "HARBOUR MASTER" line (ENTER4)
//   laptop_record3 252, 80   520 x 320  the solving record
//   laptop_record4 252, 80   520 x 320  the second record
//   laptop_back   560, 340   140 x  40  "BACK" button (OKBTN)
//   laptop_solved 432, 440   160 x  30  "SOLVED" (PUZZLE_COMPLITE)
// Its door in the Hall is drawn by HallCodes.cpp.
// Sounds (Sounds/): pc_key_push, pc_mouse_click.
#include "RoomGen.h"

#include "ScreenGen.h"
#include "SoundGen.h"

namespace roomgen {

namespace {

const std::string Folder = "_Locations/Puzzles/ArdelleLaptop/";
constexpr uint32_t Screen = 0xFF18284A, Page = 0xFFDCE4EE, Ink = 0xFF203050, Field = 0xFFFFFFFF;

imagegen::Picture Background()
{
    imagegen::Picture p = Backdrop(RoomWidth, RoomHeight, 0xFF5A4634, 0xFF3A2C20, 560, "LAPTOP");
    imagegen::FillRect(p, 212, 40, 600, 400, 0xFF303438);  // the lid
    imagegen::FillRect(p, 232, 60, 560, 360, Screen);       // the screen
    imagegen::FillRect(p, 172, 440, 680, 110, 0xFF404448);  // the keyboard deck
    return p;
}

// A screen page: a light panel with a title.
imagegen::Picture PagePicture(const std::string& title)
{
    imagegen::Picture p = imagegen::Blank(520, 320, Page);
    imagegen::FillRect(p, 0, 0, 520, 24, Ink);
    screengen::DrawLabel(p, 8, 6, 2, title, 0xFFF0F0F0);
    return p;
}

// Each field with what it takes in small letters under it, and how a search
// runs left of the search button.
imagegen::Picture Form()
{
    imagegen::Picture p = PagePicture("RECORDS SEARCH");
    const char* const labels[] = {"NAMES", "JOURNEY", "PLACE", "YEAR"};
    const char* const takes[] = {"THE TWO NAMES", "WHEN AND BY WHAT", "AS WRITTEN", "FOUR DIGITS"};
    for (int i = 0; i < 4; ++i) {
        screengen::DrawLabel(p, 12, 40 + 60 * i, 2, labels[i], Ink);
        imagegen::FillRect(p, 146, 28 + 60 * i, 344, 40, Ink);
        imagegen::FillRect(p, 148, 30 + 60 * i, 340, 36, Field);
        screengen::DrawLabel(p, 150, 71 + 60 * i, 1, takes[i], Ink);
    }
    screengen::DrawLabel(p, 12, 270, 1, "EVERY FIELD MUST MATCH A RECORD.", Ink);
    screengen::DrawLabel(p, 12, 282, 1, "PRESS ENTER AFTER THE YEAR", Ink);
    screengen::DrawLabel(p, 12, 294, 1, "OR CLICK SEARCH.", Ink);
    return p;
}

// Tessavan's letter on the desk: the names, the night boat, the pier and the year.
imagegen::Picture Letter()
{
    imagegen::Picture p = imagegen::Blank(190, 300, 0x00000000);
    imagegen::FillRect(p, 0, 0, 190, 300, 0xFF8A7A5A);
    imagegen::FillRect(p, 2, 2, 186, 296, Page);
    const char* const lines[] = {"ARDELLE -", "", "THE NIGHT BOAT", "LEAVES FROM", "PIER 9", "IN MAY 1987.",
                                 "COME WITH ME.", "", "TESSAVAN"};
    int y = 14;
    for (const char* line : lines) {
        screengen::DrawLabel(p, 8, y, 2, line, Ink);
        y += 28;
    }
    return p;
}

imagegen::Picture Record(const std::string& title, const std::string& line)
{
    imagegen::Picture p = PagePicture(title);
    screengen::DrawLabel(p, 12, 60, 2, line, Ink);
    return p;
}

std::vector<uint8_t> Ogg(const soundgen::Pcm& pcm) { return soundgen::EncodeOgg(pcm); }

std::vector<Output> ArdelleLaptopFiles()
{
    const std::string images = Folder + "Images/";
    std::vector<Output> files = {
        {images + "laptop_bg.png", Png(Background())},
        {images + "laptop_form.png", Png(Form())},
        {images + "laptop_letter.png", Png(Letter())},
        {images + "laptop_search.png", Png(PlatePicture(140, 40, 0xFFB0B0B0, "SEARCH"))},
        {images + "laptop_results.png", Png(Record("RESULTS", "2 RECORDS FOUND"))},
        {images + "laptop_records.png", Png(PlatePicture(140, 40, 0xFFB0B0B0, "RECORDS"))},
        {images + "laptop_list.png", Png(PagePicture("RECORDS"))},
        {images + "laptop_tessavan.png", Png(PlatePicture(400, 40, 0xFFF0E8C0, "TESSAVAN 1987"))},
        {images + "laptop_other.png", Png(PlatePicture(400, 40, 0xFFF0E8C0, "HARBOUR MASTER"))},
        {images + "laptop_record3.png", Png(Record("TESSAVAN", "LEFT PIER 9 BY NIGHT FERRY"))},
        {images + "laptop_record4.png", Png(Record("HARBOUR MASTER", "NO ENTRY THAT NIGHT"))},
        {images + "laptop_back.png", Png(PlatePicture(140, 40, 0xFFB0B0B0, "BACK"))},
        {images + "laptop_solved.png", Png(PlatePicture(160, 30, 0xFF2A7A3A, "SOLVED"))},
    };
    using soundgen::NoteHz;
    files.push_back({Folder + "Sounds/pc_key_push.ogg", Ogg(soundgen::Noise(0.04, 44100, 1, 0.3f, 61))});
    files.push_back({Folder + "Sounds/pc_mouse_click.ogg", Ogg(soundgen::Tone(NoteHz(84), 0.03, 44100, 1, 0.3f))});
    return files;
}

const bool registered = RegisterRoom("ArdelleLaptop", &ArdelleLaptopFiles);

} // namespace

} // namespace roomgen
