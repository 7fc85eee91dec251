#include "game/SpyGame/dialogs/CDialogIntro.h"

void CDialogIntro::OneTimeInit() { m_missing.LogMissing("OneTimeInit"); }
