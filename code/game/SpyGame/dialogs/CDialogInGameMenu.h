#pragma once
#include "umbr/gui/CDialogBase.h"

// The in-game menu: "resume" leaves 3, "options" 4, "exit" 5, "help" 6.
// A code lasts until the window is drawn again.
class CDialogInGameMenu : public CDialogBase {
public:
    ~CDialogInGameMenu() override;
    void OneTimeInit() override;
};
