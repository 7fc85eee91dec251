#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One thing a task asks for: the item's key text and its kind.
struct TaskItem {
    std::string name;
    int32_t kind = 1;
};

// One line of a task list: the fields the game panel reads.
struct TaskInfo {
    std::string name;
    std::vector<TaskItem> items;
    uint16_t itemsLeft = 0;
    bool shown = true;
};
