#pragma once
#include "game/SpyGame/puzzles/CPuzzleControlBase.h"
#include "umbr/kernel/aSerializeUnit.h"
#include "umbr/util/aVec2.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CLockSwitch;
class CLockTile;
class CRoomBase;
class CSpyItem;

// A sliding-tile lock: two rows of tiles with one empty cell and a switch
// above or below every cell. A tile slides into the empty cell beside it; a
// switch part locks only while the tile of its cell fits it, and a locked
// part pins that tile. Built at random from a section of the room's options
// file every time it is made.
class CLockField : public CPuzzleControlBase {
public:
    // Results of a press.
    enum Click : int32_t { Nothing = 0, Tile = 1, SwitchLocked = 2, SwitchUnlocked = 3 };

    CLockField(CRoomBase* room, const std::string& section);
    virtual ~CLockField();
    // Twelve raw values, then every tile and every switch as a child block.
    // Loading into a field of another width raises the archive's size error.
    virtual void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);

    void Render();
    int32_t OnClick(float x, float y);
    bool IsSolved() const;
    // Every tile under the switch of its kind, every part locked.
    void Solve();

    CLockTile* FindTileAt(float x, float y) const;
    CLockSwitch* FindSwitchAt(float x, float y) const;
    // Column and row of the tile's cell; (-1, -1) when not in the grid.
    aVec2 GetTileCell(const CLockTile* tile) const;
    CLockTile* FindEmptyTile() const;
    aVec2 GetEmptyCell() const;
    bool IsTilePinned(const CLockTile* tile) const;
    bool CanToggle(const CLockSwitch* lockSwitch, int32_t part) const;

    const std::vector<std::unique_ptr<CLockTile>>& GetTiles() const { return m_tiles; }
    const std::vector<std::unique_ptr<CLockSwitch>>& GetSwitches() const { return m_switches; }
    uint32_t GetTilesPerLine() const { return m_tilesPerLine; }
    // The top-left corner of cell i.
    aVec2 CellCorner(size_t cell) const;

private:
    void ReadFromIniFile(const std::string& section);
    void BuildField();
    // Whether slides alone can bring every tile under a switch it fits.
    bool CanBeSlidIntoPlace() const;

    std::vector<std::unique_ptr<CLockTile>> m_tiles;
    std::vector<std::unique_ptr<CLockSwitch>> m_switches;
    std::map<int32_t, CSpyItem*> m_tileItems;
    uint32_t m_tilesPerLine = 0;
    float m_margin = 0.f;
    float m_switchMargin = 0.f;
    aVec2 m_fieldPos{0.f, 0.f};
    float m_tileWidth = 0.f;
    float m_tileHeight = 0.f;
    float m_switchWidth = 0.f;
    float m_switchHeight = 0.f;
    float m_leftSwitchOffset = 0.f;
    float m_rightSwitchOffset = 0.f;
    float m_lockOffset = 0.f;
    CSpyItem* m_topUnlockedItem = nullptr;
    CSpyItem* m_topLockedItem = nullptr;
    CSpyItem* m_bottomUnlockedItem = nullptr;
    CSpyItem* m_bottomLockedItem = nullptr;
};
