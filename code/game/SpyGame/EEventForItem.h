/*
 * Declares the event that carries an NPC's remark, one item to hide, one to show and a score to
 * the performer.
 */
#pragma once
#include "game/SpyGame/CSpyEventPerformer.h"
#include "game/SpyGame/Rooms/CSpyEventBase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace SpyEvents {

// [EventForItem]: An NPC's word about an item; hides and shows items.
class EEventForItem : public CSpyEventBase {
public:
    static const char* GetClassStaticName() { return "EventForItem"; }
    std::string GetClassName() const override { return GetClassStaticName(); }
    bool Execute(CSpyEventPerformer& performer, const std::string& scope) override
    {
        return performer.Perform(*this, scope);
    }
    void ReadFromIniFile(const aOptionsFile& file) override;

    std::string npcImage;
    std::string textId;
    // A single string, as is showItem, unlike the List fields in which other events name their
    // items.
    std::string hideItem;
    std::string showItem;
    int32_t addScore = 0;
};

} // namespace SpyEvents
