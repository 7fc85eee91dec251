/*
 * Turns mouse movement, presses and releases over an area item into a button state, and tells the
 * delegate when a press is released over that area. The same state picks which quarter of the
 * texture item is drawn, stretched to the area. Disabled ignores all mouse input until the state
 * is set from elsewhere.
 */
#include "game/SpyGame/puzzles/CButton.h"

#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/items/CSpyItemManager.h"
#include "game/SpyGame/items/objects/CSpyObjImage.h"
#include "game/SpyGame/puzzles/PuzzleMouse.h"

#include "umbr/gfx/aImage.h"
#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aSerializeValues.h"

CButton::CButton(CRoomBase* room, const std::string& section) : CPuzzleControl(room) { ReadFromIniFile(section); }

CButton::~CButton() = default;

void CButton::ReadFromIniFile(const std::string& section)
{
    aOptionsFile* options = SelectSection(section);
    if (!options)
        return;
    CSpyItemManager* items = m_room->GetItemManager();
    const std::string area = options->GetValue("buttonArea");
    const std::string texture = options->GetValue("buttonTexture");
    // A name the item manager does not have leaves a null pointer. Input then does nothing without
    // the area, and drawing needs both items.
    m_area = items->HasItem(area) ? FindItem(area) : nullptr;
    m_texture = items->HasItem(texture) ? FindItem(texture) : nullptr;
}

bool CButton::MouseOverArea() const
{
    int x = 0, y = 0;
    return m_area && PuzzleMouse::Position(x, y) && m_area->HitTest(x, y);
}

bool CButton::OnMouseMove(float)
{
    if (m_state == Disabled || !m_area)
        return false;
    const bool over = MouseOverArea();
    // Pressed is left alone here, so dragging off the area and back before the release still
    // counts as a click.
    if (over && m_state == Normal)
        m_state = Hover;
    else if (!over && m_state == Hover)
        m_state = Normal;
    return over;
}

void CButton::OnMouseDown()
{
    if (m_state == Disabled || !m_area)
        return;
    if (MouseOverArea())
        m_state = Pressed;
}

void CButton::OnMouseUp()
{
    if (m_state != Pressed || !m_area)
        return;
    // The state is reset before the delegate is told, so a delegate that disables the button in
    // its handler is not overruled afterwards.
    m_state = Normal;
    if (MouseOverArea())
        Tell([&](CButtonDelegate& d) { d.OnButtonClicked(this); });
}

void CButton::Render()
{
    if (!m_shown || !m_area || !m_texture)
        return;
    auto* picture = dynamic_cast<CSpyObjImage*>(m_texture->GetMainObject());
    aImage* image = picture ? picture->GetImage() : nullptr;
    if (!image)
        return;
    const float frame = m_texture->GetHeightF() * 0.25f;
    if (frame <= 0.f || m_texture->GetWidthF() <= 0.f)
        return;
    const aVec2 scale(m_area->GetWidthF() / m_texture->GetWidthF(), m_area->GetHeightF() / frame);
    // The state number is the row of the look: with a texture 200 high, frame is 50 and Hover (2)
    // starts at 100.
    const aRect source(0, int(float(m_state) * frame), int(m_texture->GetWidth()), int(frame));
    const aVec2 at = m_area->GetPosition();
    image->draw(at.x, at.y, &source, 0xFFFFFFFF, &scale);
}

void CButton::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    aSerialize::SerializeValue(unit, m_state);
    aSerialize::SerializeValue(unit, m_shown);
}
