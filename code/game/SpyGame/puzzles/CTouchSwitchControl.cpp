/*
 * Keeps a number that steps through a list of state pictures and draws the current picture centred
 * on the switch item. The constructor reads the states section before the switch section, because
 * the switch's own numbers are checked against the length of the list. NextState and
 * SetTargetState change the number and then tell the delegate; Render and IsInTargetState read it.
 */
#include "game/SpyGame/puzzles/CTouchSwitchControl.h"

#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/kernel/a_log.h"

CTouchSwitchControl::CTouchSwitchControl(CRoomBase* room, const std::string& statesSection,
                                         const std::string& switchSection)
    : CPuzzleControl(room)
{
    ReadFromIniFile(statesSection, switchSection);
}

CTouchSwitchControl::~CTouchSwitchControl() = default;

void CTouchSwitchControl::ReadFromIniFile(const std::string& statesSection, const std::string& switchSection)
{
    if (aOptionsFile* options = SelectSection(statesSection)) {
        std::vector<std::string> names;
        options->GetList(names, "stateItems");
        for (const std::string& name : names) {
            // A picture that isn't found keeps its slot as null, so the states after it don't
            // shift to other numbers.
            m_stateItems.push_back(FindItem(name));
            if (!m_stateItems.back())
                a_log("CTouchSwitchControl: no state picture %s in [%s]; that state draws nothing", name.c_str(),
                      statesSection.c_str());
        }
    }
    if (aOptionsFile* options = SelectSection(switchSection)) {
        const std::string name = options->GetValueDef("item", "");
        m_item = FindItem(name);
        if (!m_item)
            a_log("CTouchSwitchControl: no switch item \"%s\" in [%s]; the switch is neither drawn nor pressed",
                  name.c_str(), switchSection.c_str());
        const int64_t count = int64_t(m_stateItems.size());
        const int32_t state = options->GetInt("state");
        // With four states, 3 is stored as index 2, while 0 or 5 is ignored and the first state
        // stands. The target is checked the same way, but stays -1 (no target) when ignored.
        if (state >= 1 && state <= count)
            m_state = uint32_t(state - 1);
        const int32_t target = options->GetInt("targetState");
        if (target >= 1 && target <= count)
            m_targetState = target - 1;
    }
}

bool CTouchSwitchControl::HitTest(float x, float y) const { return InItemRect(m_item, x, y); }

void CTouchSwitchControl::NextState()
{
    if (m_state >= m_stateItems.size())
        return;
    // The last state wraps round: of four, index 3 goes to 0 and the delegate is told 1.
    m_state = m_state + 1 < m_stateItems.size() ? m_state + 1 : 0;
    Tell([&](CTouchSwitchControlDelegate& d) { d.OnSwitchStateChanged(this, m_state + 1); });
}

void CTouchSwitchControl::SetTargetState()
{
    // There is no check for already being in the target state, so the delegate is told then as
    // well.
    if (m_targetState < 0 || size_t(m_targetState) >= m_stateItems.size())
        return;
    m_state = uint32_t(m_targetState);
    Tell([&](CTouchSwitchControlDelegate& d) { d.OnSwitchStateChanged(this, m_state + 1); });
}

bool CTouchSwitchControl::IsInTargetState() const { return m_targetState >= 0 && m_state == uint32_t(m_targetState); }

void CTouchSwitchControl::Render()
{
    if (!m_item || m_state >= m_stateItems.size() || !m_stateItems[m_state])
        return;
    CSpyItem& picture = *m_stateItems[m_state];
    const aVec2 at = m_item->GetPosition();
    // Half the size difference is added in whole pixels: an item 100 wide and a picture 61 wide
    // give 39 / 2 = 19. A picture larger than the item gets a negative offset and sticks out on
    // both sides.
    const int x = int16_t(int(at.x)) + (int(m_item->GetWidth()) - int(picture.GetWidth())) / 2;
    const int y = int16_t(int(at.y)) + (int(m_item->GetHeight()) - int(picture.GetHeight())) / 2;
    picture.DrawAt(float(x), float(y), RoomColour());
}

void CTouchSwitchControl::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    // The items and the target come from the ini sections, so the index is enough here.
    aSerialize::SerializeValue(unit, m_state);
}
