#pragma once
#include "game/SpyGame/dialogs/CMissingDialogPiece.h"

// The journal, waiting for its piece: every operation logs once that it is
// missing and does nothing.
class CDialogJournal {
public:
    void OneTimeInit();
    void Hide();

private:
    CMissingDialogPiece m_missing{"CDialogJournal"};
};
