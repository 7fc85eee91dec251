#pragma once
#include "umbr/gui/Widget.h"

namespace GUI {

// The base of the menu widgets: a type name and nothing else.
class MenuBase : public Widget {
public:
    explicit MenuBase(const std::string& name);
    ~MenuBase() override;
    const char* GetTypeName() const override;
    bool IsType(std::string_view type) const override;
};

} // namespace GUI
