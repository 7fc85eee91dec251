#pragma once
#include "umbr/gui/CDialogBase.h"

// The notice that a search is finished: "Ok" leaves 3 until the window is drawn again.
class CDialogSearchFinish : public CDialogBase {
public:
    ~CDialogSearchFinish() override;
    void OneTimeInit() override;
};
