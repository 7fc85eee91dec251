/*
 * Holds who takes part in a conversation and the prefix for its text ids. ReadFromIniFile fills
 * both fields, then Execute hands the event to the performer, whose Perform overload for this type
 * does the work.
 */
#pragma once
#include "game/SpyGame/CSpyEventPerformer.h"
#include "game/SpyGame/Rooms/CSpyEventBase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace SpyEvents {

// [PersonagesDialog]: Starts a conversation.
class EPersonagesDialog : public CSpyEventBase {
public:
    static const char* GetClassStaticName() { return "PersonagesDialog"; }
    std::string GetClassName() const override { return GetClassStaticName(); }
    bool Execute(CSpyEventPerformer& performer, const std::string& scope) override
    {
        return performer.Perform(*this, scope);
    }
    void ReadFromIniFile(const aOptionsFile& file) override;

    List personages;
    std::string textIdPrefix;
};

} // namespace SpyEvents
