// The Hall's intercom and window lock in the real game: the flat's plate
// clicked for Mira's word, its cover opened, input B switched on,
// the three tiles that carry the current turned through every combination of
// their quarter turns (a connected circuit takes no more turns, so the sweep
// ends on it whatever the random layout was), the cover closed and the flat's
// number dialled, the display's blanks waiting for the keys still to come;
// then the Hall's hairpin picked and put into the window lock's keyhole, the
// game saved and left; the dealt field read from its screenshot, the game
// continued and the slides it needs played, every switch locked; then the
// storage room's keypad typed "ADH"; last the cabin's hammer taken through
// the Hall's cabin door and used on the loose cover, which pulls the nail and
// opens the floor safe with its board off, and the safe's drums swept through
// every setting,
// the door tried at each, until it opens; then the close-ups worked with
// tools: the cabin's tools taken and its label cut free, the candy machine
// and the hole patch unscrewed by circling the mouse, the tail pipe's fabric
// sampled and its quarter picked, the bench's drawers and false bottom
// opened, and the label taken with the test kit. Targets are those documented in
// tools/rooms/locations/ Intercom.cpp, WindowLock.cpp, StorageRoomLock.cpp,
// TolvarCabinInterior.cpp, TolvarCabinInteriorLockBox.cpp, TolvarCabinLabel.cpp,
// CandyMashine.cpp, HolePatched.cpp, TailPipe.cpp and SawMillBench.cpp; the
// intercom's close-up lies at (212, 55), the other close-ups at (262, 115).
#include "game/app/testing/VornRun.h"

#include <algorithm>
#include <array>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using testkit::game::Shot;

// The corner of cell (1, 2) turns through its four quarter turns between
// single turns of the straights of cells (2, 2) and (5, 3).
std::string Sweep()
{
    const char* corner = "click 524 139\nwait_frames 14\n";
    std::string lines;
    for (const char* other : {"click 524 187\n", "click 572 331\n", "click 524 187\n", ""}) {
        for (int i = 0; i < 3; ++i)
            lines += corner;
        if (*other)
            lines += std::string(other) + "wait_frames 14\n";
    }
    return lines;
}

// The window lock's field: cell c at (380 + 86 (c mod 3), 200 + 86 (c div 3)),
// 80 x 80; its switch's parts 2 and 42 pixels right of it, top switches from
// y 170, bottom ones from y 372, each 24 high while unlocked.
constexpr int LockCells = 6;
int CellX(int c) { return 380 + 86 * (c % 3); }
int CellY(int c) { return 200 + 86 * (c / 3); }

// The deal as a player sees it: a tile's kind by its tabs (on the top edge
// 1 left, 2 right, 3 both; on the bottom edge 4, 5, 6; the empty cell shows
// the opened shutter's dark, kind 0); a switch's kind by its bolts, likewise.
struct LockDeal {
    int tiles[LockCells] = {};
    int switches[LockCells] = {};
};

LockDeal ReadDeal(const Shot& shot)
{
    constexpr uint32_t TabColour = 0xE0C060, BoltColour = 0x8890A0;
    const auto kind = [](bool top, bool left, bool right) {
        return (left && right ? 3 : left ? 1 : right ? 2 : 0) + (top || !(left || right) ? 0 : 3);
    };
    LockDeal deal;
    for (int c = 0; c < LockCells; ++c) {
        const int x = CellX(c), y = CellY(c);
        const auto tab = [&](int dx, int dy) { return Shot::Near(shot.At(x + dx, y + dy), TabColour, 16); };
        const bool top = tab(20, 5) || tab(60, 5);
        deal.tiles[c] = top ? kind(true, tab(20, 5), tab(60, 5)) : kind(false, tab(20, 75), tab(60, 75));
        const int boltY = c < 3 ? 182 : 384;
        const auto bolt = [&](int dx) { return Shot::Near(shot.At(x + dx, boltY), BoltColour, 16); };
        deal.switches[c] = kind(c < 3, bolt(20), bolt(60));
    }
    return deal;
}

// Whether a tile of that kind lets every part of the switch lock.
bool Fits(int switchKind, int tile)
{
    switch (switchKind) {
    case 0: return true;
    case 1: return tile == 1 || tile == 3;
    case 2: return tile == 2 || tile == 3;
    case 4: return tile == 4 || tile == 6;
    case 5: return tile == 5 || tile == 6;
    default: return tile == switchKind;
    }
}

// The fewest slides (the cells clicked, each next to the empty one) that bring
// a fitting tile under every switch; none when no slides do.
std::optional<std::vector<int>> Slides(const LockDeal& deal)
{
    using Cells = std::array<int, LockCells>;
    Cells start;
    std::copy(std::begin(deal.tiles), std::end(deal.tiles), start.begin());
    const auto solved = [&](const Cells& cells) {
        for (int c = 0; c < LockCells; ++c)
            if (!Fits(deal.switches[c], cells[size_t(c)]))
                return false;
        return true;
    };
    std::map<Cells, std::pair<Cells, int>> from; // arrangement: the one before and the cell clicked
    std::deque<Cells> queue{start};
    from[start] = {start, -1};
    while (!queue.empty()) {
        const Cells cells = queue.front();
        queue.pop_front();
        if (solved(cells)) {
            std::vector<int> clicks;
            for (Cells at = cells; at != start; at = from[at].first)
                clicks.insert(clicks.begin(), from[at].second);
            return clicks;
        }
        const int hole = int(std::find(cells.begin(), cells.end(), 0) - cells.begin());
        for (const int c : {hole - 3, hole + 3, hole % 3 ? hole - 1 : -1, hole % 3 != 2 ? hole + 1 : -1}) {
            if (c < 0 || c >= LockCells)
                continue;
            Cells next = cells;
            std::swap(next[size_t(c)], next[size_t(hole)]);
            if (from.emplace(next, std::make_pair(cells, c)).second)
                queue.push_back(next);
        }
    }
    return std::nullopt;
}

// The script lines that play the deal: its slides, then every part of every
// switch locked; the last one wins.
std::string PlayDeal(const LockDeal& deal, const std::vector<int>& slides)
{
    std::string lines;
    for (const int c : slides)
        lines += "click " + std::to_string(CellX(c) + 40) + " " + std::to_string(CellY(c) + 40) + "\nwait_frames 2\n";
    for (int c = 0; c < LockCells; ++c) {
        const int k = deal.switches[c];
        const int y = c < 3 ? 176 : 388;
        if (k == 1 || k == 3 || k == 4 || k == 6)
            lines += "click " + std::to_string(CellX(c) + 20) + " " + std::to_string(y) + "\nwait_frames 2\n";
        if (k == 2 || k == 3 || k == 5 || k == 6)
            lines += "click " + std::to_string(CellX(c) + 60) + " " + std::to_string(y) + "\nwait_frames 2\n";
    }
    return lines;
}

// Up to the window lock's field dealt (screenshot 3), then saved and left.
std::string ToTheDeal()
{
    return std::string(testkit::game::IntoTheHall) + R"(
screenshot                 # 0: the Hall with the intercom's door and note
click 290 122              # the intercom's door
wait_room Intercom
wait_play 5
click 512 135              # the flat's plate: its word, the cover stays shut
wait_frames 12
screenshot                 # 1: the plate's word
click 332 455              # the cover, beside the keys
wait_frames 5
click 342 275              # switch 2: input B
wait_frames 5
)" + Sweep() + R"(wait_frames 10
screenshot                 # 2: the circuit connected, outputs A and C lit
click 692 475              # the open box: the cover closed
wait_frames 5
click 578 395              # #
wait_frames 5
click 450 283              # 4
wait_frames 5
screenshot                 # 3: the display waits for two more keys
click 450 227              # 1
wait_frames 5
click 450 339              # 7
wait_frames 40
screenshot                 # 4: the door open, the event's words
click 100 300              # beside the close-up: back to the Hall
wait_room Hall
wait_frames 10
click 352 519              # the hairpin on the rug
wait_frames 60
click 290 200              # the window's door
wait_room WindowLock
wait_play 5
wait_frames 10
move 512 754               # the inventory strip opens
wait_frames 30
click 330 716              # the hairpin from the first slot ...
click 720 330              # ... into the keyhole: the field shows
wait_frames 10
screenshot                 # 5: the field dealt
)" + testkit::game::SaveAndQuit;
}

// Continued in the window lock: the deal played by the lines read from it,
// then the keypad and the floor safe.
std::string FromTheDeal(const std::string& play)
{
    return R"(
wait_state 7
wait_frames 20
click 512 216              # Play: continue
wait_room WindowLock
wait_play 5
wait_frames 10
)" + play + R"(wait_frames 40
screenshot                 # 6: the window lock won
click 920 15               # the panel's back to the Hall
wait_room Hall
wait_frames 10
click 290 257              # the storage room's door
wait_room StorageRoomLock
wait_play 5
click 397 295              # ABC: A
wait_frames 50
click 497 295              # DEF: D
wait_frames 50
click 597 295              # GH: G ...
wait_frames 3
click 597 295              # ... H
wait_frames 50
click 636 370              # OK
wait_frames 40
screenshot                 # 7: the keypad opened
click 100 300              # beside the close-up: back to the Hall
wait_room Hall
wait_frames 10
click 272 305              # the cabin's door
wait_room TolvarCabinInterior
wait_play 5
click 800 520              # the hammer
wait_frames 60
move 512 754               # the inventory strip opens
wait_frames 30
click 330 716              # the hammer from the first slot
click 510 495              # on the loose cover: the nail pulled, the floor safe opens
wait_room TolvarCabinInteriorLockBox
wait_play 5
wait_frames 20
screenshot                 # 8: the drums, the board already off
)" + testkit::game::CabinSafeDrumSweep() + R"(wait_frames 20
screenshot                 # 9: the safe open
close
)";
}

// A new game into the cabin for the close-ups worked with tools.
std::string ToolsScript()
{
    return std::string(testkit::game::IntoTheHall) + R"(
click 272 305              # the cabin's door
wait_room TolvarCabinInterior
wait_play 5
click 225 350              # the screwdriver, the tweezers, the pencil, the awl
wait_frames 60
click 285 350
wait_frames 60
click 405 350
wait_frames 60
click 465 350
wait_frames 60
click 660 190              # the label
wait_room TolvarCabinLabel
wait_play 5
move 512 754
wait_frames 12
click 420 716              # the tweezers (screwdriver, tweezers, pencil, awl)
click 404 247              # the four fixings cut
wait_frames 5
click 620 247
wait_frames 5
click 404 363
wait_frames 5
click 620 363
wait_frames 10
click 100 300              # beside the close-up: back to the cabin
wait_room TolvarCabinInterior
wait_play 5
click 74 300               # the Hall
wait_room Hall
wait_play 5
click 346 244              # the test kit
wait_frames 60
click 272 280              # the candy machine
wait_room CandyMashine
wait_play 5
click 427 210              # a screw with no screwdriver held: its word
wait_frames 30
screenshot                 # 0: the screw's word
move 512 754
wait_frames 12
click 330 716              # the screwdriver (screwdriver, tweezers, pencil, awl, kit)
circle 427 210 80 1        # the first screw half out
screenshot                 # 1: the screw grown over the screwdriver
circle 427 210 80 2        # its two screws turned out
circle 597 440 80 3
wait_frames 10
screenshot                 # 2: the candy machine open
click 100 300              # beside the close-up: back to the Hall
wait_room Hall
wait_play 5
click 308 280              # the hole patch
wait_room HolePatched
wait_play 5
move 512 754
wait_frames 12
click 330 716              # the screwdriver back in its slot
circle 397 250 80 3
circle 627 380 80 3
wait_frames 10
click 512 315              # the patch off ...
wait_frames 20
click 512 315              # ... and the fibres behind it picked
wait_frames 60
screenshot                 # 3: the hole emptied
click 100 300              # beside the close-up: back to the Hall
wait_room Hall
wait_play 5
click 308 305              # the tail pipe
wait_room TailPipe
wait_play 5
move 512 754
wait_frames 12
click 420 716              # the tweezers on the fabric (screwdriver, tweezers, pencil, awl, kit)
click 580 337
wait_frames 5
move 512 754
wait_frames 12
click 696 716              # the test kit on the pulled fabric
click 680 360
wait_frames 60
click 320 500              # the quarter
wait_frames 60
screenshot                 # 4: the tail pipe sampled
click 920 15               # the panel's back to the Hall
wait_room Hall
wait_play 5
click 308 234              # the bench
wait_room SawMillBench
wait_play 5
click 377 365              # the three drawers
wait_frames 10
click 512 365
wait_frames 10
click 647 365
wait_frames 10
move 512 754
wait_frames 12
click 420 716              # the pencil on the bottom: it snaps
click 647 385
wait_frames 10
move 512 754
wait_frames 12
click 420 716              # the awl (in the pencil's slot now): the bottom comes off
click 647 385
wait_frames 10
screenshot                 # 5: the bench's drawers open, the bottom gone
click 100 300              # beside the close-up: back to the Hall
wait_room Hall
wait_play 5
click 272 305              # the cabin's label again
wait_room TolvarCabinInterior
wait_play 5
click 660 190
wait_room TolvarCabinLabel
wait_play 5
move 512 754
wait_frames 12
click 420 716              # the test kit takes the freed label
click 512 305
wait_frames 20
screenshot                 # 6: the label taken
close
)";
}

class VornPlayIntercom : public testkit::game::VornGame {};

TEST_F(VornPlayIntercom, TheCircuitIsRepairedTheNumberDialledAndAThreeARowDealPlayedByReadingIt)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    ASSERT_EQ(Play("intercom", ToTheDeal()), 0) << testkit::game::ReadText(userFolder / "umbr.log");
    const auto expectClean = [](const std::vector<std::string>& log) {
        for (const std::string& line : log) {
            EXPECT_EQ(line.find("String ["), std::string::npos) << line;
            EXPECT_EQ(line.find("Event system"), std::string::npos) << line;
            EXPECT_EQ(line.find("Intercom::"), std::string::npos) << line;
            EXPECT_EQ(line.find("timed out"), std::string::npos) << line;
            EXPECT_EQ(line.find("CLockField::"), std::string::npos) << line;
            EXPECT_EQ(line.find("CCodingDrumSet"), std::string::npos) << line;
            EXPECT_EQ(line.find("Serialization error"), std::string::npos) << line;
        }
    };
    expectClean(Log());
    const Shot hall = Screenshot(0), plate = Screenshot(1), connected = Screenshot(2), dialled = Screenshot(3),
               open = Screenshot(4);
    ExpectPixel(hall, 258, 106, 0x3A4A5A, "the intercom's door");
    ExpectPixel(hall, 258, 150, 0xF0E8C8, "the note with the number");
    // The flat's plate answers with Mira's word; the cover stays shut over the keys.
    ExpectPixel(plate, 700, 640, 0xE9DEBF, "Mira's word");
    ExpectPixel(plate, 430, 270, 0x4A5058, "the key 4 on the shut cover");
    // After # and 4 the display shows the two places still to dial.
    EXPECT_TRUE(dialled.Has(512, 189, 32, 4, 0x60FF60, 40)) << "the display's blanks after #4";
    ExpectPixel(connected, 603, 130, 0xF0D020, "output A lit");
    ExpectPixel(connected, 603, 322, 0xF0D020, "output C lit");
    ExpectPixel(connected, 476, 235, 0xF0F000, "input B's cross tinted");
    // The goal is drawn in the box: input B and outputs A and C ringed, B's
    // output not, and the line under the tiles.
    ExpectPixel(connected, 598, 135, 0xF0D020, "output A's ring");
    ExpectPixel(connected, 598, 327, 0xF0D020, "output C's ring");
    ExpectPixel(connected, 598, 231, 0x24282C, "no ring at output B");
    ExpectPixel(connected, 406, 235, 0x60B0F0, "input B's ring");
    ExpectPixel(connected, 293, 470, 0xE0E0E0, "the goal's line");
    ExpectPixel(open, 416, 499, 0x2A7A3A, "DOOR OPEN");

    // The field as dealt: five tiles, one empty cell, each tile's kind under
    // some switch; the slides that bring them into place are worked out from
    // the picture and played in the continued game.
    const LockDeal deal = ReadDeal(Screenshot(5));
    std::string seen;
    for (int c = 0; c < LockCells; ++c)
        seen += std::to_string(deal.tiles[c]) + "/" + std::to_string(deal.switches[c]) + " ";
    std::vector<int> tiles(std::begin(deal.tiles), std::end(deal.tiles));
    std::vector<int> switches(std::begin(deal.switches), std::end(deal.switches));
    std::sort(tiles.begin(), tiles.end());
    std::sort(switches.begin(), switches.end());
    ASSERT_EQ(tiles, switches) << "tiles/switches as read: " << seen;
    ASSERT_EQ(std::count(tiles.begin(), tiles.end(), 0), 1) << seen;
    const std::optional<std::vector<int>> slides = Slides(deal);
    ASSERT_TRUE(slides.has_value()) << "no slides bring this deal into place: " << seen;
    EXPECT_FALSE(slides->empty()) << "dealt already in place: " << seen;
    // The script fixes the seed, so every run deals this one field.
    EXPECT_EQ(seen, "6/1 5/3 2/2 3/5 1/6 0/0 ");

    ASSERT_EQ(Play("window", FromTheDeal(PlayDeal(deal, *slides))), 0)
        << testkit::game::ReadText(userFolder / "umbr.log");
    expectClean(Log());
    const Shot window = Screenshot(6);
    const LockDeal won = ReadDeal(window);
    for (int c = 0; c < LockCells; ++c)
        EXPECT_TRUE(Fits(deal.switches[c], won.tiles[c])) << c << ": " << seen;
    ExpectPixel(window, 384, 474, 0x2A7A3A, "WINDOW OPEN");
    ExpectPixel(window, 704, 384, 0x2A5A7A, "UNLOCKED");
    const Shot keypad = Screenshot(7);
    ExpectPixel(keypad, 356, 429, 0x2A7A3A, "OPENED");
    const Shot drums = Screenshot(8), safe = Screenshot(9);
    ExpectPixel(drums, 400, 268, 0xE8E0C8, "the first drum, the board gone");
    ExpectPixel(drums, 600, 250, 0x505860, "the safe's door shut");
    ExpectPixel(safe, 600, 250, 0x2A7A3A, "OPEN");

    // A second game, from a new player, for the close-ups worked with tools.
    std::filesystem::remove_all(userFolder);
    ASSERT_EQ(Play("tools", ToolsScript()), 0) << testkit::game::ReadText(userFolder / "umbr.log");
    for (const std::string& line : Log()) {
        EXPECT_EQ(line.find("String ["), std::string::npos) << line;
        EXPECT_EQ(line.find("timed out"), std::string::npos) << line;
        EXPECT_EQ(line.find("CScrewsManager"), std::string::npos) << line;
    }
    EXPECT_FALSE(Shot::Near(Screenshot(0).At(300, 620), Screenshot(1).At(300, 620), 4)) << "the screw's word";
    ExpectPixel(Screenshot(2), 420, 200, 0x2A7A3A, "the candy machine open");
    const Shot hole = Screenshot(3);
    ExpectPixel(hole, 372, 225, 0xAA3A3A, "the patch off: the car's red side");
    ExpectPixel(hole, 512, 315, 0x100C08, "the fibres taken");
    ExpectPixel(Screenshot(4), 400, 70, 0x2A7A3A, "SAMPLED");
    const Shot bench = Screenshot(5);
    ExpectPixel(bench, 340, 380, 0x2A1A0C, "the first drawer open");
    ExpectPixel(bench, 612, 365, 0x2A1A0C, "the false bottom gone");
    ExpectPixel(Screenshot(6), 420, 260, 0x2A7A3A, "the label taken");
}

// The first switch pressed in the open box: Mira says which input each
// setting feeds, beside the box's own lines under the SOURCE plate.
TEST_F(VornPlayIntercom, TheFirstSwitchHasMiraSayWhichInputEachSettingFeeds)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    const std::string script = std::string(testkit::game::IntoTheHall) + R"(
click 290 122              # the intercom's door
wait_room Intercom
wait_play 5
click 332 455              # the cover, beside the keys
wait_frames 5
click 430 650              # its word closes
wait_frames 5
click 342 275              # switch 2: input B
wait_frames 10
screenshot                 # 0: the switches' word
close
)";
    ASSERT_EQ(Play("switches", script), 0) << testkit::game::ReadText(userFolder / "umbr.log");
    const Shot shot = Screenshot(0);
    ExpectPixel(shot, 700, 645, 0xE9DEBF, "Mira's words shown");
    EXPECT_TRUE(shot.Has(286, 340, 100, 90, 0x60B0F0, 16)) << "the settings under the SOURCE plate";
}

} // namespace
