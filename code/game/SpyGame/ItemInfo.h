#pragma once
#include "game/SpyGame/ItemInfoChange.h"
#include "game/SpyGame/items/objects/ItemKey.h"
#include "umbr/kernel/aSerializeUnit.h"

#include <cstdint>
#include <string>
#include <vector>

// What a personage knows about one item: what it says about it, what the item
// is used on, the scripts run when it is used or picked, and how often it was
// clicked and used. Texts and targets are kept as loaded and as current.
struct ItemInfo {
    // Target item names with a meaning of their own.
    static constexpr const char* Oneself = "ONESELF"; // used by clicking the item itself
    static constexpr const char* None = "NONE";       // used on nothing

    struct StateChange {
        std::string object;
        std::string type;
        std::string value;
    };

    int32_t useCount = 0;
    int32_t clickCount = 0;

    std::string about, aboutLoaded;
    std::string clickUse, clickUseLoaded;
    std::string successApply, successApplyLoaded;
    std::string badUse, badUseLoaded;
    std::vector<ItemKey> useTo, useToLoaded;

    std::vector<StateChange> changeStateAtUse;
    std::vector<ItemInfoChange> changeInfoAtUse;
    std::vector<ItemInfoChange> changeInfoAtPick;
    ItemKey cursorBigItem;
    bool hideCursorInRoom = false;
    int32_t addScoreOnPick = 0;
    int32_t addScoreOnApplyItem = 0;

    // Counts to 0, current texts and targets back to their loaded values.
    void Reset();
    // Counts, current texts and the current targets.
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);
};
