/*
 * Restores a room's progress to its loaded texts and fresh tasks, and passes the changing part
 * through one function for both saving and loading.
 */
#include "game/SpyGame/Rooms/RoomInfo.h"

#include "umbr/kernel/aSerializeValues.h"

void RoomInfo::Reset()
{
    enterCount = 0;
    firstEnter = firstEnterLoaded;
    enterToRoom = enterToRoomLoaded;
    roomTask = roomTaskLoaded;
    hintState = 0;
    for (TaskInfo& task : roomTasks)
        task.Reset();
    for (TaskInfo& task : iSpyTasks)
        task.Reset();
}

void RoomInfo::Serialize(aSerialize::aSerializeUnit& unit, uint8_t /*version*/)
{
    using namespace aSerialize;
    // The order is the save layout; the hidden-object tasks come before the room tasks here.
    SerializeValue(unit, enterCount);
    SerializeString(unit, firstEnter);
    SerializeString(unit, enterToRoom);
    SerializeString(unit, roomTask);
    TaskInfo::SerializeList(unit, iSpyTasks);
    TaskInfo::SerializeList(unit, roomTasks);
    SerializeValue(unit, hintState);
    SerializeString(unit, leftHintId);
    SerializeValue(unit, findAllGenerate);
}
