#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/MiniGames/CChestBlock.h"
#include "game/SpyGame/Rooms/MiniGames/CChestMap.h"

#include "umbr/sound/CLoopSoundTimer.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class aSound;
class CInventoryInterface;
namespace chp {
class CItemsFader;
}

// The carved chest both chest rooms play: blocks of square cells on a grid,
// taken by a press, dragged along the grooves of the route map, never through
// another block nor out of the chest, and settled on the nearest cell when let
// go. The block at the winning index lying at column 2, row 0 once let go wins.
class CCarvedChest : public CRoomBase {
public:
    // Direction codes of a step.
    enum Direction : int32_t { None = 0, Up = 1, Down = 2, Left = 4, Right = 8, NoBlocked = 16 };
    enum Mode : int32_t { Playing = 3, Solved = 4 };
    // The sounds, in their save order.
    enum SoundId { SoundDrag, SoundKey, SoundOpen, SoundDragBegin, SoundDragEnd, SoundCut, SoundSolve, SoundCount };

    CCarvedChest();
    ~CCarvedChest() override;

    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void AfterLoadInit(int32_t a, int32_t b) override;
    void Reset() override;
    uint32_t Update(float dt, bool paused) override;
    bool OnClick(float dt) override;
    bool LeadsBack(const CSpyItem* item, int x, int y) const override;
    void StopSounds() override;
    // The item on the cursor without keeping it visible in the room.
    virtual void SetItemOnCursor(CSpyItem* item, CSpyItem* bigItem, std::shared_ptr<aVec2> hotspot);
    using CRoomBase::SetItemOnCursor;

    // The board's data: the settings and route map, then the blocks.
    void ReadPuzzle();
    void ResetLogic();
    void DragStep(float dt);
    CChestBlock* GetBlock(int32_t index);
    bool IsPointInBlock(const CChestBlock& block, int x, int y) const;
    bool CellHitsBlock(const CChestBlock& block, const aRect& rect, aRect& obstacle);
    bool BlockCollides(const CChestBlock& block, int32_t index);
    void LimitMoveByRoute(const CChestBlock& block, int32_t& direction, float& dx, float& dy) const;
    bool SweepBlock(const CChestBlock& block, aRect& obstacle, int32_t direction, float dx, float dy);
    void SnapBlock();
    bool FindBodyCoord(int32_t& col, int32_t& row, const std::string& id, const std::string& upper);
    bool FindBodyAllCoord(std::vector<CChestBlock::Cell>& cells, int32_t col, int32_t row, const std::string& id,
                          const std::string& upper);
    bool FindBlockCells(CChestBlock& block, const std::string& id);
    // Once: the solved state, the solve button withdrawn, then the class's win.
    void OnPuzzleSolved();

    bool IsWon() const { return m_won; }
    int32_t GetMode() const { return m_mode; }
    int32_t GetDraggedBlock() const { return m_draggedBlock; }
    int32_t GetPressedBlock() const { return m_pressedBlock; }
    int32_t GetBlockedDirection() const { return m_blockedDirection; }
    int32_t GetLastDirection() const { return m_lastDirection; }
    bool IsStill() const { return m_still; }
    const std::vector<CChestBlock>& GetBlocks() const { return m_blocks; }
    const CChestMap& GetRouteMap() const { return m_routeMap; }
    bool IsAutoControlPoints() const { return m_autoControlPoints; }
    aRect GetChestRect() const;
    // The chest with its rim and lid: a click there on the wall behind it
    // stays in the room.
    bool IsOnChest(int x, int y) const;
    float GetCellWidth() const { return m_cellWidth; }
    float GetCellHeight() const { return m_cellHeight; }
    const chp::CItemsFader* GetFader() const { return m_fader.get(); }
    const CLoopSoundTimer& GetDragSoundTimer() const { return m_dragSoundTimer; }
    // Test set-up: the chest's corner and cell size as placed.
    void SetGeometry(float left, float top, float cellWidth, float cellHeight);
    std::vector<CChestBlock>& Blocks() { return m_blocks; }
    CChestMap& RouteMap() { return m_routeMap; }

protected:
    // The file the board is read from.
    virtual aOptionsFile& ChestOptions() = 0;
    // The block whose arrival at column 2, row 0 wins.
    virtual size_t WinningIndex() const = 0;
    // A drag step's direction, before it becomes the last one.
    virtual void OnStepDirection(int32_t direction);
    // The class's own part of the win.
    virtual void OnWin() = 0;

    // Each cell of the [ObjectsMap] rows that is the id's letter or its upper
    // case, in row order, until visit (column, row, upper case) says stop; a
    // short row logs the text. False when the id is not one letter.
    bool ScanBlockRows(const std::string& id, const std::string& upper, const char* logText,
                       const std::function<bool(int32_t, int32_t, bool)>& visit);
    CInventoryInterface* Inventory() const;
    void Play(SoundId id, bool loop = false) const;
    // Places the blocks and their items from their cells.
    void PlaceBoard();

    bool m_won = false;
    int32_t m_mode = Playing;
    int32_t m_draggedBlock = -1;
    int32_t m_pressedBlock = -1;
    int32_t m_pointerX = 0;
    int32_t m_pointerY = 0;
    int32_t m_grabOffsetX = 0;
    int32_t m_grabOffsetY = 0;
    int32_t m_reserved[2] = {0, 0};
    int32_t m_blockedDirection = NoBlocked;
    float m_dragX = 0.f;
    float m_dragY = 0.f;
    bool m_still = false;
    std::vector<CChestBlock> m_blocks;
    aRect m_hitObstacle{};
    aRect m_hitCell{};
    float m_hitCellX = 0.f;
    float m_hitCellY = 0.f;
    int32_t m_lastDirection = 0;
    std::unique_ptr<chp::CItemsFader> m_fader;
    float m_chestLeft = 0.f;
    float m_chestTop = 0.f;
    float m_chestRight = 0.f;
    float m_chestBottom = 0.f;
    float m_cellWidth = 0.f;
    float m_cellHeight = 0.f;
    CChestMap m_routeMap;
    bool m_autoControlPoints = true;
    std::array<aSound*, SoundCount> m_sounds{};
    CLoopSoundTimer m_dragSoundTimer;
};
