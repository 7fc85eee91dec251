/*
 * Gives a chest block its pixel geometry, places its room item and saves its state. The block's
 * position is kept in floats and becomes whole pixels through CutToInt, which the rectangles and
 * the item placement share.
 */
#include "game/SpyGame/Rooms/MiniGames/CChestBlock.h"

#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/kernel/aSerializeValues.h"

#include <cmath>
#include <limits>

// Converting NaN or an out-of-range float to int is undefined in C++, so those cases are answered
// first. 2147483520 is the largest float below 2^31.
int CutToInt(float value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483520.f)
        return std::numeric_limits<int>::max();
    if (value <= -2147483648.f)
        return std::numeric_limits<int>::min();
    return int(value);
}

// Cells count from the block's corner: column 2 of width 40 at atX 100.5 starts at 180.
aRect CChestBlock::CellRect(const Cell& cell, float atX, float atY, float cellWidth, float cellHeight) const
{
    return aRect(CutToInt(float(cell.x) * cellWidth + atX), CutToInt(float(cell.y) * cellHeight + atY),
                 CutToInt(cellWidth), CutToInt(cellHeight));
}

// The block's rectangle widened by one cell on each side: 80 wide at 100 with cells of 40 gives
// 160 wide from 60.
aRect CChestBlock::Neighbourhood(float atX, float atY, float cellWidth, float cellHeight) const
{
    return aRect(CutToInt(atX - cellWidth + 0.5f), CutToInt(atY - cellHeight + 0.5f),
                 CutToInt(2.f * cellWidth + float(width)), CutToInt(2.f * cellHeight + float(height)));
}

void CChestBlock::CentreItem() const
{
    if (!item)
        return;
    // Half the size difference centres the item: block 80, item 60, x 100 gives 110. A larger item
    // gets a negative offset.
    const int left = (int(width) - int(item->GetWidth())) / 2 + int16_t(CutToInt(x));
    const int top = (int(height) - int(item->GetHeight())) / 2 + int16_t(CutToInt(y));
    item->SetPosition(int16_t(left), int16_t(top), true);
}

void CChestBlock::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using namespace aSerialize;
    const bool loading = unit.mode == aSerializeUnit::MODE_LOAD;
    SerializeValue(unit, dragging);
    SerializeValue(unit, colour);
    SerializeValue(unit, x);
    SerializeValue(unit, y);
    SerializeValue(unit, col);
    SerializeValue(unit, row);
    SerializeValue(unit, width);
    SerializeValue(unit, height);
    SerializeValue(unit, lastDirection);
    // The item is saved by name and looked up in the room on loading; without a room or name it
    // becomes null.
    std::string name = item ? item->GetName() : std::string();
    SerializeString(unit, name);
    if (loading)
        item = room && !name.empty() ? room->FindItem(name) : nullptr;
    uint32_t count = uint32_t(cells.size());
    SerializeValue(unit, count);
    if (!loading) {
        for (Cell& cell : cells) {
            SerializeValue(unit, cell.control);
            SerializeValue(unit, cell.x);
            SerializeValue(unit, cell.y);
        }
        return;
    }
    // 9 bytes a cell: a count larger than the data left ends here.
    unit.RequireBytes(uint64_t{count} * 9);
    cells.clear();
    for (uint32_t i = 0; i < count; ++i) {
        Cell cell;
        SerializeValue(unit, cell.control);
        SerializeValue(unit, cell.x);
        SerializeValue(unit, cell.y);
        cells.push_back(cell);
    }
}
