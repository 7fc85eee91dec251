#pragma once
#include "umbr/gui/CDialogBase.h"

// The question asked before a finished find-all game starts again: "btn_yes"
// leaves 3 (restart), "btn_no" 4 (back to the menu).
class CDialogFindAllYesNo : public CDialogBase {
public:
    ~CDialogFindAllYesNo() override;
    void OneTimeInit() override;
};
