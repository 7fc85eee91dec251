#pragma once
#include <cstdint>

// State of one time-budgeted load step, kept by its caller.
struct aLoadStepState {
    uint32_t startTick = 0;        // tick count at the start of the step (ms)
    float accumulatedWeight = 0.f; // weight of the tasks loaded in this step
    uint32_t budget = 100;         // ms one step should take
};
