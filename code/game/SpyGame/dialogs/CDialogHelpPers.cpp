/*
 * Binds the personage help window once, then fills and opens it for one personage at a time,
 * reporting the closing click through m_state.
 */
#include "game/SpyGame/dialogs/CDialogHelpPers.h"

#include "game/SpyGame/dialogs/DialogWidgets.h"

CDialogHelpPers::~CDialogHelpPers() { DisconnectAll(); }

void CDialogHelpPers::OneTimeInit()
{
    if (m_state != 0)
        return;
    GUI::Widget* root = GetRootWindow();
    m_window = root ? root->FindChild("PersonagesHelp", true) : nullptr;
    if (m_window) {
        m_window->SetNotifyRender(true);
        SubscribeResult(m_window, "BeginRender", 2);
        SubscribeResult(m_window->FindChild("_ok", true), "Click", 3);
    }
    CDialogBase::OneTimeInit();
}

void CDialogHelpPers::ShowPersonage(const std::string& name, const std::string& aboutTextId)
{
    if (m_window) {
        if (GUI::Widget* personages = m_window->FindChild("Personages", true))
            for (GUI::Widget* child : personages->GetChildren())
                child->SetVisible(child->GetName() == name);
        if (GUI::Widget* text = m_window->FindChild("_pers_name", true))
            text->SetText(dialogwidgets::LocalisedText(name + "_help"));
        if (GUI::Widget* text = m_window->FindChild("_pers_about", true))
            text->SetText(dialogwidgets::LocalisedText(aboutTextId));
    }
    // Showing comes last, so the page opens with its new contents.
    CDialogBase::Show();
}
