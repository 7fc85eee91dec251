#include "game/SpyGame/dialogs/CDialogMap.h"

void CDialogMap::OneTimeInitMap(bool) { m_missing.LogMissing("OneTimeInitMap"); }
void CDialogMap::Hide() { m_missing.LogMissing("Hide"); }
