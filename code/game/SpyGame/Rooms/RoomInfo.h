#pragma once
#include "game/SpyGame/Rooms/TaskInfo.h"
#include "game/SpyGame/items/objects/ItemKey.h"
#include "umbr/kernel/aSerializeUnit.h"

#include <cstdint>
#include <string>
#include <vector>

// What a personage knows about one room: what it says on entering, the tasks
// the room hands out, where its back button leads, and how often it was
// entered.
struct RoomInfo {
    static constexpr int32_t MaxISpyDiffLevel = 5;

    std::string firstEnter, firstEnterLoaded;
    std::string enterToRoom, enterToRoomLoaded;
    std::string roomTask, roomTaskLoaded;

    std::vector<TaskInfo> loadedRoomTasks; // names only, as the data lists them
    int32_t iSpyItemsCount = 0;
    int32_t iSpyDiffLevel = 2;
    bool shuffleTasks = false;
    bool iSpyRoom = false;
    ItemKey backItem;
    bool noBackItem = true;
    uint8_t hintState = 0;
    std::string leftHintId;
    int32_t enterCount = 0;

    std::vector<TaskInfo> iSpyTasks; // the hidden-object tasks handed out
    std::vector<TaskInfo> roomTasks; // the tasks shown for the room
    uint8_t findAllGenerate = 1;
    int32_t findAllItemsCount = 0;

    // Enter count and hint state to 0, current texts to their loaded values,
    // every task of both lists reset.
    void Reset();
    // Enter count, current texts, both task lists, hint state, LeftHintId and
    // the find-all generation flag.
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);
};
