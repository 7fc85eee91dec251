#pragma once
#include "umbr/gui/Widget.h"

namespace GUI {

// A widget type of its own that draws nothing itself and shows its children.
class Tooltip : public Widget {
public:
    explicit Tooltip(const std::string& name);
    ~Tooltip() override;

    const char* GetTypeName() const override;
    bool IsType(std::string_view type) const override;
};

} // namespace GUI
