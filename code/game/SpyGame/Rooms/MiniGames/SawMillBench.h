#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <memory>
#include <string>
#include <vector>

class CSpyItem;

// A work bench whose drawers ([Driver1], [Driver2] ... of room_ext.ini) open
// for good on a click; the third drawer's bottom cracks under the pencil and
// comes off with the awl, showing the hollow under it ("HOLLOW") and the
// done flag ("ALL_DONE"). An item "7INV" marks a variant whose third drawer
// does not open by a click and whose tools get only the base handling.
class SawMillBench : public CRoomBase {
public:
    struct Drawer {
        std::vector<CSpyItem*> itemsClose; // not owned
        std::vector<CSpyItem*> itemsOpen;  // not owned
    };

    static std::string GetClassStaticName() { return "SawMillBench"; }
    static std::unique_ptr<CRoomBase> Create();

    SawMillBench();
    ~SawMillBench() override;

    std::string GetClassName() const override { return GetClassStaticName(); }
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void AfterLoadInit(int32_t a, int32_t b) override;
    void Reset() override;
    bool OnClickWithItem(float dt) override;
    bool OnClick(float dt) override;

    const std::vector<Drawer>& GetDrawers() const { return m_drawers; }
    bool IsVariant() const { return m_variant; }

private:
    std::vector<CSpyItem*> Items(const std::string& key);

    std::vector<Drawer> m_drawers;
    bool m_variant = false;
};
