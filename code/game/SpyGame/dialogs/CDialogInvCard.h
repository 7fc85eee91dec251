#pragma once
#include "umbr/gui/CDialogBase.h"

// An inventory card: a picture in "InvCardArea". Hiding clears the picture, so
// the next show starts empty. "Continue" leaves 3 until the window is drawn again.
class CDialogInvCard : public CDialogBase {
public:
    ~CDialogInvCard() override;
    void OneTimeInit() override;
    void Hide() override;

    GUI::Widget* GetCardArea() const { return m_cardArea; }

private:
    GUI::Widget* m_cardArea = nullptr;
};
