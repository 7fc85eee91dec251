#include "game/SpyGame/puzzles/PuzzleMouse.h"

#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/aInputServer.h"

namespace PuzzleMouse {

bool Position(int& x, int& y)
{
    x = y = 0;
    aApplication* app = aApplication::Get();
    auto* input = app ? dynamic_cast<aInputServer*>(app->GetInputServer()) : nullptr;
    if (!input)
        return false;
    input->GetMousePos(x, y);
    return true;
}

} // namespace PuzzleMouse
