#pragma once
#include "umbr/gui/CDialogBase.h"

// The notice that a location is finished: "Ok" leaves 3 until the window is drawn again.
class CDialogLocFinish : public CDialogBase {
public:
    ~CDialogLocFinish() override;
    void OneTimeInit() override;
};
