#pragma once
#include <cstdint>
#include <string>

// What the hint conditions read of the personages: how often the current
// personage has entered a room. The personages manager answers it.
class CHintPersonages {
public:
    virtual ~CHintPersonages() = default;

    // 0 without a current personage or when it never entered the room.
    virtual int32_t GetCurrentRoomEnterCount(const std::string& room) = 0;
};
