#pragma once
#include "game/SpyGame/dialogs/CMissingDialogPiece.h"

// The personage help dialog, waiting for its piece: every operation logs once that it is
// missing and does nothing.
class CDialogHelpPers {
public:
    void OneTimeInit();
    void Hide();

private:
    CMissingDialogPiece m_missing{"CDialogHelpPers"};
};
