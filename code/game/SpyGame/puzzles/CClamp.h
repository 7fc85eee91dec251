#pragma once
#include "game/SpyGame/puzzles/CPuzzleControlBase.h"

#include "umbr/util/aVec2.h"

#include <string>

class CWire;

// One clamp of the wiring puzzle: the item of its name, the wire plugged into
// it (not owned), the wire it expects and the point where a plugged wire's
// hot spot goes, relative to the clamp item.
class CClamp : public CPuzzleControlBase {
public:
    CClamp(CRoomBase* room, const std::string& name);

    void ReadFromIniFile(const std::string& name);
    CSpyItem* GetObject() const { return m_item; }
    CWire* GetWire() const { return m_wire; }
    void SetWire(CWire* wire) { m_wire = wire; }
    void Detach() { m_wire = nullptr; }
    CSpyItem* GetTargetWire() const { return m_targetWire; }
    aVec2 GetHotSpot() const { return m_hotSpot; }
    bool IsRightWire() const;
    // The plugged wire's end with its hot spot on the clamp's.
    void Render();

private:
    CSpyItem* m_item = nullptr;
    CWire* m_wire = nullptr;
    CSpyItem* m_targetWire = nullptr;
    aVec2 m_hotSpot;
};
