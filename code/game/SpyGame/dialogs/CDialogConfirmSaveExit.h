#pragma once
#include "umbr/gui/CDialogBase.h"

// The question whether to save and leave for the main menu: "btn_yes" leaves 3,
// "btn_no" 4.
// A code lasts until the window is drawn again.
class CDialogConfirmSaveExit : public CDialogBase {
public:
    ~CDialogConfirmSaveExit() override;
    void OneTimeInit() override;
};
