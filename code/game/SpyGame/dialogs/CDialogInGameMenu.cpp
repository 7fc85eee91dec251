/*
 * Binds the in-game menu's four buttons once and turns each click into a result code in m_state
 * for the owner to act on.
 */
#include "game/SpyGame/dialogs/CDialogInGameMenu.h"

#include <utility>

CDialogInGameMenu::~CDialogInGameMenu() { DisconnectAll(); }

void CDialogInGameMenu::OneTimeInit()
{
    if (m_state != 0)
        return;
    GUI::Widget* root = GetRootWindow();
    m_window = root ? root->FindChild("InGameMenu", true) : nullptr;
    if (m_window) {
        m_window->SetNotifyRender(true);
        // Drawing resets the state to 2, so a code has to be read before the next draw.
        SubscribeResult(m_window, "BeginRender", 2);
        const std::pair<const char*, int> buttons[] = {{"resume", 3}, {"options", 4}, {"help", 6}, {"exit", 5}};
        for (const auto& [name, code] : buttons)
            SubscribeResult(m_window->FindChild(name, true), "Click", code);
    }
    CDialogBase::OneTimeInit();
}
