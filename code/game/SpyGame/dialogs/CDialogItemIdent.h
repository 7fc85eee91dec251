#pragma once
#include "game/SpyGame/dialogs/CMissingDialogPiece.h"

// The item identification dialog, waiting for its piece: every operation logs once that it is
// missing and does nothing.
class CDialogItemIdent {
public:
    void OneTimeInit();
    void Hide();

private:
    CMissingDialogPiece m_missing{"CDialogItemIdent"};
};
