#pragma once
#include "game/SpyGame/dialogs/CMissingDialogPiece.h"

// The dialog of a picked-up piece of evidence, waiting for its piece: every operation logs once that it is
// missing and does nothing.
class CDialogPickEvidence {
public:
    void OneTimeInit();
    void Hide();

private:
    CMissingDialogPiece m_missing{"CDialogPickEvidence"};
};
