#pragma once
#include "platform/window/Events.h"

#include <cstdint>

class CDialogOptions;

// What the frame state machine asks of the game in progress: its set-up with
// the options dialog, the global rooms, starting or continuing a game, one
// playing frame and its drawing, and the window messages.
class CSpyMainInterface {
public:
    // Results of FrameMove the frame state machine acts on.
    static constexpr int StateBackToMenu = 6;
    static constexpr int StateStorylineFinished = 7;

    virtual ~CSpyMainInterface() = default;

    virtual void Init(CDialogOptions* options) = 0;
    virtual void CreateGlobalRooms() = 0;
    virtual void InitGlobalRooms() = 0;
    virtual void ResetGlobalRooms() = 0;
    virtual void ContinuePlay() = 0;
    // The saved game of the current mode holds a finished storyline: Play
    // would start a new one over it.
    virtual bool IsStorylineFinished() { return false; }
    // restart: from the beginning of the find-all game.
    virtual void ContinuePlayFindAll(bool restart) = 0;
    virtual void CloseInvestigation() = 0;
    virtual int FrameMove(float dt) = 0;
    virtual void Render() = 0;
    virtual void WindowProc(plat::events::Msg message, uint64_t wParam, int64_t lParam) = 0;
};
