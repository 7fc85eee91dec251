#pragma once
#include "game/SpyGame/dialogs/CMissingDialogPiece.h"

// The notice of a finished location, waiting for its piece: every operation logs once that it is
// missing and does nothing.
class CDialogLocFinish {
public:
    void OneTimeInit();
    void Hide();

private:
    CMissingDialogPiece m_missing{"CDialogLocFinish"};
};
