#include "game/SpyGame/dialogs/CDialogPickItem.h"

void CDialogPickItem::OneTimeInit() { m_missing.LogMissing("OneTimeInit"); }
void CDialogPickItem::Hide() { m_missing.LogMissing("Hide"); }
