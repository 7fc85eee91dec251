#pragma once
#include "game/SpyGame/dialogs/CDialogLocFinish.h"

// The notice that a search is finished: "Ok" leaves 3 until the window is drawn again.
class CDialogSearchFinish : public CDialogLocFinish {
public:
    CDialogSearchFinish() : CDialogLocFinish("SearchFinish") {}
};
