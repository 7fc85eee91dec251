/*
 * Keeps the lock state of up to two parts and the rectangles where their pictures are drawn and
 * pressed. Kinds 1 to 3 have top parts and 4 to 6 bottom parts: left, right or both, in that
 * order; kind 0 has none. SetPosition works out the rectangles, which drawing and hit tests then
 * use. The toggles check no rules, so the caller decides whether a part may change.
 */
#include "game/SpyGame/puzzles/CLockSwitch.h"

#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/kernel/aSerializeValues.h"

namespace {

// The point is cut to 16-bit whole numbers in the same way as the rectangle corners.
bool In(const aRect& rect, float px, float py) { return rect.Contains(int16_t(px), int16_t(py)); }

void SerializeRect(aSerialize::aSerializeUnit& unit, aRect& rect)
{
    aSerialize::SerializeValue(unit, rect.x);
    aSerialize::SerializeValue(unit, rect.y);
    aSerialize::SerializeValue(unit, rect.width);
    aSerialize::SerializeValue(unit, rect.height);
}

} // namespace

CLockSwitch::CLockSwitch(CRoomBase* room, CSpyItem* unlocked, CSpyItem* locked, int32_t kind, float leftOffset,
                         float rightOffset)
    : m_room(room), m_kind(kind), m_unlockedItem(unlocked), m_lockedItem(locked), m_leftOffset(leftOffset),
      m_rightOffset(rightOffset)
{
}

CLockSwitch::~CLockSwitch() = default;

void CLockSwitch::SetPosition(float x, float y)
{
    m_x = x;
    m_y = y;
    const int left = int16_t(x + m_leftOffset), right = int16_t(x + m_rightOffset), top = int16_t(y);
    const int unlockedHeight = m_unlockedItem ? m_unlockedItem->GetHeight() : 0;
    if (m_lockedItem) {
        const int w = m_lockedItem->GetWidth(), h = m_lockedItem->GetHeight();
        // A bottom-row switch's locked picture sits on the unlocked one's bottom edge.
        const int lockedTop = m_kind >= 4 ? int16_t(y + float(unlockedHeight) - float(h)) : top;
        m_leftLockedRect = aRect(left, lockedTop, w, h);
        m_rightLockedRect = aRect(right, lockedTop, w, h);
    }
    if (m_unlockedItem) {
        const int w = m_unlockedItem->GetWidth();
        m_leftUnlockedRect = aRect(left, top, w, unlockedHeight);
        m_rightUnlockedRect = aRect(right, top, w, unlockedHeight);
    }
}

// Only parts the kind has are looked at, so the extra flag set by Lock does not matter here.
bool CLockSwitch::IsLocked() const
{
    switch (m_kind) {
    case 1:
    case 4:
        return m_leftLocked;
    case 2:
    case 5:
        return m_rightLocked;
    case 3:
    case 6:
        return m_leftLocked && m_rightLocked;
    default:
        return false;
    }
}

bool CLockSwitch::Contains(float px, float py) const { return In(GetLeftRect(), px, py) || In(GetRightRect(), px, py); }

int32_t CLockSwitch::HitTest(float px, float py) const
{
    // Both pictures' areas count, whichever is showing. If the kind has no left part, the test
    // goes on to the right one, which matters where the areas overlap.
    if (In(m_leftLockedRect, px, py) || In(m_leftUnlockedRect, px, py)) {
        if (m_kind == 1 || m_kind == 3)
            return TopLeft;
        if (m_kind == 4 || m_kind == 6)
            return BottomLeft;
    }
    if (In(m_rightLockedRect, px, py) || In(m_rightUnlockedRect, px, py)) {
        if (m_kind == 2 || m_kind == 3)
            return TopRight;
        if (m_kind == 5 || m_kind == 6)
            return BottomRight;
    }
    return None;
}

// Flips the flag and returns the new state.
bool CLockSwitch::ToggleLeft()
{
    m_leftLocked = m_leftLocked ? 0 : 1;
    return m_leftLocked;
}

bool CLockSwitch::ToggleRight()
{
    m_rightLocked = m_rightLocked ? 0 : 1;
    return m_rightLocked;
}

void CLockSwitch::DrawPart(bool locked, const aRect& lockedRect, const aRect& unlockedRect) const
{
    // A part whose picture is missing draws nothing.
    CSpyItem* picture = locked ? m_lockedItem : m_unlockedItem;
    // Each picture has its own rectangle, as their sizes and tops can differ.
    const aRect& at = locked ? lockedRect : unlockedRect;
    if (picture)
        picture->DrawAt(float(at.x), float(at.y), 0xFFFFFFFF);
}

void CLockSwitch::Render()
{
    if (m_kind == 1 || m_kind == 3 || m_kind == 4 || m_kind == 6)
        DrawPart(m_leftLocked, m_leftLockedRect, m_leftUnlockedRect);
    if (m_kind == 2 || m_kind == 3 || m_kind == 5 || m_kind == 6)
        DrawPart(m_rightLocked, m_rightLockedRect, m_rightUnlockedRect);
}

// Rectangles are saved as well as the position, so loading needs no SetPosition call. The pictures
// are not written and stay those given to the constructor.
void CLockSwitch::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using aSerialize::SerializeValue;
    SerializeValue(unit, m_kind);
    SerializeValue(unit, m_x);
    SerializeValue(unit, m_y);
    SerializeValue(unit, m_leftOffset);
    SerializeValue(unit, m_rightOffset);
    SerializeRect(unit, m_leftLockedRect);
    SerializeRect(unit, m_leftUnlockedRect);
    SerializeRect(unit, m_rightLockedRect);
    SerializeRect(unit, m_rightUnlockedRect);
    SerializeValue(unit, m_leftLocked);
    SerializeValue(unit, m_rightLocked);
}
