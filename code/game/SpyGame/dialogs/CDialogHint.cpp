#include "game/SpyGame/dialogs/CDialogHint.h"

void CDialogHint::OneTimeInit() { m_missing.LogMissing("OneTimeInit"); }
void CDialogHint::Update(float) { m_missing.LogMissing("Update"); }
void CDialogHint::Hide() { m_missing.LogMissing("Hide"); }
