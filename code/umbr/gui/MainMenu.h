#pragma once
#include "umbr/gui/MenuBase.h"

namespace GUI {

// A menu widget: a type name and nothing else.
class MainMenu : public MenuBase {
public:
    explicit MainMenu(const std::string& name);
    ~MainMenu() override;
    const char* GetTypeName() const override;
    bool IsType(std::string_view type) const override;
};

} // namespace GUI
