#pragma once
#include "game/SpyGame/puzzles/CPuzzleControl.h"
#include "game/SpyGame/puzzles/PuzzleDelegates.h"

#include "umbr/kernel/aSerializeUnit.h"
#include "umbr/util/aRect.h"

#include <cstdint>
#include <string>
#include <vector>

// A large blood picture of tile items seen through a view area: dragged
// inside it, its cell items marked grey (user data "1") by a click without
// movement, each mark reported once. Tiles and cells are room items, hidden,
// that only this control draws, clipped to the view.
class CBloodCellsSelection : public CPuzzleControl<CBloodCellsSelectionDelegate> {
public:
    static constexpr uint32_t MarkedColor = 0xFFACACAC;

    CBloodCellsSelection(CRoomBase* room, const std::string& section);
    virtual ~CBloodCellsSelection();
    virtual void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);

    void ReadFromIniFile(const std::string& section);
    void SetActive(bool active) { m_active = active; }
    bool IsActive() const { return m_active; }
    // The mouse is read from the input server.
    void OnMouseDown();
    void OnMouseMove();
    void OnMouseUp();
    void OnMouseDownAt(int x, int y);
    void OnMouseMoveAt(int x, int y);
    void OnMouseUpAt(int x, int y);
    CSpyItem* FindCellAt(float x, float y) const;
    void Render();

    int32_t GetRows() const { return m_rows; }
    int32_t GetColumns() const { return m_columns; }
    float GetContentWidth() const { return m_contentWidth; }
    float GetContentHeight() const { return m_contentHeight; }
    const aRect& GetViewArea() const { return m_view; }
    float GetOffsetX() const { return m_offsetX; }
    float GetOffsetY() const { return m_offsetY; }
    const std::vector<CSpyItem*>& GetTiles() const { return m_tiles; }
    const std::vector<CSpyItem*>& GetCells() const { return m_cells; }
    bool IsDragging() const { return m_dragging; }

private:
    void ReadGrid(const std::string& background);
    void ReadCells(const std::string& list);
    // Offsets held where the picture covers the view.
    void KeepViewFilled();
    // The part of an item's picture at (x, y) of the picture that the view shows.
    void DrawClipped(CSpyItem* item, int x, int y, uint32_t colour) const;

    bool m_active = false;
    int32_t m_rows = 0;
    int32_t m_columns = 0;
    float m_contentWidth = 0.f;
    float m_contentHeight = 0.f;
    aRect m_view;
    float m_offsetX = 0.f;
    float m_offsetY = 0.f;
    std::vector<CSpyItem*> m_tiles;
    std::vector<CSpyItem*> m_cells;
    bool m_dragging = false;
    bool m_moved = false;
    int32_t m_lastX = 0;
    int32_t m_lastY = 0;
};
