#pragma once
#include "game/SpyGame/puzzles/CPuzzleControl.h"
#include "game/SpyGame/puzzles/PuzzleDelegates.h"

#include "umbr/kernel/aSerializeUnit.h"

#include <cstdint>
#include <string>
#include <vector>

// A vertical slider whose marker snaps to fixed stops: dragged to the nearest
// stop, or stepped one stop by a press above or below it. Every change plays
// the switch sound and is reported with the new point index.
class CDiscreteSelector : public CPuzzleControl<CDiscreteSelectorDelegate> {
public:
    CDiscreteSelector(CRoomBase* room, const std::string& section);
    virtual ~CDiscreteSelector();
    virtual void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);

    void ReadFromIniFile(const std::string& section);
    uint32_t GetPointsCount() const { return static_cast<uint32_t>(m_offsets.size()); }
    // The marker's centre on the current point; only hidden without one.
    void UpdateMarker();
    void OnMouseDown(float x, float y);
    void OnMouseMove(float x, float y);
    void OnMouseUp(float x, float y);
    // Ignored unless the index (as 16 bits) is a point; announced even when
    // the point does not change.
    void SetPosition(int32_t index);
    void SetLocked(bool locked);

    int32_t GetPoint() const { return m_point; }
    bool IsLocked() const { return m_locked; }
    bool IsDragging() const { return m_dragging; }
    const std::vector<int32_t>& GetPointOffsets() const { return m_offsets; }
    CSpyItem* GetMarkerItem() const { return m_marker; }
    CSpyItem* GetLimiterItem() const { return m_limiter; }
    CSpyItem* GetSelectorItem() const { return m_selector; }

private:
    // The selector left inert: no items, no point.
    void Disable(const char* message);
    void Announce();

    aSound* m_switchSound = nullptr;
    CSpyItem* m_selector = nullptr;
    CSpyItem* m_limiter = nullptr;
    CSpyItem* m_marker = nullptr;
    std::vector<int32_t> m_offsets;
    int32_t m_point = -1;
    bool m_locked = false;
    bool m_dragging = false;
    float m_dragX = 0.f;
    float m_dragY = 0.f;
};
