#include "game/SpyGame/dialogs/CDialogLocFinish.h"

void CDialogLocFinish::OneTimeInit() { m_missing.LogMissing("OneTimeInit"); }
void CDialogLocFinish::Hide() { m_missing.LogMissing("Hide"); }
