#pragma once
#include "game/SpyGame/puzzles/CPuzzleControlBase.h"

#include "umbr/util/aVec2.h"

#include <string>

// One wire of the wiring puzzle: its loose end (the item of its name, on the
// cursor while carried and at a clamp while plugged), the bunch it is taken
// from and the picture of it hanging back towards the bunch, which names it
// in a save.
class CWire : public CPuzzleControlBase {
public:
    CWire(CRoomBase* room, const std::string& name);
    virtual ~CWire();

    void ReadFromIniFile(const std::string& name);

    CSpyItem* GetItem() const { return m_item; }
    CSpyItem* GetWiresBunch() const { return m_wiresBunch; }
    CSpyItem* GetWireFromBunch() const { return m_wireFromBunch; }
    aVec2 GetHotSpot() const { return m_hotSpot; }

private:
    CSpyItem* m_item = nullptr;
    CSpyItem* m_wiresBunch = nullptr;
    CSpyItem* m_wireFromBunch = nullptr;
    aVec2 m_hotSpot;
};
