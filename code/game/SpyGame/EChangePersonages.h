/*
 * Declares the event that carries personage changes to the performer, with item hand-overs kept
 * both as raw text and in split form.
 */
#pragma once
#include "game/SpyGame/CSpyEventPerformer.h"
#include "game/SpyGame/Rooms/CSpyEventBase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace SpyEvents {

// [ChangePersonages]: Personages leave and join, hand items and finish tasks.
class EChangePersonages : public CSpyEventBase {
public:
    // One SendItemsList entry "giver:item>receiver".
    struct Transfer {
        std::string giver;
        std::string receiver;
        std::string item;
    };

    static const char* GetClassStaticName() { return "ChangePersonages"; }
    std::string GetClassName() const override { return GetClassStaticName(); }
    bool Execute(CSpyEventPerformer& performer, const std::string& scope) override
    {
        return performer.Perform(*this, scope);
    }
    void ReadFromIniFile(const aOptionsFile& file) override;

    List quitPersonages;
    List newPersonages;
    std::string textId;
    std::string ringtone;
    bool isGoToMap = false;
    // Raw entries as read, including those that could not be split.
    List sendItems;
    List sendFinishedTasks;
    // Built from sendItems while the section is read, in the same order but without malformed
    // entries; a later change to sendItems does not update it.
    std::vector<Transfer> transfers;
};

} // namespace SpyEvents
