/*
 * Logs the first operation called on an object, then stays silent for later ones.
 */
#include "game/SpyGame/dialogs/CMissingDialogPiece.h"

#include "umbr/kernel/a_log.h"

void CMissingDialogPiece::LogMissing(const char* operation)
{
    if (m_logged)
        return;
    m_logged = true;
    a_log("%s::%s(). The dialog is not built yet", m_className, operation);
}
