// The investigation's side of the events: what their conditions read.
#include "game/SpyGame/Investigation/CInvestigation.h"

#include "game/SpyGame/dialogs/CInGameDialogs.h"

bool CInvestigation::IsMessageShown() { return m_dialogs && m_dialogs->message.IsVisible(); }
