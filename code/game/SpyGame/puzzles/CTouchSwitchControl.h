#pragma once
#include "game/SpyGame/puzzles/CPuzzleControl.h"
#include "game/SpyGame/puzzles/PuzzleDelegates.h"

#include "umbr/kernel/aSerializeUnit.h"

#include <cstdint>
#include <string>
#include <vector>

// A switch that steps through a cycle of states, one per press: the switch
// item is its clickable area, each state a picture drawn centred on it. The
// states come from a section that several switches can share, the switch
// item, its start and its target state from a section of its own (numbers
// from 1 there and in the notices; from 0 here).
class CTouchSwitchControl : public CPuzzleControl<CTouchSwitchControlDelegate> {
public:
    CTouchSwitchControl(CRoomBase* room, const std::string& statesSection, const std::string& switchSection);
    virtual ~CTouchSwitchControl();
    virtual void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);

    void ReadFromIniFile(const std::string& statesSection, const std::string& switchSection);
    // The point on the switch item; false without one.
    bool HitTest(float x, float y) const;
    void NextState();
    // The target state taken and told; nothing without a target.
    void SetTargetState();
    bool IsInTargetState() const;
    void Render();

    CSpyItem* GetItem() const { return m_item; }
    uint32_t GetState() const { return m_state; }
    int32_t GetTargetState() const { return m_targetState; }
    const std::vector<CSpyItem*>& GetStateItems() const { return m_stateItems; }

private:
    CSpyItem* m_item = nullptr;
    std::vector<CSpyItem*> m_stateItems;
    uint32_t m_state = 0;
    int32_t m_targetState = -1;
};
