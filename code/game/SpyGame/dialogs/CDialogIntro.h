#pragma once
#include "game/SpyGame/dialogs/CMissingDialogPiece.h"

// The intro dialog, waiting for its piece: every operation logs once that it is
// missing and does nothing.
class CDialogIntro {
public:
    void OneTimeInit();

private:
    CMissingDialogPiece m_missing{"CDialogIntro"};
};
