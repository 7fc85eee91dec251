#pragma once
#include "umbr/kernel/aSerializeUnit.h"

#include <cstdint>
#include <string>

// Names one spy item of one room. Text form: room, ':', item; a text without a
// colon is an item of no room; the split is at the first colon. Ordered by
// room, then item, both compared byte for byte.
class ItemKey {
public:
    // The room name of the inventory: "Inventory:<item>" is an inventory item.
    static constexpr const char* InventoryRoom = "Inventory";

    ItemKey() = default;
    ItemKey(std::string room, std::string item);
    explicit ItemKey(const std::string& text);

    void Parse(const std::string& text);
    std::string ToString() const;

    // Room name, then item name, each an archive string.
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);

    bool operator==(const ItemKey& other) const = default;
    bool operator<(const ItemKey& other) const;

    std::string name; // the item
    std::string room;
};
