/*
 * Binds the card window once, exposes the area that holds the picture, and empties that area on
 * hiding.
 */
#include "game/SpyGame/dialogs/CDialogInvCard.h"

#include "game/SpyGame/dialogs/DialogWidgets.h"

CDialogInvCard::~CDialogInvCard() { DisconnectAll(); }

void CDialogInvCard::OneTimeInit()
{
    if (m_state != 0)
        return;
    GUI::Widget* root = GetRootWindow();
    m_window = root ? root->FindChild("InvCard", true) : nullptr;
    if (m_window) {
        m_window->SetNotifyRender(true);
        SubscribeResult(m_window, "BeginRender", 2);
        SubscribeResult(m_window->FindChild("Continue", true), "Click", 3);
        m_cardArea = m_window->FindChild("InvCardArea", true);
    }
    CDialogBase::OneTimeInit();
}

void CDialogInvCard::Hide()
{
    // In state 0 the card area is not bound yet, so there is no picture to clear.
    if (m_state != 0)
        dialogwidgets::SetPicture(m_cardArea, nullptr);
    CDialogBase::Hide();
}
