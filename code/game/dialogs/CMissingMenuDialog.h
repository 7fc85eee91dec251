#pragma once
#include "umbr/gui/CDialogBase.h"

#include <string>

// Stands in for a menu dialog that is not built yet (the collector's extras):
// it stays uninitialised and hidden, and showing it only logs that the piece
// is missing, so the menu stays where it is.
class CMissingMenuDialog : public CDialogBase {
public:
    explicit CMissingMenuDialog(const std::string& name);

    void OneTimeInit() override {}
    void Show() override;
    bool IsVisible() override { return false; }
    void Hide() override {}

    const std::string& GetName() const { return m_name; }

private:
    std::string m_name;
};
