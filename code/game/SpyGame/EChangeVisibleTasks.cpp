/*
 * Registers the ChangeVisibleTasks event at startup and reads four task lists and an ordering
 * switch.
 */
#include "game/SpyGame/EChangeVisibleTasks.h"

#include "game/SpyGame/Rooms/SpyEventRegistry.h"

#include "umbr/kernel/aOptionsFile.h"

namespace {
[[maybe_unused]] const bool registeredEChangeVisibleTasks = SpyEvents::RegisterEventClass<SpyEvents::EChangeVisibleTasks>();
} // namespace

namespace SpyEvents {

void EChangeVisibleTasks::ReadFromIniFile(const aOptionsFile& file)
{
    if (!GetOwner())
        return;
    CSpyEventBase::ReadFromIniFile(file);
    // The lists are read independently of each other: a task named in both a hide list and a show
    // list stays in both.
    ReadListKey(file, "HideRoomTasks", Optional, hideRoomTasks);
    ReadListKey(file, "ShowRoomTasks", Optional, showRoomTasks);
    ReadListKey(file, "HideInvTasks", Optional, hideInvTasks);
    ReadListKey(file, "ShowInvTasks", Optional, showInvTasks);
    moveShowTaskToBottom = ReadIntKey(file, "MoveShowTaskToBottom", Optional, 0) != 0;
}

} // namespace SpyEvents
