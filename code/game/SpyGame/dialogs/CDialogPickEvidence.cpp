#include "game/SpyGame/dialogs/CDialogPickEvidence.h"

void CDialogPickEvidence::OneTimeInit() { m_missing.LogMissing("OneTimeInit"); }
void CDialogPickEvidence::Hide() { m_missing.LogMissing("Hide"); }
