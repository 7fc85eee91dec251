#pragma once
#include "umbr/gfx/aCurve.h"
#include "umbr/util/aVec2.h"

#include <vector>

namespace UC {

// The one camera that every camera trajectory of the program shares: its path
// through the stops of the camera blocks, its motion and the blocks' offsets.
struct CameraState {
    aCurve path;
    float speed = 0.f;
    float pause = 0.f;
    int segment = 0;
    int lastStopLeft = -1;
    float pauseTimer = 0.f;
    bool moving = false;
    float segmentLength = 0.f;
    float walked = 0.f;
    int copies = 0;
    int nextPointIndex = 0;
    bool driverGiven = false;
    std::vector<aVec2> offsets;
    aVec2 position;

    // Made with the first camera.
    static CameraState& Get();
    // Forgets the state; the next camera makes a fresh one.
    static void Reset();
};

} // namespace UC
