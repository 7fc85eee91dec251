#pragma once
// The cemetery: three graves whose zoom items ("#M_GRAVE1" .. "#M_GRAVE3")
// open a close-up of the grave. The room remembers the graves looked at,
// hands the clicked zoom item to the close-up, and once the bathroom's
// hidden-object scene is done its hint points at a grave not yet seen, then at
// one whose rubbing is still to take.
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/MiniGames/CItemFlags.h"

#include <memory>
#include <string>
#include <vector>

class CHillcrestCemetry : public CRoomBase {
public:
    static std::string GetClassStaticName() { return "HillcrestCemetry"; }
    static std::unique_ptr<CRoomBase> Create();

    std::string GetClassName() const override { return GetClassStaticName(); }
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void Reset() override;
    CSpyItem* GetEntryItem() override { return m_entryItem; }
    bool OnHint() override;
    bool CanUseHint() override;
    bool OnClickAtFocusedItem() override;

    const std::vector<int32_t>& GetViewedGraves() const { return m_viewedGraves; }

private:
    // The smallest of 1, 2, 3 not looked at yet; 0 when all were.
    int32_t FirstUnseen() const;
    // The first grave seen whose close-up has no rubbing of it yet; 0 when none.
    int32_t FirstUnrubbed();

    CSpyItem* m_entryItem = nullptr;
    std::vector<int32_t> m_viewedGraves;
    CItemFlags m_flags;
};
