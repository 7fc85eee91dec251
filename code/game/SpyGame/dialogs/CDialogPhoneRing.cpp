#include "game/SpyGame/dialogs/CDialogPhoneRing.h"

void CDialogPhoneRing::OneTimeInit() { m_missing.LogMissing("OneTimeInit"); }
void CDialogPhoneRing::Update(float) { m_missing.LogMissing("Update"); }
void CDialogPhoneRing::Hide() { m_missing.LogMissing("Hide"); }
