/*
 * Fills the picked-up item's window: OneTimeInit finds the widgets once, and the later calls cope
 * with a missing window.
 */
#include "game/SpyGame/dialogs/CDialogPickItem.h"

#include "game/SpyGame/dialogs/DialogWidgets.h"

CDialogPickItem::~CDialogPickItem() { DisconnectAll(); }

void CDialogPickItem::OneTimeInit()
{
    // A second run would subscribe the handlers again.
    if (m_state != 0)
        return;
    GUI::Widget* root = GetRootWindow();
    m_window = root ? root->FindChild("PickItem", true) : nullptr;
    if (m_window) {
        m_window->SetNotifyRender(true);
        SubscribeResult(m_window, "BeginRender", 2);
        SubscribeResult(m_window->FindChild("Continue", true), "Click", 3);
        m_itemArea = m_window->FindChild("ItemArea", true);
    }
    CDialogBase::OneTimeInit();
}

void CDialogPickItem::SetText(const std::u16string& text)
{
    dialogwidgets::SetText(m_window ? m_window->FindChild("text", true) : nullptr, text);
}

aRect CDialogPickItem::GetItemAreaRect()
{
    // Without the area widget the caller gets a default rectangle.
    return m_itemArea ? m_itemArea->GetRect() : aRect();
}
