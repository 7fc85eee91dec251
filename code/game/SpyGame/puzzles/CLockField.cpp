/*
 * Deals a two-row sliding puzzle and handles presses on its tiles and switches. The index in the
 * tile list is the cell, top row first, and the switch list uses the same order, so tile i and
 * switch i belong together; whatever moves a tile must change both its position and its place in
 * the list. A press goes to a switch first and then to a tile. Locking depends on the tile in the
 * switch's cell, and a locked part in turn stops that tile from sliding. Reading the options has
 * to come before building the field.
 */
#include "game/SpyGame/puzzles/CLockField.h"

#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/items/CSpyItemManager.h"
#include "game/SpyGame/puzzles/CLockSwitch.h"
#include "game/SpyGame/puzzles/CLockTile.h"

#include "platform/core/Clock.h"
#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeException.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/kernel/a_log.h"
#include "umbr/kernel/a_options.h"
#include "umbr/util/aRandom.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

// The key naming the tile item of kinds 1 to 6.
const std::array<const char*, 7> TileKeys = {"",
                                             "Tile_TopLeft",
                                             "Tile_TopRight",
                                             "Tile_TopBoth",
                                             "Tile_BottomLeft",
                                             "Tile_BottomRight",
                                             "Tile_BottomBoth"};

// Far more cells than a row of the screen can show; the deal is quadratic.
constexpr int32_t MaxTilesPerLine = 64;

} // namespace

CLockField::CLockField(CRoomBase* room, const std::string& section) : CPuzzleControlBase(room)
{
    ReadFromIniFile(section);
    BuildField();
}

// Defined here because the owning pointers need the complete tile and switch types, which the
// header only declares.
CLockField::~CLockField() = default;

void CLockField::ReadFromIniFile(const std::string& section)
{
    aOptionsFile* options = SelectSection(section);
    if (!options)
        return;
    CSpyItemManager* items = m_room->GetItemManager();
    for (int32_t kind = 1; kind <= 6; ++kind) {
        const std::string name = options->GetValue(TileKeys[size_t(kind)]);
        if (!name.empty() && items->HasItem(name))
            m_tileItems[kind] = m_room->FindItem(name);
    }
    // The size of the lowest kind found is used for every cell of the grid.
    if (!m_tileItems.empty()) {
        m_tileWidth = m_tileItems.begin()->second->GetWidthF();
        m_tileHeight = m_tileItems.begin()->second->GetHeightF();
    }
    const int32_t perLine = options->GetInt("TilesPerLine");
    // The stored count stays within 0 to 64; zero makes BuildField return without making tiles or
    // switches.
    m_tilesPerLine = uint32_t(std::clamp(perLine, 0, MaxTilesPerLine));
    if (perLine > MaxTilesPerLine)
        a_log("CLockField: TilesPerLine %d is more than %d; %d used", perLine, MaxTilesPerLine, MaxTilesPerLine);
    const std::string file = m_room->GetPaths().dataFolder + "room.ini";
    if (perLine < 0)
        a_logBadValue(*options, file, "TilesPerLine", "a negative count leaves the field empty");
    m_margin = a_finiteFloatDef(*options, file, "Margin", 0.f);
    std::vector<int32_t> at;
    options->GetIntList(at, "FieldPos");
    // Unless the list has exactly two numbers, the field stays at (0, 0).
    if (at.size() == 2)
        m_fieldPos = aVec2(float(at[0]), float(at[1]));
    m_switchMargin = a_finiteFloatDef(*options, file, "SwitchMargin", 0.f);
    m_leftSwitchOffset = a_finiteFloatDef(*options, file, "LeftSwitchOffset", 0.f);
    m_rightSwitchOffset = a_finiteFloatDef(*options, file, "RightSwitchOffset", 0.f);
    m_lockOffset = a_finiteFloatDef(*options, file, "LockOffset", 0.f);
    m_topUnlockedItem = ItemOfKey(*options, "SwitchItem_TopUnlocked");
    m_topLockedItem = ItemOfKey(*options, "SwitchItem_TopLocked");
    m_bottomUnlockedItem = ItemOfKey(*options, "SwitchItem_BottomUnlocked");
    m_bottomLockedItem = ItemOfKey(*options, "SwitchItem_BottomLocked");
    if (m_topUnlockedItem) {
        m_switchWidth = m_topUnlockedItem->GetWidthF();
        m_switchHeight = m_topUnlockedItem->GetHeightF();
    }
}

// Cells are numbered row by row. With 4 tiles per line, cell 6 is column 2, row 1; for a field at
// (10, 20), tiles of 50 by 60 and a margin of 2, its corner is (114, 82). The minimum of 1 avoids
// a division by zero.
aVec2 CLockField::CellCorner(size_t cell) const
{
    const size_t n = std::max<size_t>(m_tilesPerLine, 1);
    return aVec2(m_fieldPos.x + (m_tileWidth + m_margin) * float(cell % n),
                 m_fieldPos.y + (m_tileHeight + m_margin) * float(cell / n));
}

// Draws a matching tile and switch for each cell, then shuffles only the tiles. Because every
// switch has a tile of its kind from the start, a complete arrangement always exists, and the
// parity check afterwards makes sure slides can reach one.
void CLockField::BuildField()
{
    const uint32_t n = m_tilesPerLine;
    if (n == 0)
        return;
    // Every kind can come up in the draw: without all six tile items the
    // shuffle would run out of tiles.
    for (int32_t kind = 1; kind <= 6; ++kind) {
        if (!m_tileItems.contains(kind)) {
            const std::string line = std::string("CLockField::BuildField(). Error, no tile item for '") +
                                     TileKeys[size_t(kind)] + "', the field is left empty";
            a_logString(line.c_str());
            return;
        }
    }
    a_reseed(unsigned(plat::clock::CalendarSeconds()));
    std::vector<std::unique_ptr<CLockTile>> pool;
    bool emptyMade = false;
    // With a field top of 100, tile height 50, margin 4, switch margin 6 and switch height 20, the
    // top switches start at 74 and the bottom ones at 210, below both rows of tiles.
    const auto addSwitch = [&](bool top, int32_t kind, uint32_t column) {
        auto made = std::make_unique<CLockSwitch>(m_room, top ? m_topUnlockedItem : m_bottomUnlockedItem,
                                                  top ? m_topLockedItem : m_bottomLockedItem, kind,
                                                  m_leftSwitchOffset, m_rightSwitchOffset);
        const float x = m_fieldPos.x + (m_tileWidth + m_margin) * float(column);
        const float y = top ? m_fieldPos.y - m_switchMargin - m_switchHeight
                            : m_fieldPos.y + 2.f * m_tileHeight + m_margin + m_switchMargin;
        made->SetPosition(x, y);
        m_switches.push_back(std::move(made));
    };
    for (uint32_t c = 0; c < n; ++c) {
        int32_t kind = a_rand() & 3;
        // Kind 0 is the empty cell, and a second one is drawn again, so the top row has at most
        // one.
        while (emptyMade && kind == 0)
            kind = a_rand() & 3;
        emptyMade = emptyMade || kind == 0;
        pool.push_back(std::make_unique<CLockTile>(m_room, kind ? m_tileItems[kind] : nullptr, kind));
        addSwitch(true, kind, c);
    }
    for (uint32_t c = 0; c < n; ++c) {
        // Bottom kinds are 4 to 6. If the top row drew no empty cell, the last bottom cell becomes
        // it, so the field has exactly one.
        const int32_t kind = (emptyMade || c != n - 1) ? a_rand() % 3 + 4 : 0;
        pool.push_back(std::make_unique<CLockTile>(m_room, kind ? m_tileItems[kind] : nullptr, kind));
        addSwitch(false, kind, c);
    }
    // Takes a random tile from the pool for each cell in turn. Appending in cell order is what
    // makes the list index equal the cell.
    for (size_t i = 0; i < 2 * size_t(n); ++i) {
        const size_t k = pool.size() >= 2 ? size_t(a_rand()) % pool.size() : 0;
        const aVec2 at = CellCorner(i);
        pool[k]->SetPosition(at.x, at.y);
        m_tiles.push_back(std::move(pool[k]));
        pool.erase(pool.begin() + std::ptrdiff_t(k));
    }
    // Slides reach only half the arrangements: a deal they could never bring
    // into place has two of its tiles change cells.
    if (!CanBeSlidIntoPlace()) {
        // Swapping two filled tiles flips the parity of the arrangement while the empty cell stays
        // put, so the sum tested by CanBeSlidIntoPlace turns even.
        std::vector<size_t> filled;
        for (size_t i = 0; i < m_tiles.size() && filled.size() < 2; ++i)
            if (m_tiles[i]->GetKind() != 0)
                filled.push_back(i);
        if (filled.size() == 2) {
            CLockTile& a = *m_tiles[filled[0]];
            CLockTile& b = *m_tiles[filled[1]];
            const float ax = a.GetX(), ay = a.GetY();
            a.SetPosition(b.GetX(), b.GetY());
            b.SetPosition(ax, ay);
            std::swap(m_tiles[filled[0]], m_tiles[filled[1]]);
        }
    }
}

bool CLockField::CanBeSlidIntoPlace() const
{
    // The later steps index tiles and switches with the same numbers and divide by the line width,
    // so other shapes leave early.
    const size_t count = m_tiles.size(), n = m_tilesPerLine;
    if (n == 0 || count != m_switches.size())
        return true;
    // Two tiles of one kind can trade places in the end: either parity wins.
    std::vector<int32_t> seen;
    // With six filled kinds, a field of four or more columns has at least seven filled tiles and
    // so always repeats one; the parity count below matters only for up to three columns.
    for (const auto& tile : m_tiles) {
        if (tile->GetKind() == 0)
            continue;
        if (std::find(seen.begin(), seen.end(), tile->GetKind()) != seen.end())
            return true;
        seen.push_back(tile->GetKind());
    }
    // Otherwise each tile has one place, under the switch of its kind.
    std::vector<size_t> place(count, count);
    std::vector<bool> taken(count, false);
    for (size_t s = 0; s < count; ++s) {
        for (size_t c = 0; c < count; ++c) {
            if (!taken[c] && m_tiles[c]->GetKind() == m_switches[s]->GetKind()) {
                place[c] = s;
                taken[c] = true;
                break;
            }
        }
    }
    if (std::find(place.begin(), place.end(), count) != place.end())
        return true;
    // A slide swaps the empty cell with a neighbour: it flips the parity of
    // the arrangement and that of the empty cell's way home together, so only
    // a deal where both agree can be slid into place.
    size_t swaps = 0, empty = 0;
    std::vector<bool> visited(count, false);
    // A cycle of L cells takes L - 1 swaps. In a field of two columns with places {1, 0, 2, 3} and
    // the empty cell at 3, the cycles give 1 swap and the way home is 0; the sum is odd, so the
    // answer is false.
    for (size_t c = 0; c < count; ++c) {
        if (m_tiles[c]->GetKind() == 0)
            empty = c;
        size_t length = 0;
        for (size_t at = c; !visited[at]; at = place[at]) {
            visited[at] = true;
            ++length;
        }
        if (length > 0)
            swaps += length - 1;
    }
    const size_t home = place[empty];
    const size_t way = (empty % n > home % n ? empty % n - home % n : home % n - empty % n) +
                       (empty / n > home / n ? empty / n - home / n : home / n - empty / n);
    return (swaps + way) % 2 == 0;
}

void CLockField::Render()
{
    for (const auto& tile : m_tiles)
        tile->Render();
    for (const auto& each : m_switches)
        each->Render();
}

// The switch result tells the state after the press, even if nothing was toggled. One locked part
// is enough for SwitchLocked: unlocking the right part while the left stays locked still returns
// it.
int32_t CLockField::OnClick(float x, float y)
{
    if (CLockSwitch* hit = FindSwitchAt(x, y)) {
        const int32_t part = hit->HitTest(x, y);
        if (CanToggle(hit, part)) {
            if (part == CLockSwitch::TopLeft || part == CLockSwitch::BottomLeft)
                hit->ToggleLeft();
            else
                hit->ToggleRight();
        }
        return hit->IsLeftLocked() || hit->IsRightLocked() ? SwitchLocked : SwitchUnlocked;
    }
    CLockTile* tile = FindTileAt(x, y);
    // A pinned tile reports Nothing, whereas a free tile that is not beside the empty cell reports
    // Tile without moving.
    if (!tile || IsTilePinned(tile))
        return Nothing;
    CLockTile* empty = FindEmptyTile();
    if (!empty)
        return Tile;
    const aVec2 cell = GetTileCell(tile), hole = GetEmptyCell();
    const float dx = std::fabs(cell.x - hole.x), dy = std::fabs(cell.y - hole.y);
    // Cells are small whole numbers, so comparing the floats exactly works. One step along a
    // single axis passes; a diagonal or the empty tile itself does not.
    if ((dy == 0.f && dx == 1.f) || (dx == 0.f && dy == 1.f)) {
        const auto a = std::find_if(m_tiles.begin(), m_tiles.end(), [&](const auto& t) { return t.get() == tile; });
        const auto b = std::find_if(m_tiles.begin(), m_tiles.end(), [&](const auto& t) { return t.get() == empty; });
        const float tx = tile->GetX(), ty = tile->GetY();
        tile->SetPosition(empty->GetX(), empty->GetY());
        empty->SetPosition(tx, ty);
        // The list entries must trade places along with the positions, since cell lookup, pinning
        // and CanToggle all go by index.
        std::iter_swap(a, b);
    }
    return Tile;
}

// Tiles are not examined here: CanToggle lets a part lock only over a fitting tile, and the lock
// then holds that tile. The switch of kind 0 has no part to lock and is passed over.
bool CLockField::IsSolved() const
{
    return std::all_of(m_switches.begin(), m_switches.end(),
                       [](const auto& s) { return s->GetKind() == 0 || s->IsLocked(); });
}

void CLockField::Solve()
{
    // Each switch takes the first unused tile of its kind. Removing it from the pool lets repeated
    // kinds go to separate switches.
    std::vector<std::unique_ptr<CLockTile>> pool = std::move(m_tiles);
    m_tiles.clear();
    for (size_t i = 0; i < m_switches.size(); ++i) {
        const auto it = std::find_if(pool.begin(), pool.end(),
                                     [&](const auto& t) { return t->GetKind() == m_switches[i]->GetKind(); });
        if (it == pool.end())
            continue;
        const aVec2 at = CellCorner(i);
        (*it)->SetPosition(at.x, at.y);
        m_tiles.push_back(std::move(*it));
        pool.erase(it);
    }
    // Tiles no switch asked for (a field not built by BuildField) keep their order.
    for (auto& rest : pool)
        m_tiles.push_back(std::move(rest));
    for (const auto& each : m_switches)
        each->Lock();
}

CLockTile* CLockField::FindTileAt(float x, float y) const
{
    for (const auto& tile : m_tiles)
        if (tile->HitTest(x, y))
            return tile.get();
    return nullptr;
}

// Contains ignores the kind, so a press where a switch lacks a part still finds the switch; its
// hit test then gives None and CanToggle refuses.
CLockSwitch* CLockField::FindSwitchAt(float x, float y) const
{
    for (const auto& each : m_switches)
        if (each->Contains(x, y))
            return each.get();
    return nullptr;
}

aVec2 CLockField::GetTileCell(const CLockTile* tile) const
{
    // The width in the loop condition keeps a zero width from reaching the division.
    for (size_t i = 0; i < m_tiles.size() && m_tilesPerLine; ++i)
        if (m_tiles[i].get() == tile)
            return aVec2(float(i % m_tilesPerLine), float(i / m_tilesPerLine));
    return aVec2(-1.f, -1.f);
}

CLockTile* CLockField::FindEmptyTile() const
{
    for (const auto& tile : m_tiles)
        if (tile->GetKind() == 0)
            return tile.get();
    return nullptr;
}

// Without an empty tile the lookup gets null, matches no entry and gives (-1, -1).
aVec2 CLockField::GetEmptyCell() const { return GetTileCell(FindEmptyTile()); }

bool CLockField::IsTilePinned(const CLockTile* tile) const
{
    for (size_t i = 0; i < m_tiles.size() && i < m_switches.size(); ++i)
        if (m_tiles[i].get() == tile)
            return m_switches[i]->IsLeftLocked() || m_switches[i]->IsRightLocked();
    return false;
}

// The tile in the switch's cell decides, not the switch's kind: a tile of kind 3 under a switch of
// kind 1 lets TopLeft toggle. Top-row tiles never fit bottom parts, nor the reverse.
bool CLockField::CanToggle(const CLockSwitch* lockSwitch, int32_t part) const
{
    for (size_t i = 0; i < m_switches.size(); ++i) {
        if (m_switches[i].get() != lockSwitch)
            continue;
        if (i >= m_tiles.size())
            return false;
        const int32_t k = m_tiles[i]->GetKind();
        switch (part) {
        case CLockSwitch::TopLeft:
            return k == 1 || k == 3;
        case CLockSwitch::TopRight:
            return k == 2 || k == 3;
        case CLockSwitch::BottomLeft:
            return k == 4 || k == 6;
        case CLockSwitch::BottomRight:
            return k == 5 || k == 6;
        default:
            return false;
        }
    }
    return false;
}

void CLockField::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using aSerialize::SerializeValue;
    uint32_t perLine = m_tilesPerLine;
    SerializeValue(unit, perLine);
    // The save holds no counts: only a field as wide as the saved one takes it.
    if (perLine != m_tilesPerLine)
        throw aSerialize::aSerializeException(aSerialize::EXC_SIZE_TYPE, "CLockField");
    // This order is the saved layout, so moving an entry would make older saves load into the
    // wrong values.
    for (float* value : {&m_margin, &m_switchMargin, &m_fieldPos.x, &m_fieldPos.y, &m_tileWidth, &m_tileHeight,
                         &m_switchWidth, &m_switchHeight, &m_leftSwitchOffset, &m_rightSwitchOffset, &m_lockOffset})
        SerializeValue(unit, *value);
    for (auto& tile : m_tiles)
        aSerialize::SerializeChild(unit, *tile);
    for (auto& each : m_switches)
        aSerialize::SerializeChild(unit, *each);
}
