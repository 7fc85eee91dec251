// The carved chest played through the room test driver on written rooms: a
// 6 x 3 chest of 40-pixel cells at (100, 100); "a" one cell, "b" two cells
// whose upper-case cell alone is a control cell when AutoControlPoints is 0,
// "c" one cell, "e" the block the pliers cut, "d" one cell.
#include "game/SpyGame/Rooms/MiniGames/CDonationBin.h"
#include "game/SpyGame/Rooms/MiniGames/CDonationBin2.h"
#include "game/SpyGame/Rooms/MiniGames/PuzzleRoom.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/puzzles/CItemsFader.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "game/SpyGame/dialogs/CDialogSpyGamePanel.h"
#include "umbr/gui/Widget.h"
#include "umbr/kernel/aSerializeException.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/sound/aSound.h"
#include "platform/core/LittleEndian.h"

#include <cstring>
#include <limits>

using namespace roomtest;

namespace {

// The expected pixel values below are worked out from these constants, while the rooms read theirs
// from the ScrBlockSize and ScrCoord text in Puzzle. Change one and the other has to follow.
constexpr float Cell = 40.f;
constexpr int Left = 100, Top = 100;

// room.ini of a chest: its puzzle section, route rows and block rows.
std::string Board(const std::string& puzzle, const std::vector<std::string>& route,
                  const std::string& ids, const std::vector<std::string>& blocks)
{
    // The puzzle text is joined straight onto the next section header, so it must be empty or end
    // in a newline, as must whatever a test appends to Puzzle. Route and block rows are keyed by
    // their index from 0.
    std::string text = "[Room]\nClass = DonationBin\nRoomSize = 1024 630\n[Puzzle]\n" + puzzle + "[MapRoute]\n";
    for (size_t r = 0; r < route.size(); ++r)
        text += std::to_string(r) + " = " + route[r] + "\n";
    text += "[ObjectsMap]\nID = " + ids + "\n";
    for (size_t r = 0; r < blocks.size(); ++r)
        text += std::to_string(r) + " = " + blocks[r] + "\n";
    return text;
}

std::string Lower(std::string text)
{
    // The cast matters because std::tolower is undefined for a negative char.
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Tests that need another key append it to this string; the last test leaves ScrBlockSize out on
// purpose and writes its own.
const std::string Puzzle = "ScrBlockSize = 40 40\nChestSize = 6 3\nScrCoord = 100 100\n";
// Row 0 runs sideways along its whole length. Its crossing at column 2 also opens downwards, but
// only into row 1, since the "-" below that refuses vertical travel.
const std::vector<std::string> Route = {"--+---", "--|---", "------"};
// "a" has columns 1 and 2 free before it meets "b" at column 3, and the drag tests count on that
// gap. Row 1 is empty, so a press there hits no block.
const std::vector<std::string> Blocks = {"a..bBc", "......", "eee..d"};

class CarvedChestTest : public WrittenRoomDriver {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, as the staged check relies on the driver being ready.
        // A skip raised here keeps the test body from running. Some tests also call this
        // themselves between cases to get a fresh game.
        WrittenRoomDriver::SetUp();
        if (!Staged())
            GTEST_SKIP() << "needs the staged game (stage_game)";
    }

    // Builds the whole room as text: the given room.ini, then items, layouts, messages and the
    // three inventory items. Only room.ini differs between tests, so item names and sizes can be
    // relied on throughout.
    static WrittenRoom Room(const std::string& roomIni)
    {
        WrittenRoom chest;
        chest.name = "Chest";
        chest.data["room.ini"] = roomIni;
        std::string items, layouts;
        struct Item {
            const char* name;
            int x, y, w, h;
            bool visible;
        };
        // Block items are 10 pixels smaller than their blocks, so a centred item sits 5 pixels in
        // from the corner: (40 - 30) / 2 for "OBJA", (120 - 110) / 2 for "OBJE". "OBJG" and
        // "OBJH", the two halves of the bar, start hidden and appear once it is cut.
        const Item list[] = {{"DOOR", 80, 80, 300, 200, true},   {"LOCK", 400, 300, 30, 30, true},
                             {"PAPER", 400, 400, 30, 30, true},  {"TEXT_FRONT", 400, 450, 30, 30, true},
                             {"OPENED", 0, 0, 10, 10, false},    {"VISITED", 0, 20, 10, 10, false},
                             {"PUZZLEWON", 0, 40, 10, 10, false}, {"OBJA", 0, 0, 30, 30, true},
                             {"OBJB", 0, 0, 70, 30, true},       {"OBJC", 0, 0, 30, 30, true},
                             {"OBJE", 0, 0, 110, 30, true},      {"OBJD", 0, 0, 30, 30, true},
                             {"OBJG", 0, 0, 70, 30, false},      {"OBJH", 0, 0, 70, 30, false},
                             {"WINPUZZLE", 0, 60, 10, 10, false}, {"OBJK", 0, 80, 10, 10, true},
                             {"SHUTTLE", 0, 100, 10, 10, false}};
        // An item and its layout are tied together by the lower-case name: it is the Object value
        // in one text and the "@" entry in the other, so both must come from the same string.
        for (const Item& item : list) {
            const std::string lower = Lower(item.name);
            items += "[" + std::string(item.name) + "]\nObject = " + lower + "\nVisible = " +
                     (item.visible ? "1" : "0") + "\n";
            layouts += "@" + lower + " {X=" + std::to_string(item.x) + ", Y=" + std::to_string(item.y) +
                       ", Width=" + std::to_string(item.w) + ", Height=" + std::to_string(item.h) + "}\n";
        }
        chest.investigation["items_ext.ini"] = items;
        chest.text["layouts.list"] = layouts;
        // The key test expects FirstMessage word for word once the lock opens.
        chest.text["room.txt"] = "OpenDoorBin = \"Open\"\nFirstMessage = \"Slide them\"\n";
        std::string invItems, invLayouts;
        for (const char* name : {"DONATIONBIN_KEY", "PLIERS", "HOSE"}) {
            const std::string lower = Lower(name);
            invItems += "[" + std::string(name) + "]\nObject = " + lower + "\nIsQuestItem = Inventory\n";
            invLayouts += "@" + lower + " {X=0, Y=0, Width=40, Height=40}\n";
        }
        chest.inventoryItems = invItems;
        chest.inventoryLayouts = invLayouts;
        return chest;
    }
    static WrittenRoom Standard() { return Room(Board(Puzzle, Route, "a, b, c, e, d", Blocks)); }
    // The second chest, its seven blocks in room_ext.ini.
    CDonationBin2& PlaySecond()
    {
        // This room.ini has no puzzle section; the board comes from room_ext.ini instead, which is
        // what sets the second chest apart from the first in these tests.
        WrittenRoom layout = Room("[Room]\nClass = DonationBin2\nRoomSize = 1024 630\n");
        layout.investigation["room_ext.ini"] =
            Board(Puzzle, Route, "a, b, c, e, f, g, d", {"a..bbc", "ef....", "g....d"});
        // The door is left visible here, so a test that wants to drag or solve must hide it
        // itself.
        OpenWritten(layout);
        return dynamic_cast<CDonationBin2&>(Enter("Chest"));
    }

    CDonationBin& Play(const WrittenRoom& layout, const std::vector<std::string>& carried = {})
    {
        OpenWritten(layout);
        // Items go into the inventory before the room is entered, because the entry rules for the
        // solve button look at what the player carries.
        for (const std::string& name : carried)
            Inventory().PutItem(name);
        auto* chest = dynamic_cast<CDonationBin*>(&Enter(layout.name));
        EXPECT_NE(chest, nullptr);
        return *chest;
    }
    // The chest opened: the door hidden.
    CDonationBin& Open(const WrittenRoom& layout = Standard())
    {
        // The door is hidden only after entry, so the entry itself still saw it shut. Tests about
        // the entry rules set the door before entering instead.
        CDonationBin& chest = Play(layout);
        Item("DOOR").SetVisible(false);
        return chest;
    }
    // The middle of a cell, 20 being half of the 40-pixel cell: column 2, row 0 gives (200, 120).
    static std::pair<int, int> CellPoint(int col, int row)
    {
        return {Left + col * int(Cell) + 20, Top + row * int(Cell) + 20};
    }
    // The mouse held at a point for some frames.
    void HoldAt(int x, int y, int frames)
    {
        for (int i = 0; i < frames; ++i)
            At(x, y);
    }
    // Looked up afresh on each call, so no widget pointer is kept across a TearDown and SetUp
    // inside a test.
    GUI::Widget* SolveButton() { return dialogs->panel.GetWindow()->FindChild("solve_button", true); }
};

// Lets one comparison check column and row together and print both when it fails.
std::pair<int, int> ColRow(const CChestBlock& block) { return {block.col, block.row}; }

TEST_F(CarvedChestTest, ReadsTheRouteCodesAndTheBlocksInIdOrder)
{
    // The first row holds each route character once plus an unknown one, so a single row covers
    // the whole code table.
    CDonationBin& chest = Play(Room(Board(Puzzle, {"#|-+x-", "--|---", "------"}, "a, b, c, e, d", Blocks)));
    const CChestMap& map = chest.GetRouteMap();
    ASSERT_EQ(map.GetWidth(), 6);
    ASSERT_EQ(map.GetHeight(), 3);
    const int codes[] = {0, 1, 2, 4, 0, 2}; // "x" leaves the cell blocked
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(map.GetCell(c, 0), codes[c]) << c;
    // Reading outside the map gives the same 0 as a blocked cell, so a caller at the border needs
    // no range check of its own.
    EXPECT_EQ(map.GetCell(-1, 0), 0);
    EXPECT_EQ(map.GetCell(0, 3), 0);

    const std::vector<CChestBlock>& blocks = chest.GetBlocks();
    ASSERT_EQ(blocks.size(), 5u);
    // The column and row of each block's upper-left cell, in the order of the ID list. Other code
    // relies on that order, since blocks are addressed by index: the bar is index 3 and "d"
    // follows it.
    const std::pair<int, int> at[] = {{0, 0}, {3, 0}, {5, 0}, {0, 2}, {5, 2}};
    const char* items[] = {"OBJA", "OBJB", "OBJC", "OBJE", "OBJD"};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(ColRow(blocks[i]), at[i]) << i;
        // The letter picks the room item: "a" is bound to "OBJA", and so on.
        EXPECT_EQ(blocks[i].item, &Item(items[i]));
        EXPECT_EQ(blocks[i].x, Left + at[i].first * Cell);
        EXPECT_EQ(blocks[i].colour, 0xFFFFFFFFu);
    }
    // Size is the cell span times the cell size: "b" covers 2 x 40 pixels and "e" 3 x 40.
    EXPECT_EQ(blocks[1].width, 80);
    EXPECT_EQ(blocks[3].width, 120);
    EXPECT_EQ(blocks[3].height, 40);
    // The item centred on its block: (80 - 70) / 2 + 220.
    EXPECT_EQ(Item("OBJB").GetPosition(), aVec2(225.f, 105.f));
}

TEST_F(CarvedChestTest, ShortRowsLogAndStayBlockedAndCellsLeftOfTheFirstAreNormalised)
{
    // Row 1 of the route is short; "f" starts right of its lower-left cell.
    CDonationBin& chest =
        Play(Room(Board(Puzzle + "AutoControlPoints = 0\n", {"------", "--", "------"}, "a, f",
                        {"a..fF.", "..ff..", "......"})));
    EXPECT_TRUE(log.HasLine("CarvedChest: Error read map"));
    // The short row "--" fills columns 0 and 1 with code 2; column 3 was not written and stays 0.
    EXPECT_EQ(chest.GetRouteMap().GetCell(3, 1), 0);
    EXPECT_EQ(chest.GetRouteMap().GetCell(1, 1), 2);
    const std::vector<CChestBlock>& blocks = chest.GetBlocks();
    ASSERT_EQ(blocks.size(), 2u);
    const CChestBlock& f = blocks[1];
    // The block's origin is the corner of its bounding box, not the first letter met. "f" is met
    // first at column 3, but its lower row starts at column 2, so the origin is (2, 0) and the
    // upper cells get x offsets 1 and 2.
    EXPECT_EQ(ColRow(f), std::make_pair(2, 0));
    std::vector<std::tuple<int, int, int>> cells;
    for (const CChestBlock::Cell& cell : f.cells)
        cells.emplace_back(cell.x, cell.y, cell.control);
    // Only the upper-case cell controls while AutoControlPoints is not 1.
    EXPECT_EQ(cells, (std::vector<std::tuple<int, int, int>>{{1, 0, 0}, {2, 0, 1}, {0, 1, 0}, {1, 1, 0}}));
    // The bounding box spans columns 2 to 4 and rows 0 to 1, hence 3 x 40 by 2 x 40, although two
    // of its six cells are empty.
    EXPECT_EQ(f.width, 120);
    EXPECT_EQ(f.height, 80);
}

TEST_F(CarvedChestTest, MissingPuzzleSectionLogsAndWritesOutsideTheMapAreRefused)
{
    // With no puzzle section the room is still entered; it logs the error and ends up with no
    // blocks.
    CDonationBin& chest = Play(Room("[Room]\nClass = DonationBin\nRoomSize = 1024 630\n"));
    EXPECT_TRUE(log.HasLine("CarvedChest: Error ResetLogic()!"));
    EXPECT_TRUE(chest.GetBlocks().empty());
    CChestMap map;
    // Valid indices run from 0 to 1. Row 2 and column -1 are both refused with one log line each,
    // which makes the count of 2, while the write to (1, 1) logs nothing.
    map.Init(2, 2);
    map.SetCell(1, 1, CChestMap::Crossing);
    map.SetCell(0, 2, CChestMap::Crossing);
    map.SetCell(-1, 0, CChestMap::Crossing);
    EXPECT_EQ(log.CountLines("CarvedChest: Error write map"), 2u);
    EXPECT_EQ(map.GetCell(1, 1), CChestMap::Crossing);
}

TEST_F(CarvedChestTest, LimitMoveByRouteFollowsTheGrooves)
{
    // One row of the table: a small route map, a block position, the wanted step and the step the
    // route allows.
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        float x, y; // block offset from the chest corner in pixels
        bool twoCells; // a second, uncontrolled cell below
        float dx, dy;
        float wantDx, wantDy;
        int direction;
    };
    // The direction is the one asked for, even when the allowed step is 0: 8 right, 4 left, 2
    // down, 1 up. In the first case the block passes columns 1 and 2 and is held before "|" at
    // column 3, so 500 shrinks to 80. In the "back onto the next column" case the wish is left,
    // yet the result is +20, from x 20 to the column edge at 40.
    const Case cases[] = {
        {"through - and + sideways, stops at |", {"-+-|"}, 0, 0, false, 500, 0, 80, 0, 8},
        {"stops at #", {"--#-"}, 0, 0, false, 500, 0, 40, 0, 8},
        {"from | sideways stops at +", {"|+--"}, 0, 0, false, 500, 0, 0, 0, 8},
        {"leftwards", {"---"}, 80, 0, false, -500, 0, -80, 0, 4},
        {"through | and + down, stops at -", {"|", "+", "|", "-"}, 0, 0, false, 0, 500, 0, 80, 2},
        {"from - down stops at +", {"-", "+", "|"}, 0, 0, false, 0, 500, 0, 0, 2},
        {"up stops at #", {"#", "|"}, 0, 40, false, 0, -500, 0, 0, 1},
        {"a small step is kept", {"----"}, 0, 0, false, 7, 0, 7, 0, 8},
        {"between rows no sideways step", {"--", "--"}, 0, 20, false, 30, 0, 0, 0, 8},
        {"between rows back onto the next column", {"--", "--"}, 20, 20, false, -100, 0, 20, 0, 4},
        {"between columns no vertical step", {"||", "||"}, 20, 0, false, 0, 30, 0, 0, 2},
        {"diagonal: the larger wins", {"++", "++"}, 0, 0, false, 30, 10, 30, 0, 8},
        {"diagonal tie goes vertical", {"++", "++"}, 0, 0, false, 10, 10, 0, 10, 2},
        {"uncontrolled cell passes over #", {"---", "-#-"}, 0, 0, true, 500, 0, 80, 0, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No room is opened for this: the route limit needs only the map, the chest geometry and a
        // block, all set by hand.
        CDonationBin chest;
        // The width is taken from the first row, so the rows of a case must be equally long.
        chest.RouteMap().Init(int32_t(c.rows[0].size()), int32_t(c.rows.size()));
        for (size_t r = 0; r < c.rows.size(); ++r)
            for (size_t col = 0; col < c.rows[r].size(); ++col) {
                const char ch = c.rows[r][col];
                // Anything but the three groove characters becomes 0, which is how "#" blocks.
                chest.RouteMap().SetCell(int32_t(col), int32_t(r),
                                         ch == '|' ? 1 : ch == '-' ? 2 : ch == '+' ? 4 : 0);
            }
        // Corner and cell size turn pixel positions into map cells, so they have to be set before
        // the limit is asked for.
        chest.SetGeometry(float(Left), float(Top), Cell, Cell);
        CChestBlock block;
        block.x = float(Left) + c.x;
        block.y = float(Top) + c.y;
        // A cell is its x and y offset within the block and its control flag. Only control cells
        // are held to the grooves, so the second cell below, with flag 0, may pass over "#".
        block.cells = {{0, 0, 1}};
        if (c.twoCells)
            block.cells.push_back({0, 1, 0});
        int32_t direction = 0;
        // The call overwrites the step it is given, so it works on copies and the table keeps its
        // values.
        float dx = c.dx, dy = c.dy;
        chest.LimitMoveByRoute(block, direction, dx, dy);
        EXPECT_EQ(dx, c.wantDx);
        EXPECT_EQ(dy, c.wantDy);
        EXPECT_EQ(direction, c.direction);
        if (c.twoCells) {
            // The same block with its lower cell now controlled: the "#" at column 1 of row 1
            // stops it at once, and 80 becomes 0. dx is set again because the first call changed
            // it.
            block.cells[1].control = 1;
            dx = c.dx;
            chest.LimitMoveByRoute(block, direction, dx, dy);
            EXPECT_EQ(dx, 0.f) << "a controlled cell stops before #";
        }
    }
}

TEST_F(CarvedChestTest, APressGrabsOnlyTheBlockUnderItAndTheReleaseSnaps)
{
    CDonationBin& chest = Open();
    const auto [ax, ay] = CellPoint(0, 0);
    Press(ax, ay);
    // The press alone takes hold, before any movement. Index 0 is a real block, so "none" is -1.
    EXPECT_EQ(chest.GetDraggedBlock(), 0);
    EXPECT_EQ(chest.GetPressedBlock(), 0);
    EXPECT_EQ(chest.GetBlocks()[0].dragging, 1);
    Release();
    EXPECT_EQ(chest.GetDraggedBlock(), -1);
    EXPECT_EQ(chest.GetPressedBlock(), -1);
    EXPECT_EQ(chest.GetBlocks()[0].dragging, 0);

    // A press on an empty cell, then the held button moved onto "a".
    const auto [ex, ey] = CellPoint(1, 1);
    // Row 1 holds no block. A hold begins only on the press itself, so sliding onto "a" with the
    // button already down must not pick it up.
    Press(ex, ey);
    At(ax, ay);
    At(ax, ay);
    EXPECT_EQ(chest.GetDraggedBlock(), -1);
    Release();

    // "a" dragged 1.5 cells right along row 0 snaps to column 2 ...
    Press(ax, ay);
    // Enough frames for the block to catch up with the pointer. At x 160 it is 1.5 cells along:
    // while held, the column reads 1, and the release rounds to 2, putting x at 180.
    HoldAt(ax + 60, ay, 40);
    EXPECT_EQ(chest.GetBlocks()[0].x, Left + 60.f);
    EXPECT_EQ(chest.GetBlocks()[0].col, 1);
    Release();
    EXPECT_EQ(ColRow(chest.GetBlocks()[0]), std::make_pair(2, 0));
    EXPECT_EQ(chest.GetBlocks()[0].x, Left + 80.f);
    EXPECT_EQ(Item("OBJA").GetPosition(), aVec2(Left + 85.f, Top + 5.f));
    // ... and a little less than half a cell back stays there.
    const auto [a2x, a2y] = CellPoint(2, 0);
    Press(a2x, a2y);
    // 19 pixels back leaves the block 61 pixels from the corner, or 1.525 cells, which still
    // rounds to column 2.
    HoldAt(a2x - 19, a2y, 40);
    Release();
    EXPECT_EQ(ColRow(chest.GetBlocks()[0]), std::make_pair(2, 0));
}

// A quick drag: the press in one frame, the move and the release in the next.
TEST_F(CarvedChestTest, AQuickDragMovesTheBlockToWhereItIsLetGo)
{
    const struct {
        const char* what;
        bool second;
        // How far the pointer moves, as against the column where the block must end. Five cells
        // would carry "a" to column 5, but "b" at column 3 holds it at column 2.
        int cells;
        int col;
    } cases[] = {
        {"one cell", false, 1, 1},
        {"two cells", false, 2, 2},
        {"far, up to the next block", false, 5, 2},
        {"the second chest, one cell", true, 1, 1},
        {"the second chest, two cells", true, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both chests are driven through their common base, so one body checks that they share the
        // same drag handling.
        CCarvedChest& chest = c.second ? static_cast<CCarvedChest&>(PlaySecond()) : Open();
        Item("DOOR").SetVisible(false);
        const auto [ax, ay] = CellPoint(0, 0);
        Press(ax, ay);
        ASSERT_EQ(chest.GetDraggedBlock(), 0);
        // MoveTo rather than At: the block gets no frame of its own to follow the pointer, so the
        // release must still carry it to the last position.
        MoveTo(ax + c.cells * int(Cell), ay);
        Release();
        EXPECT_EQ(chest.GetDraggedBlock(), -1);
        EXPECT_EQ(ColRow(chest.GetBlocks()[0]), std::make_pair(c.col, 0));
        // Each case needs an untouched game. The framework ran SetUp before the body and will run
        // TearDown after it, so the pair goes in this order to stay balanced.
        TearDown();
        SetUp();
    }
}

TEST_F(CarvedChestTest, APushIntoAnotherBlockStopsAtContactUntilTheDirectionChanges)
{
    CDonationBin& chest = Open();
    // "a" dragged far right along row 0 meets "b" at column 3.
    const auto [ax, ay] = CellPoint(0, 0);
    Press(ax, ay);
    HoldAt(ax + 300, ay, 20);
    // "b" begins at 220 and "a" is 40 wide, so contact is at 180. "b" is not pushed: it stays at
    // 220.
    EXPECT_EQ(chest.GetBlocks()[0].x, Left + 80.f);
    EXPECT_EQ(chest.GetBlockedDirection(), CCarvedChest::Right);
    EXPECT_EQ(chest.GetBlocks()[1].x, Left + 120.f);
    // Back to the left: moving again.
    HoldAt(ax, ay, 20);
    // Turning back clears the block on that direction; if it stayed, "a" could not leave the
    // contact.
    EXPECT_EQ(chest.GetBlockedDirection(), CCarvedChest::NoBlocked);
    EXPECT_EQ(chest.GetBlocks()[0].x, float(Left));
    Release();
}

TEST_F(CarvedChestTest, TheSweepLooksOneCellAheadOnWholeCellSteps)
{
    CDonationBin& chest = Open();
    // Position and column are written directly, so both must be changed together to agree, as a
    // normal drag would leave them.
    chest.Blocks()[0].x = Left + 40.f; // "a" one cell before "b" (column 3) ... at column 1
    chest.Blocks()[0].col = 1;
    // Held without moving.
    const auto [ax, ay] = CellPoint(1, 0);
    Press(ax, ay);
    ASSERT_EQ(chest.GetDraggedBlock(), 0);
    aRect obstacle;
    // A step of 40 pixels right sweeps 40 and 80: "b" is two cells ahead.
    EXPECT_TRUE(chest.SweepBlock(chest.GetBlocks()[0], obstacle, CCarvedChest::Right, 40.f, 0.f));
    EXPECT_EQ(obstacle, aRect(Left + 120, Top, 40, 40));
    // A step of 10 sweeps only 10.
    EXPECT_FALSE(chest.SweepBlock(chest.GetBlocks()[0], obstacle, CCarvedChest::Right, 10.f, 0.f));
    Release();
}

TEST_F(CarvedChestTest, TheDragLoopStopsOnceTheBlockHasRestedFiftyMilliseconds)
{
    CDonationBin& chest = Open();
    aSound* drag = chest.GetSound("block_drag");
    ASSERT_NE(drag, nullptr) << "the staged sample's sound";
    const auto [ax, ay] = CellPoint(0, 0);
    Press(ax, ay);
    // One frame of movement is enough to start the loop and to clear the still state.
    At(ax + 20, ay);
    EXPECT_FALSE(chest.IsStill());
    EXPECT_TRUE(drag->IsPlaying());
    // Held still: the block settles, then the loop plays on for 0.05 s
    // (three frames of 0.02 s) and stops.
    int frames = 0;
    // Bounded, so a block that does not settle fails the assertion below instead of hanging the
    // test.
    while (!chest.IsStill() && frames++ < 50)
        At(ax + 20, ay);
    ASSERT_TRUE(chest.IsStill());
    int playing = 0;
    while (drag->IsPlaying() && playing < 10) {
        ++playing;
        At(ax + 20, ay);
    }
    // The still frame brings the rest time to 0.02 s and the next to 0.04 s, both under 0.05; the
    // third reaches 0.06 and stops the sound. The loop therefore counts two frames with it
    // playing.
    EXPECT_EQ(playing, 2) << "the still frame and one more keep it";
    Release();
}

TEST_F(CarvedChestTest, WithTheDoorShutAPressGoesToTheRoom)
{
    CDonationBin& chest = Play(Standard());
    const auto [ax, ay] = CellPoint(0, 0);
    Press(ax, ay);
    // The point lies on block "a", so only the visible door keeps it from being grabbed.
    EXPECT_EQ(chest.GetDraggedBlock(), -1);
    EXPECT_EQ(chest.GetPressedBlock(), -1);
    Release();
}

TEST_F(CarvedChestTest, TheKeyOpensTheLockAndThePliersCutTheFourthBlock)
{
    CDonationBin& chest = Play(Standard(), {"DONATIONBIN_KEY", "PLIERS"});
    Hold("DONATIONBIN_KEY");
    // The point is taken from the item itself, so it follows the layout if that changes.
    const auto [lx, ly] = On("LOCK");
    Press(lx, ly);
    Release();
    for (const char* name : {"LOCK", "DOOR", "PAPER", "TEXT_FRONT"})
        EXPECT_FALSE(Item(name).IsVisible()) << name;
    EXPECT_TRUE(Item("OPENED").IsVisible());
    EXPECT_TRUE(Item("VISITED").IsVisible());
    EXPECT_EQ(Message(), u"Slide them");
    // The key is used up and also leaves the cursor; otherwise a spent item would still hang on
    // the pointer.
    EXPECT_FALSE(Inventory().HasItem("DONATIONBIN_KEY"));
    EXPECT_EQ(chest.GetItemOnCursor(), nullptr);

    Hold("PLIERS");
    const auto [ox, oy] = On("OBJE");
    Press(ox, oy);
    Release();
    EXPECT_FALSE(Inventory().HasItem("PLIERS"));
    EXPECT_FALSE(Item("OBJE").IsVisible());
    const std::vector<CChestBlock>& blocks = chest.GetBlocks();
    // The cut takes the bar out and appends its two halves: 5 - 1 + 2 = 6. "d" moves down from
    // index 4 to 3, so an index kept from before the cut no longer names the same block.
    ASSERT_EQ(blocks.size(), 6u);
    EXPECT_EQ(blocks[3].item, &Item("OBJD"));
    EXPECT_EQ(blocks[4].item, &Item("OBJG"));
    EXPECT_EQ(blocks[5].item, &Item("OBJH"));
    // The bar covered columns 0 to 2, while the halves cover 0 to 1 and 2 to 3. Together they are
    // one cell longer than the bar and reach into the empty column 3, still clear of "d" at column
    // 5.
    EXPECT_EQ(ColRow(blocks[4]), std::make_pair(0, 2));
    EXPECT_EQ(ColRow(blocks[5]), std::make_pair(2, 2));
    // Each half is two cells of the bar's own row.
    for (const CChestBlock& half : {blocks[4], blocks[5]}) {
        EXPECT_EQ(half.width, 80);
        EXPECT_EQ(half.height, 40);
        ASSERT_EQ(half.cells.size(), 2u);
        EXPECT_EQ(half.cells[0].y, 0);
        EXPECT_EQ(half.cells[1].y, 0);
    }
    EXPECT_TRUE(Item("OBJH").IsVisible());
    EXPECT_EQ(Item("OBJH").GetPosition(), aVec2(Left + 80 + 5.f, Top + 80 + 5.f));
}

TEST_F(CarvedChestTest, TheWinningBlockWinsOnlyOnceLetGo)
{
    // "d" (the fourth block, at column 5) slid left along row 0 to column 2.
    CDonationBin& chest = Open(Room(Board(Puzzle, Route, "a, b, c, d", {"a....d", "bc....", "......"})));
    ASSERT_EQ(chest.GetBlocks().size(), 4u);
    Inventory().PutItem("PLIERS");
    const auto [dx, dy] = CellPoint(5, 0);
    Press(dx, dy);
    const auto [tx, ty] = CellPoint(2, 0);
    HoldAt(tx, ty, 40);
    // The block already counts as standing on the goal while held; the win waits for the release.
    EXPECT_EQ(ColRow(chest.GetBlocks()[3]), std::make_pair(2, 0));
    EXPECT_FALSE(chest.IsWon());
    Release();
    // One more frame, so that the chest can act on the block it was just left with.
    Step();
    EXPECT_TRUE(chest.IsWon());
    EXPECT_EQ(chest.GetMode(), CCarvedChest::Solved);
    EXPECT_TRUE(Inventory().HasItem("HOSE"));
    EXPECT_FALSE(Inventory().HasItem("PLIERS"));
    EXPECT_TRUE(Item("PUZZLEWON").IsVisible());
    EXPECT_FALSE(Item("OBJD").IsVisible()) << "gone through the slot";
    EXPECT_FALSE(SolveButton()->IsVisible(false));
    // A second win does nothing.
    Inventory().DelItem("HOSE");
    chest.OnPuzzleSolved();
    EXPECT_FALSE(Inventory().HasItem("HOSE"));
}

TEST_F(CarvedChestTest, TheSolveButtonRulesOnEntryAndTheSolveAction)
{
    struct Case {
        const char* what;
        std::vector<std::string> carried;
        bool doorOpen, cut;
        bool offered;
    };
    // The button is offered when the chest can be opened and the bar dealt with: key or open door,
    // and pliers or bar already cut. Each of the last two cases meets only the first half.
    const Case cases[] = {
        {"key and pliers", {"DONATIONBIN_KEY", "PLIERS"}, false, false, true},
        {"pliers and the chest open", {"PLIERS"}, true, false, true},
        {"open and cut", {}, true, true, true},
        {"key only", {"DONATIONBIN_KEY"}, false, false, false},
        {"open, not cut", {}, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenWritten(Standard());
        for (const std::string& name : c.carried)
            Inventory().PutItem(name);
        // The room is fetched and its items set before it is entered, because the offer is decided
        // on entry.
        room = rooms->GetRoom("Chest");
        room->FindItem("DOOR")->SetVisible(!c.doorOpen);
        room->FindItem("OBJE")->SetVisible(!c.cut);
        auto& chest = dynamic_cast<CDonationBin&>(Enter("Chest"));
        // Room flag 2 holds the offer, and the button on the panel must show the same.
        EXPECT_EQ(chest.GetRoomFlags()[2], c.offered);
        EXPECT_EQ(SolveButton()->IsVisible(false), c.offered);
        chest.Cheat();
        // The solve action goes by the same rule as the button, so calling it directly in a case
        // without an offer leaves the chest unsolved.
        EXPECT_EQ(chest.IsWon(), c.offered);
        TearDown();
        SetUp();
    }
}

// Opened and cut, the chest may be skipped until it is solved; solved, it
// never offers its solve button again, neither on a later entry nor after a load.
TEST_F(CarvedChestTest, ASolvedChestOffersNoSolveButtonOnLaterEntriesNorAfterALoad)
{
    OpenWritten(Standard());
    room = rooms->GetRoom("Chest");
    // Door open and bar cut with empty hands: the state that would go on offering the button if
    // the win were not checked as well.
    room->FindItem("DOOR")->SetVisible(false);
    room->FindItem("OBJE")->SetVisible(false);
    auto& chest = dynamic_cast<CDonationBin&>(Enter("Chest"));
    ASSERT_TRUE(SolveButton()->IsVisible(false));
    chest.Cheat();
    ASSERT_TRUE(chest.IsWon());
    EXPECT_FALSE(SolveButton()->IsVisible(false));
    chest.Leave();
    Enter("Chest");
    // Door and bar still meet the offer rule on this second entry, so the 0 comes from the chest
    // being solved.
    EXPECT_EQ(chest.GetRoomFlags()[2], 0);
    EXPECT_FALSE(SolveButton()->IsVisible(false));
    chest.Leave();

    std::shared_ptr<aSerialize::aSerializeUnit> unit = SaveRoom();
    auto& loaded = dynamic_cast<CDonationBin&>(LoadRoom(*unit));
    ASSERT_TRUE(loaded.IsWon());
    // Loading restores the state but the entry rules have not run yet; this call runs them on the
    // loaded room.
    loaded.Entry(nullptr);
    EXPECT_EQ(loaded.GetRoomFlags()[2], 0);
    EXPECT_FALSE(SolveButton()->IsVisible(false));
}

// A game saved with the bar's halves two rows high and D still shown after
// the win loads with the halves in the bar's row and D gone.
TEST_F(CarvedChestTest, AnEarlierSaveLoadsWithTheHalvesInTheBarsRowAndDGone)
{
    CDonationBin& chest = Open();
    // Splits the bar directly, without the pliers, to get the two halves at indices 4 and 5.
    chest.SplitBlock();
    ASSERT_EQ(chest.GetBlocks().size(), 6u);
    for (size_t i : {4u, 5u}) {
        // Rebuilds the older shape by hand: two by two cells and 80 high. Centring then puts the
        // item (80 - 30) / 2 = 25 pixels down instead of 5, so the load has to move the item as
        // well as shrink the block.
        chest.Blocks()[i].cells = {{0, 0, 1}, {0, 1, 1}, {1, 0, 1}, {1, 1, 1}};
        chest.Blocks()[i].height = 80;
        chest.Blocks()[i].CentreItem();
    }
    chest.Cheat();
    ASSERT_TRUE(chest.IsWon());
    // Shown again after the win, as the older saves have it; the win itself had hidden it.
    Item("OBJD").SetVisible(true);
    chest.Leave();

    std::shared_ptr<aSerialize::aSerializeUnit> unit = SaveRoom();
    auto& loaded = dynamic_cast<CDonationBin&>(LoadRoom(*unit));
    ASSERT_EQ(loaded.GetBlocks().size(), 6u);
    for (size_t i : {4u, 5u}) {
        const CChestBlock& half = loaded.GetBlocks()[i];
        EXPECT_EQ(half.height, 40);
        EXPECT_EQ(half.cells.size(), 2u);
        // Row 2 starts at 180 and the item is centred in 40 pixels again, hence 185.
        EXPECT_EQ(half.item->GetPosition().y, Top + 80 + 5.f);
    }
    EXPECT_FALSE(loaded.FindItem("OBJD")->IsVisible());
}

TEST_F(CarvedChestTest, SecondChestReadsRoomExtAndHidesTheSolveButtonAfterItsWin)
{
    CDonationBin2& chest = PlaySecond();
    ASSERT_EQ(chest.GetBlocks().size(), 7u);
    // Offered on entry although the door is shut and no key is carried, so this chest's button is
    // looser than its solve action, which the next lines show doing nothing.
    EXPECT_TRUE(SolveButton()->IsVisible(false));
    chest.Cheat(); // no "DOOR" hidden check: the door is visible, no key
    EXPECT_FALSE(chest.IsWon());
    Item("DOOR").SetVisible(false);
    chest.Cheat();
    EXPECT_TRUE(chest.IsWon());
    EXPECT_TRUE(Item("WINPUZZLE").IsVisible());
    EXPECT_TRUE(Item("SHUTTLE").IsVisible());
    EXPECT_FALSE(Item("OBJK").IsVisible());
    chest.Leave();
    // Turns the offer on by hand after the win, so the next entry has something to clear.
    PuzzleRoom::OfferSolveButton(chest, true);
    Enter("Chest");
    EXPECT_EQ(chest.GetRoomFlags()[2], 0);
    EXPECT_FALSE(SolveButton()->IsVisible(false));
}

TEST_F(CarvedChestTest, SecondChestsMoveSoundFollowsTheDirection)
{
    CDonationBin2& chest = PlaySecond();
    aSound* move = chest.GetSound("donation_item_move");
    ASSERT_NE(move, nullptr) << "the staged sample's sound";
    Item("DOOR").SetVisible(false);
    const auto [ax, ay] = CellPoint(0, 0);
    Press(ax, ay);
    At(ax + 30, ay);
    EXPECT_EQ(chest.GetLastDirection(), CCarvedChest::Right);
    EXPECT_TRUE(move->IsPlaying());
    // At rest the direction falls to none and the sound stops.
    for (int i = 0; i < 30 && chest.GetLastDirection() != CCarvedChest::None; ++i)
        At(ax + 30, ay);
    EXPECT_EQ(chest.GetLastDirection(), CCarvedChest::None);
    EXPECT_FALSE(move->IsPlaying());
    Release();
}

TEST_F(CarvedChestTest, AHeldBlockStaysHeldAcrossASaveUntilTheRelease)
{
    CDonationBin& chest = Open();
    const auto [ax, ay] = CellPoint(0, 0);
    Press(ax, ay);
    HoldAt(ax + 40, ay, 10);
    // A copy, so the values from the moment of the save can still be compared after the load.
    const std::vector<CChestBlock> before = chest.GetBlocks();
    std::shared_ptr<aSerialize::aSerializeUnit> unit = SaveRoom();
    // The room's own bytes: the solve-button flag, won, mode 3, the held
    // block 0, the pointer, grab offsets, two reserved ints, the blocked
    // direction, the drag position, still, then the block count's size word.
    const std::vector<uint8_t>& bytes = unit->GetData();
    // The offsets follow from the order above: two flag bytes, the mode at 2, the held block at 6,
    // then eight 4-byte values from the pointer to the drag position. Pointer, grab offsets and
    // reserved ints take 10 to 33, the blocked direction 34, the drag x 38 and y 42, the still
    // byte 46, and the block count starts at 47. A field added in between shifts all that follow.
    ASSERT_GT(bytes.size(), 47u);
    EXPECT_EQ(bytes[1], 0);
    EXPECT_EQ(plat::le::Read32(bytes.data() + 2), 3u);
    EXPECT_EQ(plat::le::Read32(bytes.data() + 6), 0u);
    float dragX = 0.f;
    // Copied out because offset 38 is not aligned for a float.
    std::memcpy(&dragX, bytes.data() + 38, 4);
    EXPECT_EQ(dragX, before[0].x);
    EXPECT_EQ(unit->GetUnnamedCount(), 1u + before.size() + 1u) << "the base, the blocks, the fader";
    auto& loaded = dynamic_cast<CDonationBin&>(LoadRoom(*unit));
    ASSERT_EQ(loaded.GetBlocks().size(), before.size());
    EXPECT_EQ(loaded.GetDraggedBlock(), 0);
    EXPECT_EQ(loaded.GetBlocks()[0].dragging, 1);
    EXPECT_EQ(loaded.GetBlocks()[0].x, before[0].x);
    // The item is found again in the loaded room, so the block points at that room's own "OBJA".
    EXPECT_EQ(loaded.GetBlocks()[0].item, loaded.FindItem("OBJA"));
    EXPECT_EQ(loaded.GetBlocks()[1].cells.size(), 2u);
    EXPECT_EQ(loaded.GetFader()->GetFadeTime(), 1.f);
    // Entering after the load must not drop the hold; only the release ends it.
    loaded.Entry(nullptr);
    Release();
    EXPECT_EQ(loaded.GetDraggedBlock(), -1);
    EXPECT_EQ(loaded.GetBlocks()[0].dragging, 0);
}

TEST_F(CarvedChestTest, DamagedPositionsAndAMissingCellSizeStayDefined)
{
    // Positions a damaged save can hold: the sweep, the route and the snap
    // keep to defined arithmetic (the sanitizers watch) and nothing flies off.
    CDonationBin& chest = Open();
    CChestBlock& a = chest.Blocks()[0];
    // A control cell with extreme offsets, so that adding them to a column or row would overflow
    // if done in plain 32-bit arithmetic.
    a.cells.push_back({std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min(), 1});
    // Converting any of these to an integer is undefined in C++, so the calls must limit or reject
    // them first. The loop has no expectations on the results; running through the calls is the
    // check.
    for (float x : {1e30f, -1e30f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(x);
        a.x = x;
        int32_t direction = 0;
        float dx = 1e30f, dy = 0.f;
        chest.LimitMoveByRoute(a, direction, dx, dy);
        aRect obstacle;
        chest.SweepBlock(a, obstacle, CCarvedChest::Right, 1e30f, 0.f);
        a.CentreItem();
    }
    // The block is put back in order before the room is torn down.
    a.x = float(Left);
    a.cells.pop_back();

    // "ScrBlockSize" missing: the blocks stand, nothing moves.
    TearDown();
    SetUp();
    // Without a cell size, pixels cannot be turned into cells, so the limit must refuse the step
    // before dividing: 50 becomes 0 and the direction stays 0. Only two IDs are listed, so the
    // other letters on the board make no blocks.
    CDonationBin& flat = Open(Room(Board("ChestSize = 6 3\nScrCoord = 100 100\n", Route, "a, b", Blocks)));
    ASSERT_EQ(flat.GetBlocks().size(), 2u);
    int32_t direction = 0;
    float dx = 50.f, dy = 0.f;
    flat.LimitMoveByRoute(flat.GetBlocks()[0], direction, dx, dy);
    EXPECT_EQ(dx, 0.f);
    EXPECT_EQ(direction, 0);
}

TEST(CarvedChestBlock, SavesItsCellsAsARawCountAndADamagedCountEndsInTheArchiveException)
{
    CChestBlock block;
    block.x = 140.f;
    block.col = 1;
    block.width = 80;
    // The two cells differ in x and in control, so a mix-up of fields or order shows after the
    // load.
    block.cells = {{0, 0, 1}, {1, 0, 0}};
    aSerialize::aSerializeUnit unit;
    unit.BeginSave(true);
    block.Serialize(unit, 0);
    unit.End();
    // ... the name, then the count as 4 raw bytes and 9 bytes a cell.
    std::vector<uint8_t> bytes = unit.GetData();
    ASSERT_GT(bytes.size(), 4u + 18u);
    // The cells close the record, so their start is counted back from the end: 2 cells x 9 bytes =
    // 18, plus the 4 of the count. Each cell is its control byte followed by two 4-byte offsets.
    const size_t cellsAt = bytes.size() - 4 - 18;
    // The count is stored low byte first, so 2 sits in the first of its four bytes.
    EXPECT_EQ(bytes[cellsAt], 2);
    EXPECT_EQ(bytes[cellsAt + 4], 1); // the first cell's control byte

    CChestBlock loaded;
    unit.BeginLoad();
    loaded.Serialize(unit, 0);
    unit.End();
    ASSERT_EQ(loaded.cells.size(), 2u);
    EXPECT_EQ(loaded.cells[1].x, 1);
    EXPECT_EQ(loaded.cells[1].control, 0);
    EXPECT_EQ(loaded.x, 140.f);

    // The count damaged to 0xFFFFFF02: no allocation of that size, the
    // archive's exception.
    bytes[cellsAt + 3] = 0xFF;
    // The low byte keeps its 2 and the three above it become 0xFF, which gives the count named
    // above.
    bytes[cellsAt + 2] = 0xFF;
    bytes[cellsAt + 1] = 0xFF;
    aSerialize::aSerializeUnit damaged;
    damaged.BeginSave(true);
    // The changed bytes are written raw into a new unit, so loading it reads them just as a stored
    // record.
    damaged.SerializeRaw(bytes.data(), bytes.size());
    damaged.End();
    damaged.BeginLoad();
    try {
        loaded.Serialize(damaged, 0);
        FAIL() << "no exception";
    } catch (const aSerialize::aSerializeException& e) {
        // The code is checked too, so a different archive error would not pass for this one.
        EXPECT_EQ(e.GetCode(), 5);
    }
}

} // namespace

namespace {

TEST(CarvedChestRooms, BothClassesAreRegisteredByName)
{
    // These are the names that the Class line of a room.ini uses, so renaming a registration would
    // leave such rooms without their class.
    for (const char* name : {"DonationBin", "DonationBin2"}) {
        EXPECT_TRUE(IsRoomClassRegistered(name)) << name;
        const std::shared_ptr<CRoomBase> made = GetRoomClassRegistry().Create(name);
        ASSERT_NE(made, nullptr) << name;
        // The object must report the same name it was created by, which also catches two
        // registrations that were swapped.
        EXPECT_EQ(made->GetClassName(), name);
    }
}

} // namespace
