#pragma once
// The woods over the old mines: the way into the mine maze is handed to the
// room entered next, so the maze starts again from its first cave; any
// other exit hands nothing.
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <memory>
#include <string>

class COstridWoods : public CRoomBase {
public:
    static std::string GetClassStaticName() { return "OstridWoods"; }
    static std::unique_ptr<CRoomBase> Create();

    ~COstridWoods() override;

    std::string GetClassName() const override { return GetClassStaticName(); }
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void Entry(CSpyItem* entryItem) override;
    CSpyItem* GetEntryItem() override { return m_entryItem; }
    bool OnClickAtFocusedItem() override;

private:
    CSpyItem* m_entryItem = nullptr; // "#M_MINEMAZE" when a close-up was opened through it
};
