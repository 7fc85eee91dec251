#pragma once
#include "game/SpyGame/puzzles/CPuzzleControl.h"
#include "game/SpyGame/puzzles/CValve.h"
#include "game/SpyGame/puzzles/PuzzleDelegates.h"

#include "umbr/kernel/aSerializeUnit.h"

#include <memory>
#include <string>
#include <vector>

// The valves of a section's "valves" list: presses routed to them with the
// opening sound, each driven every frame, their state changes relayed to the room.
class CValveManager final : public CValveDelegate, public CPuzzleControl<CValveManagerDelegate> {
public:
    CValveManager(CRoomBase* room, const std::string& section);
    ~CValveManager();
    void OnValveStateChanged(CValve* valve, int32_t state) override;
    virtual void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);

    void ReadFromIniFile(const std::string& section);
    void Update(float dt);
    // A press on a valve's closed picture or mask: the sound restarted and
    // the valve opened when closed. False when the item is no valve's.
    bool OnClick(CSpyItem* item);
    // The valves' pictures show the ordinary arrow when hovered.
    void SetDefaultCursors();

    const std::vector<std::unique_ptr<CValve>>& GetValves() const { return m_valves; }
    aSound* GetOpenSound() const { return m_openSound; }

private:
    std::vector<std::unique_ptr<CValve>> m_valves;
    aSound* m_openSound = nullptr;
};
