/*
 * Declares the event that carries hide and show lists for two groups of tasks to the performer.
 */
#pragma once
#include "game/SpyGame/CSpyEventPerformer.h"
#include "game/SpyGame/Rooms/CSpyEventBase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace SpyEvents {

// [ChangeVisibleTasks]: Hides and shows tasks of the current personage.
class EChangeVisibleTasks : public CSpyEventBase {
public:
    static const char* GetClassStaticName() { return "ChangeVisibleTasks"; }
    std::string GetClassName() const override { return GetClassStaticName(); }
    bool Execute(CSpyEventPerformer& performer, const std::string& scope) override
    {
        // The forwarding is written in the derived class because *this has the type
        // EChangeVisibleTasks here, and that type decides which Perform is called.
        return performer.Perform(*this, scope);
    }
    void ReadFromIniFile(const aOptionsFile& file) override;

    List hideRoomTasks;
    List showRoomTasks;
    List hideInvTasks;
    List showInvTasks;
    bool moveShowTaskToBottom = false;
};

} // namespace SpyEvents
