#include "game/SpyGame/dialogs/CDialogJournal.h"

void CDialogJournal::OneTimeInit() { m_missing.LogMissing("OneTimeInit"); }
void CDialogJournal::Hide() { m_missing.LogMissing("Hide"); }
