#include "game/SpyGame/dialogs/CDialogItemIdent.h"

void CDialogItemIdent::OneTimeInit() { m_missing.LogMissing("OneTimeInit"); }
void CDialogItemIdent::Hide() { m_missing.LogMissing("Hide"); }
