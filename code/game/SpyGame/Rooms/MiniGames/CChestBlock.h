#pragma once
#include "umbr/kernel/aSerializeUnit.h"
#include "umbr/util/aRect.h"

#include <cstdint>
#include <vector>

class CRoomBase;
class CSpyItem;

// A float cut toward zero; NaN gives 0 and values past the int range stop at
// its ends, so that positions from a damaged save stay defined.
int CutToInt(float value);

// One carved block of the chest: square cells on the grid, shown by a room
// item centred on it.
struct CChestBlock {
    struct Cell {
        int32_t x = 0; // offset in cells from the block's top-left cell
        int32_t y = 0;
        uint8_t control = 0; // 1: checked against the route map
    };

    uint8_t dragging = 0;
    uint32_t colour = 0xFFFFFFFF;
    float x = 0.f;
    float y = 0.f;
    int32_t col = 0;
    int32_t row = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    std::vector<Cell> cells;
    CRoomBase* room = nullptr; // not owned
    CSpyItem* item = nullptr;  // not owned
    int32_t lastDirection = 0;

    // A cell's rectangle with the block's top-left corner at (atX, atY).
    aRect CellRect(const Cell& cell, float atX, float atY, float cellWidth, float cellHeight) const;
    aRect CellRect(const Cell& cell, float cellWidth, float cellHeight) const
    {
        return CellRect(cell, x, y, cellWidth, cellHeight);
    }
    // The block grown by one cell on every side, its corner at (atX, atY).
    aRect Neighbourhood(float atX, float atY, float cellWidth, float cellHeight) const;
    // The item centred on the block.
    void CentreItem() const;

    // The cell count is 4 raw bytes; loading reads the cells one by one, so a
    // damaged count ends in the archive's exception.
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);
};
