/*
 * Holds the shared camera state, made on the first Get. Reset destroys it, so references taken
 * earlier must not be used afterwards.
 */
#include "game/credits/CameraState.h"

#include <memory>

namespace UC {

namespace {
std::unique_ptr<CameraState>& Instance()
{
    static std::unique_ptr<CameraState> state;
    return state;
}
} // namespace

CameraState& CameraState::Get()
{
    auto& state = Instance();
    if (!state)
        state = std::make_unique<CameraState>();
    return *state;
}

void CameraState::Reset() { Instance().reset(); }

} // namespace UC
