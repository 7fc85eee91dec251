// The close-up "Intercom" (data folder _Locations/CloseUps/Intercom/) and its
// door in the Hall. The close-up (600 x 520) sits at (212, 55) in the play
// area; the pixels below are close-up pixels.
//
// Pictures and click targets:
//   intercom_bg    0,   0  600 x 520  the wall; click to step back (BACKGROUND)
//   open          60,  40  480 x 440  the opened box (OPEN); click at (480, 420) to close it;
//                                     the leads' sockets, input B and outputs A and C
//                                     ringed ("IN", "LIGHT") and "FEED B TO LIGHT A AND C"
//                                     at (80, 408)
//   top           60,  40  480 x 440  the closed cover (TOP); a click beside the keys opens it
//   sticker      404, 370  130 x  54  on the cover: "LIFT COVER FOR WIRING" (STICKER), gone
//                                     once the wiring is done
//   text2        200,  60  200 x  40  the plate on the cover asking for the code (TEXT2)
//   dialled      230, 106  140 x  36  the cover's display of the keys dialled (DIALLED,
//                                     a text object in objects.ini)
//   key_N        keypad of 56 x 44 keys at (210 + 64 c, 150 + 56 r): rows 1 2 3 / 4 5 6 /
//                7 8 9 / * 0 #; the hash key (#N_KEY_RE) at (338, 318)
//   key_clear    402, 318   56 x  44  "CLR" (#N_KEY_CL), right of the hash: empties the keys dialled
//   sq_1..sq_4   240,  60   48 x  48  tile templates: corner, straight, T-piece, cross
//                (white wires: the tint turns them yellow); grid cell (r, c) at
//                (240 + 48 (c - 1), 60 + 48 (r - 1)), 3 columns, 7 rows; markers
//                "M_rc" (hotspots) take the clicks
//   sw_N, sw_N_on 100, 120 + 80 (N - 1)  60 x 40  the input switches, off and on
//   source_X      72, 256  116 x  24  "SOURCE X", the input the switches select; under it
//                                     the box says which: "NONE > A", "1 ON > C", "2 ON > B",
//                                     "BOTH > D" (76, 290 to 376)
//   start_X      196, 72 + 96 i   40 x 24  input i (A to D), on rows 1, 3, 5, 7
//   end_X        388, 72 + 96 i   40 x 24  output i, lit
//   cellselect    52 x 52 frame over the cell under the mouse
//   won          200, 440  200 x  40  "DOOR OPEN" (PUZZLE_COMPLITE)
// The Hall's door to it and the note with the number: HallTiles.cpp.
// Sounds (Sounds/): intercom_item_rotate, intercom_cover_open,
// intercom_cover_close, intercom_wire_linked, intercom_dialtone (looped),
// intercom_connect, intercom_switcher, intercom_tone_0..9, _asterisk, _hash,
// _clear.
#include "RoomGen.h"

#include "ScreenGen.h"
#include "SoundGen.h"

#include <array>

namespace roomgen {

namespace {

const std::string Folder = "_Locations/CloseUps/Intercom/";
constexpr int Width = 600, Height = 520, Cell = 48;
constexpr uint32_t Wall = 0xFF7A6A58, Box = 0xFF30343A, Cover = 0xFF8C9098, Wire = 0xFFF0F0F0, Base = 0xFF404850,
                   Lamp = 0xFFF0D020, Dark = 0xFF202020, Key = 0xFF4A5058;

imagegen::Picture Background()
{
    // The name in the strip above the box, which covers the rest of the wall's top.
    imagegen::Picture p = Backdrop(Width, Height, Wall, 0xFF5A4A38, 490, "");
    screengen::DrawLabel(p, 16, 6, 4, "INTERCOM", LabelInk(Wall));
    return p;
}

// A frame two pixels wide round a 40 x 24 lead's place.
void Ring(imagegen::Picture& p, int x, int y, uint32_t colour)
{
    for (const auto& [rx, ry, w, h] : {std::array{x - 3, y - 3, 46, 2}, {x - 3, y + 25, 46, 2}, {x - 3, y - 3, 2, 30},
                                       {x + 41, y - 3, 2, 30}})
        imagegen::FillRect(p, rx, ry, w, h, colour);
}

// The box's inside (close-up 60, 40): the sockets of the leads, each with its
// letter, where the lit leads cover them; the goal ringed (input B in, outputs
// A and C lit) and said on the line under the tiles.
imagegen::Picture Opened()
{
    constexpr uint32_t Inside = 0xFF24282C, Socket = 0xFF3A4048, InputBlue = 0xFF60B0F0;
    imagegen::Picture p = imagegen::Blank(480, 440, Box);
    imagegen::FillRect(p, 6, 6, 468, 428, Inside);
    for (int i = 0; i < 4; ++i) {
        const std::string letter(1, char('A' + i));
        for (const int x : {136, 328}) {
            imagegen::FillRect(p, x, 32 + 96 * i, 40, 24, Socket);
            screengen::DrawLabel(p, x + 14, 38 + 96 * i, 2, letter, 0xFFA0A8B0);
        }
    }
    Ring(p, 136, 128, InputBlue);
    screengen::DrawLabel(p, 106, 134, 2, "IN", InputBlue);
    for (const int i : {0, 2}) {
        Ring(p, 328, 32 + 96 * i, Lamp);
        screengen::DrawLabel(p, 376, 38 + 96 * i, 2, "LIGHT", Lamp);
    }
    // Under the switches' SOURCE plate: the input each setting of the switches feeds.
    int row = 0;
    for (const char* line : {"NONE > A", "1 ON > C", "2 ON > B", "BOTH > D"})
        screengen::DrawLabel(p, 16, 250 + 22 * row++, 2, line, InputBlue);
    screengen::DrawLabel(p, 20, 368, 2, "FEED B TO LIGHT A AND C", 0xFFE0E0E0);
    screengen::DrawLabel(p, 400, 400, 2, "CLOSE", 0xFFB0B0B0);
    return p;
}

imagegen::Picture Closed()
{
    imagegen::Picture p = imagegen::Blank(480, 440, Cover);
    for (int y = 360; y < 420; y += 10)
        imagegen::FillRect(p, 40, y, 120, 4, 0xFF5A5E66); // the speaker's grille
    return p;
}

// The service sticker right of the keys: what a dead line needs.
imagegen::Picture Sticker()
{
    constexpr uint32_t Paper = 0xFFE8E0C0;
    imagegen::Picture p = imagegen::Blank(130, 54, Paper);
    screengen::DrawLabel(p, 6, 8, 2, "LIFT COVER", LabelInk(Paper));
    screengen::DrawLabel(p, 6, 32, 2, "FOR WIRING", LabelInk(Paper));
    return p;
}

// A tile at angle 0: corner right + top, straight left + right, T-piece all
// but right, cross every side.
imagegen::Picture Tile(int type)
{
    imagegen::Picture p = imagegen::Blank(Cell, Cell, Base);
    imagegen::FillRect(p, 1, 1, Cell - 2, Cell - 2, 0xFF505860);
    const int c = Cell / 2, t = 4;
    const bool left = type != 1, right = type != 3, top = type != 2, bottom = type == 3 || type == 4;
    if (left)
        imagegen::FillRect(p, 0, c - t, c + t, 2 * t, Wire);
    if (right)
        imagegen::FillRect(p, c - t, c - t, Cell - c + t, 2 * t, Wire);
    if (top)
        imagegen::FillRect(p, c - t, 0, 2 * t, c + t, Wire);
    if (bottom)
        imagegen::FillRect(p, c - t, c - t, 2 * t, Cell - c + t, Wire);
    return p;
}

imagegen::Picture Switch(int n, bool on)
{
    imagegen::Picture p = imagegen::Blank(60, 40, 0xFF1A1A1A);
    imagegen::FillRect(p, on ? 34 : 4, 4, 22, 32, on ? 0xFF40C040 : 0xFF909090);
    screengen::DrawLabel(p, on ? 8 : 32, 14, 2, std::to_string(n), 0xFFFFFFFF);
    return p;
}

imagegen::Picture Lead(const std::string& label, uint32_t colour)
{
    imagegen::Picture p = imagegen::Blank(40, 24, colour);
    screengen::DrawLabel(p, 14, 6, 2, label, Dark);
    return p;
}

// The input the switches select, said under them.
imagegen::Picture Source(const std::string& letter)
{
    const std::string label = "SOURCE " + letter;
    imagegen::Picture p = imagegen::Blank(116, 24, 0xFF1A1A1A);
    screengen::DrawLabel(p, (116 - screengen::LabelWidth(label, 2)) / 2, 5, 2, label, 0xFF60B0F0);
    return p;
}

imagegen::Picture Frame()
{
    imagegen::Picture p = imagegen::Blank(52, 52, 0x00000000);
    for (const auto& [x, y, w, h] : {std::array{0, 0, 52, 3}, {0, 49, 52, 3}, {0, 0, 3, 52}, {49, 0, 3, 52}})
        imagegen::FillRect(p, x, y, w, h, 0xFF40A0FF);
    return p;
}

std::vector<uint8_t> Ogg(const soundgen::Pcm& pcm) { return soundgen::EncodeOgg(pcm); }

std::vector<Output> IntercomFiles()
{
    std::vector<Output> files = {
        {Folder + "Images/intercom_bg.png", Png(Background())},
        {Folder + "Images/open.png", Png(Opened())},
        {Folder + "Images/top.png", Png(Closed())},
        {Folder + "Images/sticker.png", Png(Sticker())},
        {Folder + "Images/text2.png", Png(PlatePicture(200, 40, 0xFF2A3A5A, "CODE - 3 DIGITS"))},
        {Folder + "Images/cellselect.png", Png(Frame())},
        {Folder + "Images/won.png", Png(PlatePicture(200, 40, 0xFF2A7A3A, "DOOR OPEN"))},
    };
    const char* keys[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "star", "hash"};
    const char* labels[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    for (int k = 0; k < 12; ++k) {
        imagegen::Picture key = PlatePicture(56, 44, Key, k < 10 ? labels[k] : "");
        // The block letters have no star or hash: drawn as strokes.
        if (k == 10) {
            imagegen::FillRect(key, 26, 14, 4, 16, 0xFFFFFFFF);
            imagegen::FillRect(key, 20, 20, 16, 4, 0xFFFFFFFF);
            for (int d = -5; d <= 5; ++d) { // the diagonals make it a star, not a plus
                imagegen::FillRect(key, 27 + d, 21 + d, 3, 3, 0xFFFFFFFF);
                imagegen::FillRect(key, 27 + d, 21 - d, 3, 3, 0xFFFFFFFF);
            }
        } else if (k == 11) {
            for (int i : {0, 1}) {
                imagegen::FillRect(key, 23 + 7 * i, 13, 3, 18, 0xFFFFFFFF);
                imagegen::FillRect(key, 19, 17 + 7 * i, 18, 3, 0xFFFFFFFF);
            }
        }
        files.push_back({Folder + "Images/key_" + keys[k] + ".png", Png(key)});
    }
    files.push_back({Folder + "Images/key_clear.png", Png(PlatePicture(56, 44, 0xFF8A3A32, "CLR"))});
    for (int t = 1; t <= 4; ++t)
        files.push_back({Folder + "Images/sq_" + std::to_string(t) + ".png", Png(Tile(t))});
    for (int n = 1; n <= 2; ++n) {
        files.push_back({Folder + "Images/sw_" + std::to_string(n) + ".png", Png(Switch(n, false))});
        files.push_back({Folder + "Images/sw_" + std::to_string(n) + "_on.png", Png(Switch(n, true))});
    }
    for (const char* x : {"a", "b", "c", "d"}) {
        const std::string label(1, char(x[0] - 'a' + 'A'));
        files.push_back({Folder + "Images/start_" + x + ".png", Png(Lead(label, 0xFF60B0F0))});
        files.push_back({Folder + "Images/end_" + x + ".png", Png(Lead(label, Lamp))});
        files.push_back({Folder + "Images/source_" + x + ".png", Png(Source(label))});
    }
    using soundgen::NoteHz;
    const auto sound = [&](const std::string& name, const soundgen::Pcm& pcm) {
        files.push_back({Folder + "Sounds/" + name + ".ogg", Ogg(pcm)});
    };
    sound("intercom_item_rotate", soundgen::Noise(0.1, 44100, 1, 0.2f, 71));
    sound("intercom_cover_open", soundgen::Tune({NoteHz(50), NoteHz(57)}, 0.08, 44100, 1, 0.3f));
    sound("intercom_cover_close", soundgen::Tune({NoteHz(57), NoteHz(50)}, 0.08, 44100, 1, 0.3f));
    sound("intercom_wire_linked", soundgen::Tune({NoteHz(72), NoteHz(76)}, 0.06, 44100, 1, 0.3f));
    sound("intercom_dialtone", soundgen::Tone(425.0, 0.5, 44100, 1, 0.2f));
    sound("intercom_connect", soundgen::Tune({NoteHz(67), NoteHz(72), NoteHz(79)}, 0.1, 44100, 1, 0.3f));
    sound("intercom_switcher", soundgen::Noise(0.05, 44100, 1, 0.3f, 72));
    for (int d = 0; d <= 9; ++d)
        sound("intercom_tone_" + std::to_string(d), soundgen::Tone(NoteHz(60 + d), 0.12, 44100, 1, 0.3f));
    sound("intercom_tone_asterisk", soundgen::Tone(NoteHz(70), 0.12, 44100, 1, 0.3f));
    sound("intercom_tone_hash", soundgen::Tone(NoteHz(71), 0.12, 44100, 1, 0.3f));
    sound("intercom_tone_clear", soundgen::Tune({NoteHz(67), NoteHz(60)}, 0.06, 44100, 1, 0.3f));
    return files;
}

const bool registered = RegisterRoom("Intercom", &IntercomFiles);

} // namespace

} // namespace roomgen
