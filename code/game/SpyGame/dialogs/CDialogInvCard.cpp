#include "game/SpyGame/dialogs/CDialogInvCard.h"

void CDialogInvCard::OneTimeInit() { m_missing.LogMissing("OneTimeInit"); }
void CDialogInvCard::Hide() { m_missing.LogMissing("Hide"); }
