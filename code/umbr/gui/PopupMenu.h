#pragma once
#include "umbr/gui/MenuBase.h"

namespace GUI {

// A menu widget: a type name and nothing else.
class PopupMenu : public MenuBase {
public:
    explicit PopupMenu(const std::string& name);
    ~PopupMenu() override;
    const char* GetTypeName() const override;
    bool IsType(std::string_view type) const override;
};

} // namespace GUI
