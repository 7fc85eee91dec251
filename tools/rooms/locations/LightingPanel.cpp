// The town square's lighting panels "LightingPanel" and "LightingPanelInv3"
// (data folders _Locations/Puzzles/<room>/): the same panel and the same room
// file; the second class shows it set right. Both rooms fill the play area
// (1024 x 630), so room pixels are screen pixels. Items and places
// (items_ext.ini and layouts.list of each room follow this table):
//   panel_bg        0,   0  1024 x 630  BACKGROUND, a click steps back
//   lid_open      162,  30   700 x 470  LID_OPEN, the opened panel (the manual goes here)
//   lid           162,  30   700 x 470  LID, held by SCREW1..4 (40 x 40) at
//                                       (172, 40), (812, 40), (172, 450), (812, 450)
//   column places i = 0..6 at x = 222 + 90 i:
//     num_N       x + 10,  45   40 x 30  N<i+1>, the column's number
//     switch_box  x,       85   60 x 60  S<i+1>, its state switch (OFF, ON; starts OFF, target ON)
//     switch_box  x,      160   60 x 60  W<i+1>, its watt switch (40, 60, 100 W; starts 40, target 100)
//     glow        x - 5,  235   70 x 70  H<i+1>, the place's highlight (hidden, drawn when lit)
//     clamp_N     x + 5,  250   50 x 40  C<i+1>, its clamp, striped in the colour of its wire;
//                                       holding that wire, a press on it (or its bunch) leaves it in
//     bunch_N     x,      420   60 x 50  B<i+1>, the bunch its wire WIRE<i+1> hangs from
//   limit/bottom  172, 40 680 x 340 / 172, 380 680 x 110: where a carried wire's end moves
//   answers       312, 515   400 x  60  ANSWERS
//   won           720, 518   300 x  40  PUZZLEWON, clear of Mira's words ("LIGHTS ON"; the
//                                       second panel's, shown with its answers, says it is read)
//   hidden pictures: plug_N / hanging_N 24 x 36 (hot spot 12, 18), st_off, st_on,
//   w_40, w_60, w_100 (50 x 50), arrow (40 x 40, drawn at a screw's centre minus 20, 20),
//   panel_frame (700 x 470 at 162, 30, drawn over the wires).
// A screw comes out after two full turns of the screwdriver held on it. The
// columns are shuffled at every reset; every switch's target is alike, so
// the same presses set any order; each wire goes to the clamp of its colour.
// Sounds: panel_opening, panel_change, panel_socket, panel_screw, solve.
#include "RoomGen.h"

#include "ScreenGen.h"
#include "SoundGen.h"

namespace roomgen {

namespace {

constexpr int Columns = 7;
constexpr uint32_t Steel = 0xFF707880, Dark = 0xFF30343A, Brass = 0xFFC8A040, Light = 0xFFF8E070;
constexpr uint32_t WireColours[Columns] = {0xFFD03030, 0xFFE08020, 0xFFE0D020, 0xFF30A040,
                                           0xFF30B0C0, 0xFF3050D0, 0xFFB040B0};

imagegen::Picture Background()
{
    imagegen::Picture p = Backdrop(RoomWidth, RoomHeight, 0xFF4A5058, 0xFF3A3530, 520, "");
    imagegen::FillRect(p, 150, 18, 724, 494, 0xFF202226); // the panel's recess
    // The name on the floor left of the answers, short of where Mira's
    // balloon begins (x 262): the recess and the panel's buttons take the top.
    screengen::DrawLabel(p, 10, 548, 2, "LIGHTING PANEL", LabelInk(0xFF3A3530));
    return p;
}

imagegen::Picture Lid()
{
    imagegen::Picture p = imagegen::Blank(700, 470, 0xFF1A1A1A);
    imagegen::FillRect(p, 3, 3, 694, 464, Steel);
    for (int y = 60; y < 440; y += 40)
        imagegen::FillRect(p, 60, y, 580, 4, 0xFF60686E);
    const std::string label = "LIGHTING";
    screengen::DrawLabel(p, (700 - screengen::LabelWidth(label, 3)) / 2, 215, 3, label, 0xFFF0F0F0);
    return p;
}

imagegen::Picture OpenPanel()
{
    imagegen::Picture p = imagegen::Blank(700, 470, 0xFF101010);
    imagegen::FillRect(p, 3, 3, 694, 464, Dark);
    imagegen::FillRect(p, 10, 360, 680, 4, 0xFF505458); // the bunches' shelf
    return p;
}

imagegen::Picture Frame()
{
    imagegen::Picture p = imagegen::Blank(700, 470, 0x00000000);
    imagegen::FillRect(p, 0, 0, 700, 6, 0xFF101010);
    imagegen::FillRect(p, 0, 464, 700, 6, 0xFF101010);
    imagegen::FillRect(p, 0, 0, 6, 470, 0xFF101010);
    imagegen::FillRect(p, 694, 0, 6, 470, 0xFF101010);
    return p;
}

imagegen::Picture Screw()
{
    imagegen::Picture p = imagegen::Blank(40, 40, 0x00000000);
    imagegen::FillEllipse(p, 20, 20, 19, 19, Brass);
    imagegen::FillRect(p, 6, 18, 28, 4, 0xFF402810);
    return p;
}

imagegen::Picture Arrow()
{
    imagegen::Picture p = imagegen::Blank(40, 40, 0x00000000);
    imagegen::FillRect(p, 4, 2, 32, 4, 0xFF40E040);
    imagegen::FillTriangle(p, 36, 0, 36, 10, 39, 5, 0xFF40E040);
    return p;
}

imagegen::Picture Clamp(uint32_t colour)
{
    imagegen::Picture p = imagegen::Blank(50, 40, 0xFF101010);
    imagegen::FillRect(p, 2, 2, 46, 36, 0xFF9A9AA0);
    imagegen::FillRect(p, 2, 2, 46, 8, colour);
    imagegen::FillEllipse(p, 25, 22, 8, 8, 0xFF202020); // the socket
    return p;
}

imagegen::Picture Plug(uint32_t colour)
{
    imagegen::Picture p = imagegen::Blank(24, 36, 0x00000000);
    imagegen::FillRect(p, 8, 0, 8, 20, colour);
    imagegen::FillRect(p, 2, 18, 20, 18, colour);
    imagegen::FillRect(p, 10, 30, 4, 6, 0xFFD0D0D0);
    return p;
}

imagegen::Picture Bunch(uint32_t colour)
{
    imagegen::Picture p = imagegen::Blank(60, 50, 0x00000000);
    for (int i = 0; i < 3; ++i)
        imagegen::FillEllipse(p, 30, 14 + i * 11, 26, 6, colour);
    imagegen::FillRect(p, 26, 0, 8, 10, colour);
    return p;
}

imagegen::Picture Glow()
{
    imagegen::Picture p = imagegen::Blank(70, 70, 0x00000000);
    imagegen::FillEllipse(p, 35, 35, 34, 34, 0xC0F8F080);
    return p;
}

imagegen::Picture SwitchFace(const std::string& label, uint32_t fill)
{
    imagegen::Picture p = imagegen::Blank(50, 50, 0xFF101010);
    imagegen::FillRect(p, 2, 2, 46, 46, fill);
    screengen::DrawLabel(p, (50 - screengen::LabelWidth(label, 1)) / 2, 20, 1, label, LabelInk(fill));
    return p;
}

std::string RoomIni()
{
    std::string ini = "; The lighting panel: a lid held by four screws, then seven columns of a\n"
                      "; state switch, a watt switch and a clamp for the wire of its colour.\n"
                      "; Written by roomgen (tools/rooms/locations/LightingPanel.cpp).\n"
                      "[Room]\nClass = LightingPanel\nRoomSize = 1024 630\nRoomName = room_lighting_panel\n\n";
    std::string numbers, highlights, wires, bunches, clamps, sections;
    for (int c = 1; c <= Columns; ++c) {
        const std::string n = std::to_string(c);
        const std::string sep = c == 1 ? " " : ", ";
        numbers += sep + "N" + n;
        highlights += sep + "H" + n;
        wires += sep + "WIRE" + n;
        bunches += sep + "B" + n;
        clamps += sep + "C" + n;
        sections += "[State" + n + "]\nitem = S" + n + "\nstate = 1\ntargetState = 2\n\n[Watt" + n + "]\nitem = W" + n +
                    "\nstate = 1\ntargetState = 3\n\n[WIRE" + n + "]\nwiresBunch = B" + n + "\nwireFromBunch = F" + n +
                    "\nhotSpot = 12, 18\n\n[C" + n + "]\ntargetWire = WIRE" + n + "\nhotSpot = 25, 22\n\n";
    }
    ini += "[Numbers]\nitems =" + numbers + "\n\n[HighlightedClamps]\nitems =" + highlights +
           "\n\n[ScrewsData]\nscrewItems = SCREW1, SCREW2, SCREW3, SCREW4\nscrewDriver = SCREWDRIVER_INV2\n"
           "screwSound = panel_screw\n\n[RotateArrow]\nitem = ARROW\ntimeFade = 0.3\noffset = 20, 20\n\n"
           "[WiresClamps]\nwireLimiter = LIMIT\nwireLimiterBottom = BOTTOM\nrenderWireAfter =\nrenderWireBunchAfter =\nwires =" +
           wires + "\nwireBunches =" + bunches + "\nclamps =" + clamps +
           "\n\n[State_PossibleStates]\nstateItems = STATE_OFF, STATE_ON\n\n"
           "[Watt_PossibleStates]\nstateItems = WATT_40, WATT_60, WATT_100\n\n" +
           sections;
    return ini;
}

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

std::vector<Output> PanelFiles(const std::string& room, const std::string& roomClass)
{
    const std::string folder = "_Locations/Puzzles/" + room + "/";
    std::vector<std::pair<std::string, imagegen::Picture>> pictures = {
        {"panel_bg", Background()},
        {"lid", Lid()},
        {"lid_open", OpenPanel()},
        {"panel_frame", Frame()},
        {"screw", Screw()},
        {"arrow", Arrow()},
        {"switch_box", PlatePicture(60, 60, 0xFF505860, "")},
        {"glow", Glow()},
        {"st_off", SwitchFace("OFF", 0xFF909090)},
        {"st_on", SwitchFace("ON", 0xFF60D060)},
        {"w_40", SwitchFace("40W", 0xFFA09060)},
        {"w_60", SwitchFace("60W", 0xFFC0A860)},
        {"w_100", SwitchFace("100W", Light)},
        {"answers", PlatePicture(400, 60, 0xFF2050A0, "ALL ON 100W WIRES BY COLOUR")},
        {"won", PlatePicture(300, 40, 0xFF2A7A3A, room == "LightingPanel" ? "LIGHTS ON" : "READ - SET THE SQUARE PANEL SO")},
    };
    for (int c = 0; c < Columns; ++c) {
        const std::string n = std::to_string(c + 1);
        pictures.push_back({"num_" + n, PlatePicture(40, 30, 0xFFE0E0E0, n)});
        pictures.push_back({"clamp_" + n, Clamp(WireColours[c])});
        pictures.push_back({"plug_" + n, Plug(WireColours[c])});
        pictures.push_back({"hanging_" + n, Plug(WireColours[c] & 0xC0FFFFFF)});
        pictures.push_back({"bunch_" + n, Bunch(WireColours[c])});
    }
    std::vector<Output> files;
    std::string images;
    for (const auto& [name, picture] : pictures) {
        files.push_back({folder + "Images/" + name + ".png", Png(picture)});
        images += name + (name == "panel_bg" ? ".png 0565 8888\n" : ".png 8888 8888\n");
    }
    files.push_back({folder + "Images/_images.list", Bytes(images)});

    using soundgen::NoteHz;
    const std::pair<const char*, soundgen::Pcm> sounds[] = {
        {"panel_opening", soundgen::Tune({NoteHz(48), NoteHz(43)}, 0.12, 44100, 1, 0.3f)},
        {"panel_change", soundgen::Tune({NoteHz(72)}, 0.05, 44100, 1, 0.3f)},
        {"panel_socket", soundgen::Tune({NoteHz(60), NoteHz(67)}, 0.05, 44100, 1, 0.3f)},
        {"panel_screw", soundgen::Noise(0.2, 44100, 1, 0.15f, 81)},
        {"solve", soundgen::Tune({NoteHz(72), NoteHz(76), NoteHz(79), NoteHz(84)}, 0.1, 44100, 1, 0.3f)},
    };
    std::string list;
    for (const auto& [name, pcm] : sounds) {
        files.push_back({folder + "Sounds/" + name + ".ogg", soundgen::EncodeOgg(pcm)});
        list += std::string(name) + ".ogg {Volume = 0.8}\n";
    }
    files.push_back({folder + "Sounds/_sounds.list", Bytes(list)});

    std::string ini = RoomIni();
    const std::string from = "Class = LightingPanel\n";
    ini.replace(ini.find(from), from.size(), "Class = " + roomClass + "\n");
    files.push_back({folder + "room.ini", Bytes(ini)});
    return files;
}

std::vector<Output> FirstPanelFiles() { return PanelFiles("LightingPanel", "LightingPanel"); }
std::vector<Output> SecondPanelFiles() { return PanelFiles("LightingPanelInv3", "LightingPanelInv3"); }

const bool registeredFirst = RegisterRoom("LightingPanel", &FirstPanelFiles);
const bool registeredSecond = RegisterRoom("LightingPanelInv3", &SecondPanelFiles);

} // namespace

} // namespace roomgen
