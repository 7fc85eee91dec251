#pragma once
#include "game/SpyGame/dialogs/CMissingDialogPiece.h"

// The dialog of a picked-up item, waiting for its piece: every operation logs once that it is
// missing and does nothing.
class CDialogPickItem {
public:
    void OneTimeInit();
    void Hide();

private:
    CMissingDialogPiece m_missing{"CDialogPickItem"};
};
