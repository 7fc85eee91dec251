#include "game/SpyGame/dialogs/CDialogHelpPers.h"

void CDialogHelpPers::OneTimeInit() { m_missing.LogMissing("OneTimeInit"); }
void CDialogHelpPers::Hide() { m_missing.LogMissing("Hide"); }
