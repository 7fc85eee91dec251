#pragma once
#include "umbr/gui/CDialogBase.h"

// The question whether the puzzle on screen is solved for the player: "Yes"
// leaves 3, "No" 4.
// A code lasts until the window is drawn again.
class CDialogSolveConfirm : public CDialogBase {
public:
    ~CDialogSolveConfirm() override;
    void OneTimeInit() override;
};
