#pragma once
#include "game/SpyGame/dialogs/CMissingDialogPiece.h"

// The dialog of an event for an item, waiting for its piece: every operation logs once that it is
// missing and does nothing.
class CDialogEventForItem {
public:
    void OneTimeInit();
    void Hide();

private:
    CMissingDialogPiece m_missing{"CDialogEventForItem"};
};
