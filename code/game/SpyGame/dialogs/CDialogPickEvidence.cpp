/*
 * Sizes a nested window, panel and item box around a picture. OneTimeInit records the three loaded
 * areas, SetItemBoxSize computes new ones from those records, and the destructor puts them back.
 * Because the records and not the current areas are the base, repeated sizing does not add up.
 */
#include "game/SpyGame/dialogs/CDialogPickEvidence.h"

CDialogPickEvidence::~CDialogPickEvidence()
{
    // Without this the next dialog on the same layout would record the changed areas as its loaded
    // ones. In state 0 nothing is restored, as OneTimeInit has not completed.
    if (m_state != 0 && m_window && m_panel && m_itemBox) {
        m_window->SetArea(m_windowRect);
        m_panel->SetArea(m_panelRect);
        m_itemBox->SetArea(m_itemBoxRect);
    }
    DisconnectAll();
}

void CDialogPickEvidence::OneTimeInit()
{
    if (m_state != 0)
        return;
    GUI::Widget* root = GetRootWindow();
    m_window = root ? root->FindChild("PickEvidence", true) : nullptr;
    if (m_window) {
        m_window->SetNotifyRender(true);
        SubscribeResult(m_window, "BeginRender", 2);
        m_continueButton = m_window->FindChild("Continue", true);
        SubscribeResult(m_continueButton, "Click", 3);
        m_panel = m_window->FindChild("panel", true);
        m_itemBox = m_panel ? m_panel->FindChild("item_box", true) : nullptr;
        // The layout may mark the button static; it must take clicks.
        if (m_continueButton)
            m_continueButton->SetStatic(false);
        m_windowRect = m_window->GetArea();
        if (m_itemBox)
            m_itemBoxRect = m_itemBox->GetArea();
        if (m_panel)
            m_panelRect = m_panel->GetArea();
    }
    CDialogBase::OneTimeInit();
}

void CDialogPickEvidence::Show()
{
    CDialogBase::Show();
    if (m_state == 0)
        return;
    GUI::Widget* root = GetRootWindow();
    if (GUI::Widget* message = root ? root->FindChild("_Message", true) : nullptr)
        message->BringToFront();
}

void CDialogPickEvidence::SetItemBoxSize(uint16_t width, uint16_t height)
{
    if (!m_window || !m_panel || !m_itemBox)
        return;
    m_itemBox->SetArea(aRect(m_itemBoxRect.x, m_itemBoxRect.y, width, height));

    // With a panel 300 wide and a box 200 wide, a width of 260 gives 360, while 100 gives 200 and
    // is raised to 300.
    auto panelWidth = uint16_t(m_panelRect.width - m_itemBoxRect.width + width);
    if (panelWidth < m_panelRect.width)
        panelWidth = m_panelRect.width;
    // A box at y 20 and 143 high needs 213, and 200 + 5 x ((13 + 4) / 5) makes that 215.
    auto panelHeight = uint16_t(uint16_t(m_itemBoxRect.y) + height + 50);
    if (panelHeight > 200)
        panelHeight = uint16_t(200 + 5 * ((panelHeight - 200 + 4) / 5));
    m_panel->SetArea(aRect(m_panelRect.x, m_panelRect.y, panelWidth, panelHeight));

    const auto windowWidth = uint16_t(m_windowRect.width - m_panelRect.width + panelWidth);
    const auto windowHeight = uint16_t(m_windowRect.height - m_panelRect.height + panelHeight);
    // Differences halved toward zero: the window grows around its centre.
    const int growX = (int(windowWidth) - int(m_windowRect.width)) / 2;
    const int growY = (int(windowHeight) - int(m_windowRect.height)) / 2;
    // Growing by 61 gives 61 / 2 = 30, so the left edge moves out by 30 and the right one by 31.
    m_window->SetArea(aRect(m_windowRect.x - growX, m_windowRect.y - growY, windowWidth, windowHeight));
}

aRect CDialogPickEvidence::GetItemBoxRect()
{
    if (!m_window || !m_itemBox)
        return aRect();
    // These are the current areas, so the result follows the last SetItemBoxSize.
    const aRect& box = m_itemBox->GetArea();
    const aRect& window = m_window->GetArea();
    return aRect(box.x + window.x, box.y + window.y, box.width, box.height);
}
