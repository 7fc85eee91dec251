#pragma once
#include "umbr/gui/CDialogBase.h"
#include "umbr/util/aRect.h"

// The generic in-game question: the owner sets the question on `text`, shows
// the dialog and polls "Yes" (3) or "No" (4), read in the frame of the click:
// the code lasts until the window is drawn again.
class CDialogYesNo : public CDialogBase {
public:
    ~CDialogYesNo() override;
    void OneTimeInit() override;

    GUI::Widget* text = nullptr;
    aRect loadedRect; // the window's area as loaded
};
