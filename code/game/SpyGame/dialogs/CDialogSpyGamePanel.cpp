#include "game/SpyGame/dialogs/CDialogSpyGamePanel.h"

void CDialogSpyGamePanel::OneTimeInit() { m_missing.LogMissing("OneTimeInit"); }
void CDialogSpyGamePanel::Update(float, CSpyObject*, bool) { m_missing.LogMissing("Update"); }
void CDialogSpyGamePanel::Hide() { m_missing.LogMissing("Hide"); }
