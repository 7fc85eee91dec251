#include "game/SpyGame/dialogs/CDialogSearchFinish.h"

void CDialogSearchFinish::OneTimeInit() { m_missing.LogMissing("OneTimeInit"); }
void CDialogSearchFinish::Hide() { m_missing.LogMissing("Hide"); }
