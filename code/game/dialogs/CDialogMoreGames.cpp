/*
 * Binds the note's window once, while the state is 0, and sends its button's click to the
 * inherited close handler; absent widgets are skipped.
 */
#include "game/dialogs/CDialogMoreGames.h"

CDialogMoreGames::~CDialogMoreGames() { DisconnectAll(); }

void CDialogMoreGames::OneTimeInit()
{
    if (m_state != 0)
        return;
    GUI::Widget* root = GetRootWindow();
    m_window = root ? root->FindChild("DialogMoreGames", true) : nullptr;
    if (m_window) {
        if (GUI::Widget* ok = m_window->FindChild("MoreGamesOk", true))
            SubscribeEvent(ok, "Click", &CDialogMoreGames::OnCloseEvent);
    }
    CDialogBase::OneTimeInit();
}
