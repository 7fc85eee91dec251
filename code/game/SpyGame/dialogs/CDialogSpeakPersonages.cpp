#include "game/SpyGame/dialogs/CDialogSpeakPersonages.h"

void CDialogSpeakPersonages::OneTimeInit() { m_missing.LogMissing("OneTimeInit"); }
void CDialogSpeakPersonages::Update(float) { m_missing.LogMissing("Update"); }
void CDialogSpeakPersonages::Hide() { m_missing.LogMissing("Hide"); }
