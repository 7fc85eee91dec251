#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <memory>
#include <string>

// The global room that holds every inventory item's definition; the game
// addresses its items as "Inventory:" + name. It is never entered or drawn:
// the personages' inventories show its items.
class CRoomInventory : public CRoomBase {
public:
    static std::string GetClassStaticName() { return "Inventory"; }
    static std::unique_ptr<CRoomBase> Create();

    std::string GetClassName() const override { return GetClassStaticName(); }
    // The base block as an unnamed child, nothing after it.
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    bool IsPlayableRoom() override { return false; }
};
