#include "game/SpyGame/dialogs/CDialogSearchFinish.h"

CDialogSearchFinish::~CDialogSearchFinish() { DisconnectAll(); }

void CDialogSearchFinish::OneTimeInit()
{
    if (m_state != 0)
        return;
    GUI::Widget* root = GetRootWindow();
    m_window = root ? root->FindChild("SearchFinish", true) : nullptr;
    if (m_window) {
        m_window->SetNotifyRender(true);
        SubscribeResult(m_window, "BeginRender", 2);
        SubscribeResult(m_window->FindChild("Ok", true), "Click", 3);
    }
    CDialogBase::OneTimeInit();
}
