/*
 * Calls are answered with a log line naming the operation, and their arguments go unused;
 * FrameMove is the exception.
 */
#include "game/manager/CMissingSpyMain.h"

#include "umbr/kernel/a_log.h"

void CMissingSpyMain::LogMissing(const char* operation)
{
    a_log("CSpyMain::%s(). The game in progress is not built yet", operation);
}

void CMissingSpyMain::Init(CDialogOptions*) { LogMissing("Init"); }
void CMissingSpyMain::CreateGlobalRooms() { LogMissing("CreateGlobalRooms"); }
void CMissingSpyMain::InitGlobalRooms() { LogMissing("InitGlobalRooms"); }
void CMissingSpyMain::ResetGlobalRooms() { LogMissing("ResetGlobalRooms"); }
void CMissingSpyMain::ContinuePlay() { LogMissing("ContinuePlay"); }
void CMissingSpyMain::ContinuePlayFindAll(bool) { LogMissing("ContinuePlayFindAll"); }
void CMissingSpyMain::CloseInvestigation() { LogMissing("CloseInvestigation"); }
// Logs nothing and gives this result from the first frame on, without any state to wait for.
int CMissingSpyMain::FrameMove(float) { return StateBackToMenu; }
