/*
 * Ties the two buttons of the solve question to their result codes, once for each dialog object.
 */
#include "game/SpyGame/dialogs/CDialogSolveConfirm.h"

#include <utility>

CDialogSolveConfirm::~CDialogSolveConfirm() { DisconnectAll(); }

void CDialogSolveConfirm::OneTimeInit()
{
    if (m_state != 0)
        return;
    GUI::Widget* root = GetRootWindow();
    m_window = root ? root->FindChild("SolveConfirm", true) : nullptr;
    if (m_window) {
        m_window->SetNotifyRender(true);
        SubscribeResult(m_window, "BeginRender", 2);
        const std::pair<const char*, int> buttons[] = {{"Yes", 3}, {"No", 4}};
        for (const auto& [name, code] : buttons)
            SubscribeResult(m_window->FindChild(name, true), "Click", code);
    }
    // Runs even when the window was not found, so m_window may still be null afterwards.
    CDialogBase::OneTimeInit();
}
