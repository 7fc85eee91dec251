// The puzzle room "Crossword" (data folder _Locations/Puzzles/Crossword/): a
// newspaper crossword with its across and down clue lists, opened by the
// Desk's newspaper.
//
// Pictures and click targets (room pixels, 1024 x 630; the room is not scaled):
//   crossword_bg    0,   0  1024 x 630  the page behind the grid
//   squares       120, 120    40 x  40  each: square (r, c) at (120 + 40c, 120 + 40r);
//                                       text objects, no picture. Map rows:
//                                       "+++++" "+...." "+.+++" "+...." "+...."
//                                       1 across CLUES (row 0), 1 down CRIME (column 0),
//                                       2 across KEY given (row 2, columns 2-4), ringed
//                                       in red in the background (ellipse round 260, 220,
//                                       radii 66 x 30, 5 pixels wide: seen on the black
//                                       squares and the rim round it)
//   cross_list_h  560,  60   400 x 200  across clues (TEXT_H), shown from (580, 80)
//   cross_list_v  560, 320   400 x 200  down clues (TEXT_V), shown from (580, 340)
//   cross_track   965,  80 / 340  20 x 160  the thumbs' tracks (SCROLL_H, SCROLL_V)
//   cross_thumb   965,  80 / 340  20 x  30  thumbs (SCROLL_BAR_H, SCROLL_BAR_V)
//   cross_up      965,  58 / 318  20 x  20  up buttons (SCR_UP_H, SCR_UP_V)
//   cross_down    965, 242 / 502  20 x  20  down buttons (SCR_DOWN_H, SCR_DOWN_V)
//   cross_input   600, 400   310 x 140  the letter panel (INPUT); it opens under the
//                                       grid's rim (110, 340), clear of every
//                                       square. Its letters
//                                       are 40 x 40 from (+10, +10), five a row:
//                                       C L U E S / R I M A O / T
//   cross_close   890, 516    16 x  16  CROSS_INPUT, on the panel: closes it
//   solve_word    825, 410    75 x  40  SOLVE_WORD, on the panel: reveals the word
//   cross_won     120, 420   300 x  60  "SOLVED" (WINPUZZLE), shown when won
// The Desk's newspaper that opens it is drawn by Desk.cpp.
// Sounds (Sounds/, the room's own group): cross_cursor_set, cross_letter_set,
// cross_word_correct, cross_scroll.
#include "RoomGen.h"

#include "ScreenGen.h"
#include "SoundGen.h"

namespace roomgen {

namespace {

const std::string Folder = "_Locations/Puzzles/Crossword/";
constexpr uint32_t Paper = 0xFFF4EAD2, Ink = 0xFF202020, Frame = 0xFF5A4A3A;

imagegen::Picture Background()
{
    imagegen::Picture p = imagegen::Blank(RoomWidth, RoomHeight, 0xFF2E3440);
    imagegen::FillRect(p, 100, 100, 240, 240, Paper); // the grid's page
    imagegen::FillRect(p, 110, 110, 220, 220, 0xFF101010);
    // Someone's red ring round the given word KEY.
    imagegen::FillEllipse(p, 260, 220, 66, 30, 0xFFD02020);
    imagegen::FillEllipse(p, 260, 220, 61, 25, 0xFF101010);
    screengen::DrawLabel(p, TitleX, TitleY, 4, "CROSSWORD", 0xFFF0F0F0);
    return p;
}

// A clue list: paper in a frame, its title in the top margin.
imagegen::Picture List(const std::string& title)
{
    imagegen::Picture p = imagegen::Blank(400, 200, Frame);
    imagegen::FillRect(p, 2, 2, 396, 196, Paper);
    screengen::DrawLabel(p, 6, 6, 1, title, Ink);
    return p;
}

imagegen::Picture Track()
{
    imagegen::Picture p = imagegen::Blank(20, 160, 0xFF505050);
    imagegen::FillRect(p, 8, 2, 4, 156, 0xFF303030);
    return p;
}

imagegen::Picture Thumb()
{
    imagegen::Picture p = imagegen::Blank(20, 30, Ink);
    imagegen::FillRect(p, 1, 1, 18, 28, 0xFFB0B0B0);
    return p;
}

imagegen::Picture Arrow(bool up)
{
    imagegen::Picture p = imagegen::Blank(20, 20, Ink);
    imagegen::FillRect(p, 1, 1, 18, 18, 0xFFC8C8C8);
    if (up)
        imagegen::FillTriangle(p, 10, 4, 4, 15, 16, 15, Ink);
    else
        imagegen::FillTriangle(p, 4, 5, 16, 5, 10, 16, Ink);
    return p;
}

imagegen::Picture Panel()
{
    imagegen::Picture p = imagegen::Blank(310, 140, Ink);
    imagegen::FillRect(p, 2, 2, 306, 136, 0xFF3A5A8A);
    return p;
}

imagegen::Picture Close()
{
    imagegen::Picture p = imagegen::Blank(16, 16, 0xFFA03030);
    imagegen::DrawLine(p, 3, 3, 12, 12, 0xFFFFFFFF);
    imagegen::DrawLine(p, 12, 3, 3, 12, 0xFFFFFFFF);
    return p;
}

imagegen::Picture SolveWord()
{
    imagegen::Picture p = imagegen::Blank(75, 40, 0x00000000);
    Plate(p, 0, 0, 75, 40, 0xFF2A7A3A, "SOLVE");
    return p;
}

imagegen::Picture Won()
{
    imagegen::Picture p = imagegen::Blank(300, 60, 0x00000000);
    Plate(p, 0, 0, 300, 60, 0xFF2A7A3A, "SOLVED");
    return p;
}

std::vector<Output> CrosswordFiles()
{
    using soundgen::NoteHz;
    using soundgen::Tune;
    std::vector<Output> files = {
        {Folder + "Images/crossword_bg.png", Png(Background())},
        {Folder + "Images/cross_list_h.png", Png(List("ACROSS"))},
        {Folder + "Images/cross_list_v.png", Png(List("DOWN"))},
        {Folder + "Images/cross_track.png", Png(Track())},
        {Folder + "Images/cross_thumb.png", Png(Thumb())},
        {Folder + "Images/cross_up.png", Png(Arrow(true))},
        {Folder + "Images/cross_down.png", Png(Arrow(false))},
        {Folder + "Images/cross_input.png", Png(Panel())},
        {Folder + "Images/cross_close.png", Png(Close())},
        {Folder + "Images/solve_word.png", Png(SolveWord())},
        {Folder + "Images/cross_won.png", Png(Won())},
    };
    const std::pair<const char*, soundgen::Pcm> sounds[] = {
        {"cross_cursor_set", Tune({NoteHz(76)}, 0.04, 44100, 1, 0.3f)},
        {"cross_letter_set", Tune({NoteHz(71), NoteHz(74)}, 0.04, 44100, 1, 0.3f)},
        {"cross_word_correct", Tune({NoteHz(72), NoteHz(79), NoteHz(84)}, 0.07, 44100, 1, 0.35f)},
        {"cross_scroll", Tune({NoteHz(60)}, 0.03, 44100, 1, 0.2f)},
    };
    for (const auto& [name, pcm] : sounds)
        files.push_back({Folder + "Sounds/" + name + ".ogg", soundgen::EncodeOgg(pcm)});
    return files;
}

const bool registered = RegisterRoom("Crossword", &CrosswordFiles);

} // namespace

} // namespace roomgen
