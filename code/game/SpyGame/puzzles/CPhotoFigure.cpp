/*
 * Shows a highlight over a figure when the mouse enters it or the figure is selected. Update
 * handles hovering and leaves the highlight alone while the figure is selected; SetSelected,
 * called by the photo area, takes it over. Both drive the same highlight item, and without one the
 * figure can become neither hovered nor selected.
 */
#include "game/SpyGame/puzzles/CPhotoFigure.h"

#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/items/CSpyItemManager.h"
#include "game/SpyGame/puzzles/PuzzleMouse.h"

#include "umbr/kernel/a_log.h"
#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/sound/aSound.h"

CPhotoFigure::CPhotoFigure(CRoomBase* room, const std::string& section, aSound* hoverSound)
    : CPuzzleControlBase(room), m_hoverSound(hoverSound)
{
    ReadFromIniFile(section);
}

void CPhotoFigure::ReadFromIniFile(const std::string& section)
{
    aOptionsFile* options = SelectSection(section);
    if (!options)
        return;
    CSpyItemManager* items = m_room->GetItemManager();
    const std::string item = options->GetValue("item");
    if (items->HasItem(item))
        m_item = FindItem(item);
    else
        a_log("Figure item '%s' is not found.", item.c_str());
    const std::string highlight = options->GetValue("highlightItem");
    if (items->HasItem(highlight))
        m_highlight = FindItem(highlight);
    else
        a_log("Highlight item '%s' is not found.", highlight.c_str());
    if (m_highlight)
        m_highlight->SetVisible(false);
}

void CPhotoFigure::Update(float)
{
    if (m_disabled)
        return;
    int x = 0, y = 0;
    PuzzleMouse::Position(x, y);
    if (m_selected || !m_highlight)
        return;
    if (m_item && m_item->HitTest(x, y)) {
        // Acts on entry alone, so the sound plays once per visit and not on each update.
        if (!m_hovered) {
            m_highlight->SetColor(HoverColor, false);
            m_highlight->SetVisible(true);
            m_hovered = 1;
            if (m_hoverSound)
                m_hoverSound->Play(false, false);
        }
    } else if (m_hovered) {
        m_highlight->SetVisible(false);
        m_hovered = 0;
    }
}

void CPhotoFigure::SetSelected(bool selected)
{
    if (uint8_t(selected) == m_selected || !m_highlight)
        return;
    m_selected = selected ? 1 : 0;
    m_highlight->SetVisible(selected);
    if (selected)
        m_highlight->SetColor(SelectedColor, false);
}

bool CPhotoFigure::IsMouseOver() const
{
    // Without its figure item a figure has nothing to be pointed at.
    if (!m_highlight || !m_item || m_disabled)
        return false;
    int x = 0, y = 0;
    return PuzzleMouse::Position(x, y) && m_item->HitTest(x, y);
}

// Update and IsMouseOver both return early once the flag is set, while the highlight keeps its
// present state. The alpha byte 0x20 is 32 of 255, about an eighth.
void CPhotoFigure::Disable()
{
    m_disabled = 1;
    if (m_item)
        m_item->SetColor(DisabledColor, false);
}

void CPhotoFigure::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    // Just the flags are saved; the items come from the settings when the control is built.
    aSerialize::SerializeValue(unit, m_hovered);
    aSerialize::SerializeValue(unit, m_selected);
    aSerialize::SerializeValue(unit, m_disabled);
}
