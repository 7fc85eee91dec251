#pragma once
#include "game/SpyGame/dialogs/CMissingDialogPiece.h"

// The inventory card, waiting for its piece: every operation logs once that it is
// missing and does nothing.
class CDialogInvCard {
public:
    void OneTimeInit();
    void Hide();

private:
    CMissingDialogPiece m_missing{"CDialogInvCard"};
};
