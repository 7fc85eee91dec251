/*
 * Holds the text id of a message and the score that comes with it. ReadFromIniFile fills the
 * fields, and Execute passes the event on under its own type, so the performer needs no cast to
 * reach them.
 */
#pragma once
#include "game/SpyGame/CSpyEventPerformer.h"
#include "game/SpyGame/Rooms/CSpyEventBase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace SpyEvents {

// [ShowMessage]: Shows a text in the message dialog.
class EShowMessage : public CSpyEventBase {
public:
    static const char* GetClassStaticName() { return "ShowMessage"; }
    std::string GetClassName() const override { return GetClassStaticName(); }
    bool Execute(CSpyEventPerformer& performer, const std::string& scope) override
    {
        return performer.Perform(*this, scope);
    }
    void ReadFromIniFile(const aOptionsFile& file) override;

    std::string textId;
    int32_t addScore = 0;
};

} // namespace SpyEvents
