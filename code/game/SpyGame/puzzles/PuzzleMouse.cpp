/*
 * Clears both outputs before asking the input server, so a caller that ignores the result still
 * gets defined coordinates.
 */
#include "game/SpyGame/puzzles/PuzzleMouse.h"

#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/aInputServer.h"

namespace PuzzleMouse {

bool Position(int& x, int& y)
{
    x = y = 0;
    auto* input = aInputServer::Get();
    if (!input)
        return false;
    input->GetMousePos(x, y);
    return true;
}

} // namespace PuzzleMouse
