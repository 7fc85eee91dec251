/*
 * Binds the item-event window once, fills its text and picture on request, and reports the closing
 * click through m_state.
 */
#include "game/SpyGame/dialogs/CDialogEventForItem.h"

#include "game/SpyGame/dialogs/DialogWidgets.h"

CDialogEventForItem::~CDialogEventForItem() { DisconnectAll(); }

void CDialogEventForItem::OneTimeInit()
{
    if (m_state != 0)
        return;
    GUI::Widget* root = GetRootWindow();
    m_window = root ? root->FindChild("EventForItem", true) : nullptr;
    if (m_window) {
        m_window->SetNotifyRender(true);
        // Each draw writes 2 over a click's 3, so the owner has to read the code before the next
        // draw.
        SubscribeResult(m_window, "BeginRender", 2);
        SubscribeResult(m_window->FindChild("Continue", true), "Click", 3);
        m_text = m_window->FindChild("text", true);
    }
    CDialogBase::OneTimeInit();
}

void CDialogEventForItem::SetTextById(const std::string& textId, const std::string& section)
{
    dialogwidgets::SetText(m_text, dialogwidgets::TextByIdOrNotFound(textId, section));
}

void CDialogEventForItem::SetNpcImage(const aImage* image)
{
    // "NPC" is looked up on each call; without a window the helper receives a null widget.
    dialogwidgets::SetPicture(m_window ? m_window->FindChild("NPC", true) : nullptr, image);
}
