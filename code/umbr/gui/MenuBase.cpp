/*
 * Gives the menu base widget its type name, the single name that IsType accepts.
 */
#include "umbr/gui/MenuBase.h"

namespace GUI {

MenuBase::MenuBase(const std::string& name) : Widget(name) {}

MenuBase::~MenuBase() = default;

const char* MenuBase::GetTypeName() const { return "MenuBase"; }

bool MenuBase::IsType(std::string_view type) const { return type == "MenuBase"; }

} // namespace GUI
