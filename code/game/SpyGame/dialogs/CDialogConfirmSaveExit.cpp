/*
 * Binds the save-and-leave question to its window and turns clicks into result codes in m_state,
 * which the owner reads.
 */
#include "game/SpyGame/dialogs/CDialogConfirmSaveExit.h"

#include <utility>

CDialogConfirmSaveExit::~CDialogConfirmSaveExit() { DisconnectAll(); }

void CDialogConfirmSaveExit::OneTimeInit()
{
    // A nonzero state skips the setup, so the handlers are not subscribed a second time.
    if (m_state != 0)
        return;
    GUI::Widget* root = GetRootWindow();
    m_window = root ? root->FindChild("ConfirmSaveExit", true) : nullptr;
    if (m_window) {
        m_window->SetNotifyRender(true);
        SubscribeResult(m_window, "BeginRender", 2);
        const std::pair<const char*, int> buttons[] = {{"btn_yes", 3}, {"btn_no", 4}};
        for (const auto& [name, code] : buttons)
            SubscribeResult(m_window->FindChild(name, true), "Click", code);
    }
    CDialogBase::OneTimeInit();
}
