/*
 * Binds the intro's two buttons and lets the owner fade them together or hide the next button.
 * Clicks write their code straight into m_state, and the owner answers through SetState.
 */
#include "game/SpyGame/dialogs/CDialogIntro.h"

CDialogIntro::~CDialogIntro() { DisconnectAll(); }

void CDialogIntro::OneTimeInit()
{
    if (m_state != 0)
        return;
    GUI::Widget* root = GetRootWindow();
    m_window = root ? root->FindChild("_Intro", true) : nullptr;
    if (m_window) {
        m_skipButton = m_window->FindChild("btn_skip", true);
        m_nextButton = m_window->FindChild("btn_next", true);
        SubscribeEvent(m_skipButton, "Click", &CDialogIntro::OnSkip);
        SubscribeEvent(m_nextButton, "Click", &CDialogIntro::OnNext);
    }
    CDialogBase::OneTimeInit();
}

void CDialogIntro::Show() { CDialogBase::Show(); }

void CDialogIntro::SetButtonsAlpha(float alpha)
{
    // Both pointers stay null when the window or a button is absent, so each is checked
    // separately.
    if (m_skipButton)
        m_skipButton->SetAlpha(alpha);
    if (m_nextButton)
        m_nextButton->SetAlpha(alpha);
}

void CDialogIntro::ShowNextButton(bool show)
{
    if (m_nextButton)
        m_nextButton->SetVisible(show);
}

bool CDialogIntro::OnSkip(const GUI::EventArgs&)
{
    // Nothing here resets this on drawing, so the owner can read it in a later frame.
    m_state = 3;
    return true;
}

bool CDialogIntro::OnNext(const GUI::EventArgs&)
{
    m_state = 4;
    return true;
}
