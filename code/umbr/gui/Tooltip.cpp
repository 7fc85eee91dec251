/*
 * Adds nothing to Widget but its own type name, matched exactly and with case.
 */
#include "umbr/gui/Tooltip.h"

namespace GUI {

Tooltip::Tooltip(const std::string& name) : Widget(name) {}

Tooltip::~Tooltip() = default;

const char* Tooltip::GetTypeName() const { return "Tooltip"; }

bool Tooltip::IsType(std::string_view type) const { return type == "Tooltip"; }

} // namespace GUI
