/*
 * Ties the question window of the loaded layout to result codes, once: later calls return early,
 * and if the window is missing nothing is subscribed and `text` stays null.
 */
#include "game/SpyGame/dialogs/CDialogYesNo.h"

CDialogYesNo::~CDialogYesNo() { DisconnectAll(); }

void CDialogYesNo::OneTimeInit()
{
    if (m_state != 0)
        return;
    GUI::Widget* root = GetRootWindow();
    m_window = root ? root->FindChild("DialogYesNo", true) : nullptr;
    if (m_window) {
        m_window->SetNotifyRender(true);
        loadedRect = m_window->GetArea();
        text = m_window->FindChild("text", true);
        SubscribeResult(m_window, "BeginRender", 2);
        SubscribeResult(m_window->FindChild("Yes", true), "Click", 3);
        SubscribeResult(m_window->FindChild("No", true), "Click", 4);
    }
    CDialogBase::OneTimeInit();
}
