#pragma once
#include "game/SpyGame/dialogs/CMissingDialogPiece.h"

// The map (also its find-all layout), waiting for its piece: every operation logs once that it is
// missing and does nothing.
class CDialogMap {
public:
    void OneTimeInitMap(bool findAll);
    void Hide();

private:
    CMissingDialogPiece m_missing{"CDialogMap"};
};
