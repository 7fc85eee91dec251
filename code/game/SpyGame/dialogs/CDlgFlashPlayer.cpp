#include "game/SpyGame/dialogs/CDlgFlashPlayer.h"

void CDlgFlashPlayer::OneTimeInit() { m_missing.LogMissing("OneTimeInit"); }
void CDlgFlashPlayer::Update(float) { m_missing.LogMissing("Update"); }
void CDlgFlashPlayer::Hide() { m_missing.LogMissing("Hide"); }
