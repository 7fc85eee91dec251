/*
 * Registers the task event and reads the task item, the kind of action, a sound and a score. The
 * item and the action are required; without an owner the read stops before the base class sees the
 * file.
 */
#include "game/SpyGame/ESetTaskCompleted.h"

#include "game/SpyGame/Rooms/SpyEventRegistry.h"

#include "umbr/kernel/aOptionsFile.h"

namespace {
[[maybe_unused]] const bool registeredESetTaskCompleted = SpyEvents::RegisterEventClass<SpyEvents::ESetTaskCompleted>();
} // namespace

namespace SpyEvents {

void ESetTaskCompleted::ReadFromIniFile(const aOptionsFile& file)
{
    if (!GetOwner())
        return;
    CSpyEventBase::ReadFromIniFile(file);
    taskItem = ReadStringKey(file, "TaskItem", Required, "");
    actionType = ReadStringKey(file, "ActionType", Required, "");
    sound = ReadStringKey(file, "Sound", Optional, "");
    addScore = ReadIntKey(file, "AddScore", Optional, 0);
}

} // namespace SpyEvents
