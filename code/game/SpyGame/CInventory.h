#pragma once
#include "umbr/kernel/aSerializeUnit.h"
#include "umbr/util/aRect.h"

#include <cstdint>
#include <string>

class CPersonage;
class CSpyItem;

// The personage's inventory as the game panel and the personage drive it. Not
// built yet: each operation logs once that the piece is missing and does
// nothing.
class CInventory {
public:
    CInventory() = default;
    // Named after its owner: "Inventory : " + the personage's name.
    explicit CInventory(CPersonage& owner);
    virtual ~CInventory() = default;
    CInventory(const CInventory&) = delete;
    CInventory& operator=(const CInventory&) = delete;

    virtual void Render();
    virtual void SetRect(const aRect& rect);
    virtual CSpyItem* UpdateTooltip(int x, int y);
    virtual void ResetScroll();

    void Clear();
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);
    const std::string& GetEntityName() const { return m_entityName; }

private:
    void LogMissing(const char* operation);
    bool m_logged = false;
    std::string m_entityName;
};
