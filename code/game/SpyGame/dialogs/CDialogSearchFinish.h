#pragma once
#include "game/SpyGame/dialogs/CDialogLocFinish.h"

#include <string>

// The notice that a search is finished: "Ok" leaves 3 until the window is drawn again.
class CDialogSearchFinish : public CDialogLocFinish {
public:
    CDialogSearchFinish() : CDialogLocFinish("SearchFinish") {}
    // The notice's words: the text of the id in the section, or the layout's
    // own words for a search when the id is empty.
    void SetTextById(const std::string& textId, const std::string& section);
};
