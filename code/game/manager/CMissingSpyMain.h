#pragma once
#include "game/manager/CSpyMainInterface.h"

// Stands in for the game in progress until it is built: every operation only
// logs that the piece is missing, and a playing frame hands straight back to
// the menu.
class CMissingSpyMain : public CSpyMainInterface {
public:
    void Init(CDialogOptions* options) override;
    void CreateGlobalRooms() override;
    void InitGlobalRooms() override;
    void ResetGlobalRooms() override;
    void ContinuePlay() override;
    void ContinuePlayFindAll(bool restart) override;
    void CloseInvestigation() override;
    // StateBackToMenu.
    int FrameMove(float dt) override;
    void Render() override {}
    void WindowProc(plat::events::Msg, uint64_t, int64_t) override {}

    // The log line of a call.
    static void LogMissing(const char* operation);
};
