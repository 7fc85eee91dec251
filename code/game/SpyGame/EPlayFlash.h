/*
 * Describes one movie to play and its music. The class only stores the two names; Execute gives
 * the whole event to the performer and returns the performer's bool unchanged to the caller.
 */
#pragma once
#include "game/SpyGame/CSpyEventPerformer.h"
#include "game/SpyGame/Rooms/CSpyEventBase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace SpyEvents {

// [PlayFlash]: Plays a Flash movie.
class EPlayFlash : public CSpyEventBase {
public:
    static const char* GetClassStaticName() { return "PlayFlash"; }
    std::string GetClassName() const override { return GetClassStaticName(); }
    bool Execute(CSpyEventPerformer& performer, const std::string& scope) override
    {
        return performer.Perform(*this, scope);
    }
    void ReadFromIniFile(const aOptionsFile& file) override;

    std::string flashFile;
    std::string musicName;
};

} // namespace SpyEvents
