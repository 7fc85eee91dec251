/*
 * Gives a menu entry its type name; IsType compares with that exact name alone.
 */
#include "umbr/gui/MenuItem.h"

namespace GUI {

MenuItem::MenuItem(const std::string& name) : Widget(name) {}

MenuItem::~MenuItem() = default;

const char* MenuItem::GetTypeName() const { return "MenuItem"; }

bool MenuItem::IsType(std::string_view type) const { return type == "MenuItem"; }

} // namespace GUI
