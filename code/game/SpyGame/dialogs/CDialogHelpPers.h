#pragma once
#include "umbr/gui/CDialogBase.h"

#include <string>

// The help page of a personage: of the children of "Personages" only the one
// named as the personage shows, with the personage's name and about texts.
// "_ok" leaves 3 until the window is drawn again.
class CDialogHelpPers : public CDialogBase {
public:
    ~CDialogHelpPers() override;
    void OneTimeInit() override;
    // The child of the name (exact spelling) shown, every other hidden;
    // "_pers_name" gets the text "<name>_help", "_pers_about" the about text;
    // then the dialog shows.
    void ShowPersonage(const std::string& name, const std::string& aboutTextId);
};
