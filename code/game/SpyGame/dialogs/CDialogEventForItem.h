#pragma once
#include "umbr/gui/CDialogBase.h"

#include <string>

class aImage;

// An event about an item told with an NPC's picture and a text. "Continue"
// leaves 3 until the window is drawn again.
class CDialogEventForItem : public CDialogBase {
public:
    ~CDialogEventForItem() override;
    void OneTimeInit() override;

    // The localised text into "text"; a missing one shows "String '<id>' not found!".
    void SetTextById(const std::string& textId, const std::string& section);
    // The picture of "NPC" (null clears it), whole.
    void SetNpcImage(const aImage* image);

    GUI::Widget* GetText() const { return m_text; }

private:
    GUI::Widget* m_text = nullptr;
};
