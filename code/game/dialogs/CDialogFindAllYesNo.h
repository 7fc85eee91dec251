#pragma once
#include "umbr/gui/CDialogBase.h"

#include <string>

// The question asked before a finished game starts again from the beginning
// (the find-all game, or the storyline after its end): "btn_yes" leaves 3
// (restart), "btn_no" 4 (back to the menu).
class CDialogFindAllYesNo : public CDialogBase {
public:
    ~CDialogFindAllYesNo() override;
    void OneTimeInit() override;
    // The question shown: the localised text of the id (global section).
    void SetQuestion(const std::string& textId);
};
