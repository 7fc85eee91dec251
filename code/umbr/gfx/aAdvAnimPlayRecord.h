#pragma once
#include <cstdint>
#include <string>

// One step of an advanced animation's play sequence (aAdvAnim::PlayRecord):
// a block run at its own frame rate, loop count, direction and ping-pong.
struct aAdvAnimPlayRecord {
    std::string blockName;
    int32_t fps = 30;
    int32_t nLoops = 1; // 0: endless
    bool reverse = false;
    bool pingPong = false;
};
