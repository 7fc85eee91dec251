#pragma once
#include "umbr/kernel/aSerializeUnit.h"
#include "umbr/util/aRect.h"

#include <cstdint>

class CRoomBase;
class CSpyItem;

// A switch of the lock field: a left part, a right part or both (by its
// kind), each locked or not, drawn with an unlocked and a locked picture.
class CLockSwitch {
public:
    // Part codes of a hit test.
    enum Part : int32_t { None = 0, TopLeft = 1, TopRight = 2, BottomLeft = 4, BottomRight = 5 };

    CLockSwitch(CRoomBase* room, CSpyItem* unlocked, CSpyItem* locked, int32_t kind, float leftOffset,
                float rightOffset);
    virtual ~CLockSwitch();
    virtual void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);

    // Places the switch and its four part rectangles; a part without its
    // picture keeps its rectangles.
    void SetPosition(float x, float y);
    bool IsLocked() const;
    // In the current rectangle of either part, whatever the kind.
    bool Contains(float px, float py) const;
    // The part under the point, by kind; None for a part the switch lacks.
    int32_t HitTest(float px, float py) const;
    bool ToggleLeft();
    bool ToggleRight();
    void Render();

    int32_t GetKind() const { return m_kind; }
    bool IsLeftLocked() const { return m_leftLocked != 0; }
    bool IsRightLocked() const { return m_rightLocked != 0; }
    void Lock()
    {
        m_leftLocked = 1;
        m_rightLocked = 1;
    }
    float GetX() const { return m_x; }
    float GetY() const { return m_y; }
    const aRect& GetLeftRect() const { return m_leftLocked ? m_leftLockedRect : m_leftUnlockedRect; }
    const aRect& GetRightRect() const { return m_rightLocked ? m_rightLockedRect : m_rightUnlockedRect; }

private:
    void DrawPart(bool locked, const aRect& lockedRect, const aRect& unlockedRect) const;

    CRoomBase* m_room;
    int32_t m_kind;
    CSpyItem* m_unlockedItem;
    CSpyItem* m_lockedItem;
    float m_x = 0.f;
    float m_y = 0.f;
    float m_leftOffset;
    float m_rightOffset;
    aRect m_leftLockedRect;
    aRect m_leftUnlockedRect;
    aRect m_rightLockedRect;
    aRect m_rightUnlockedRect;
    uint8_t m_leftLocked = 0;
    uint8_t m_rightLocked = 0;
};
