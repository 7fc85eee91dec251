#pragma once
#include "umbr/gui/CDialogBase.h"
#include "umbr/util/aRect.h"

#include <string>

class aImage;

// An NPC identifies an item: the NPC's picture, a text and the place where the
// investigation draws the item. "Continue" leaves 3 until the window is drawn again.
class CDialogItemIdent : public CDialogBase {
public:
    ~CDialogItemIdent() override;
    void OneTimeInit() override;

    // The localised text into "DialogWindow"/"text"; a missing one shows "String '<id>' not found!".
    void SetTextById(const std::string& textId, const std::string& section);
    // The picture of "NPC" (null clears it), whole.
    void SetNpcImage(const aImage* image);
    // "IdentItem"'s area moved by the window's position.
    aRect GetItemRect();

    GUI::Widget* GetDialogWindow() const { return m_dialogWindow; }
    GUI::Widget* GetText() const { return m_text; }

private:
    GUI::Widget* m_dialogWindow = nullptr;
    GUI::Widget* m_text = nullptr;
};
