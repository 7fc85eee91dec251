/*
 * Binds whichever window the constructor named, so a derived notice reuses the whole setup, and
 * reports the "Ok" click through m_state.
 */
#include "game/SpyGame/dialogs/CDialogLocFinish.h"

CDialogLocFinish::~CDialogLocFinish() { DisconnectAll(); }

void CDialogLocFinish::OneTimeInit()
{
    if (m_state != 0)
        return;
    GUI::Widget* root = GetRootWindow();
    m_window = root ? root->FindChild(m_windowName, true) : nullptr;
    if (m_window) {
        m_window->SetNotifyRender(true);
        SubscribeResult(m_window, "BeginRender", 2);
        SubscribeResult(m_window->FindChild("Ok", true), "Click", 3);
    }
    CDialogBase::OneTimeInit();
}
