/*
 * Runs a group of two-picture buttons. The settings give paired item lists, Select sets the flags
 * and pictures of the whole group in one pass, and both OnMouseDown and a load go through it. The
 * pressed flags are the saved state; which picture is visible follows from them.
 */
#include "game/SpyGame/puzzles/CRadioButtons.h"

#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/sound/aSerializeSound.h"

CRadioButtons::CRadioButtons(CRoomBase* room, const std::string& section) : CPuzzleControl(room)
{
    ReadFromIniFile(section);
}

CRadioButtons::~CRadioButtons() { Clear(); }

void CRadioButtons::ReadFromIniFile(const std::string& section)
{
    if (aOptionsFile* options = SelectSection(section)) {
        std::vector<std::string> normal, pressed;
        options->GetList(normal, "NormalButtons");
        options->GetList(pressed, "PressedButtons");
        // Entry i of one list pairs with entry i of the other, so lists of different length make
        // no buttons.
        if (normal.size() == pressed.size()) {
            CSpyItemManager* items = m_room->GetItemManager();
            for (size_t i = 0; i < normal.size(); ++i) {
                CSpyItem* up = items->HasItem(normal[i]) ? FindItem(normal[i]) : nullptr;
                CSpyItem* down = items->HasItem(pressed[i]) ? FindItem(pressed[i]) : nullptr;
                // One missing item leaves the whole group without buttons.
                if (!up || !down) {
                    Clear();
                    break;
                }
                m_buttons.push_back({up, down, 0});
            }
        }
        m_clickSound = FindSound(options->GetValue("ButtonClickSound"));
    }
    // Set directly and not through Select, so the delegate hears nothing of the starting state.
    for (Button& button : m_buttons) {
        button.normalItem->SetVisible(true);
        button.pressedItem->SetVisible(false);
        button.pressed = 0;
    }
}

void CRadioButtons::Select(int32_t index)
{
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        // Compared as signed 64-bit values, so -1 equals no position and releases all buttons.
        const bool down = int64_t(i) == index;
        m_buttons[i].normalItem->SetVisible(!down);
        m_buttons[i].pressedItem->SetVisible(down);
        m_buttons[i].pressed = down ? 1 : 0;
    }
    Tell([&](CRadioButtonsDelegate& d) { d.OnRadioButtonSelected(this, index); });
}

int32_t CRadioButtons::GetSelected() const
{
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i].pressed)
            return int32_t(i);
    return -1;
}

void CRadioButtons::OnMouseDown(float x, float y)
{
    // The scan goes on after a hit: a later button under the point is pressed too.
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        // A pressed button is skipped, so it neither clicks nor reports again. With buttons 0 and
        // 2 both up under the point, 0 is selected, then 2 releases it: two reports, and 2 stays
        // down.
        if (m_buttons[i].pressed || !m_buttons[i].normalItem->HitTest(int(x), int(y)))
            continue;
        Select(int32_t(i));
        RestartSound(m_clickSound);
    }
}

void CRadioButtons::Clear() { m_buttons.clear(); }

void CRadioButtons::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    for (Button& button : m_buttons)
        aSerialize::SerializeValue(unit, button.pressed);
    aSerialize::SerializeSound(unit, m_clickSound);
    // Rebuilds the pictures from the loaded flags, keeps just the first if several were set, and
    // reports the index to the delegate, -1 when none is pressed.
    if (unit.mode == aSerialize::aSerializeUnit::MODE_LOAD)
        Select(GetSelected());
}
