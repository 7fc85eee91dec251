#pragma once
#include "umbr/gui/CDialogBase.h"
#include "umbr/util/aRect.h"

#include <cstdint>

// A piece of evidence just found: the investigation draws its picture into
// "item_box", which the owner sizes to the picture; the panel and the window
// grow around it. "Continue" leaves 3 until the window is drawn again.
class CDialogPickEvidence : public CDialogBase {
public:
    // The window, the panel and the box back to their loaded areas: the layout
    // is shared for the whole run.
    ~CDialogPickEvidence() override;
    void OneTimeInit() override;
    // Shown with the message box raised above it.
    void Show() override;

    // The box w x h at its loaded place; the panel grows (never shrinks) to
    // hold it, its height past 200 rounded up to a multiple of 5; the window
    // grows by as much, around its centre.
    void SetItemBoxSize(uint16_t width, uint16_t height);
    // item_box's area moved by the window's position (not by the panel's).
    aRect GetItemBoxRect();

    GUI::Widget* GetPanel() const { return m_panel; }
    GUI::Widget* GetItemBox() const { return m_itemBox; }
    GUI::Widget* GetContinueButton() const { return m_continueButton; }
    const aRect& GetLoadedWindowRect() const { return m_windowRect; }
    const aRect& GetLoadedItemBoxRect() const { return m_itemBoxRect; }
    const aRect& GetLoadedPanelRect() const { return m_panelRect; }

private:
    GUI::Widget* m_panel = nullptr;
    GUI::Widget* m_itemBox = nullptr;
    GUI::Widget* m_continueButton = nullptr;
    aRect m_windowRect;
    aRect m_itemBoxRect;
    aRect m_panelRect;
};
