/*
 * Runs a sliding-block puzzle: blocks are dragged along the grooves of a character map until the
 * winning block rests at column 2, row 0. AfterLoadInit reads the grooves and the cell size, which
 * Reset needs to lay out the blocks. OnClick picks a block up, and Update then moves it through
 * DragStep: the grooves limit the step, a sweep looks for other blocks, and letting go snaps the
 * block to the grid. These methods share m_draggedBlock, which is -1 while nothing is held. During
 * a drag the pixel position leads, and col and row follow from it.
 */
#include "game/SpyGame/Rooms/MiniGames/CCarvedChest.h"

#include "game/SpyGame/Rooms/CInventoryInterface.h"
#include "game/SpyGame/Rooms/CPersonageInterface.h"
#include "game/SpyGame/Rooms/CPersonagesManagerInterface.h"
#include "game/SpyGame/Rooms/MiniGames/PuzzleRoom.h"
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/puzzles/CItemsFader.h"

#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/aInputServer.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/kernel/a_log.h"
#include "umbr/kernel/a_string.h"
#include "umbr/sound/aSerializeSound.h"
#include "umbr/sound/aSound.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace {

// Left-button codes of the input server.
constexpr int32_t ChestReleased = 1;
constexpr int32_t ChestPressed = 2;
constexpr int32_t Held = 3;

// AfterLoadInit stores each sound at its position in this list, and Play looks it up by SoundId,
// so both must keep the same order.
const char* const SoundNames[] = {"block_drag", "key_rotate_in_lock", "safe_open", "block_drag_b",
                                  "block_drag_e", "cut_weir",           "solve"};

// Without an input server the result is 0, which matches none of the three codes, so nothing is
// grabbed or moved.
int32_t LeftButton()
{
    aInputServer* input = aInputServer::Get();
    return input ? input->GetMouseButtonState(aInputServer::Left) : 0;
}

void Mouse(int& x, int& y)
{
    x = y = 0;
    if (aInputServer* input = aInputServer::Get())
        input->GetMousePos(x, y);
}

int Sign(float v) { return v > 0.f ? 1 : (v < 0.f ? -1 : 0); }

} // namespace

CCarvedChest::CCarvedChest() = default;

CCarvedChest::~CCarvedChest()
{
    m_fader.reset();
    m_blocks.clear();
}

// --- reading -------------------------------------------------------------------

void CCarvedChest::ReadPuzzle()
{
    // GetValue reads from the section selected last, so "Puzzle" is read in full before "MapRoute"
    // is selected. If a section is missing, the rest keeps its earlier values.
    aOptionsFile& options = ChestOptions();
    if (!options.SelectSection("Puzzle"))
        return;
    m_autoControlPoints = options.GetIntDef("AutoControlPoints", 1) == 1;
    const aVec2 size = options.GetPoint("ScrBlockSize", aVec2(0.f, 0.f));
    m_cellWidth = size.x;
    m_cellHeight = size.y;
    const auto [width, height] = options.GetIntPairDef("ChestSize", {0, 0});
    if (!options.SelectSection("MapRoute"))
        return;
    m_routeMap.Init(width, height);
    for (int32_t r = 0; r < height; ++r) {
        // Rows are stored under the keys "0", "1" and so on. A row shorter than the chest is
        // logged once for each missing cell, and those cells, like ones with an unknown character,
        // stay as Init left them.
        const std::string row = options.GetValue(std::to_string(r));
        for (int32_t c = 0; c < width; ++c) {
            if (size_t(c) >= row.size()) {
                a_log("CarvedChest: Error read map");
                continue;
            }
            switch (row[size_t(c)]) {
            case '#': m_routeMap.SetCell(c, r, CChestMap::Blocked); break;
            case '|': m_routeMap.SetCell(c, r, CChestMap::Vertical); break;
            case '-': m_routeMap.SetCell(c, r, CChestMap::Horizontal); break;
            case '+': m_routeMap.SetCell(c, r, CChestMap::Crossing); break;
            default: break;
            }
        }
    }
}

// Walks the selected section row by row and calls visit for each cell holding either form of the
// id. A visit that returns false ends the walk early, and the result is still true; false only
// means that neither form is a single character. The caller must have selected the section with
// the object map.
bool CCarvedChest::ScanBlockRows(const std::string& id, const std::string& upper, const char* logText,
                                 const std::function<bool(int32_t, int32_t, bool)>& visit)
{
    if (id.size() != 1 && upper.size() != 1)
        return false;
    aOptionsFile& options = ChestOptions();
    for (int32_t r = 0; r < m_routeMap.GetHeight(); ++r) {
        const std::string line = options.GetValue(std::to_string(r));
        for (int32_t c = 0; c < m_routeMap.GetWidth(); ++c) {
            if (size_t(c) >= line.size()) {
                a_log("%s", logText);
                continue;
            }
            const char ch = line[size_t(c)];
            const bool capital = !upper.empty() && ch == upper[0];
            if ((capital || (!id.empty() && ch == id[0])) && !visit(c, r, capital))
                return true;
        }
    }
    return true;
}

// Takes the first matching cell from the top, and from the left within its row; it is the origin
// that FindBodyAllCoord measures from.
bool CCarvedChest::FindBodyCoord(int32_t& col, int32_t& row, const std::string& id, const std::string& upper)
{
    bool found = false;
    ScanBlockRows(id, upper, "CarvedChest: Error read map in FindBodyCoord", [&](int32_t c, int32_t r, bool) {
        col = c;
        row = r;
        found = true;
        return false;
    });
    return found;
}

// Collects the block's cells as offsets from (col, row). A cell becomes a control cell, one that
// the grooves hold, if it is written as a capital or if m_autoControlPoints makes all of them so.
bool CCarvedChest::FindBodyAllCoord(std::vector<CChestBlock::Cell>& cells, int32_t col, int32_t row,
                                    const std::string& id, const std::string& upper)
{
    if (id.size() != 1 && upper.size() != 1)
        return false;
    cells.clear();
    ScanBlockRows(id, upper, "CarvedChest: Error read map in FindBodyAllCoord", [&](int32_t c, int32_t r, bool capital) {
        cells.push_back({c - col, r - row, uint8_t(m_autoControlPoints || capital ? 1 : 0)});
        return true;
    });
    return !cells.empty();
}

bool CCarvedChest::FindBlockCells(CChestBlock& block, const std::string& id)
{
    const std::string upper = a_toUpper(id);
    block.cells.clear();
    if (!FindBodyCoord(block.col, block.row, id, upper))
        return false;
    return FindBodyAllCoord(block.cells, block.col, block.row, id, upper);
}

// Rebuilds the blocks from the object map at their starting cells. It relies on the map size from
// ReadPuzzle, and it leaves the corner relative to the room, so PlaceBoard has to follow.
void CCarvedChest::ResetLogic()
{
    aOptionsFile& options = ChestOptions();
    if (!options.SelectSection("Puzzle")) {
        a_log("CarvedChest: Error ResetLogic()!");
        return;
    }
    const aVec2 corner = options.GetPoint("ScrCoord", aVec2(0.f, 0.f));
    m_chestLeft = corner.x;
    m_chestTop = corner.y;
    m_blocks.clear();
    if (!options.SelectSection("ObjectsMap"))
        return;
    std::vector<std::string> ids;
    a_split(options.GetValue("ID"), ", ", ids);
    for (const std::string& id : ids) {
        if (id.empty())
            continue;
        CChestBlock block;
        block.room = this;
        block.item = FindItem("OBJ" + a_toUpper(id));
        block.colour = options.GetHexDef("Color_" + id, 0xFFFFFFFF);
        // An id that has no cell on the map yields no block.
        if (!FindBlockCells(block, id))
            continue;
        // Moves the origin to the top left of the block's bounds, so that no offset is negative.
        // With cells at (3,1), (2,2) and (3,2) the origin is (3,1) and the offsets are (0,0),
        // (-1,1) and (0,1); shiftX is -1, the origin becomes (2,1) and the offsets (1,0), (0,1)
        // and (1,1).
        int32_t shiftX = 0, shiftY = 0;
        for (const CChestBlock::Cell& cell : block.cells) {
            shiftX = std::min(shiftX, cell.x);
            shiftY = std::min(shiftY, cell.y);
        }
        if (shiftX < 0 || shiftY < 0) {
            block.col += shiftX;
            block.row += shiftY;
            for (CChestBlock::Cell& cell : block.cells) {
                cell.x -= shiftX;
                cell.y -= shiftY;
            }
        }
        int32_t maxX = 0, maxY = 0;
        for (const CChestBlock::Cell& cell : block.cells) {
            maxX = std::max(maxX, cell.x);
            maxY = std::max(maxY, cell.y);
        }
        // The size covers the bounds, gaps included: a largest x offset of 1 with cells 50 wide
        // gives 100.
        block.width = uint16_t(int64_t(CutToInt(m_cellWidth)) * (maxX + 1));
        block.height = uint16_t(int64_t(CutToInt(m_cellHeight)) * (maxY + 1));
        m_blocks.push_back(std::move(block));
    }
}

// Adds the room's position to the corner set by ResetLogic. It must run once after each
// ResetLogic, since a second run would add the position again.
void CCarvedChest::PlaceBoard()
{
    const aVec2 origin = GetPosition();
    m_chestLeft += origin.x;
    m_chestTop += origin.y;
    m_chestRight = m_chestLeft + float(m_routeMap.GetWidth()) * m_cellWidth;
    m_chestBottom = m_chestTop + float(m_routeMap.GetHeight()) * m_cellHeight;
    for (CChestBlock& block : m_blocks) {
        block.x = float(block.col) * m_cellWidth + m_chestLeft;
        block.y = float(block.row) * m_cellHeight + m_chestTop;
        block.CentreItem();
    }
}

// Takes the corner as final, without adding the room's position, and leaves the blocks where they
// are.
void CCarvedChest::SetGeometry(float left, float top, float cellWidth, float cellHeight)
{
    m_chestLeft = left;
    m_chestTop = top;
    m_cellWidth = cellWidth;
    m_cellHeight = cellHeight;
    m_chestRight = left + float(m_routeMap.GetWidth()) * cellWidth;
    m_chestBottom = top + float(m_routeMap.GetHeight()) * cellHeight;
}

aRect CCarvedChest::GetChestRect() const
{
    return aRect(CutToInt(m_chestLeft), CutToInt(m_chestTop), CutToInt(float(m_routeMap.GetWidth()) * m_cellWidth),
                 CutToInt(float(m_routeMap.GetHeight()) * m_cellHeight));
}

bool CCarvedChest::IsOnChest(int x, int y) const
{
    // The chest with its rim, and its lid above it as high as a cell.
    constexpr int Rim = 10;
    // A chest at (100, 200) of 300 by 200 with cells 50 high gives a rectangle from (90, 140), 320
    // wide and 270 high.
    const aRect chest = GetChestRect();
    const int lid = CutToInt(m_cellHeight);
    return aRect(chest.x - Rim, chest.y - lid - Rim, chest.width + 2 * Rim, chest.height + lid + 2 * Rim)
        .Contains(x, y);
}

// --- geometry ------------------------------------------------------------------

CChestBlock* CCarvedChest::GetBlock(int32_t index)
{
    // Gives null for -1, so callers can pass m_draggedBlock without checking whether a block is
    // held.
    return index >= 0 && size_t(index) < m_blocks.size() ? &m_blocks[size_t(index)] : nullptr;
}

// Tests cell by cell, so the empty corner of an L-shaped block doesn't count as the block.
bool CCarvedChest::IsPointInBlock(const CChestBlock& block, int x, int y) const
{
    for (const CChestBlock::Cell& cell : block.cells)
        if (block.CellRect(cell, m_cellWidth, m_cellHeight).Contains(x, y))
            return true;
    return false;
}

// Here block is the possible obstacle and rect the moving cell. On a hit obstacle receives the
// cell that was struck; otherwise it is left alone.
bool CCarvedChest::CellHitsBlock(const CChestBlock& block, const aRect& rect, aRect& obstacle)
{
    for (const CChestBlock::Cell& cell : block.cells) {
        const aRect cellRect = block.CellRect(cell, m_cellWidth, m_cellHeight);
        if (cellRect.Intersects(rect)) {
            m_hitCell = rect;
            obstacle = cellRect;
            return true;
        }
    }
    return false;
}

// Tests the block where it stands against the blocks other than index and against the chest's
// edges. Touching an edge is allowed, passing it is not.
bool CCarvedChest::BlockCollides(const CChestBlock& block, int32_t index)
{
    for (const CChestBlock::Cell& cell : block.cells) {
        const aRect rect = block.CellRect(cell, m_cellWidth, m_cellHeight);
        for (size_t i = 0; i < m_blocks.size(); ++i) {
            aRect obstacle;
            if (int32_t(i) != index && CellHitsBlock(m_blocks[i], rect, obstacle))
                return true;
        }
    }
    return block.x < m_chestLeft || block.y < m_chestTop || block.x > m_chestRight - float(block.width) ||
           block.y > m_chestBottom - float(block.height);
}

// Cuts the wished step (dx, dy) to what the grooves allow and leaves movement on one axis only.
// Other blocks are not looked at here; SweepBlock does that. For a zero step direction keeps the
// caller's value.
void CCarvedChest::LimitMoveByRoute(const CChestBlock& block, int32_t& direction, float& dx, float& dy) const
{
    if (dx == 0.f && dy == 0.f)
        return;
    if (!(m_cellWidth > 0.f && m_cellHeight > 0.f)) {
        dx = dy = 0.f; // no grid: nothing moves
        return;
    }
    const int sx = Sign(dx), sy = Sign(dy);
    // The cell is rounded up, so rx and ry are zero or negative. With cells 50 wide, a block 130
    // from the left edge gets c = 3 and rx = -20. If two cells are free to the right, allowX is
    // 100 and the step may be up to 120, which ends at 250, exactly on column 5.
    const int c = int16_t(CutToInt(std::ceil((block.x - m_chestLeft) / m_cellWidth)));
    const int r = int16_t(CutToInt(std::ceil((block.y - m_chestTop) / m_cellHeight)));
    const float rx = (block.x - m_chestLeft) - float(c) * m_cellWidth;
    const float ry = (block.y - m_chestTop) - float(r) * m_cellHeight;
    float allowX = 0.f, allowY = 0.f;
    // How far each control cell can go along its groove; the block goes as far
    // as its most limited cell.
    auto reach = [&](int stepX, int stepY, uint8_t across) {
        int32_t n = stepX ? m_routeMap.GetWidth() : m_routeMap.GetHeight();
        for (const CChestBlock::Cell& cell : block.cells) {
            if (!cell.control)
                continue;
            int64_t column = int64_t(c) + cell.x, row = int64_t(r) + cell.y;
            const bool inside =
                column >= 0 && column < m_routeMap.GetWidth() && row >= 0 && row < m_routeMap.GetHeight();
            const uint8_t start = inside ? m_routeMap.GetCell(int32_t(column), int32_t(row)) : CChestMap::Blocked;
            int32_t count = 0;
            for (;;) {
                column += stepX;
                row += stepY;
                if (column < 0 || column >= m_routeMap.GetWidth() || row < 0 || row >= m_routeMap.GetHeight())
                    break;
                const uint8_t t = m_routeMap.GetCell(int32_t(column), int32_t(row));
                // The value across is the groove type at right angles to the move. Going right
                // from the crossing in "+--|", two cells are free and the upright groove ends the
                // count. A cell standing in an upright groove can't leave it sideways through a
                // crossing either.
                if (t == CChestMap::Blocked || t == across || (start == across && t == CChestMap::Crossing))
                    break;
                ++count;
            }
            n = std::min(n, count);
        }
        return n;
    };
    // A block turns only where it lies exactly on the grid: sideways travel needs it on a row,
    // upright travel on a column. Between two rows allowX stays 0, so with rx at 0 the sideways
    // step is cut to nothing.
    if (sx != 0 && ry == 0.f)
        allowX = float(reach(sx, 0, CChestMap::Vertical)) * m_cellWidth * float(sx);
    if (sy != 0 && rx == 0.f)
        allowY = float(reach(0, sy, CChestMap::Horizontal)) * m_cellHeight * float(sy);
    if (std::fabs(dx) > std::fabs(allowX - rx))
        dx = allowX - rx;
    if (std::fabs(dy) > std::fabs(allowY - ry))
        dy = allowY - ry;
    bool horizontal = sx != 0;
    if (sx != 0 && sy != 0) {
        // The axes are compared after the cuts, so a drag against a wall still slides along an
        // open groove: a wish of (4, 9) with no way down becomes (4, 0) and goes right. A tie goes
        // to the upright axis.
        horizontal = std::fabs(dx) > std::fabs(dy);
        if (horizontal)
            dy = 0.f;
        else
            dx = 0.f;
    }
    if (horizontal)
        direction = sx < 0 ? Left : Right;
    else
        direction = sy < 0 ? Up : Down;
}

// Tries the step in stages of at most one cell, so that a long step can't jump over a block in
// between. The block passed in has to be the one at m_draggedBlock, because that index is what
// keeps it from hitting itself.
bool CCarvedChest::SweepBlock(const CChestBlock& block, aRect& obstacle, int32_t direction, float dx, float dy)
{
    const bool vertical = direction == Up || direction == Down;
    if (!vertical && direction != Left && direction != Right)
        return false;
    const float s = vertical ? m_cellHeight : m_cellWidth;
    const float d = std::fabs(vertical ? dy : dx);
    const int S = CutToInt(std::ceil(s));
    if (S <= 0)
        return false;
    // No step of a sound board passes the chest's extent; a damaged position
    // could ask for billions.
    const int64_t extent = int64_t(vertical ? m_routeMap.GetHeight() : m_routeMap.GetWidth()) * S + S;
    const int64_t D = std::min<int64_t>(CutToInt(std::ceil(d)), extent);
    // A step of 70 with cells of 50 gives two stages, the first of 50 and the last of the
    // remaining 20.
    const int64_t steps = D / S + 1, rest = D % S;
    const float sign = direction == Up || direction == Left ? -1.f : 1.f;
    float atX = block.x, atY = block.y;
    for (int64_t i = 0; i < steps; ++i) {
        const float move = rest > 0 && i == steps - 1 ? float(rest) : s;
        (vertical ? atY : atX) += sign * move;
        const aRect reach = block.Neighbourhood(atX, atY, m_cellWidth, m_cellHeight);
        for (const CChestBlock::Cell& cell : block.cells) {
            const aRect swept = block.CellRect(cell, atX, atY, m_cellWidth, m_cellHeight);
            for (size_t j = 0; j < m_blocks.size(); ++j) {
                const CChestBlock& other = m_blocks[j];
                // The neighbourhood test comes before the cell tests and drops blocks that are out
                // of reach of this stage.
                if (int32_t(j) == m_draggedBlock ||
                    !reach.Intersects(other.Neighbourhood(other.x, other.y, m_cellWidth, m_cellHeight)))
                    continue;
                if (CellHitsBlock(other, swept, obstacle)) {
                    m_hitObstacle = obstacle;
                    // Holds the striking cell's place at the start of the step, not at the hit, so
                    // that DragStep can subtract the block's position and get the cell's offset.
                    m_hitCellX = float(cell.x) * m_cellWidth + block.x;
                    m_hitCellY = float(cell.y) * m_cellHeight + block.y;
                    return true;
                }
            }
        }
    }
    return false;
}

// Rounds the block to the nearest cell and ends the drag. At 130 from the left edge with cells 50
// wide, 2.6 becomes column 3 and the block moves to 150. The held index is cleared even if no
// block belongs to it.
void CCarvedChest::SnapBlock()
{
    CChestBlock* block = GetBlock(m_draggedBlock);
    if (block)
        block->dragging = 0;
    if (block && m_cellWidth > 0.f && m_cellHeight > 0.f) {
        const float col = std::floor((block->x - m_chestLeft) / m_cellWidth + 0.5f);
        const float row = std::floor((block->y - m_chestTop) / m_cellHeight + 0.5f);
        block->x = col * m_cellWidth + m_chestLeft;
        block->y = row * m_cellHeight + m_chestTop;
        block->col = CutToInt(col);
        block->row = CutToInt(row);
        block->CentreItem();
    }
    m_draggedBlock = -1;
}

// --- play ----------------------------------------------------------------------

void CCarvedChest::OnStepDirection(int32_t) {}

void CCarvedChest::DragStep(float dt)
{
    const int32_t button = LeftButton();
    CChestBlock* block = GetBlock(m_draggedBlock);
    // The block follows the pointer over some frames; let go, it goes the rest
    // of the way at once, so that a quick drag moves it as far as a slow one.
    const bool released = button == ChestReleased;
    // A frame of 1/140 second covers half of the remaining distance.
    const float k = released ? 1.f : dt * 70.f;
    if (!m_won && (button == ChestPressed || button == Held || released) && block) {
        int mx = 0, my = 0;
        Mouse(mx, my);
        float dx = float(mx - m_pointerX) * k, dy = float(my - m_pointerY) * k;
        int32_t direction = None;
        LimitMoveByRoute(*block, direction, dx, dy);
        OnStepDirection(direction);
        m_lastDirection = direction;
        // After a stop against another block the same direction is ignored until a move another
        // way succeeds or the block is grabbed anew.
        if (direction != None && direction != m_blockedDirection) {
            block->lastDirection = direction;
            aRect obstacle;
            if (SweepBlock(*block, obstacle, direction, dx, dy)) {
                m_blockedDirection = direction;
                // Puts the striking cell flush against the obstacle. Moving right from x = 100
                // with the striking cell 50 into the block, an obstacle at 260 and cells 50 wide,
                // the block goes to 260 - 50 - 50 = 160. The min and max keep it from being pushed
                // back against its direction.
                const float offX = m_hitCellX - block->x, offY = m_hitCellY - block->y;
                const float oldX = block->x, oldY = block->y;
                switch (direction) {
                case Up: block->y = std::min(block->y, float(obstacle.y) + m_cellHeight - offY); break;
                case Down: block->y = std::max(block->y, float(obstacle.y) - m_cellHeight - offY); break;
                case Left: block->x = std::min(block->x, float(obstacle.x) + m_cellWidth - offX); break;
                default: block->x = std::max(block->x, float(obstacle.x) - m_cellWidth - offX); break;
                }
                // If the flush position overlaps some other block or leaves the chest, the step is
                // undone and the direction is opened again.
                if (BlockCollides(*block, m_draggedBlock)) {
                    block->x = oldX;
                    block->y = oldY;
                    m_blockedDirection = NoBlocked;
                }
            } else {
                block->x += dx;
                block->y += dy;
                if (block->x < m_chestLeft)
                    block->x = m_chestLeft;
                else if (block->y < m_chestTop)
                    block->y = m_chestTop;
                else if (block->x > m_chestRight - float(block->width))
                    block->x = m_chestRight - float(block->width);
                else if (block->y > m_chestBottom - float(block->height))
                    block->y = m_chestBottom - float(block->height);
                m_blockedDirection = NoBlocked;
            }
            block->x = std::floor(block->x);
            block->y = std::floor(block->y);
            m_dragX = block->x;
            m_dragY = block->y;
            // These are cut, not rounded: 130 with cells 50 wide counts as column 2 until
            // SnapBlock makes it 3.
            block->col = CutToInt((block->x - m_chestLeft) / m_cellWidth);
            block->row = CutToInt((block->y - m_chestTop) / m_cellHeight);
        }
        // The stored pointer is the grabbed point on the block, not the mouse itself. With a grab
        // offset of 12 and the block at 140 it is 152, so a mouse at 160 leaves 8 to cover in the
        // next frame. If the point didn't move, the block counts as still.
        const int px = CutToInt(m_dragX + 0.5f + float(m_grabOffsetX));
        const int py = CutToInt(m_dragY + 0.5f + float(m_grabOffsetY));
        if (px == m_pointerX && py == m_pointerY) {
            m_still = true;
        } else {
            m_pointerX = px;
            m_pointerY = py;
            m_still = false;
            if (aSound* drag = m_sounds[SoundDrag]; drag && !released && !drag->IsPlaying())
                drag->Play(true, false);
        }
        block->CentreItem();
    }
    // Comes after the last step, so the block has gone the rest of its way before it is rounded to
    // a cell.
    if (GetBlock(m_draggedBlock) && button == ChestReleased) {
        m_still = true;
        SnapBlock();
        Play(SoundDragEnd);
    }
}

bool CCarvedChest::OnClick(float dt)
{
    // The wall behind the chest leads back only beside the chest.
    const bool onChest = m_focusedItem && m_focusedItem == m_backItem && IsOnChest(m_mouseX, m_mouseY);
    const CSpyItem* door = FindItem("DOOR");
    // With the door showing or the puzzle solved no block can be grabbed, and the click goes to
    // the base room unless it falls on the chest in front of the way back.
    if ((door && door->IsVisible()) || m_mode != Playing)
        return !onChest && CRoomBase::OnClick(dt);
    const int32_t button = LeftButton();
    if ((button == ChestPressed || button == Held) && m_draggedBlock == -1) {
        int mx = 0, my = 0;
        Mouse(mx, my);
        if (GetChestRect().Contains(mx, my)) {
            for (size_t i = 0; i < m_blocks.size(); ++i) {
                CChestBlock& block = m_blocks[i];
                if (!IsPointInBlock(block, mx, my))
                    continue;
                if (button == ChestPressed) {
                    m_pressedBlock = int32_t(i);
                    Play(SoundDragBegin);
                }
                // A button that is merely held picks up only the block that took the press, so
                // sliding the pointer onto another block doesn't grab that one.
                if (int32_t(i) != m_pressedBlock)
                    return false;
                block.dragging = 1;
                m_draggedBlock = int32_t(i);
                // The offset from the block's corner to the mouse stays fixed for the whole drag,
                // and DragStep uses it to find the grabbed point again.
                m_grabOffsetX = CutToInt(float(mx) - block.x);
                m_grabOffsetY = CutToInt(float(my) - block.y);
                m_pointerX = mx;
                m_pointerY = my;
                m_dragX = block.x;
                m_dragY = block.y;
                m_blockedDirection = NoBlocked;
                return true;
            }
        }
    }
    if (button == ChestReleased)
        m_pressedBlock = -1;
    return !onChest && CRoomBase::OnClick(dt);
}

// Keeps the same rule as OnClick: a point on the chest, rim and lid included, doesn't lead back.
bool CCarvedChest::LeadsBack(const CSpyItem* item, int x, int y) const
{
    return CRoomBase::LeadsBack(item, x, y) && !IsOnChest(x, y);
}

// --- room ----------------------------------------------------------------------

void CCarvedChest::AfterLoadInit(int32_t a, int32_t b)
{
    CRoomBase::AfterLoadInit(a, b);
    ReadPuzzle();
    for (size_t i = 0; i < SoundCount; ++i)
        m_sounds[i] = GetSound(SoundNames[i]);
    m_dragSoundTimer.sound = m_sounds[SoundDrag];
}

void CCarvedChest::Reset()
{
    CRoomBase::Reset();
    m_fader = std::make_unique<chp::CItemsFader>(this, 1.f, true);
    m_roomFlags[2] = 0;
    m_won = false;
    m_draggedBlock = -1;
    m_pressedBlock = -1;
    m_mode = Playing;
    m_still = false;
    // The order matters: ResetLogic sets the corner and cells that PlaceBoard turns into
    // positions. The held and pressed indexes are cleared above because the blocks they point to
    // are replaced.
    ResetLogic();
    PlaceBoard();
}

uint32_t CCarvedChest::Update(float dt, bool paused)
{
    if (IsActive()) {
        if (m_mode == Playing) {
            DragStep(dt);
            const CChestBlock* winner = GetBlock(int32_t(WinningIndex()));
            // Only a released block can win, since during a drag its cut col and row could name
            // the goal cell before it gets there.
            if (m_draggedBlock == -1 && winner && winner->col == 2 && winner->row == 0)
                OnPuzzleSolved();
        }
        if (m_fader)
            m_fader->Update(dt);
        m_dragSoundTimer.Update(dt, m_still);
    }
    return CRoomBase::Update(dt, paused);
}

// The m_won guard lets the win run once until Reset. Leaving the Playing mode also stops DragStep
// and grabbing.
void CCarvedChest::OnPuzzleSolved()
{
    if (m_won)
        return;
    m_won = true;
    PuzzleRoom::OfferSolveButton(*this, false);
    m_mode = Solved;
    OnWin();
}

void CCarvedChest::StopSounds()
{
    CRoomBase::StopSounds();
    m_dragSoundTimer.Stop();
}

void CCarvedChest::SetItemOnCursor(CSpyItem* item, CSpyItem* bigItem, std::shared_ptr<aVec2> hotspot)
{
    PuzzleRoom::PutOnCursorHidden(*this, item, bigItem, std::move(hotspot));
}

// Prefers the room's own personage, falls back to the manager's current one, and gives null when
// there is neither.
CInventoryInterface* CCarvedChest::Inventory() const
{
    CPersonageInterface* personage = m_personage;
    if (!personage && m_personages)
        personage = m_personages->GetCurrentPersonage();
    return personage ? &personage->GetInventory() : nullptr;
}

void CCarvedChest::Play(SoundId id, bool loop) const
{
    if (aSound* sound = m_sounds[size_t(id)])
        sound->Play(loop, false);
}

// --- saving --------------------------------------------------------------------

void CCarvedChest::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using namespace aSerialize;
    const bool loading = unit.mode == aSerializeUnit::MODE_LOAD;
    // The order of the calls is the save format, and loading walks through the same calls. The
    // grooves, the cell size and the chest's edges are not written here, as they come from the
    // options.
    SerializeBase<CRoomBase>(unit, *this);
    SerializeValue(unit, m_roomFlags[2]);
    SerializeValue(unit, m_won);
    SerializeValue(unit, m_mode);
    SerializeValue(unit, m_draggedBlock);
    for (int32_t* value : {&m_pointerX, &m_pointerY, &m_grabOffsetX, &m_grabOffsetY, &m_reserved[0], &m_reserved[1],
                           &m_blockedDirection})
        SerializeValue(unit, *value);
    SerializeValue(unit, m_dragX);
    SerializeValue(unit, m_dragY);
    SerializeValue(unit, m_still);
    // When saving, this is the number of blocks written; when loading, the number read takes its
    // place and decides how many are rebuilt.
    uint32_t count = uint32_t(m_blocks.size());
    unit.SerializeSize(count);
    if (loading) {
        m_blocks.clear();
        for (uint32_t i = 0; i < count; ++i) {
            CChestBlock block;
            // A block made here has no owner yet, so the room is set before its data is read.
            block.room = this;
            SerializeChild(unit, block);
            m_blocks.push_back(std::move(block));
        }
    } else {
        for (CChestBlock& block : m_blocks)
            SerializeChild(unit, block);
    }
    for (aRect* rect : {&m_hitObstacle, &m_hitCell}) {
        SerializeValue(unit, rect->x);
        SerializeValue(unit, rect->y);
        SerializeValue(unit, rect->width);
        SerializeValue(unit, rect->height);
    }
    SerializeValue(unit, m_hitCellX);
    SerializeValue(unit, m_hitCellY);
    SerializeValue(unit, m_lastDirection);
    // Reset normally makes the fader; if it hasn't run, one is made here so that there is an
    // object to save or load.
    if (!m_fader)
        m_fader = std::make_unique<chp::CItemsFader>(this, 1.f, true);
    SerializeChild(unit, m_fader);
    for (aSound* sound : m_sounds)
        SerializeSound(unit, sound);
}
