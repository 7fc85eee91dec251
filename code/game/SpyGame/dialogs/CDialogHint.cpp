/*
 * Runs the hint box from the mouse's behaviour. Update measures how long the mouse has rested,
 * fades a visible hint in, and calls Hide as soon as a condition for staying up fails. OneTimeInit
 * records the window's size, which the destructor puts back.
 */
#include "game/SpyGame/dialogs/CDialogHint.h"

#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/aInputServer.h"
#include "umbr/resources/CResManager.h"
#include "umbr/resources/aSoundManager.h"

#include <algorithm>

namespace {

// Alpha per second: at a dt of 0.1 a call adds 0.5, so a fade from 0 takes two calls.
constexpr float FadeInSpeed = 5.f;
constexpr float LongestShow = 20.f;

bool IsDown(int32_t buttonState)
{
    return buttonState == 2 || buttonState == 3; // pressed in this frame or held
}

} // namespace

CDialogHint::~CDialogHint()
{
    // In state 0 no size has been recorded, and restoring would set the window to 0 by 0.
    if (m_state != 0 && m_window)
        m_window->SetSize(m_savedWidth, m_savedHeight);
    DisconnectAll();
}

void CDialogHint::OneTimeInit()
{
    if (m_state != 0)
        return;
    GUI::Widget* root = GetRootWindow();
    m_window = root ? root->FindChild("Hint", true) : nullptr;
    if (m_window) {
        m_window->SetNotifyRender(true);
        SubscribeResult(m_window, "BeginRender", 2);
        m_textWidget = m_window->FindChild("text", true);
        m_savedWidth = m_window->GetArea().width;
        m_savedHeight = m_window->GetArea().height;
    }
    CResManager* hub = CResManager::getSingleton();
    m_showSound = hub ? hub->GetSoundManager()->GetSound("show_hint", "") : nullptr;
    CDialogBase::OneTimeInit();
}

void CDialogHint::Update(float dt)
{
    auto* input = aInputServer::Get();
    int x = 0, y = 0;
    bool buttonDown = false;
    if (input) {
        input->GetMousePos(x, y);
        buttonDown = IsDown(input->GetMouseButtonState(aInputServer::Left)) ||
                     IsDown(input->GetMouseButtonState(aInputServer::Right));
    }
    // The rest is measured before the visibility check, so the time is current while the hint is
    // hidden too.
    if (x == m_lastMouseX && y == m_lastMouseY)
        m_stillTime += dt;
    else
        m_stillTime = 0.f;
    m_lastMouseX = x;
    m_lastMouseY = y;

    if (!IsVisible())
        return;
    // A still time of exactly 0 marks movement since the last call.
    if (m_stillTime != 0.f && !buttonDown) {
        if (m_alpha < 1.f) {
            m_alpha = std::min(1.f, m_alpha + FadeInSpeed * dt);
            m_window->SetAlpha(m_alpha);
        }
        m_shownTime += dt;
        if (m_shownTime < LongestShow)
            return;
    }
    Hide();
}

void CDialogHint::Hide()
{
    CDialogBase::Hide();
    // The mouse has to rest anew after a hide.
    m_stillTime = 0.f;
}
