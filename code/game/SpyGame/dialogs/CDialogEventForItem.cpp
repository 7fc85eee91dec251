#include "game/SpyGame/dialogs/CDialogEventForItem.h"

void CDialogEventForItem::OneTimeInit() { m_missing.LogMissing("OneTimeInit"); }
void CDialogEventForItem::Hide() { m_missing.LogMissing("Hide"); }
