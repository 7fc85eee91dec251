#pragma once
#include "umbr/gui/Widget.h"

namespace GUI {

// An entry of a menu: a type name and nothing else.
class MenuItem : public Widget {
public:
    explicit MenuItem(const std::string& name);
    ~MenuItem() override;
    const char* GetTypeName() const override;
    bool IsType(std::string_view type) const override;
};

} // namespace GUI
