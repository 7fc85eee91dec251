#pragma once
#include "umbr/gui/CDialogBase.h"
#include "umbr/util/aRect.h"

#include <string>

// The item just picked up: its text, and the area where the investigation
// draws the item. "Continue" leaves 3 until the window is drawn again.
class CDialogPickItem : public CDialogBase {
public:
    ~CDialogPickItem() override;
    void OneTimeInit() override;

    // The text into "text".
    void SetText(const std::u16string& text);
    // "ItemArea" on the screen.
    aRect GetItemAreaRect();

    GUI::Widget* GetItemArea() const { return m_itemArea; }

private:
    GUI::Widget* m_itemArea = nullptr;
};
