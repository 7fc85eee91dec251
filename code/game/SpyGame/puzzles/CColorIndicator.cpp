/*
 * Shows a colour as three bars, one each for red, green and blue, filled from the bottom.
 * SetTargetColor only stores the goal; Update moves the shown levels towards it a little each
 * frame, and Render draws the shown levels, not the goal.
 */
#include "game/SpyGame/puzzles/CColorIndicator.h"

#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/items/objects/CSpyObjImage.h"

#include "umbr/gfx/aImage.h"
#include "umbr/kernel/aSerializeValues.h"

#include <algorithm>

namespace {

// Moves by at most step and lands exactly on the target once it is that near, so the level cannot
// swing around it: from 0.2 towards 0.25 with step 0.1 the result is 0.25.
float Towards(float shown, float target, float step)
{
    if (target - shown > step)
        return shown + step;
    if (shown - target > step)
        return shown - step;
    return target;
}

void SerializeColor(aSerialize::aSerializeUnit& unit, CColorIndicator::Color& color)
{
    // Alpha goes first here although SetTargetColor fills it last; this order is the saved layout.
    aSerialize::SerializeValue(unit, color.alpha);
    aSerialize::SerializeValue(unit, color.red);
    aSerialize::SerializeValue(unit, color.green);
    aSerialize::SerializeValue(unit, color.blue);
}

} // namespace

CColorIndicator::CColorIndicator(CRoomBase* room, int) : m_room(room) { FindIndicators(); }

void CColorIndicator::FindIndicators()
{
    if (!m_room)
        return;
    m_redIndicator = m_room->FindItem("RED_INDICATOR");
    m_greenIndicator = m_room->FindItem("GREEN_INDICATOR");
    m_blueIndicator = m_room->FindItem("BLUE_INDICATOR");
}

void CColorIndicator::SetTargetColor(float red, float green, float blue, float alpha)
{
    m_targetColor = {red, green, blue, alpha};
}

void CColorIndicator::Update(float dt)
{
    if (m_shownColor == m_targetColor)
        return;
    // Levels change by half a unit per unit of dt, so going from 0 to 1 takes a dt total of 2.
    const float step = dt * 0.5f;
    m_shownColor.red = Towards(m_shownColor.red, m_targetColor.red, step);
    m_shownColor.green = Towards(m_shownColor.green, m_targetColor.green, step);
    m_shownColor.blue = Towards(m_shownColor.blue, m_targetColor.blue, step);
}

void CColorIndicator::Render()
{
    if (!m_visible)
        return;
    DrawIndicator(m_redIndicator, m_shownColor.red);
    DrawIndicator(m_greenIndicator, m_shownColor.green);
    DrawIndicator(m_blueIndicator, m_shownColor.blue);
}

void CColorIndicator::DrawIndicator(CSpyItem* indicator, float level)
{
    auto* picture = indicator ? dynamic_cast<CSpyObjImage*>(indicator->GetMainObject()) : nullptr;
    aImage* image = picture ? picture->GetImage() : nullptr;
    if (!image)
        return;
    const int height = indicator->GetHeight(), width = indicator->GetWidth();
    // Rounded to the nearest pixel and clamped, so a level outside 0 to 1 cannot reach past the
    // picture.
    const int filled = std::clamp(int(float(height) * level + 0.5f), 0, height);
    const aVec2 at = indicator->GetPosition();
    // The lower part of the picture is cut out and moved down by the same amount, which keeps the
    // bar's foot in place. With height 80 and level 0.25, filled is 20, so the part starts at row
    // 60 and is drawn 60 below the item's top.
    const aRect part(0, height - filled, width, filled);
    image->drawPartAt(int16_t(at.x), int16_t(at.y + float(height - filled)), &part, 0xFFFFFFFF);
}

void CColorIndicator::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    // The shown colour is saved beside the target, so a fade caught halfway goes on from the same
    // levels after loading.
    SerializeColor(unit, m_targetColor);
    SerializeColor(unit, m_shownColor);
    aSerialize::SerializeValue(unit, m_visible);
}
