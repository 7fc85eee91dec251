/*
 * Declares the event that carries a target room name and four switches to the performer.
 */
#pragma once
#include "game/SpyGame/CSpyEventPerformer.h"
#include "game/SpyGame/Rooms/CSpyEventBase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace SpyEvents {

// [JumpToRoom]: Takes the player to a room.
class EJumpToRoom : public CSpyEventBase {
public:
    static const char* GetClassStaticName() { return "JumpToRoom"; }
    std::string GetClassName() const override { return GetClassStaticName(); }
    bool Execute(CSpyEventPerformer& performer, const std::string& scope) override
    {
        return performer.Perform(*this, scope);
    }
    void ReadFromIniFile(const aOptionsFile& file) override;

    std::string jumpRoomName;
    // The initial values of the switches match the fallbacks used when reading, so an event not
    // yet read looks like one whose section left the four keys out.
    bool closeUpMode = false;
    bool saveRoom = false;
    bool backDisable = false;
    bool mapDisable = false;
};

} // namespace SpyEvents
