#include "game/SpyGame/dialogs/ScenePlayer.h"

void ScenePlayer::OneTimeInit() { m_missing.LogMissing("OneTimeInit"); }
void ScenePlayer::Update(float) { m_missing.LogMissing("Update"); }
void ScenePlayer::Stop() { m_missing.LogMissing("Stop"); }
