/*
 * Keeps the route map as one flat vector of codes that Init sizes and fills, and that both
 * accessors reach through Index.
 */
#include "game/SpyGame/Rooms/MiniGames/CChestMap.h"

#include "umbr/kernel/a_log.h"

void CChestMap::Init(int32_t width, int32_t height)
{
    m_width = width;
    m_height = height;
    const int64_t count = int64_t(width) * int64_t(height);
    m_codes.assign(count > 0 ? size_t(count) : 0, Blocked);
}

// Column 3, row 2 of a map 10 wide gives 23; a sum of -1 wraps to 4294967295 and fails the bounds
// test.
uint64_t CChestMap::Index(int32_t column, int32_t row) const
{
    return uint64_t(uint32_t(int64_t(column) + int64_t(row) * m_width));
}

void CChestMap::SetCell(int32_t column, int32_t row, uint8_t code)
{
    const uint64_t index = Index(column, row);
    if (index >= m_codes.size()) {
        a_log("CarvedChest: Error write map");
        return;
    }
    m_codes[size_t(index)] = code;
}

uint8_t CChestMap::GetCell(int32_t column, int32_t row) const
{
    const uint64_t index = Index(column, row);
    return index < m_codes.size() ? m_codes[size_t(index)] : Blocked;
}
