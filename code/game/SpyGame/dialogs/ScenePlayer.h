#pragma once
#include "game/SpyGame/dialogs/CMissingDialogPiece.h"

// The comics scene player, waiting for its piece: every operation logs once that it is
// missing and does nothing.
class ScenePlayer {
public:
    void OneTimeInit();
    void Update(float dt);
    void Stop();

private:
    CMissingDialogPiece m_missing{"ScenePlayer"};
};
