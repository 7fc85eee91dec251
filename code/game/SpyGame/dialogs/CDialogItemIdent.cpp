/*
 * Binds the identification window once, fills its text and NPC picture, and tells the owner where
 * the item belongs on the screen. The closing click is reported through m_state.
 */
#include "game/SpyGame/dialogs/CDialogItemIdent.h"

#include "game/SpyGame/dialogs/DialogWidgets.h"

CDialogItemIdent::~CDialogItemIdent() { DisconnectAll(); }

void CDialogItemIdent::OneTimeInit()
{
    if (m_state != 0)
        return;
    GUI::Widget* root = GetRootWindow();
    m_window = root ? root->FindChild("ItemIdent", true) : nullptr;
    if (m_window) {
        m_window->SetNotifyRender(true);
        SubscribeResult(m_window, "BeginRender", 2);
        SubscribeResult(m_window->FindChild("Continue", true), "Click", 3);
        m_dialogWindow = m_window->FindChild("DialogWindow", true);
        // The search starts at "DialogWindow", so a "text" elsewhere in the window is not taken.
        m_text = m_dialogWindow ? m_dialogWindow->FindChild("text", true) : nullptr;
    }
    CDialogBase::OneTimeInit();
}

void CDialogItemIdent::SetTextById(const std::string& textId, const std::string& section)
{
    dialogwidgets::SetText(m_text, dialogwidgets::TextByIdOrNotFound(textId, section));
}

void CDialogItemIdent::SetNpcImage(const aImage* image)
{
    dialogwidgets::SetPicture(m_window ? m_window->FindChild("NPC", true) : nullptr, image);
}

aRect CDialogItemIdent::GetItemRect()
{
    GUI::Widget* item = m_window ? m_window->FindChild("IdentItem", true) : nullptr;
    if (!item)
        return aRect();
    const aRect& area = item->GetArea();
    const aRect& window = m_window->GetArea();
    // The item's position is relative, so the window's is added: an item at (20, 30) in a window
    // at (100, 50) gives (120, 80). The size is unchanged.
    return aRect(area.x + window.x, area.y + window.y, area.width, area.height);
}
