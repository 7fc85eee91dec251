// The lock field over rectangles: tiles T1..T6 of 40 x 40, three cells a row
// with a gap of 4 from (100, 100); switch pictures 16 x 12 unlocked and
// 16 x 8 locked, the right part 20 to the right of the left one.
#include "ControlRoom.h"

#include "game/SpyGame/puzzles/CLockField.h"
#include "game/SpyGame/puzzles/CLockSwitch.h"
#include "game/SpyGame/puzzles/CLockTile.h"

#include "platform/core/Clock.h"
#include "umbr/kernel/aSerializeException.h"

#include <algorithm>
#include <deque>
#include <map>

using namespace puzzletest;

namespace {

// The boxes lie away from the field and serve it as pictures: their sizes decide the cell pitch
// (40 + 4 = 44) and the areas of the switches, while tiles and switches keep positions of their
// own.
std::vector<Box> Boxes()
{
    std::vector<Box> boxes;
    for (int kind = 1; kind <= 6; ++kind)
        boxes.push_back({"T" + std::to_string(kind), 600, 400, 40, 40});
    for (const char* name : {"SU", "BU"})
        boxes.push_back({name, 600, 500, 16, 12});
    for (const char* name : {"SL", "BL"})
        boxes.push_back({name, 600, 520, 16, 8});
    return boxes;
}

// T1 to T6 stand for kinds 1 to 6: 1, 2 and 3 are left, right and both of the top row, 4, 5 and 6
// the same of the bottom row. The two picture arguments let a section name an item that does not
// exist.
std::string Section(const std::string& name, int perLine, const std::string& topLeft = "T1",
                    const std::string& lockedTop = "SL")
{
    return "[" + name + "]\nTile_TopLeft = " + topLeft +
           "\nTile_TopRight = T2\nTile_TopBoth = T3\nTile_BottomLeft = T4\nTile_BottomRight = T5\n"
           "Tile_BottomBoth = T6\nTilesPerLine = " +
           std::to_string(perLine) +
           "\nMargin = 4\nFieldPos = 100, 100\nSwitchMargin = 2\nLeftSwitchOffset = 0\nRightSwitchOffset = 20\n"
           "LockOffset = 3\nSwitchItem_TopUnlocked = SU\nSwitchItem_TopLocked = " +
           lockedTop + "\nSwitchItem_BottomUnlocked = BU\nSwitchItem_BottomLocked = BL\n";
}

// "Field" with a gap and an offset that are no finite numbers.
std::string NanOffsets()
{
    std::string text = Section("NanOffsets", 3);
    // The lengths 10 and 14 are those of the replaced texts; a change to these values in Section
    // must be followed here, or find fails and replace throws.
    text.replace(text.find("Margin = 4"), 10, "Margin = nan");
    text.replace(text.find("LockOffset = 3"), 14, "LockOffset = -inf");
    return text;
}

const std::string Ini = Section("Field", 3) + Section("Pair", 2) + Section("Wide", 4) + Section("NoTile", 3, "GHOST") +
                        Section("NoLockedPicture", 3, "T1", "GHOST") + Section("Huge", 100000000) +
                        Section("Limit", 64) + Section("Zero", 0) + Section("Negative", -3) + NanOffsets();

// The pinned calendar time every field here is built at.
constexpr int64_t Seconds = 1000;

class LockFieldTest : public ControlRoomTest {
protected:
    std::unique_ptr<CLockField> Make(const std::string& section, int64_t seconds = Seconds)
    {
        if (!room)
            OpenRoom(Ini, Boxes());
        // The deal follows from the clock's seconds, so the clock must be pinned before the field
        // is built. Pin takes nanoseconds, hence the factor.
        plat::clock::Pin(seconds * 1000000000);
        return std::make_unique<CLockField>(room, section);
    }
    // Tile kinds in cell order, then switch kinds, as digits.
    static std::string Kinds(const CLockField& field)
    {
        // With n cells a row the text has 2n tile digits, the bar at 2n and the switch digits from
        // 2n + 1. One digit per kind is enough because kinds end at 6.
        std::string text;
        for (const auto& tile : field.GetTiles())
            text += char('0' + tile->GetKind());
        text += '|';
        for (const auto& each : field.GetSwitches())
            text += char('0' + each->GetKind());
        return text;
    }
    // Per switch: L/R/B locked parts, '-' none.
    static std::string Locks(const CLockField& field)
    {
        std::string text;
        for (const auto& each : field.GetSwitches())
            text += each->IsLeftLocked() ? (each->IsRightLocked() ? 'B' : 'L') : (each->IsRightLocked() ? 'R' : '-');
        return text;
    }
    // The middle of cell i; a point on the left or right part of switch i.
    static aVec2 Cell(int i) { return aVec2(120.f + 44.f * float(i % 3), 120.f + 44.f * float(i / 3)); }
    // Parts are 16 wide, so 8 is the middle of the left one and 20 + 8 = 28 that of the right one.
    // Unlocked, a top part spans y 86 to 98 and a bottom one 186 to 198, so 90 and 190 hit them.
    // Cell and Part assume three cells a row.
    static aVec2 Part(int i, bool right)
    {
        return aVec2(100.f + 44.f * float(i % 3) + (right ? 28.f : 8.f), i < 3 ? 90.f : 190.f);
    }
};

} // namespace

// At the pinned time the field is (tile kinds, cells 0 to 5; switch kinds):
//   1 5 0   switches 0 1 1
//   5 4 1            5 4 5
TEST_F(LockFieldTest, BuildsOneEmptyCellAndSwitchesOfTheTileKinds)
{
    auto field = Make("Field");
    EXPECT_EQ(Kinds(*field), "150541|011545");
    EXPECT_EQ(Kinds(*Make("Field")), Kinds(*field)); // the same second, the same field
    for (int64_t seconds : {1, 77, 5000, 123456}) {
        const std::string kinds = Kinds(*Make("Wide", seconds));
        SCOPED_TRACE(kinds);
        std::string tiles = kinds.substr(0, 8), switches = kinds.substr(9);
        EXPECT_EQ(std::count(tiles.begin(), tiles.end(), '0'), 1);
        EXPECT_EQ(std::count(switches.begin(), switches.end(), '0'), 1);
        // The top row's switches have kinds 1 to 3 and the bottom row's 4 to 6; the 0 may be in
        // either row.
        for (size_t i = 0; i < 8; ++i)
            EXPECT_TRUE(switches[i] == '0' || (i < 4 ? switches[i] <= '3' : switches[i] >= '4')) << i;
        // Equal once sorted: the tiles have the same kinds as the switches, in another order, so
        // an arrangement that matches them all exists.
        std::sort(tiles.begin(), tiles.end());
        std::sort(switches.begin(), switches.end());
        EXPECT_EQ(tiles, switches);
    }
    const auto& tiles = field->GetTiles();
    EXPECT_FLOAT_EQ(tiles[4]->GetX(), 144.f);
    EXPECT_FLOAT_EQ(tiles[4]->GetY(), 144.f);
    const auto& switches = field->GetSwitches();
    // Above the first row: 100 - 2 - 12 = 86, and 100 + 44 + 0 = 144 across. Below the second row:
    // 100 + 84 + 2 = 186, and 144 + 20 = 164 across.
    EXPECT_EQ(switches[1]->GetLeftRect(), aRect(144, 86, 16, 12));
    EXPECT_EQ(switches[4]->GetRightRect(), aRect(164, 186, 16, 12));
    EXPECT_EQ(field->GetEmptyCell().x, 2.f);
    EXPECT_FALSE(field->IsSolved());
}

TEST_F(LockFieldTest, TilesPerLineIsBoundedAndBadValuesAreTold)
{
    const std::string limit = "CLockField: TilesPerLine 100000000 is more than 64; 64 used";
    const std::string negative = "room.ini', [Negative] TilesPerLine = \"-3\": a negative count leaves the field empty";
    const struct {
        const char* section;
        uint32_t perLine;
        std::vector<std::string> told; // fragments of the log's lines, one line each
    } rows[] = {{"Huge", 64, {limit}},
                {"Limit", 64, {}},
                {"Zero", 0, {}},
                {"Negative", 0, {negative}},
                {"NanOffsets",
                 3,
                 {"room.ini', [NanOffsets] Margin = \"nan\": not a finite number, 0 used",
                  "room.ini', [NanOffsets] LockOffset = \"-inf\": not a finite number, 0 used"}}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.section);
        // The first Make opens the room; clearing the log after it leaves just the lines of the
        // field under test to be counted.
        Make("Field");
        log.Clear();
        auto field = Make(r.section);
        EXPECT_EQ(field->GetTilesPerLine(), r.perLine);
        EXPECT_EQ(field->GetTiles().size(), 2u * r.perLine);
        EXPECT_EQ(field->GetSwitches().size(), 2u * r.perLine);
        EXPECT_EQ(log.Lines().size(), r.told.size()) << log.Text();
        for (const std::string& fragment : r.told)
            EXPECT_EQ(log.CountFragments(fragment), 1u) << fragment;
    }
    // Gaps and offsets that are no numbers count as 0: the cells touch.
    auto field = Make("NanOffsets");
    EXPECT_FLOAT_EQ(field->GetTiles()[4]->GetX(), 140.f);
    EXPECT_FLOAT_EQ(field->GetTiles()[4]->GetY(), 140.f);
}

TEST_F(LockFieldTest, Presses)
{
    auto field = Make("Field");
    struct Press {
        const char* what;
        aVec2 at;
        int32_t result;
        std::string kinds, locks;
    };
    // The rows run on one field, each starting from what the rows before left, so their order
    // matters. A press on an unpinned tile gives 1 even when it cannot slide; a pinned tile, the
    // empty cell and bare ground give 0. In these rows a switch press gives 2 if the switch has a
    // locked part afterwards and 3 if it has none.
    const std::vector<Press> presses = {
        {"a diagonal tile", Cell(4), 1, "150541", "------"},
        {"a tile two cells away", Cell(0), 1, "150541", "------"},
        {"the empty cell", Cell(2), 0, "150541", "------"},
        {"a tile beside the empty cell", Cell(1), 1, "105541", "------"},
        {"a part the tile does not fit", Part(1, false), 3, "105541", "------"},
        {"a kind-0 switch", Part(0, false), 3, "105541", "------"},
        {"a fitting part", Part(3, true), 2, "105541", "---R--"},
        {"a pinned tile", Cell(3), 0, "105541", "---R--"},
        {"a part the switch lacks", Part(3, false), 2, "105541", "---R--"},
        {"unlocking", Part(3, true), 3, "105541", "------"},
        {"the tile freed", Cell(3), 1, "105541", "------"},
        {"nothing", aVec2(20.f, 20.f), 0, "105541", "------"},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(p.what);
        EXPECT_EQ(field->OnClick(p.at.x, p.at.y), p.result);
        EXPECT_EQ(Kinds(*field).substr(0, 6), p.kinds);
        EXPECT_EQ(Locks(*field), p.locks);
    }
    // The moved tiles took each other's corners.
    EXPECT_FLOAT_EQ(field->GetTiles()[1]->GetX(), 144.f);
    // Tiles are listed by cell, so after the swap index 2 is the moved tile and index 1 the empty
    // one.
    EXPECT_FLOAT_EQ(field->GetTiles()[2]->GetX(), 188.f);
}

// Whatever the deal, the tiles can be slid under switches they fit and every
// part locked by presses alone; the slides are found by a search over the
// arrangements a press can reach.
TEST_F(LockFieldTest, EveryDealIsWonBySlidesAndLocks)
{
    // A both-sided tile, 3 or 6, also fits the one-sided switches of its row, but not the other
    // way round; a kind-0 switch asks for nothing.
    const auto fits = [](char tile, char lock) {
        return lock == '0' || tile == lock || (tile == '3' && (lock == '1' || lock == '2')) ||
               (tile == '6' && (lock == '4' || lock == '5'));
    };
    for (const auto& [section, n] : {std::pair{"Pair", 2}, std::pair{"Field", 3}}) {
        for (int64_t seconds = 1; seconds <= 150; ++seconds) {
            auto field = Make(section, seconds);
            const std::string kinds = Kinds(*field);
            SCOPED_TRACE(std::string(section) + " " + kinds);
            const std::string start = kinds.substr(0, size_t(2 * n)), locks = kinds.substr(size_t(2 * n) + 1);
            const auto won = [&](const std::string& tiles) {
                for (size_t i = 0; i < tiles.size(); ++i)
                    if (!fits(tiles[i], locks[i]))
                        return false;
                return true;
            };
            // Each arrangement with the cell pressed to reach it and the one before.
            std::map<std::string, std::pair<std::string, int>> from{{start, {"", -1}}};
            // The map doubles as the set of arrangements already seen; the cell -1 of the start
            // ends the walk back.
            std::deque<std::string> queue{start};
            std::string end;
            while (!queue.empty() && end.empty()) {
                const std::string at = queue.front();
                queue.pop_front();
                if (won(at)) {
                    end = at;
                    break;
                }
                const int empty = int(at.find('0'));
                for (int cell = 0; cell < 2 * n; ++cell) {
                    // Cells that differ by 1 must also share a row: with three a row, 2 and 3 are
                    // no neighbours.
                    const bool beside = (cell / n == empty / n && std::abs(cell - empty) == 1) ||
                                        std::abs(cell - empty) == n;
                    std::string next = at;
                    std::swap(next[size_t(cell)], next[size_t(empty)]);
                    // beside is tested first, so a swap no press can make is not recorded; emplace
                    // refuses an arrangement already seen, which keeps the search finite.
                    if (beside && from.emplace(next, std::pair{at, cell}).second)
                        queue.push_back(next);
                }
            }
            ASSERT_FALSE(end.empty()) << "no slides bring the tiles into place";
            std::vector<int> cells;
            // Follows the links from the end to the start and puts each cell in front, which gives
            // the presses in playing order.
            for (std::string at = end; from[at].second >= 0; at = from[at].first)
                cells.insert(cells.begin(), from[at].second);
            // The result 1 does not prove a slide, since a tile that cannot move gives it too; the
            // comparison after the loop does.
            for (int cell : cells)
                EXPECT_EQ(field->OnClick(120.f + 44.f * float(cell % n), 120.f + 44.f * float(cell / n)), 1);
            EXPECT_EQ(Kinds(*field).substr(0, size_t(2 * n)), end);
            // Each part is pressed once, as a second press would unlock it again. Parts a switch
            // lacks are pressed too and do not stand in the way of the win.
            for (int i = 0; i < 2 * n; ++i)
                for (bool right : {false, true})
                    field->OnClick(100.f + 44.f * float(i % n) + (right ? 28.f : 8.f), i < n ? 90.f : 190.f);
            EXPECT_TRUE(field->IsSolved()) << Locks(*field);
        }
    }
}

TEST_F(LockFieldTest, SolvePlacesEveryTileAndLocksEveryPart)
{
    auto field = Make("Field");
    // A moved tile and a locked part come first, so that Solve has to work from a field already
    // played.
    field->OnClick(Cell(1).x, Cell(1).y);
    field->OnClick(Part(3, true).x, Part(3, true).y);
    field->Solve();
    EXPECT_EQ(Kinds(*field), "011545|011545");
    // Solve locks both parts of each switch, also a part its kind does not ask for.
    EXPECT_EQ(Locks(*field), "BBBBBB");
    EXPECT_TRUE(field->IsSolved());
    // The kind-0 switch (the first here) counts for nothing.
    field->GetSwitches()[0]->ToggleLeft();
    field->GetSwitches()[0]->ToggleRight();
    EXPECT_EQ(Locks(*field), "-BBBBB");
    EXPECT_TRUE(field->IsSolved());
    for (size_t i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(field->GetTiles()[i]->GetX(), 100.f + 44.f * float(i % 3)) << i;
    // A fitting part unlocks again (the other part stays locked) and the field is open once more.
    EXPECT_EQ(field->OnClick(Part(4, false).x, Part(4, false).y), 2);
    // Switch 4 is of kind 4, a left one: its right part stays locked, which makes the press give
    // 2, but does not make up for the open left part.
    EXPECT_EQ(Locks(*field), "-BBBRB");
    EXPECT_FALSE(field->IsSolved());
    EXPECT_EQ(field->OnClick(Part(4, false).x, Part(4, false).y), 2);
    EXPECT_TRUE(field->IsSolved());
}

TEST_F(LockFieldTest, SaveAndLoadWithTheSameWidth)
{
    auto field = Make("Field");
    field->OnClick(Cell(1).x, Cell(1).y);
    field->OnClick(Part(3, true).x, Part(3, true).y);
    auto other = Make("Field", 2000);
    // Were both deals the same, the load would prove nothing.
    ASSERT_NE(Kinds(*other), Kinds(*field));
    SaveInto(*field, *other);
    EXPECT_EQ(Kinds(*other), Kinds(*field));
    EXPECT_EQ(Locks(*other), "---R--");
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(other->GetTiles()[i]->GetItem(), field->GetTiles()[i]->GetItem()) << i;
        EXPECT_FLOAT_EQ(other->GetTiles()[i]->GetX(), field->GetTiles()[i]->GetX()) << i;
        EXPECT_EQ(other->GetSwitches()[i]->GetLeftRect(), field->GetSwitches()[i]->GetLeftRect()) << i;
    }
    EXPECT_EQ(other->OnClick(Cell(3).x, Cell(3).y), 0); // still pinned

    // A wider field refuses the block before reading any tile.
    auto wide = Make("Wide");
    const std::string before = Kinds(*wide);
    try {
        SaveInto(*field, *wide);
        ADD_FAILURE() << "loaded into a wider field";
    } catch (const aSerialize::aSerializeException& e) {
        EXPECT_EQ(e.GetCode(), aSerialize::EXC_SIZE_TYPE);
    }
    EXPECT_EQ(Kinds(*wide), before);
}

TEST_F(LockFieldTest, MissingPictures)
{
    // One missing tile picture is enough to leave the whole field without tiles and switches; with
    // no switch to lock it counts as solved.
    auto empty = Make("NoTile");
    EXPECT_TRUE(empty->GetTiles().empty());
    EXPECT_TRUE(empty->GetSwitches().empty());
    EXPECT_TRUE(empty->IsSolved());
    EXPECT_EQ(empty->OnClick(Cell(0).x, Cell(0).y), 0);
    EXPECT_TRUE(log.HasLine("CLockField::BuildField(). Error, no tile item for 'Tile_TopLeft', the field is left empty"));

    // Without the top locked picture a locked top part has no place to be hit.
    auto field = Make("NoLockedPicture");
    field->Solve();
    // Solve locked this top part, and the locked picture that would give its size is missing: the
    // area is empty and the press below hits nothing.
    EXPECT_EQ(field->GetSwitches()[1]->GetLeftRect(), aRect());
    EXPECT_EQ(field->OnClick(Part(1, false).x, Part(1, false).y), 0);
    EXPECT_EQ(field->OnClick(Part(4, false).x, Part(4, false).y), 2);
    EXPECT_FALSE(field->GetSwitches()[4]->IsLeftLocked());
    // Drawing has to get through the locked top parts that have no picture.
    field->Render();
}
