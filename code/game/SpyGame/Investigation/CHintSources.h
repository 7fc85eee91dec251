#pragma once
#include "game/SpyGame/CHintInventory.h"
#include "game/SpyGame/CHintPersonages.h"

#include <cstdint>
#include <string>

class CPersonagesManager;

// What the hint conditions read, answered from the personages: the current
// personage's room entries and its inventory.
class CHintSources : public CHintPersonages, public CHintInventory {
public:
    void SetPersonages(CPersonagesManager* personages) { m_personages = personages; }

    int32_t GetCurrentRoomEnterCount(const std::string& room) override;
    bool HasItem(const std::string& name) override;

private:
    CPersonagesManager* m_personages = nullptr;
};
