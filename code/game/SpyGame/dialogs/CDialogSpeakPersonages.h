#pragma once
#include "game/SpyGame/dialogs/CMissingDialogPiece.h"

// The conversation dialog, waiting for its piece: every operation logs once that it is
// missing and does nothing.
class CDialogSpeakPersonages {
public:
    void OneTimeInit();
    void Update(float dt);
    void Hide();

private:
    CMissingDialogPiece m_missing{"CDialogSpeakPersonages"};
};
